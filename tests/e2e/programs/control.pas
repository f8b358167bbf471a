PROGRAM Control;
{ Statements: IF with ELSIF and ELSE, CASE with lists and ranges, FOR up and down, WHILE,
  REPEAT, LOOP with EXITLOOP, GOTO, functions and VAR parameters. Each case compares gw
  with ew. }
DEVICE = 16C84;
DEFINE PROCCLOCK = 4000000;
IMPLEMENTATION
VAR cases, fails, firstf, lastf: byte;
    gw, ew: word;
    i, k: byte;

{$I check.inc}

FUNCTION Kind(x: byte): byte;
BEGIN
  IF x < 10 THEN
    RETURN(1);
  ELSIF x < 100 THEN
    RETURN(2);
  ELSE
    RETURN(3);
  ENDIF;
END;

FUNCTION Pick(x: byte): byte;
BEGIN
  CASE x OF
    1, 3: RETURN(10); |
    4..6: RETURN(20); |
  ELSE
    RETURN(30);
  ENDCASE;
END;

PROCEDURE Twice(VAR x: byte);
BEGIN
  x := x + x;
END;

BEGIN
  LABEL: done;
  gw := WORD(Kind(5) + Kind(50) * 4 + Kind(200) * 16); ew := 57; Check(1);
  gw := WORD(Pick(3) + Pick(5) + Pick(7)); ew := 60; Check(2);
  k := 0;
  FOR i := 1 TO 10 DO
    k := k + i;
  ENDFOR;
  gw := WORD(k); ew := 55; Check(3);
  k := 0;
  FOR i := 10 DOWNTO 3 DO
    INC(k);
  ENDFOR;
  gw := WORD(k); ew := 8; Check(4);
  k := 1;
  WHILE k < 100 DO
    k := k * 3;
  ENDWHILE;
  gw := WORD(k); ew := 243; Check(5);
  k := 0;
  REPEAT
    k := k + 7;
  UNTIL k > 30;
  gw := WORD(k); ew := 35; Check(6);
  k := 0;
  LOOP
    INC(k);
    IF k = 12 THEN
      EXITLOOP;
    ENDIF;
  ENDLOOP;
  gw := WORD(k); ew := 12; Check(7);
  GOTO done;
  k := 99;
  done:
  gw := WORD(k); ew := 12; Check(10);
  k := 21;
  Twice(k);
  Twice(k);
  gw := WORD(k); ew := 84; Check(8);
  k := 0;
  FOR i := 0 TO 255 DO
    INC(k);
  ENDFOR;
  gw := WORD(k); ew := 0; Check(9);

  gw := 1; ew := 2; Check(255);
END Control.
