PROGRAM ArithByte;
{ Byte arithmetic, logic, shifts and comparisons
  on variables, so nothing is folded at compile time.
  Each case compares its result gw with the value ew. }
DEVICE = 16C84;
DEFINE PROCCLOCK = 4000000;
IMPLEMENTATION
VAR cases, fails, firstf, lastf: byte;
    gw, ew: word;
    a, bv, r: byte;

{$I check.inc}

BEGIN
  a := 200; bv := 7;
  gw := WORD(a + bv);        ew := 207;   Check(1);
  gw := WORD(a - bv);        ew := 193;   Check(2);
  gw := WORD(bv - a);        ew := 63;    Check(3);
  gw := WORD(a * bv);        ew := 120;   Check(4);
  gw := WORD(a DIV bv);      ew := 28;    Check(5);
  gw := WORD(a MOD bv);      ew := 4;     Check(6);
  gw := WORD(a AND bv);      ew := 0;     Check(7);
  gw := WORD(a OR bv);       ew := 207;   Check(8);
  gw := WORD(a XOR bv);      ew := 207;   Check(9);
  gw := WORD(bv SHL 3);      ew := 56;    Check(10);
  gw := WORD(a SHR bv);      ew := 1;     Check(11);
  r := NOT a;  gw := WORD(r); ew := 55;  Check(12);
  gw := WORD(a DIV (bv - 7)); ew := 255;  Check(13);
  gw := WORD(BYTE(a > bv));  ew := 255;   Check(14);
  gw := WORD(BYTE(a < bv));  ew := 0;     Check(15);
  gw := WORD(BYTE(a = 200)); ew := 255;  Check(16);
  gw := WORD(BYTE(bv >= 7)); ew := 255;   Check(17);
  gw := WORD(BYTE(bv <= 6)); ew := 0;     Check(18);

  gw := 1; ew := 2; Check(255);
END ArithByte.
