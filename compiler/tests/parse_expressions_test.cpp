// The expression parser: constant folding in CONST sections against the reference model, the
// error lines of operator and operand misuse, and expressions of every type computed by the
// generated code in gpsim, compared with the same model.
#include "compiler/tests/expression_harness.h"
#include "tests/e2e/expr_reference_model.h"

#include <gtest/gtest.h>

namespace lumex::test {
namespace {

using model::Op;
using model::Rel;

// Checks expressions in three ways: constants folded in CONST sections, error lines of rejected
// programs, and values that the generated code leaves in variables after a run in gpsim. Expected
// values come from the model functions on the host or are written out as numbers. The simulated
// tests hand their rows to runProgram, which makes one program of them, so the rows share their
// inputs and must not assign to them. Those tests use a fixture that skips them when gpasm or
// gpsim is missing.
bool peersAvailable() { return kit::test::toolOnPath("gpasm") && kit::test::toolOnPath("gpsim"); }

// The model returns an optional; where it gives no value, the row expects 0.
int32_t folded(Op op, int32_t a, int32_t b) { return model::fold(op, a, b).value_or(0); }

// Values are signed 32-bit numbers, wider than the 8-bit and 16-bit results of the generated code.
struct FoldCase {
    const char *expression;
    int32_t value;
};

// The nesting of the folded() calls spells out how an expression must be grouped: "2 + 3 * 4" adds
// 2 to the product and gives 14, and "10 - 3 - 2" goes from left to right and gives 5. In "100 DIV
// 7 * 7 + 100 MOD 7" the parts are 14 * 7 = 98 and 2. The rows with 2147483647 + 1 leave the
// signed 32-bit range before the division by -1. BOOLEAN of a nonzero number is -1, all bits set.
TEST(ConstantFolding, ConstSectionFoldsLikeTheModel)
{
    // clang-format off
    const FoldCase cases[] = {
        {"2 + 3 * 4", folded(Op::Add, 2, folded(Op::Mul, 3, 4))},
        {"(2 + 3) * 4", folded(Op::Mul, folded(Op::Add, 2, 3), 4)},
        {"7 DIV 2", folded(Op::Div, 7, 2)},
        {"-7 DIV 2", folded(Op::Div, -7, 2)},
        {"7 MOD 3", folded(Op::Mod, 7, 3)},
        {"-7 MOD 2", folded(Op::Mod, -7, 2)},
        {"1 SHL 4", folded(Op::Shl, 1, 4)},
        {"1 SHL 31", folded(Op::Shl, 1, 31)},
        {"$F0 SHR 4", folded(Op::Shr, 0xF0, 4)},
        {"$0F AND $3C", folded(Op::And, 0x0F, 0x3C)},
        {"5 XOR 3", folded(Op::Xor, 5, 3)},
        {"$12 OR $21", folded(Op::Or, 0x12, 0x21)},
        {"10 - 3 - 2", folded(Op::Sub, folded(Op::Sub, 10, 3), 2)},
        {"100 DIV 7 * 7 + 100 MOD 7", 100},
        {"$FFFF + 1", folded(Op::Add, 0xFFFF, 1)},
        {"%1010", 10},
        {"'A'", 65},
        {"LO($1234)", 0x34},
        {"HI($1234)", 0x12},
        {"BOOLEAN(5)", -1},
        {"BOOLEAN(0)", 0},
        {"BYTE($1FF)", 0xFF},
        {"WORD(7)", 7},
        {"1 SHL 33", folded(Op::Shl, 1, 33)},
        {"(2147483647 + 1) DIV (0 - 1)",
         folded(Op::Div, folded(Op::Add, 2147483647, 1), -1)},
        {"(2147483647 + 1) MOD (0 - 1)", 0},
        {"(0 - 7) MOD 2", folded(Op::Mod, -7, 2)},
        {"(0 - 1) SHR 28", folded(Op::Shr, -1, 28)},
    };
    // clang-format on
    for (const FoldCase &c : cases) {
        SCOPED_TRACE(c.expression);
        const ExprProgram p =
            compileExpressions("CONST c = " + std::string(c.expression) + ";\r\n", "");
        EXPECT_EQ(errorMessages(p.compiled), std::vector<std::string>{});
        // Stops before at() would throw for a missing name. The constant is declared as c and
        // found as "C".
        ASSERT_TRUE(p.constants.count("C"));
        EXPECT_EQ(p.constants.at("C"), c.value);
    }
}

// These constants depend on names declared before them: sizes of variables in the VAR section, and
// lengths of string constants from the same CONST section.
TEST(ConstantFolding, SizesOfDeclaredNames)
{
    const ExprProgram p = compileExpressions(
        "VAR s: STRING[20];\r\nw: word;\r\na: ARRAY[1..5] OF char;\r\n"
        "CONST l = LENGTH(s);\r\nz = SIZEOF(s);\r\nzw = SIZEOF(w);\r\nza = SIZEOF(a);\r\n"
        "t1 = 'AB'#13#10;\r\nt2 = 'AB' + #13 + ^J;\r\nl1 = LENGTH(t1);\r\nl2 = LENGTH(t2);\r\n"
        "ctl = ^J;\r\nhash = #65;\r\n",
        "");
    EXPECT_EQ(errorMessages(p.compiled), std::vector<std::string>{});
    // Writing #13#10 directly behind the text and joining #13 and ^J with + give the same length,
    // 2 + 1 + 1 = 4.
    EXPECT_EQ(p.constants.at("L1"), 4);
    EXPECT_EQ(p.constants.at("L2"), 4);
    EXPECT_EQ(p.constants.at("CTL"), 10);
    EXPECT_EQ(p.constants.at("HASH"), 65);
    // LENGTH of a string variable folds to its declared size, 20; SIZEOF counts one byte more, 21.
    EXPECT_EQ(p.constants.at("L"), 20);
    EXPECT_EQ(p.constants.at("Z"), 21);
    EXPECT_EQ(p.constants.at("ZW"), 2);
    EXPECT_EQ(p.constants.at("ZA"), 5);
}

std::string repeated(const std::string &text, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += text;
    return out;
}

// "CONST c = 1+(1+(...(1+1)...));" with n pending additions.
std::string deepSum(int n)
{
    // Each opened parenthesis leaves its addition waiting for the right operand, so n of them are
    // pending when the innermost 1 is read. deepSum(2) gives 1+(1+(1)).
    std::string text = "CONST c = ";
    for (int i = 0; i < n; ++i)
        text += "1+(";
    text += "1";
    for (int i = 0; i < n; ++i)
        text += ")";
    return text + ";\r\n";
}

// An empty message list means that the program must compile without errors, which lets accepted
// forms stand next to the rejected ones.
struct ErrorCase {
    std::string declarations;
    std::string body;
    std::vector<std::string> messages;
};

// Operands of different width are reported, not converted: b + w and w + b both fail. In a
// comparison the left operand sets the type, so b = 5 is accepted and 5 = b is not. Comparisons
// and ROL are refused in constant expressions. The nesting limit is tested from both sides, with
// 33 pending additions accepted and 34 refused; long runs of parentheses or type casts end with
// the same message.
TEST(Expressions, ErrorLines)
{
    const std::string vars = "VAR b, c: byte;\r\nw: word;\r\nf: boolean;\r\nch: char;\r\n";
    // clang-format off
    const ErrorCase cases[] = {
        {"CONST c = 7 DIV 0;\r\n", "", {"Error: division by zero"}},
        {"CONST c = 1 < 2;\r\n", "", {"Error: const expected"}},
        {"CONST c = 1 <> 2;\r\n", "", {"Error: const expected", "Error: const expected"}},
        {"CONST c = 1 ROL 2;\r\n", "", {"Error: const expected"}},
        {deepSum(33), "", {}},
        {deepSum(34), "", {"Error: expression too complex"}},
        {"CONST c = " + std::string(120, '(') + "\r\n1);\r\n", "",
         {"Error: expression too complex"}},
        {vars, "b := " + repeated("BYTE(\r\n", 120) + "b);\r\n",
         {"Error: expression too complex"}},
        {vars, "f := 5 = b;\r\n", {"Error: Type MissMatch! "}},
        {vars, "f := b = 5;\r\n", {}},
        {vars, "b := b SHL w;\r\n", {"Error: byte or const expected"}},
        {vars, "w := w + b;\r\n", {"Error: Type MissMatch! word or integer expected"}},
        {vars, "b := b + w;\r\n", {"Error: Type MissMatch! byte or char expected"}},
        {vars, "b := b OR w;\r\n", {"Error: Type MissMatch! byte or char expected"}},
        {vars, "b := b AND w;\r\n", {"Error: Type MissMatch! "}},
        {vars, "f := b = w;\r\n", {"Error: Type MissMatch! byte expected"}},
        {vars, "f := ch IN ['a'..'z'];\r\n", {}},
        {vars, "f := b IN ['a'];\r\n", {"Error: char expected"}},
        {vars, "f := b IN [5..5];\r\n", {"Error: 5 >= 5"}},
        {vars, "b := ANDX;\r\n", {"Error: var expected"}},
        {vars, "b := %1012;\r\n", {"Error: Illegal number : %1012"}},
        {vars, "ch := #300;\r\n", {"Error: Char constant #0..#255 expected"}},
        {vars, "b := HI(b);\r\n", {"Error: 16 bit value expected"}},
        {vars, "f := BIT(b, 8);\r\n", {"Error: Bit adr 8 > 7"}},
        {vars, "b := nothing;\r\n", {"Error: var expected"}},
        {vars, "b := b^;\r\n", {"Error: ; expected"}},
        {"CONST k = 5;\r\n", "b := @k;\r\n", {"Error: K const has no address"}},
    };
    // clang-format on
    for (const ErrorCase &c : cases) {
        SCOPED_TRACE(c.declarations + c.body);
        const ExprProgram p = compileExpressions(c.declarations, c.body);
        // The whole list is compared, so a missing message, an extra one or another order fails
        // the case.
        EXPECT_EQ(errorMessages(p.compiled), c.messages);
    }
}

// The width of a number follows the expected type; 255 is a byte constant, 256 a word one.
TEST(Expressions, LiteralWidthsFollowTheExpectedType)
{
    const ExprProgram p =
        compileExpressions("VAR b: byte;\r\nw: word;\r\n", "w := 5;\r\nb := 255;\r\nw := 256;\r\n");
    const std::vector<std::string> lines = p.compiled.asmLines();
    int const16 = 0;
    int const8 = 0;
    for (const std::string &line : lines) {
        // Counts the listing comments that mark a constant load; a found mark adds 1. The two
        // marks are spelled differently, so a 16-bit load is not counted as an 8-bit one.
        const16 += line.find("; == load const16 ==") != std::string::npos;
        const8 += line.find("; == load const 8 ==") != std::string::npos;
    }
    // w := 5 and w := 256 load 16 bits, b := 255 loads 8: the small number 5 is widened because a
    // word is expected.
    EXPECT_EQ(const16, 2);
    EXPECT_EQ(const8, 1);
    // Nothing may be left on the evaluation stack after the assignments.
    EXPECT_EQ(p.stackDepthAtEnd, 0);
}

// One program: the assignments run in order, then every named variable is compared with the
// model's value.
struct RunCase {
    // Written in upper case, because the same text is used to find the variable after the run.
    std::string target; // the variable assigned
    std::string expression;
    // Wide enough for words; a byte result stands in the low half with zeros above it.
    uint16_t expected;
};

// The lines around the first line gpasm reports ("x.asm:98:Error..."), for the failure text.
std::string firstErrorContext(const std::string &text, const std::string &messages)
{
    // Five characters are skipped to reach the number, and atoi stops at the colon behind it:
    // "x.asm:98:Error" gives 98.
    const std::size_t colon = messages.find(".asm:");
    if (colon == std::string::npos)
        return {};
    const int line = std::atoi(messages.c_str() + colon + 5);
    const std::vector<std::string> lines = splitLines(text);
    std::string out = "\n";
    for (int i = std::max(1, line - 6); i <= line + 1 && i <= static_cast<int>(lines.size()); ++i)
        out += std::to_string(i) + ": " + lines[i - 1] + "\n";
    return out;
}

// fill: cells (variable, offset) set to 5Ah before the run.
void runProgram(const std::string &declarations, const std::string &setup,
                const std::vector<RunCase> &cases,
                const std::vector<std::pair<std::string, int>> &fill = {},
                const StandInParameter &param = {})
{
    // The setup comes first, so that the inputs have their values before the first row is
    // computed.
    std::string body = setup;
    for (const RunCase &c : cases)
        body += c.target + " := " + c.expression + ";\r\n";
    // Compiled for the same device that is simulated below. Each ASSERT from here on ends the
    // function, so a broken program is not run and its variables are not read.
    const ExprProgram p = compileExpressions(declarations, body, "16C74", param);
    ASSERT_EQ(errorMessages(p.compiled), std::vector<std::string>{}) << body;
    ASSERT_EQ(p.stackDepthAtEnd, 0);
    std::vector<int> filled;
    // at() throws for a name that was not declared, so a misspelled cell does not pass unnoticed.
    for (const auto &[name, offset] : fill)
        filled.push_back(p.addresses.at(name) + offset);
    const SimulatedRun run = simulate(p.compiled.asmText, "16C74", filled, 400000);
    // The context is cut from the text in gpasm's syntax, because the reported line number counts
    // in the text gpasm was given.
    ASSERT_TRUE(run.assembled.ok) << run.assembled.messages
                                  << firstErrorContext(toGpasmSyntax(p.compiled.asmText),
                                                       run.assembled.messages);
    ASSERT_TRUE(run.sim.ok) << run.sim.output;
    // A successful simulator run alone does not show that the program finished; the program
    // counter must stand at the exit of the main block.
    ASSERT_EQ(run.sim.pc, static_cast<uint32_t>(run.mainExit)) << "the program did not end";
    for (const RunCase &c : cases) {
        SCOPED_TRACE(c.target + " := " + c.expression);
        const auto v = variableValue(p, run, c.target);
        // A target without a value ends the check here, before the optional is read.
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(*v, c.expected);
    }
}

class ExpressionsInGpsim : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so the tests themselves need no check
        // for the tools.
        if (!peersAvailable())
            GTEST_SKIP() << "gpasm or gpsim not installed";
    }
};

