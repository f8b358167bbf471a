PROGRAM Digits;
{ Shows the digits 0 to 9 as seven-segment patterns on PORTB, 5 ms each, and counts the
  segments that were lit: routines with a value parameter, with a VAR parameter, and a
  function with a parameter. }
DEVICE = 16C84;
DEFINE PROCCLOCK = 4000000;
IMPLEMENTATION
CONST Patterns: ARRAY[0..9] OF byte = ($3F, $06, $5B, $4F, $66, $6D, $7D, $07, $7F, $6F);
VAR PORTB[$06]: byte;
    TRISB[$86]: byte;
    digit, segment, lit, shown: byte;

{ The pattern of a digit; 0 (all segments dark) for anything but 0 to 9. }
FUNCTION Segments(d: byte): byte;
BEGIN
  IF d > 9 THEN
    RETURN(0);
  ENDIF;
  RETURN(Patterns[d]);
END;

{ Adds the number of lit segments of PORTB to the counter. }
PROCEDURE CountLit(VAR counter: byte);
BEGIN
  FOR segment := 0 TO 7 DO
    IF BIT(PORTB, segment) THEN
      INC(counter);
    ENDIF;
  ENDFOR;
END;

PROCEDURE Show(d: byte);
BEGIN
  PORTB := Segments(d);
  CountLit(lit);
  INC(shown);
  MDELAY(5);
END;

BEGIN
  TRISB := 0;
  lit := 0;
  shown := 0;
  FOR digit := 0 TO 9 DO
    Show(digit);
  ENDFOR;
  Show(10);
  PORTB := 0;
END Digits.
