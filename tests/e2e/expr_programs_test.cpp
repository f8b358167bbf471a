// Whole programs that compute expressions of every type into variables: compiled by Lumex32,
// assembled by Dravik32 and run in gpsim; every variable is compared with the reference
// model's value. Covers the parameter of a routine read after pushes (1 + x), function results
// inside expressions, pointers, arrays, enumerations and the EEPROM.
#include "tests/e2e/e2e_program.h"
#include "tests/e2e/expr_reference_model.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace e2e;
using lumex::test::model::Op;
using lumex::test::model::Rel;
namespace model = lumex::test::model;

// One variable to compare once the program has run. Each test passes a list of these to
// runAndCompare, which turns every entry into one expectation.
struct Check {
    // Given in upper case by all the tests here, although the Pascal text declares the same
    // variables in lower case.
    std::string name;
    // Holds the raw bit pattern, so a negative integer is listed as its unsigned 16-bit value: -25
    // is 65511.
    int expected;
    // Must be set for word and integer variables. Bytes, chars, booleans and enumerations keep the
    // default.
    bool isWord = false;
};

// Both fragments are pasted in as they are, so each must end with its own line break; otherwise
// the BEGIN or END that follows would join its last line. Declarations land after IMPLEMENTATION,
// which lets a test define constants, variables and routines there.
std::string program(const std::string &device, const std::string &declarations,
                    const std::string &body)
{
    return "PROGRAM Expr;\r\nDEVICE = " + device +
           ";\r\nDEFINE PROCCLOCK = 4000000;\r\n"
           "IMPLEMENTATION\r\n" +
           declarations + "BEGIN\r\n" + body + "END Expr.\r\n";
}

// Builds and runs one program, then checks its variables. The ASSERT macros leave this function at
// the first failed stage, so no variable is compared after a failed build or run. They return only
// from here, not from the calling test, so a test that adds statements after this call would still
// execute them.
void runAndCompare(const std::string &device, const std::string &declarations,
                   const std::string &body, const std::vector<Check> &checks)
{
    // The device goes into the DEVICE line of the source and also to the run, so both must come
    // from the same argument.
    const RunOutcome o = runPascal(program(device, declarations, body), device, 400000);
    ASSERT_EQ(o.compileExit, 0) << o.errors;
    // Stricter than the exit code: a compile that exits with 0 but leaves text in errors fails
    // here too.
    ASSERT_EQ(o.errors, "");
    ASSERT_EQ(o.assembleExit, 0) << o.errors;
    ASSERT_TRUE(o.endedCleanly()) << o.sim.output;
    for (const Check &c : checks) {
        // The expectation below reads the same for every entry, so a failure message needs the
        // variable's name from this trace.
        SCOPED_TRACE(c.name);
        // EXPECT instead of ASSERT, so that one wrong variable does not hide the results of those
        // after it.
        EXPECT_EQ(c.isWord ? o.word(c.name) : o.value(c.name), c.expected);
    }
}

class ExprPrograms : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip inside SetUp keeps the test body from running, so a machine without the tools
        // reports skipped tests and not failed ones.
        if (!toolsPresent())
            GTEST_SKIP() << "Lumex32, Dravik32 or gpsim missing";
    }
};

