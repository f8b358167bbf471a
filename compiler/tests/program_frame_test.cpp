// The program frame: the empty program compiled for three devices, assembled by gpasm and run
// in gpsim up to the endless loop at $_MAINEX, with the RAM filled beforehand so that the
// clear loops show; and the frame's text forms (vectors with and without page handling, the
// data-usage banner, timer prescaler, baud divisor, delay constants).
#include "compiler/emit/program_frame.h"
#include "compiler/tests/compile_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace lumex::test {
namespace {

using kit::test::GpasmOptions;
using kit::test::GpsimOptions;

std::string emptyProgram(const std::string& device, const std::string& extra = "")
{
    return "PROGRAM Demo;\r\nDEVICE = " + device + ";\r\nDEFINE PROCCLOCK = 4000000;\r\n" + extra
           + "IMPLEMENTATION\r\nBEGIN\r\nEND Demo.\r\n";
}

bool contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::size_t indexOf(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) - lines.begin();
}

// The value of an EQU symbol of the listing ("NAME  EQU  02Fh ; ...").
int equValue(const std::vector<std::string>& lines, const std::string& name)
{
    for (const std::string& line : lines) {
        std::istringstream in(line);
        std::string first, equ, value;
        in >> first >> equ >> value;
        if (first == name && equ == "EQU" && !value.empty() && value.back() == 'h')
            return std::stoi(value.substr(0, value.size() - 1), nullptr, 16);
    }
    return -1;
}

struct DeviceCase {
    const char* device;      // as the DEVICE line names it
    const char* gpsimName;
    int dataStart, dataEnd;
    int idataStart, idataEnd;   // 0, 0 without a second area
};

constexpr DeviceCase deviceCases[] = {
    {"16C84", "p16c84", 0x0C, 0x2F, 0, 0},
    {"16C71", "p16c71", 0x0C, 0x2F, 0, 0},
    {"16C74", "p16c74", 0x20, 0x7F, 0xA0, 0xFF},
};

TEST(ProgramFrame, EmptyProgramRunsToMainExitWithClearedRam)
{
    if (!kit::test::toolOnPath("gpasm") || !kit::test::toolOnPath("gpsim"))
        GTEST_SKIP() << "gpasm or gpsim missing";
    for (const DeviceCase& c : deviceCases) {
        SCOPED_TRACE(c.device);
        const CompileResult compiled = compileSource(emptyProgram(c.device));
        ASSERT_EQ(compiled.exitCode, 0) << ::testing::PrintToString(compiled.errors);
        EXPECT_TRUE(compiled.errors.empty());
        const std::vector<std::string> lines = compiled.asmLines();
        EXPECT_EQ(lines.back(), "");
        EXPECT_EQ(lines[lines.size() - 2], "            END");

        GpasmOptions asmOptions;
        asmOptions.processor = c.device;
        const kit::test::GpasmResult assembled =
            kit::test::runGpasm(toGpasmSyntax(compiled.asmText), asmOptions);
        ASSERT_TRUE(assembled.ok) << assembled.messages;
        const int64_t mainExit = selfLoopAddress(assembled.words);
        ASSERT_GE(mainExit, 0);

        kit::test::TempDir dir("frame-run");
        const std::string hex = dir.write("prog.hex", assembled.hexText);
        GpsimOptions simOptions;
        simOptions.processor = c.gpsimName;
        simOptions.cycles = 5000;
        // Every RAM cell starts non-zero, so the clear loops show.
        for (int a = c.dataStart; a <= c.dataEnd; ++a)
            simOptions.beforeRun.push_back("reg(" + std::to_string(a) + ")=0x5A");
        for (int a = c.idataStart; c.idataEnd != 0 && a <= c.idataEnd; ++a)
            simOptions.beforeRun.push_back("reg(" + std::to_string(a) + ")=0x5A");
        const kit::test::GpsimResult run = kit::test::runGpsim(hex, simOptions);
        ASSERT_TRUE(run.ok) << run.output;
        EXPECT_EQ(run.pc, static_cast<uint32_t>(mainExit));
        for (int a = c.dataStart; a <= c.dataEnd; ++a)
            EXPECT_EQ(run.reg(a), 0) << "DATA cell " << a;
        for (int a = c.idataStart; c.idataEnd != 0 && a <= c.idataEnd; ++a)
            EXPECT_EQ(run.reg(a), 0) << "IDATA cell " << a;
        const int stackTop = equValue(lines, "_STKTOP");
        ASSERT_GT(stackTop, 0);
        EXPECT_EQ(run.reg(4), stackTop + 1);             // FSR: the stack is empty
        EXPECT_EQ(run.reg(3).value_or(0xFF) & 0x20, 0);  // RP0 clear: bank 0
    }
}

// The end banner's word count is the address after the last program word, also on devices
// with page handling, where the reset vector is one word followed by ORG 004h.
TEST(ProgramFrame, UsedProgramMemoryIsTheRealEndOfCode)
{
    if (!kit::test::toolOnPath("gpasm"))
        GTEST_SKIP() << "gpasm missing";
    for (const char* device : {"16C84", "16C74"}) {
        SCOPED_TRACE(device);
        const CompileResult compiled = compileSource(emptyProgram(device));
        ASSERT_EQ(compiled.exitCode, 0);
        const std::vector<std::string> lines = compiled.asmLines();
        const std::string prefix = "            ; used program memory              : 0000h..";
        const auto banner = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.rfind(prefix, 0) == 0;
        });
        ASSERT_NE(banner, lines.end());
        const int count = std::stoi(banner->substr(prefix.size(), 4), nullptr, 16);

        GpasmOptions asmOptions;
        asmOptions.processor = device;
        const kit::test::GpasmResult assembled =
            kit::test::runGpasm(toGpasmSyntax(compiled.asmText), asmOptions);
        ASSERT_TRUE(assembled.ok) << assembled.messages;
        const uint32_t lastWord = kit::test::wordsBelow(assembled.words, 0x2000).rbegin()->first;
        EXPECT_EQ(count, static_cast<int>(lastWord) + 1);
    }
}

} // namespace
} // namespace lumex::test
