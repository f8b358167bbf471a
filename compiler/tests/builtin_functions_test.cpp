// The built-in functions and the device statements READ and WRITE: their error lines, and
// their values in gpsim (a RAM variable serves as the device, so the last character written
// stays in it).
#include "compiler/tests/expression_harness.h"
#include "tests/e2e/expr_reference_model.h"

#include <gtest/gtest.h>

namespace lumex::test {
namespace {

// Compiles small programs around the built-in functions, READ and WRITE, and checks either the
// exact error messages or the bytes that the running program leaves in memory. The error tests
// need the compiler alone, while the tests on BuiltinsInGpsim are skipped unless both gpasm and
// gpsim are on the path. The latter go through runAndCheck, which compiles, assembles and
// simulates a program and then looks up each expected byte by variable name and offset.
bool peersAvailable() { return kit::test::toolOnPath("gpasm") && kit::test::toolOnPath("gpsim"); }

// The error cases share these declarations. The identifier nothing must stay undeclared here,
// because several cases expect it to be unknown.
const std::string vars = "CONST txt = 'hello';\r\nVAR bv, outv: byte;\r\nwv: word;\r\n"
                         "sv: STRING[8];\r\nfv: boolean;\r\n";

// The messages are the complete list in order, so an additional follow-on error also fails the
// case.
struct ErrorCase {
    const char *body;
    std::vector<std::string> messages;
};

// The limits behind some cases: txt has five characters, so index 9 is outside; the width 40
// exceeds 32; the fill character '~' comes after 'z'.
TEST(BuiltinFunctions, ErrorLines)
{
    // clang-format off
    const ErrorCase cases[] = {
        {"WRITE(nothing, 'a');\r\n", {"Error: Undefined Identifier NOTHING"}},
        {"WRITE(wv, 'a');\r\n", {"Error: byte or char var expected"}},
        {"WRITE(outv, FLOATTOSTR(bv));\r\n", {"Error: string expected"}},
        {"WRITE(outv, INTTOSTR(bv));\r\n", {"Error: Type MissMatch! word or integer expected"}},
        {"WRITE(outv, BYTETOSTR(wv));\r\n", {"Error: Type MissMatch! byte or char expected"}},
        {"WRITE(outv, BYTETOSTR(bv:40));\r\n", {"Error: 0..32 expected"}},
        {"WRITE(outv, BYTETOSTR(bv:3:'~'));\r\n", {"Error: \" \"..\"z\" expected"}},
        {"WRITE(outv, txt[9]);\r\n", {"Error: [pointer] is not in string"}},
        {"WRITE(outv, wv);\r\n", {"Error: Type MissMatch! byte-const or byte or char expected"}},
        {"READ(nothing, sv);\r\n", {"Error: Undefined Identifier NOTHING"}},
        {"READ(outv, bv);\r\n", {"Error: string var expected"}},
        {"READ(wv, sv);\r\n", {"Error: byte or char var expected"}},
        {"READ(outv, sv, wv);\r\n", {"Error: byte expected"}},
        {"bv := SWAP(5);\r\n", {"Error: variable expected"}},
        {"bv := SWAP(fv);\r\n", {"Error: Type MissMatch! byte or word or integer expected"}},
        {"bv := LENGTH(bv);\r\n", {"Error: string expected"}},
        {"bv := SIZEOF(nothing);\r\n",
         {"Error: Undefined Identifier NOTHING", "Error: variable or expression expected"}},
        {"fv := ODD(fv);\r\n", {"Error: variable or expression expected"}},
        {"bv := ABS(fv);\r\n", {"Error: number expected"}},
    };
    // clang-format on
    for (const ErrorCase &c : cases) {
        SCOPED_TRACE(c.body);
        const ExprProgram p = compileExpressions(vars, c.body);
        EXPECT_EQ(errorMessages(p.compiled), c.messages);
    }
}

TEST(BuiltinFunctions, ConstSectionForms)
{
    // Two bad constants give three messages, so the compiler carries on with the next declaration
    // after an error.
    const ExprProgram bad =
        compileExpressions("VAR bv: byte;\r\nCONST c = BYTE(bv);\r\nd = HI(5);\r\n", "");
    EXPECT_EQ(errorMessages(bad.compiled),
              (std::vector<std::string>{"Error: 16 bit value expected", "Error: number expected",
                                        "Error: word or integer expected"}));
    // led is bit 3 of bv, and a single bit has no size in bytes for SIZEOF to return.
    const ExprProgram bits = compileExpressions("VAR bv: byte;\r\nled[@bv, 3]: BIT;\r\n"
                                                "CONST s = SIZEOF(led);\r\n",
                                                "");
    EXPECT_EQ(errorMessages(bits.compiled),
              std::vector<std::string>{"Error: type bit has no size"});
}

class BuiltinsInGpsim : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running.
        if (!peersAvailable())
            GTEST_SKIP() << "gpasm or gpsim not installed";
    }
};

