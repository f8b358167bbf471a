// The system library: the preset table's order and visibility, IMPORT with its companions,
// and DEFINE with its checks.
#include "compiler/core/device_description.h"
#include "compiler/core/system_library.h"
#include "compiler/tests/core_fixture.h"

#include <gtest/gtest.h>

namespace lumex::test {
namespace {

// Tests the library's preset symbols, the IMPORT of modules and the DEFINE of parameters on a real
// symbol table. Each test gets a new fixture with the presets entered and a data area of 0Ch..2Fh,
// and sets the device's features where an import depends on them. Importing and defining work on
// entries already in the table: they make hidden ones visible or store a value. Complaints collect
// in the message log, and a fatal one is thrown as well.
struct LibraryFixture : ::testing::Test {
    LibraryFixture()
    {
        device.DataStart = 0x0C;
        device.DataEnd = 0x2F;
        PresetSystemSymbols(symbols);
    }
    // Gives 0 for an unknown name; finding an active entry also marks it as referenced.
    int index(const char *name) { return symbols.FindSymbol(name); }
    void define(const char *name, int32_t value)
    {
        DefineLibParam(symbols, device, index(name), value, messages);
    }
    SymbolTable symbols;
    DeviceValues device;
    CoreMessageLog messages;
};

TEST_F(LibraryFixture, PresetOrderAndVisibility)
{
    EXPECT_EQ(index("FALSE"), 1);
    EXPECT_EQ(index("_SAVEW"), 4);
    EXPECT_LT(index("_ACCDLO"), index("_I2CADR"));
    // The receive cells stand in falling order, 32 before 1, and ahead of the transmit cells; the
    // channels rise from 1 to 8.
    EXPECT_LT(index("_RXBUFF32"), index("_RXBUFF1"));
    EXPECT_LT(index("_RXBUFF1"), index("_TXBUFF16"));
    EXPECT_LT(index("_ADCCHAN1"), index("_ADCCHAN8"));
    // Cell 32 is the last one, which matches the largest size that DEFINE accepts for RXBUFF.
    EXPECT_EQ(index("_RXBUFF33"), 0);
    // One empty record separates the presets from the program's names.
    EXPECT_EQ(index("_ADCCHAN8"), symbols.SymbolCount - 1);
    EXPECT_TRUE(symbols.entry(symbols.SymbolCount).Name.empty());
    // The record after the count has not been entered yet, and its value reads -1, not 0.
    EXPECT_EQ(symbols.entry(symbols.SymbolCount + 1).Value, -1);

    EXPECT_TRUE(IsVisible(symbols, "PROCCLOCK"));
    EXPECT_TRUE(IsVisible(symbols, "MDELAY"));
    // TIMER is in the table from the start but stays hidden until SYSTICK is imported.
    EXPECT_FALSE(IsVisible(symbols, "TIMER"));
    EXPECT_FALSE(IsVisible(symbols, "$_ACCAHI"));
    // These values are there before any DEFINE, so a program that sets no STACKSIZE gets 6.
    EXPECT_EQ(LibraryValue(symbols, "STACKSIZE"), 6);
    EXPECT_EQ(LibraryValue(symbols, "PWMPORT2"), 27);
    EXPECT_EQ(LibraryValue(symbols, "_STKPTR"), 4);
    const SymbolEntry &sound = symbols.entry(index("SOUND"));
    ASSERT_EQ(sound.Params.size(), 3u);
    EXPECT_EQ(sound.Params[0].TypeCode, TypeCode::Bit8);
    // Params counts from 0, so this is the third parameter.
    EXPECT_EQ(symbols.entry(index("I2CINP")).Params[2].Kind, SymbolKind::VarParam);
}

TEST_F(LibraryFixture, ImportMakesCompanionsVisible)
{
    struct Case {
        const char *module;
        std::vector<const char *> companions;
    };
    // clang-format off
    const Case cases[] = {
        {"SYSTICK", {"TIMER", "TIMFLAG"}},
        {"PWMPORT1", {"PWMPORT"}},
        {"LCDPORT", {"LCDOUT", "LCDCTRL", "LCDINP", "LCDSTAT", "LCD_ROWS"}},
        {"SWITCHP", {"_NEWP", "_OLDP", "PORT_STABLE", "_CHANGEP", "INP_STABLE", "INP_RAISE"}},
        {"I2CPORT", {"I2CINP", "I2CSTAT", "I2COUT", "I2CCLK", "I2CDAT", "_I2CADR"}},
    };
    // clang-format on
    device.CcpCount = 2;
    // The five imports go into the same table, so the empty log at the end also shows that none of
    // them clashes with an earlier one.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.module);
        ImportLibModule(symbols, device, c.module, messages);
        EXPECT_TRUE(IsVisible(symbols, c.module));
        for (const char *name : c.companions)
            EXPECT_TRUE(IsVisible(symbols, name)) << name;
    }
    EXPECT_TRUE(symbols.entry(index("_I2CADR")).Referenced);
    EXPECT_TRUE(messages.lines.empty());
}

TEST_F(LibraryFixture, ImportErrors)
{
    // PROCCLOCK is visible without an import, so importing it is reported as a duplicate.
    ImportLibModule(symbols, device, "PROCCLOCK", messages);
    ImportLibModule(symbols, device, "NOSUCH", messages);
    ImportLibModule(symbols, device, "SERPORT", messages);
    ImportLibModule(symbols, device, "ADCPORT", messages);
    EXPECT_EQ(messages.lines, (std::vector<std::string>{"Error: Duplicate import PROCCLOCK",
                                                        "Error: undefined import NOSUCH",
                                                        "Error: no serial port in this device",
                                                        "Error: no ADC in this device"}));
    // A refused import leaves the module hidden, and its companion SERINP too.
    EXPECT_FALSE(IsVisible(symbols, "SERPORT"));
    EXPECT_FALSE(IsVisible(symbols, "SERINP"));
    EXPECT_FALSE(IsVisible(symbols, "ADCPORT"));

    // The same imports succeed once the device has the hardware: the refusals above left nothing
    // behind that would block a second try.
    device.HasUart = true;
    device.HasAdc = true;
    ImportLibModule(symbols, device, "SERPORT", messages);
    ImportLibModule(symbols, device, "ADCPORT", messages);
    EXPECT_TRUE(IsVisible(symbols, "RXBUFF"));
    EXPECT_TRUE(IsVisible(symbols, "GETADC"));
}

// The PWM outputs are fixed registers of the CCP modules; on a device without them those
// addresses are RAM or nothing, so the import is refused.
TEST_F(LibraryFixture, PwmImportNeedsItsCcpModule)
{
    struct Case {
        int32_t modules;
        bool pwm1, pwm2;
    };
    constexpr Case cases[] = {{0, false, false}, {1, true, false}, {2, true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.modules);
        // Each case needs its own table and log, because names made visible by one case would stay
        // visible in the next. The device is shared, and CcpCount is set anew each time.
        SymbolTable table;
        PresetSystemSymbols(table);
        CoreMessageLog log;
        device.CcpCount = c.modules;
        ImportLibModule(table, device, "PWMPORT1", log);
        ImportLibModule(table, device, "PWMPORT2", log);
        EXPECT_EQ(IsVisible(table, "PWMPORT1"), c.pwm1);
        EXPECT_EQ(IsVisible(table, "PWMPORT2"), c.pwm2);
        // PWMPORT comes with PWMPORT1, so one module is enough for it, and the refusal of PWMPORT2
        // does not hide it again.
        EXPECT_EQ(IsVisible(table, "PWMPORT"), c.pwm1);
        // Built in the order of the two imports; with one module just the PWMPORT2 line is
        // expected.
        std::vector<std::string> expected;
        if (!c.pwm1)
            expected.push_back("Error: no PWMPORT1 in this device");
        if (!c.pwm2)
            expected.push_back("Error: no PWMPORT2 in this device");
        EXPECT_EQ(log.lines, expected);
    }
}

TEST_F(LibraryFixture, DefineChecks)
{
    struct Case {
        const char *name;
        int32_t value;
        std::vector<std::string> messages;
        // The value read back after the define. An error does not prevent storing: I2CPORT 21 is
        // reported and still kept as 21. STACKSIZE 0 is the one value replaced, by 4, while 2
        // draws the same warning and stays 2.
        int32_t stored;
    };
    // clang-format off
    const Case cases[] = {
        {"STACKSIZE", 0, {"Warning: StackSize is to small"}, 4},
        {"STACKSIZE", 2, {"Warning: StackSize is to small"}, 2},
        {"STACKSIZE", 8, {}, 8},
        {"I2CPORT", 21, {"Error: illegal port adr"}, 21},
        {"I2CCLK", 8, {"Error: illegal bit adr"}, 8},
        {"I2CDAT", 7, {}, 7},
        {"RXBUFF", 3, {"Error: define RxBuff = 0 [4..32] expected"}, 3},
        {"RXBUFF", 0, {}, 0},
        {"TXBUFF", 17, {"Error: define TxBuff = 0 [4..16] expected"}, 17},
        {"LCD_ROWS", 3, {"Error: define LCD_Rows = 1, 2 or 4 expected"}, 3},
        {"LCD_ROWS", 4, {}, 4},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.value));
        // The log lives through the whole loop, so the lines of the previous case have to go
        // first.
        messages.lines.clear();
        define(c.name, c.value);
        EXPECT_EQ(messages.lines, c.messages);
        EXPECT_EQ(LibraryValue(symbols, c.name), c.stored);
    }
    // RXBUFF was defined as 3 and then as 0 above; neither uncovers a buffer cell.
    EXPECT_FALSE(IsVisible(symbols, "_RXBUFF1"));
    // The data area spans 2Fh - 0Ch = 35, so a stack of 35 does not fit and the define throws.
    EXPECT_THROW(define("STACKSIZE", 35), CoreMessageLog::Fatal);
    EXPECT_EQ(messages.lines.back(), "Fatal: Stacksize exceeds processor ram");
}

