// The system tick and a user INTERRUPT procedure doing arithmetic while the main loop does
// its own: on a device with a small data area (the interrupt service saves no scratch cells
// there unless it must) and on large ones. The program checks every main-loop result; the
// test also sees that the tick really interrupted the loop many times.
#include "tests/e2e/e2e_program.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using namespace e2e;

struct InterruptRun {
    const char *device;
    bool arithmeticInIsr;   // false: the INTERRUPT procedure only counts with INC
    const char *skipReason; // a known fault of an area still being written
};

void PrintTo(const InterruptRun &r, std::ostream *os)
{
    *os << r.device << (r.arithmeticInIsr ? ", arithmetic in INTERRUPT" : ", counting INTERRUPT");
}

class SuiteInterrupts : public ::testing::TestWithParam<InterruptRun> {};

TEST_P(SuiteInterrupts, MainLoopValuesSurviveTheInterrupts)
{
    if (!toolsPresent())
        GTEST_SKIP() << "Lumex32, Dravik32 or gpsim missing";
    const InterruptRun &run = GetParam();
    if (run.skipReason)
        GTEST_SKIP() << run.skipReason;
    const std::string device = run.device;
    std::string source = readSourceFile("tests/e2e/programs/interrupts.pas");
    ASSERT_FALSE(source.empty());
    const std::string isrBody = "  INC(ticks);\n  t8 := t8 * 3 + 1;\n";
    const auto at = source.find(isrBody);
    ASSERT_NE(at, std::string::npos);
    if (!run.arithmeticInIsr)
        source.replace(at, isrBody.size(), "  INC(t8);\n");
    const RunOutcome o = runPascal(onDevice(source, device), device, 3000000);
    ASSERT_TRUE(o.built()) << o.errors.substr(0, 2000);
    EXPECT_EQ(o.errors, "");
    for (const std::string &failure : invariantFailures(o))
        ADD_FAILURE() << failure;
    expectSelfCheckPassed(o, 200);
    if (!run.arithmeticInIsr) {
        EXPECT_GT(o.value("T8"), 1) << "the 1 ms tick must have interrupted the loop";
        return;
    }
    const int ticks = o.word("TICKS");
    EXPECT_GT(ticks, 20) << "the 1 ms tick must have interrupted the loop";
    // T8 follows t := 3t + 1 once per interrupt: the count of interrupts gives its value.
    int t8 = 1;
    for (int i = 0; i < ticks; ++i)
        t8 = (t8 * 3 + 1) & 0xFF;
    EXPECT_EQ(o.value("T8"), t8) << "the interrupt's own arithmetic";
}

// Integer arithmetic in INTERRUPT needs every scratch cell and Flags (the sign of a signed
// division in progress lives there): on a small device all nine are saved in cells above the
// variables. Without the Flags cell 38 of the 100 divisions come out wrong, without any 97.
class SuiteSmallDeviceInterrupts : public ::testing::TestWithParam<const char *> {};

TEST_P(SuiteSmallDeviceInterrupts, SignedArithmeticInInterruptKeepsTheMainLoopRight)
{
    if (!toolsPresent())
        GTEST_SKIP() << "Lumex32, Dravik32 or gpsim missing";
    const std::string device = GetParam();
    const std::string source = readSourceFile("tests/e2e/programs/interrupts_signed.pas");
    ASSERT_FALSE(source.empty());
    const RunOutcome o = runPascal(onDevice(source, device), device, 1000000);
    ASSERT_TRUE(o.built()) << o.errors.substr(0, 2000);
    EXPECT_EQ(o.errors, "");
    for (const std::string &failure : invariantFailures(o))
        ADD_FAILURE() << failure;
    EXPECT_GE(o.symbol("$_FLAGS"), 0) << "Flags is saved";
    EXPECT_EQ(o.value("N"), 100);
    EXPECT_EQ(o.value("FAILS"), 1) << "the last comparison only, which must count";
    EXPECT_NE(o.word("IW"), 1) << "the tick must have interrupted the loop";
}

INSTANTIATE_TEST_SUITE_P(Devices, SuiteSmallDeviceInterrupts,
                         ::testing::Values("16C84", "16C71", "16C61"));