// One byte to check: the variable's name in upper case, as in the address table, and the byte
// offset from its start.
struct Expect {
    std::string name;
    int offset;
    uint8_t value;
};

void runAndCheck(const std::string &declarations, const std::string &body,
                 const std::vector<Expect> &expected)
{
    const ExprProgram p = compileExpressions(declarations, body);
    ASSERT_EQ(errorMessages(p.compiled), std::vector<std::string>{}) << body;
    // Pushes and pops counted during compilation must balance, even where the final values would
    // happen to be right.
    ASSERT_EQ(p.stackDepthAtEnd, 0);
    const SimulatedRun run = simulate(p.compiled.asmText, "16C74", {}, 400000);
    ASSERT_TRUE(run.assembled.ok) << run.assembled.messages;
    ASSERT_TRUE(run.sim.ok) << run.sim.output;
    // Values are read only once the program has reached its exit; otherwise they could come from a
    // run that was cut short.
    ASSERT_EQ(run.sim.pc, static_cast<uint32_t>(run.mainExit)) << "the program did not end";
    for (const Expect &e : expected) {
        SCOPED_TRACE(e.name + "+" + std::to_string(e.offset));
        const auto v = run.sim.reg(static_cast<uint32_t>(p.addresses.at(e.name) + e.offset));
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(*v, e.value);
    }
}

TEST_F(BuiltinsInGpsim, WriteLeavesTheLastCharacterInARegisterDevice)
{
    // The strings end in the characters expected: '042' in 2, '1234' padded to six places in 4.
    // String indexes start at 1, so txt[2] is 'e'. The expression bv + 1 is written as the raw
    // byte 43, not as digits.
    runAndCheck("CONST txt = 'hello';\r\nVAR bv, o1, o2, o3, o4, o5: byte;\r\nwv: word;\r\n",
                "bv := 42;\r\nwv := 1234;\r\n"
                "WRITE(o1, 'V=' + BYTETOSTR(bv:3:'0'));\r\n"
                "WRITE(o2, txt[2]);\r\n"
                "WRITE(o3, INTTOSTR(wv) + 'X');\r\n"
                "WRITE(o4, INTTOSTR(wv:6));\r\n"
                "WRITE(o5, bv + 1);\r\n",
                {{"O1", 0, '2'}, {"O2", 0, 'e'}, {"O3", 0, 'X'}, {"O4", 0, '4'}, {"O5", 0, 43}});
}

// A procedure device gets one call per character.
TEST_F(BuiltinsInGpsim, WriteCallsAProcedureDevicePerCharacter)
{
    // Two letters, three characters for the number at width 3 and #33 make six calls, the last
    // with '!'.
    runAndCheck("VAR bv, cnt: byte;\r\nlast: char;\r\n"
                "PROCEDURE Out(c: char);\r\nBEGIN\r\n  last := c;\r\n  cnt := cnt + 1;\r\n"
                "END;\r\n",
                "bv := 42;\r\ncnt := 0;\r\nWRITE(Out, 'AB' + BYTETOSTR(bv:3) + #33);\r\n",
                {{"CNT", 0, 6}, {"LAST", 0, '!'}});
}

TEST_F(BuiltinsInGpsim, BitWithAVariableBitNumber)
{
    // $A5 is 10100101 in binary, so bit 2 is set, and $8001 has bit 15 set. Changing n between the
    // calls makes the bit number a run-time value.
    runAndCheck("VAR av, n, f1, f2: byte;\r\nwv: word;\r\nfb1, fb2: boolean;\r\n",
                "av := $A5;\r\nwv := $8001;\r\nn := 2;\r\nfb1 := BIT(av, n);\r\n"
                "n := 15;\r\nfb2 := BIT(wv, n);\r\n",
                {{"FB1", 0, model::boolOf((0xA5 >> 2) & 1)}, {"FB2", 0, model::True}});
}

TEST_F(BuiltinsInGpsim, ReadFillsAStringFromARegisterDevice)
{
    // Byte 0 of a string holds its length. READ with a count of 2 stops there although sv has room
    // for 4; without a count it fills tv to its declared 3.
    runAndCheck("VAR inv: byte;\r\nsv: STRING[4];\r\ntv: STRING[3];\r\n",
                "inv := 'k';\r\nREAD(inv, sv, 2);\r\nREAD(inv, tv);\r\n",
                {{"SV", 0, 2}, {"SV", 1, 'k'}, {"SV", 2, 'k'}, {"TV", 0, 3}, {"TV", 3, 'k'}});
}

} // namespace
} // namespace lumex::test
