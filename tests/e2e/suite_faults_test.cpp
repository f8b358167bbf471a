// Faults of the compiler found by the suite, each the smallest program that showed it, now
// mended by the parser and kept as checks: a WORD cast of an integer DIV divided unsigned, of
// NOT a byte left a byte pushed, -i as the left operand of a comparison negated one byte,
// WORD(tab[i]) and WORD(10 + b) did not compile.
#include "tests/e2e/e2e_program.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace e2e;

std::string program(const std::string &vars, const std::string &body)
{
    return "PROGRAM Fault;\r\nDEVICE = 16C74;\r\nDEFINE PROCCLOCK = 4000000;\r\nIMPLEMENTATION\r\n"
           "VAR " +
           vars + "\r\nBEGIN\r\n" + body + "END Fault.\r\n";
}

RunOutcome runChecked(const std::string &source)
{
    RunOutcome o = runPascal(source, "16C74");
    EXPECT_TRUE(o.built()) << o.errors;
    for (const std::string &failure : invariantFailures(o))
        ADD_FAILURE() << failure;
    return o;
}

class SuiteFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!toolsPresent())
            GTEST_SKIP() << "Lumex32, Dravik32 or gpsim missing";
    }
};

TEST_F(SuiteFaults, SignedDivisionInsideAWordCast)
{
    const RunOutcome o =
        runChecked(program("gw, gm: word;\r\ni: integer;", "i := -1000;\r\ngw := WORD(i DIV 7);\r\n"
                                                           "gm := WORD(i MOD 7);\r\n"));
    EXPECT_EQ(o.word("GW"), 0x10000 - 142);
    EXPECT_EQ(o.word("GM"), 0x10000 - 6);
}

TEST_F(SuiteFaults, WordCastOfNotLeavesNothingOnTheStack)
{
    const RunOutcome o =
        runChecked(program("gw: word;\r\na: byte;", "a := 200;\r\ngw := WORD(NOT a);\r\n"));
    EXPECT_EQ(o.word("GW"), 55);
}

TEST_F(SuiteFaults, NegatedIntegerAsLeftOperandOfAComparison)
{
    const RunOutcome o = runChecked(program("f, g: boolean;\r\ni: integer;",
                                            "i := 30000;\r\nf := -i < i;\r\ni := 300;\r\n"
                                            "g := -i > 0;\r\n"));
    EXPECT_EQ(o.value("F"), 0xFF);
    EXPECT_EQ(o.value("G"), 0);
}

TEST_F(SuiteFaults, TypedConstantElementInsideACast)
{
    const RunOutcome o = runChecked(
        "PROGRAM Fault;\r\nDEVICE = 16C74;\r\nDEFINE PROCCLOCK = 4000000;\r\nIMPLEMENTATION\r\n"
        "CONST tab: ARRAY[1..4] OF byte = (10, 20, 30, 40);\r\n"
        "VAR gw, gv: word;\r\n    i: byte;\r\n"
        "BEGIN\r\n  i := 3;\r\n  gw := WORD(tab[i]);\r\n  gv := WORD(tab[1] + tab[4]);\r\n"
        "END Fault.\r\n");
    EXPECT_EQ(o.word("GW"), 30);
    EXPECT_EQ(o.word("GV"), 50);
}

TEST_F(SuiteFaults, ConstantFirstInsideAWordCast)
{
    const RunOutcome o =
        runChecked(program("gw: word;\r\nb: byte;", "b := 7;\r\ngw := WORD(10 + b);\r\n"));
    EXPECT_EQ(o.word("GW"), 17);
}

} // namespace
