PROGRAM ArithWord;
{ Word arithmetic, logic, shifts and comparisons
  on variables, so nothing is folded at compile time.
  Each case compares its result gw with the value ew. }
DEVICE = 16C84;
DEFINE PROCCLOCK = 4000000;
IMPLEMENTATION
VAR cases, fails, firstf, lastf: byte;
    gw, ew: word;
    a: byte;
    x: word;

{$I check.inc}

BEGIN
  a := 200;
  x := 1000;
  gw := x + 37;             ew := 1037;  Check(20);
  gw := x - 1001;           ew := 65535; Check(21);
  gw := x * 65;             ew := 65000; Check(22);
  gw := x DIV 37;           ew := 27;    Check(23);
  gw := x MOD 37;           ew := 1;     Check(24);
  gw := x AND $0F0F;        ew := $0308; Check(25);
  gw := x OR $8001;         ew := $83E9; Check(26);
  gw := x XOR $FFFF;        ew := 64535; Check(27);
  gw := x SHL 4;            ew := 16000; Check(28);
  gw := x SHR 3;            ew := 125;   Check(29);
  gw := WORD(BYTE(x > 999)); ew := 255;  Check(30);
  gw := WORD(BYTE(x < 999)); ew := 0;    Check(31);
  gw := WORD(a) * 300;      ew := 60000; Check(32);
  gw := SWAP(x);            ew := $E803; Check(33);

  gw := 1; ew := 2; Check(255);
END ArithWord.
