PROGRAM Routines;
{ Procedures and functions: a parameter read below pushed values, functions with a
  parameter inside expressions, word results, VAR parameters of bytes and words, FORWARD
  declarations and calls between routines. Each case compares gw with ew. }
DEVICE = 16C84;
DEFINE PROCCLOCK = 4000000;
IMPLEMENTATION
VAR cases, fails, firstf, lastf: byte;
    gw, ew: word;
    bv: byte;
    w: word;

{$I check.inc}

FUNCTION Half(x: byte): byte; FORWARD;

FUNCTION Mix(x: byte): byte;
BEGIN
  RETURN(1 + x * 2 + (x + 1) * x);
END;

FUNCTION Wide(x: byte): word;
BEGIN
  RETURN(WORD(x) * 1000 + 7);
END;

PROCEDURE AddTo(VAR x: byte);
BEGIN
  x := x + Half(x);
END;

PROCEDURE AddW(VAR x: word);
BEGIN
  x := x + 1;
  x := x * 3;
END;

FUNCTION Half(x: byte): byte;
BEGIN
  RETURN(x DIV 2);
END;

BEGIN
  gw := WORD(Mix(5)); ew := 41; Check(1);
  gw := WORD(Mix(3) * 2 + 10); ew := 48; Check(2);
  gw := Wide(60) + 3; ew := 60010; Check(3);
  gw := 5 + Wide(2); ew := 2012; Check(4);
  gw := Wide(1) + Wide(2) - 1; ew := 3013; Check(5);
  bv := 40;
  AddTo(bv);
  gw := WORD(bv); ew := 60; Check(6);
  w := 999;
  AddW(w);
  gw := w; ew := 3000; Check(7);
  gw := WORD(Half(Mix(4)) + Half(9)); ew := 18; Check(8);

  gw := 1; ew := 2; Check(255);
END Routines.