TEST_F(ExprPrograms, EveryTypeIntoVariables)
{
    // These constants repeat the values assigned in the Pascal body below; change both together,
    // or the model computes from other operands than the program.
    constexpr uint8_t a = 200, b = 7;
    constexpr uint16_t x = 1000, y = 37;
    // The pattern 64536. wordOp with isSigned true reads it as -1000 again, and F2 needs its own
    // cast to int16_t because an unsigned value is never below 0.
    constexpr uint16_t i = static_cast<uint16_t>(-1000);
    // Some values worked out: rb2 is 193 DIV 3 = 64; rb3 is 200 XOR 28 = 212, as SHL binds before
    // XOR; rw1 is 37000, beyond the signed range; rw2 is 27 + 1 = 28; ri1 is -142 and ri2 is -6,
    // since division truncates towards zero.
    runAndCompare(
        "16C74",
        "TYPE color = (red, green, blue);\r\n"
        "CONST k = 3;\r\ntab: ARRAY[1..3] OF byte = (10, 20, 30);\r\n"
        "VAR a, b, rb1, rb2, rb3, rb4: byte;\r\nx, y, rw1, rw2, rw3: word;\r\n"
        "i, ri1, ri2: integer;\r\nf1, f2, f3, f4, f5: boolean;\r\nch, rc: char;\r\n"
        "col, rcol: color;\r\np: POINTER;\r\npw: POINTER TO word;\r\nrp, rp2: byte;\r\n"
        "rpw: word;\r\narr: ARRAY[0..3] OF byte;\r\nra: byte;\r\n",
        "a := 200;\r\nb := 7;\r\nx := 1000;\r\ny := 37;\r\ni := -1000;\r\nch := 'Q';\r\n"
        "rb1 := a + b * k;\r\nrb2 := (a - b) DIV 3;\r\nrb3 := a XOR b SHL 2;\r\n"
        "rb4 := tab[2] + tab[3];\r\n"
        "rw1 := x * y;\r\nrw2 := x DIV y + x MOD y;\r\nrw3 := WORD(a) * 300;\r\n"
        "ri1 := i DIV 7;\r\nri2 := i MOD 7;\r\n"
        "f1 := a > b;\r\nf2 := NOT (x < y) AND (i < 0);\r\nf3 := ch IN ['A'..'Z'];\r\n"
        "rc := CHAR(BYTE(ch) + 1);\r\n"
        "col := blue;\r\nrcol := col;\r\nf4 := col IN [green..blue];\r\nf5 := NOT f4 OR f1;\r\n"
        "p := @b;\r\nrp := p^ + 1;\r\npw := @x;\r\nrpw := pw^ + 1;\r\n"
        "arr[2] := 44;\r\nra := arr[2] - 4;\r\nrp2 := SWAP(a);\r\n",
        {
            {"RB1", model::byteOp(Op::Add, a, model::byteOp(Op::Mul, b, 3))},
            {"RB2", model::byteOp(Op::Div, model::byteOp(Op::Sub, a, b), 3)},
            {"RB3", model::byteOp(Op::Xor, a, model::byteOp(Op::Shl, b, 2))},
            {"RB4", 50},
            {"RW1", model::wordOp(Op::Mul, x, y, false), true},
            {"RW2",
             model::wordOp(Op::Add, model::wordOp(Op::Div, x, y, false),
                           model::wordOp(Op::Mod, x, y, false), false),
             true},
            {"RW3", model::wordOp(Op::Mul, a, 300, false), true},
            {"RI1", model::wordOp(Op::Div, i, 7, true), true},
            {"RI2", model::wordOp(Op::Mod, i, 7, true), true},
            {"F1", model::compareBytes(Rel::Gt, a, b)},
            {"F2", model::boolOf(!(x < y) && static_cast<int16_t>(i) < 0)},
            {"F3", model::True},
            {"F4", model::True},
            {"F5", model::True},
            {"RC", 'R'},
            {"RCOL", 2},
            {"RP", b + 1},
            {"RPW", x + 1, true},
            {"RA", 40},
            {"RP2", model::swapNibbles(a)},
        });
}

