PROGRAM Signed;
{ An INTERRUPT procedure that multiplies integers (all eight scratch cells and the sign and
  carry bits of Flags) against a main loop that divides negative integers, on a device with
  36 bytes of DATA: the nine cells the interrupt service saves fill what the variables and the
  stack leave. A FAILS of 1 (the last test, which must count) means every result was right. }
DEVICE = 16C84;
IMPORT SYSTICK;
DEFINE PROCCLOCK = 4000000;
       SYSTICK = 1;
IMPLEMENTATION
VAR fails, n: byte;
    iv, iw: integer;

PROCEDURE INTERRUPT;
BEGIN
  iw := iw * 3 - 5;
END;

BEGIN
  iw := 1;
  ENABLEINTS;
  WHILE n < 100 DO
    INC(n);
    iv := INTEGER(n) * 7;
    iv := (0 - iv) DIV 7 + INTEGER(n);
    IF iv <> 0 THEN
      INC(fails);
    ENDIF;
  ENDWHILE;
  DISABLEINTS;
  iv := 1;
  IF iv <> 0 THEN
    INC(fails);
  ENDIF;
END Signed.