// Declares numbered result variables: resultVars("R", 3, "byte") gives "VAR R1, R2, R3: byte;".
// The count has to cover the rows of the test, or their assignments name undeclared variables.
std::string resultVars(const char *prefix, int count, const char *type)
{
    std::string text = "VAR ";
    for (int i = 1; i <= count; ++i)
        text += std::string(i > 1 ? ", " : "") + prefix + std::to_string(i);
    return text + ": " + type + ";\r\n";
}

// Covers the byte operators with variables and constants on either side. Several rows leave the
// byte range on purpose: 200 * 7 = 1400 keeps 120, and 7 - 200 wraps to 63. R20 mixes precedence
// and order: 7 * 3 DIV 2 is 10, 200 MOD 9 is 2, together 12.
TEST_F(ExpressionsInGpsim, ByteOperators)
{
    // The same values are assigned in the setup text at the end of the test; change both together,
    // or the model computes with other inputs than the program.
    constexpr uint8_t a = 200, b = 7, c = 3;
    // clang-format off
    const std::vector<RunCase> cases = {
        {"R1", "av + bv", model::byteOp(Op::Add, a, b)},
        {"R2", "bv - av", model::byteOp(Op::Sub, b, a)},
        {"R3", "av * bv", model::byteOp(Op::Mul, a, b)},
        {"R4", "av DIV bv", model::byteOp(Op::Div, a, b)},
        {"R5", "av MOD bv", model::byteOp(Op::Mod, a, b)},
        {"R6", "av AND bv", model::byteOp(Op::And, a, b)},
        {"R7", "av OR bv", model::byteOp(Op::Or, a, b)},
        {"R8", "av XOR bv", model::byteOp(Op::Xor, a, b)},
        {"R9", "bv SHL 5", model::byteOp(Op::Shl, b, 5)},
        {"R10", "av SHR cv", model::byteOp(Op::Shr, a, c)},
        {"R11", "av ROL 3", model::byteOp(Op::Rol, a, 3)},
        {"R12", "av ROR cv", model::byteOp(Op::Ror, a, c)},
        {"R13", "av + bv * cv", model::byteOp(Op::Add, a, model::byteOp(Op::Mul, b, c))},
        {"R14", "(av + bv) * cv", model::byteOp(Op::Mul, model::byteOp(Op::Add, a, b), c)},
        {"R15", "-bv", model::negateByte(b)},
        {"R16", "NOT av", static_cast<uint8_t>(~a)},
        {"R17", "av - bv - cv", model::byteOp(Op::Sub, model::byteOp(Op::Sub, a, b), c)},
        {"R18", "5 + av", model::byteOp(Op::Add, 5, a)},
        {"R19", "SWAP(av)", model::swapNibbles(a)},
        {"R20", "bv * cv DIV 2 + av MOD 9",
         model::byteOp(Op::Add, model::byteOp(Op::Div, model::byteOp(Op::Mul, b, c), 2),
                       model::byteOp(Op::Mod, a, 9))},
        {"R21", "LO(wv)", 0x34},
        {"R22", "HI(wv)", 0x12},
        {"R23", "BYTE(wv)", 0x34},
        {"R24", "-5", model::negateByte(5)},
        {"R25", "'A' + bv", model::byteOp(Op::Add, 'A', b)},
    };
    // clang-format on
    runProgram("VAR av, bv, cv: byte;\r\nwv: word;\r\n" + resultVars("R", 25, "byte"),
               "av := 200;\r\nbv := 7;\r\ncv := 3;\r\nwv := $1234;\r\n", cases);
}

