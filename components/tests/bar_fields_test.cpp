// Bar-field strings, the colour table and bit strings.
#include "components/bars/bar_fields.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

// Pins down how bar-field strings are cut and converted, how colours map to names and back, how
// blanks are trimmed and how numbers become bit strings. The tables run each input through the
// functions under test, and bad input is expected to give 0 or an empty result instead of an
// error.
TEST(BarFields, CutsAndConvertsTheFields)
{
    struct Case {
        const char *text;
        const char *first;
        const char *second;
        std::int32_t integer;
        TColor color;
        double real;
    };
    // clang-format off
    constexpr Case cases[] = {
        {"1 usec | 23 | 1e-6", "1 usec", "23", 23, 23, 0.000001},
        {"8 pts|8", "8 pts", "8", 8, 8, 0},
        {"  plain text  ", "plain text", "", 0, 0, 0},
        {"red|clRed", "red", "clRed", 0, clRed, 0},
        {"face | clbtnface |", "face", "clbtnface", 0, clBtnFace, 0},
        {"hex|$FF|", "hex", "$FF", 255, 255, 0},
        {"bad|x|", "bad", "x", 0, 0, 0},
        {"a|b|c|d", "a", "b", 0, 0, 0},
        {"comma||2,5", "comma", "", 0, 0, 2.5},
        {"two commas||1,234,5", "two commas", "", 0, 0, 0},
        {"mixed||1,234.5", "mixed", "", 0, 0, 0},
        {"empty third|1|", "empty third", "1", 1, 1, 0},
        {"|| 7.25 |rest", "", "", 0, 0, 7.25},
        {"big|99999999999|1e999", "big", "99999999999", 0, 0, 0},
        {"neg|-$10|-2", "neg", "-$10", -16, -16, -2},
        {"tab|\t5 |", "tab", "\t5", 5, 5, 0},
    };
    // clang-format on
    for (const Case &c : cases) {
        // Names the input in a failure message, as the rows share the same checks.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FirstBarField(c.text), c.first);
        EXPECT_EQ(SecondBarField(c.text), c.second);
        // "$" marks hexadecimal, also after a minus: "-$10" is -16. 99999999999 does not fit 32
        // bits and gives 0.
        EXPECT_EQ(BarFieldInt(c.text), c.integer);
        EXPECT_EQ(BarFieldColor(c.text), c.color);
        // One comma counts as the decimal point, so "2,5" is 2.5; a second separator, as in
        // "1,234.5", or an overflow such as 1e999 gives 0.
        EXPECT_EQ(BarFieldFloat(c.text), c.real);
    }
}

TEST(BarFields, ColourNames)
{
    EXPECT_EQ(colorFromName("clYellow"), 0x00FFFF);
    // Case is ignored, and blue sits in the high byte: navy is 0x800000.
    EXPECT_EQ(colorFromName("CLNAVY"), 0x800000);
    EXPECT_EQ(colorFromName("clInfoBk"), clInfoBk);
    // The "cl" prefix is required.
    EXPECT_EQ(colorFromName("red"), std::nullopt);
    EXPECT_TRUE(isSystemColor(clBtnFace));
    EXPECT_FALSE(isSystemColor(clWhite));
    EXPECT_FALSE(isSystemColor(clNone));
    EXPECT_EQ(colorName(clRed), "clRed");
    EXPECT_EQ(colorName(clBtnShadow), "clBtnShadow");
    EXPECT_EQ(colorName(0x123456), "");
}

TEST(BarFields, TrimBlanksTrimsOnlySpaces)
{
    struct Case {
        const char *text;
        const char *result;
    };
    constexpr Case cases[] = {
        {"  ab  ", "ab"}, {"\tab ", "\tab"}, {"    ", ""}, {"", ""}, {"a b", "a b"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        EXPECT_EQ(TrimBlanks(text), c.result);
        // The argument itself is trimmed too, not just the returned value; a leading tab stays.
        EXPECT_EQ(text, c.result);
    }
}

TEST(BarFields, BitStringsMostSignificantFirst)
{
    EXPECT_EQ(ByteToBin(5), "00000101");
    EXPECT_EQ(ByteToBin(0xFF), "11111111");
    // Sixteen digits: a one, fourteen zeros, a one. Leading zeros are kept at each width.
    EXPECT_EQ(WordToBin(0x8001), "1" + std::string(14, '0') + "1");
    EXPECT_EQ(LongToBin(0xFFFFFFFFu), std::string(32, '1'));
    EXPECT_EQ(LongToBin(0x80000000u), "1" + std::string(31, '0'));
    EXPECT_EQ(LongToBin(0), std::string(32, '0'));
}

} // namespace
} // namespace kit
