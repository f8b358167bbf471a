// Error lines cut by the delimiters, reading the error file, marks and navigation.
#include "ide/tools/error_list.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ide/tools/tests/fake_host.h"
#include "tests/support/temp_dir.h"

namespace kovar {
namespace {

using kit::MsgAnswer;
using kit::test::TempDir;
using test::FakeHost;

TEST(ParseErrorLine, Table)
{
    struct Case {
        const char *line;
        bool valid;
        const char *file;
        int lineNo, column;
        const char *text;
        bool warning;
    };
    // clang-format off
    const Case cases[] = {
        {"prog.pas (12,5) : Error: ; expected", true, "prog.pas", 12, 5, "Error: ; expected",
         false},
        {"prog.pas (12) : Error: x", true, "prog.pas", 12, 1, "Error: x", false},
        {"/a b/inc.pas (3,17) : Warning: Var X possibly not used", true, "/a b/inc.pas", 3, 17,
         "Warning: Var X possibly not used", true},
        {"x.pas (a,b) : Error: z", true, "x.pas", 1, 1, "Error: z", false},
        {"x.pas (7, 9) : Error: blanks", true, "x.pas", 7, 9, "Error: blanks", false},
        {"x.pas () : Error: empty", true, "x.pas", 1, 1, "Error: empty", false},
        // No left number delimiter: the first run of digits is the line, the file unknown.
        {"x.pas line 123) : Error: y", true, "", 123, 1, "Error: y", false},
        // No right one: the digits after the file part.
        {"p16.pas (40 : Error: w", true, "p16.pas", 40, 1, "Error: w", false},
        // No text delimiter after the numbers: the whole line is the text.
        {"p.pas (2,3) broken", true, "p.pas", 2, 3, "p.pas (2,3) broken", false},
        {"nothing to see here 42", false, "", 1, 1, "", false},
        {"", false, "", 1, 1, "", false},
    };
    // clang-format on
    for (const ErrorDelimiters &delims :
         {ErrorDelimiters{": ", "", " (", ")"}, ErrorDelimiters{":", "", "(", ")"}}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.line) + " with [" + delims.NLeft + "]");
            const ParsedErrorLine p = ParseErrorLine(c.line, delims);
            EXPECT_EQ(p.Valid, c.valid);
            if (!c.valid)
                continue;
            EXPECT_EQ(p.File, c.file);
            EXPECT_EQ(p.Line, c.lineNo);
            EXPECT_EQ(p.Column, c.column);
            EXPECT_EQ(p.Text, c.text);
            EXPECT_EQ(p.Warning, c.warning);
        }
    }
    // A right text delimiter ends the message.
    const ParsedErrorLine p =
        ParseErrorLine("f.c [4|2] <<bad thing>> rest", ErrorDelimiters{"<<", ">>", "[", "]"});
    EXPECT_EQ(p.Line, 1); // "4|2" has no comma, and as a whole it is no number
    EXPECT_EQ(p.Text, "bad thing");
}

// A project directory with a 40-line main file and the kit's delimiters.
class ErrorListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string text;
        for (int i = 1; i <= 40; ++i)
            text += "line " + std::to_string(i) + " of the program\r\n";
        mainFile = dir.write("prog.pas", text);
        state.ProjectDir = dir.path() + "/";
        state.MainFile = mainFile;
        state.ErrorFileTemplate = "%Mp%Mb.err";
        state.NLeftDelim = "(";
        state.NRightDelim = ")";
        state.TLeftDelim = ":";
    }
    void writeErrors(const std::string &bytes) { dir.write("prog.err", bytes); }
    static std::string errorLine(int line, int column, const char *kind = "Error",
                                 const char *file = "prog.pas")
    {
        return std::string(file) + " (" + std::to_string(line) + "," + std::to_string(column) +
               ") : " + kind + ": message " + std::to_string(line) + "\r\n";
    }

    TempDir dir{"kovar-errors"};
    std::string mainFile;
    ToolsState state;
    FakeHost host;
    TErrorList errors{state, host};
};

TEST_F(ErrorListTest, MissingFileTellsNoErrorsOnlyWithATitle)
{
    EXPECT_FALSE(errors.CheckForErrors(""));
    EXPECT_TRUE(host.texts.empty());
    EXPECT_FALSE(errors.CheckForErrors("Compiler"));
    ASSERT_EQ(host.texts.size(), 1u);
    EXPECT_EQ(host.texts[0], "Compiler\rNo errors found");
    EXPECT_FALSE(host.panelVisible);
}

TEST_F(ErrorListTest, AFileOfFewerThanFiveBytesIsSilent)
{
    writeErrors("E 1");
    host.panelVisible = true;
    EXPECT_FALSE(errors.CheckForErrors("Compiler"));
    EXPECT_TRUE(host.texts.empty());
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_TRUE(host.panelVisible); // the panel is left as it was
}

