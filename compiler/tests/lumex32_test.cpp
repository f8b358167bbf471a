// Lumex32 as a process: modes, exit codes and the files a run leaves, on small sources in a
// fresh directory, without a display and (where Xvfb is installed) with one.
#include "tests/support/kit_locations.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/virtual_display.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

using kit::test::ProgramResult;
using kit::test::TempDir;

// The first line, with its CR LF, is 15 characters long. Tests cut it off with substr(15) to place
// switches or include lines between PROGRAM and DEVICE, so a change to this line needs a change to
// that number.
const std::string header = "PROGRAM Demo;\r\nDEVICE = 16C84;\r\nDEFINE PROCCLOCK = 4000000;\r\n";
const std::string body = "IMPLEMENTATION\r\nBEGIN\r\nEND.\r\n";

// The test framework builds a new fixture for each test, so every test starts with two empty
// directories: one to work in and one for the program's home. Sources go into the first, and the
// program is then run there with relative names.
class Lumex32Test : public ::testing::Test {
protected:
    ProgramResult run(const std::vector<std::string> &args)
    {
        kit::test::ProgramRun run;
        run.program = kit::test::programPath("Lumex32");
        run.args = args;
        run.workDir = dir.path();
        run.timeout = std::chrono::milliseconds(20000);
        run.environment = kit::test::noDisplayEnvironment();
        // The home lies in a directory of its own, so whatever a run keeps there cannot appear
        // among the names that files() returns.
        run.environment.push_back({"KOVAR32_HOME", home.path() + "/kit"});
        run.environment.push_back({"KOVAR32_SHARE", kit::test::buildDir() + "/share/kovar32"});
        ProgramResult result = kit::test::runProgram(run);
        // These are EXPECT checks because a fatal ASSERT cannot be used in a function that returns
        // a value. The exit code is left to the caller, since many tests want a failing one.
        EXPECT_TRUE(result.started) << result.err;
        EXPECT_FALSE(result.timedOut);
        return result;
    }

    // The error file's lines.
    std::vector<std::string> errorLines(const std::string &name = "prog.err")
    {
        std::vector<std::string> lines;
        std::string text = dir.read(name);
        // An empty file gives no lines. For two lines "a" and "b" the starts are 0 and 3, and the
        // loop ends at 6, the text's length.
        for (std::size_t start = 0; start < text.size();) {
            std::size_t end = text.find("\r\n", start);
            EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
            // Without this exit, end + 2 would wrap around to 1 and the loop would begin again
            // near the start of the text.
            if (end == std::string::npos)
                break;
            lines.push_back(text.substr(start, end - start));
            start = end + 2;
        }
        return lines;
    }

    // A set makes the comparison independent of the order in which the directory is listed. The
    // source itself is among the names when a test has written one.
    std::set<std::string> files()
    {
        std::set<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(dir.path()))
            names.insert(entry.path().filename().string());
        return names;
    }

    TempDir dir{"lumex32"};
    TempDir home{"lumex32-home"};
};

