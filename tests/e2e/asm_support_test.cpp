// The test-support helpers that the assembler's tests lean on: program runs with timeouts,
// Intel HEX decoding, and the gpasm and gpsim drivers.
#include "tests/support/intel_hex.h"
#include "tests/support/kit_locations.h"
#include "tests/support/peer_tools.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

using namespace kit::test;

// Each test drives one helper with a real child process or a literal text and checks the result
// against values worked out by hand. The process tests fix what a result holds after a normal
// exit, a timeout and a failed start. The HEX tests need no outside tools, while the gpasm, gpsim
// and gpvc tests skip themselves where those are not installed.
TEST(RunProgram, CapturesOutputsAndExitCode)
{
    // Exit code 3 differs from both success and the -1 of a timed-out run, so it can only come
    // from the shell.
    const ProgramResult result = runProgram("sh", {"-c", "echo out; echo err >&2; exit 3"});
    EXPECT_TRUE(result.started);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.out, "out\n");
    EXPECT_EQ(result.err, "err\n");
}

TEST(RunProgram, KillsAProgramThatOutlivesItsTimeout)
{
    // The limit is far below the 20 seconds of sleep, so the program cannot end by itself first.
    const ProgramResult result = runProgram("sleep", {"20"}, {}, std::chrono::milliseconds(300));
    EXPECT_TRUE(result.timedOut);
    EXPECT_EQ(result.exitCode, -1);
}

TEST(RunProgram, ReportsAProgramThatCannotStart)
{
    const ProgramResult result = runProgram("/nonexistent/program", {});
    EXPECT_FALSE(result.started);
    EXPECT_FALSE(result.ok());
}

TEST(RunProgram, RunsInTheWorkingDirectoryWithTheEnvironment)
{
    TempDir dir;
    ProgramRun run;
    run.program = "sh";
    // The form ${DISPLAY-unset} gives "unset" only when the variable is absent; an empty one would
    // print "[]". So nullopt has to remove the variable, not blank it.
    run.args = {"-c", "pwd; echo \"[$KIT_X][${DISPLAY-unset}]\""};
    run.workDir = dir.path();
    run.environment = {{"KIT_X", std::string("1")}, {"DISPLAY", std::nullopt}};
    const ProgramResult result = runProgram(run);
    EXPECT_EQ(result.out, dir.path() + "\n[1][unset]\n");
}

TEST(IntelHex, DecodesRecordsAndChecksTheirChecksums)
{
    struct Case {
        const char *text;
        bool ok;
        // Bytes decoded even when ok is false: a missing end record still leaves the ten data
        // bytes, a bad or short record adds none.
        std::size_t bytes;
    };
    // clang-format off
    const Case cases[] = {
        {":0A0000000530A000030107300428BA\r\n:00000001FF\r\n", true, 10},
        {":0A0000000530A000030107300428BB\n:00000001FF\n", false, 0},   // bad checksum
        {":0A0000000530A0000301073004\n:00000001FF\n", false, 0},       // short record
        {":0A0000000530A000030107300428BA\n", false, 10},              // no end record
        {":0000000000\r:00000001FF\r", true, 0},                        // empty record, CR ends
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const HexDecode decoded = decodeIntelHex(c.text);
        EXPECT_EQ(decoded.ok(), c.ok);
        EXPECT_EQ(decoded.bytes.size(), c.bytes);
    }
    // Words are stored low byte first, so the bytes 05 30 become 3005h and the ten bytes make five
    // words.
    const auto words = wordsFromBytes(decodeIntelHex(cases[0].text).bytes);
    ASSERT_EQ(words.size(), 5u);
    EXPECT_EQ(words.at(0), 0x3005);
    EXPECT_EQ(words.at(4), 0x2804);
}

TEST(IntelHex, NamesTheWordsWhereTwoImagesDiffer)
{
    // Word 0 agrees, word 1 is only in the first image and word 2 only in the second, which covers
    // a gap on either side.
    const std::map<std::uint32_t, std::uint16_t> a = {{0, 0x3005}, {1, 0x0080}};
    const std::map<std::uint32_t, std::uint16_t> b = {{0, 0x3005}, {2, 0x0080}};
    EXPECT_EQ(describeWordDifferences(a, a), "");
    EXPECT_EQ(describeWordDifferences(a, b),
              "word 0001: expected 0080, got none\nword 0002: expected none, got 0080\n");
}

TEST(PeerTools, GpasmImageRunsInGpsim)
{
    if (!toolOnPath("gpasm") || !toolOnPath("gpsim"))
        GTEST_SKIP() << "gputils or gpsim not installed";
    // W is reloaded with 7 after 5 is stored, so the RAM cell and W can be told apart. LOOP is
    // word 3, so its GOTO is 2800h + 3 = 2803h.
    const GpasmResult assembled = runGpasm(" LIST P=16C84\n MOVLW 5\n MOVWF 20H\n MOVLW 7\n"
                                           "LOOP: GOTO LOOP\n END\n");
    ASSERT_TRUE(assembled.ok) << assembled.messages;
    EXPECT_EQ(assembled.words.at(0), 0x3005);
    EXPECT_EQ(assembled.words.at(3), 0x2803);

    TempDir dir;
    const std::string hex = dir.write("x.hex", assembled.hexText);
    GpsimOptions options;
    // The program reaches its loop after three instructions and stays there, so pc is 3 wherever
    // the limit falls.
    options.cycles = 1000;
    const GpsimResult ran = runGpsim(hex, options);
    ASSERT_TRUE(ran.ok) << ran.output;
    EXPECT_EQ(ran.reg(0x20), std::optional<std::uint8_t>(5));
    EXPECT_EQ(ran.w, std::optional<std::uint8_t>(7));
    EXPECT_EQ(ran.pc, std::optional<std::uint32_t>(3));
    EXPECT_FALSE(ran.reg(0x07).has_value()); // unimplemented cell shown as "--"
}

TEST(PeerTools, GpvcPrintsACodFile)
{
    if (!toolOnPath("gpasm") || !toolOnPath("gpvc"))
        GTEST_SKIP() << "gputils not installed";
    TempDir dir;
    dir.write("x.asm", " LIST P=16C84\n MOVLW 5\nLOOP: GOTO LOOP\n END\n");
    // The relative source name resolves only because the run starts in dir, where x.cod is then
    // read.
    const ProgramResult assembled =
        runProgram("gpasm", {"-r", "dec", "-i", "-w2", "x.asm"}, dir.path());
    ASSERT_TRUE(assembled.ok()) << assembled.out << assembled.err;
    const ProgramResult code = runGpvc(dir.file("x.cod"), {"-r"});
    ASSERT_TRUE(code.ok()) << code.err;
    // LOOP is word 1 here, hence 2801h after the MOVLW.
    EXPECT_NE(code.out.find("000000:  3005 2801"), std::string::npos) << code.out;
    const ProgramResult symbols = runGpvc(dir.file("x.cod"), {"-s"});
    EXPECT_NE(symbols.out.find("LOOP"), std::string::npos) << symbols.out;
}