// The string program of the suite, run twenty times over with the 1 ms tick and a counting
// INTERRUPT procedure: string copies, appends and conversions point FSR away from the stack
// and use scratch cells the interrupt service also uses, so they must keep interrupts off.
std::string stringsUnderInterrupts(std::string source)
{
    const auto replaceOnce = [&source](const std::string &from, const std::string &to) {
        const auto at = source.find(from);
        if (at == std::string::npos)
            return false;
        source.replace(at, from.size(), to);
        return true;
    };
    const bool ok =
        replaceOnce("DEFINE PROCCLOCK = 4000000;", "IMPORT SYSTICK;\nDEFINE PROCCLOCK = 4000000;\n"
                                                   "       SYSTICK = 1;") &&
        replaceOnce("    cv: char;\n", "    cv: char;\n    rep, t8: byte;\n") &&
        replaceOnce("\nBEGIN\n  guard1",
                    "\nPROCEDURE INTERRUPT;\nBEGIN\n  INC(t8);\nEND;\n\n"
                    "BEGIN\n  ENABLEINTS;\n  FOR rep := 1 TO 20 DO\n  guard1") &&
        replaceOnce("\n  gw := 1; ew := 2; Check(255);", "\n  ENDFOR;\n  DISABLEINTS;\n"
                                                         "  gw := 1; ew := 2; Check(255);");
    return ok ? source : std::string();
}

class SuiteStringInterrupts : public ::testing::TestWithParam<const char *> {};

TEST_P(SuiteStringInterrupts, StringOperationsSurviveTheTick)
{
    if (!toolsPresent())
        GTEST_SKIP() << "Lumex32, Dravik32 or gpsim missing";
    const std::string device = GetParam();
    const std::string source =
        stringsUnderInterrupts(readSourceFile("tests/e2e/programs/strings.pas"));
    ASSERT_FALSE(source.empty()) << "strings.pas no longer has the expected lines";
    const RunOutcome o = runPascal(onDevice(source, device), device, 5000000);
    ASSERT_TRUE(o.built()) << o.errors.substr(0, 2000);
    EXPECT_EQ(o.errors, "");
    for (const std::string &failure : invariantFailures(o))
        ADD_FAILURE() << failure;
    EXPECT_EQ(o.value("CASES"), (20 * 16 + 1) & 0xFF);
    EXPECT_EQ(o.value("FAILS"), 1) << "first failed case " << o.value("FIRSTF");
    EXPECT_EQ(o.value("FIRSTF"), ControlCase);
    EXPECT_GT(o.value("T8"), 20) << "the tick must have interrupted the string operations";
}

// The system tick's period, from the cycle at which a program that waits for TIMER to count
// down from 10 and from 50 ticks first rests in $_MAINEX (4 MHz: one cycle is 1 us).
long long cyclesToMainExit(const std::string &device, int systick, int ticks)
{
    const std::string source =
        "PROGRAM Tick;\r\nDEVICE = " + device +
        ";\r\nIMPORT SYSTICK;\r\n"
        "DEFINE PROCCLOCK = 4000000;\r\n       SYSTICK = " +
        std::to_string(systick) +
        ";\r\n"
        "IMPLEMENTATION\r\nBEGIN\r\n  ENABLEINTS;\r\n  TIMER := " +
        std::to_string(ticks) +
        ";\r\n  WHILE TIMER <> 0 DO\r\n  ENDWHILE;\r\n  DISABLEINTS;\r\nEND Tick.\r\n";
    const RunOutcome built = runPascal(source, device, 10);
    if (!built.built() || built.simHex.empty())
        return -1;
    TempDir dir("kit-e2e-tick");
    const std::string hex = dir.write("tick.hex", built.simHex);
    long long low = 0, high = 2LL * systick * ticks * 1000 + 20000;
    while (high - low > 16) {
        GpsimOptions options;
        options.processor = gpsimProcessor(device);
        options.cycles = (low + high) / 2;
        const GpsimResult sim = runGpsim(hex, options);
        if (!sim.ok)
            return -1;
        if (sim.pc && *sim.pc == static_cast<uint32_t>(built.mainExit))
            high = options.cycles;
        else
            low = options.cycles;
    }
    return high;
}

