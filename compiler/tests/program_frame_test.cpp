// The program frame: the empty program compiled for three devices, assembled by gpasm and run
// in gpsim up to the endless loop at $_MAINEX, with the RAM filled beforehand so that the
// clear loops show; and the frame's text forms (vectors with and without page handling, the
// data-usage banner, timer prescaler, baud divisor, delay constants).
#include "compiler/core/system_library.h"
#include "compiler/emit/asm_text.h"
#include "compiler/emit/program_frame.h"
#include "compiler/tests/compile_fixture.h"
#include "compiler/tests/core_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace lumex::test {
namespace {

using kit::test::GpasmOptions;
using kit::test::GpsimOptions;

// imports: IMPORT lines; defines: DEFINE entries after PROCCLOCK (each ending in ";").
std::string emptyProgram(const std::string &device, const std::string &imports = "",
                         const std::string &defines = "")
{
    return "PROGRAM Demo;\r\nDEVICE = " + device + ";\r\n" + imports +
           "DEFINE PROCCLOCK = 4000000;\r\n" + defines + "IMPLEMENTATION\r\nBEGIN\r\nEND Demo.\r\n";
}

std::size_t indexOf(const std::vector<std::string> &lines, const std::string &line)
{
    return std::find(lines.begin(), lines.end(), line) - lines.begin();
}

struct DeviceCase {
    const char *device; // as the DEVICE line names it
    const char *gpsimName;
    int dataStart, dataEnd;
    int idataStart, idataEnd; // 0, 0 without a second area
};

// clang-format off
constexpr DeviceCase deviceCases[] = {
    {"16C84", "p16c84", 0x0C, 0x2F, 0, 0},
    {"16C71", "p16c71", 0x0C, 0x2F, 0, 0},
    {"16C74", "p16c74", 0x20, 0x7F, 0xA0, 0xFF},
};
// clang-format on

TEST(ProgramFrame, EmptyProgramRunsToMainExitWithClearedRam)
{
    if (!kit::test::toolOnPath("gpasm") || !kit::test::toolOnPath("gpsim"))
        GTEST_SKIP() << "gpasm or gpsim missing";
    for (const DeviceCase &c : deviceCases) {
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
        EXPECT_EQ(run.reg(4), stackTop + 1);            // FSR: the stack is empty
        EXPECT_EQ(run.reg(3).value_or(0xFF) & 0x20, 0); // RP0 clear: bank 0
    }
}

// For every device the empty program assembles, and the end banner's word count is the
// address after the last program word, also on devices with page handling, where the reset
// vector is one word followed by ORG 004h.
TEST(ProgramFrame, UsedProgramMemoryIsTheRealEndOfCode)
{
    if (!kit::test::toolOnPath("gpasm"))
        GTEST_SKIP() << "gpasm missing";
    for (const char *device : {"16C61", "16C62", "16C620", "16C621", "16C622", "16C63", "16C65",
                               "16C71", "16C73", "16C74", "16C84"}) {
        SCOPED_TRACE(device);
        const CompileResult compiled = compileSource(emptyProgram(device));
        ASSERT_EQ(compiled.exitCode, 0);
        const std::vector<std::string> lines = compiled.asmLines();
        const std::string prefix = "            ; used program memory              : 0000h..";
        const auto banner = std::find_if(lines.begin(), lines.end(), [&](const std::string &l) {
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
void enterInitialisedByte(CompileSession &s, const std::string &name, int address, int value)
{
    s.Core.Symbols.enter(name, SymbolKind::Variable, TypeCode::Byte, address, TypeCode::None, ' ',
                         1);
    SymbolEntry &e = s.Core.Symbols.entry(s.Core.Symbols.SymbolCount);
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
        emptyProgram("16C74", "IMPORT SYSTICK;\r\n", "SYSTICK = 10;\r\n"), [&](CompileSession &s) {
            SymbolTable &symbols = s.Core.Symbols;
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
    EXPECT_EQ(option & 0x0F, 0x05); // timer 0 with prescaler 1:64 (SYSTICK 10 at 4 MHz)
    EXPECT_EQ(option & 0xC0, 0xC0); // RBPU and INTEDG as after reset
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
        int mainStart = 0;
        const auto filler = [&](CompileSession &s) {
            for (int i = 0; i < fill; ++i)
                s.Asm.EmitOp("nop");
            mainStart = s.Asm.ProgramWordCount;
        };
        const CompileResult compiled = compileSource(emptyProgram("16C74"), filler);
        ASSERT_EQ(compiled.exitCode, 0);
        const SimulatedRun run = simulate(compiled.asmText, "16C74", {}, 20000);
        ASSERT_TRUE(run.assembled.ok) << run.assembled.messages;
        ASSERT_TRUE(run.sim.ok);
        ASSERT_TRUE(run.sim.pc.has_value());
        // $_MAINEX follows the filler, so its address tells where the code stands.
        EXPECT_EQ(run.sim.reg(4), equValue(compiled.asmLines(), "_STKTOP") + 1);
        EXPECT_EQ(run.assembled.words.at(*run.sim.pc), 0x2800 | (*run.sim.pc & 0x7FF));
        EXPECT_GT(mainStart, 1984);
    }
}

// The used words of the end banner, from the compiled text.
int usedWords(const CompileResult &compiled)
{
    const std::string prefix = "            ; used program memory              : 0000h..";
    for (const std::string &l : compiled.asmLines())
        if (l.rfind(prefix, 0) == 0)
            return std::stoi(l.substr(prefix.size(), 4), nullptr, 16);
    return -1;
}

// A program that fills the program memory to its last word gets no warning; one word more
// gives the per-word warning and the end banner's.
TEST(ProgramFrame, RomFullToTheLastWord)
{
    const int frameWords = usedWords(compileSource(emptyProgram("16C84")));
    ASSERT_GT(frameWords, 0);
    const auto withFill = [](int fill) {
        return compileSource(emptyProgram("16C84"), [fill](CompileSession &s) {
            for (int i = 0; i < fill; ++i)
                s.Asm.EmitOp("nop");
        });
    };
    const CompileResult full = withFill(1024 - frameWords);
    EXPECT_EQ(usedWords(full), 1024);
    EXPECT_EQ(full.exitCode, 0);
    EXPECT_TRUE(full.errors.empty()) << full.errors.front();

    const CompileResult over = withFill(1025 - frameWords);
    EXPECT_EQ(over.exitCode, 1); // warnings only, but the program does not fit
    ASSERT_EQ(over.errors.size(), 2u);
    EXPECT_NE(over.errors[0].find("Warning: end of processor rom reached!"), std::string::npos);
    EXPECT_NE(over.errors[1].find("Warning: ; !!!!!! program exceeds processors romsize !!!!!!"),
              std::string::npos);
}

// The system tick running with interrupts on: the main block sets TIMER to 5 and waits for
// the tick service to count it down while it keeps counting in W and a cell of its own; the
// interrupt service must hand back W, STATUS and FSR unchanged. On the 16C74 the code is put
// behind 2K of filler, so the service runs in page 1 and saves and restores PCLATH.
TEST(ProgramFrame, TickServiceCountsTimerDown)
{
    if (!kit::test::toolOnPath("gpasm") || !kit::test::toolOnPath("gpsim"))
        GTEST_SKIP() << "gpasm or gpsim missing";
    struct Case {
        const char *device;
        int fill;
        int counter;
    };
    constexpr Case cases[] = {{"16C84", 0, 0x0C}, {"16C74", 2100, 0x20}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.device);
        const std::string source =
            emptyProgram(c.device, "IMPORT SYSTICK;\r\n", "SYSTICK = 1;\r\n");
        const CompileResult compiled = compileFrame(source, [&](CompileSession &s) {
            AsmWriter &out = s.Asm;
            if (c.fill > 0) {
                out.EmitXPage("MAINCODE");
                out.EmitOp("goto", "MAINCODE");
                for (int i = 0; i < c.fill; ++i)
                    out.EmitOp("nop");
                out.EmitLabel("MAINCODE", false);
            }
            const std::string counter = AsmHex(c.counter, 3);
            out.EmitOp("bsf", "0Bh, 7");
            out.EmitOp("bsf", "Flags, IntFlag");
            out.EmitOp("movlw", "5");
            out.EmitOp("movwf", "TIMER");
            out.EmitOp("clrw");
            out.EmitLabel("WAITTICKS", false);
            out.EmitOp("addlw", "1");    // W counts the passes of the loop
            out.EmitOp("incf", counter); // and so does the cell, in step with it
            out.EmitOp("movf", "TIMER, f");
            out.EmitOp("btfss", "03h, 2");
            out.EmitOp("goto", "WAITTICKS");
            out.EmitOp("xorwf", counter + ", w"); // 0 when W and the cell agree
            out.EmitOp("bcf", "0Bh, 7");
        });
        ASSERT_EQ(compiled.exitCode, 0) << ::testing::PrintToString(compiled.errors);
        const SimulatedRun run = simulate(compiled.asmText, c.device, {}, 30000);
        ASSERT_TRUE(run.assembled.ok) << run.assembled.messages;
        ASSERT_TRUE(run.sim.ok);
        const std::vector<std::string> lines = compiled.asmLines();
        EXPECT_EQ(run.assembled.words.at(*run.sim.pc), 0x2800 | (*run.sim.pc & 0x7FF));
        EXPECT_EQ(run.sim.reg(equValue(lines, "TIMER")), 0);
        // TimFlag set by the ticks, IntFlag as the program set it.
        EXPECT_EQ(run.sim.reg(equValue(lines, "FLAGS")).value_or(0) & 0x81, 0x81);
        EXPECT_GT(run.sim.reg(c.counter).value_or(0), 10);
        EXPECT_EQ(run.sim.w, 0);
        EXPECT_EQ(run.sim.reg(4), equValue(lines, "_STKTOP") + 1);
    }
}

// Typed constants get their values from _StructInit before the program starts; a pointer
// takes one byte, so its value lands in its own cell and its neighbour keeps its own.
TEST(ProgramFrame, StructInitStoresEachConstantInItsOwnSize)
{
    if (!kit::test::toolOnPath("gpasm") || !kit::test::toolOnPath("gpsim"))
        GTEST_SKIP() << "gpasm or gpsim missing";
    const std::string source = "PROGRAM Demo;\r\nDEVICE = 16C84;\r\n"
                               "DEFINE PROCCLOCK = 4000000;\r\nIMPLEMENTATION\r\nCONST\r\n"
                               "  FIRST : BYTE = 7;\r\n  PTR : POINTER = $30;\r\n"
                               "  NEXT : BYTE = 9;\r\n  W16 : WORD = $1234;\r\n"
                               "BEGIN\r\nEND Demo.\r\n";
    // Generated code that reads them marks them used; no statement does it here.
    const CompileResult compiled = compileFrame(source, [](CompileSession &s) {
        for (const char *name : {"FIRST", "PTR", "NEXT", "W16"})
            s.Core.Symbols.entry(s.Core.Symbols.FindSymbol(name)).Referenced = true;
    });
    ASSERT_EQ(compiled.exitCode, 0) << ::testing::PrintToString(compiled.errors);
    const std::vector<std::string> lines = compiled.asmLines();
    const SimulatedRun run = simulate(compiled.asmText, "16C84", {}, 3000);
    ASSERT_TRUE(run.assembled.ok) << run.assembled.messages;
    ASSERT_TRUE(run.sim.ok);
    EXPECT_EQ(run.sim.reg(equValue(lines, "FIRST")), 7);
    EXPECT_EQ(run.sim.reg(equValue(lines, "PTR")), 0x30);
    EXPECT_EQ(run.sim.reg(equValue(lines, "NEXT")), 9);
    EXPECT_EQ(run.sim.reg(equValue(lines, "W16")), 0x12); // high byte first
    EXPECT_EQ(run.sim.reg(equValue(lines, "W16") + 1), 0x34);
}

// An interrupt (INTF set by the program itself) runs the whole service up to the user's
// INTERRUPT procedure, which counts it. With the code put behind filler, the receive part of
// the service lands just behind the page skip in page 1 while PCLATH still selects page 0 of
// $$INT; its jumps must select their page, or the service loses itself in page 0.
TEST(ProgramFrame, InterruptServiceAcrossThePageBoundaryReachesTheProcedure)
{
    if (!kit::test::toolOnPath("gpasm") || !kit::test::toolOnPath("gpsim"))
        GTEST_SKIP() << "gpasm or gpsim missing";
    const std::string source =
        emptyProgram("16C74", "IMPORT SERPORT;\r\n", "SERPORT = 9600;\r\nRXBUFF = 4;\r\n");
    int movedCases = 0;
    for (int fill = 1906; fill <= 1930; fill += 3) {
        SCOPED_TRACE(fill);
        const CompileResult compiled = compileFrame(source, [&](CompileSession &s) {
            AsmWriter &out = s.Asm;
            s.Core.Routine.interruptDeclared = true; // the procedure below
            out.EmitXPage("MAINCODE");
            out.EmitOp("goto", "MAINCODE");
            out.EmitLabel("INTERRUPT", false);
            out.EmitOp("bcf", "0Bh, 1"); // INTF handled
            out.EmitOp("incf", "020h");  // one more interrupt seen
            out.EmitXPage("$_INTEX");
            out.EmitOp("goto", "$_INTEX");
            for (int i = 0; i < fill; ++i)
                out.EmitOp("nop");
            out.EmitLabel("MAINCODE", false);
            out.EmitOp("bsf", "0Bh, 4"); // INTE
            out.EmitOp("bsf", "0Bh, 7");
            out.EmitOp("bsf", "Flags, IntFlag");
            out.EmitOp("bsf", "0Bh, 1"); // INTF: the interrupt comes at once
            out.EmitOp("nop");
            out.EmitOp("bcf", "0Bh, 7");
        });
        ASSERT_EQ(compiled.exitCode, 0) << ::testing::PrintToString(compiled.errors);
        const std::vector<std::string> lines = compiled.asmLines();
        const std::size_t service = indexOf(lines, "$_INTSYS:");
        if (service >= 2 && lines[service - 2] == "            ORG       800h")
            ++movedCases;
        const SimulatedRun run = simulate(compiled.asmText, "16C74", {}, 5000);
        ASSERT_TRUE(run.assembled.ok) << run.assembled.messages;
        ASSERT_TRUE(run.sim.ok);
        EXPECT_EQ(run.sim.reg(0x20), 1);
        EXPECT_EQ(run.assembled.words.at(*run.sim.pc), 0x2800 | (*run.sim.pc & 0x7FF));
        EXPECT_EQ(run.sim.reg(4), equValue(lines, "_STKTOP") + 1);
    }
    EXPECT_GT(movedCases, 0); // the receive part did land behind the page skip
}

// --- Text forms of the frame ---

std::vector<std::string> slice(const std::vector<std::string> &lines, const std::string &from,
                               std::size_t count)
{
    const std::size_t at = indexOf(lines, from);
    if (at >= lines.size())
        return {};
    return std::vector<std::string>(lines.begin() + at,
                                    lines.begin() + std::min(lines.size(), at + count));
}

TEST(ProgramFrameText, ResetSequenceWithAndWithoutPageHandling)
{
    CoreFixture small;
    small.start();
    WriteVectors(small.out, small.core);
    const std::vector<std::string> expectedSmall = {
        "$_RESET:", "btfsc     03h, 3", "goto      $_INIT", "nop", "goto      $_WAKE", ""};
    EXPECT_EQ(slice(small.trimmed(), "$_RESET:", 6), expectedSmall);
    EXPECT_FALSE(small.has("$_RESET1:"));
    EXPECT_FALSE(small.has("XPAGE     $$INT"));

    CoreFixture big;
    big.core.Device.RomEnd = 0xFFF;
    big.start();
    WriteVectors(big.out, big.core);
    const std::vector<std::string> t = big.trimmed();
    EXPECT_EQ(slice(t, "$_RESET:", 2),
              (std::vector<std::string>{"$_RESET:", "goto      $_Reset1"}));
    EXPECT_EQ(slice(t, "$_RESET1:", 8),
              (std::vector<std::string>{"$_RESET1:", "XPAGE     $_INIT", "btfsc     03h, 3",
                                        "goto      $_INIT", "nop", "XPAGE     $_WAKE",
                                        "goto      $_WAKE", "nop"}));
    EXPECT_TRUE(big.has("movwf     _SAVPCL"));
    EXPECT_TRUE(big.has("XPAGE     $$INT"));
    // The counter is the address: vector at 4 (8 words), $_RESET1 (7), $_INDCALL (3).
    EXPECT_EQ(big.out.ProgramWordCount, 4 + 8 + 7 + 3);
}

TEST(ProgramFrameText, DataUsageBannerOnce)
{
    CoreFixture f;
    f.start();
    f.core.Symbols.enter("_STKTOP", SymbolKind::Constant, TypeCode::Byte, 0x23, TypeCode::None, 0,
                         1);
    WriteDataUsage(f.out, f.core);
    WriteDataUsage(f.out, f.core);
    WriteBodyHeader(f.out, f.core, f.messages);
    const std::vector<std::string> t = f.trimmed();
    EXPECT_EQ(std::count(t.begin(), t.end(), "; Procedures and Functions"), 1);
    EXPECT_TRUE(f.has("; ===== Current top of User Vars in Data is 00Bh ====="));
    EXPECT_TRUE(f.has("; ===== Top of User Vars is 00Bh ====="));
    EXPECT_TRUE(f.messages.lines.empty());

    CoreFixture noRoutines;
    noRoutines.start();
    noRoutines.core.Symbols.enter("_STKTOP", SymbolKind::Constant, TypeCode::Byte, 0x23,
                                  TypeCode::None, 0, 1);
    WriteBodyHeader(noRoutines.out, noRoutines.core, noRoutines.messages);
    const std::vector<std::string> n = noRoutines.trimmed();
    EXPECT_LT(indexOf(n, "; Procedures and Functions"), indexOf(n, "; Program body"));

    // User variables reaching into the stack: a warning and the same text in the output.
    CoreFixture full;
    full.start();
    full.core.Symbols.enter("_STKTOP", SymbolKind::Constant, TypeCode::Byte, 0x23, TypeCode::None,
                            0, 1);
    full.core.Map.DataNextFree = 0x1E;
    WriteBodyHeader(full.out, full.core, full.messages);
    EXPECT_EQ(full.messages.lines,
              (std::vector<std::string>{"Warning: Top of user Vars is in conflict with Stack"}));
    EXPECT_TRUE(full.has("; Top of user Vars is in conflict with Stack"));
}

TEST(ProgramFrameText, ClearLoopForDataArea)
{
    CoreFixture f;
    f.core.Consts.ProcClock = 4000000;
    f.start();
    WriteProgramEnd(f.out, f.core, f.messages, FrameSwitches{});
    const std::vector<std::string> expected = {
        "movlw     00Dh",   "movwf     _STKPTR", "movlw     023h",    "movwf     00Ch",
        "$_L0000:",         "CLRF      _STACK",  "INCF      _STKPTR", "DECF      00Ch",
        "BTFSS     03h, 2", "GOTO      $_L0000", "CLRF      3"};
    EXPECT_EQ(slice(f.trimmed(), "movlw     00Dh", expected.size()), expected);
    // Without modules the interrupt service is the bare frame.
    const std::vector<std::string> service = {
        "$$INT:",        "bcf       Flags, TMR0INT", "$_INTSYS:",
        "$_INTEX:",      "bsf       Flags, INTFLAG", "swapf     _SAVES, w",
        "movwf     03h", "swapf     _SAVEW",         "swapf     _SAVEW, w",
        "retfie"};
    EXPECT_EQ(slice(f.trimmed(), "$$INT:", service.size()), service);
    EXPECT_EQ(f.trimmed()[f.trimmed().size() - 2], "END");
}

TEST(ProgramFrameText, TimerPrescale)
{
    struct Case {
        int32_t clock, ms;
        int index, reload;
    };
    // clang-format off
    constexpr Case cases[] = {
        {4000000, 10, 5, 100},    // 1:64, 156 counts
        {4000000, 1, 1, 6},       // 1:4, 250 counts
        {20000000, 13, 7, 3},     // the longest tick at 20 MHz
        {4000000, 100, 7, -134},  // unreachable: the reload stays below 1
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ms);
        const TimerPrescale t = CalcTimerPrescale(c.clock, c.ms);
        EXPECT_EQ(t.index, c.index);
        EXPECT_EQ(t.reload, c.reload);
    }
}

TEST(ProgramFrameText, StartUpConstants)
{
    CoreFixture f;
    f.core.Device.HasUart = true;
    f.core.Consts.ProcClock = 4000000;
    f.core.Consts.SerPort = 9600;
    f.core.Consts.SysTick = 10;
    f.start();
    WriteProgramEnd(f.out, f.core, f.messages, FrameSwitches{});
    EXPECT_TRUE(f.has("; >> Baudrate 9600baud <<"));
    EXPECT_TRUE(f.has("movlw     25"));
    EXPECT_TRUE(f.has("; >> SysTick 10msec <<"));
    EXPECT_TRUE(f.has("movlw     064h"));
    EXPECT_TRUE(f.has("movlw     0C5h")); // prescaler 5 with RBPU and INTEDG kept
    EXPECT_EQ(f.core.Frame.tickReloadText, "064h");
    EXPECT_EQ(f.core.Frame.microsecondText, "002h");
    EXPECT_EQ(f.core.Frame.millisecondText, "0FAh");

    CoreFixture fast;
    fast.core.Consts.ProcClock = 20000000;
    fast.start();
    WriteProgramEnd(fast.out, fast.core, fast.messages, FrameSwitches{});
    EXPECT_EQ(fast.core.Frame.microsecondText, "00Ah");
    EXPECT_EQ(fast.core.Frame.millisecondText, "000h"); // 1250 does not fit a byte
    EXPECT_EQ(RoundHalfEven(5, 2), 2);
    EXPECT_EQ(RoundHalfEven(7, 2), 4);
    EXPECT_EQ(RoundHalfEven(4000000, 153600), 26);
}

// True when the lines hold `expected` as one run, in order.
bool holdsRun(const std::vector<std::string> &lines, const std::vector<std::string> &expected)
{
    return std::search(lines.begin(), lines.end(), expected.begin(), expected.end()) != lines.end();
}

TEST(ProgramFrameText, AdcChannelMasks)
{
    // pcfg: the port configuration that makes the scanned channels analog (3 channels need
    // AN2, which 4 leaves digital).
    struct Case {
        int channels;
        const char *mask;
        bool wrap;
        const char *pcfg;
    };
    constexpr Case cases[] = {{2, "andlw     08h", false, "MOVLW     4"},
                              {3, "andlw     38h", true, "MOVLW     2"},
                              {4, "andlw     18h", false, "MOVLW     2"},
                              {8, "andlw     38h", false, "MOVLW     0"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.channels);
        CoreFixture f;
        f.core.Device.CpuName = "16C74";
        f.core.Device.HasAdc = true;
        f.core.Device.AdcParams = {0x1F, 0x9F, 0x1E, 8};
        f.core.Consts.ProcClock = 4000000;
        f.core.Consts.SysTick = 10;
        f.core.Consts.AdcPort = c.channels;
        f.start();
        WriteProgramEnd(f.out, f.core, f.messages, FrameSwitches{});
        EXPECT_TRUE(f.has(c.mask));
        EXPECT_EQ(f.has("movlw     018h"), c.wrap);
        EXPECT_TRUE(f.has("CLRF      _ADCCHAN" + std::to_string(c.channels)));
        EXPECT_TRUE(holdsRun(f.trimmed(), {c.pcfg, "MOVWF     09Fh"}));
    }
}

TEST(ProgramFrameText, EndBannerAndLibraryList)
{
    CoreFixture f;
    f.core.Consts.ProcClock = 4000000;
    f.core.Library.MUL8 = true;
    f.core.Library.I2CStatus = true;
    f.start();
    f.out.ProgramWordCount = 0x3FF;
    WriteProgramEnd(f.out, f.core, f.messages, FrameSwitches{});
    EXPECT_TRUE(f.has("; processors top of program memory : 03FFh"));
    EXPECT_TRUE(f.has("; !!!!!! program exceeds processors romsize !!!!!!"));
    const std::vector<std::string> t = f.trimmed();
    EXPECT_LT(indexOf(t, "; Multiply     byte MUL8"), indexOf(t, "; I2C Bus status"));
    EXPECT_FALSE(f.has("; Divide       byte DIV8"));
    EXPECT_TRUE(f.has("; >> I2CPORT Init <<"));
}

TEST(ProgramFrameText, DeviceStartUpBlocks)
{
    CoreFixture f;
    f.core.Device.HasUart = true;
    f.core.Consts.ProcClock = 4000000;
    f.core.Consts.SerPort = 19200;
    f.core.Consts.SwitchP = 6;
    f.core.Consts.LcdPort = 8;
    f.core.Consts.PwmPort = 4;
    f.start();
    SymbolTable &symbols = f.core.Symbols;
    symbols.entry(symbols.FindSymbol("RXBUFF")).Value = 4;
    symbols.entry(symbols.FindSymbol("LCD_ROWS")).Value = 2;
    SetVisible(symbols, "PWMPORT1", true);
    WriteProgramEnd(f.out, f.core, f.messages, FrameSwitches{});
    const std::vector<std::string> t = f.trimmed();
    EXPECT_TRUE(holdsRun(t, {"; >> LCD Init <<",
                             "BCF       3, 5",
                             "CLRF      008h",
                             "BSF       3, 5",
                             "MOVLW     080H",
                             "MOVWF     008h",
                             "BCF       3, 5",
                             "MOVLW     03H",
                             "MOVWF     008h",
                             "MOVLW     0",
                             "; == push 8 ==",
                             "DECF      _STKPTR",
                             "MOVWF     _STACK",
                             "MOVLW     16",
                             "; == push 8 ==",
                             "DECF      _STKPTR",
                             "MOVWF     _STACK",
                             "CALL      MDELAY",
                             "BSF       008h, 4",
                             "NOP",
                             "NOP",
                             "NOP",
                             "BCF       008h, 4"}));
    EXPECT_TRUE(holdsRun(t, {"MOVLW     8", "MOVWF     008h"})); // two rows
    EXPECT_TRUE(holdsRun(t, {"MOVLW     0Ch", "; == push 8 ==", "DECF      _STKPTR",
                             "MOVWF     _STACK", "CALL      LCDCTRL"}));
    EXPECT_TRUE(holdsRun(t, {"; >> SWITCHP Init <<", "BCF       3, 5", "CLRF      006h",
                             "BSF       3, 5", "MOVLW     0FFH", "MOVWF     006h"}));
    EXPECT_TRUE(
        holdsRun(t, {"; >> PWMPORT Init <<", "BCF       3, 5", "clrf      15h", "clrf      1Bh",
                     "clrf      11h", "movlw     05h", "movwf     12h", "movlw     0Ch",
                     "movwf     17h", "movlw     01h", "movwf     10h", "movlw     0FFh",
                     "BSF       3, 5", "movwf     92h", "bcf       87h, 2", "BCF       3, 5"}));
    // 4 MHz / (16 * 19200) = 13.02, rounded to 13, minus 1.
    EXPECT_TRUE(holdsRun(t, {"; >> Baudrate 19200baud <<", "bcf       3, 5", "movlw     90h",
                             "movwf     18h", "bsf       3, 5", "movlw     12", "movwf     99h",
                             "movlw     24h", "movwf     98h", "bcf       3, 5",
                             "movlw     _RXBUFF1", "movwf     _RXINP", "movwf     _RXOUTP"}));
    EXPECT_TRUE(holdsRun(t, {"movf      1Ah, w", "movwf     _STACK"})); // receive service
    EXPECT_TRUE(holdsRun(t, {"sublw     _RXBUFF1 + 4", "BTFSC     03h, 2"}));
    EXPECT_FALSE(f.has("; >> ADC Init <<"));
    EXPECT_TRUE(f.messages.lines.empty());
}

TEST(ProgramFrameText, SecondRamAreaInTheBanners)
{
    CoreFixture f;
    f.core.Device.IDataStart = 0xA0;
    f.core.Device.IDataEnd = 0xBF;
    f.core.Device.HasIData = true;
    f.start();
    WriteDataUsage(f.out, f.core);
    EXPECT_TRUE(f.has("; ===== IData currently not used ====="));
    CoreFixture used;
    used.core.Device.IDataStart = 0xA0;
    used.core.Device.IDataEnd = 0xBF;
    used.core.Device.HasIData = true;
    used.start();
    used.core.Map.IDataNextFree = 0xA4;
    WriteDataUsage(used.out, used.core);
    EXPECT_TRUE(used.has("; ===== Current top of User Vars in IData is 0A3h ====="));
}

} // namespace
} // namespace lumex::test
