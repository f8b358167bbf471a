// Pass 3: HEX records and their checksums, the configuration records, the listing layout and
// the code image.
#include "assembler/tests/asm_test_run.h"

#include "assembler/device_config.h"
#include "assembler/hex_writer.h"
#include "platform/number_text.h"
#include "tests/support/intel_hex.h"

#include <gtest/gtest.h>

using namespace dravik;
using dravik::testing::assemble;
using dravik::testing::TestRun;

namespace {

std::string joined(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &line : lines)
        text += line + "\n";
    return text;
}

std::string nops(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += " MOVLW " + std::to_string(i) + "\n";
    return text;
}

} // namespace

TEST(AsmPass3, WritesHexRecords)
{
    struct HexCase {
        std::string source;
        std::vector<std::string> records; // without the configuration and end records
    };
    // clang-format off
    const HexCase cases[] = {
        // 10 contiguous words: 16 data bytes, then 4; low byte first.
        {nops(10), {":100000000030013002300330043005300630073054", ":04001000083009307B"}},
        // three words, then ORG 4: a record of 6 bytes, a new one at byte address 0008.
        {nops(3) + " ORG 4\n GOTO $\n", {":0600000000300130023067", ":020008000428CA"}},
        // code that does not begin at 0 begins with the empty record.
        {" ORG 5\n NOP\n", {":0000000000", ":02000A000000F4"}},
        // no code at all: only the empty record.
        {"X EQU 1\n", {":0000000000"}},
        // ORG backwards: records in item order.
        {" ORG 10H\n NOP\n ORG 0\n NOP\n", {":0000000000", ":020020000000DE", ":020000000000FE"}},
    };
    // clang-format on
    for (const HexCase &c : cases) {
        SCOPED_TRACE(c.source);
        TestRun t;
        assemble(t, c.source);
        ASSERT_TRUE(t.errors.empty());
        ASSERT_EQ(t.hex.size(), c.records.size() + 2);
        EXPECT_EQ(std::vector<std::string>(t.hex.begin(), t.hex.end() - 2), c.records);
        EXPECT_EQ(t.hex.back(), ":00000001FF");
        // Every record passes an independent Intel HEX check.
        const kit::test::HexDecode decoded = kit::test::decodeIntelHex(joined(t.hex));
        EXPECT_TRUE(decoded.ok()) << (decoded.errors.empty() ? "" : decoded.errors.front());
    }
}

TEST(AsmPass3, FillsTheCodeImageAndTheNextAddress)
{
    TestRun t;
    assemble(t, " ORG 100H\n MOVLW 1\n GOTO $\n ORG 4\n RETFIE\n");
    ASSERT_TRUE(t.errors.empty());
    EXPECT_EQ(t.run.codeImage[0x100], 0x3001);
    EXPECT_EQ(t.run.codeImage[0x101], 0x2901);
    EXPECT_EQ(t.run.codeImage[4], 0x0009);
    EXPECT_EQ(t.run.codeImage[5], 0x0000);
    EXPECT_EQ(t.run.hexNextAddress, 5); // the address after the last word written
    EXPECT_EQ(t.run.highestAddress, 0x102);
}

TEST(AsmPass3, WritesTheObjConfigurationRecord)
{
    struct ConfigCase {
        const char *device;
        std::uint16_t word;
        const char *record;
    };
    // clang-format off
    const ConfigCase cases[] = {
        {"", 0x0439, ":061FFA00000000000439A4"},
        {" DEVICE 16C84, WDT_OFF, PWRT_ON, PROTECT_OFF, XT_OSC", 0x0539, nullptr},
        {" DEVICE 16C74, WDT_ON, PWRT_OFF, PROTECT_ON, HS_OSC", 0x0806, nullptr},
        {" DEVICE 16C61, RC_OSC", 0x093B, nullptr},
        {" DEVICE 16C62, LP_OSC", 0x0F38, nullptr},
        {" DEVICE 16C63", 0x1039, nullptr},
        {" DEVICE 16C65", 0x0A39, nullptr},
        {" DEVICE 16C620", 0x0B39, nullptr},
        {" DEVICE 16C621", 0x0C39, nullptr},
        {" DEVICE 16C622", 0x0D39, nullptr},
        {" DEVICE 16C71", 0x0439, nullptr},
        {" DEVICE 16C73", 0x0E39, nullptr},
        {" DEVICE SOMETHING", 0x0439, nullptr},
    };
    // clang-format on
    for (const ConfigCase &c : cases) {
        SCOPED_TRACE(c.device);
        TestRun t;
        assemble(t, c.device);
        ASSERT_TRUE(t.errors.empty());
        EXPECT_EQ(objConfigWord(t.run.device), c.word);
        const std::string record = t.hex[t.hex.size() - 2];
        EXPECT_EQ(record, hexRecord(0x1FFA, "00000000" + kit::hexToText(c.word >> 8, 2) +
                                                kit::hexToText(c.word & 0xFF, 2)));
        if (c.record != nullptr) {
            EXPECT_EQ(record, c.record);
        }
    }
}