// The last argument of wordOp tells the model whether to take the bits as signed. It matters for
// I1: -1000 is FC18h, which as an unsigned word divided by 37 would give 1744. The product in I3,
// -37000, does not fit 16 bits and keeps the bits of 28536. Bytes have to be widened with WORD()
// before they meet a word, as in W16 with 200 * 37 = 7400.
TEST_F(ExpressionsInGpsim, WordAndIntegerOperators)
{
    constexpr uint16_t x = 1000, y = 37;
    // The model takes raw 16-bit patterns, so the negative input is converted to FC18h here, while
    // the setup text assigns -1000.
    constexpr uint16_t i = static_cast<uint16_t>(-1000), j = 37;
    // clang-format off
    const std::vector<RunCase> cases = {
        {"W1", "xv + yv", model::wordOp(Op::Add, x, y, false)},
        {"W2", "yv - xv", model::wordOp(Op::Sub, y, x, false)},
        {"W3", "xv * yv", model::wordOp(Op::Mul, x, y, false)},
        {"W4", "xv DIV yv", model::wordOp(Op::Div, x, y, false)},
        {"W5", "xv MOD yv", model::wordOp(Op::Mod, x, y, false)},
        {"W6", "xv AND $0FF0", model::wordOp(Op::And, x, 0x0FF0, false)},
        {"W7", "xv OR yv", model::wordOp(Op::Or, x, y, false)},
        {"W8", "xv XOR $FFFF", model::wordOp(Op::Xor, x, 0xFFFF, false)},
        {"W9", "xv SHL 3", model::wordOp(Op::Shl, x, 3, false)},
        {"W10", "xv SHR 2", model::wordOp(Op::Shr, x, 2, false)},
        {"W11", "xv ROL 5", model::wordOp(Op::Rol, x, 5, false)},
        {"W12", "xv ROR 5", model::wordOp(Op::Ror, x, 5, false)},
        {"W13", "xv + 300", model::wordOp(Op::Add, x, 300, false)},
        {"W14", "-yv", model::negateWord(y)},
        {"W15", "SWAP(xv)", model::swapBytes(x)},
        {"W16", "WORD(bv) * yv", model::wordOp(Op::Mul, 200, y, false)},
        {"W17", "xv + WORD(bv)", model::wordOp(Op::Add, x, 200, false)},
        {"W18", "NOT xv", static_cast<uint16_t>(~x)},
        {"W19", "xv * 3 + yv * 2",
         model::wordOp(Op::Add, model::wordOp(Op::Mul, x, 3, false),
                       model::wordOp(Op::Mul, y, 2, false), false)},
        {"I1", "iv DIV jv", model::wordOp(Op::Div, i, j, true)},
        {"I2", "iv MOD jv", model::wordOp(Op::Mod, i, j, true)},
        {"I3", "iv * jv", model::wordOp(Op::Mul, i, j, true)},
        {"I4", "iv + jv", model::wordOp(Op::Add, i, j, true)},
        {"I5", "ABS(iv)", 1000},
        {"I6", "-iv", model::negateWord(i)},
        {"I7", "jv - 50", model::wordOp(Op::Sub, j, 50, true)},
    };
    // clang-format on
    runProgram("VAR xv, yv: word;\r\niv, jv: integer;\r\nbv: byte;\r\n" +
                   resultVars("W", 19, "word") + resultVars("I", 7, "integer"),
               "xv := 1000;\r\nyv := 37;\r\niv := -1000;\r\njv := 37;\r\nbv := 200;\r\n", cases);
}

