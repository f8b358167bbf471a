// Assignments and the built-in procedures run in gpsim: words, pointers, array elements and
// whole arrays, strings with concatenation and conversions (a sentinel byte after each string
// must stay intact), the data EEPROM, bits, INC and DEC of every kind of operand, the block
// procedures, procedure variables and stores into the routine's parameter below values that
// enclosing statements keep on the stack.
#include "tests/e2e/e2e_program.h"

using namespace e2e;

namespace {

// The characters of a string variable after the run ("" when unknown).
std::string stringValue(const RunOutcome &o, const std::string &name)
{
    // The symbol's address is the cell of the length byte; character i sits i cells above it, as
    // Pascal strings count from 1.
    const int a = o.symbol(name);
    const int length = o.value(name);
    // A negative address or length gives "?", which matches none of the strings expected in these
    // tests, so the comparison fails visibly.
    if (a < 0 || length < 0)
        return "?";
    std::string text;
    // A cell without a value shows as '?' in its own place, so the other characters keep their
    // positions.
    for (int i = 1; i <= length; ++i)
        text += static_cast<char>(o.sim.reg(static_cast<uint32_t>(a + i)).value_or('?'));
    return text;
}

} // namespace

// Expected values above 255 carry true as third field. INC of iv from 255 needs a carry into the
// high byte. The bits 3, 7 and 1 that stay set in bv make 0x08 + 0x80 + 0x02 = 0x8A. In the last
// case each pass of AddUp adds i and then 1, so bv ends at 10 + 4 = 14, and Count(1) gains 9 in
// each of 3 passes, giving 28. Both loops write the parameter while the FOR end value is on the
// stack.
TEST(StmtAssignment, ValuesPointersAndArrays)
{
    // clang-format off
    runProgramCases({
        {"words and integers",
         "VAR wv, wz: word; iv: integer;\r\n",
         "  wv := 1000;\r\n  INC(wv);\r\n  wz := wv + 300;\r\n  DEC(wz);\r\n  iv := 255;\r\n"
         "  INC(iv);\r\n",
         {{"WV", 1001, true}, {"WZ", 1300, true}, {"IV", 256, true}}},
        {"pointer to a byte",
         "VAR bv: byte; p: POINTER TO byte;\r\n",
         "  bv := 1;\r\n  p := @bv;\r\n  p^ := 9;\r\n  INC(p^);\r\n",
         {{"BV", 10}}},
        {"array elements and whole arrays",
         "CONST Tab: ARRAY[1..4] OF byte = (11, 22, 33, 44);\r\n"
         "VAR a, c: ARRAY[1..4] OF byte; x, y: byte;\r\n",
         "  a := Tab;\r\n  a[2] := 7;\r\n  x := a[2] + a[4];\r\n  c := a;\r\n  y := c[1];\r\n",
         {{"X", 51}, {"Y", 11}}},
        {"bits of a byte and a bit variable",
         "VAR bv, cv: byte; flag[@cv, 2]: BIT;\r\n",
         "  bv := 0;\r\n  INCL(bv, 3);\r\n  INCL(bv, 0);\r\n  EXCL(bv, 0);\r\n  TOGGLE(bv, 7);\r\n"
         "  SETBIT(bv, 1, TRUE);\r\n  cv := 0;\r\n  WATCHDOG;\r\n  INCL(flag);\r\n",
         {{"BV", 0x8A}, {"CV", 4}}},
        {"block fill and copy",
         "VAR a, c: ARRAY[0..3] OF byte; x, y: byte;\r\n",
         "  FILLBLOCK(a, 4, 5);\r\n  a[3] := 9;\r\n  COPYBLOCK(a, c, 4);\r\n  x := c[3];\r\n"
         "  y := c[0];\r\n",
         {{"X", 9}, {"Y", 5}}},
        {"procedure variable",
         "VAR n: byte; pv: PROCEDURE;\r\n"
         "PROCEDURE Bump;\r\nBEGIN\r\n  INC(n);\r\nEND;\r\n",
         "  n := 0;\r\n  pv := @Bump;\r\n  pv;\r\n  pv;\r\n",
         {{"N", 2}}},
        {"parameters stored below a FOR end value",
         "VAR i, bv: byte;\r\n"
         "PROCEDURE AddUp(VAR sum: byte);\r\nBEGIN\r\n  FOR i := 1 TO 4 DO\r\n"
         "    sum := sum + i;\r\n    INC(sum);\r\n  ENDFOR;\r\nEND;\r\n"
         "FUNCTION Count(n: byte): byte;\r\nBEGIN\r\n  FOR i := 1 TO 3 DO\r\n"
         "    n := n + 10;\r\n    DEC(n);\r\n  ENDFOR;\r\n  RETURN(n);\r\nEND;\r\n",
         "  bv := 0;\r\n  AddUp(bv);\r\n  i := Count(1);\r\n",
         {{"BV", 14}, {"I", 28}}},
    });
    // clang-format on
}

