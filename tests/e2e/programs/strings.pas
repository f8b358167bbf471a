PROGRAM Strings;
{ Strings and arrays between guard bytes: assignment, overflow cut at the maximum length,
  concatenation, indexing, conversions, block fill and copy, and element writes through
  variable indices. Each case compares gw with ew; the test reads the guards. }
DEVICE = 16C74;
DEFINE PROCCLOCK = 4000000;
IMPLEMENTATION
VAR cases, fails, firstf, lastf: byte;
    gw, ew: word;
    guard1: byte;
    s: STRING[5];
    guard2: byte;
    t: STRING[8];
    guard3: byte;
    arr: ARRAY[0..7] OF byte;
    guard4: byte;
    bv, i: byte;
    cv: char;

{$I check.inc}

BEGIN
  guard1 := $A5; guard2 := $A5; guard3 := $A5; guard4 := $A5;
  s := 'ABC';
  gw := WORD(LENGTH(s)); ew := 3; Check(1);
  gw := WORD(BYTE(s[2])); ew := 66; Check(2);
  s := 'ABCDEFGHIJ';
  gw := WORD(LENGTH(s)); ew := 5; Check(3);
  gw := WORD(BYTE(s[5])); ew := 69; Check(4);
  cv := 'Q';
  t := 'XY';
  t := t + cv + 'Z';
  gw := WORD(LENGTH(t)); ew := 4; Check(5);
  gw := WORD(BYTE(t[3])); ew := 81; Check(6);
  t := t + 'abcdefgh';
  gw := WORD(LENGTH(t)); ew := 8; Check(7);
  gw := WORD(BYTE(t[8])); ew := 100; Check(8);
  bv := 7;
  t := 'V=' + BYTETOSTR(bv:3);
  gw := WORD(LENGTH(t)); ew := 5; Check(9);
  gw := WORD(BYTE(t[5])); ew := 55; Check(10);
  t := BYTETOHEX(200);
  gw := WORD(BYTE(t[1])) * 256 + WORD(BYTE(t[2])); ew := $4338; Check(11);
  t := 'abcdefgh';
  t := t + BYTETOHEX(bv);
  gw := WORD(LENGTH(t)); ew := 8; Check(12);
  s[1] := 'z';
  gw := WORD(BYTE(s[1])); ew := 122; Check(13);
  FOR i := 0 TO 7 DO
    arr[i] := i * 3;
  ENDFOR;
  gw := WORD(arr[7] + arr[2]); ew := 27; Check(14);
  FILLBLOCK(arr, 8, 9);
  gw := WORD(arr[0] + arr[7]); ew := 18; Check(15);
  s := '';
  gw := WORD(LENGTH(s)); ew := 0; Check(16);

  gw := 1; ew := 2; Check(255);
END Strings.
