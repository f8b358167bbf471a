PROGRAM Interrupts;
{ The system tick and an INTERRUPT procedure that does byte arithmetic of its own through the
  library (the multiply uses five scratch cells), while the main loop multiplies and divides
  words and checks every result. An interrupt that leaves the scratch cells, the flags or the
  stack changed shows as a failed case. On a 36-byte device the variables, the five cells the
  interrupt service saves and the five-byte stack fill the data area: the loop is a WHILE
  (a FOR keeps its limit on the stack) and each statement keeps the stack shallow. }
DEVICE = 16C84;
IMPORT SYSTICK;
DEFINE PROCCLOCK = 4000000;
       SYSTICK = 1;
       STACKSIZE = 5;
IMPLEMENTATION
VAR cases, fails, firstf, lastf: byte;
    gw, ew: word;
    ticks: word;
    t8, n: byte;

{$I check.inc}

PROCEDURE INTERRUPT;
BEGIN
  INC(ticks);
  t8 := t8 * 3 + 1;
END;

BEGIN
  t8 := 1;
  ENABLEINTS;
  WHILE n < 200 DO
    INC(n);
    gw := WORD(n) * 321;
    ew := gw MOD 7;
    gw := gw DIV 3 + ew;
    ew := WORD(n) * 107 + ew;
    Check(n);
  ENDWHILE;
  DISABLEINTS;
  gw := 1; ew := 2; Check(255);
END Interrupts.
