// Procedures, functions and their calls run in gpsim: value and VAR parameters, results of 8
// and 16 bits, RETURN from inside loops and branches, FORWARD declarations and calls of
// routines that call each other. Every program must end in $_MAINEX with an empty stack.
#include "tests/e2e/e2e_program.h"

using namespace e2e;

// Runs small Pascal programs whose results show which path a routine took, each case pairing
// declarations and a main body with the variables expected afterwards, a word marked by a trailing
// true. Values are picked so that a wrong path changes them. Big(7) gives 1000 + 7 and the caller
// adds 5, so 1012 needs both bytes of the result. Find(4) leaves its FOR with 104, while Find(30)
// runs past 20 and reaches RETURN(0). Scan and Stop also check I, which stays at 5 and 3 because
// RETURN ends the loop there, and Y = 42 shows that Stop skipped its final y := 0.
TEST(StmtRoutines, ParametersAndResults)
{
    // clang-format off
    runProgramCases({
        {"value parameter read inside a FOR",
         "VAR i, count: byte;\r\n"
         "PROCEDURE Pulse(n: byte);\r\nBEGIN\r\n  FOR i := 1 TO n DO\r\n    INC(count);\r\n"
         "  ENDFOR;\r\nEND;\r\n",
         "  count := 0;\r\n  Pulse(3);\r\n  Pulse(2);\r\n",
         {{"COUNT", 5}}},
        {"VAR parameter of a byte and of a word",
         "VAR b: byte; wv: word;\r\n"
         "PROCEDURE Bump(VAR x: byte);\r\nBEGIN\r\n  INC(x);\r\n  x := x + 10;\r\nEND;\r\n"
         "PROCEDURE SetW(VAR x: word);\r\nBEGIN\r\n  x := 1234;\r\nEND;\r\n",
         "  b := 5;\r\n  Bump(b);\r\n  SetW(wv);\r\n",
         {{"B", 16}, {"WV", 1234, true}}},
        {"byte function with a parameter inside an expression",
         "VAR y: byte;\r\n"
         "FUNCTION Twice(x: byte): byte;\r\nBEGIN\r\n  RETURN(x + x);\r\nEND;\r\n",
         "  y := 10 + Twice(3);\r\n",
         {{"Y", 16}}},
        {"word function with a parameter inside an expression",
         "VAR res, base: word;\r\n"
         "FUNCTION Big(x: byte): word;\r\nBEGIN\r\n  IF x = 7 THEN\r\n"
         "    RETURN(base + 7);\r\n  ENDIF;\r\n  RETURN(0);\r\nEND;\r\n",
         "  base := 1000;\r\n  res := 5 + Big(7);\r\n",
         {{"RES", 1012, true}}},
        {"function without parameter",
         "VAR y: byte;\r\nFUNCTION Seven: byte;\r\nBEGIN\r\n  RETURN(7);\r\nEND;\r\n",
         "  y := Seven + Seven;\r\n",
         {{"Y", 14}}},
        {"RETURN from inside IF and FOR of a function",
         "VAR i, y, z: byte;\r\n"
         "FUNCTION Find(x: byte): byte;\r\nBEGIN\r\n  FOR i := 0 TO 20 DO\r\n"
         "    IF i = x THEN\r\n      RETURN(i + 100);\r\n    ENDIF;\r\n  ENDFOR;\r\n"
         "  RETURN(0);\r\nEND;\r\n",
         "  y := Find(4);\r\n  z := Find(30);\r\n",
         {{"Y", 104}, {"Z", 0}}},
        {"word RETURN from inside a FOR of a function with a parameter",
         "VAR i: byte; base, res: word;\r\n"
         "FUNCTION Scan(x: byte): word;\r\nBEGIN\r\n  FOR i := 1 TO 9 DO\r\n"
         "    IF i = x THEN\r\n      RETURN(base + 2);\r\n    ENDIF;\r\n  ENDFOR;\r\n"
         "  RETURN(base);\r\nEND;\r\n",
         "  base := 700;\r\n  res := 3 + Scan(5);\r\n",
         {{"RES", 705, true}, {"I", 5}}},
        {"RETURN from inside a CASE branch and a loop of a procedure",
         "VAR i, y: byte;\r\n"
         "PROCEDURE Stop(x: byte);\r\nBEGIN\r\n  FOR i := 1 TO 9 DO\r\n"
         "    CASE i OF\r\n      3: y := x;\r\n         RETURN; |\r\n    ENDCASE;\r\n"
         "  ENDFOR;\r\n  y := 0;\r\nEND;\r\n",
         "  Stop(42);\r\n",
         {{"Y", 42}, {"I", 3}}},
        {"FORWARD declaration and calls between routines",
         "VAR y: byte;\r\n"
         "FUNCTION Half(x: byte): byte; FORWARD;\r\n"
         "PROCEDURE Put(x: byte);\r\nBEGIN\r\n  y := Half(x) + 1;\r\nEND;\r\n"
         "FUNCTION Half(x: byte): byte;\r\nBEGIN\r\n  RETURN(x DIV 2);\r\nEND;\r\n",
         "  Put(40);\r\n",
         {{"Y", 21}}},
    });
    // clang-format on
}

