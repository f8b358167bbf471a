// A string assignment runs with interrupts off from its first to its last step: an interrupt
// service that pushes would otherwise find FSR pointing into the string being built.
#include "compiler/tests/compile_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace lumex::test {
namespace {

TEST(StringAssignment, InterruptsStayOffUntilTheLastStore)
{
    const CompileResult result = compileSource("PROGRAM P;\r\n"
                                               "DEVICE = 16C84;\r\n"
                                               "DEFINE PROCCLOCK = 4000000;\r\n"
                                               "IMPLEMENTATION\r\n"
                                               "VAR s: STRING[8];\r\n"
                                               "    t: STRING[4];\r\n"
                                               "BEGIN\r\n"
                                               "  ENABLEINTS;\r\n"
                                               "  s := 'AB' + t + 'EF';\r\n"
                                               "END P.\r\n");
    ASSERT_EQ(result.exitCode, 0);
    ASSERT_TRUE(result.errors.empty()) << result.errors.front();
    const std::vector<std::string> lines = result.asmLines();
    auto find = [&](const std::string &text, std::size_t from) {
        return static_cast<std::size_t>(
            std::find_if(
                lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end(),
                [&](const std::string &line) { return line.find(text) != std::string::npos; }) -
            lines.begin());
    };
    const std::size_t enabled = find("bsf       Flags, IntFlag", find("$_Main", 0));
    const std::size_t off = find("bcf       0Bh, 7", enabled);
    const std::size_t on = find("bsf       0Bh, 7", off);
    const std::size_t end = find("$_MAINEX", on);
    ASSERT_LT(end, lines.size());
    EXPECT_GT(find("; == copy", off), off);
    for (std::size_t i = on; i < end; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].find("; == copy"), std::string::npos) << "copied with interrupts on";
        EXPECT_EQ(lines[i].find("; == store String"), std::string::npos)
            << "stored with interrupts on";
    }
}

// Every item of a string assignment adds to the string or is reported: an item that cannot
// be appended (a number, a byte or word variable, a constant that is not text) gives
// "string expected" instead of being left out without a word.
TEST(StringAssignment, ItemsThatAddNothingAreReported)
{
    struct Case {
        const char *statement;
        bool accepted;
    };
    // clang-format off
    constexpr Case cases[] = {
        {"s := 'ab' + t;", true},
        {"s := 'ab' + c;", true},
        {"s := 'ab' + k;", true},
        {"s := 'ab' + q;", true},
        {"s := 'ab' + BYTETOSTR(b);", true},
        {"s := 'ab' + 5;", false},
        {"s := 'ab' + b;", false},
        {"s := 'ab' + w;", false},
        {"s := 'ab' + f;", false},
        {"s := 'ab' + n;", false},
        {"s := 'ab' + R;", false},
        {"u := 'ab' + x;", false},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.statement);
        const CompileResult result = compileSource(
            std::string("PROGRAM P;\r\nDEVICE = 16C74;\r\nDEFINE PROCCLOCK = 4000000;\r\n"
                        "IMPLEMENTATION\r\nCONST k = 'cd';\r\n      q = 'e';\r\n      n = 7;\r\n"
                        "VAR s, u: STRING[8];\r\n    t: STRING[4];\r\n    c: char;\r\n"
                        "    b: byte;\r\n    w: word;\r\n    f: boolean;\r\n"
                        "PROCEDURE R(x: byte);\r\nBEGIN\r\n  ") +
            (c.statement[0] == 'u' ? c.statement : "") + "\r\nEND;\r\nBEGIN\r\n  " +
            (c.statement[0] == 's' ? c.statement : "") + "\r\n  R(1);\r\nEND P.\r\n");
        if (c.accepted) {
            EXPECT_EQ(result.exitCode, 0);
            EXPECT_TRUE(result.errors.empty()) << result.errors.front();
        } else {
            EXPECT_EQ(result.exitCode, 1);
            const std::string first = result.errors.empty() ? "" : result.errors[0];
            EXPECT_NE(first.find(": Error: string expected"), std::string::npos) << first;
        }
    }
}

} // namespace
} // namespace lumex::test
