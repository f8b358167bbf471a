PROGRAM Interrupts;
{ The system tick and an INTERRUPT procedure that does word and byte arithmetic of its own,
  while the main loop multiplies and divides and checks every result. An interrupt that
  leaves the scratch cells, the flags or the stack changed shows as a failed case. }
DEVICE = 16C84;
IMPORT SYSTICK;
DEFINE PROCCLOCK = 4000000;
       SYSTICK = 1;
IMPLEMENTATION
VAR cases, fails, firstf, lastf: byte;
    gw, ew: word;
    ticks: word;
    t8, n: byte;

PROCEDURE Check(c: byte);
BEGIN
  INC(cases);
  IF gw <> ew THEN
    INC(fails);
    IF firstf = 0 THEN
      firstf := c;
    ENDIF;
    lastf := c;
  ENDIF;
END;

PROCEDURE INTERRUPT;
BEGIN
  ticks := ticks + 1;
  t8 := t8 * 3 + 1;
END;

BEGIN
  t8 := 1;
  ENABLEINTS;
  FOR n := 1 TO 200 DO
    gw := WORD(n) * 321;
    gw := gw DIV 3 + gw MOD 7;
    ew := WORD(n) * 107 + (WORD(n) * 321) MOD 7;
    Check(n);
  ENDFOR;
  DISABLEINTS;
  gw := 1; ew := 2; Check(255);
END Interrupts.