// Parameters that are not plain numbers, with a result for each way they are used. S is expected
// to be 4 because the string's first byte holds its length, and 'abcd' has four characters; C
// reads back the 'X' written through t. In the array case X = 9 can only come from v := b, and Y =
// 5 from the element written after that copy, so the order of the two matters; the earlier v[1] :=
// 7 is overwritten and not checked. Poke stores 22 and increments it to 23 in bv, while PokeVia
// reaches cv through p and stores 22 + 22 = 44. Only b[0] is set, so other copied elements have no
// expected value.
TEST(StmtRoutines, ParametersOfEveryKind)
{
    // clang-format off
    runProgramCases({
        {"VAR string parameter assigned and indexed",
         "VAR s: STRING[6]; c: char;\r\n"
         "PROCEDURE Fill(VAR t: STRING[6]);\r\nBEGIN\r\n  t := 'ab' + 'cd';\r\n"
         "  t[2] := 'X';\r\nEND;\r\n",
         "  Fill(s);\r\n  c := s[2];\r\n",
         {{"S", 4}, {"C", 'X'}}},
        {"VAR array parameter element and copy",
         "VAR a, b: ARRAY[0..3] OF byte; x, y: byte;\r\n"
         "PROCEDURE Set(VAR v: ARRAY[0..3] OF byte);\r\nBEGIN\r\n  v[1] := 7;\r\n"
         "  v := b;\r\n  v[3] := 5;\r\nEND;\r\n",
         "  b[0] := 9;\r\n  Set(a);\r\n  x := a[0];\r\n  y := a[3];\r\n",
         {{"X", 9}, {"Y", 5}}},
        {"pointer parameters",
         "VAR bv, cv, value: byte; p: POINTER TO byte;\r\n"
         "PROCEDURE Poke(q: POINTER TO byte);\r\nBEGIN\r\n  q^ := value;\r\n  INC(q^);\r\n"
         "END;\r\n"
         "PROCEDURE PokeVia(VAR r: POINTER TO byte);\r\nBEGIN\r\n  r^ := value + value;\r\n"
         "END;\r\n",
         "  value := 22;\r\n  p := @cv;\r\n  Poke(@bv);\r\n  PokeVia(p);\r\n",
         {{"BV", 23}, {"CV", 44}}},
        {"enumeration and char parameters",
         "TYPE Colour = (Red, Green, Blue);\r\nVAR col: Colour; n, k: byte;\r\n"
         "PROCEDURE Pick(c: Colour);\r\nBEGIN\r\n  CASE c OF\r\n    Red: n := 1; |\r\n"
         "    Blue: n := 3; |\r\n  ENDCASE;\r\nEND;\r\n"
         "FUNCTION Code(c: char): byte;\r\nBEGIN\r\n  RETURN(BYTE(c) + 1);\r\nEND;\r\n",
         "  col := Blue;\r\n  Pick(col);\r\n  k := Code('A');\r\n",
         {{"N", 3}, {"K", 'B'}}},
        {"library procedure with a byte argument", "VAR n: byte;\r\n",
         "  n := 1;\r\n  UDELAY(10);\r\n  INC(n);\r\n",
         {{"N", 2}}},
    });
    // clang-format on
}

// The procedure INTERRUPT is reached from the interrupt service: timer 0 overflows every 256
// cycles and the routine counts the overflows (clearing T0IF) until the main program has
// seen three.
TEST(StmtRoutines, InterruptProcedureRuns)
{
    // clang-format off
    runProgramCases({
        {"timer 0 interrupt",
         "VAR INTCON[$0B]: byte; OPTREG[$81]: byte; ticks: byte;\r\n"
         "PROCEDURE INTERRUPT;\r\nBEGIN\r\n  INC(ticks);\r\n  EXCL(INTCON, 2);\r\nEND;\r\n",
         "  ticks := 0;\r\n  OPTREG := $88;\r\n  INTCON := $20;\r\n  ENABLEINTS;\r\n"
         "  REPEAT\r\n  UNTIL ticks >= 3;\r\n  DISABLEINTS;\r\n",
         {{"TICKS", 3}}},
    });
    // clang-format on
}
