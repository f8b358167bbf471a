// Tool runs with real child processes: small shell scripts stand in for the tools, log their
// arguments and working directory, and write the error file they are given.
#include "ide/tools/tool_runner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ide/tools/error_list.h"
#include "ide/tools/tests/fake_host.h"
#include "ide/tools/tool_table.h"
#include "tests/support/temp_dir.h"

namespace kovar {
namespace {

using kit::MsgAnswer;
using kit::test::TempDir;
using test::FakeHost;
using Strings = std::vector<std::string>;

// The state letter of /proc/<pid>/stat ('Z' for a zombie), 0 when there is no such process.
char processState(int pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    return close == std::string::npos || close + 2 >= text.size() ? 0 : text[close + 2];
}

// Waits (at most 10 s) until the child has ended and is a zombie: nobody has reaped it yet.
bool becomesZombie(int pid)
{
    for (int i = 0; i < 500; ++i) {
        if (processState(pid) == 'Z')
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

class ToolRunnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directory(dir.file("bin"));
        mainFile = dir.write("prog.pas", "program prog;\r\nbegin\r\nend.\r\n");
        state.ProjectDir = dir.path() + "/";
        state.MainFile = mainFile;
        state.ErrorFileTemplate = "%Mp%Mb.err";
        state.NLeftDelim = "(";
        state.NRightDelim = ")";
        state.TLeftDelim = ":";
        for (int slot = 0; slot < toolSlots; ++slot)
            state.Tools[slot].Title = std::string(toolSlotTable[slot].Key);
        runner.SetProgramDirs({});
    }
    void TearDown() override
    {
        for (ToolProcess &p : state.ToolProcesses)
            if (p.ProcessId)
                kit::terminateProcess(p.ProcessId, 100);
    }

    // A fake tool in bin/: logs "name|cwd|arg|arg..." to the log, writes the error text given
    // for it (empty by default) to prog.err, sleeps and exits with the given code.
    std::string tool(const std::string &name, int exitCode = 0, const std::string &sleep = "0")
    {
        const std::string path = dir.file("bin/" + name);
        const std::string body = "#!/bin/sh\n"
                                 "line=\"" +
                                 name +
                                 "|$(pwd)\"\n"
                                 "for a; do line=\"$line|$a\"; done\n"
                                 "printf '%s\\n' \"$line\" >> '" +
                                 dir.file("log") +
                                 "'\n"
                                 "if [ -f \"$0.errors\" ]; then cp \"$0.errors\" '" +
                                 dir.file("prog.err") +
                                 "';\n"
                                 "else : > '" +
                                 dir.file("prog.err") +
                                 "'; fi\n"
                                 "sleep " +
                                 sleep +
                                 "\n"
                                 "exit " +
                                 std::to_string(exitCode) + "\n";
        kit::test::writeFileBytes(path, body);
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path;
    }
    void errorsOf(const std::string &name, const std::string &text)
    {
        kit::test::writeFileBytes(dir.file("bin/" + name + ".errors"), text);
    }
    Strings log() const
    {
        Strings lines;
        std::string all = dir.read("log"), line;
        for (char c : all) {
            if (c == '\n') {
                lines.push_back(line);
                line.clear();
            } else {
                line += c;
            }
        }
        return lines;
    }
    void openMainFile() { host.OpenEditorFile(mainFile, false); }

    TempDir dir{"kovar-tools"};
    std::string mainFile;
    ToolsState state;
    FakeHost host;
    TErrorList errors{state, host};
    TToolRunner runner{state, host, errors};
};

TEST_F(ToolRunnerTest, CompilerGetsExpandedArgumentsInTheProjectDirectory)
{
    tool("Lumex32");
    state.Tools[1].Command = dir.file("bin/Lumex32") + "   %Mp%Mb.%Me \"-X Y\"";
    runner.ToolButtonClick(1); // no editor open: the compile button does nothing
    EXPECT_TRUE(log().empty());

    openMainFile();
    state.Options.ShowCompile = false;
    runner.ToolButtonClick(1);
    ASSERT_EQ(log().size(), 1u);
    // Case kept, the quoted word whole, "-R" as a word of its own.
    EXPECT_EQ(log()[0], "Lumex32|" + dir.path() + "|" + mainFile + "|-X Y|-R");
    EXPECT_TRUE(host.texts.empty()); // a clean run leaves an empty error file: no message
    EXPECT_EQ(host.beeps, 1);        // the beep of a clean build step
    EXPECT_EQ(host.saveCalls, 1);    // the automatic save
    EXPECT_EQ(host.fileDateChecks, (std::vector<bool>{true, false}));
    EXPECT_EQ(host.toolBar, (std::vector<bool>{false, true}));
    EXPECT_EQ(state.ToolProcesses[1].ProcessId, 0); // waited for and freed
}

TEST_F(ToolRunnerTest, MakeChainStopsAtTheFirstStepWithErrors)
{
    tool("lumex");
    tool("dravik");
    state.Tools[0].Command = "|2|7";
    state.Tools[1].Command = "bin/lumex %Mp%Mb.pas"; // relative to the project directory
    state.Tools[6].Command = "bin/dravik %Mp%Mb.ASM -H";
    state.Options.ShowAssemble = false;

    runner.ToolButtonClick(0); // clean: both steps, in their own slots
    EXPECT_EQ(log(), (Strings{"lumex|" + dir.path() + "|" + mainFile,
                              "dravik|" + dir.path() + "|" + dir.file("prog.ASM") + "|-H|-R"}));
    EXPECT_TRUE(host.texts.empty());

    std::filesystem::remove(dir.file("log"));
    host.texts.clear();
    errorsOf("lumex", "prog.pas (2,1) : Error: ; expected\r\n");
    runner.ToolButtonClick(0);
    EXPECT_EQ(log(), (Strings{"lumex|" + dir.path() + "|" + mainFile}));
    EXPECT_EQ(host.texts, (Strings{"Make\r1 errors found"}));
    EXPECT_EQ(state.LastErrorTool, 1);
    EXPECT_EQ(errors.Items(), (Strings{"Error: ; expected"}));
}

TEST_F(ToolRunnerTest, WarningsLetTheChainGoOnOrStopIt)
{
    tool("lumex");
    tool("dravik");
    errorsOf("lumex", "prog.pas (3,1) : Warning: Var X possibly not used\r\n");
    state.Tools[0].Command = "|2|7";
    state.Tools[1].Command = "bin/lumex x";
    state.Tools[6].Command = "bin/dravik y";
    struct Case {
        MsgAnswer answer;
        std::size_t runs;
    };
    for (const Case c : {Case{MsgAnswer::Ignore, 2}, Case{MsgAnswer::Abort, 1}}) {
        SCOPED_TRACE(c.runs);
        std::filesystem::remove(dir.file("log"));
        host.answers = {c.answer, MsgAnswer::Ok};
        runner.ToolButtonClick(0);
        EXPECT_EQ(log().size(), c.runs);
    }
}

TEST_F(ToolRunnerTest, ProgramsThatCannotRun)
{
    struct Case {
        const char *command;
        const char *message;
    };
    tool("plain");
    std::filesystem::permissions(dir.file("bin/plain"), std::filesystem::perms::owner_read);
    // clang-format off
    const Case cases[] = {
        {"", "Error\rLinker\rnot specified"},
        {"bin/missing x", "Error\rmissing\rnot found"},
        {"sh -c true", "Error\rsh\rnot found"},  // the search path is not used
        {"bin/plain x", "Execution of\rplain\rfailed"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        host.texts.clear();
        host.fileDateChecks.clear();
        host.toolBar.clear();
        // A stale error file must not be listed after a tool that did not run.
        dir.write("prog.err", "prog.pas (1,1) : Error: old\r\n");
        state.Tools[0].Command = "|3"; // the linker's command, run from the make button
        state.Tools[2].Command = c.command;
        runner.ToolButtonClick(0);
        EXPECT_EQ(host.texts, (Strings{c.message}));
        EXPECT_EQ(errors.Count(), 0);
        EXPECT_EQ(host.toolBar, (std::vector<bool>{false, true}));
        EXPECT_GT(host.beeps, 0);
        // A program not named or not found ends the command without the date check.
        EXPECT_EQ(host.fileDateChecks.empty(), std::string(c.message).rfind("Error", 0) == 0);
    }
}

// A chain reports success once, at its end, and a step without a program is named by its
// own tool, not by the button.
TEST_F(ToolRunnerTest, AChainTellsNoErrorsOnlyAtItsEndAndNamesAnEmptyStep)
{
    // A compiler that writes no error file at all: "No errors found" after its step.
    const std::string quiet = dir.file("bin/quiet");
    kit::test::writeFileBytes(quiet, "#!/bin/sh\nrm -f '" + dir.file("prog.err") + "'\n");
    std::filesystem::permissions(quiet, std::filesystem::perms::owner_all);
    struct Case {
        const char *make, *compiler, *assembler;
        Strings messages;
    };
    // clang-format off
    const Case cases[] = {
        {"|2|7", "bin/quiet", "bin/quiet", {"Make\rNo errors found"}},
        {"|2|7", "bin/quiet", "", {"Error\rAssembler\rnot specified"}},
        {"|7|2", "", "bin/quiet", {"Error\rCompiler\rnot specified"}},
        {"|2", "bin/quiet", "", {"Make\rNo errors found"}},
        {"bin/quiet |7", "", "", {"Error\rAssembler\rnot specified"}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.make) + " / " + c.compiler + " / " + c.assembler);
        host.texts.clear();
        host.beeps = 0;
        state.Tools[0].Command = c.make;
        state.Tools[1].Command = c.compiler;
        state.Tools[6].Command = c.assembler;
        runner.ToolButtonClick(0);
        EXPECT_EQ(host.texts, c.messages);
        // One beep: the clean build's, or the error beep of the empty step, never both.
        EXPECT_EQ(host.beeps, 1);
    }
}

TEST_F(ToolRunnerTest, BadChainSteps)
{
    tool("lumex");
    for (const char *chain : {"|x", "|0", "|", "bin/lumex a |"}) {
        SCOPED_TRACE(chain);
        host.texts.clear();
        state.Tools[0].Command = chain;
        runner.ToolButtonClick(0);
        ASSERT_FALSE(host.texts.empty());
        EXPECT_EQ(host.texts.back(), std::string("Error in ") + chain);
    }
    // A chain is one level deep: make's "|1" names make's own command, which runs unsplit.
    host.texts.clear();
    state.Tools[0].Command = "|1";
    runner.ToolButtonClick(0);
    EXPECT_EQ(host.texts, (Strings{"Error\r|1\rnot found"}));
}

TEST_F(ToolRunnerTest, AFailingBuildStepWithoutErrorLinesStopsTheChain)
{
    tool("crash", 2);
    tool("dravik");
    state.Tools[0].Command = "|2|7";
    state.Tools[1].Command = "bin/crash";
    state.Tools[6].Command = "bin/dravik";
    runner.ToolButtonClick(0);
    EXPECT_EQ(log().size(), 1u);
    EXPECT_EQ(host.texts, (Strings{"Make\rended with exit code 2"}));
    EXPECT_EQ(host.beeps, 0);

    // A tool that dies before it writes its error file is not "No errors found" either.
    const std::string killed = dir.file("bin/killed");
    kit::test::writeFileBytes(killed,
                              "#!/bin/sh\nrm -f '" + dir.file("prog.err") + "'\nkill -9 $$\n");
    std::filesystem::permissions(killed, std::filesystem::perms::owner_all);
    state.Tools[1].Command = "bin/killed";
    host.texts.clear();
    runner.ToolButtonClick(0);
    EXPECT_EQ(host.texts, (Strings{"Make\rended by signal 9"}));
    EXPECT_EQ(log().size(), 1u); // the assembler did not run
}

TEST_F(ToolRunnerTest, AToolNotWaitedForKeepsItsSlot)
{
    tool("sim", 0, "30");
    state.Tools[4].Command = "bin/sim %Mb";
    state.Tools[4].Wait = false;
    const auto start = std::chrono::steady_clock::now();
    runner.ToolButtonClick(4);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    const int first = state.ToolProcesses[4].ProcessId;
    ASSERT_GT(first, 0);

    for (int i = 0; i < 100 && log().empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    host.answers = {MsgAnswer::No};
    runner.ToolButtonClick(4);
    EXPECT_EQ(host.texts, (Strings{"Simulator\rProcess is still running!\rStart a new on?"}));
    EXPECT_EQ(state.ToolProcesses[4].ProcessId, first); // nothing started

    host.answers = {MsgAnswer::Yes};
    runner.ToolButtonClick(4);
    const int second = state.ToolProcesses[4].ProcessId;
    EXPECT_NE(second, first);
    kit::terminateProcess(first, 100);
    kit::terminateProcess(second, 100);
    runner.ReapEndedTools();
    EXPECT_EQ(state.ToolProcesses[4].ProcessId, 0);
}

// Tools that were not waited for, the one in the slot and the one a new start let go, are
// reaped once they end: no zombie stays behind and the slot is free again.
TEST_F(ToolRunnerTest, EndedToolsThatWereNotWaitedForAreReaped)
{
    tool("sim", 0, "0.3");
    state.Tools[4].Command = "bin/sim %Mb";
    state.Tools[4].Wait = false;
    runner.ToolButtonClick(4);
    const int first = state.ToolProcesses[4].ProcessId;
    ASSERT_GT(first, 0);
    host.answers = {MsgAnswer::Yes};
    runner.ToolButtonClick(4); // the first still runs: it is let go
    const int second = state.ToolProcesses[4].ProcessId;
    ASSERT_GT(second, 0);
    ASSERT_NE(second, first);

    ASSERT_TRUE(becomesZombie(first));
    ASSERT_TRUE(becomesZombie(second));
    EXPECT_EQ(state.ToolProcesses[4].ProcessId, second); // nothing reaps on its own
    runner.ReapEndedTools();
    EXPECT_EQ(state.ToolProcesses[4].ProcessId, 0);
    EXPECT_EQ(processState(first), 0);
    EXPECT_EQ(processState(second), 0);
    runner.ReapEndedTools(); // nothing left: harmless
}

// A timer that reaps while a waited tool runs leaves that tool to its waiter, so the exit code
// still counts: a failed compile is not taken for a clean one.
TEST_F(ToolRunnerTest, ReapingWhileWaitingKeepsTheWaitedToolsExitCode)
{
    tool("cc", 3, "0.2"); // still running at the first poll, so the idle step sees it end
    state.Tools[1].Command = "bin/cc";
    openMainFile();
    PollingToolWaiter waiter;
    bool reaped = false;
    waiter.Idle = [&] {
        const int pid = state.ToolProcesses[1].ProcessId;
        if (reaped || pid == 0 || !becomesZombie(pid))
            return;
        runner.ReapEndedTools(); // as the main window's timer would
        reaped = true;
    };
    runner.SetWaiter(&waiter);
    runner.ToolButtonClick(1);
    EXPECT_TRUE(reaped);
    EXPECT_EQ(host.texts, (Strings{"Compiler\rended with exit code 3"}));
    EXPECT_EQ(state.ToolProcesses[1].ProcessId, 0);
}

TEST_F(ToolRunnerTest, AWaitedToolCanBeStopped)
{
    tool("hang", 0, "30");
    state.Tools[1].Command = "bin/hang";
    openMainFile();
    PollingToolWaiter waiter;
    int polls = 0;
    waiter.ShouldStop = [&] { return ++polls > 5; };
    runner.SetWaiter(&waiter);
    const auto start = std::chrono::steady_clock::now();
    runner.ToolButtonClick(1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(state.ToolProcesses[1].ProcessId, 0);
    EXPECT_TRUE(host.texts.empty()); // no error check after a stopped run
    EXPECT_FALSE(runner.Busy());
}

TEST_F(ToolRunnerTest, ProgramLookUp)
{
    tool("Lumex32");
    EXPECT_EQ(runner.ResolveProgram("bin/Lumex32"), dir.file("bin/Lumex32"));
    EXPECT_EQ(runner.ResolveProgram(dir.file("bin/Lumex32")), dir.file("bin/Lumex32"));
    EXPECT_EQ(runner.ResolveProgram("Lumex32"), "");
    runner.SetProgramDirs({dir.file("bin")});
    EXPECT_EQ(runner.ResolveProgram("Lumex32"), dir.file("bin/Lumex32"));
    EXPECT_EQ(runner.ResolveProgram("lumex32"), dir.file("bin/Lumex32")); // any case
    EXPECT_EQ(runner.ResolveProgram("x/Lumex32"), ""); // a directory part: project only
}

TEST_F(ToolRunnerTest, ApplicationWizardGetsMainFileAndProjectName)
{
    tool("wizard");
    state.AppWizCmd = "bin/wizard -new";
    runner.RunAppWizard(dir.file("Main File.pas"), "Demo");
    EXPECT_EQ(log(),
              (Strings{"wizard|" + dir.path() + "|-new|" + dir.file("Main File.pas") + "|Demo"}));
    state.AppWizCmd = "bin/nowizard";
    runner.RunAppWizard("", "Demo");
    EXPECT_EQ(host.texts, (Strings{"Execution of\rApplication Wizzard\rfailed"}));
}

} // namespace
} // namespace kovar
