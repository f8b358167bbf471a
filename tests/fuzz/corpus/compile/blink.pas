PROGRAM Blink;
{ Flashes a LED on RB0 of a 16C84 at 4 MHz five times: 40 ms on, 40 ms off. }
DEVICE = 16C84;
DEFINE PROCCLOCK = 4000000;
IMPLEMENTATION
VAR PORTB[$06]: byte;
    TRISB[$86]: byte;
    led[@PORTB, 0]: BIT;
    flashes: byte;
BEGIN
  PORTB := 0;
  TRISB := $FE;       { RB0 is an output }
  flashes := 0;
  REPEAT
    INCL(led);
    MDELAY(40);
    EXCL(led);
    MDELAY(40);
    INC(flashes);
  UNTIL flashes = 5;
END Blink.
