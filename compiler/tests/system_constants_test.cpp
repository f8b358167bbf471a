// The checks of the library parameters at IMPLEMENTATION and the constants header after them.
#include "compiler/core/system_constants.h"
#include "compiler/core/system_library.h"
#include "compiler/emit/system_banners.h"
#include "compiler/tests/core_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace lumex::test {
namespace {

// Imports and defines on a fresh 16C84-like core with PROCCLOCK 4 MHz, then the checks.
struct ConstCase {
    const char *name;
    // Imported in this order, before the first define of the case.
    std::vector<const char *> imports;
    // Applied in order after PROCCLOCK is set to 4000000, so a PROCCLOCK entry here replaces that
    // value.
    std::vector<std::pair<const char *, int32_t>> defines;
    std::vector<std::string> messages; // a "Fatal: " line ends the checks
};

// Plays a program's imports and defines, runs the final checks and returns the messages logged on
// the way. The case's name is not read here, so a default ConstCase serves as a program without
// imports or defines.
std::vector<std::string> check(const ConstCase &c, CoreFixture &f)
{
    f.core.Device.HasUart = true;
    f.core.Device.HasAdc = true;
    f.core.Device.AdcParams = {0x08, 0x88, 0x09, 4};
    f.core.Device.CcpCount = 2;
    f.start();
    SymbolTable &symbols = f.core.Symbols;
    DefineLibParam(symbols, f.core.Device, symbols.FindSymbol("PROCCLOCK"), 4000000, f.messages);
    for (const char *name : c.imports)
        ImportLibModule(symbols, f.core.Device, name, f.messages);
    for (const auto &[name, value] : c.defines)
        DefineLibParam(symbols, f.core.Device, symbols.FindSymbol(name), value, f.messages);
    // A fatal message is logged before the exception leaves, so swallowing it here keeps the line
    // for the comparison. Just the final checks are covered; a Fatal from a define above would
    // reach the caller.
    try {
        CheckSystemConsts(f.core, f.messages);
    } catch (const CoreMessageLog::Fatal &) {
    }
    return f.messages.lines;
}

// Some limits are narrower than the fixed ranges. At 4 MHz SYSTICK 65 passes and 66 is refused
// with 1..65, while 101 fails the 1..100 range and gives that one message alone. SERPORT 1200 is
// refused at 20 MHz, where 9600 is the lowest rate still offered. A missing SYSTICK value gives
// the range error first and then the Fatal that ends the checks.
TEST(SystemConstants, Checks)
{
    // clang-format off
    const ConstCase cases[] = {
        {"nothing imported", {}, {}, {}},
        {"systick in range", {"SYSTICK"}, {{"SYSTICK", 10}}, {}},
        {"systick out of range", {"SYSTICK"}, {{"SYSTICK", 101}},
         {"Error: define SYSTICK = 1..100 expected"}},
        {"systick not defined", {"SYSTICK"}, {},
         {"Error: define SYSTICK = 1..100 expected", "Fatal: SYSTICK is not defined"}},
        {"systick beyond the timer", {"SYSTICK"}, {{"SYSTICK", 66}},
         {"Error: define SYSTICK = 1..65 expected"}},
        {"systick longest tick", {"SYSTICK"}, {{"SYSTICK", 65}}, {}},
        {"serport 4800", {"SERPORT"}, {{"SERPORT", 4800}}, {}},
        {"serport 300", {"SERPORT"}, {{"SERPORT", 300}},
         {"Error: define SERPORT = 1200 [2400, 9600, 19200] expected"}},
        {"serport beyond the divisor", {"SERPORT"}, {{"SERPORT", 1200}, {"PROCCLOCK", 20000000}},
         {"Error: define SERPORT = 9600 [19200] expected"}},
        {"serport 9600 at 20 MHz", {"SERPORT"}, {{"SERPORT", 9600}, {"PROCCLOCK", 20000000}},
         {}},
        {"lcdport 31", {"LCDPORT"}, {{"LCDPORT", 31}, {"LCD_ROWS", 2}}, {}},
        {"lcdport 32", {"LCDPORT"}, {{"LCDPORT", 32}, {"LCD_ROWS", 2}},
         {"Error: define LCDPORT = 05..$1F expected"}},
        {"lcdport 4", {"LCDPORT"}, {{"LCDPORT", 4}, {"LCD_ROWS", 2}},
         {"Error: define LCDPORT = 05..$1F expected"}},
        {"lcd rows missing", {"LCDPORT"}, {{"LCDPORT", 6}},
         {"Fatal: LCDport imported but LCD_ROWS not defined"}},
        {"adcport 5 of 4", {"ADCPORT"}, {{"ADCPORT", 5}},
         {"Error: define ADCport = 1..4 expected"}},
        {"pwmport 4", {"PWMPORT1"}, {{"PWMPORT", 4}}, {}},
        {"pwmport 2", {"PWMPORT1"}, {{"PWMPORT", 2}},
         {"Error: define PWMPORT = 1; [4, 16] expected"}},
        {"switchp 0", {"SWITCHP"}, {{"SWITCHP", 0}},
         {"Error: define SWITCHP = 1..$1F expected"}},
        {"i2c without clock", {"I2CPORT"}, {{"I2CPORT", 6}},
         {"Fatal: I2CPORT imported but I2CCLK not defined"}},
        {"i2c complete", {"I2CPORT"}, {{"I2CPORT", 6}, {"I2CCLK", 3}, {"I2CDAT", 4}}, {}},
    };
    // clang-format on
    for (const ConstCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A new core for each case, since imports, values and logged lines would otherwise carry
        // over.
        CoreFixture f;
        // The whole list is compared, so an extra message or a different order fails as well.
        EXPECT_EQ(check(c, f), c.messages);
    }
}

TEST(SystemConstants, ProcClockRequired)
{
    CoreFixture f;
    // Starting the core leaves PROCCLOCK undefined, so the checks stop with this single line.
    f.start();
    EXPECT_THROW(CheckSystemConsts(f.core, f.messages), CoreMessageLog::Fatal);
    EXPECT_EQ(f.messages.lines,
              (std::vector<std::string>{"Fatal: PROCCLOCK must be defined (in Hertz)"}));
}

TEST(SystemConstants, HeaderAndShadowCells)
{
    CoreFixture f;
    f.core.Device.DeviceText = "DEVICE 16C84, WDT_ON";
    check(ConstCase{}, f);
    EXPECT_EQ(f.core.Consts.ProcClock, 4000000);
    // This is the preset STACKSIZE, as the case defines none.
    EXPECT_EQ(f.core.Consts.StackSize, 6);
    // SYSTICK was neither imported nor defined, which leaves -1 here.
    EXPECT_EQ(f.core.Consts.SysTick, -1);
    EXPECT_TRUE(f.lines().empty()); // the checks write nothing; the header follows them
    // The clock comes from the checked constants, so CheckSystemConsts has to run first; its
    // 4000000 reappears in the $$_PROCCLK line.
    EmitConstantsHeader(f.out, f.core.Device.DeviceText, f.core.Consts.ProcClock);
    const std::vector<std::string> expected = {
        "; ++++++++++++++++++++++++++++++++++++++++++++++++++++++++++",
        "; Constants and Variables definition",
        "; ++++++++++++++++++++++++++++++++++++++++++++++++++++++++++",
        "",
        "DEVICE 16C84, WDT_ON",
        "$$_PROCCLK 4000000",
        "",
        "; ============ Internal used memory ============",
        "",
    };
    EXPECT_EQ(f.trimmed(), expected);
    EXPECT_FALSE(IsVisible(f.core.Symbols, "$_ACCAHI")); // DATA 0Ch..2Fh: 35 bytes

    // A second core with data memory 20h..7Fh, a span of 95 against 35 above, where the shadow
    // cells do become visible. The range must be set before check is called, because the checks
    // run inside it.
    CoreFixture big;
    big.core.Device.DataStart = 0x20;
    big.core.Device.DataEnd = 0x7F;
    check(ConstCase{}, big);
    EXPECT_TRUE(IsVisible(big.core.Symbols, "$_ACCAHI"));
    EXPECT_TRUE(IsVisible(big.core.Symbols, "$_FLAGS"));
}

} // namespace
} // namespace lumex::test
