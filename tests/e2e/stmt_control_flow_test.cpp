// The control-flow statements run in gpsim: IF with ELSIF and ELSE, WHILE, REPEAT, LOOP, FOR in
// both directions (with the end values 0 and 255), CASE with lists, ranges, characters,
// enumerations and ELSE, BREAK, EXITLOOP, GOTO and an ASM block. Each program leaves its
// results in variables and must end in $_MAINEX with an empty stack.
#include "tests/e2e/e2e_program.h"

using namespace e2e;

TEST(StmtControlFlow, BranchesPickExactlyOneWay)
{
    const char *decl = "VAR a, b, c, x: byte;\r\n";
    // Each IF writes a variable that no later IF tests, so one wrong branch cannot change the
    // choice of the next. The three chains take the IF, the ELSIF and the ELSE part in turn.
    const char *body = "  a := 1; b := 2; c := 3;\r\n"
                       "  IF a = 1 THEN x := 10; ELSIF a = 2 THEN x := 20; ELSE x := 30; ENDIF;\r\n"
                       "  IF b = 1 THEN a := 10; ELSIF b = 2 THEN a := 20; ELSE a := 30; ENDIF;\r\n"
                       "  IF c = 1 THEN b := 10; ELSIF c = 2 THEN b := 20; ELSE b := 30; ENDIF;\r\n"
                       "  IF c > 5 THEN c := 99; ENDIF;\r\n";
    // C stays 3 because the last IF is false and has no ELSE.
    runProgramCases({{"IF, ELSIF, ELSE", decl, body, {{"X", 10}, {"A", 20}, {"B", 30}, {"C", 3}}}});
}

// In the WHILE case BREAK comes before INC(n), so i reaches 4 but n only 3. The REPEAT condition
// already holds at the start, so a test before the body would leave n at 7. A byte cannot go past
// 255 or below 0, so these FOR loops must stop at the end value itself and leave i there. In the
// nested case the inner BREAK leaves just the inner loop: n grows by one per outer pass, four in
// all.
TEST(StmtControlFlow, LoopsRunTheExpectedNumberOfTimes)
{
    // clang-format off
    runProgramCases({
        {"WHILE with BREAK inside IF", "VAR i, n: byte;\r\n",
         "  i := 0; n := 0;\r\n  WHILE i < 10 DO\r\n    INC(i);\r\n"
         "    IF i = 4 THEN BREAK; ENDIF;\r\n    INC(n);\r\n  ENDWHILE;\r\n",
         {{"I", 4}, {"N", 3}}},
        {"REPEAT runs at least once", "VAR n: byte;\r\n",
         "  n := 7;\r\n  REPEAT\r\n    INC(n);\r\n  UNTIL n > 0;\r\n",
         {{"N", 8}}},
        {"LOOP left by EXITLOOP", "VAR n: byte;\r\n",
         "  n := 0;\r\n  LOOP\r\n    n := n + 3;\r\n    IF n > 10 THEN EXITLOOP; ENDIF;\r\n"
         "  ENDLOOP;\r\n",
         {{"N", 12}}},
        {"FOR 10 DOWNTO 0 runs 11 times", "VAR i, n: byte;\r\n",
         "  n := 0;\r\n  FOR i := 10 DOWNTO 0 DO\r\n    INC(n);\r\n  ENDFOR;\r\n",
         {{"N", 11}, {"I", 0}}},
        {"FOR 3 TO 1 runs never", "VAR i, n: byte;\r\n",
         "  n := 0;\r\n  FOR i := 3 TO 1 DO\r\n    INC(n);\r\n  ENDFOR;\r\n",
         {{"N", 0}}},
        {"FOR 250 TO 255 ends", "VAR i, n: byte;\r\n",
         "  n := 0;\r\n  FOR i := 250 TO 255 DO\r\n    INC(n);\r\n  ENDFOR;\r\n",
         {{"N", 6}, {"I", 255}}},
        {"FOR with BREAK and nested FOR", "VAR i, j, n: byte;\r\n",
         "  n := 0;\r\n  FOR i := 1 TO 5 DO\r\n    FOR j := 1 TO 3 DO\r\n"
         "      IF j = 2 THEN BREAK; ENDIF;\r\n      INC(n);\r\n    ENDFOR;\r\n"
         "    IF i = 4 THEN BREAK; ENDIF;\r\n  ENDFOR;\r\n",
         {{"N", 4}, {"I", 4}}},
    });
    // clang-format on
}

TEST(StmtControlFlow, CaseSelectsTheMatchingBranch)
{
    const char *decl = "TYPE Colour = (Red, Green, Blue);\r\n"
                       "VAR i, r1, r2, r3, r4, r5: byte; c: char; col: Colour;\r\n";
    // Value 4 lies inside the range 3..5, 2 is the second entry of a list in a CASE without ELSE,
    // and 9 matches no branch and must reach ELSE.
    const char *body =
        "  i := 4;\r\n"
        "  CASE i OF\r\n    1, 2: r1 := 1; |\r\n    3..5: r1 := 2; |\r\n"
        "  ELSE r1 := 3;\r\n  ENDCASE;\r\n"
        "  i := 2;\r\n"
        "  CASE i OF\r\n    1, 2: r2 := 1; |\r\n    3..5: r2 := 2; |\r\n  ENDCASE;\r\n"
        "  i := 9;\r\n"
        "  CASE i OF\r\n    1, 2: r3 := 1; |\r\n    3..5: r3 := 2; |\r\n"
        "  ELSE r3 := 3;\r\n  ENDCASE;\r\n"
        "  c := 'b';\r\n"
        "  CASE c OF\r\n    'a': r4 := 1; |\r\n    'b', 'c': r4 := 2; |\r\n  ENDCASE;\r\n"
        "  col := Blue;\r\n"
        "  CASE col OF\r\n    Red: r5 := 1; |\r\n    Green, Blue: r5 := 2; |\r\n  ENDCASE;\r\n";
    // None of the expected values is 0, so a CASE that ran no branch would show up as a cell still
    // cleared from start-up.
    runProgramCases(
        {{"CASE forms", decl, body, {{"R1", 2}, {"R2", 1}, {"R3", 3}, {"R4", 2}, {"R5", 2}}}});
}

// If GOTO fell through, n would end as 2. The ASM program places n and m at $18 and $19 because
// its instructions name these addresses directly; moving the variables means changing the block
// too. Nothing jumps to LOOP1, so INCF runs once and 3 becomes 4. The quoted ':' checks that a
// colon in a constant is kept as a character.
TEST(StmtControlFlow, GotoAndAsmBlock)
{
    // clang-format off
    runProgramCases({
        {"GOTO over statements", "VAR n, m: byte;\r\n",
         "  LABEL: skip;\r\n  n := 1;\r\n  GOTO skip;\r\n  n := 2;\r\n  skip:\r\n"
         "  m := 3;\r\n",
         {{"N", 1}, {"M", 3}}},
        {"ASM block with a label and a character constant", "VAR n[$18], m[$19]: byte;\r\n",
         "  ASM;\r\n    MOVLW 3\r\n    MOVWF 018h\r\n  LOOP1:\r\n      INCF 018h, f\r\n"
         "    ; a comment\r\n\r\n    MOVLW ':'\r\n    MOVWF 019h\r\n  ENDASM;\r\n",
         {{"N", 4}, {"M", ':'}}},
    });
    // clang-format on
}
