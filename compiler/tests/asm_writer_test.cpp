// The ".ASM" writer: text forms, line and word counters, labels, the 2K page rule and the
// three branch forms.
#include "compiler/emit/asm_text.h"
#include "compiler/emit/asm_writer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace lumex {
namespace {

// Checks the text helpers on their own, then drives an AsmWriter attached to an in-memory stream
// and compares the text, counters, debug events and warnings it leaves. The fixture tests steer
// the writer through its public fields: ProgramWordCount places the next instruction relative to
// the 2048-word boundary, and RomEnd decides whether page handling happens at all. The table loops
// clear the stream and set the word count again for each case, because both carry over from one
// call to the next.
TEST(AsmText, PadToTab)
{
    struct Case {
        std::size_t length;
        std::size_t padded;
    };
    // A text that already ends on a multiple of 12 still gets a full column, so 12 becomes 24 and
    // the next field never touches it. From 60 characters on nothing is added.
    constexpr Case cases[] = {{0, 12}, {11, 12}, {12, 24}, {13, 24}, {59, 60}, {60, 60}, {61, 61}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(PadToTab(std::string(c.length, 'x')).size(), c.padded);
    }
}

TEST(AsmText, HexForms)
{
    // A number that starts with a letter would read as a name in assembler source, so ab gains a
    // leading 0 while 7F does not.
    EXPECT_EQ(HexToAsm("$ab"), "0abh");
    EXPECT_EQ(HexToAsm("$7F"), "7Fh");
    EXPECT_EQ(HexToAsm("$0A"), "0Ah");
    EXPECT_EQ(HexToAsm("12"), "12");
    EXPECT_EQ(HexToAsm("COUNT"), "COUNT");
    EXPECT_EQ(AsmHex(10, 3), "00Ah");
    EXPECT_EQ(AsmHex(255, 3), "0FFh");
    EXPECT_EQ(AsmHex(65535, 5), "0FFFFh");
    // The width is a minimum: A00 already has three digits, but it starts with a letter and so
    // still needs the extra 0.
    EXPECT_EQ(AsmHex(0xA00, 3), "0A00h");
    EXPECT_EQ(AsmHex(2047, 4), "07FFh");
    // The width does not cut either: -1 prints all eight digits of its 32-bit pattern.
    EXPECT_EQ(HexDigits(-1, 3), "FFFFFFFF");
    EXPECT_EQ(InstrText("MOVLW", "01h"), "MOVLW     01h");
    EXPECT_EQ(InstrText("return"), "return");
}

class WriterFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        writer.attach(text);
        // RomEnd is the last valid word, so 4095 means two pages of 2048 words and turns page
        // handling on.
        writer.RomEnd = 4095;
        writer.debugEvent = [this](DebugKind kind, const std::string &name, int32_t line) {
            events.push_back({kind, name, line});
        };
        writer.warning = [this](const std::string &message) { warnings.push_back(message); };
    }
    // The lines written so far, without their CR LF.
    std::vector<std::string> lines() const
    {
        std::vector<std::string> out;
        const std::string all = text.str();
        std::size_t start = 0;
        // Text after the last CR LF is not returned, so an unfinished line does not show up here.
        for (std::size_t end; (end = all.find("\r\n", start)) != std::string::npos; start = end + 2)
            out.push_back(all.substr(start, end - start));
        return out;
    }
    bool hasXPage() const { return text.str().find("XPAGE") != std::string::npos; }

    struct Event {
        DebugKind kind;
        std::string name;
        int32_t line;
    };
    std::ostringstream text;
    AsmWriter writer;
    std::vector<Event> events;
    std::vector<std::string> warnings;
};

TEST_F(WriterFixture, LineFormsAndCounters)
{
    writer.AsmLine("; == load var ==");
    writer.EmitOp("MOVLW", "01h");
    writer.EmitLabel("$_Main", true);
    writer.BlankLine();
    writer.AsmWrite("partial");
    EXPECT_EQ(text.str(), "            ; == load var ==\r\n"
                          "            MOVLW     01h\r\n"
                          "$_Main:\r\n"
                          "\r\n"
                          "partial");
    // The unfinished "partial" is not counted as a line, and among these calls just the
    // instruction takes up a program word.
    EXPECT_EQ(writer.AsmLineCounter, 4);
    EXPECT_EQ(writer.ProgramWordCount, 1);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, DebugKind::Instruction);
    EXPECT_EQ(events[0].line, 1); // taken before the instruction's line is counted
    EXPECT_EQ(events[1].kind, DebugKind::CodeLabel);
    EXPECT_EQ(events[1].name, "$_Main");
    writer.EmitLabel("$_L0001", false);
    writer.EmitLibLabel("_MUL16");
    // The label written with false raises no event, so the library label is the third.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2].kind, DebugKind::LibraryLabel);
}