// Comparisons bind tighter than the boolean operators, so F12 needs no parentheses, and NOT in F11
// applies to the whole comparison instead of to av. F9 depends on the sign: -1000 < 37 holds, but
// the same bits taken as a word would be larger. F14 tests the upper end of 3..7, which belongs to
// the set, and F16 the empty set, which contains nothing.
TEST_F(ExpressionsInGpsim, ComparisonsAndBooleans)
{
    constexpr uint8_t a = 200, b = 7;
    constexpr uint16_t x = 1000, y = 37;
    // Signed inputs as bit patterns; the true in the compareWords rows makes the model read them
    // as signed.
    constexpr uint16_t i = static_cast<uint16_t>(-1000), j = 37;
    // clang-format off
    const std::vector<RunCase> cases = {
        {"F1", "av > bv", model::compareBytes(Rel::Gt, a, b)},
        {"F2", "av = bv", model::compareBytes(Rel::Eq, a, b)},
        {"F3", "av <> bv", model::compareBytes(Rel::Ne, a, b)},
        {"F4", "av <= 200", model::compareBytes(Rel::Le, a, 200)},
        {"F5", "bv >= av", model::compareBytes(Rel::Ge, b, a)},
        {"F6", "bv < av", model::compareBytes(Rel::Lt, b, a)},
        {"F7", "xv < yv", model::compareWords(Rel::Lt, x, y, false)},
        {"F8", "xv > 999", model::compareWords(Rel::Gt, x, 999, false)},
        {"F9", "iv < jv", model::compareWords(Rel::Lt, i, j, true)},
        {"F10", "iv >= jv", model::compareWords(Rel::Ge, i, j, true)},
        {"F11", "NOT av = bv", model::boolOf(!(a == b))},
        {"F12", "av = bv OR bv = 7", model::boolOf(a == b || b == 7)},
        {"F13", "av > bv AND bv > av", model::boolOf(a > b && b > a)},
        {"F14", "bv IN [1, 3..7]", model::True},
        {"F15", "av IN [1, 3..7]", model::False},
        {"F16", "bv IN []", model::False},
        {"F17", "av + bv = 207", model::True},
        {"F18", "ODD(bv)", model::True},
        {"F19", "ODD(xv)", model::False},
        {"F20", "TRUE XOR av > bv", model::False},
        {"F21", "BIT(av, 3)", model::boolOf((a >> 3) & 1)},
        {"F22", "BOOLEAN(bv)", model::True},
        {"F23", "ch IN ['A'..'Z']", model::True},
        {"F24", "ch = 'Q'", model::True},
    };
    // clang-format on
    runProgram("VAR av, bv: byte;\r\nxv, yv: word;\r\niv, jv: integer;\r\nch: char;\r\n" +
                   resultVars("F", 24, "boolean"),
               "av := 200;\r\nbv := 7;\r\nxv := 1000;\r\nyv := 37;\r\niv := -1000;\r\njv := 37;\r\n"
               "ch := 'Q';\r\n",
               cases);
}