TEST_F(LibraryFixture, DefineMakesBufferAndChannelCellsVisible)
{
    // No SERPORT import is needed here: the define itself uncovers as many cells as its value,
    // plus _RXINP and _RXOUTP.
    define("RXBUFF", 8);
    for (int k = 1; k <= 8; ++k)
        EXPECT_TRUE(IsVisible(symbols, "_RXBUFF" + std::to_string(k))) << k;
    EXPECT_FALSE(IsVisible(symbols, "_RXBUFF9"));
    EXPECT_TRUE(IsVisible(symbols, "_RXINP"));
    EXPECT_TRUE(IsVisible(symbols, "_RXOUTP"));
    define("TXBUFF", 4);
    EXPECT_TRUE(IsVisible(symbols, "_TXBUFF4"));
    EXPECT_TRUE(IsVisible(symbols, "_TXCOUNT"));
    // Channels: only with an A/D converter, at most the eight cells there are.
    define("ADCPORT", 10);
    EXPECT_FALSE(IsVisible(symbols, "_ADCCHAN1"));
    // The same define is repeated with a converter present; the value 10 now uncovers the cells up
    // to the eighth.
    device.HasAdc = true;
    define("ADCPORT", 10);
    EXPECT_TRUE(IsVisible(symbols, "_ADCCHAN8"));
    // DEFINE takes 10 channels without a message; the range of ADCPORT is tested later, by
    // CheckSystemConsts.
    EXPECT_TRUE(messages.lines.empty());
}

} // namespace
} // namespace lumex::test
