// The batch tools and their window programs: when Lumex32 and Dravik32 hand their command line
// to Lumex32-windows and Dravik32-windows, and how they go on when that program is missing,
// finds no display or ends by a signal. The batch programs are copied beside a stand-in window
// program (a script that tells what it got), so the decision shows without any display; with a
// private Xvfb server the real window programs show their windows.
#include "tests/support/kit_locations.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/virtual_display.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace kit::test;

namespace {

const char *const source = "PROGRAM Demo;\r\nDEVICE = 16C84;\r\nDEFINE PROCCLOCK = 4000000;\r\n"
                           "IMPLEMENTATION\r\nBEGIN\r\nEND.\r\n";

struct Tool {
    const char *program;
    std::vector<std::string> batchArgs; // a batch run with the progress window
    const char *output;                 // a file the batch run writes
    const char *infoText;               // in the information text printed without a window
};

// Dravik32 assembles what Lumex32 wrote for the source (the text and its debug data).
std::vector<Tool> tools()
{
    return {
        {"Lumex32", {"prog.pas"}, "prog.ASM", "Rev 2.7"},
        {"Dravik32", {"prog.ASM", "-H"}, "prog.HEX", "Rev 2.1"},
    };
}

void PrintTo(const Tool &tool, std::ostream *out) { *out << tool.program; }

using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;

class ToolWindowsHandoff : public ::testing::TestWithParam<Tool> {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(bin.path() + "/bin");
        std::filesystem::copy_file(programPath(GetParam().program), batchProgram());
        work.write("prog.pas", source);
        if (std::string(GetParam().program) == "Dravik32") {
            ProgramRun compile;
            compile.program = programPath("Lumex32");
            compile.args = {"prog.pas", "-R"};
            compile.workDir = work.path();
            compile.environment = noDisplayEnvironment();
            compile.environment.push_back({"KOVAR32_HOME", home.path()});
            ASSERT_TRUE(runProgram(compile).ok());
        }
    }

    std::string batchProgram() const { return bin.path() + "/bin/" + GetParam().program; }

    // The stand-in window program: records its arguments, then ends as FAKE_END says (an exit
    // code, or "term"/"abrt" for a signal), or with "orphan" kills the batch program and goes on
    // to write a second mark a second later.
    void installStandIn()
    {
        const std::string path = batchProgram() + "-windows";
        writeFileBytes(path,
                       "#!/bin/sh\n"
                       "echo \"$*\" > \"$FAKE_MARK\"\n"
                       "case \"$FAKE_END\" in\n"
                       "  term) kill -TERM $$ ;;\n"
                       "  abrt) kill -ABRT $$ ;;\n"
                       "  orphan) kill -KILL $PPID; sleep 1; echo late > \"$FAKE_MARK.late\" ;;\n"
                       "  *) exit \"$FAKE_END\" ;;\n"
                       "esac\n");
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }

    ProgramResult run(const std::vector<std::string> &args, Environment environment,
                      int timeoutMs = 20000)
    {
        ProgramRun r;
        r.program = batchProgram();
        r.args = args;
        r.workDir = work.path();
        r.timeout = std::chrono::milliseconds(timeoutMs);
        r.environment = std::move(environment);
        r.environment.push_back({"KOVAR32_HOME", home.path()});
        r.environment.push_back({"KOVAR32_SHARE", buildDir() + "/share/kovar32"});
        r.environment.push_back({"FAKE_MARK", work.file("handed-over")});
        return runProgram(r);
    }

    // A batch run with the progress window, handed to the stand-in that ends as told.
    ProgramResult runStandIn(const char *end)
    {
        installStandIn();
        Environment e = display(":4711");
        e.push_back({"FAKE_END", end});
        return run(GetParam().batchArgs, e);
    }

    static Environment display(const std::string &name, const char *platform = nullptr)
    {
        Environment e = {{"DISPLAY", name}, {"WAYLAND_DISPLAY", std::nullopt}};
        e.push_back(
            {"QT_QPA_PLATFORM", platform ? std::optional<std::string>(platform) : std::nullopt});
        return e;
    }

    TempDir bin{"handoff-bin"};
    TempDir work{"handoff-work"};
    TempDir home{"handoff-home"};
};