// Indexes follow the declared bounds: t starts at 1, so t[2] is 20, and the first character of a
// string constant is s[1]. Enumeration names count from 0, which makes green 1 and blue 2. The
// program assigns nothing to arr and txt, so C4 and C8 expect the zeros their cells hold from the
// start. The result variables have different types and are therefore declared one by one.
TEST_F(ExpressionsInGpsim, CharsEnumerationsAndTables)
{
    // clang-format off
    const std::vector<RunCase> cases = {
        {"C1", "CHAR(BYTE(ch) + 1)", 'R'},
        {"C2", "t[2]", 20},
        {"C3", "s[1]", 'h'},
        {"C4", "arr[3]", 0},
        {"C5", "green", 1},
        {"C6", "col", 2},
        {"C7", "SIZEOF(arr)", 4},
        {"C8", "LENGTH(txt)", 0},
        {"C9", "k * 2", 10},
    };
    // clang-format on
    runProgram("TYPE color = (red, green, blue);\r\nCONST t: ARRAY[1..3] OF byte = (10, 20, 30);"
               "\r\ns = 'hello';\r\nk = 5;\r\nVAR ch: char;\r\ncol: color;\r\n"
               "arr: ARRAY[0..3] OF byte;\r\ntxt: STRING[8];\r\n"
               "C1: char;\r\nC2, C4, C7, C8, C9: byte;\r\nC3: char;\r\nC5, C6: color;\r\n",
               "ch := 'Q';\r\ncol := blue;\r\n", cases);
}

