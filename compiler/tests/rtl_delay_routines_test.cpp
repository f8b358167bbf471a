// MDELAY and UDELAY measured in gpsim: the instruction cycles from the CALL to the
// instruction after it, at 4 MHz and 20 MHz (one instruction cycle is four clocks).
#include "compiler/tests/rtl_sim_harness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace lumex::rtltest {
namespace {

class DelayRoutines : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!peersAvailable())
            GTEST_SKIP() << "gpasm or gpsim not installed";
    }

    // Cycles of "call routine" at 110h with the bytes pushed before it; -1 when the run did not
    // reach the instruction behind the call.
    // With `libraryOrg` the library starts there, with page handling (a 4K device).
    static long long measure(const std::string &routine, const std::vector<int> &pushed,
                             int32_t clock, int libraryOrg = -1)
    {
        LibraryConfig config;
        config.ProcClock = clock;
        std::string source = "        list p=16c74\n        radix dec\n" + cellEquates();
        source += "        org 0\n        goto main\n        org 4\n        retfie\nmain:\n";
        source += "        movlw 80h\n        movwf _STKPTR\n        clrf FLAGS\n";
        for (int value : pushed) {
            source += "        movlw " + std::to_string(value) + "\n";
            source += "        decf _STKPTR, f\n        movwf _STACK\n";
        }
        source += "        goto measured\n        org 110h\nmeasured:\n";
        if (libraryOrg >= 0)
            source += "        DATA 0x118A + (((" + routine + ") >= 0x800) * 0x400)\n";
        source += "        call " + routine + "\nbehind:\n        goto behind\n";
        if (libraryOrg >= 0)
            source += "        org " + std::to_string(libraryOrg) + "\n";
        source += forGpasm(libraryOrg >= 0 ? libraryText({}, config, 4095, libraryOrg)
                                           : libraryText({}, config));
        source += "        end\n";
        kit::test::GpasmOptions options;
        options.processor = "16c74";
        const kit::test::GpasmResult assembled = kit::test::runGpasm(source, options);
        if (!assembled.ok) {
            ADD_FAILURE() << assembled.messages;
            return -1;
        }
        kit::test::TempDir dir("kit-rtl-delay");
        const std::string hex = dir.write("prog.hex", assembled.hexText);
        const int call = libraryOrg >= 0 ? 0x111 : 0x110;
        const std::string script = dir.write(
            "run.stc", "break c 20000000\nbreak e " + std::to_string(call) + "\nbreak e " +
                           std::to_string(call + 1) + "\nrun\ncycles\nrun\ncycles\nquit\n");
        const kit::test::ProgramResult ran =
            kit::test::runProgram("gpsim", {"-i", "-p", "p16c74", "-c", script, hex}, dir.path(),
                                  std::chrono::milliseconds(60000));
        // "cycles" prints "<decimal> = 0x<hex>".
        std::vector<long long> stamps;
        std::istringstream lines(ran.out);
        std::string line;
        while (std::getline(lines, line)) {
            const std::size_t eq = line.find(" = 0x");
            if (eq == std::string::npos)
                continue;
            std::size_t begin = line.rfind(' ', eq - 1);
            begin = begin == std::string::npos ? 0 : begin + 1;
            stamps.push_back(std::atoll(line.substr(begin, eq - begin).c_str()));
        }
        if (stamps.size() != 2 || ran.out.find("Execution at") == std::string::npos)
            return -1;
        return stamps[1] - stamps[0];
    }
};

struct MsCase {
    int32_t clock;
    int ms;
};

// Within 1 % of n milliseconds (a few cycles for the call itself), also for counts whose low
// byte is 0: MDELAY(256) is 256 ms, MDELAY(0) returns at once.
TEST_F(DelayRoutines, MDelayLastsTheGivenMilliseconds)
{
    for (const MsCase c :
         {MsCase{4000000, 1}, MsCase{4000000, 10}, MsCase{4000000, 255}, MsCase{4000000, 256},
          MsCase{4000000, 1000}, MsCase{20000000, 1}, MsCase{20000000, 10}, MsCase{20000000, 256},
          MsCase{20000000, 300}, MsCase{8000000, 10}, MsCase{10000000, 10}}) {
        SCOPED_TRACE(std::to_string(c.ms) + " ms at " + std::to_string(c.clock) + " Hz");
        const long long cycles = measure("MDELAY", {c.ms >> 8, c.ms & 0xFF}, c.clock);
        const long long expected = static_cast<long long>(c.ms) * (c.clock / 4000);
        EXPECT_NEAR(static_cast<double>(cycles), static_cast<double>(expected),
                    expected / 100.0 + 20);
    }
    SCOPED_TRACE("0 ms");
    const long long zero = measure("MDELAY", {0, 0}, 4000000);
    EXPECT_GE(zero, 0);
    EXPECT_LT(zero, 20);
}

// Placed just below the 2K boundary (the delays straddle it and their jumps carry page lines),
// the loops keep their length: the page is selected once before each inner loop.
TEST_F(DelayRoutines, DelaysKeepTheirLengthAtThePageBoundary)
{
    for (const int org : {2000, 2020, 2030, 2040}) {
        SCOPED_TRACE("library at " + std::to_string(org));
        const long long ms = measure("MDELAY", {0, 10}, 4000000, org);
        EXPECT_NEAR(static_cast<double>(ms), 10000.0, 120.0);
        const long long us = measure("UDELAY", {100}, 4000000, org);
        EXPECT_NEAR(static_cast<double>(us), 99.0 * 10 + 10, 12.0);
    }
}

// UDELAY(n): counts 0 and 1 return at once; above, n - 1 passes of 3 u + 4 cycles, u being
// the microsecond constant (2 at 4 MHz: 10 us a count; 10 at 20 MHz: 6.8 us a count), plus
// about 10 cycles of call and return.
TEST_F(DelayRoutines, UDelayPassesFollowTheClock)
{
    for (const int32_t clock : {4000000, 20000000}) {
        const long long u = MicrosecondDelayConstant(clock);
        for (const int n : {0, 1, 2, 10, 100, 255}) {
            SCOPED_TRACE(std::to_string(n) + " at " + std::to_string(clock) + " Hz");
            const long long cycles = measure("UDELAY", {n}, clock);
            ASSERT_GE(cycles, 0);
            const long long expected = n == 0 ? 6 : n == 1 ? 12 : (n - 1) * (3 * u + 4) + 10;
            EXPECT_NEAR(static_cast<double>(cycles), static_cast<double>(expected), 3);
        }
    }
}

} // namespace
} // namespace lumex::rtltest