// The error file has to exist even when there is nothing to report; its emptiness is what marks a
// clean run. The assembler file is also checked for the name of its source.
TEST_F(Lumex32Test, CleanRunWritesItsFilesAndExitsWithZero)
{
    dir.write("prog.pas", header + body);
    ProgramResult r = run({"prog.pas", "-R"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(dir.exists("prog.ASM"));
    EXPECT_TRUE(dir.exists("prog.Rept"));
    ASSERT_TRUE(dir.exists("prog.err"));
    EXPECT_EQ(dir.read("prog.err"), ""); // a clean run leaves 0 bytes
    EXPECT_NE(dir.read("prog.ASM").find("prog.pas"), std::string::npos);
}

TEST_F(Lumex32Test, OptionAndParameters)
{
    dir.write("prog.pas", header + body);
    // The cases share one directory and one source, so they differ in the command line alone. The
    // exit code 2 belongs to a source that cannot be found, as with "-R" taken for a file name.
    struct Case {
        std::vector<std::string> args;
        int exitCode;
    };
    // clang-format off
    const Case cases[] = {
        {{"prog.pas", "-r"}, 0},
        {{"prog.pas", "-R", "extra"}, 0},
        {{"prog.pas", "-x"}, 0},      // any other second parameter is ignored
        {{"prog.pas"}, 0},            // no display: no window, the run is the same
        {{"-R", "prog.pas"}, 2},      // "-R" first is the source's name
        {{"Prog.PAS", "-R"}, 0},      // the name's case does not matter
    };
    // clang-format on
    for (const Case &c : cases) {
        // The one-argument case has no args[1], so the label is chosen by the number of arguments.
        SCOPED_TRACE(c.args.size() > 1 ? c.args[0] + " " + c.args[1] : c.args[0]);
        ProgramResult r = run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    }
}

TEST_F(Lumex32Test, InformationModeWithoutDisplayPrintsItsText)
{
    // No arguments at all select the information mode. Its text goes to standard output when there
    // is no window to show it in, and the working directory stays empty.
    ProgramResult r = run({});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("PIC Pascal  Compiler"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Rev 2.7"), std::string::npos);
    EXPECT_TRUE(files().empty());
}

TEST_F(Lumex32Test, MissingSourceIsToldAndWritesNothing)
{
    ProgramResult r = run({"missing.pas", "-R"});
    // A missing source gives 2, where errors inside a source give 1. Not even an error file is
    // created, so the message on standard error is all the user gets.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("missing.pas"), std::string::npos) << r.err;
    EXPECT_TRUE(files().empty());
}

TEST_F(Lumex32Test, ErrorCountsAndExitCodes)
{
    // Each case gives the number of lines expected in the error file and the text of the last one.
    // The position is the line and column the compiler had reached: in {$Q+} column 4 is the
    // character after the switch letter, and PROGRAMM Demo; has 14 characters, so its error is at
    // column 15.
    struct Case {
        const char *name;
        std::string source;
        std::size_t lines;
        int exitCode;
        const char *lastLine;
    };
    std::string three = "PROGRAM Demo;\r\n{$Q+}\r\n{$Q+}\r\n{$Q+}\r\n" + header.substr(15) + body;
    std::string twelve = "PROGRAM Demo;\r\n";
    for (int i = 0; i < 12; ++i)
        twelve += "{$Q+}\r\n";
    twelve += header.substr(15) + body;
    // clang-format off
    const Case cases[] = {
        {"three errors", three, 3, 1, "prog.pas (4,4) : Error: unknown compiler switch"},
        {"the 10th error ends the run", twelve, 10, 1,
         "prog.pas (11,4) : Error: unknown compiler switch"},
        {"fatal error", "PROGRAM Demo;\r\n{$I nothere.inc}\r\n\r\n" + header.substr(15) + body, 1,
         1, "prog.pas (2,17) : Error: File not found: nothere.inc"},
        {"first word not PROGRAM", "PROGRAMM Demo;\r\n" + header.substr(15) + body, 1, 1,
         "prog.pas (1,15) : Error: 'PROGRAM' expected"},
        {"no end", header + "IMPLEMENTATION\r\nBEGIN\r\n", 1, 1,
         "prog.pas (5,6) : Error: Unexpected end of file"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The same source name is used in each round, so the line count also shows that the error
        // file is replaced and not appended to.
        dir.write("prog.pas", c.source);
        ProgramResult r = run({"prog.pas", "-R"});
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        auto lines = errorLines();
        EXPECT_EQ(lines.size(), c.lines);
        // The size check above does not stop the test, and back() on an empty vector is undefined.
        if (!lines.empty()) {
            EXPECT_EQ(lines.back(), c.lastLine);
        }
        EXPECT_TRUE(dir.exists("prog.Rept")); // written after every run, aborted ones too
    }
}

TEST_F(Lumex32Test, WarnSwitchAtTheEndCounts)
{
    // 16C84 has a data EEPROM: its block variable is the compiler's, never warned about.
    struct Case {
        // The sources differ in what could be warned about: the device's own names, names that
        // come with an imported unit, and a switch turned off again before the end. None of them
        // may give a warning.
        std::string source;
        std::size_t warnings;
    };
    // clang-format off
    const Case cases[] = {
        {"PROGRAM Demo;\r\n{$W+}\r\n" + header.substr(15) + body, 0},
        {"PROGRAM Demo;\r\n{$W+}\r\nDEVICE = 16C84;\r\nIMPORT LCDPORT;\r\n"
         "DEFINE PROCCLOCK = 4000000;\r\nLCDPORT = 6;\r\nLCD_ROWS = 2;\r\n" + body,
         0},
        {"PROGRAM Demo;\r\n{$W+}\r\n" + header.substr(15) + "{$W-}\r\n" + body, 0},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source);
        dir.write("prog.pas", c.source);
        ProgramResult r = run({"prog.pas", "-R"});
        // The error file is printed along with standard error, because a source that fails to
        // compile leaves its reasons there.
        EXPECT_EQ(r.exitCode, 0) << r.err << dir.read("prog.err");
        EXPECT_EQ(errorLines().size(), c.warnings);
    }
}

TEST_F(Lumex32Test, UnusedVariableWarning)
{
    // Both names are unused, but one warning is expected: it is for the variable, not for the
    // constant.
    const std::string declarations = "VAR\r\n  count: byte;\r\nCONST\r\n  limit = 4;\r\n";
    struct Case {
        std::string lastSwitch;
        std::vector<std::string> lines;
    };
    // clang-format off
    const Case cases[] = {
        {"", {"prog.pas (7,1) : Warning: Var COUNT possibly not used"}},
        {"{$W-}", {}},  // the last setting counts
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lastSwitch);
        dir.write("prog.pas", "PROGRAM Demo;\r\n{$W+}\r\n" + header.substr(15) +
                                  "IMPLEMENTATION\r\n" + declarations + c.lastSwitch +
                                  "BEGIN\r\nEND.\r\n");
        ProgramResult r = run({"prog.pas", "-R"});
        EXPECT_EQ(r.exitCode, 0) << dir.read("prog.err"); // warnings do not count
        EXPECT_EQ(errorLines(), c.lines);
        // The report's line count is the number of lines read, not a declaration's line.
        EXPECT_NE(dir.read("prog.Rept").find("Lines=11\r\n"), std::string::npos)
            << dir.read("prog.Rept");
    }
}

TEST_F(Lumex32Test, AbortedRunKeepsTheOldDebugDataAndWritesTheReport)
{
    dir.write("prog.pas", header + body);
    // The complete run has to succeed first, or there would be no debug data to compare with
    // later; hence the ASSERT.
    ASSERT_EQ(run({"prog.pas", "-R"}).exitCode, 0);
    ASSERT_TRUE(dir.exists("prog.coa")); // a complete run writes its debug data
    const std::string oldCoa = dir.read("prog.coa");

    // Twelve bad switches push the second run past its limit of ten errors. The debug data of the
    // first run must survive byte for byte, while the report is written anew and counts 10 errors.
    std::string twelve = "PROGRAM Demo;\r\n";
    for (int i = 0; i < 12; ++i)
        twelve += "{$Q+}\r\n";
    dir.write("prog.pas", twelve + header.substr(15) + body);
    ProgramResult r = run({"prog.pas", "-R"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(dir.read("prog.coa"), oldCoa);
    EXPECT_NE(dir.read("prog.Rept").find("Errors=10\r\n"), std::string::npos)
        << dir.read("prog.Rept");
}

TEST_F(Lumex32Test, UnusedNamesOfAnIncludeFileAreWarnedThere)
{
    dir.write("prog.pas", "PROGRAM Demo;\r\n{$W+}\r\n" + header.substr(15) +
                              "IMPLEMENTATION\r\n{$I defs.inc}\r\n\r\nVAR\r\n  r: byte;\r\n"
                              "PROCEDURE Tick;\r\nBEGIN\r\nEND;\r\n"
                              "BEGIN\r\n  r := Seven;\r\nEND.\r\n");
    dir.write("defs.inc", "CONST\r\n  Seven = 7;\r\nVAR\r\n  other: byte;\r\n");
    ProgramResult r = run({"prog.pas", "-R"});
    EXPECT_EQ(r.exitCode, 0) << dir.read("prog.err");
    std::vector<std::string> expected = {
        "defs.inc (4,1) : Warning: Var OTHER possibly not used",
        "prog.pas (11,1) : Warning: Procedure TICK possibly not used",
    };
    EXPECT_EQ(errorLines(), expected);
}

TEST_F(Lumex32Test, ErrorsInAnIncludeFileNameIt)
{
    dir.write("prog.pas",
              "PROGRAM Demo;\r\n{$I defs.inc}\r\n\r\n{$Q+}\r\n" + header.substr(15) + body);
    // Two leading spaces move the reported column from 4 to 6.
    dir.write("defs.inc", "{ definitions }\r\n  {$Q+}\r\n");
    ProgramResult r = run({"prog.pas", "-R"});
    EXPECT_EQ(r.exitCode, 1);
    std::vector<std::string> expected = {
        "defs.inc (2,6) : Error: unknown compiler switch", // the name as written
        "prog.pas (4,4) : Error: unknown compiler switch",
    };
    EXPECT_EQ(errorLines(), expected);
}

TEST_F(Lumex32Test, SourceNamedLikeAnOutputIsRefused)
{
    // The last name differs from the first in case alone: a source is refused when its name
    // matches an output's without regard to case, even where the file system would keep the two
    // apart.
    for (const char *name : {"x.ASM", "x.err", "x.Rept", "x.coa", "x.asm"}) {
        SCOPED_TRACE(name);
        std::string source = header + body;
        dir.write(name, source);
        ProgramResult r = run({name, "-R"});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find("overwritten"), std::string::npos) << r.err;
        // The refusal must come before any output is opened. The source is unchanged and is still
        // the single file in the directory.
        EXPECT_EQ(dir.read(name), source);
        EXPECT_EQ(files(), std::set<std::string>{name});
        // The source is removed so that the next round again finds one file at most.
        std::filesystem::remove(dir.file(name));
    }
}

TEST_F(Lumex32Test, ReportIsRewrittenFromScratch)
{
    dir.write("prog.pas", header + body);
    // The old report holds a section the compiler does not write itself. It would still be there
    // if the new report were merged into the old one.
    dir.write("prog.Rept", "[OtherChain]\r\nKey=1\r\n");
    ProgramResult r = run({"prog.pas", "-R"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(dir.read("prog.Rept").find("OtherChain"), std::string::npos);
}

TEST_F(Lumex32Test, UnreachableDisplayRunsAsWithoutOne)
{
    dir.write("prog.pas", header + body);
    // The run is built by hand because the fixture's run() takes the display away, and this test
    // needs one that is named but has no server behind it.
    kit::test::ProgramRun run;
    run.program = kit::test::programPath("Lumex32");
    run.args = {"prog.pas"};
    run.workDir = dir.path();
    run.environment = {{"DISPLAY", ":4711"},
                       {"WAYLAND_DISPLAY", std::nullopt},
                       {"QT_QPA_PLATFORM", std::nullopt},
                       {"KOVAR32_HOME", home.path() + "/kit"}};
    ProgramResult r = kit::test::runProgram(run);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(dir.exists("prog.ASM"));
    // The same settings serve for the information mode, which must fall back to printing its text
    // when the window cannot be opened.
    run.args = {};
    r = kit::test::runProgram(run);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("Rev 2.7"), std::string::npos);
}

TEST_F(Lumex32Test, UnwritableOutputIsAFailure)
{
    dir.write("prog.pas", header + body); // a clean source: only the failure counts
    dir.write("prog.err", "old errors\r\n");
    // The file can be read but not opened for writing. A superuser is not held back by these
    // permissions, so the test needs an ordinary user.
    std::filesystem::permissions(dir.file("prog.err"), std::filesystem::perms::owner_read);
    ProgramResult r = run({"prog.pas", "-R"});
    // The source has no errors, so the exit code 1 comes from the failed output alone, and the
    // message has to name the file.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("prog.err"), std::string::npos) << r.err;
}

} // namespace

// --- With a display (a private Xvfb server; skipped where Xvfb is not installed) ---

namespace {

// The directories and the helpers that read them come from the base fixture. What changes is that
// the program is given a working X display.
class Lumex32DisplayTest : public Lumex32Test {
protected:
    // The time limit is a parameter and its expiry is not judged here, because for a window that
    // waits for its user running out of time is the expected result.
    ProgramResult runShown(const std::vector<std::string> &args, int timeoutMs)
    {
        kit::test::ProgramRun run;
        run.program = kit::test::programPath("Lumex32");
        run.args = args;
        run.workDir = dir.path();
        run.timeout = std::chrono::milliseconds(timeoutMs);
        run.environment = {{"DISPLAY", m_display.display()},
                           {"WAYLAND_DISPLAY", std::nullopt},
                           {"QT_QPA_PLATFORM", "xcb"},
                           {"KOVAR32_HOME", home.path() + "/kit"},
                           {"KOVAR32_SHARE", kit::test::buildDir() + "/share/kovar32"},
                           // In sanitizer builds: the system's D-Bus library keeps a buffer
                           // at exit, which is not the program's leak.
                           {"ASAN_OPTIONS", "detect_leaks=0"}};
        return kit::test::runProgram(run);
    }
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running. The display is a member, so it has
        // already been constructed when its state is asked for here.
        if (!m_display.ok())
            GTEST_SKIP() << "no Xvfb";
    }
    kit::test::VirtualDisplay m_display;
};

TEST_F(Lumex32DisplayTest, BatchRunShowsItsProgressAndEnds)
{
    dir.write("prog.pas", header + body);
    // With and without -R a run on a clean source has to close its progress window by itself. If
    // it waited for the user, the 20 seconds would run out and timedOut would be set.
    for (const auto &args :
         {std::vector<std::string>{"prog.pas"}, std::vector<std::string>{"prog.pas", "-R"}}) {
        SCOPED_TRACE(args.size());
        ProgramResult r = runShown(args, 20000);
        EXPECT_FALSE(r.timedOut);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_TRUE(dir.exists("prog.ASM"));
        EXPECT_EQ(dir.read("prog.err"), "");
    }
}

TEST_F(Lumex32DisplayTest, InformationWindowStaysUntilClosed)
{
    // The program is given 1.5 seconds and must still be running when they are over; an early exit
    // fails the test.
    ProgramResult r = runShown({}, 1500);
    EXPECT_TRUE(r.timedOut) << r.err; // the window waits for its user
    EXPECT_TRUE(files().empty());
    // Without -R a missing source is told in a window that waits as well, whereas the run without
    // a display ends with 2 at once.
    r = runShown({"missing.pas"}, 1500);
    EXPECT_TRUE(r.timedOut) << r.err;
    EXPECT_TRUE(files().empty());
}

TEST_F(Lumex32DisplayTest, SilentRunNeverWaitsForABox)
{
    // The source includes outer.inc, which includes inner.inc. A second level is not allowed, so
    // this is an error that would be shown in a box if -R did not forbid it.
    dir.write("prog.pas", "PROGRAM Demo;\r\n{$I outer.inc}\r\n\r\n" + header.substr(15) + body);
    dir.write("outer.inc", "{$I inner.inc}\r\n\r\n");
    dir.write("inner.inc", "\r\n");
    ProgramResult r = runShown({"prog.pas", "-R"}, 20000);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 1);
    // The message goes to standard error in place of the box and is written to the error file too.
    EXPECT_NE(r.err.find("Nested include files"), std::string::npos) << r.err;
    auto lines = errorLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "outer.inc (1,15) : Error: Nested include files not possible!");
}

} // namespace
