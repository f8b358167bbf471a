// Pagination of the print routine: margins, header with date and page number, line numbers,
// word wrap with its continuation mark, tab expansion, printing a selection, and metrics that
// stay usable for tiny pages.
#include "ide/utility/print_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kovar {
namespace {

// Feeds small in-memory texts to LayoutPrint and compares the pages it returns line by line, with
// no printer or font involved. The page size is given as characters per line and lines per page,
// and the date is passed in, so the expected header is the same on every run. The two helpers keep
// the cases short: one strips a page down to its strings, the other sets the margins to zero so
// that expected lines hold nothing but header and text. With those margins the header and a blank
// line take indexes 0 and 1, which is why many checks start at index 2.
const std::string date = "05.03.26";

std::vector<std::string> texts(const PrintedPage &page)
{
    std::vector<std::string> out;
    for (const PrintedLine &line : page.Lines)
        out.push_back(line.Text);
    return out;
}

// Only the margins change; the other options keep their defaults, and a test switches on just what
// it examines.
PrintOptions plain()
{
    PrintOptions o;
    o.LeftBorder = 0;
    o.TopBorder = 0;
    o.BottomBorder = 0;
    return o;
}

TEST(PrintLayoutTest, HeaderAndLineNumbers)
{
    LinesPrintSource source("a.pas", {"one", "two", "three"});
    PrintOptions options = plain();
    options.LineNumbers = true;
    const auto pages = LayoutPrint(source, options, {78, 60}, date);
    ASSERT_EQ(pages.size(), 1u);
    // A line number is set right in four places and followed by a colon and a blank, so it takes
    // six characters before the text.
    EXPECT_EQ(texts(pages[0]), (std::vector<std::string>{"05.03.26  File : a.pas     page : 1", "",
                                                         "   1: one", "   2: two", "   3: three"}));
    EXPECT_TRUE(pages[0].Lines[0].Bold);
    EXPECT_FALSE(pages[0].Lines[2].Bold);
}

TEST(PrintLayoutTest, TopMarginAndLeftMargin)
{
    LinesPrintSource source("a.pas", {"text"});
    PrintOptions options; // margins 3 characters, 2 lines at the top
    const auto pages = LayoutPrint(source, options, {78, 60}, date);
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].Lines.size(), 5u);
    // Two margin lines take indexes 0 and 1, so the header is at 2, its blank line at 3 and the
    // text at 4. The left margin shifts the header as well as the text.
    EXPECT_EQ(pages[0].Lines[2].Text, "   05.03.26  File : a.pas     page : 1");
    EXPECT_EQ(pages[0].Lines[4].Text, "   text"); // the fifth line of the page
}

TEST(PrintLayoutTest, PagesAndHeaders)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= 10; ++i)
        lines.push_back("line " + std::to_string(i));
    LinesPrintSource source("b.pas", lines);
    PrintOptions options = plain();
    options.TopBorder = 1;
    // Four lines per page: page 1 has margin, header, blank and one text line.
    for (bool headLine : {false, true}) {
        SCOPED_TRACE(headLine);
        options.HeadLine = headLine;
        const auto pages = LayoutPrint(source, options, {78, 4}, date);
        if (!headLine) {
            ASSERT_EQ(pages.size(), 4u); // 1 + 3 + 3 + 3
            // Without HeadLine the header is on the first page only; later pages keep the top
            // margin and have three lines left for text.
            EXPECT_EQ(texts(pages[1]),
                      (std::vector<std::string>{"", "line 2", "line 3", "line 4"}));
            EXPECT_EQ(texts(pages[3]).back(), "line 10");
        } else {
            // A repeated header costs every page three of its four lines, margin, header and
            // blank, so ten source lines need ten pages.
            ASSERT_EQ(pages.size(), 10u);
            for (std::size_t p = 0; p < pages.size(); ++p) {
                EXPECT_EQ(pages[p].Lines[1].Text,
                          "05.03.26  File : b.pas     page : " + std::to_string(p + 1));
                EXPECT_EQ(pages[p].Lines[3].Text, "line " + std::to_string(p + 1));
            }
        }
    }
}

TEST(PrintLayoutTest, NoEmptyPageAfterTheLastLine)
{
    LinesPrintSource source("c", {"a", "b"});
    // A new page may start only when another line is waiting. Starting one as soon as the page is
    // full would add an empty second page here.
    const auto pages = LayoutPrint(source, plain(), {78, 4}, date); // header + 2 lines fill it
    EXPECT_EQ(pages.size(), 1u);
    LinesPrintSource empty("c", {});
    EXPECT_EQ(LayoutPrint(empty, plain(), {78, 4}, date).size(), 1u); // the header page
}