TEST_F(ErrorListTest, TwelveLinesListTenWithMarks)
{
    std::string bytes;
    for (int i = 1; i <= 12; ++i)
        bytes += errorLine(i * 3, i);
    writeErrors(bytes);
    EXPECT_TRUE(errors.CheckForErrors("Compiler"));
    ASSERT_EQ(host.texts.size(), 1u);
    EXPECT_EQ(host.texts[0], "Compiler\r10 errors found");
    EXPECT_EQ(host.beeps, 1);
    ASSERT_EQ(errors.Count(), 10);
    EXPECT_EQ(errors.Items()[9], "Error: message 30");
    EXPECT_EQ(state.LastErrorIndex, 9);
    EXPECT_EQ(state.WarningCount, -1);
    EXPECT_EQ(state.CurrentError, 0); // the first error is shown
    EXPECT_TRUE(host.panelVisible);
    ASSERT_EQ(host.editors.size(), 1u); // prog.pas opened once
    editor::TTextFileEditor &ed = *host.editors[0];
    EXPECT_EQ(ed.ErrorMarkCount(), 10);
    EXPECT_EQ(ed.GetErrorMark(4).line, 15);
    EXPECT_EQ(ed.CaretLine(), 3);
    EXPECT_EQ(state.ErrFiles[0], mainFile);
    EXPECT_EQ(state.ErrPos[9].Line, 30);
    EXPECT_EQ(state.ErrPos[9].Column, 10);

    // Error mark 2 clicked in the margin: the caret goes there and list item 2 is selected.
    int selected = -1;
    errors.OnSelect = [&](int n) { selected = n; };
    errors.GetNextError(2);
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(ed.CaretLine(), 9);
    EXPECT_EQ(state.ErrText, "Error: message 9");
    errors.GetNextError(10); // no such item: nothing
    EXPECT_EQ(selected, 2);

    // The next reading starts clean.
    writeErrors("");
    EXPECT_FALSE(errors.CheckForErrors(""));
    EXPECT_EQ(ed.ErrorMarkCount(), 0);
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_EQ(state.CurrentError, -1);
}

TEST_F(ErrorListTest, WarningsOnlyAskWhetherToGoOn)
{
    const std::string three =
        errorLine(1, 1, "Warning") + errorLine(2, 1, "Warning") + errorLine(3, 1, "Warning");
    struct Case {
        MsgAnswer answer;
        bool stop;
    };
    for (const Case c : {Case{MsgAnswer::Abort, true}, Case{MsgAnswer::Ignore, false}}) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        writeErrors(three);
        host.texts.clear();
        host.answers = {c.answer};
        EXPECT_EQ(errors.CheckForErrors("Compiler"), c.stop);
        ASSERT_EQ(host.texts.size(), 1u);
        EXPECT_EQ(host.texts[0], "Compiler\r3 warnings found\r\rcontinue or abort");
        EXPECT_EQ(errors.Count(), 3);
        EXPECT_EQ(state.WarningCount, state.LastErrorIndex);
    }
    // One error among warnings is an error report.
    writeErrors(errorLine(1, 1, "Warning") + errorLine(2, 1));
    host.texts.clear();
    EXPECT_TRUE(errors.CheckForErrors("Make"));
    EXPECT_EQ(host.texts[0], "Make\r2 errors found");
}

TEST_F(ErrorListTest, PassedOverLinesDoNotShiftTheList)
{
    writeErrors("Lumex32 rev 2.7\r\n" + errorLine(5, 2) + "-- garbage --\r\n" + errorLine(8, 3));
    EXPECT_TRUE(errors.CheckForErrors("Compiler"));
    EXPECT_EQ(host.texts[0], "Compiler\r2 errors found");
    ASSERT_EQ(errors.Count(), 2);
    EXPECT_EQ(state.CurrentError, 0);
    EXPECT_EQ(host.editors[0]->CaretLine(), 5); // the first listed error is shown
    EXPECT_EQ(host.editors[0]->GetErrorMark(1).line, 8);
    EXPECT_EQ(state.ErrPos[1].Line, 8);
}

TEST_F(ErrorListTest, FilesAreFoundBesideTheProjectAndTheMainFile)
{
    std::filesystem::create_directory(dir.file("src"));
    dir.write("src/inc.pas", "a\r\nb\r\nc\r\n");
    state.MainFile = dir.write("src/main.pas", "x\r\n");
    dir.write("main.err", errorLine(2, 1, "Error", "inc.pas") +
                              errorLine(1, 1, "Error", "src/main.pas") +
                              errorLine(3, 1, "Error", "missing.pas"));
    EXPECT_TRUE(errors.CheckForErrors(""));
    ASSERT_EQ(errors.Count(), 3);
    EXPECT_EQ(state.ErrFiles[0], dir.path() + "/src/inc.pas");
    EXPECT_EQ(state.ErrFiles[1], dir.path() + "/src/main.pas");
    // A file that cannot be found goes with the active editor's file, as the tool's own.
    EXPECT_EQ(state.ErrFiles[2], dir.path() + "/src/main.pas");
    ASSERT_EQ(host.editors.size(), 2u);
    EXPECT_EQ(host.editors[0]->GetErrorMark(0).line, 2);

    // Opened again after it was closed, the include file gets its mark back.
    editor::TTextFileEditor again;
    again.LoadFromFile(dir.path() + "/src/inc.pas");
    EXPECT_EQ(errors.SetMarksFor(again, dir.path() + "/src/inc.pas"), 1);
    EXPECT_EQ(again.GetErrorMark(0).line, 2);
}

TEST_F(ErrorListTest, WithoutAnyEditorTheErrorIsStillListed)
{
    writeErrors(errorLine(3, 1, "Error", "nowhere.pas"));
    EXPECT_TRUE(errors.CheckForErrors("Compiler"));
    EXPECT_EQ(host.texts[0], "Compiler\r1 errors found");
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(state.ErrFiles[0], "");
    EXPECT_TRUE(host.editors.empty());
}

} // namespace
} // namespace kovar
