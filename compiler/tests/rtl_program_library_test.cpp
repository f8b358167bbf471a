// The library inside a whole compiled program: a program that configures the LCD, serial,
// switch, A/D and I2C modules and (standing in for its statements) uses every operator gets
// every routine once, after the interrupt service and before the constant tables, with the end
// banner's list; the program assembles with gpasm and its start-up (LCD initialisation with
// MDELAY and LCDCTRL included) reaches the main program's end in gpsim.
#include "compiler/tests/compile_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace lumex::test {
namespace {

std::string moduleProgram()
{
    return "PROGRAM Demo;\r\nDEVICE = 16C74;\r\n"
           "IMPORT SYSTICK, LCDPORT, SERPORT, ADCPORT, I2CPORT;\r\n"
           "DEFINE PROCCLOCK = 4000000;\r\nSYSTICK = 10;\r\nLCDPORT = 6;\r\nLCD_ROWS = 2;\r\n"
           "SERPORT = 9600;\r\nADCPORT = 2;\r\nI2CPORT = 7;\r\nI2CCLK = 3;\r\nI2CDAT = 4;\r\n"
           "IMPLEMENTATION\r\nBEGIN\r\nEND Demo.\r\n";
}

void useEverything(CompileSession &s)
{
    LibraryUsage &u = s.Core.Library;
    u.ROR8 = u.ROL8 = u.SHL8 = u.SHR8 = u.MUL8 = u.DIV8 = true;
    u.AND16 = u.OR16 = u.XOR16 = u.ADD16 = u.NEG16 = u.COMP16 = true;
    u.MUL16 = u.DIV16 = u.SHR16 = u.SHL16 = u.ROL16 = u.ROR16 = true;
    u.BLOCKFILL8 = u.BLOCKCOPY8 = u.HexToStr8 = true;
    u.SOUND = u.I2CRead = u.I2CWrite = u.I2CStatus = true;
}

std::size_t lineIndex(const std::vector<std::string> &lines, const std::string &line)
{
    return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

TEST(ProgramLibrary, EveryRoutineOnceBetweenServiceAndTables)
{
    const CompileResult result = compileSource(moduleProgram(), useEverything);
    ASSERT_EQ(result.exitCode, 0) << ::testing::PrintToString(result.errors);
    const std::vector<std::string> lines = result.asmLines();
    const std::string indent(12, ' ');
    const std::size_t library = lineIndex(lines, indent + "; ============ Library ============");
    const std::size_t strings =
        lineIndex(lines, indent + "; ============ String tables ============");
    ASSERT_LT(lineIndex(lines, "$_INTEX:"), library);
    ASSERT_LT(library, strings);
    ASSERT_LT(strings, lines.size());
    for (const char *routine : {"MDELAY:", "UDELAY:", "_DIV16:", "LCDOUT:", "_I2Cerr:", "I2COUT:",
                                "SOUND:", "GETADC:", "SERINP:", "SEROUT:"}) {
        SCOPED_TRACE(routine);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), routine), 1);
        const std::size_t at = lineIndex(lines, routine);
        EXPECT_GT(at, library);
        EXPECT_LT(at, strings);
    }
    const std::size_t banner =
        lineIndex(lines, "            ; ======== Imported Library Routines ======");
    ASSERT_LT(banner + 27, lines.size());
    EXPECT_EQ(lines[banner + 2], "            ; Convert to hex string HexStr");
    EXPECT_EQ(lines[banner + 26], "            ; I2C Bus status");
}

TEST(ProgramLibrary, StartUpWithTheLibraryRunsInGpsim)
{
    if (!kit::test::toolOnPath("gpasm") || !kit::test::toolOnPath("gpsim"))
        GTEST_SKIP() << "gpasm or gpsim missing";
    const CompileResult result = compileSource(moduleProgram(), useEverything);
    ASSERT_EQ(result.exitCode, 0) << ::testing::PrintToString(result.errors);
    kit::test::GpasmOptions asmOptions;
    asmOptions.processor = "16c74";
    const kit::test::GpasmResult assembled =
        kit::test::runGpasm(toGpasmSyntax(result.asmText), asmOptions);
    ASSERT_TRUE(assembled.ok) << assembled.messages;
    const int64_t mainExit = selfLoopAddress(assembled.words);
    ASSERT_GE(mainExit, 0);
    kit::test::TempDir dir("rtl-program");
    kit::test::GpsimOptions simOptions;
    simOptions.processor = "p16c74";
    simOptions.cycles = 100000; // start-up lasts about 30000; the watchdog is on in gpsim
    // No display model exists: pull-down resistors on the data lines stand in for a display
    // that reports "not busy" when its status is read.
    simOptions.beforeRun = {"module library libgpsim_modules"};
    for (int bit = 0; bit < 4; ++bit) {
        const std::string b = std::to_string(bit);
        simOptions.beforeRun.push_back("module load pulldown down" + b);
        simOptions.beforeRun.push_back("node data" + b);
        simOptions.beforeRun.push_back("attach data" + b + " portb" + b + " down" + b + ".pin");
    }
    const kit::test::GpsimResult sim =
        kit::test::runGpsim(dir.write("prog.hex", assembled.hexText), simOptions);
    ASSERT_TRUE(sim.ok) << sim.output;
    EXPECT_EQ(sim.pc, static_cast<uint32_t>(mainExit));
    const int stackTop = equValue(result.asmLines(), "_STKTOP");
    ASSERT_GT(stackTop, 0);
    EXPECT_EQ(sim.reg(0x04), stackTop + 1) << "FSR back at _STKTOP+1";
}

} // namespace
} // namespace lumex::test
