// The A/D channels of ADCPORT run on the chip model: the start-up code must make every
// scanned channel an analog pin, so each GETADC reads the voltage on its pin. The pins get
// distinct voltages; the values are compared as a set, because gpsim takes its sample after
// the tick has already selected the next channel (the chip samples when GO is set), which
// turns the channel-to-cell order by one in the model.
#include "tests/e2e/e2e_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace e2e;

// gpsim's pin of channel k: AN0..AN3 on RA0..RA3, AN4 on RA5, AN5..AN7 on RE0..RE2.
std::string channelPin(int k)
{
    if (k < 4)
        return "porta" + std::to_string(k);
    if (k == 4)
        return "porta5";
    return "porte" + std::to_string(k - 5);
}

double channelVolts(int k) { return 0.5 * (k + 1); }

// A voltage source on each of the first n channels.
std::vector<std::string> voltagesOnChannels(int n)
{
    std::vector<std::string> lines{"module library libgpsim_modules"};
    for (int k = 0; k < n; ++k) {
        const std::string source = "V" + std::to_string(k);
        const std::string node = "n" + std::to_string(k);
        lines.push_back("module load pullup " + source);
        lines.push_back(source + ".voltage = " + std::to_string(channelVolts(k)));
        lines.push_back(source + ".resistance = 100.0");
        lines.push_back("node " + node);
        lines.push_back("attach " + node + " " + channelPin(k) + " " + source + ".pin");
    }
    return lines;
}

std::string levelsProgram(const std::string &device, int n)
{
    std::string vars = "VAR ";
    std::string reads;
    for (int k = 1; k <= n; ++k) {
        vars += "a" + std::to_string(k) + (k < n ? ", " : ": byte;\r\n");
        reads += "  a" + std::to_string(k) + " := GETADC(" + std::to_string(k) + ");\r\n";
    }
    return "PROGRAM Levels;\r\nDEVICE = " + device +
           ";\r\nIMPORT SYSTICK, ADCPORT;\r\n"
           "DEFINE PROCCLOCK = 4000000;\r\n       SYSTICK = 1;\r\n       ADCPORT = " +
           std::to_string(n) + ";\r\nIMPLEMENTATION\r\n" + vars +
           "BEGIN\r\n  ENABLEINTS;\r\n  MDELAY(20);\r\n" + reads + "END Levels.\r\n";
}

TEST(AdcChannels, EveryScannedChannelReadsItsPin)
{
    if (!toolsPresent())
        GTEST_SKIP() << "Lumex32, Dravik32 or gpsim missing";
    struct Case {
        const char *device;
        int channels;
    };
    // Each device's steps of the port configuration, on both sides of each step.
    constexpr Case cases[] = {{"16C71", 2}, {"16C71", 3}, {"16C71", 4}, {"16C73", 2},
                              {"16C73", 3}, {"16C73", 5}, {"16C74", 1}, {"16C74", 3},
                              {"16C74", 4}, {"16C74", 6}, {"16C74", 8}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.device) + ", " + std::to_string(c.channels) + " channels");
        const RunOutcome o = runPascal(levelsProgram(c.device, c.channels), c.device, 40000, {},
                                       voltagesOnChannels(c.channels));
        ASSERT_TRUE(o.built()) << o.errors;
        ASSERT_TRUE(o.sim.ok) << o.sim.output;
        EXPECT_EQ(o.sim.output.find("not a configured input"), std::string::npos)
            << "a scanned channel is a digital pin";
        std::vector<int> read;
        std::vector<int> expected;
        for (int k = 1; k <= c.channels; ++k) {
            read.push_back(o.value("A" + std::to_string(k)));
            expected.push_back(static_cast<int>(channelVolts(k - 1) * 255 / 5));
        }
        std::sort(read.begin(), read.end());
        for (size_t i = 0; i < read.size(); ++i)
            EXPECT_NEAR(read[i], expected[i], 2) << "channel value " << i + 1 << " of the set";
    }
}

} // namespace