TEST(StmtAssignment, StringsStayInsideTheirBounds)
{
    if (!toolsPresent())
        GTEST_SKIP() << "Lumex32, Dravik32 or gpsim missing";
    // Each guard byte is declared directly after the string it watches, so the order of these
    // declarations matters.
    const std::string decl =
        "VAR s: STRING[5]; guard: byte; t: STRING[8]; guard2: byte; u: STRING[8];\r\n"
        "    bv: byte; cv: char;\r\n";
    // The guards are set before the strings are stored, so an overrun would change them. The seven
    // characters for s must be cut to five. In the third group u is both source and destination of
    // the concatenation.
    const std::string body = "  guard := $5A;\r\n  guard2 := $A5;\r\n  bv := 7;\r\n  cv := 'Q';\r\n"
                             "  s := 'ABCDEFG';\r\n"
                             "  t := 'V=' + BYTETOSTR(bv:3);\r\n"
                             "  u := 'XY';\r\n  u := u + cv + 'Z';\r\n"
                             "  u[1] := 'x';\r\n";
    const RunOutcome o = runPascal(programWith(decl, body, "16C74"), "16C74", 200000);
    ASSERT_EQ(o.compileExit, 0) << o.errors;
    EXPECT_TRUE(o.endedCleanly()) << o.sim.output;
    EXPECT_EQ(stringValue(o, "S"), "ABCDE");
    EXPECT_EQ(o.value("GUARD"), 0x5A);
    // The width 3 pads the 7 with two blanks on the left.
    EXPECT_EQ(stringValue(o, "T"), "V=  7");
    EXPECT_EQ(o.value("GUARD2"), 0xA5);
    EXPECT_EQ(stringValue(o, "U"), "xYQZ");

    // The string gets 'AB' first, so that its length is 2 before the empty string is stored.
    // Without that step the cleared RAM alone would give the expected 0.
    const RunOutcome empty =
        runPascal(programWith(decl, "  s := 'AB';\r\n  s := '';\r\n  guard := 1;\r\n", "16C74"),
                  "16C74", 200000);
    ASSERT_EQ(empty.compileExit, 0) << empty.errors;
    EXPECT_TRUE(empty.endedCleanly()) << empty.sim.output;
    EXPECT_EQ(empty.value("S"), 0);
}

TEST(StmtAssignment, StringConversionsAndParameters)
{
    if (!toolsPresent())
        GTEST_SKIP() << "Lumex32, Dravik32 or gpsim missing";
    const std::string decl =
        "CONST Greeting = 'Hello';\r\n"
        "VAR h: STRING[6]; d: STRING[8]; n: STRING[4]; c: STRING[6]; wv: word; iv: integer;\r\n"
        "    bv: byte;\r\n"
        "PROCEDURE CopyOf(VAR t: STRING[6]);\r\nBEGIN\r\n  c := t + '!';\r\nEND;\r\n";
    // The six hex digits fill h exactly: $1A2B gives 1A2B and 200 gives C8. Indexing a string
    // constant counts from 1, so elements 2 and 5 of 'Hello' are 'e' and 'o'. The call passes a
    // STRING[4] where the VAR parameter is declared as STRING[6].
    const std::string body = "  wv := $1A2B;\r\n  iv := -42;\r\n  bv := 200;\r\n"
                             "  h := INTTOHEX(wv) + BYTETOHEX(bv);\r\n"
                             "  d := INTTOSTR(iv:5) + '/';\r\n"
                             "  n := Greeting[2] + Greeting[5];\r\n"
                             "  CopyOf(n);\r\n";
    const RunOutcome o = runPascal(programWith(decl, body, "16C74"), "16C74", 200000);
    ASSERT_EQ(o.compileExit, 0) << o.errors;
    EXPECT_TRUE(o.endedCleanly()) << o.sim.output;
    EXPECT_EQ(stringValue(o, "H"), "1A2BC8");
    EXPECT_EQ(stringValue(o, "D"), "  -42/");
    EXPECT_EQ(stringValue(o, "N"), "eo");
    EXPECT_EQ(stringValue(o, "C"), "eo!");
}

// WRITE calls Put once for each character, so n counts 3 and last keeps the 'Z'. READ takes two
// characters from port into s, and the expected 2 is the length byte of s; its characters are not
// compared.
TEST(StmtAssignment, DeviceStatements)
{
    // clang-format off
    runProgramCases({
        {"WRITE to a procedure and to a register, READ from a register",
         "VAR n, last, port: byte; s: STRING[3];\r\n"
         "PROCEDURE Put(c: char);\r\nBEGIN\r\n  last := BYTE(c);\r\n  INC(n);\r\nEND;\r\n",
         "  n := 0;\r\n  WRITE(Put, 'XYZ');\r\n  WRITE(port, 'A');\r\n  READ(port, s, 2);\r\n",
         {{"N", 3}, {"LAST", 'Z'}, {"PORT", 'A'}, {"S", 2}}},
    });
    // clang-format on
}

// The results are copied into RAM variables, where the run can check them. 4660 is $1234, so
// swapped bytes would show. The second program writes one element by variable index and reads it
// by constant, and the other the opposite way round: 77 + 5 = 82.
TEST(StmtAssignment, DataEeprom)
{
    // clang-format off
    runProgramCases({
        {"EEPROM byte and word",
         "{$EEPROM}\r\nVAR eb: byte; ew: word;\r\n{$DATA}\r\nVAR bv: byte; wv: word;\r\n",
         "  eb := 42;\r\n  ew := 4660;\r\n  bv := eb + 1;\r\n  wv := ew;\r\n",
         {{"BV", 43}, {"WV", 4660, true}}},
        {"element of the EEPROM block",
         "VAR i, bv: byte;\r\n",
         "  i := 3;\r\n  EEPROM[i] := 77;\r\n  EEPROM[4] := 5;\r\n"
         "  bv := EEPROM[3] + EEPROM[i + 1];\r\n",
         {{"BV", 82}}},
    });
    // clang-format on
}
