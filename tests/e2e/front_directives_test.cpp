// Include files and conditional text end to end: a program whose constants come from an
// include file (one beside the source, one from the kit directory through {$J}) and whose
// statements are chosen by {$DEFINE}/{$IFDEF}, compiled by Lumex32, assembled by Dravik32 and
// run in gpsim: the variables hold the values of the branch that was compiled.
#include "tests/e2e/e2e_program.h"
#include "tests/support/intel_hex.h"
#include "tests/support/kit_locations.h"
#include "tests/support/peer_tools.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

using namespace kit::test;
using e2e::equValue;
namespace fs = std::filesystem;

namespace {

ProgramResult runTool(const std::string &name, const std::vector<std::string> &args,
                      const TempDir &dir, const std::string &home)
{
    ProgramRun run;
    run.program = programPath(name);
    run.args = args;
    run.workDir = dir.path();
    run.environment = noDisplayEnvironment();
    run.environment.push_back({"KOVAR32_HOME", home});
    return runProgram(run);
}

std::string program(const std::string &defines)
{
    return "PROGRAM Demo;\r\n"
           "DEVICE = 16C84;\r\n"
           "DEFINE PROCCLOCK = 4000000;\r\n"
           "IMPLEMENTATION\r\n"
           "{$I defs.inc}\r\n"
           "\r\n"
           "{$J kitdefs.inc}\r\n"
           "\r\n"
           "VAR\r\n"
           "  r: byte;\r\n" +
           defines +
           "BEGIN\r\n"
           "{$IFDEF FAST}\r\n"
           "  r := Seven;\r\n"
           "{$ELSE}\r\n"
           "  r := 1;\r\n"
           "{$ENDIF}\r\n"
           "  other := Nine;\r\n"
           "END.\r\n";
}

} // namespace

TEST(FrontDirectives, IncludedConstantsAndChosenStatementsRun)
{
    if (!fs::exists(programPath("Lumex32")) || !fs::exists(programPath("Dravik32")))
        GTEST_SKIP() << "Lumex32 or Dravik32 not built";
    if (!toolOnPath("gpsim"))
        GTEST_SKIP() << "gpsim missing";
    struct Case {
        const char *name;
        std::string defines;
        int r;
    };
    // clang-format off
    const Case cases[] = {
        {"FAST defined", "{$DEFINE FAST}\r\n", 7},
        {"FAST not defined", "", 1},
        {"FAST defined and undefined", "{$DEFINE FAST}\r\n{$UNDEF FAST}\r\n", 1},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir("kit-front");
        TempDir home("kit-front-home");
        // The per-user kit directory holds the {$J} file; device files come from the
        // shipped data.
        const std::string kitDir = home.path() + "/kit";
        fs::create_directories(kitDir);
        writeFileBytes(kitDir + "/kitdefs.inc", "CONST\r\n  Nine = 9;\r\n");
        dir.write("defs.inc", "CONST\r\n  Seven = 7;\r\nVAR\r\n  other: byte;\r\n");
        dir.write("prog.pas", program(c.defines));

        const ProgramResult compiled = runTool("Lumex32", {"prog.pas", "-R"}, dir, kitDir);
        ASSERT_EQ(compiled.exitCode, 0) << dir.read("prog.err") << compiled.err;
        EXPECT_EQ(dir.read("prog.err"), "");
        const std::string assembly = dir.read("prog.ASM");
        const int r = equValue(assembly, "R");
        const int other = equValue(assembly, "OTHER");
        ASSERT_GT(r, 0) << assembly;
        ASSERT_GT(other, 0);

        const ProgramResult assembled = runTool("Dravik32", {"prog", "-H", "-R"}, dir, kitDir);
        ASSERT_EQ(assembled.exitCode, 0) << dir.read("prog.err") << assembled.err;
        GpsimOptions sim;
        sim.cycles = 5000;
        const GpsimResult ran = runGpsim(dir.file("prog.HEX"), sim);
        ASSERT_TRUE(ran.ok) << ran.output;
        EXPECT_EQ(ran.reg(r), c.r);
        EXPECT_EQ(ran.reg(other), 9);
    }
}
