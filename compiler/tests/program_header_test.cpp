// The program header and the main block: the order of DEVICE, IMPORT, DEFINE and
// IMPLEMENTATION, their errors, the EQU listing of the system cells, and the program's end.
#include "compiler/tests/compile_fixture.h"

#include <gtest/gtest.h>

namespace lumex::test {
namespace {

// The messages of the error lines, without file and position: "Error: x" / "Warning: x".
std::vector<std::string> messages(const CompileResult &r)
{
    // Each entry of r.errors opens with a file and position that ends in ") : ". The text after
    // those four characters is kept, so "x.pas(3) : Error: y" becomes "Error: y"; a line without
    // the mark is kept whole instead of being dropped, so it still shows up in a comparison.
    std::vector<std::string> out;
    for (const std::string &line : r.errors) {
        const std::size_t at = line.find(") : ");
        out.push_back(at == std::string::npos ? line : line.substr(at + 4));
    }
    return out;
}

// Stops right after the device line so that a case can put IMPORT or DEFINE lines next. It defines
// no PROCCLOCK: head followed directly by tail is itself an error case below.
const std::string head = "PROGRAM Demo;\r\nDEVICE = 16C84;\r\n";
const std::string clock = "DEFINE PROCCLOCK = 4000000;\r\n";
// Ends the program under the name given in head. The two must agree apart from letter case: the
// "end with other name" case expects the message to ask for DEMO although the source says Demo.
const std::string tail = "IMPLEMENTATION\r\nBEGIN\r\nEND Demo.\r\n";

struct HeaderCase {
    const char *name;
    std::string source;
    int exitCode;
    std::vector<std::string> messages;
    bool firstOnly = false; // the run goes on after the error; later ones follow from it
};

TEST(ProgramHeader, ShapesAndErrors)
{
    // clang-format off
    const HeaderCase cases[] = {
        {"no device line", "PROGRAM Demo;\r\nIMPLEMENTATION\r\nBEGIN\r\nEND Demo.\r\n", 1,
         {"Error: Device definition expected!"}},
        {"device then implementation", head + tail, 1,
         {"Error: PROCCLOCK must be defined (in Hertz)"}},
        {"two import clauses", head + "IMPORT SYSTICK;\r\nIMPORT SWITCHP;\r\n" + clock
                                   + "DEFINE SYSTICK = 10;\r\nSWITCHP = 6;\r\n" + tail,
         0, {}},
        {"one import list", head + "IMPORT SYSTICK, SWITCHP;\r\n" + clock
                                + "DEFINE SYSTICK = 10;\r\nDEFINE SWITCHP = 6;\r\n" + tail,
         0, {}},
        {"define not imported", head + clock + "DEFINE LCD_ROWS = 2;\r\n" + tail, 1,
         {"Error: Device LCD_ROWS not imported"}},
        {"define unknown", head + clock + "DEFINE FOO = 2;\r\n" + tail, 1,
         {"Error: undefined Device: FOO"}},
        {"define no library name", head + clock + "DEFINE FLAGS = 2;\r\n" + tail, 1,
         {"Error: FLAGSis no Device"}},
        {"define without value", head + "DEFINE PROCCLOCK;\r\n" + tail, 1,
         {"Error: Number or expression expected"}},
        {"negative and hex values", head + "DEFINE PROCCLOCK = $3D0900;\r\nSTACKSIZE = -1;\r\n"
                                        + tail,
         0, {"Warning: StackSize is to small"}},
        {"missing implementation", head + clock + "BEGIN\r\nEND Demo.\r\n", 1,
         {"Error: Implementation expected"}, true},
        {"device after implementation", head + clock
                                            + "IMPLEMENTATION\r\nDEVICE = 16C84;\r\nBEGIN\r\n"
                                              "END Demo.\r\n",
         1, {"Error: Duplicate Keyword DEVICE"}},
        {"unrecognized keyword",
         head + clock + "IMPLEMENTATION\r\nWHILE\r\nBEGIN\r\nEND Demo.\r\n",
         1, {"Error: Unrecognized Keyword WHILE"}, true},
        {"end with other name", head + clock + "IMPLEMENTATION\r\nBEGIN\r\nEND Other.\r\n", 1,
         {"Error: DEMO or \".\" expected"}},
        {"end without name", head + clock + "IMPLEMENTATION\r\nBEGIN\r\nEND.", 0, {}},
        {"point on the next line", head + clock + "IMPLEMENTATION\r\nBEGIN\r\nEND\r\n.\r\n", 0,
         {}},
        {"text after the point", head + clock + "IMPLEMENTATION\r\nBEGIN\r\nEND Demo. junk (*",
         0, {}},
        {"import unknown", head + "IMPORT NOSUCH;\r\n" + clock + tail, 1,
         {"Error: undefined import NOSUCH"}},
        {"import twice", head + "IMPORT PROCCLOCK;\r\n" + clock + tail, 1,
         {"Error: Duplicate import PROCCLOCK"}},
        {"import without a name", head + "IMPORT 5;\r\n" + clock + tail, 1,
         {"Error: Identifier expected"}},
        {"serial port missing", head + "IMPORT SERPORT;\r\n" + clock + tail, 1,
         {"Error: no serial port in this device"}},
    };
    // clang-format on
    for (const HeaderCase &c : cases) {
        // Adds the case name to a failure message, since all shapes share the checks in this one
        // loop.
        SCOPED_TRACE(c.name);
        const CompileResult r = compileSource(c.source);
        // Exit code and messages are checked separately because a warning does not fail a run:
        // STACKSIZE = -1 yields a message and still exit code 0.
        EXPECT_EQ(r.exitCode, c.exitCode);
        std::vector<std::string> got = messages(r);
        // Cuts follow-up errors only. An empty list is left empty, so a run that reports nothing
        // still fails the comparison.
        if (c.firstOnly && got.size() > 1)
            got.resize(1);
        // The whole list is compared, so an extra message fails a case unless firstOnly is set.
        EXPECT_EQ(got, c.messages);
    }
}

// Unimported library cells take no RAM; imported ones are placed from the end of DATA down in
// table order, and _STKTOP is the address below the last of them. The EEPROM block keeps its
// EEPROM address 0.
TEST(ProgramHeader, SystemCellsFromTheTopOfData)
{
    // The 16C84 has its DATA area up to 2Fh, so the first cell placed lands there and each further
    // one lies one address lower.
    const CompileResult r = compileSource(head + clock + tail);
    ASSERT_EQ(r.exitCode, 0);
    const std::vector<std::string> lines = r.asmLines();
    EXPECT_EQ(equValue(lines, "_SAVEW"), 0x2F);
    EXPECT_EQ(equValue(lines, "_SAVES"), 0x2E);
    // A name without an EQU line gives -1. A cell left out leaves no gap: _SAVES is at 2Eh and
    // _ACCAHI follows at 2Dh.
    EXPECT_EQ(equValue(lines, "_SAVPCL"), -1); // 1K device: no PCLATH to save
    EXPECT_EQ(equValue(lines, "_ACCAHI"), 0x2D);
    // The cells from _ACCAHI at 2Dh to _ACCDLO at 26h span eight bytes, which puts FLAGS at 25h.
    EXPECT_EQ(equValue(lines, "_ACCDLO"), 0x26);
    EXPECT_EQ(equValue(lines, "$_ACCAHI"), -1); // DATA of 36 bytes: no shadow cells
    EXPECT_EQ(equValue(lines, "FLAGS"), 0x25);
    EXPECT_EQ(equValue(lines, "_TICKVAR1"), 0x24);
    EXPECT_EQ(equValue(lines, "TIMER"), -1);
    // 0 is a real address here and differs from the -1 of a missing name.
    EXPECT_EQ(equValue(lines, "EEPROM"), 0x00);
    // _TICKVAR1 is the lowest cell at 24h, so the stack top is 24h - 1 = 23h.
    EXPECT_EQ(equValue(lines, "_STKTOP"), 0x23);
    EXPECT_EQ(equValue(lines, "TRUE"), 0xFF);
    EXPECT_EQ(equValue(lines, "INTFLAG"), 7);
    // The comment block repeats the same figures: StackEnd is StackTop less StackSize, 23h - 6 =
    // 1Dh. The source sets no STACKSIZE, so the 6 is the size used without a definition.
    const std::vector<std::string> expectedMap = {
        "            ; System uses memory",     "            ; from top        = 02Fh",
        "            ; downto StackTop = 023h", "            ; StackEnd        = 01Dh",
        "            ; StackSize       = 006h",
    };
    // std::search finds the five lines only when they stand together and in this order.
    const auto at = std::search(lines.begin(), lines.end(), expectedMap.begin(), expectedMap.end());
    EXPECT_NE(at, lines.end());

    // The larger device with two imports covers the cells that the first compile leaves out.
    const CompileResult big = compileSource(
        "PROGRAM Demo;\r\nDEVICE = 16C74;\r\nIMPORT SYSTICK, I2CPORT;\r\n" + clock +
        "DEFINE SYSTICK = 10;\r\nI2CPORT = 6;\r\nI2CCLK = 3;\r\nI2CDAT = 4;\r\n" + tail);
    // Prints the compiler's messages when the compile fails; the exit code alone would not tell
    // why.
    ASSERT_EQ(big.exitCode, 0) << ::testing::PrintToString(big.errors);
    const std::vector<std::string> bigLines = big.asmLines();
    // Third cell from the top at 7Fh: here _SAVPCL is present and pushes everything behind it down
    // by one.
    EXPECT_EQ(equValue(bigLines, "_SAVPCL"), 0x7D); // 4K device
    // Between _SAVPCL at 7Dh and this cell lie 7Ch to 75h, eight bytes, as many as _ACCAHI to
    // _ACCDLO take in the first compile.
    EXPECT_EQ(equValue(bigLines, "_I2CADR"), 0x74);
    EXPECT_EQ(equValue(bigLines, "$_ACCAHI"), 0x73); // DATA of 96 bytes: shadow cells placed
    // The shadow cells run from 73h to 6Bh, nine bytes, and FLAGS continues directly below at 6Ah.
    EXPECT_EQ(equValue(bigLines, "$_FLAGS"), 0x6B);
    EXPECT_EQ(equValue(bigLines, "FLAGS"), 0x6A);
    // Absent in the first compile, which imports nothing; here it sits between FLAGS and _TICKVAR1
    // and moves the stack top down by one more.
    EXPECT_EQ(equValue(bigLines, "TIMER"), 0x69);
    EXPECT_EQ(equValue(bigLines, "_TICKVAR1"), 0x68);
    EXPECT_EQ(equValue(bigLines, "_STKTOP"), 0x67);
}

} // namespace
} // namespace lumex::test