TEST_F(WriterFixture, LabelsShareOneCounter)
{
    EXPECT_EQ(writer.NewLocalLabel(), "$_L0000");
    // The named label uses up number 1, which is why the next local label is 0002.
    EXPECT_EQ(writer.NewNamedLabel("L1"), "$G1_L1");
    EXPECT_EQ(writer.NewLocalLabel(), "$_L0002");
    writer.LabelCounter = 10000;
    EXPECT_EQ(writer.NewLocalLabel(), "$_L10000");
}

TEST_F(WriterFixture, NoXPageWithoutPageHandling)
{
    // With 2047 as the last word the program has a single page. The counts 2000 and 2020 would
    // otherwise call for an XPAGE and an ORG.
    writer.RomEnd = 2047;
    writer.ProgramWordCount = 2000;
    writer.EmitBranch("$_L0001");
    writer.EmitBranchLong("X_X");
    writer.EmitBranchFalse("$_L0002");
    writer.ProgramWordCount = 2020;
    writer.SkipPageBoundary();
    EXPECT_FALSE(hasXPage());
    EXPECT_EQ(text.str().find("ORG"), std::string::npos);
}

TEST_F(WriterFixture, ShortBranchGetsXPageOnlyNearTheBoundary)
{
    struct Case {
        int32_t count;
        bool xpage;
    };
    // The window reaches 64 words to each side of 2048, both ends included: 2048 - 64 = 1984 and
    // 2048 + 64 = 2112.
    constexpr Case cases[] = {{1983, false}, {1984, true}, {2112, true}, {2113, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.count);
        text.str("");
        writer.ProgramWordCount = c.count;
        writer.EmitBranch("T");
        EXPECT_EQ(hasXPage(), c.xpage);
    }
}

TEST_F(WriterFixture, BranchTexts)
{
    writer.ProgramWordCount = 100;
    writer.EmitBranch("$_L0001");
    writer.EmitBranchLong("DELAY_X");
    writer.EmitBranchFalse("$_L0002");
    // At word 100 the short branch needs no XPAGE, while the long forms write it regardless. In
    // the false branch IORLW 00 sets the zero flag from W, and BTFSC skips the GOTO when W is not
    // zero. The page is selected before the test because BTFSC skips one instruction only; XPAGE $
    // then restores the page for the path that falls through.
    const std::vector<std::string> expected = {
        "            ; == branch ==",
        "            GOTO      $_L0001",
        "",
        "            ; == branch long ==",
        "            XPAGE     DELAY_X",
        "            GOTO      DELAY_X",
        "",
        "            ; == branch long false ==",
        "            XPAGE     $_L0002",
        "            IORLW     00",
        "            BTFSC     03h, 2",
        "            GOTO      $_L0002",
        "            XPAGE     $",
        "",
    };
    EXPECT_EQ(lines(), expected);
}

TEST_F(WriterFixture, SkipPageBoundary)
{
    struct Case {
        int32_t count;
        bool moved;
    };
    // The move starts 32 words before the boundary (2048 - 32 = 2016), but at 2047, the last word
    // of the page, the counter stays.
    constexpr Case cases[] = {{2015, false}, {2016, true}, {2046, true}, {2047, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.count);
        text.str("");
        writer.ProgramWordCount = c.count;
        writer.SkipPageBoundary();
        if (c.moved) {
            EXPECT_EQ(text.str(), "\r\n            ORG       800h\r\n\r\n");
            EXPECT_EQ(writer.ProgramWordCount, 2048);
        } else {
            EXPECT_EQ(text.str(), "");
            EXPECT_EQ(writer.ProgramWordCount, c.count);
        }
    }
}

TEST_F(WriterFixture, EveryWordBeyondRomEndWarns)
{
    // RomEnd is the last word: a program that fills the memory exactly gets no warning.
    writer.RomEnd = 1023;
    writer.ProgramWordCount = 1023;
    writer.EmitOp("nop");
    EXPECT_TRUE(warnings.empty());
    // These two words fall on 1024 and 1025, and the warning is repeated for each of them.
    writer.EmitOp("nop");
    writer.EmitOp("nop");
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "end of processor rom reached!");
}

TEST_F(WriterFixture, OrgMovesTheWordCounter)
{
    writer.EmitOp("goto", "$_Reset1");
    writer.EmitOrg(4);
    // The goto had already advanced the counter; ORG sets it to 4 instead of adding 4.
    EXPECT_EQ(writer.ProgramWordCount, 4);
    EXPECT_EQ(lines().back(), "            ORG       004h");
}

TEST(AsmWriter, WritingWithNothingAttachedIsAFailure)
{
    AsmWriter unattached;
    unattached.AsmLine("x");
    EXPECT_FALSE(unattached.ok());
}

} // namespace
} // namespace lumex
