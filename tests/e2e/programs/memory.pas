PROGRAM Memory;
{ Arrays with range checks reported to RUNTIMEERR, pointers, typed constants and their
  start values, and a VAR parameter. Each case compares gw with ew; the guards around
  the array show that an index out of range writes nothing outside it. }
{$R+}
DEVICE = 16C74;
DEFINE PROCCLOCK = 4000000;
IMPLEMENTATION
CONST tab: ARRAY[1..4] OF byte = (10, 20, 30, 40);
      start: word = 1234;
      small: byte = 7;
VAR cases, fails, firstf, lastf: byte;
    gw, ew: word;
    guard1: byte;
    arr: ARRAY[0..5] OF byte;
    guard2: byte;
    wv: word;
    guard3: byte;
    i, errs: byte;
    p: POINTER;
    pw: POINTER TO word;

{$I check.inc}

PROCEDURE RUNTIMEERR;
BEGIN
  INC(errs);
END;

PROCEDURE Bump(VAR x: byte);
BEGIN
  x := x + 100;
END;

BEGIN
  guard1 := $A5; guard2 := $A5; guard3 := $A5;
  i := tab[1] + tab[4]; gw := WORD(i); ew := 50; Check(1);
  i := 3;
  i := tab[i]; gw := WORD(i); ew := 30; Check(2);
  gw := start; ew := 1234; Check(3);
  gw := WORD(small); ew := 7; Check(5);
  FOR i := 0 TO 5 DO
    arr[i] := i + 1;
  ENDFOR;
  gw := WORD(arr[0] + arr[5]); ew := 7; Check(6);
  i := 6;
  arr[i] := 99;
  gw := WORD(errs); ew := 1; Check(7);
  i := 200;
  arr[i] := 99;
  gw := WORD(errs); ew := 2; Check(8);
  i := 3;
  p := @i;
  gw := WORD(p^); ew := 3; Check(10);
  p^ := 77;
  gw := WORD(i); ew := 77; Check(11);
  wv := 3000;
  pw := @wv;
  gw := pw^ + 1; ew := 3001; Check(12);
  pw^ := 4000;
  gw := wv; ew := 4000; Check(9);
  i := 2;
  Bump(i);
  gw := WORD(i); ew := 102; Check(13);

  gw := 1; ew := 2; Check(255);
END Memory.