// The parameter lies below whatever the expression pushed; a function's result takes part in
// an expression around it.
TEST_F(ExprPrograms, ParameterAndFunctionResultInsideExpressions)
{
    // Equals the argument in the call P(5) below.
    constexpr uint8_t v = 5;
    // g is set before the calls because P and V both read it. With x = 5, r4 is 9 * 14 - 5 = 121.
    // V and PW take VAR parameters, so the same kind of expression is read through a reference:
    // with vb = 4, r7 is 9 - 4 * 2 = 1.
    runAndCompare(
        "16C84",
        "VAR r1, r2, r3, r4, r5, r6, r7, g, vb: byte;\r\nvw, rw: word;\r\n"
        "PROCEDURE P(x: byte);\r\nBEGIN\r\n"
        "  r1 := 1 + x;\r\n  r2 := x + 1;\r\n  r3 := x + x;\r\n  r4 := g * (x + g) - x;\r\n"
        "END;\r\n"
        "FUNCTION Twice(x: byte): byte;\r\nBEGIN\r\n  RETURN(x + x);\r\nEND;\r\n"
        "PROCEDURE V(VAR x: byte);\r\nBEGIN\r\n  r6 := 1 + x;\r\n  r7 := g - x * 2;\r\nEND;\r\n"
        "PROCEDURE PW(VAR x: word);\r\nBEGIN\r\n  rw := 1 + x;\r\nEND;\r\n",
        "g := 9;\r\nP(5);\r\nr5 := 10 + Twice(3) * 2;\r\nvb := 4;\r\nV(vb);\r\n"
        "vw := 1000;\r\nPW(vw);\r\n",
        {
            {"R1", model::byteOp(Op::Add, 1, v)},
            {"R2", model::byteOp(Op::Add, v, 1)},
            {"R3", model::byteOp(Op::Add, v, v)},
            {"R4",
             model::byteOp(Op::Sub, model::byteOp(Op::Mul, 9, model::byteOp(Op::Add, v, 9)), v)},
            {"R5", 10 + 6 * 2},
            {"R6", 5},
            {"R7", 1},
            {"RW", 1001, true},
        });
}

// Elements of strings and arrays (with a first index other than 0), casts and the string
// length in code.
TEST_F(ExprPrograms, ElementsCastsAndLengths)
{
    // String positions count from 1, so sv[2] is 'e', and SIZEOF gives 11 for STRING[10], one byte
    // more than its characters. The array starts at 3, so arr[4] and arr[6] are its second and
    // fourth elements. ODD(-5) is true and therefore 0FFh as a byte.
    runAndCompare(
        "16C74",
        "TYPE color = (red, green, blue);\r\n"
        "CONST letters: ARRAY[1..4] OF char = ('w', 'x', 'y', 'z');\r\nmsg = 'hello';\r\n"
        "VAR sv: STRING[10];\r\narr: ARRAY[3..6] OF byte;\r\nwv: word;\r\niv: integer;\r\n"
        "r1, r4, r5: char;\r\nr2, r3, r6, r7, r8: byte;\r\nrc: color;\r\nrw: word;\r\nri: "
        "integer;\r\n",
        "sv := 'hello';\r\narr[4] := 9;\r\narr[6] := 11;\r\nwv := $1234;\r\niv := -5;\r\n"
        "r1 := sv[2];\r\nr2 := LENGTH(sv);\r\nr3 := arr[4] + arr[6];\r\n"
        "r4 := letters[3];\r\nr5 := msg[5];\r\nr6 := HI(wv) + LO(wv);\r\n"
        "r7 := SIZEOF(sv);\r\nr8 := BYTE(ODD(iv));\r\nrc := color(1);\r\n"
        "rw := SWAP(wv);\r\nri := ABS(iv) * iv;\r\n",
        {
            {"R1", 'e'},
            {"R2", 5},
            {"R3", 20},
            {"R4", 'y'},
            {"R5", 'o'},
            {"R6", 0x12 + 0x34},
            {"R7", 11},
            {"R8", 0xFF},
            {"RC", 1},
            {"RW", model::swapBytes(0x1234), true},
            {"RI", static_cast<uint16_t>(-25), true},
        });
}

