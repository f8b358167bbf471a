// Word wrap break rule and display columns with tab stops.
#include <gtest/gtest.h>

#include "editor/model/text_columns.h"

namespace editor {
namespace {

struct WrapCase {
    const char *text;
    int wrapColumn;
    int tabSize;
    std::vector<int> starts;
};

// clang-format off
const WrapCase wrapCases[] = {
    {"aaaa bbbb cccc", 10, 8, {0, 10}},         // 'aaaa bbbb ' and 'cccc'
    {"aaaaaaaaaaaaaaa", 10, 8, {0, 10}},        // no break character: cut at the column
    {"aaaaaaaaa-bbbb", 10, 8, {0, 10}},         // breaks after the '-'
    {"aaaaaaaaaa-bbbb", 10, 8, {0, 11}},        // a '-' right at the column stays on the line
    {"aaaa      bbbb", 6, 8, {0, 10}},          // the blanks stay at the end of the line
    {"aaaa bbbb     ", 6, 8, {0, 5}},           // blanks running to the end add no line
    {"   aaaaaaaaaaaaaaa", 10, 8, {0, 3, 13}},  // leading blanks make a line of their own
    {"short", 10, 8, {0}},
    {"exactly10!", 10, 8, {0}},
    {"", 10, 8, {0}},
    {"a\tb\tc d", 10, 8, {0, 4}},               // the second tab does not fit: break at it
    {"ab\tcdefghijk", 10, 8, {0, 3}},           // "ab<tab>" fills 8 columns; break at the tab
    {"\t\t\tx", 3, 8, {0, 3}},                  // a tab wider than the line still makes progress
    {"x\tyyyy", 3, 8, {0, 2, 5}},
    {"aaaa bbbb cccc", 0, 8, {0}},              // wrap column 0: no wrapping
};
// clang-format on

TEST(TextColumns, WrapsAtTheBreakRule)
{
    for (const WrapCase &c : wrapCases) {
        SCOPED_TRACE(std::string("'") + c.text + "' at " + std::to_string(c.wrapColumn));
        EXPECT_EQ(wrapParagraph(c.text, c.wrapColumn, c.tabSize), c.starts);
    }
}

struct ColumnCase {
    const char *line;
    int tabSize;
    int pos;
    int column;
};

// clang-format off
const ColumnCase columnCases[] = {
    {"abc", 8, 1, 1},  {"abc", 8, 3, 3},   {"abc", 8, 6, 6},  // past the end: one column each
    {"\tx", 8, 2, 9},  {"ab\tx", 8, 4, 9}, {"ab\tx", 4, 4, 5},
    {"\t\tx", 4, 3, 9}, {"\tx", 0, 2, 2},                     // tab size 0 counts as 1
};
// clang-format on

TEST(TextColumns, DisplayColumnsFollowTabStops)
{
    for (const ColumnCase &c : columnCases) {
        SCOPED_TRACE(std::string("'") + c.line + "' pos " + std::to_string(c.pos));
        EXPECT_EQ(displayColumn(c.line, c.pos, c.tabSize), c.column);
        EXPECT_EQ(positionOfColumn(c.line, c.column, c.tabSize), c.pos);
    }
    EXPECT_EQ(positionOfColumn("ab\tx", 5, 8), 3); // a column inside a tab: the tab
    EXPECT_EQ(expandTabs("ab\tx\ty", 4), "ab  x   y");
    EXPECT_EQ(trailingBlanks("x \t "), 3);
    EXPECT_EQ(trailingBlanks("   "), 3);
}

} // namespace
} // namespace editor
