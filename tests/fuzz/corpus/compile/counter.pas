PROGRAM Counter;
{ Counts from 0 to 15 in binary on the LEDs at RB0..RB3, one step every 25 ms. }
DEVICE = 16C84;
DEFINE PROCCLOCK = 4000000;
IMPLEMENTATION
VAR PORTB[$06]: byte;
    TRISB[$86]: byte;
    count: byte;
BEGIN
  TRISB := $F0;       { RB0..RB3 drive the LEDs }
  FOR count := 0 TO 15 DO
    PORTB := count;
    MDELAY(25);
  ENDFOR;
END Counter.
