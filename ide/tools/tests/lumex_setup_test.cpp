// The shipped set-up drives the kit's own tools: the compile button runs the real Lumex32 on a
// program with an error and the error list leads to its file, line and column; the make
// button compiles and assembles a correct program.
#include <gtest/gtest.h>

#include "ide/tools/error_list.h"
#include "ide/tools/settings_files.h"
#include "ide/tools/tests/fake_host.h"
#include "ide/tools/tool_runner.h"
#include "platform/file_names.h"
#include "tests/support/kit_locations.h"
#include "tests/support/temp_dir.h"

namespace kovar {
namespace {

using kit::test::TempDir;
using test::FakeHost;

// SetUp loads the shipped set-up into state, which host, errors and runner then share. Each test
// writes a Blink.pas into the temporary directory, presses a tool button through runner and checks
// the error list, the editors or the output files.
class LumexSetupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both programs are needed, since the make test also assembles. A skip in SetUp keeps the
        // test body from running.
        if (!kit::fileExists(kit::test::programPath("Lumex32")) ||
            !kit::fileExists(kit::test::programPath("Dravik32")))
            GTEST_SKIP() << "Lumex32 and Dravik32 are not built";
        TSetupFile setup;
        setup.SetFileName(kit::test::sourceDir() + "/data/Lumex.Ctrl");
        ASSERT_TRUE(setup.Exists());
        ApplySetup(setup.Read(), state);
        // What the set-up names beside the program is shipped with the kit.
        for (const std::string &name :
             {state.SyntaxHelpFile, state.TemplateCmd, state.LanguageName + ".lng"})
            EXPECT_TRUE(kit::fileExists(kit::test::sourceDir() + "/data/" + name)) << name;
        state.ProjectDir = dir.path() + "/";
        state.ProjectFile = "Blink";
        // The tools are taken from the build's bin directory, the programs under test.
        runner.SetProgramDirs({kit::test::buildDir() + "/bin"});
        source = kit::test::readFileBytes(kit::test::sourceDir() + "/examples/blink.pas");
        ASSERT_FALSE(source.empty());
    }
    // Changes the first occurrence in a copy, source itself staying intact. When from is not found
    // the text comes back unchanged, so a test that counts on an error then fails at its Count
    // check.
    std::string replaced(const std::string &from, const std::string &to) const
    {
        std::string text = source;
        const std::size_t at = text.find(from);
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
        return text;
    }

    // The order matters: errors holds on to state and host, and runner to all three, so they must
    // be declared before it and outlive it.
    TempDir dir{"kovar-lumex"};
    ToolsState state;
    FakeHost host;
    TErrorList errors{state, host};
    TToolRunner runner{state, host, errors};
    std::string source;
};

TEST_F(LumexSetupTest, CompileButtonLeadsToTheError)
{
    state.MainFile = dir.write("Blink.pas", replaced("  flashes := 0;", "  flashes := ;"));
    host.OpenEditorFile(state.MainFile, false);
    runner.ToolButtonClick(1);
    // At least one, as the compiler may report further errors after the first; only item 0 is
    // checked exactly.
    ASSERT_GE(errors.Count(), 1) << dir.read("Blink.err");
    EXPECT_EQ(state.ErrFiles[0], state.MainFile);
    EXPECT_EQ(state.ErrPos[0].Line, 13);
    EXPECT_EQ(state.ErrPos[0].Column, 14);
    EXPECT_EQ(errors.Items()[0], "Error: variable or expression expected");
    ASSERT_FALSE(host.texts.empty());
    EXPECT_EQ(host.texts.back(), "Compiler\r" + std::to_string(errors.Count()) + " errors found");
    EXPECT_EQ(host.ActiveFileEditor()->CaretLine(), 13);
    EXPECT_EQ(host.ActiveFileEditor()->GetErrorMark(0).line, 13);
    EXPECT_EQ(state.LastErrorTool, 1);
}

TEST_F(LumexSetupTest, AnErrorInAnIncludeFileOpensThatFile)
{
    state.MainFile = dir.write("Blink.pas", replaced("  flashes := 0;", "  {$I step.inc}"));
    const std::string include = dir.write("step.inc", "  flashes := ;\r\n");
    host.OpenEditorFile(state.MainFile, false);
    runner.ToolButtonClick(1);
    ASSERT_GE(errors.Count(), 1) << dir.read("Blink.err");
    EXPECT_EQ(state.ErrFiles[0], include);
    EXPECT_EQ(state.ErrPos[0].Line, 1);
    // Blink.pas was opened first and is editor 0; the include file was opened by the error list
    // and is editor 1, the only one that may carry marks.
    ASSERT_EQ(host.editors.size(), 2u);
    EXPECT_EQ(host.editors[1]->FileName(), include);
    EXPECT_GE(host.editors[1]->ErrorMarkCount(), 1);
    EXPECT_EQ(host.editors[0]->ErrorMarkCount(), 0);
}

TEST_F(LumexSetupTest, MakeCompilesAndAssembles)
{
    state.MainFile = dir.write("Blink.pas", source);
    runner.ToolButtonClick(0);
    EXPECT_EQ(errors.Count(), 0) << dir.read("Blink.err");
    // A correct program must bring up no message box, so each recorded text is reported as a
    // failure of its own.
    for (const std::string &text : host.texts)
        ADD_FAILURE() << "message: " << text;
    // The search ignores case because the tools may write the names in another case; an empty
    // result means no such file.
    EXPECT_FALSE(kit::findFileCaseInsensitive(dir.file("Blink.asm")).empty());
    EXPECT_FALSE(kit::findFileCaseInsensitive(dir.file("Blink.hex")).empty());
    EXPECT_FALSE(kit::findFileCaseInsensitive(dir.file("Blink.lst")).empty());
}

} // namespace
} // namespace kovar