// The tick adds its reload to TMR0, so the time the interrupt service takes before it gets
// there does not lengthen the tick (it made the 1 ms tick 1037 cycles long). What remains is
// the prescaler's part of a timer count: 1:4 for 1 ms, 1:64 for 10 ms, whose reload gives
// 9984 cycles at best.
TEST(SuiteTick, TickLastsItsMilliseconds)
{
    if (!toolsPresent())
        GTEST_SKIP() << "Lumex32, Dravik32 or gpsim missing";
    struct TickCase {
        const char *device; // 16C74: paged vector and all scratch cells saved; 16C84: neither
        int systick;
        double tolerance; // cycles per tick
    };
    for (const TickCase &c :
         {TickCase{"16C74", 1, 3}, TickCase{"16C84", 1, 3}, TickCase{"16C74", 10, 40}}) {
        SCOPED_TRACE(std::string(c.device) + ", SYSTICK " + std::to_string(c.systick));
        const long long ten = cyclesToMainExit(c.device, c.systick, 10);
        const long long fifty = cyclesToMainExit(c.device, c.systick, 50);
        ASSERT_GT(ten, 0);
        ASSERT_GT(fifty, ten);
        const double perTick = static_cast<double>(fifty - ten) / 40.0;
        RecordProperty(std::string("cycles_per_tick_") + c.device + "_" + std::to_string(c.systick),
                       std::to_string(perTick));
        EXPECT_NEAR(perTick, c.systick * 1000.0, c.tolerance) << "cycles per tick";
    }
}

// Buffered serial output: ten bytes through a four-byte transmit buffer, then a wait until
// the transmit interrupt has sent them all.
std::string serialProgram(bool enableInterrupts)
{
    return std::string("PROGRAM Ser;\r\nDEVICE = 16C74;\r\nIMPORT SERPORT;\r\n"
                       "DEFINE PROCCLOCK = 4000000;\r\n       SERPORT = 9600;\r\n"
                       "       TXBUFF = 4;\r\nIMPLEMENTATION\r\nVAR n: byte;\r\nBEGIN\r\n") +
           (enableInterrupts ? "  ENABLEINTS;\r\n" : "") +
           "  FOR n := 1 TO 10 DO\r\n    SEROUT(n);\r\n  ENDFOR;\r\n"
           "  WHILE _TXCOUNT <> 0 DO\r\n  ENDWHILE;\r\nEND Ser.\r\n";
}

TEST(SuiteSerial, BufferedOutputDrainsThroughTheInterrupt)
{
    if (!toolsPresent())
        GTEST_SKIP() << "Lumex32, Dravik32 or gpsim missing";
    const RunOutcome o = runPascal(serialProgram(true), "16C74", 200000);
    ASSERT_TRUE(o.built()) << o.errors;
    for (const std::string &failure : invariantFailures(o))
        ADD_FAILURE() << failure;
    EXPECT_EQ(o.value("N"), 10);
}

// Without ENABLEINTS no transmit interrupt ever comes: SEROUT sends directly then.
TEST(SuiteSerial, BufferedOutputWithInterruptsOffEnds)
{
    if (!toolsPresent())
        GTEST_SKIP() << "Lumex32, Dravik32 or gpsim missing";
    const RunOutcome o = runPascal(serialProgram(false), "16C74", 200000);
    ASSERT_TRUE(o.built()) << o.errors;
    for (const std::string &failure : invariantFailures(o))
        ADD_FAILURE() << failure;
    EXPECT_EQ(o.value("N"), 10);
    EXPECT_EQ(o.value("_TXCOUNT"), 0);
}

INSTANTIATE_TEST_SUITE_P(Devices, SuiteStringInterrupts, ::testing::Values("16C74", "16C63"));

INSTANTIATE_TEST_SUITE_P(
    Devices, SuiteInterrupts,
    ::testing::Values(InterruptRun{"16C84", false, nullptr}, InterruptRun{"16C71", false, nullptr},
                      InterruptRun{"16C74", false, nullptr}, InterruptRun{"16C63", false, nullptr},
                      InterruptRun{"16C84", true, nullptr}, InterruptRun{"16C71", true, nullptr},
                      InterruptRun{"16C74", true, nullptr}, InterruptRun{"16C63", true, nullptr}),
    [](const ::testing::TestParamInfo<InterruptRun> &info) {
        return std::string("p") + info.param.device +
               (info.param.arithmeticInIsr ? "_arithmetic" : "_counting");
    });

} // namespace
