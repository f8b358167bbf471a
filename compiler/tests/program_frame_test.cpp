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

// imports: IMPORT lines; defines: DEFINE entries after PROCCLOCK (each ending in ";").
std::string emptyProgram(const std::string& device, const std::string& imports = "",
                         const std::string& defines = "")
{
    return "PROGRAM Demo;\r\nDEVICE = " + device + ";\r\n" + imports
           + "DEFINE PROCCLOCK = 4000000;\r\n" + defines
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

// A variable with an initial value stands in for a typed constant of the declarations.
void enterInitialisedByte(CompileSession& s, const std::string& name, int address, int value)
{
    s.Core.Symbols.enter(name, KindVariable, TypeByte, address, 0, ' ', 1);
    SymbolEntry& e = s.Core.Symbols.entry(s.Core.Symbols.SymbolCount);
    e.High = value;
    e.Referenced = true;
}

// The system tick's start-up leaves bank 0 selected before it clears Flags and TIMER, so the
// bank-1 cells at the same offsets (IDATA on the 16C74) keep what _StructInit stored there;
// and it writes only the timer's bits of OPTION, so the PORTB pull-ups stay off and RB0/INT
// keeps its rising edge, as after reset.
TEST(ProgramFrame, SysTickStartUpKeepsBankOneCellsAndOptionBits)
{
    if (!kit::test::toolOnPath("gpasm") || !kit::test::toolOnPath("gpsim"))
        GTEST_SKIP() << "gpasm or gpsim missing";
    int flagsAlias = -1, timerAlias = -1;
    const CompileResult compiled = compileSource(
        emptyProgram("16C74", "IMPORT SYSTICK;\r\n", "SYSTICK = 10;\r\n"),
        [&](CompileSession& s) {
            SymbolTable& symbols = s.Core.Symbols;
            flagsAlias = symbols.entry(symbols.FindSymbol("FLAGS")).Value | 0x80;
            timerAlias = symbols.entry(symbols.FindSymbol("TIMER")).Value | 0x80;
            enterInitialisedByte(s, "NEARFLAGS", flagsAlias, 0x11);
            enterInitialisedByte(s, "NEARTIMER", timerAlias, 0x22);
        });
    ASSERT_EQ(compiled.exitCode, 0) << ::testing::PrintToString(compiled.errors);
    ASSERT_GE(flagsAlias, 0xA0);
    const SimulatedRun run = simulate(compiled.asmText, "16C74", {});
    ASSERT_TRUE(run.assembled.ok) << run.assembled.messages;
    ASSERT_TRUE(run.sim.ok) << run.sim.output;
    EXPECT_EQ(run.sim.pc, static_cast<uint32_t>(run.mainExit));
    EXPECT_EQ(run.sim.reg(flagsAlias), 0x11);
    EXPECT_EQ(run.sim.reg(timerAlias), 0x22);
    const uint8_t option = run.sim.reg(0x81).value_or(0);
    EXPECT_EQ(option & 0x0F, 0x05);   // timer 0 with prescaler 1:64 (SYSTICK 10 at 4 MHz)
    EXPECT_EQ(option & 0xC0, 0xC0);   // RBPU and INTEDG as after reset
    EXPECT_EQ(run.sim.reg(0x01).has_value(), true);
}

// With code standing before the main block, the interrupt service starts at every word from
// just below the 2K boundary to just above it; the page skip before it must never move the
// location backwards (the word counter is the real address), and the program still runs.
TEST(ProgramFrame, InterruptServiceNearThePageBoundary)
{
    if (!kit::test::toolOnPath("gpasm") || !kit::test::toolOnPath("gpsim"))
        GTEST_SKIP() << "gpasm or gpsim missing";
    for (int fill = 1984; fill <= 1994; ++fill) {
        SCOPED_TRACE(fill);
        int serviceStart = 0;
        const CompileResult compiled = compileSource(emptyProgram("16C74"), [&](CompileSession& s) {
            for (int i = 0; i < fill; ++i)
                s.Core.Asm.EmitOp("nop");
            serviceStart = s.Core.Asm.ProgramWordCount;
        });
        ASSERT_EQ(compiled.exitCode, 0);
        const SimulatedRun run = simulate(compiled.asmText, "16C74", {}, 20000);
        ASSERT_TRUE(run.assembled.ok) << run.assembled.messages;
        ASSERT_TRUE(run.sim.ok);
        ASSERT_TRUE(run.sim.pc.has_value());
        // $_MAINEX follows the filler, so its address tells where the code stands.
        EXPECT_EQ(run.sim.reg(4), equValue(compiled.asmLines(), "_STKTOP") + 1);
        EXPECT_EQ(run.assembled.words.at(*run.sim.pc), 0x2800 | (*run.sim.pc & 0x7FF));
        EXPECT_GT(serviceStart, 0);
    }
}

} // namespace
} // namespace lumex::test