// WRITE to a procedure device (one call per character) and to a port register; READ from a
// register into a string.
TEST_F(ExprPrograms, WriteAndReadStatements)
{
    // cnt is cleared first because Out only increments it. The text has 2 + 3 + 3 + 4 = 12
    // characters, and last keeps the final one, the '4' of 1234. For sv the expected 3 matches the
    // count given to READ; the characters read are not compared.
    runAndCompare(
        "16C74",
        "CONST txt = 'hey';\r\nVAR v, cnt: byte;\r\nlast, reg, inv: char;\r\nwv: word;\r\n"
        "sv: STRING[4];\r\n"
        "PROCEDURE Out(c: char);\r\nBEGIN\r\n  last := c;\r\n  cnt := cnt + 1;\r\nEND;\r\n",
        "v := 7;\r\nwv := 1234;\r\ncnt := 0;\r\n"
        "WRITE(Out, 'V=' + BYTETOSTR(v:3:'0') + txt + INTTOSTR(wv));\r\n"
        "WRITE(reg, txt[2]);\r\ninv := 'z';\r\nREAD(inv, sv, 3);\r\n",
        {{"CNT", 2 + 3 + 3 + 4}, {"LAST", '4'}, {"REG", 'e'}, {"SV", 3}});
}

// Widths that follow the operand where the expected type would mislead: NOT and minus of a
// value of the other width, signed division inside WORD(), an array constant's element where
// a word is expected.
TEST_F(ExprPrograms, OperandWidthsInsideCastsAndComparisons)
{
    // The operands are picked so that a wrong width or sign changes the result. NOT 200 is 55 as a
    // byte but 65335 as a word, and -a is 56 but 65336. Compared unsigned, -30000 would be 35536
    // and not below 30000, and -300 would be 65236 and above 0, so f and g would both flip.
    runAndCompare("16C74",
                  "CONST tab: ARRAY[1..4] OF byte = (10, 20, 30, 40);\r\n"
                  "VAR a, k: byte;\r\ni, j: integer;\r\ngw, gn, gd, gm, gt, gs, gc: word;\r\n"
                  "f, g: boolean;\r\n",
                  "a := 200;\r\nk := 3;\r\ni := -1000;\r\ngw := WORD(NOT a);\r\n"
                  "gd := WORD(i DIV 7);\r\ngm := WORD(i MOD 7);\r\ngt := WORD(tab[k]);\r\n"
                  "gs := WORD(tab[1] + tab[4]);\r\nj := 30000;\r\nf := -j < j;\r\nj := 300;\r\n"
                  "g := -j > 0;\r\ngn := WORD(-a);\r\ngc := WORD(10 + k);\r\n",
                  {
                      {"GW", static_cast<uint8_t>(~200), true},
                      {"GD", model::wordOp(Op::Div, static_cast<uint16_t>(-1000), 7, true), true},
                      {"GM", model::wordOp(Op::Mod, static_cast<uint16_t>(-1000), 7, true), true},
                      {"GT", 30, true},
                      {"GS", 50, true},
                      {"F", model::True},
                      {"G", model::False},
                      {"GN", model::negateByte(200), true},
                      {"GC", 13, true},
                  });
}

// EEPROM variables are read through the EEPROM registers (16C84).
TEST_F(ExprPrograms, EepromVariablesInExpressions)
{
    // 1000 + 24 is 03E8h + 18h = 0400h, so the sum carries from the low byte into the high one and
    // r2 is right only if both bytes of ew were read. The results are declared after {$DATA}, and
    // only they are compared.
    runAndCompare("16C84",
                  "{$EEPROM}\r\nVAR e: byte;\r\new: word;\r\n{$DATA}\r\nVAR r1: byte;\r\n"
                  "r2: word;\r\n",
                  "e := 40;\r\new := 1000;\r\nr1 := e + 2;\r\nr2 := ew + 24;\r\n",
                  {{"R1", 42}, {"R2", 1024, true}});
}

} // namespace