TEST_P(ToolWindowsHandoff, HandsOverOnlyWhenAWindowIsDue)
{
    installStandIn();
    const Tool &tool = GetParam();
    std::vector<std::string> silent = tool.batchArgs;
    silent.push_back("-R");
    struct Case {
        const char *name;
        std::vector<std::string> args;
        bool withDisplay;
        bool handedOver;
    };
    // clang-format off
    const Case cases[] = {
        {"batch run with progress window", tool.batchArgs, true, true},
        {"information window", {}, true, true},
        {"missing source: information window", {"missing.xyz"}, true, true},
        {"-R: no window", silent, true, false},
        {"no display", tool.batchArgs, false, false},
        {"no display, information text", {}, false, false},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(work.file("handed-over"));
        Environment e = c.withDisplay ? display(":4711") : noDisplayEnvironment();
        e.push_back({"FAKE_END", "5"});
        const ProgramResult r = run(c.args, e);
        ASSERT_TRUE(r.started) << r.err;
        EXPECT_EQ(work.exists("handed-over"), c.handedOver);
        if (c.handedOver) {
            EXPECT_EQ(r.exitCode, 5); // the window program's exit code is the tool's
            std::string joined;
            for (const std::string &arg : c.args)
                joined += (joined.empty() ? "" : " ") + arg;
            EXPECT_EQ(work.read("handed-over"), joined + "\n");
        } else {
            EXPECT_NE(r.exitCode, 5);
        }
    }
}

TEST_P(ToolWindowsHandoff, GoesOnWithoutWindowsWhenTheWindowProgramCannotShowThem)
{
    const Tool &tool = GetParam();
    struct Case {
        const char *name;
        bool standIn;
        const char *end;
    };
    // clang-format off
    const Case cases[] = {
        {"no window program", false, "0"},
        {"no display to be had", true, "127"},
        {"ended by an abort", true, "abrt"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.standIn)
            installStandIn();
        std::filesystem::remove(work.file(tool.output));
        Environment e = display(":4711");
        e.push_back({"FAKE_END", c.end});
        ProgramResult r = run(tool.batchArgs, e);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_TRUE(work.exists(tool.output));
        r = run({}, e);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_NE(r.out.find(tool.infoText), std::string::npos) << r.out;
    }
}

TEST_P(ToolWindowsHandoff, AStopOfTheWindowProgramStopsTheTool)
{
    const ProgramResult r = runStandIn("term");
    EXPECT_EQ(r.signal, SIGTERM) << r.exitCode;
    EXPECT_FALSE(work.exists(GetParam().output)); // not run a second time without windows
}

TEST_P(ToolWindowsHandoff, TheWindowProgramEndsWithTheTool)
{
    const ProgramResult r = runStandIn("orphan");
    EXPECT_EQ(r.signal, SIGKILL) << r.exitCode;
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_TRUE(work.exists("handed-over"));
    EXPECT_FALSE(work.exists("handed-over.late"));
}

TEST_P(ToolWindowsHandoff, UnreachableDisplayRunsAsWithoutOne)
{
    // The real window program beside the batch program, on a display nobody serves, with the
    // platform chosen by Qt and named explicitly.
    std::filesystem::copy_file(programPath(std::string(GetParam().program) + "-windows"),
                               batchProgram() + "-windows");
    for (const char *platform : {static_cast<const char *>(nullptr), "xcb"}) {
        SCOPED_TRACE(platform ? platform : "(unset)");
        std::filesystem::remove(work.file(GetParam().output));
        Environment e = display(":4711", platform);
        e.push_back({"ASAN_OPTIONS", "detect_leaks=0"});
        ProgramResult r = run(GetParam().batchArgs, e);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_TRUE(work.exists(GetParam().output));
        r = run({}, e);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.out.find(GetParam().infoText), std::string::npos) << r.out;
    }
}

TEST_P(ToolWindowsHandoff, OnADisplayTheWindowsShow)
{
    VirtualDisplay server;
    if (!server.ok())
        GTEST_SKIP() << "no Xvfb";
    std::filesystem::copy_file(programPath(std::string(GetParam().program) + "-windows"),
                               batchProgram() + "-windows");
    Environment e = display(server.display(), "xcb");
    // In sanitizer builds: the system's D-Bus library keeps a buffer at exit, which is not the
    // program's leak.
    e.push_back({"ASAN_OPTIONS", "detect_leaks=0"});
    ProgramResult r = run(GetParam().batchArgs, e);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0) << r.err; // the progress window closes with the run
    EXPECT_TRUE(work.exists(GetParam().output));

    r = run({}, e, 1500);
    EXPECT_TRUE(r.timedOut) << r.err; // the information window waits for its user
    EXPECT_EQ(r.out, "");
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolWindowsHandoff, ::testing::ValuesIn(tools()),
                         [](const auto &info) { return std::string(info.param.program); });

} // namespace