// Without a DEVICE line and with "-O": the word 0439h, as the record ":061FFA00..." with the
// checksum A4 that makes the record's bytes add up to 0.
TEST(AsmPass3, DefaultObjRecordHasChecksumA4)
{
    TestRun t;
    t.run.options.outputExt = ".OBJ";
    assemble(t, " NOP\n");
    EXPECT_EQ(t.hex[t.hex.size() - 2], ":061FFA0000000000"
                                       "0439"
                                       "A4");
}

// "-H" writes the word the device reads at 2007h (byte address 400Eh, low byte first) after
// 14 zero bytes for 2000h..2006h. The bits are the device's own: the code-protection bits of
// the 16C63 and 16C62x lie in the high byte, so repeating the low byte there would protect
// code the options left unprotected.
TEST(AsmPass3, WritesTheDeviceConfigurationWordWithHexMode)
{
    struct HexConfigCase {
        const char *device;
        std::uint16_t word;
    };
    // clang-format off
    const HexConfigCase cases[] = {
        {" DEVICE 16C84, WDT_OFF, PWRT_ON, PROTECT_OFF, XT_OSC", 0x3FF9},
        {" DEVICE 16C84, WDT_ON, PWRT_OFF, PROTECT_ON, RC_OSC", 0x3FE7},
        {" DEVICE 16C61, HS_OSC", 0x3FFA},
        {" DEVICE 16C71, LP_OSC, WDT_ON", 0x3FFC},
        {" DEVICE 16C74, PROTECT_ON", 0x3F89},
        {" DEVICE 16C62, PWRT_OFF", 0x3FB1},
        {" DEVICE 16C63", 0x3FF1},
        {" DEVICE 16C63, PWRT_OFF, PROTECT_ON", 0x00C9},
        {" DEVICE 16C622, WDT_ON, HS_OSC", 0x3FF6},
        {"", 0x3FF9},
    };
    // clang-format on
    for (const HexConfigCase &c : cases) {
        SCOPED_TRACE(c.device);
        TestRun t;
        t.run.options.hexMode = true;
        assemble(t, c.device);
        ASSERT_TRUE(t.errors.empty());
        EXPECT_EQ(deviceConfigWord(t.run.device), c.word);
        const std::string record = t.hex[t.hex.size() - 2];
        EXPECT_EQ(record,
                  hexRecord(0x4000, std::string(28, '0') + kit::hexToText(c.word & 0xFF, 2) +
                                        kit::hexToText(c.word >> 8, 2)));
        const auto words =
            kit::test::wordsFromBytes(kit::test::decodeIntelHex(joined(t.hex)).bytes);
        EXPECT_EQ(words.at(0x2007), c.word);
        EXPECT_EQ(words.at(0x2000), 0);
    }
    TestRun t84;
    t84.run.options.hexMode = true;
    assemble(t84, " DEVICE 16C84, WDT_OFF, PWRT_ON, PROTECT_OFF, XT_OSC");
    EXPECT_EQ(t84.hex[t84.hex.size() - 2], ":10400000" + std::string(28, '0') + "F93F78");
}

TEST(AsmPass3, ListsLinesWithLineNumberAddressAndWord)
{
    std::string source;
    for (int i = 1; i < 12; ++i)
        source += i == 3 ? " ORG 5\n" : "; comment\n";
    source += "            GOTO 5\n"; // line 12, address 5
    source += "LOOP: DECFSZ 0CH,F\n";
    source += "  \n";       // fewer than 3 bytes
    source += "A: NOP\n";   // second byte ":": its word is written, not listed
    source += "$| EQU 5\n"; // second byte "|"
    source += " ;\n";
    source += "            END\n";
    source += "AFTER END\n";
    TestRun t;
    t.run.options.listingOn = true;
    t.run.lineNumber = 1;
    assemble(t, source);
    ASSERT_TRUE(t.errors.empty()) << t.errors.front();
    const std::vector<std::string> expected = {
        "0003  0005        "
        " ORG 5",
        "0012  0005  2805  "
        "            GOTO 5",
        "0013  0006  0B8C  "
        "LOOP: DECFSZ 0CH,F",
        "0018  0000        "
        "            END",
        "0019  0000        "
        "AFTER END",
    };
    EXPECT_EQ(t.listing, expected);
    EXPECT_EQ(t.run.hexNextAddress, 8); // "A: NOP" at 7 is written all the same
}

TEST(AsmPass3, WritesNoListingLinesWithoutTheOption)
{
    TestRun t;
    assemble(t, " NOP\n NOP\n");
    EXPECT_TRUE(t.listing.empty());
    EXPECT_EQ(t.hex.size(), 3u);
}

TEST(AsmPass3, PadsLongLineNumbers)
{
    EXPECT_EQ(listingPrefix(7, 0x1F), "0007  001F  ");
    EXPECT_EQ(listingPrefix(12345, 0), "12345 0000  ");
    EXPECT_EQ(listingPrefix(123456, 0x2000), "1234562000  ");
}
