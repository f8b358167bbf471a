PROGRAM ArithInt;
{ Signed integer division, remainder, product and comparisons
  on variables, so nothing is folded at compile time.
  Each case compares its result gw with the value ew. An integer
  result is stored first and then taken as a word. }
DEVICE = 16C84;
DEFINE PROCCLOCK = 4000000;
IMPLEMENTATION
VAR cases, fails, firstf, lastf: byte;
    gw, ew: word;
    i, r: integer;

{$I check.inc}

BEGIN
  i := -1000;
  r := i DIV 7; gw := WORD(r); ew := WORD(-142); Check(40);
  r := i MOD 7; gw := WORD(r); ew := WORD(-6);   Check(41);
  r := i DIV (-7); gw := WORD(r); ew := 142;        Check(42);
  r := i MOD (-7); gw := WORD(r); ew := WORD(-6);   Check(43);
  r := -i DIV 7; gw := WORD(r); ew := 142;        Check(44);
  r := -i MOD 7; gw := WORD(r); ew := 6;          Check(45);
  r := -i MOD (-7); gw := WORD(r); ew := 6;          Check(46);
  r := i * (-30); gw := WORD(r); ew := 30000;      Check(47);
  r := ABS(i); gw := WORD(r); ew := 1000;       Check(48);
  gw := WORD(BYTE(i < 0));  ew := 255;        Check(49);
  i := 30000;
  gw := WORD(BYTE(i >= -30000)); ew := 255;   Check(50);
  i := -32768;
  gw := WORD(BYTE(i < 1));  ew := 255;        Check(52);
  gw := WORD(BYTE(i > 32767)); ew := 0;       Check(53);

  gw := 1; ew := 2; Check(255);
END ArithInt.
