// The example programs of examples/ do what their comments say when they run in gpsim: the
// LED on RB0 flashes (checked at points in time), the counter shows its count on PORTB, and
// the digit program shows the patterns through its routines and counts the lit segments.
// At 4 MHz one instruction cycle is 1 microsecond.
#include "tests/e2e/e2e_program.h"

#include <vector>

using namespace e2e;

namespace {

constexpr uint32_t portB = 0x06;
constexpr uint32_t trisB = 0x86;

std::string example(const std::string &name)
{
    return readFileBytes(sourceDir() + "/examples/" + name);
}

} // namespace

TEST(StmtExamples, BlinkFlashesTheLedFiveTimes)
{
    if (!toolsPresent())
        GTEST_SKIP() << "Lumex32, Dravik32 or gpsim missing";
    struct Moment {
        long long cycles;
        int led;
    };
    // On at 0..40 ms, off at 40..80 ms, on again at 80..120 ms.
    for (const Moment m : {Moment{20000, 1}, Moment{60000, 0}, Moment{100000, 1}}) {
        SCOPED_TRACE(m.cycles);
        const RunOutcome o = runPascal(example("blink.pas"), "16C84", m.cycles);
        ASSERT_EQ(o.compileExit, 0) << o.errors;
        ASSERT_TRUE(o.sim.ok) << o.sim.output;
        EXPECT_EQ(o.sim.reg(portB).value_or(0xFF) & 1, m.led);
        EXPECT_EQ(o.sim.reg(trisB), 0xFE);
    }
    const RunOutcome done = runPascal(example("blink.pas"), "16C84", 500000);
    EXPECT_TRUE(done.endedCleanly()) << done.sim.output;
    EXPECT_EQ(done.value("FLASHES"), 5);
    EXPECT_EQ(done.sim.reg(portB).value_or(0xFF) & 1, 0);
}

TEST(StmtExamples, CounterShowsItsCount)
{
    if (!toolsPresent())
        GTEST_SKIP() << "Lumex32, Dravik32 or gpsim missing";
    const RunOutcome early = runPascal(example("counter.pas"), "16C84", 110000);
    ASSERT_EQ(early.compileExit, 0) << early.errors;
    EXPECT_EQ(early.sim.reg(portB).value_or(0xFF) & 0x0F, 4); // 100..125 ms
    const RunOutcome done = runPascal(example("counter.pas"), "16C84", 500000);
    EXPECT_TRUE(done.endedCleanly()) << done.sim.output;
    EXPECT_EQ(done.sim.reg(portB).value_or(0) & 0x0F, 15);
    EXPECT_EQ(done.sim.reg(trisB), 0xF0);
}

TEST(StmtExamples, DigitsCountTheLitSegments)
{
    if (!toolsPresent())
        GTEST_SKIP() << "Lumex32, Dravik32 or gpsim missing";
    const RunOutcome o = runPascal(example("digits.pas"), "16C84", 200000);
    ASSERT_EQ(o.compileExit, 0) << o.errors;
    EXPECT_EQ(o.errors, "");
    EXPECT_TRUE(o.endedCleanly()) << o.sim.output;
    // 6 + 2 + 5 + 5 + 4 + 5 + 6 + 3 + 7 + 6 segments for 0..9, none for 10.
    EXPECT_EQ(o.value("LIT"), 49);
    EXPECT_EQ(o.value("SHOWN"), 11);
    EXPECT_EQ(o.sim.reg(portB), 0);
}
