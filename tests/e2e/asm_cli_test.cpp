// Dravik32 as a program: its command line, exit codes and output files, run without a
// display as the environment and make run it, and a program it assembled running in gpsim.
#include "tests/support/intel_hex.h"
#include "tests/support/kit_locations.h"
#include "tests/support/peer_tools.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace kit::test;

namespace {

// Starts Dravik32 as a separate process and checks what its user gets: exit code, console text and
// the files left behind. The tests write a source into a temporary directory, and dravik() runs
// the program with that directory as its working directory, so relative names in the arguments
// resolve there. The exit codes the tests hold it to are 0 for a clean run, 1 for errors in the
// source and 2 when no source is found. The last test also lets gpsim execute the assembled code
// and reads the results from its registers.
ProgramResult dravik(const TempDir &dir, const std::vector<std::string> &args)
{
    ProgramRun run;
    run.program = programPath("Dravik32");
    run.args = args;
    run.workDir = dir.path();
    run.environment = noDisplayEnvironment();
    return runProgram(run);
}

class AsmCli : public ::testing::Test {
protected:
    // A skip raised in SetUp keeps the test body from running, so the tests below need no check of
    // their own for the program.
    void SetUp() override
    {
        if (!std::filesystem::exists(programPath("Dravik32")))
            GTEST_SKIP() << "Dravik32 not built";
    }
    // GoogleTest builds a new fixture object for each test, so files written by one test are not
    // seen by the next.
    TempDir dir{"kit-asm-cli"};
};

// Ends in a jump to itself, the form in which a compiled main program stops.
const char *const program = "            DEVICE 16C84, WDT_OFF\r\n"
                            "            $$_PROCCLK 4000000\r\n"
                            "            ORG 0\r\n"
                            "            MOVLW     05h\r\n"
                            "            MOVWF     20h\r\n"
                            "$_L0000:    GOTO      $_L0000\r\n"
                            "            END\r\n";

} // namespace

TEST_F(AsmCli, WithoutArgumentsPrintsTheInformationText)
{
    const ProgramResult result = dravik(dir, {});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.out.find("PIC 16C60 - 16C84 Assembler"), std::string::npos);
    EXPECT_NE(result.out.find("Rev 2.1"), std::string::npos);
}

// The test itself puts nothing into the directory, so anything found there afterwards, even an
// error file or a report, would have come from Dravik32.
TEST_F(AsmCli, AMissingSourceIsToldOnStandardError)
{
    const ProgramResult result = dravik(dir, {"missing.asm", "-H"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("missing.asm"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())); // no file is written
}

TEST_F(AsmCli, OptionsChooseTheCodeFile)
{
    struct Case {
        std::vector<std::string> args;
        // Null marks a command line that must fail with exit code 2; such a case has no output
        // files to look at.
        const char *codeFile;
        bool listing;
    };
    // clang-format off
    const Case cases[] = {
        {{"prog"}, "prog", false},
        {{"prog.asm", "-h", "-l"}, "prog.HEX", true},
        {{"prog.asm", "-H", "-O"}, "prog.OBJ", false},
        {{"-R", "prog.asm"}, nullptr, false},          // the first argument is the source
        {{"prog.asm", "-R"}, "prog", false},
    };
    // clang-format on
    for (const Case &c : cases) {
        // Shows at most the first two arguments: the second case appears as "prog.asm -h", without
        // its "-l".
        SCOPED_TRACE(c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : ""));
        // A new directory for each case: the first and last cases both produce "prog", and a
        // leftover from an earlier run would satisfy the check for existence.
        TempDir run("kit-asm-cli");
        run.write("prog.asm", program);
        const ProgramResult result = dravik(run, c.args);
        if (c.codeFile == nullptr) {
            EXPECT_EQ(result.exitCode, 2);
            continue;
        }
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_TRUE(run.exists(c.codeFile));
        EXPECT_EQ(run.read("prog.err"), "");
        // The flags are opposites: with listing true the text must not be empty, with listing
        // false it must be.
        EXPECT_EQ(run.read("prog.lst").empty(), !c.listing);
        // The content is Intel HEX under each of the names, whether "prog", "prog.HEX" or
        // "prog.OBJ"; the options change the name and not the format.
        EXPECT_TRUE(decodeIntelHex(run.read(c.codeFile)).ok());
        EXPECT_NE(run.read("prog.Rept").find("Errors=0"), std::string::npos);
    }
}

