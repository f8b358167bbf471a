// TYPE, CONST and VAR sections in whole compiles: the addresses and EQU texts they give, the
// symbols they enter, and their error lines.
#include "compiler/front/compile_session.h"
#include "compiler/front/parse_declarations.h"
#include "compiler/tests/expression_harness.h"

#include <gtest/gtest.h>

namespace lumex::test {
namespace {

// Puts declaration sections between a fixed program head and an empty main block, compiles the
// whole and examines the outcome. Accepted declarations are judged by the EQU lines in the
// assembler text, rejected ones by their error lines without the position. The last test goes on
// to assemble and simulate a program, and is skipped where the tools are not installed. With this
// head, variables are placed from 00Ch upward, which the expected addresses build on.
const std::string head = "PROGRAM Demo;\r\nDEVICE = 16C84;\r\nDEFINE PROCCLOCK = 4000000;\r\n"
                         "IMPLEMENTATION\r\n";
const std::string tail = "BEGIN\r\nEND Demo.\r\n";

// The head ends right after IMPLEMENTATION, so the declarations have to bring their own section
// keyword and line ends.
std::string program(const std::string &declarations) { return head + declarations + tail; }

// The messages of the error lines, without file and position.
std::vector<std::string> messages(const CompileResult &r)
{
    std::vector<std::string> out;
    for (const std::string &line : r.errors) {
        // The mark is four characters long, hence the + 4 below. A line without it is kept whole,
        // so an unexpected form shows up in the comparison.
        const std::size_t at = line.find(") : ");
        out.push_back(at == std::string::npos ? line : line.substr(at + 4));
    }
    return out;
}

// The text after EQU on the line of that name.
std::string equText(const std::vector<std::string> &lines, const std::string &name)
{
    for (const std::string &line : lines) {
        std::istringstream in(line);
        std::string first, equ, value;
        in >> first >> equ >> value;
        // The comparison is exact, and the listing has names in upper case: a variable declared as
        // x is looked up as "X".
        if (first == name && equ == "EQU")
            return value;
    }
    // Empty stands for a name without an EQU text. The LED row relies on this to state that a bit
    // variable has none.
    return {};
}

// Just the names listed in equs are compared; other EQU lines of the program do not matter.
struct EquCase {
    const char *declarations;
    std::vector<std::pair<std::string, std::string>> equs; // name, text after EQU
};

// Sizes show in the address of the next variable. STRING[10] takes 11 bytes, 0Ch + 0Bh = 17h, and
// a plain STRING takes 33, 0Ch + 21h = 2Dh. A pointer takes one byte even when it points to a
// word. EEPROM variables count from 000h in a space of their own. A constant that is just
// another's name keeps that name as its text, y = x giving "X", while x + 1 is folded and gives
// "6".
TEST(Declarations, AddressesAndEquTexts)
{
    // clang-format off
    const EquCase cases[] = {
        {"VAR a, b: word;\r\n", {{"A", "00Ch"}, {"B", "00Eh"}}},
        {"VAR s: STRING;\r\nx: byte;\r\n", {{"S", "00Ch"}, {"X", "02Dh"}}},
        {"VAR s: STRING[10];\r\nx: byte;\r\n", {{"S", "00Ch"}, {"X", "017h"}}},
        {"VAR a: ARRAY[0..32] OF byte;\r\nx: byte;\r\n", {{"A", "00Ch"}, {"X", "02Dh"}}},
        {"VAR x[$20]: byte;\r\ny: byte;\r\n", {{"X", "020h"}, {"Y", "00Ch"}}},
        {"VAR arr[$18]: ARRAY[0..3] OF byte;\r\ny: byte;\r\n",
         {{"ARR", "018h"}, {"Y", "010h"}}},
        {"CONST c = 300;\r\n", {{"C", "12Ch"}}},
        {"CONST c = -1;\r\n", {{"C", "-001h"}}},
        {"CONST c = 'A';\r\nd = #13;\r\n", {{"C", "'A'"}, {"D", "00DH"}}},
        {"CONST c = 2 + 3 * 4;\r\n", {{"C", "00Eh"}}},
        {"CONST x = 5;\r\ny = x;\r\nz = x + 1;\r\n", {{"Y", "X"}, {"Z", "6"}}},
        {"{$EEPROM}\r\nVAR e, f: byte;\r\nw: word;\r\ng: byte;\r\n",
         {{"E", "000h"}, {"F", "001h"}, {"W", "002h"}, {"G", "004h"}}},
        {"TYPE color = (red, green, blue);\r\nVAR c: color;\r\n",
         {{"RED", "000h"}, {"BLUE", "002h"}, {"C", "00Ch"}}},
        {"TYPE name = STRING[5];\r\nVAR n: name;\r\nx: byte;\r\n", {{"N", "00Ch"}, {"X", "012h"}}},
        {"VAR a,\r\n  b: byte; { a list across lines }\r\nc: word;\r\n",
         {{"A", "00Ch"}, {"B", "00Dh"}, {"C", "00Eh"}}},
        {"TYPE pw = POINTER TO word;\r\nt1, t2 = byte;\r\nVAR p: pw;\r\nq: t2;\r\nr: word;\r\n",
         {{"P", "00Ch"}, {"Q", "00Dh"}, {"R", "00Eh"}}},
        {"VAR PORTB[6]: byte;\r\nled[@PORTB, 3]: BIT;\r\nx: byte;\r\n",
         {{"PORTB", "006h"}, {"LED", ""}, {"X", "00Ch"}}},
        {"CONST n = 3;\r\nVAR a: ARRAY[1..n] OF byte;\r\nx: byte;\r\n",
         {{"A", "00Ch"}, {"X", "00Fh"}}},
        {"CONST t: byte = 7;\r\nw: word = 300;\r\nVAR x: byte;\r\n",
         {{"T", "00Ch"}, {"W", "00Dh"}, {"X", "00Fh"}}},
    };
    // clang-format on
    for (const EquCase &c : cases) {
        SCOPED_TRACE(c.declarations);
        const CompileResult r = compileSource(program(c.declarations));
        // The exit code stays 0 when there are warnings, so it can be checked although the message
        // list may not be empty.
        EXPECT_EQ(r.exitCode, 0);
        // Warnings about RAM the small device lacks may come; errors may not.
        for (const std::string &m : messages(r))
            EXPECT_EQ(m.rfind("Error", 0), std::string::npos) << m;
        const std::vector<std::string> lines = r.asmLines();
        for (const auto &[name, text] : c.equs)
            EXPECT_EQ(equText(lines, name), text) << name;
    }
}

// The messages are the complete list in order.
struct ErrorCase {
    const char *declarations;
    std::vector<std::string> messages;
};

// Each case expects a single message, so a declaration error must not draw further errors from the
// rest of the program.
TEST(Declarations, ErrorLines)
{
    // clang-format off
    const ErrorCase cases[] = {
        {"VAR s: STRING[1];\r\n", {"Error: string[x] size error: x < 1"}},
        {"VAR s: STRING[33];\r\n", {"Error: string size exceeds 32 bytes"}},
        {"VAR a: ARRAY[0..33] OF byte;\r\n", {"Error: array size exceeds 32 bytes"}},
        {"VAR a: ARRAY[3..3] OF byte;\r\n", {"Error: array[x1..x2] index error: x1 >= x2"}},
        {"VAR a: ARRAY[0..3] OF word;\r\n",
         {"Error: Type MissMatch! byte or char or boolean expected"}},
        {"VAR PORTB[6]: byte;\r\nled[@PORTB, 9]: BIT;\r\n", {"Error: Bit adr $009 > 7"}},
        {"VAR led[6, 1]: BIT;\r\n", {"Error: var expected"}},
        {"VAR PORTB[6]: byte;\r\nled[@PORTB, 1]: byte;\r\n", {"Error: Bit type expected"}},
        {"VAR p: POINTER TO BIT;\r\n", {"Error: no pointer possible"}},
        {"VAR x: nothing;\r\n", {"Error: Undefined Identifier type :NOTHING"}},
        {"VAR x: byte;\r\nx: byte;\r\n", {"Error: Duplicate Declaration X"}},
        {"{$EEPROM}\r\nVAR p: POINTER;\r\n",
         {"Error: for EEprom boolean, byte, char, word, integer expected"}},
        {"CONST c = '';\r\n", {"Error: string or char expected"}},
        {"CONST c = nothing;\r\n", {"Error: const expected"}},
        {"CONST t: ARRAY[1..3] OF byte = (1, 2, 300);\r\n",
         {"Error: array member must be in 0..255"}},
        {"CONST w = 300;\r\nt: ARRAY[1..2] OF byte = (1, w);\r\n", {"Error: byte expected"}},
        {"CONST s = 'AB';\r\ns = 'CD';\r\n", {"Error: Duplicate Declaration S"}},
        {"{$EEPROM}\r\nCONST t: byte = 1;\r\n",
         {"Error: no structured const in EEprom possible"}},
        {"CONST c = 7 DIV 0;\r\n", {"Error: division by zero"}},
        {"TYPE t = STRING[40];\r\n", {"Error: string size exceeds 32 bytes"}},
        {"CONST a 5;\r\n", {"Error: '=' expected"}},
    };
    // clang-format on
    for (const ErrorCase &c : cases) {
        SCOPED_TRACE(c.declarations);
        const CompileResult r = compileSource(program(c.declarations));
        EXPECT_EQ(messages(r), c.messages);
    }
}

// Folded constant values, read from the symbol table at the end of the declarations.
struct FoldCase {
    const char *expression;
    int32_t value;
};

TEST(Declarations, StringAndArrayTablesHaveLimits)
{
    // 101 different texts, one more than the table takes. The first hundred pass without a message
    // and the last one is reported once.
    std::string many = "CONST\r\n";
    for (int i = 1; i <= 101; ++i)
        many += "s" + std::to_string(i) + " = 'text" + std::to_string(i) + "';\r\n";
    const CompileResult r = compileSource(program(many));
    EXPECT_EQ(messages(r), std::vector<std::string>{"Error: max 100strings possible"});

    // The arrays have equal contents and still reach the limit, so it counts declarations and not
    // different values.
    std::string arrays = "CONST\r\n";
    for (int i = 1; i <= 101; ++i)
        arrays += "a" + std::to_string(i) + ": ARRAY[0..1] OF byte = (1, 2);\r\n";
    const CompileResult fatal = compileSource(program(arrays));
    EXPECT_EQ(fatal.exitCode, 1);
    // Stops here on another count, because the next line reads the first element.
    ASSERT_EQ(messages(fatal).size(), 1u);
    EXPECT_EQ(messages(fatal)[0], "Error: max 100 arrays possible");
}

// Typed constants are variables that the start-up code fills with their values (those the
// program reads).
TEST(Declarations, TypedConstantsStartWithTheirValues)
{
    // Both tools are needed, one to assemble the text and one to run it.
    if (!kit::test::toolOnPath("gpasm") || !kit::test::toolOnPath("gpsim"))
        GTEST_SKIP() << "gpasm or gpsim not installed";
    // The assignments to x1..x5 make the program read every typed constant, which is what gets
    // them filled at start-up. The results in x1..x5 are not compared.
    const ExprProgram p = compileExpressions(
        "CONST t: byte = 7;\r\nw: word = 300;\r\nc: char = 'A';\r\nf: boolean = TRUE;\r\n"
        "p: POINTER = 5;\r\nVAR guard, x1, x3, x4, x5: byte;\r\nx2: word;\r\n",
        "guard := 0;\r\nx1 := t;\r\nx2 := w;\r\nx3 := c;\r\nx4 := f;\r\nx5 := p;\r\n");
    // Assembling makes sense only for a program that compiled without errors, so the test ends
    // here otherwise.
    ASSERT_EQ(errorMessages(p.compiled), std::vector<std::string>{});
    const SimulatedRun run = simulate(p.compiled.asmText, "16C74", {}, 20000);
    ASSERT_TRUE(run.assembled.ok) << run.assembled.messages;
    ASSERT_TRUE(run.sim.ok) << run.sim.output;
    EXPECT_EQ(variableValue(p, run, "T"), 7);
    EXPECT_EQ(variableValue(p, run, "W"), 300);
    EXPECT_EQ(variableValue(p, run, "C"), 'A');
    // TRUE is stored with all bits set, not as 1.
    EXPECT_EQ(variableValue(p, run, "F"), 0xFF);
    EXPECT_EQ(variableValue(p, run, "P"), 5);
    // Assigned first in the program, so it also shows that the later assignments left this cell
    // alone.
    EXPECT_EQ(variableValue(p, run, "GUARD"), 0);
}

} // namespace
} // namespace lumex::test
