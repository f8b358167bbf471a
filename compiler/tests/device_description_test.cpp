// Device description reader: line formats, messages, file look-up, and the shipped files'
// values against the devices' data sheets (cross-checked with gputils' definitions).
#include "compiler/core/device_description.h"

#include "tests/support/kit_locations.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>

namespace lumex {
namespace {

namespace fs = std::filesystem;

// Keeps what the reader reports. FatalError returns instead of throwing, so after a fatal message
// the reader itself has to stop and return false. The optional tells "no fatal message" from an
// empty one, and it holds just the latest.
struct RecordingHost : DeviceFileHost {
    std::vector<std::string> errors;
    std::optional<std::string> fatal;
    std::vector<std::string> hidden;
    void Error(const std::string &m) override { errors.push_back(m); }
    void FatalError(const std::string &m) override { fatal = m; }
    void HideSystemSymbol(const std::string &n) override { hidden.push_back(n); }
};

// Runs each case in a fresh current directory, restored afterwards.
class DeviceFileTest : public ::testing::Test {
protected:
    // The reader looks in the current directory first, so each test moves into its own empty
    // directory. The old path must be taken before the change, since TearDown goes back to it.
    void SetUp() override
    {
        m_oldDir = fs::current_path();
        fs::current_path(m_dir.path());
    }
    // Runs before the members are destroyed, so the process has left m_dir by the time that
    // directory goes away.
    void TearDown() override { fs::current_path(m_oldDir); }

    // Writes the description into the current directory and reads it back. It resets neither
    // values nor host, so a test that reads more than once clears them itself; otherwise results
    // of the earlier read could pass for new ones.
    bool read(const std::string &deviceText, const std::string &fileText,
              const std::string &fileName = "P16X1.dsc")
    {
        m_dir.write(fileName, fileText);
        return ReadDeviceFile(deviceText, values, host, search);
    }