TEST(PrintLayoutTest, WordWrap)
{
    PrintOptions options = plain();
    options.WordWrap = true;
    const std::string letters(120, 'x');
    {
        LinesPrintSource source("w", {letters});
        const auto lines = texts(LayoutPrint(source, options, {78, 60}, date)[0]);
        ASSERT_EQ(lines.size(), 4u);
        // With no blank to break at, the line is cut at the full width. The remaining 120 - 78 =
        // 42 letters follow the continuation mark.
        EXPECT_EQ(lines[2], std::string(78, 'x'));
        EXPECT_EQ(lines[3], ": " + std::string(42, 'x'));
    }
    {
        // Breaks after the last blank that fits; continuation lines repeat the number.
        LinesPrintSource source("w", {"aaa bbb ccc ddd"});
        options.LineNumbers = true;
        options.LeftBorder = 1;
        // Margin and number take 1 + 6 of the 15 characters, leaving 8, which "aaa bbb " fills
        // exactly. The mark takes two more on the next lines, so "ccc ddd" with its 7 characters
        // no longer fits in 6 and breaks again.
        const auto lines = texts(LayoutPrint(source, options, {15, 60}, date)[0]);
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()),
                  (std::vector<std::string>{"    1: aaa bbb ", "    1: : ccc ", "    1: : ddd"}));
    }
    {
        // A width no larger than the leading part still prints one character per line.
        LinesPrintSource source("w", {"abc"});
        options.LineNumbers = true;
        options.LeftBorder = 6;
        // The leading part is 6 + 6 = 12 characters on a width of 4. Without the minimum of one
        // character the wrap would never get past the first letter.
        const auto lines = texts(LayoutPrint(source, options, {4, 60}, date)[0]);
        EXPECT_EQ(
            std::vector<std::string>(lines.begin() + 2, lines.end()),
            (std::vector<std::string>{"         1: a", "         1: : b", "         1: : c"}));
    }
}

TEST(PrintLayoutTest, CutLinesWithoutWrapAndTheLineLimit)
{
    LinesPrintSource source("t", {"a\tb", std::string(1030, 'y')});
    const auto lines = texts(LayoutPrint(source, plain(), {2000, 60}, date)[0]);
    EXPECT_EQ(lines[2], "a       b"); // tabs expanded to the stops of 8
    // The width of 2000 would take all 1030 letters, so it is the fixed limit of 1023 that cuts
    // here.
    EXPECT_EQ(lines[3].size(), 1023u);
    const auto narrow = texts(LayoutPrint(source, plain(), {5, 60}, date)[0]);
    // Tabs are expanded before the cut: the "a" and four of its seven blanks fit, and the rest is
    // dropped because wrapping is off.
    EXPECT_EQ(narrow[2], "a    ");
}

TEST(PrintLayoutTest, Selections)
{
    LinesPrintSource source("s",
                            {"line one", "line two", "line three", "abcdefgh", "middle", "sixth"});
    PrintOptions options = plain();
    options.BlockOnly = true;
    // Lines and columns count from 1 and the end column is not included: 4,3 to 4,6 prints columns
    // 3 to 5, "cde". Blanks stand in for the unselected start of the first line, so the text keeps
    // its column.
    struct SelCase {
        PrintSelection selection;
        std::vector<std::string> printed;
    };
    // clang-format off
    const SelCase cases[] = {
        {{4, 3, 6, 1}, {"  cdefgh", "middle"}},  // the end line has nothing left
        {{4, 3, 4, 6}, {"  cde"}},
        {{2, 1, 3, 5}, {"line two", "line"}},
    };
    // clang-format on
    for (const SelCase &c : cases) {
        SCOPED_TRACE(c.selection.StartLine);
        source.SetSelection(c.selection);
        const auto lines = texts(LayoutPrint(source, options, {78, 60}, date)[0]);
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()), c.printed);
    }
    // Without BlockOnly the whole text prints even with a selection.
    options.BlockOnly = false;
    // Header and blank line plus all six source lines make 8.
    EXPECT_EQ(LayoutPrint(source, options, {78, 60}, date)[0].Lines.size(), 8u);
}

TEST(PrintLayoutTest, BareHeaderOfTheRamMap)
{
    LinesPrintSource source("Memory Map of project \"Demo\"", {"x"});
    // A bare header prints the title without the "File : " in front of it.
    source.SetBareHeader(true);
    const auto lines = texts(LayoutPrint(source, plain(), {78, 60}, date)[0]);
    EXPECT_EQ(lines[0], "05.03.26  Memory Map of project \"Demo\"     page : 1");
}

TEST(PrintLayoutTest, Metrics)
{
    const PrintMetrics m = ComputePrintMetrics(800, 1100, 10, 20, 2);
    EXPECT_EQ(m.LineWidth, 76);
    EXPECT_EQ(m.LinesPerPage, 45);
    const PrintMetrics tiny = ComputePrintMetrics(20, 50, 10, 20, 6);
    // Both figures stop at 1, so the layout is not handed a page that can hold nothing.
    EXPECT_EQ(tiny.LineWidth, 1);
    EXPECT_EQ(tiny.LinesPerPage, 1);
    EXPECT_EQ(ComputePrintMetrics(800, 1100, 0, 0, 0).LinesPerPage, 1);
}

TEST(PrintLayoutTest, OneLinePerPageStillEnds)
{
    LinesPrintSource source("x", {"a", "b", "c"});
    PrintOptions options = plain();
    options.HeadLine = true;
    // Header and blank line alone exceed a page of one line. Each page must still take a source
    // line, or the layout would turn out header pages forever; three lines give three pages.
    const auto pages = LayoutPrint(source, options, {78, 1}, date);
    EXPECT_EQ(pages.size(), 3u);
}

} // namespace
} // namespace kovar
