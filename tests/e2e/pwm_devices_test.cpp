// PWMPORT1 and PWMPORT2 are the duty registers of the CCP modules at fixed addresses: a
// program that imports one for a device without that module must not build, because its
// start-up code and its duty writes would land in that device's RAM or on registers it does
// not have (gpsim halts on TRISC of the 16C84). The 16C62 builds with CCP1 but is not run:
// the start-up code clears CCPR2L as well, a register the 16C62 leaves unimplemented, which
// the chip ignores and gpsim halts on.
#include "tests/e2e/e2e_program.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace e2e;

std::string pwmProgram(const std::string &device, const std::string &imports)
{
    std::string text = "PROGRAM Pwm;\r\nDEVICE = " + device + ";\r\nIMPORT " + imports +
                       ";\r\nDEFINE PROCCLOCK = 4000000;\r\n       PWMPORT = 4;\r\n"
                       "IMPLEMENTATION\r\nVAR v0, v1, v2, v3, v4, v5, v6, v7, v8, v9: byte;\r\n"
                       "BEGIN\r\n  v9 := 7;\r\n  PWMPORT1 := 64;\r\n";
    if (imports.find("PWMPORT2") != std::string::npos)
        text += "  PWMPORT2 := 192;\r\n";
    return text + "END Pwm.\r\n";
}

TEST(PwmDevices, ImportNeedsTheDevicesCcpModule)
{
    if (!toolsPresent())
        GTEST_SKIP() << "Lumex32, Dravik32 or gpsim missing";
    struct Case {
        const char *device;
        const char *imports;
        const char *refused;
        bool run;
    };
    // clang-format off
    const Case cases[] = {
        {"16C84", "PWMPORT1", "no PWMPORT1 in this device", false},
        {"16C71", "PWMPORT1", "no PWMPORT1 in this device", false},
        {"16C620", "PWMPORT1", "no PWMPORT1 in this device", false},
        {"16C62", "PWMPORT1, PWMPORT2", "no PWMPORT2 in this device", false},
        {"16C62", "PWMPORT1", nullptr, false},
        {"16C63", "PWMPORT1", nullptr, true},
        {"16C74", "PWMPORT1, PWMPORT2", nullptr, true},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.device) + ": " + c.imports);
        const RunOutcome o = runPascal(pwmProgram(c.device, c.imports), c.device, 20000);
        if (c.refused) {
            EXPECT_EQ(o.compileExit, 1);
            EXPECT_NE(o.errors.find(std::string(") : Error: ") + c.refused), std::string::npos)
                << o.errors;
            continue;
        }
        ASSERT_TRUE(o.built()) << o.errors;
        if (!c.run)
            continue;
        for (const std::string &failure : invariantFailures(o))
            ADD_FAILURE() << failure;
        EXPECT_EQ(o.value("V9"), 7);
        EXPECT_EQ(o.sim.reg(0x15), 64);                      // CCPR1L
        EXPECT_EQ(o.sim.reg(0x17).value_or(0) & 0x0F, 0x0C); // CCP1 in PWM mode
        if (std::string(c.imports).find("PWMPORT2") != std::string::npos) {
            EXPECT_EQ(o.sim.reg(0x1B), 192); // CCPR2L
        }
    }
}

} // namespace