    kit::test::TempDir m_dir{"device-file"};
    fs::path m_oldDir;
    DeviceValues values;
    RecordingHost host;
    DeviceFileSearch search;
};

// The four lines a description cannot do without. The ROM end $7FF is 2047, just large enough that
// _SAVPCL is not hidden.
constexpr const char *minimal = "DEVICE 16X1;\nRAMTOT $00..$FF;\nROMTOT 0..$7FF;\nDATA $20..$7F;\n";

TEST_F(DeviceFileTest, ReadsEveryLineKind)
{
    // Mixes the accepted forms in one file: lower-case keywords, lines ended by LF, CR LF or a
    // lone CR, and decimal beside $ hexadecimal numbers. ASYNC and the free text carry no ";" and
    // still cause no error.
    const std::string text = std::string(minimal) +
                             "idata $a0..$bf;\r\nXDATA $100..$1FF;\rEEPROM 0..63;\nBANK $80;\n"
                             "ADC $1F, $9F, $1E, 8;\nASYNC\nCCP 2;\nfree text without keywords\n";
    // The device text is stored in upper case, and the CPU name ends at the comma, so "device
    // 16x1, wdt_on" gives 16X1 with the watchdog on.
    ASSERT_TRUE(read("device 16x1, wdt_on", text));
    EXPECT_FALSE(host.fatal);
    EXPECT_TRUE(host.errors.empty());
    EXPECT_EQ(values.DeviceText, "DEVICE 16X1, WDT_ON");
    EXPECT_EQ(values.CpuName, "16X1");
    EXPECT_TRUE(values.WatchdogOn);
    EXPECT_EQ(values.RamTotStart, 0);
    EXPECT_EQ(values.RamTotEnd, 0xFF);
    EXPECT_EQ(values.RomStart, 0);
    EXPECT_EQ(values.RomEnd, 0x7FF);
    EXPECT_EQ(values.DataStart, 0x20);
    EXPECT_EQ(values.DataEnd, 0x7F);
    EXPECT_EQ(values.IDataStart, 0xA0);
    EXPECT_EQ(values.IDataEnd, 0xBF);
    EXPECT_TRUE(values.HasIData);
    EXPECT_EQ(values.XDataStart, 0x100);
    EXPECT_EQ(values.XDataEnd, 0x1FF);
    EXPECT_TRUE(values.HasXData);
    EXPECT_EQ(values.EepromStart, 0);
    EXPECT_EQ(values.EepromEnd, 63);
    EXPECT_TRUE(values.HasEeprom);
    EXPECT_EQ(values.Bank1Start, 0x80);
    EXPECT_TRUE(values.HasAdc);
    EXPECT_EQ(values.AdcParams, (std::array<int32_t, 4>{0x1F, 0x9F, 0x1E, 8}));
    EXPECT_TRUE(values.HasUart);
    EXPECT_EQ(values.CcpCount, 2);
    EXPECT_TRUE(host.hidden.empty()); // 0..$7FF keeps _SAVPCL
}

// AdcParams default to -1 rather than 0, so a parameter that was not given can be told from an
// address or count of 0.
TEST_F(DeviceFileTest, OptionalLinesMissingLeaveDefaults)
{
    ASSERT_TRUE(read("DEVICE 16X1", minimal));
    EXPECT_FALSE(values.WatchdogOn);
    EXPECT_FALSE(values.HasIData);
    EXPECT_FALSE(values.HasXData);
    EXPECT_FALSE(values.HasEeprom);
    EXPECT_FALSE(values.HasUart);
    EXPECT_FALSE(values.HasAdc);
    EXPECT_EQ(values.CcpCount, 0);
    EXPECT_EQ(values.Bank1Start, 0);
    EXPECT_EQ(values.AdcParams, (std::array<int32_t, 4>{-1, -1, -1, -1}));
}

struct ValueCase {
    const char *extra; // lines added to the minimal file
    const char *what;
    // A pointer to member lets one table check a different field in each row.
    int32_t DeviceValues::*field;
    int32_t expected;
};

// The last number wins both across BANK lines and inside one, so "BANK 1, 2 3" gives 3. A run of
// dots separates like "..", so "-$10...+$10" reads as -16 to 16.
TEST_F(DeviceFileTest, FieldForms)
{
    // clang-format off
    const ValueCase cases[] = {
        {"BANK $80;\nBANK 100;\n", "the last BANK line counts", &DeviceValues::Bank1Start, 100},
        {"BANK 1, 2 3;\n", "the last BANK field counts", &DeviceValues::Bank1Start, 3},
        {"EEPROM -$10...+$10;\n", "signs and a run of dots", &DeviceValues::EepromStart, -16},
        {"EEPROM -$10...+$10;\n", "signs and a run of dots", &DeviceValues::EepromEnd, 16},
        {"IDATA $A0;\n", "one number gives an end of 0", &DeviceValues::IDataEnd, 0},
        {"BANK .5;\n", "a field starting with dots", &DeviceValues::Bank1Start, 0},
    };
    // clang-format on
    for (const ValueCase &c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.extra);
        // Both are cleared for each case, so that no value or message from the previous file is
        // left to satisfy the checks.
        values = {};
        host = {};
        ASSERT_TRUE(read("DEVICE 16X1", std::string(minimal) + c.extra));
        EXPECT_FALSE(host.fatal);
        EXPECT_EQ(values.*(c.field), c.expected);
    }
}

// Too few ADC fields are a counted error, not a fatal one: the read still succeeds, the three
// given values are kept and the fourth stays -1. With six fields the first four are taken and the
// rest are ignored without a message.
TEST_F(DeviceFileTest, AdcFieldCount)
{
    ASSERT_TRUE(read("DEVICE 16X1", std::string(minimal) + "ADC 8, 136, 9;\n"));
    EXPECT_EQ(host.errors, std::vector<std::string>{"Missing ADC params (1..4)"});
    EXPECT_EQ(values.AdcParams, (std::array<int32_t, 4>{8, 136, 9, -1}));

    values = {};
    host = {};
    ASSERT_TRUE(read("DEVICE 16X1", std::string(minimal) + "ADC 1,2,3,4,5,6;\n"));
    EXPECT_TRUE(host.errors.empty());
    EXPECT_EQ(values.AdcParams, (std::array<int32_t, 4>{1, 2, 3, 4}));
}

// An area exists only when it spans more than one address: 5..5 counts as none, and so does IDATA
// $A0, whose missing end reads as 0. DATA, RAMTOT and ROMTOT treat such a range as fatal instead,
// as FatalErrors shows.
TEST_F(DeviceFileTest, EmptyAreasAreAbsent)
{
    ASSERT_TRUE(read("DEVICE 16X1", std::string(minimal) + "EEPROM 5..5;\nIDATA $A0;\n"));
    EXPECT_FALSE(values.HasEeprom);
    EXPECT_FALSE(values.HasIData);
}

// "DATA" is also the tail of IDATA and XDATA, so a plain keyword search would match all three.
// DATA comes last here on purpose of the check: had an earlier line been taken for it, the real
// one would end in "already defined".
TEST_F(DeviceFileTest, IDataAndXDataLeaveDataAlone)
{
    ASSERT_TRUE(read("DEVICE 16X1", "DEVICE 16X1;\nRAMTOT 0..255;\nROMTOT 0..2047;\n"
                                    "IDATA $A0..$BF;\nXDATA $C0..$CF;\nDATA $20..$7F;\n"));
    EXPECT_EQ(values.DataStart, 0x20);
    EXPECT_EQ(values.DataEnd, 0x7F);
    EXPECT_EQ(values.IDataStart, 0xA0);
    EXPECT_EQ(values.XDataEnd, 0xCF);
}

// A ROM end of 1023 hides _SAVPCL and one of 2047 keeps it. The shipped-file test uses the same
// limit of 2047.
TEST_F(DeviceFileTest, SmallRomHidesSavedPclath)
{
    ASSERT_TRUE(read("DEVICE 16X1", "DEVICE 16X1;\nRAMTOT 0..255;\nROMTOT 0..1023;\n"
                                    "DATA $20..$7F;\n"));
    EXPECT_EQ(host.hidden, std::vector<std::string>{"_SAVPCL"});
    host = {};
    values = {};
    ASSERT_TRUE(read("DEVICE 16X1", "DEVICE 16X1;\nRAMTOT 0..255;\nROMTOT 0..2047;\n"
                                    "DATA $20..$7F;\n"));
    EXPECT_TRUE(host.hidden.empty());
}

// A line without its ";" is a counted error and reading goes on.
TEST_F(DeviceFileTest, MissingSemicolonIsCounted)
{
    // Five of the six lines count as errors; ROMTOT alone is well formed. The EEPROM line does
    // have a ";", but the x stands between it and the last number. The values are still taken from
    // the faulty lines, as the checks on DATA and BANK show.
    ASSERT_TRUE(read("DEVICE 16X1", "DEVICE 16X1\nRAMTOT 0..255\nROMTOT 0..1023;\n"
                                    "DATA $20..$7F\nBANK $80\nEEPROM 0..63 x;\n"));
    EXPECT_FALSE(host.fatal);
    EXPECT_EQ(host.errors, std::vector<std::string>(5, "P16X1.dsc; expected"));
    EXPECT_EQ(values.DataEnd, 0x7F);
    EXPECT_EQ(values.Bank1Start, 0x80);
}

// The message is compared as a whole, so spacing and joined words are part of what the test fixes.
struct FatalCase {
    std::string deviceText;
    std::string file;
    std::string message;
};

// The order of checks matters for the short files. A bad range is reported at its own line, before
// the missing DEVICE line is noticed, while the "not defined" messages come for files whose lines
// are all valid. With both RAMTOT and ROMTOT missing, RamTot is the one named.
TEST_F(DeviceFileTest, FatalErrors)
{
    // Everything required except DATA, so by itself it ends in "Data not defined".
    const std::string head = "DEVICE 16X1;\nRAMTOT 0..255;\nROMTOT 0..1023;\n";
    // A complete description: a line appended to it is the sole cause of the failure, be it a
    // repeated keyword or a bad BANK value.
    const std::string full = head + "DATA $20..$7F;\n";
    // clang-format off
    const std::vector<FatalCase> cases = {
        {"DEVICE", minimal, "CPU-Name not found"},
        {"DEVICE 16X2", minimal, "Device 16X2 is not supported; supported devices: 16X1"},
        {"DEVICE 16X1", "DEVICE 16X3;\n", "16X1in file P16X1.dscnot found"},
        {"DEVICE 16X1", "RAMTOT 0 127;\n", "P16X1.dsc: \"RamTot\" not complete defined"},
        {"DEVICE 16X1", "ROMTOT 0..0;\n", "P16X1.dsc: \"RomTot\" not complete defined"},
        {"DEVICE 16X1", "DATA $20..$20;\n", "P16X1.dsc: \"Data\" not complete defined"},
        {"DEVICE 16X1", full + "DATA $20..$7F;\n", "P16X1.dsc: \"DATA\" already defined"},
        {"DEVICE 16X1", full + "device 16X1;\n", "P16X1.dsc: \"Device\" already defined"},
        {"DEVICE 16X1", full + "RAMTOT 1..2;\n", "P16X1.dsc: \"RamTot\" already defined"},
        {"DEVICE 16X1", full + "ROMTOT 1..2;\n", "P16X1.dsc: \"RomTot\" already defined"},
        {"DEVICE 16X1", full + "IDATA 1..2;\nIDATA 1..2;\n",
         "P16X1.dsc: \"IDATA\" already defined"},
        {"DEVICE 16X1", full + "XDATA 1..2;\nXDATA 1..2;\n",
         "P16X1.dsc: \"XDATA\" already defined"},
        {"DEVICE 16X1", full + "EEPROM 1..2;\nEEPROM 1..2;\n",
         "P16X1.dsc: \"EEPROM\" already defined"},
        {"DEVICE 16X1", full + "BANK 2048;\n", "P16X1.dscillegal Bank"},
        {"DEVICE 16X1", full + "BANK $8G;\n", "P16X1.dsc: invalid number $8G"},
        {"DEVICE 16X1", full + "BANK 99999999999;\n",
         "P16X1.dsc: invalid number 99999999999"},
        {"DEVICE 16X1", full + "BANK\t1;\n", "P16X1.dsc: invalid number \t1"},
        // A comment that holds a keyword is a keyword line.
        {"DEVICE 16X1", head + "; the data sheet\nDATA $20..$7F;\n",
         "P16X1.dsc: invalid number E"},
        {"DEVICE 16X1", "RAMTOT 0..255;\nROMTOT 0..1023;\nDATA $20..$7F;\n",
         "P16X1.dsc: Processor not defined"},
        {"DEVICE 16X1", "DEVICE 16X1;\nDATA $20..$7F;\n", "P16X1.dsc: \"RamTot\" not defined"},
        {"DEVICE 16X1", head, "P16X1.dsc: \"Data\" not defined"},
        {"DEVICE 16X1", "DEVICE 16X1;\nRAMTOT 0..255;\nDATA $20..$7F;\n",
         "P16X1.dsc: \"RomTot\" not defined"},
    };
    // clang-format on
    for (const FatalCase &c : cases) {
        SCOPED_TRACE(c.deviceText + " / " + c.file);
        values = {};
        host = {};
        EXPECT_FALSE(read(c.deviceText, c.file));
        // Must be an ASSERT, because the next line dereferences the optional.
        ASSERT_TRUE(host.fatal.has_value());
        EXPECT_EQ(*host.fatal, c.message);
    }
}

// The first read finds the file in the program directory alone and gets a DATA end of 2. The
// second has a file of the same name in the current directory as well, and its $7F must win.
TEST_F(DeviceFileTest, CurrentDirectoryWinsOverProgramDirectory)
{
    kit::test::TempDir programDir("device-program");
    programDir.write("P16X1.dsc", "DEVICE 16X1;\nRAMTOT 0..255;\nROMTOT 0..1023;\nDATA 1..2;\n");
    search.programDirectories = {programDir.path()};
    ASSERT_TRUE(ReadDeviceFile("DEVICE 16X1", values, host, search));
    EXPECT_EQ(values.DataEnd, 2);

    values = {};
    ASSERT_TRUE(read("DEVICE 16X1", minimal));
    EXPECT_EQ(values.DataEnd, 0x7F);
}

// The file on disk is p16x1.DSC, which a plain open of P16X1.dsc would miss on a file system that
// tells case apart.
TEST_F(DeviceFileTest, FileNameFoundWithoutRegardToCase)
{
    ASSERT_TRUE(read("DEVICE 16x1", minimal, "p16x1.DSC"));
    EXPECT_EQ(values.RomEnd, 0x7FF);
}

// The missing file is told with the last directory tried, then the devices that have a file
// in any of the directories (each once, in any case of its name).
TEST_F(DeviceFileTest, MissingEverywhereNamesTheLastDirectory)
{
    // The program directory is tried after the current one, so it is the one named in the error.
    // Both the counted error and the fatal message are given. No directory holds a description
    // yet, hence "none".
    search.programDirectories = {"/nonexistent/kit"};
    EXPECT_FALSE(ReadDeviceFile("DEVICE 16X9", values, host, search));
    EXPECT_EQ(host.errors, std::vector<std::string>{"File not found: /nonexistent/kit/P16X9.dsc"});
    EXPECT_EQ(host.fatal, "Device 16X9 is not supported; supported devices: none");

    // The files are empty, so the list must come from file names alone. P16X2.dsc lies in both
    // directories but is named once, p16x1.DSC is shown as 16X1, and the .bak and .txt files are
    // left out. The result is in sorted order.
    kit::test::TempDir programDir("device-program");
    programDir.write("P16X2.dsc", "");
    programDir.write("p16x1.DSC", "");
    programDir.write("P16X1.dsc.bak", "");
    m_dir.write("P16X2.dsc", "");
    m_dir.write("notes.txt", "");
    search.programDirectories = {programDir.path()};
    host = {};
    EXPECT_FALSE(ReadDeviceFile("DEVICE 16X9", values, host, search));
    EXPECT_EQ(host.fatal, "Device 16X9 is not supported; supported devices: 16X1, 16X2");
}

// ---- The shipped files, against the data sheets ---------------------------------------------

struct DeviceRow {
    // One row serves both the reader test and the gputils comparison. The "none" values double as
    // flags: an idataEnd or eepromEnd of 0, or a first adc entry of -1, means that the device
    // lacks the feature.
    const char *name;
    int32_t romEnd;               // last program word
    int32_t ramTotEnd;            // last register of the file (both banks)
    int32_t dataStart, dataEnd;   // bank-0 general-purpose RAM (shared on 16C61/71/84)
    int32_t idataStart, idataEnd; // bank-1 general-purpose RAM of its own, 0 when none
    int32_t eepromEnd;            // last data EEPROM byte, 0 when none
    std::array<int32_t, 4> adc;   // ADCON0, ADCON1, ADRES, channels; -1 when none
    bool usart;
    int32_t ccp; // capture/compare/PWM modules
};

// Equal to the reader's default for AdcParams and to what reg() gives for an absent register, so
// rows can be compared directly in both tests.
constexpr std::array<int32_t, 4> noAdc{-1, -1, -1, -1};

// PIC16C6x, 16C7x, 16C62x and 16C84 data sheets: program memory, register file map, A/D
// converter, USART and CCP chapters.
// clang-format off
constexpr DeviceRow deviceRows[] = {
    {"16C61", 0x3FF, 0xAF, 0x0C, 0x2F, 0, 0, 0, noAdc, false, 0},
    {"16C62", 0x7FF, 0xBF, 0x20, 0x7F, 0xA0, 0xBF, 0, noAdc, false, 1},
    {"16C620", 0x1FF, 0x9F, 0x20, 0x6F, 0, 0, 0, noAdc, false, 0},
    {"16C621", 0x3FF, 0x9F, 0x20, 0x6F, 0, 0, 0, noAdc, false, 0},
    {"16C622", 0x7FF, 0xBF, 0x20, 0x7F, 0xA0, 0xBF, 0, noAdc, false, 0},
    {"16C63", 0xFFF, 0xFF, 0x20, 0x7F, 0xA0, 0xFF, 0, noAdc, true, 2},
    {"16C65", 0xFFF, 0xFF, 0x20, 0x7F, 0xA0, 0xFF, 0, noAdc, true, 2},
    {"16C71", 0x3FF, 0xAF, 0x0C, 0x2F, 0, 0, 0, {0x08, 0x88, 0x09, 4}, false, 0},
    {"16C73", 0xFFF, 0xFF, 0x20, 0x7F, 0xA0, 0xFF, 0, {0x1F, 0x9F, 0x1E, 5}, true, 2},
    {"16C74", 0xFFF, 0xFF, 0x20, 0x7F, 0xA0, 0xFF, 0, {0x1F, 0x9F, 0x1E, 8}, true, 2},
    {"16C84", 0x3FF, 0xAF, 0x0C, 0x2F, 0, 0, 0x3F, noAdc, false, 0},
};
// clang-format on

TEST_F(DeviceFileTest, ShippedFilesHoldTheDataSheetValues)
{
    // The test's current directory is empty, so each look-up falls through to the shipped files.
    search.programDirectories = {kit::test::sourceDir() + "/data"};
    for (const DeviceRow &row : deviceRows) {
        SCOPED_TRACE(row.name);
        values = {};
        host = {};
        ASSERT_TRUE(ReadDeviceFile(std::string("DEVICE ") + row.name, values, host, search));
        EXPECT_TRUE(host.errors.empty());
        EXPECT_EQ(values.RomStart, 0);
        EXPECT_EQ(values.RomEnd, row.romEnd);
        EXPECT_EQ(values.RamTotStart, 0);
        EXPECT_EQ(values.RamTotEnd, row.ramTotEnd);
        EXPECT_EQ(values.DataStart, row.dataStart);
        EXPECT_EQ(values.DataEnd, row.dataEnd);
        EXPECT_EQ(values.HasIData, row.idataEnd != 0);
        EXPECT_EQ(values.IDataStart, row.idataStart);
        EXPECT_EQ(values.IDataEnd, row.idataEnd);
        EXPECT_FALSE(values.HasXData);
        EXPECT_EQ(values.HasEeprom, row.eepromEnd != 0);
        EXPECT_EQ(values.EepromStart, 0);
        EXPECT_EQ(values.EepromEnd, row.eepromEnd);
        EXPECT_EQ(values.Bank1Start, 0x80);
        EXPECT_EQ(values.HasAdc, row.adc[0] != -1);
        EXPECT_EQ(values.AdcParams, row.adc);
        EXPECT_EQ(values.HasUart, row.usart);
        EXPECT_EQ(values.CcpCount, row.ccp);
        // Rows that end below 2047, such as 16C84 with 0x3FF, must hide the symbol; 16C62 with
        // 0x7FF is the smallest ROM here that keeps it.
        EXPECT_EQ(host.hidden.empty(), row.romEnd >= 2047);
    }
}

// gputils' processor definitions are an independent record of the same data sheets: its
// linker scripts give the code pages and the general-purpose RAM banks, its headers the
// register file size and the A/D, USART and CCP registers.
std::string fileText(const std::string &name)
{
    // A file that cannot be opened gives an empty string, not an exception, so callers have to
    // check for it.
    std::ifstream in(name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// std::stol throws when there are no digits to read; the callers pass only text that a regex has
// matched as hexadecimal digits.
int32_t hexValue(const std::string &text)
{
    return static_cast<int32_t>(std::stol(text, nullptr, 16));
}

TEST(DeviceTable, AgreesWithGputilsDefinitions)
{
    const std::string lkrDir = "/usr/share/gputils/lkr/";
    const std::string incDir = "/usr/share/gputils/header/";
    if (!fs::exists(lkrDir) || !fs::exists(incDir))
        GTEST_SKIP() << "gputils is not installed";
    // Groups: 1 the keyword, 2 the name, 3 the start, 4 the end, 5 present only for PROTECTED. The
    // leading newline ties the keyword to the start of a line. The match stops before the next
    // newline, so the following line can match too.
    const std::regex page(R"(\n(CODEPAGE|DATABANK|SHAREBANK)\s+NAME=(\w+)\s+START=0x([0-9A-Fa-f]+))"
                          R"(\s+END=0x([0-9A-Fa-f]+)(\s+PROTECTED)?)");
    for (const DeviceRow &row : deviceRows) {
        SCOPED_TRACE(row.name);
        std::string lower = row.name;
        // The gputils file names use the device name in lower case. The cast to unsigned char is
        // needed because std::tolower is undefined for negative values.
        for (char &c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const std::string lkr = fileText(lkrDir + lower + "_g.lkr");
        const std::string inc = fileText(incDir + "p" + lower + ".inc");
        ASSERT_FALSE(lkr.empty());
        ASSERT_FALSE(inc.empty());

        int32_t romEnd = 0;
        int32_t eepromBytes = 0;
        std::vector<std::pair<int32_t, int32_t>> gpr; // unprotected RAM banks
        // The default-constructed iterator marks the end. The matches point into lkr, which must
        // stay unchanged during the loop.
        for (std::sregex_iterator it(lkr.begin(), lkr.end(), page), end; it != end; ++it) {
            const auto &m = *it;
            const int32_t start = hexValue(m[3]);
            const int32_t last = hexValue(m[4]);
            const bool isProtected = m[5].matched;
            if (m[1] == "CODEPAGE") {
                // The eedata page is data EEPROM, not program memory, so it must not raise romEnd.
                // Only its length is used: a row ending at 0x3F expects 0x3F + 1 = 64 bytes.
                if (m[2] == "eedata")
                    eepromBytes = last - start + 1;
                else if (!isProtected)
                    romEnd = std::max(romEnd, last);
            } else if (!isProtected) {
                // DATABANK and SHAREBANK both land here; protected banks are left out.
                gpr.emplace_back(start, last);
            }
        }
        EXPECT_EQ(romEnd, row.romEnd);
        EXPECT_EQ(eepromBytes, row.eepromEnd == 0 ? 0 : row.eepromEnd + 1);
        // Sorting by start address puts the bank-0 range first, whatever the order in the linker
        // script.
        std::sort(gpr.begin(), gpr.end());
        ASSERT_FALSE(gpr.empty());
        EXPECT_EQ(gpr[0], std::make_pair(row.dataStart, row.dataEnd));
        if (row.idataEnd != 0) {
            ASSERT_EQ(gpr.size(), 2u);
            EXPECT_EQ(gpr[1], std::make_pair(row.idataStart, row.idataEnd));
        } else {
            // A row without bank-1 RAM of its own must have no second range in the script either.
            EXPECT_EQ(gpr.size(), 1u);
        }

        std::smatch m;
        // The match refers to the text of inc, so inc has to outlive m. The number is written as
        // H'..', and only its digits are captured.
        ASSERT_TRUE(std::regex_search(inc, m, std::regex(R"(__MAXRAM\s+H'([0-9A-Fa-f]+)')")));
        EXPECT_EQ(hexValue(m[1]), row.ramTotEnd);
        // Looks up a register's address by name and gives -1 when the header has no EQU line for
        // it. Blanks must follow the name, so a longer name with the same beginning does not
        // match.
        auto reg = [&inc](const char *name) -> int32_t {
            std::smatch r;
            const std::regex e(std::string("\\n") + name + R"(\s+EQU\s+H'([0-9A-Fa-f]+)')");
            return std::regex_search(inc, r, e) ? hexValue(r[1]) : -1;
        };
        EXPECT_EQ(reg("ADCON0"), row.adc[0]);
        EXPECT_EQ(reg("ADCON1"), row.adc[1]);
        EXPECT_EQ(reg("ADRES"), row.adc[2]);
        EXPECT_EQ(reg("TXSTA") != -1, row.usart);
        // Each comparison adds 0 or 1, so the sum is the number of modules found, from 0 to 2.
        EXPECT_EQ((reg("CCP1CON") != -1) + (reg("CCP2CON") != -1), row.ccp);
    }
}

} // namespace
} // namespace lumex
