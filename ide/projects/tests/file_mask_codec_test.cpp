// File-mask texts and comment-delimiter codes.
#include "ide/projects/file_mask_codec.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

// Checks the mask texts, split into ten fields and joined again, their conversion to a Qt filter,
// and the decimal codes of the delimiters in both directions.
TEST(FileMaskCodecTest, SplitsTrimsAndJoinsAgain)
{
    const FileMaskFields f = SplitFileMasks(" Source | *.pas|All|*.*");
    EXPECT_EQ(f[0], "Source");
    EXPECT_EQ(f[1], "*.pas");
    EXPECT_EQ(f[3], "*.*");
    EXPECT_EQ(f[4], "");
    EXPECT_EQ(JoinFileMasks(f), "Source|*.pas|All|*.*");
}

TEST(FileMaskCodecTest, TheLastMaskTakesTheRestAndAnEmptyFieldEndsTheText)
{
    const FileMaskFields f = SplitFileMasks("a|1|b|2|c|3|d|4|e|5|f|6");
    // Twelve parts meet ten fields, so the last field keeps its bars.
    EXPECT_EQ(f[8], "e");
    EXPECT_EQ(f[9], "5|f|6");
    FileMaskFields g{"Source", "*.pas", "Asm", "", "Lost", "*.x"};
    // The empty fourth field stops the joining, so "Lost" and its mask are dropped.
    EXPECT_EQ(JoinFileMasks(g), "Source|*.pas|Asm");
}

TEST(FileMaskCodecTest, QtFilterForm)
{
    EXPECT_EQ(FileMasksToQtFilter("Source|*.pas;*.inc|All|*.*"), "Source (*.pas *.inc);;All (*.*)");
    EXPECT_EQ(FileMasksToQtFilter(""), "");
}

TEST(FileMaskCodecTest, DelimiterCodes)
{
    struct Case {
        const char *code;
        char character;
    };
    // Codes above 255 are capped, an empty code gives character 20, and reading stops at the first
    // non-digit, so "7x" counts as 7.
    const Case cases[] = {{"65", 'A'}, {"300", '\xFF'}, {"032", ' '}, {"", '\x14'}, {"7x", '\x07'}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(DelimiterFromCode(c.code), c.character);
    }
    // Codes are written with three digits, padded with zeros.
    EXPECT_EQ(DelimiterCodeText(" "), "032");
    EXPECT_EQ(DelimiterCodeText("\xFF"), "255");
    EXPECT_EQ(DelimiterCodeText(""), "020");
}

} // namespace
} // namespace kovar