// The parameter lies below whatever the expression pushed: it is read at its own cell, not at
// the stack top (1 + x must not read the pushed 1).
TEST_F(ExpressionsInGpsim, ParameterIsReadBelowPushedValues)
{
    // Used for the expected values and, below, as the value handed to the program, so the two
    // cannot drift apart. P4 gives 9 * (5 + 9) - 5 = 121, and P7 gives 9 - 10, which wraps to 255.
    constexpr uint8_t x = 5;
    // clang-format off
    const std::vector<RunCase> cases = {
        {"P1", "1 + x", model::byteOp(Op::Add, 1, x)},
        {"P2", "x + 1", model::byteOp(Op::Add, x, 1)},
        {"P3", "x + x", model::byteOp(Op::Add, x, x)},
        {"P4", "av * (x + av) - x", model::byteOp(Op::Sub, model::byteOp(Op::Mul, 9,
                                                  model::byteOp(Op::Add, x, 9)), x)},
        {"P5", "wv + WORD(x)", model::wordOp(Op::Add, 1000, x, false)},
        {"P6", "x IN [4..6]", model::True},
        {"P7", "av - x * 2", model::byteOp(Op::Sub, 9, model::byteOp(Op::Mul, x, 2))},
    };
    // clang-format on
    StandInParameter param;
    // The name has to match the x in the rows, which no VAR section declares.
    param.name = "x";
    param.value = x;
    // P5 is declared apart because it takes a word, 1000 + 5. The empty braces stand for no cells
    // to fill before the run.
    runProgram("VAR av: byte;\r\nwv: word;\r\nP1, P2, P3, P4, P6, P7: byte;\r\nP5: word;\r\n",
               "av := 9;\r\nwv := 1000;\r\n", cases, {}, param);
}

} // namespace
} // namespace lumex::test
