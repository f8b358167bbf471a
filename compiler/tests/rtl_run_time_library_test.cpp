// Which routines the library writes, in which order, under which conditions, and the end
// banner's list; the text of a full library assembles with gpasm.
#include "compiler/tests/rtl_sim_harness.h"

#include "compiler/emit/asm_writer.h"
#include "compiler/rtl/run_time_library.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace lumex::rtltest {
namespace {

// Library text goes through the real writer into a string and is compared with exact pieces of
// assembly; no routine runs here. emit() builds a fresh AsmWriter for each call, so no writer
// state carries over from one case to the next. Label events tell which routines were written and
// in what order, while text searches tell what stands inside them, with letter case, column
// padding and CRLF line ends all counting. The last test feeds a full library to gpasm through the
// harness.
struct Emitted {
    std::string text;
    std::vector<std::string> libraryLabels; // the library-label events, in order
};

// The defaults describe a small device: with a ROM end of 1023 the page handling stays out of the
// text, so tests that don't care about pages can leave both numbers alone.
Emitted emit(const LibraryUsage &used, const LibraryConfig &config, int32_t romEnd = 1023,
             int32_t wordCount = 100)
{
    Emitted result;
    std::ostringstream text;
    AsmWriter out;
    out.attach(text);
    out.RomEnd = romEnd;
    out.ProgramWordCount = wordCount;
    // Must be set before EmitLibrary runs, since labels are recorded as they are written. Other
    // event kinds are dropped, which keeps ordinary labels such as _I2Cerr out of the list.
    out.debugEvent = [&](DebugKind kind, const std::string &name, int32_t) {
        if (kind == DebugKind::LibraryLabel)
            result.libraryLabels.push_back(name);
    };
    EmitLibrary(out, used, config);
    result.text = text.str();
    return result;
}

// Sets 25 flags; the banner test counts on that number, so a flag added here changes its expected
// size too.
LibraryUsage everything()
{
    LibraryUsage u;
    u.ROR8 = u.ROL8 = u.SHL8 = u.SHR8 = u.MUL8 = u.DIV8 = true;
    u.AND16 = u.OR16 = u.XOR16 = u.ADD16 = u.NEG16 = u.COMP16 = true;
    u.MUL16 = u.DIV16 = u.SHR16 = u.SHL16 = u.ROL16 = u.ROR16 = true;
    u.BLOCKFILL8 = u.BLOCKCOPY8 = u.HexToStr8 = true;
    u.SOUND = u.I2CRead = u.I2CWrite = u.I2CStatus = true;
    return u;
}

// Gives each device constant a value that switches its routines on. Clock, watchdog and serial
// buffers keep their defaults, and tests that need other values change them on the returned copy.
LibraryConfig allDevices()
{
    LibraryConfig c;
    c.LcdPort = 6;
    c.I2cPort = 7;
    c.I2cClk = 3;
    c.I2cDat = 4;
    c.SwitchP = 5;
    c.AdcPort = 3;
    c.SerPort = 9600;
    return c;
}

TEST(RunTimeLibrary, WithoutUseOnlyTheDelaysAreWritten)
{
    // Empty flags and an untouched configuration: the two delays are expected even though nothing
    // asks for them.
    const Emitted e = emit({}, {});
    EXPECT_EQ(e.libraryLabels, (std::vector<std::string>{"MDELAY", "UDELAY"}));
    const std::string start =
        "\r\n            ; ============ Library ============\r\n\r\nMDELAY:\r\n";
    // rfind with position 0 can match at the very start and nowhere else, so this is a prefix
    // test: the heading has to be the first thing written.
    EXPECT_EQ(e.text.rfind(start, 0), 0u);
}

TEST(RunTimeLibrary, EveryRoutineInTheLibraryOrder)
{
    // Flags alone are not enough for the full list: the LCD, switch, A/D and serial routines come
    // from the configuration, the operators from the flags.
    const Emitted e = emit(everything(), allDevices());
    const std::vector<std::string> expected = {
        "MDELAY",       "UDELAY",       "_BLOCKFILL8", "_BLOCKCOPY8", "_HexToStr8", "_ROR8",
        "_ROL8",        "_SHL8",        "_SHR8",       "_MUL8",       "_DIV8",      "_AND16",
        "_OR16",        "_XOR16",       "_ADD16",      "_NEG16",      "_COMP16",    "_MUL16",
        "_DIV16",       "_SHR16",       "_SHL16",      "_ROL16",      "_ROR16",     "LCDOUT",
        "LCDCTRL",      "LCDINP",       "_LCDWAIT",    "LCDSTAT",     "_I2CSTARTB", "_I2CSTOPB",
        "_I2CSENDBYTE", "_I2CRECVBYTE", "I2CSTAT",     "I2CINP",      "I2COUT",     "SOUND",
        "INP_STABLE",   "INP_RAISE",    "GETADC",      "SERINP",      "SERSTAT",    "SEROUT"};
    // Compares the whole vector, so a missing, doubled or misplaced routine fails. The 42 names
    // are 2 delays, 21 flag-driven operator and block routines, and 19 for devices, bus and sound.
    EXPECT_EQ(e.libraryLabels, expected);
    // _I2Cerr is an ordinary label (with a label event of its own) before the start routine.
    EXPECT_LT(e.text.find("\r\n_I2Cerr:\r\n"), e.text.find("\r\n_I2CSTARTB:\r\n"));
    // The label keeps its mixed case and the descriptive comment follows on the very next line.
    EXPECT_NE(e.text.find("_HexToStr8:\r\n            ; == convert byte to hex-string ==\r\n"),
              std::string::npos);
}

TEST(RunTimeLibrary, EachFlagWritesItsRoutineOnce)
{
    struct FlagCase {
        bool LibraryUsage::*flag;
        const char *routine;
    };
    // clang-format off
    const FlagCase cases[] = {
        {&LibraryUsage::DIV8, "_DIV8"},   {&LibraryUsage::MUL16, "_MUL16"},
        {&LibraryUsage::NEG16, "_NEG16"}, {&LibraryUsage::HexToStr8, "_HexToStr8"},
        {&LibraryUsage::SOUND, "SOUND"},  {&LibraryUsage::I2CStatus, "I2CSTAT"},
    };
    // clang-format on
    for (const FlagCase &c : cases) {
        SCOPED_TRACE(c.routine);
        LibraryUsage used;
        // c.flag binds before the .* operator, so this sets the one member the table row points to
        // and leaves the others at their defaults.
        used.*c.flag = true;
        // The configuration stays at its defaults, so SOUND and I2CSTAT have to appear on the
        // strength of their flags, with no port set.
        const Emitted e = emit(used, {});
        int count = 0;
        // Each comparison adds 0 or 1. Counting, rather than searching, also catches a routine
        // written twice.
        for (const std::string &label : e.libraryLabels)
            count += label == c.routine;
        EXPECT_EQ(count, 1);
    }
}

TEST(RunTimeLibrary, DevicesFollowTheirSystemConstants)
{
    struct DeviceCase {
        const char *what;
        LibraryConfig config;
        const char *routine;
        bool written;
    };
    // lcdUndefined is never changed. It stands for any undefined device, which is why the SERPORT
    // undefined row can use it as well.
    LibraryConfig lcd0, lcdUndefined, serial0, switch0, switch1, adc0, adc2;
    lcd0.LcdPort = 0;
    serial0.SerPort = 0;
    switch0.SwitchP = 0;
    switch1.SwitchP = 1;
    adc0.AdcPort = 0;
    adc2.AdcPort = 2;
    // clang-format off
    const DeviceCase cases[] = {
        {"LCDPORT 0", lcd0, "LCDOUT", true},
        {"LCDPORT undefined", lcdUndefined, "LCDOUT", false},
        {"SERPORT 0", serial0, "SEROUT", true},
        {"SERPORT undefined", lcdUndefined, "SERINP", false},
        {"SWITCHP 0", switch0, "INP_STABLE", false},
        {"SWITCHP 1", switch1, "INP_RAISE", true},
        {"ADCPORT 0", adc0, "GETADC", false},
        {"ADCPORT 2", adc2, "GETADC", true},
    };
    // clang-format on
    for (const DeviceCase &c : cases) {
        SCOPED_TRACE(c.what);
        // No usage flags are passed, so the device constant alone decides whether the routine
        // appears.
        const Emitted e = emit({}, c.config);
        bool found = false;
        for (const std::string &label : e.libraryLabels)
            found = found || label == c.routine;
        EXPECT_EQ(found, c.written);
    }
}

TEST(RunTimeLibrary, I2cBaseRoutinesComeWithAnyI2cRoutine)
{
    LibraryUsage read;
    // I2CWrite stays off, so that I2COUT must be absent while its two sister routines are present.
    read.I2CRead = read.I2CStatus = true;
    const Emitted e = emit(read, allDevices());
    EXPECT_NE(e.text.find("\r\nI2CINP:\r\n"), std::string::npos);
    EXPECT_NE(e.text.find("\r\nI2CSTAT:\r\n"), std::string::npos);
    EXPECT_EQ(e.text.find("\r\nI2COUT:\r\n"), std::string::npos);
    // The shared byte routine has no flag of its own; it has to come along with the routines that
    // were asked for.
    EXPECT_NE(e.text.find("\r\n_I2CRECVBYTE:\r\n"), std::string::npos);
    // The reverse case: a configured bus without any I2C flag must not pull in the shared
    // routines.
    EXPECT_EQ(emit({}, allDevices()).text.find("_I2CSTARTB"), std::string::npos);
}

// Up to 5 MHz a bus pause is five NOPs; above, a call of uDelay with the count 1.
TEST(RunTimeLibrary, I2cPausesFollowTheClock)
{
    LibraryUsage used;
    used.I2CStatus = true;
    LibraryConfig config = allDevices();
    // At 4 MHz an instruction cycle takes 4 clocks, or 1 microsecond, so the five NOPs pause for 5
    // microseconds.
    config.ProcClock = 4000000;
    const std::string slow = emit(used, config).text;
    // The search is case-sensitive. The UDELAY: label of the routine itself is in the text at any
    // clock and does not match; a call, written uDelay, would.
    EXPECT_EQ(slow.find("uDelay"), std::string::npos);
    EXPECT_NE(slow.find("            NOP\r\n            NOP\r\n            NOP\r\n"
                        "            NOP\r\n            NOP\r\n"),
              std::string::npos);
    config.ProcClock = 8000000;
    const std::string fast = emit(used, config).text;
    // The count 1 goes to the parameter stack before the call: W is loaded, the stack pointer
    // moves down, then W is stored where it points.
    EXPECT_NE(fast.find("            MOVLW     1\r\n            DECF      _STKPTR\r\n"
                        "            MOVWF     _STACK\r\n            CALL      uDelay\r\n"),
              std::string::npos);
}

TEST(RunTimeLibrary, DelayTextAtFourMegahertz)
{
    const std::string text = emit({}, {}).text;
    // The inner loop starts at 0FAh = 250 and takes 4 cycles a pass, about 1000 cycles or 1 ms at
    // 4 MHz. _ACCALO and _ACCAHI count the outer passes; when _ACCALO reaches 0 and _ACCAHI does
    // not, the next decrement wraps _ACCALO to 0FFh, which gives 256 more passes. Labels are upper
    // case while the jumps keep mixed case, so the strings must differ in that way.
    const std::string inner = "$MDELAY1:\r\n            MOVLW     0FAh\r\n"
                              "            MOVWF     _ACCBLO\r\n$MDELAY2:\r\n"
                              "            NOP\r\n            decfsz    _ACCBLO\r\n"
                              "            goto      $MDelay2\r\n"
                              "            decfsz    _ACCALO\r\n"
                              "            goto      $MDelay1\r\n"
                              "            decfsz    _ACCAHI\r\n"
                              "            goto      $MDelay1\r\n            RETURN\r\n";
    EXPECT_NE(text.find(inner), std::string::npos);
    EXPECT_NE(text.find("$UDELAY1:\r\n            MOVLW     002h\r\n"), std::string::npos);
}

TEST(RunTimeLibrary, WatchdogClearsInWaits)
{
    LibraryConfig config = allDevices();
    config.WatchdogOn = true;
    const std::string with = emit(everything(), config).text;
    // The clear sits at the outer label, so it runs once per pass of roughly a millisecond and not
    // in every turn of the inner loop.
    EXPECT_NE(with.find("$MDELAY1:\r\n            CLRWDT\r\n"), std::string::npos);
    EXPECT_NE(with.find("SERINP:\r\n            CLRWDT\r\n"), std::string::npos);
    EXPECT_NE(with.find("SEROUT:\r\n            CLRWDT\r\n"), std::string::npos);
    EXPECT_NE(with.find("_LCDINPX:\r\n            CLRWDT\r\n"), std::string::npos);
    // Same flags and devices with the watchdog setting left at its default: not one CLRWDT may
    // remain anywhere in the text.
    EXPECT_EQ(emit(everything(), allDevices()).text.find("CLRWDT"), std::string::npos);
}

// A routine that would start just below the 2K boundary moves to 800h, and jumps near the
// boundary select their page.
TEST(RunTimeLibrary, PageRuleOnLargeDevices)
{
    LibraryUsage used;
    used.DIV16 = true;
    // 800h is 2048, so a library starting at word 2020 has 28 words left in the first page.
    const std::string text = emit(used, {}, 4095, 2020).text;
    EXPECT_NE(text.find("\r\n            ORG       800h\r\n\r\nMDELAY:"), std::string::npos);
    EXPECT_NE(text.find("XPAGE     $MDelay"), std::string::npos);
    // The same word count with a ROM end of 1023 gives no page lines, which shows that the device
    // size switches the rule on.
    EXPECT_EQ(emit(used, {}, 1023, 2020).text.find("XPAGE"), std::string::npos);
}

TEST(RunTimeLibrary, ImportedRoutinesInTheBannerOrder)
{
    EXPECT_TRUE(ImportedLibraryLines({}).empty());
    LibraryUsage some;
    // The flags are set in scrambled order on purpose to show that the banner order is fixed. It
    // also differs from the library order: HexStr comes before BlockFill8 here, whereas
    // _BLOCKFILL8 is written before _HexToStr8.
    some.COMP16 = some.HexToStr8 = some.ADD16 = some.I2CStatus = some.BLOCKFILL8 = true;
    EXPECT_EQ(ImportedLibraryLines(some),
              (std::vector<std::string>{"; Convert to hex string HexStr",
                                        "; Fill block   BlockFill8", "; Add          word ADD16",
                                        "; Compare      word COMP16", "; I2C Bus status"}));
    // One line for each of the 25 flags that everything() sets.
    EXPECT_EQ(ImportedLibraryLines(everything()).size(), 25u);
}

// Every routine of a full library, with and without serial buffers and watchdog, is valid
// assembly for an independent assembler.
TEST(RunTimeLibrary, FullLibraryAssembles)
{
    if (!peersAvailable())
        GTEST_SKIP() << "gpasm not installed";
    for (const bool buffered : {false, true}) {
        SCOPED_TRACE(buffered ? "buffered" : "unbuffered");
        LibraryConfig config = allDevices();
        // One switch drives watchdog, clock and buffers together. The 20 MHz variant is above the
        // 5 MHz limit for NOP pauses, so both forms of the I2C pause get assembled.
        config.WatchdogOn = buffered;
        config.ProcClock = buffered ? 20000000 : 4000000;
        config.RxBuff = buffered ? 8 : 0;
        config.TxBuff = buffered ? 16 : 0;
        // No cases are added; the program is needed for its cell equates and for the renaming of
        // names with a dollar sign that gpasm requires.
        SimProgram program;
        const std::string source = program.source(libraryText(everything(), config));
        kit::test::GpasmOptions options;
        options.processor = "16c74";
        const kit::test::GpasmResult assembled = kit::test::runGpasm(source, options);
        // EXPECT rather than ASSERT lets the second variant be tried when the first fails.
        EXPECT_TRUE(assembled.ok) << assembled.messages;
    }
}

} // namespace
} // namespace lumex::rtltest
