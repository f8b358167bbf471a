// Locale-free number and date text.
#include "platform/number_text.h"
#include "platform/tests/scratch_dir.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <spawn.h>
#include <sys/wait.h>

// Runs the number and date conversions over tables that pair an input with its expected result,
// where std::nullopt marks text that must be refused. The table loops tag their row with
// SCOPED_TRACE, so a failure names the input. The last test repeats a few conversions after
// useCommaLocale has switched the C locale of the whole process, and therefore puts the old one
// back on both of its ways out. environ is what that helper hands to the child process it spawns.
extern char **environ;

namespace kit {
namespace {

// A dollar sign starts hexadecimal text of up to 32 bits, taken as a bit pattern: $FFFFFFFF gives
// -1, while $100000000 needs a 33rd bit and is refused. Decimal text must fit the signed range, so
// 2147483648 is refused instead of wrapping round.
TEST(NumberText, ParsesIntegers)
{
    struct Case {
        const char *text;
        std::optional<std::int32_t> value;
    };
    // clang-format off
    const Case cases[] = {
        {"42", 42},
        {"-7", -7},
        {"+7", 7},
        {" 7 ", 7},
        {"\t12", 12},
        {"$1F", 31},
        {"$1f", 31},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"$7FFFFFFF", 2147483647},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", std::nullopt},
        {"99999999999", std::nullopt},
        {"$100000000", std::nullopt},
        {"3e9", std::nullopt},
        {"12.5", std::nullopt},
        {"0x10", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"1 2", std::nullopt},
        {"--1", std::nullopt},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseInt(c.text), c.value);
        // No row has the value -99, so a returned fallback cannot be mistaken for a parsed number.
        EXPECT_EQ(textToInt(c.text, -99), c.value.value_or(-99));
    }
    // The 64-bit limit is probed at the largest value and one past it.
    EXPECT_EQ(parseInt64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(parseInt64("9223372036854775808"), std::nullopt);
    EXPECT_EQ(parseInt64("99999999999"), 99999999999LL);
    EXPECT_EQ(intToText(-12), "-12");
    // The smallest 64-bit value has no positive counterpart, so a conversion that negates first
    // and prints afterwards would overflow on it.
    EXPECT_EQ(intToText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

TEST(NumberText, ParsesFloats)
{
    // 1e400 lies beyond the range of a double and must be refused, not turned into infinity. A
    // digit on one side of the point is enough, but a lone point or an exponent without digits is
    // not a number.
    struct Case {
        const char *text;
        std::optional<double> value;
    };
    // clang-format off
    const Case cases[] = {
        {"12.7", 12.7},   {"-3.9", -3.9},   {"1e3", 1000.0}, {"1E-6", 1e-6},
        {".5", 0.5},      {"5.", 5.0},      {" 2.5 ", 2.5},  {"+1.5e+2", 150.0},
        {"0", 0.0},       {"1e400", std::nullopt},           {"2,5", std::nullopt},
        {"inf", std::nullopt}, {"nan", std::nullopt},        {"0x1p3", std::nullopt},
        {"", std::nullopt},    {".", std::nullopt},          {"1e", std::nullopt},
        {"e5", std::nullopt},  {"1.2.3", std::nullopt},      {"$10", std::nullopt},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // The comparison is exact, so parsing has to give the very double that the compiler makes
        // of the same literal.
        EXPECT_EQ(parseFloat(c.text), c.value);
    }
    EXPECT_EQ(textToFloat("x", 4.25), 4.25);
}

TEST(NumberText, HexadecimalText)
{
    // minDigits is a lower bound that pads with zeros and never cuts: 10 with 3 digits gives 00A,
    // while 0xABCD with 2 keeps its four. Zero still prints one digit when the minimum is 0.
    struct Case {
        std::uint64_t value;
        int minDigits;
        const char *text;
    };
    // clang-format off
    const Case cases[] = {
        {0, 0, "0"},
        {0, 2, "00"},
        {10, 3, "00A"},
        {0x1F, 1, "1F"},
        {0xABCD, 2, "ABCD"},
        {0xFFFFFFFF, 4, "FFFFFFFF"},
        {0xFFFFFFFFFFFFFFFF, 0, "FFFFFFFFFFFFFFFF"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(hexToText(c.value, c.minDigits), c.text);
    }
}

TEST(NumberText, GeneralFloatFormat)
{
    // Values are rounded to 15 significant digits and trailing zeros are dropped, so 0.1 + 0.2,
    // which is slightly more than 0.3, prints as 0.3. The rows on both sides of each limit fix
    // where the exponent form begins: 999999999999999 stays plain and 1e15 does not, 0.00001 stays
    // plain and 0.000009 becomes 9E-6.
    struct Case {
        double value;
        const char *text;
    };
    // clang-format off
    const Case cases[] = {
        {0.0, "0"},
        {100.0, "100"},
        {-2.5, "-2.5"},
        {0.1 + 0.2, "0.3"},
        {12.7, "12.7"},
        {1.0 / 3.0, "0.333333333333333"},
        {0.00001, "0.00001"},
        {0.0000123, "0.0000123"},
        {0.000009, "9E-6"},
        {-1.5e-7, "-1.5E-7"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E15"},
        {1e20, "1E20"},
        {1.25e21, "1.25E21"},
        {123456789012345678.0, "1.23456789012346E17"},
        {2147483647.0, "2147483647"},
        {-2147483648.0, "-2147483648"},
        {1e-300, "1E-300"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(floatToText(c.value), c.text);
    }
    EXPECT_EQ(floatToFixed(2.5, 2), "2.50");
    // This is not a tie: -0.125 is 0.025 away from -0.1 and 0.075 away from -0.2.
    EXPECT_EQ(floatToFixed(-0.125, 1), "-0.1");
}

TEST(NumberText, DateText)
{
    EXPECT_EQ(dateToText({2026, 3, 5}), "05.03.26");
    EXPECT_EQ(dateToText({1999, 12, 31}), "31.12.99");
    EXPECT_EQ(dateToText({2000, 1, 1}), "01.01.00");
    // Two-digit years turn over between 69 and 70: 69 is read as 2069 and 70 as 1970. A year has
    // two or four digits, so 1.1.2 and 1.1.202 are refused. Days are checked against the calendar,
    // which is why 29 February passes for 2024 and fails for 2023.
    struct Case {
        const char *text;
        std::optional<Date> date;
    };
    // clang-format off
    const Case cases[] = {
        {"05.03.26", Date {2026, 3, 5}},
        {"5.3.26", Date {2026, 3, 5}},
        {"31.12.99", Date {1999, 12, 31}},
        {"01.01.69", Date {2069, 1, 1}},
        {"01.01.70", Date {1970, 1, 1}},
        {"29.02.2024", Date {2024, 2, 29}},
        {" 1.1.00 ", Date {2000, 1, 1}},
        {"29.02.23", std::nullopt},
        {"31.04.26", std::nullopt},
        {"00.01.26", std::nullopt},
        {"01.13.26", std::nullopt},
        {"1.1.2", std::nullopt},
        {"1.1.202", std::nullopt},
        {"1/1/26", std::nullopt},
        {"1.1", std::nullopt},
        {"1.1.26.1", std::nullopt},
        {"", std::nullopt},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseDate(c.text), c.date);
    }
    EXPECT_EQ(timeToText({9, 5, 0}), "09:05:00");
    // The date is read once, so midnight cannot fall between the two sides of the comparison.
    const Date now = today();
    EXPECT_EQ(parseDate(dateToText(now)), now);
}

// Switches the C locale to one with a decimal comma: an installed one, else one built with
// localedef into the scratch directory. False when neither works.
bool useCommaLocale(const test::ScratchDir &dir)
{
    // A successful setlocale call also switches the locale, even when its decimal point turns out
    // not to be a comma. The caller must therefore restore the old locale after a false result
    // too.
    auto hasComma = [](const char *name) {
        return std::setlocale(LC_ALL, name) != nullptr && *std::localeconv()->decimal_point == ',';
    };
    if (hasComma("de_DE.UTF-8") || hasComma("de_DE.utf8"))
        return true;
    // The C library looks below LOCPATH for a directory named like the locale, so the output has
    // to carry the name asked for at the end.
    const std::string out = dir.file("de_DE.UTF-8");
    char *argv[] = {const_cast<char *>("localedef"),
                    const_cast<char *>("-i"),
                    const_cast<char *>("de_DE"),
                    const_cast<char *>("-f"),
                    const_cast<char *>("UTF-8"),
                    const_cast<char *>(out.c_str()),
                    nullptr};
    pid_t pid = 0;
    // posix_spawnp returns an error number directly, so any value but 0 means that no child was
    // started.
    if (posix_spawnp(&pid, "localedef", nullptr, nullptr, argv, environ) != 0)
        return false;
    int status = 0;
    // The locale must be completely written before it is looked up. Whether it is usable is
    // decided by the last hasComma call, not by the exit status.
    waitpid(pid, &status, 0);
    ::setenv("LOCPATH", dir.path().c_str(), 1);
    return hasComma("de_DE.UTF-8");
}

// The conversions must not follow a C locale with a decimal comma (Qt installs the locale of the
// environment when it starts).
TEST(NumberText, IgnoresTheCLocale)
{
    test::ScratchDir dir;
    // Unsets LOCPATH for the test and puts the earlier value back afterwards, also when
    // useCommaLocale has set it in between.
    test::ScopedEnv locPath("LOCPATH", nullptr);
    // Copied into a string because a later setlocale call may overwrite the text that this one
    // returns.
    const std::string old = std::setlocale(LC_ALL, nullptr);
    if (!useCommaLocale(dir)) {
        std::setlocale(LC_ALL, old.c_str());
        GTEST_SKIP() << "no locale with a decimal comma can be made here";
    }
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.1f", 2.5);
    EXPECT_STREQ(printed, "2,5"); // the locale is really in force
    EXPECT_EQ(floatToText(2.5), "2.5");
    EXPECT_EQ(floatToText(1.5e-7), "1.5E-7");
    EXPECT_EQ(parseFloat("2.5"), 2.5);
    EXPECT_EQ(parseFloat("2,5"), std::nullopt);
    EXPECT_EQ(floatToFixed(1.5, 1), "1.5");
    EXPECT_EQ(dateToText({2026, 3, 5}), "05.03.26");
    std::setlocale(LC_ALL, old.c_str());
}

} // namespace
} // namespace kit