// The error lines name the source as it was found (the IDE and the user open that file); the
// error file and the report keep the names made from the name as given.
TEST_F(AsmCli, ErrorsGiveExitCodeOneAndErrorLinesWithTheFoundName)
{
    struct Case {
        const char *argument;
        const char *errorFile; // the report lies beside it, with the same base name
        const char *named;
    };
    // clang-format off
    const Case cases[] = {
        {"prog", "prog.err", "PROG.ASM"},           // found in any case
        {"Prog.asm", "Prog.err", "PROG.ASM"},
        {"PROG.ASM", "PROG.err", "PROG.ASM"},
        {"sub/prog", "sub/prog.err", "sub/PROG.ASM"},
        {"sub\\prog", "sub/prog.err", "sub\\PROG.ASM"},   // the directory as given
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.argument);
        // Both directories get the same faulty source, so only the file name in the message tells
        // which one was assembled.
        TempDir run("kit-asm-cli");
        run.write("PROG.ASM", " NOP\n NOP 1\n");
        std::filesystem::create_directory(run.file("sub"));
        run.write("sub/PROG.ASM", " NOP\n NOP 1\n");
        const ProgramResult result = dravik(run, {c.argument});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(run.read(c.errorFile),
                  std::string(c.named) + " (2,7) : Error: too much parameters\r\n");
        EXPECT_FALSE(run.exists("prog"));
        // Swaps the last three characters, "err", for "Rept": "sub/prog.err" has 12 characters, so
        // the change starts at index 9 and gives "sub/prog.Rept".
        std::string report = c.errorFile;
        report.replace(report.size() - 3, 3, "Rept");
        EXPECT_NE(run.read(report).find("Errors=1"), std::string::npos);
    }
}

TEST_F(AsmCli, AssembledProgramRunsInGpsim)
{
    if (!toolOnPath("gpsim"))
        GTEST_SKIP() << "gpsim not installed";
    // Three parts, each leaving one result. The loop adds 3 ten times into 21h. The table call
    // loads 0Ah (PCLATH) first, because a write to 02h (PCL) takes the upper address bits from
    // there; adding W = 2 skips two RETLWs and returns 'c' for 22h. The far call returns 77 from
    // 800h; the XPAGE $ after it must leave W alone, since 77 is stored in 23h only afterwards,
    // and must restore the page for the final GOTO.
    dir.write("prog.asm", "            DEVICE 16C84\r\n"
                          "COUNT       EQU       20h\r\n"
                          "RESULT      EQU       21h\r\n"
                          "            ORG       0\r\n"
                          "            CLRF      RESULT\r\n"
                          "            MOVLW     10\r\n"
                          "            MOVWF     COUNT\r\n"
                          "$G1_LOOP:   MOVLW     3\r\n"
                          "            ADDWF     RESULT, F\r\n"
                          "            DECFSZ    COUNT, F\r\n"
                          "            GOTO      $G1_LOOP\r\n"
                          "            MOVLW     TABLE SHR 8\r\n"
                          "            MOVWF     0Ah\r\n"
                          "            MOVLW     2\r\n"
                          "            CALL      TABLE\r\n"
                          "            MOVWF     22h\r\n"
                          "            XPAGE     FARAWAY\r\n"
                          "            CALL      FARAWAY\r\n"
                          "            XPAGE     $\r\n"
                          "            MOVWF     23h\r\n"
                          "$_MAINEX:   GOTO      $_MAINEX\r\n"
                          "TABLE:      ADDWF     02h, F\r\n"
                          "            RETLW     'a'\r\n"
                          "            RETLW     'b'\r\n"
                          "            RETLW     'c'\r\n"
                          "            ORG       800h\r\n"
                          "FARAWAY:    RETLW     77\r\n"
                          "            END\r\n");
    const ProgramResult result = dravik(dir, {"prog", "-H"});
    ASSERT_EQ(result.exitCode, 0) << dir.read("prog.err");
    GpsimOptions options;
    options.processor = "p16c74"; // 4K words: the call crosses into the second page
    // Ample: a loop pass takes 5 cycles and the last one 4, so 49 for the loop, and little follows
    // before the program circles in $_MAINEX.
    options.cycles = 2000;
    const GpsimResult ran = runGpsim(dir.file("prog.HEX"), options);
    ASSERT_TRUE(ran.ok) << ran.output;
    EXPECT_EQ(ran.reg(0x21), std::optional<std::uint8_t>(30));
    EXPECT_EQ(ran.reg(0x22), std::optional<std::uint8_t>('c'));
    EXPECT_EQ(ran.reg(0x23), std::optional<std::uint8_t>(77));
}
