// The text scroller without a window: lines, tab expansion, the scroll range, keys with and
// without the caret, mouse selection, bookmarks and search.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "editor/model/text_scroller_model.h"

namespace editor {
namespace {

// Checks the scroller model by calling its methods directly and reading back lines, scroll
// position, caret and selection. Most tests build a model through modelWith, drive it with keys or
// mouse calls and compare the result; selection() packs the range getter's four outputs and its
// result into one Range, so a single comparison covers both ends and the flag. Lines and columns
// count from 0, and a range's end column lies just behind the last selected character. The case
// tables run on a new model per entry, while the mouse and bookmark tests carry one model from
// step to step, so the order of their calls matters.
struct Range {
    int startLine, startColumn, endLine, endColumn;
    bool any;
    friend bool operator==(const Range &, const Range &) = default;
};

// With nothing selected the getter still fills in the places: after a plain Right from {1, 0} the
// result is {1, 1, 1, 1, false}, both ends at the caret. A comparison therefore checks the caret
// side even when any is false.
Range selection(const TextScrollerModel &model)
{
    Range r{};
    r.any = model.SelectedRange(r.startLine, r.startColumn, r.endLine, r.endColumn);
    return r;
}

// The view size is set before the first line is added. The row count decides the last possible top
// line and the page step, so tests that check scrolling pass their own rows.
TextScrollerModel modelWith(const std::vector<std::string> &lines, int rows = 20, int cols = 40)
{
    TextScrollerModel model;
    model.SetVisibleRows(rows);
    model.SetVisibleCols(cols);
    for (const std::string &line : lines)
        model.AddLine(line);
    return model;
}

TEST(TextScrollerLines, OutsideTheListReadsEmpty)
{
    TtsStringList list;
    list.Add("abc");
    // Longer than a line may be, so the list has to cut it while adding. The loading test further
    // down shows the limit as 1023 characters.
    list.Add(std::string(1100, 'x'));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Length(0), 3);
    EXPECT_EQ(list.Length(1), TtsStringList::maxLineLength) << "a long line is cut";
    // One below the first index, the first index behind the two lines, and one far away.
    for (int index : {-1, 2, 1000}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(list.Text(index), "");
        // A length of -1 tells a missing line from an empty one, since the text is "" for both.
        EXPECT_EQ(list.Length(index), -1);
        EXPECT_EQ(list.Flags(index), 0);
    }
    list.SetFlags(0, 5);
    list.SetFlags(7, 5);
    EXPECT_EQ(list.Flags(0), 5);
}

TEST(TextScroller, AddingLinesKeepsTheTopLineAndDropsTheSelection)
{
    TextScrollerModel model = modelWith({"one", "two", "three"}, 2);
    EXPECT_EQ(model.LineCount(), 3);
    EXPECT_EQ(model.LineText(2), "three");
    EXPECT_FALSE(selection(model).any);

    model.SetTopLine(1);
    model.MouseDown({0, 1}, false);
    model.MouseDrag({2, 3});
    model.MouseUp();
    model.SetBookmark(3, {1, 1});
    model.SetMark(7, 2);
    EXPECT_EQ(selection(model), (Range{0, 1, 2, 3, true}));

    // A new line resets what refers to places in the text: selection, caret, bookmark and mark.
    // The scroll position is the exception, so a view that is being filled does not jump back to
    // the start.
    model.AddLine("four");
    EXPECT_FALSE(selection(model).any);
    EXPECT_EQ(model.CaretPlace(), (ScrollPlace{0, 0}));
    EXPECT_EQ(model.TopLine(), 1);
    EXPECT_EQ(model.Bookmark(3), TextScrollerModel::unset);
    EXPECT_EQ(model.Mark(7), -1);

    // Clearing, unlike adding, also takes the top line back to 0, as there is no line left to
    // show.
    model.ClearLines();
    EXPECT_EQ(model.LineCount(), 0);
    EXPECT_EQ(model.TopLine(), 0);
    EXPECT_EQ(model.LongestLine(), 0);
}

// A tab fills up to the next multiple of tabSize. In "a\tb" with size 8 the tab stands at column 1
// and gives 7 blanks, so b lands on column 8 and the result has 9 characters. Behind "abcdefgh"
// the tab already stands on a stop and gives a full 8 blanks. The capacity counts expanded
// characters, so a cut can fall inside a tab's blanks.
struct ExpandCase {
    const char *line;
    int tabSize;
    int capacity;
    const char *expected;
};

// clang-format off
const ExpandCase expandCases[] = {
    {"a\tb", 8, 1023, "a       b"},
    {"a\tb", 4, 1023, "a   b"},
    {"\t\tx", 2, 1023, "    x"},
    {"abcdefgh\tX", 8, 1023, "abcdefgh        X"},
    {"a\tb", 8, 4, "a   "},  // cut to the capacity
    {"a\tb", 8, 0, ""},
    {"plain", 8, 3, "pla"},
    {"ctl\x01\x7f\xe9", 8, 1023, "ctl?\x7f\xe9"},  // below the font's range: its default
};
// clang-format on

TEST(TextScroller, ExpandedLine)
{
    for (const ExpandCase &c : expandCases) {
        SCOPED_TRACE(c.line);
        TextScrollerModel model = modelWith({"first", c.line});
        // The tab size changes after the line was added, so the expansion has to use the size in
        // force now and not one from the time of adding.
        model.SetTabSize(c.tabSize);
        // The old content shows that the result replaces the buffer instead of being appended to
        // it.
        std::string buffer = "old";
        EXPECT_EQ(model.ExpandedLine(1, buffer, c.capacity),
                  static_cast<int>(std::string(c.expected).size()));
        EXPECT_EQ(buffer, c.expected);
    }
    TextScrollerModel model = modelWith({"a", "a\tb", "c"});
    std::string buffer = "old";
    // An index outside the text gives length 0 and also empties the buffer, so a caller never goes
    // on with the previous line's text.
    EXPECT_EQ(model.ExpandedLine(5, buffer, 1023), 0);
    EXPECT_EQ(buffer, "");
    EXPECT_EQ(model.ExpandedLine(-1, buffer, 1023), 0);

    // Without ExpandTabs the display shows the tab as the default character, but the
    // expanded line (what printing takes) still has its blanks.
    model.SetExpandTabs(false);
    EXPECT_EQ(model.DisplayText(1), "a?b");
    EXPECT_EQ(model.ExpandedLine(1, buffer, 1023), 9);
    model.SetExpandTabs(true);
    EXPECT_EQ(model.DisplayText(1), "a       b");
    // The longest line is measured in expanded columns: "a\tb" has 3 characters but takes 9
    // columns.
    EXPECT_EQ(model.LongestLine(), 9);
}

// rest is the number of lines that do not fit on the page, never below 0. factor is how many lines
// one thumb step stands for, and maximum is rest / factor rounded down. For 40000 lines and 20
// rows rest is 39980; a factor of 2 would give 19990, above the largest maximum here of 16383, so
// it is 3 and maximum is 13326. The cases with 16403 and 16404 lines sit on both sides of the
// change from factor 1 to 2.
struct RangeCase {
    int lines, rows;
    int rest, factor, maximum;
};

// clang-format off
const RangeCase rangeCases[] = {
    {40000, 20, 39980, 3, 13326},
    {10, 20, 0, 1, 0},
    {20, 20, 0, 1, 0},
    {16403, 20, 16383, 1, 16383},
    {16404, 20, 16384, 2, 8192},
    {0, 1, 0, 1, 0},
};
// clang-format on

TEST(TextScroller, VerticalScrollRange)
{
    for (const RangeCase &c : rangeCases) {
        SCOPED_TRACE(testing::Message() << c.lines << " lines, " << c.rows << " rows");
        const ScrollRange range = VerticalScrollRange(c.lines, c.rows);
        EXPECT_EQ(range.Rest, c.rest);
        EXPECT_EQ(range.Factor, c.factor);
        EXPECT_EQ(range.Maximum, c.maximum);
        // Multiplying alone would miss the end: 13326 * 3 is 39978, two lines short of 39980. The
        // last thumb position must therefore map to rest itself.
        EXPECT_EQ(TopLineOfThumb(range, range.Maximum), c.rest) << "the end shows the last page";
    }
    const ScrollRange range = VerticalScrollRange(40000, 20);
    EXPECT_EQ(TopLineOfThumb(range, 100), 300);
    EXPECT_EQ(ThumbOfTopLine(range, 301), 100);
    // One step before the end the plain product still holds, 13325 * 3 = 39975.
    EXPECT_EQ(TopLineOfThumb(range, 13325), 39975);
}

// The tab brings "value" to column 8, so with tab size 8 these lines are 13 columns wide for the
// counts used here. That leaves room to scroll sideways in a view of 5 columns.
std::vector<std::string> numberedLines(int count)
{
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back("line " + std::to_string(i) + "\tvalue");
    return lines;
}

// The numbers follow from 100 lines in 10 rows. A page moves by rows - 1 = 9 lines, so PageUp goes
// from 10 to 1 and PageDown to 19, keeping one line in sight. The end is 100 - 10 = 90. Home goes
// to the top of the text even without Ctrl and leaves the left column at 2.
struct KeyCase {
    const char *name;
    ScrollerKey key;
    bool shift, ctrl;
    int topLine, leftColumn; // after the key, from top line 10, left column 2
};

// Without a caret every key scrolls, and Shift selects nothing.
// clang-format off
const KeyCase scrollCases[] = {
    {"Up", ScrollerKey::Up, false, false, 9, 2},
    {"Ctrl+Up", ScrollerKey::Up, false, true, 9, 2},
    {"Shift+Down", ScrollerKey::Down, true, false, 11, 2},
    {"PageUp", ScrollerKey::PageUp, false, false, 1, 2},
    {"PageDown", ScrollerKey::PageDown, false, false, 19, 2},
    {"Home", ScrollerKey::Home, false, false, 0, 2},
    {"Ctrl+End", ScrollerKey::End, false, true, 90, 2},
    {"Left", ScrollerKey::Left, false, false, 10, 1},
    {"Shift+Right", ScrollerKey::Right, true, false, 10, 3},
};
// clang-format on

TEST(TextScroller, KeysWithoutCaretScroll)
{
    // The first round hides the caret, the second shows it but makes the model passive. Both must
    // scroll alike, so being passive outweighs a visible caret.
    for (bool passive : {false, true}) {
        for (const KeyCase &c : scrollCases) {
            SCOPED_TRACE(testing::Message() << c.name << (passive ? " passive" : " no caret"));
            TextScrollerModel model = modelWith(numberedLines(100), 10, 5);
            model.SetShowCaret(passive);
            model.SetPassive(passive);
            model.SetTopLine(10);
            model.SetLeftColumn(2);
            EXPECT_TRUE(model.KeyDown(c.key, c.shift, c.ctrl));
            EXPECT_EQ(model.TopLine(), c.topLine);
            EXPECT_EQ(model.LeftColumn(), c.leftColumn);
            EXPECT_FALSE(selection(model).any);
            // The caret place stays where it was, although the view has moved away from it.
            EXPECT_EQ(model.CaretPlace(), (ScrollPlace{0, 0}));
        }
    }
    TextScrollerModel small = modelWith(numberedLines(5), 2);
    small.SetShowCaret(false);
    small.KeyDown(ScrollerKey::PageDown, false, false);
    EXPECT_EQ(small.TopLine(), 1) << "a page of 2 rows moves by at least one line";
}

// The test puts the caret at {1, 0} before the key, and that place is also the anchor for Shift.
// The selected range is in text order whichever way the caret went: Shift+Up ends at {0, 0} but
// reports {0, 0, 1, 0}. Left from a line start goes to the end of the line above, column 15.
struct CaretCase {
    const char *name;
    ScrollerKey key;
    bool shift, ctrl;
    ScrollPlace caret;
    Range selected;
};

// From line 1 column 3 of: "alpha beta_1 $x", "ab", "last line".
// clang-format off
const CaretCase caretCases[] = {
    {"Right", ScrollerKey::Right, false, false, {1, 1}, {1, 1, 1, 1, false}},
    {"Shift+Right", ScrollerKey::Right, true, false, {1, 1}, {1, 0, 1, 1, true}},
    {"Shift+Up", ScrollerKey::Up, true, false, {0, 0}, {0, 0, 1, 0, true}},
    {"Down", ScrollerKey::Down, false, false, {2, 0}, {2, 0, 2, 0, false}},
    {"Left at a line start", ScrollerKey::Left, false, false, {0, 15}, {0, 15, 0, 15, false}},
    {"Shift+End", ScrollerKey::End, true, false, {1, 2}, {1, 0, 1, 2, true}},
    {"Ctrl+End", ScrollerKey::End, false, true, {2, 9}, {2, 9, 2, 9, false}},
    {"Shift+Ctrl+Home", ScrollerKey::Home, true, true, {0, 0}, {0, 0, 1, 0, true}},
};
// clang-format on

TEST(TextScroller, KeysWithCaretMoveIt)
{
    for (const CaretCase &c : caretCases) {
        SCOPED_TRACE(c.name);
        TextScrollerModel model = modelWith({"alpha beta_1 $x", "ab", "last line"});
        model.SetCaret({1, 0});
        model.KeyDown(c.key, c.shift, c.ctrl);
        EXPECT_EQ(model.CaretPlace(), c.caret);
        EXPECT_EQ(selection(model), c.selected);
    }
    TextScrollerModel model = modelWith({"alpha beta_1 $x", "ab"});
    std::vector<int> stops;
    for (int i = 0; i < 4; ++i) {
        model.KeyDown(ScrollerKey::Right, false, true);
        stops.push_back(model.CaretPlace().Column);
    }
    // The underscore belongs to the word, so beta_1 is one stop at 6, and $x is entered at its
    // dollar sign at 13. The line's end at 15 is a stop of its own before the next line's start at
    // 0.
    EXPECT_EQ(stops, (std::vector<int>{6, 13, 15, 0})) << "Ctrl+Right goes by words";
    model.KeyDown(ScrollerKey::Left, false, true);
    model.KeyDown(ScrollerKey::Left, false, true);
    EXPECT_EQ(model.CaretPlace(), (ScrollPlace{0, 13}));

    // The caret pulls the view along.
    TextScrollerModel tall = modelWith(numberedLines(50), 10);
    tall.SetCaret({0, 0});
    for (int i = 0; i < 15; ++i)
        tall.KeyDown(ScrollerKey::Down, false, false);
    EXPECT_EQ(tall.TopLine(), 6);
}

// One model goes through the whole test, so each press starts from the anchor and selection left
// by the one before. Places outside the text are clamped to it instead of being refused.
TEST(TextScroller, MouseSelects)
{
    TextScrollerModel model = modelWith({"alpha beta_1 $x", "ab", "last line"});
    model.MouseDown({0, 2}, false);
    model.MouseDrag({2, 4});
    model.MouseDrag({1, 9}); // clamped to the line's end
    model.MouseUp();
    EXPECT_EQ(selection(model), (Range{0, 2, 1, 2, true}));
    model.MouseDrag({2, 2});
    EXPECT_EQ(selection(model), (Range{0, 2, 1, 2, true})) << "no drag after the release";

    model.MouseDown({2, 4}, true); // Shift extends from the anchor
    model.MouseUp();
    EXPECT_EQ(selection(model), (Range{0, 2, 2, 4, true}));

    model.MouseDown({9, 99}, false); // below the text
    EXPECT_EQ(model.CaretPlace(), (ScrollPlace{2, 9}));
    // The line is clamped to 0. The anchor is now behind the caret, and the range is still
    // reported with its earlier end first.
    model.MouseDrag({-5, 0});
    EXPECT_EQ(selection(model), (Range{0, 0, 2, 9, true}));
    model.MouseUp();

    // Each entry holds the clicked column and the expected start and end. Column 7 lies in beta_1,
    // which covers 6 to 12; column 14 is the x of $x, and the dollar sign is taken along. The
    // blank at column 5 belongs to no word, so the selection stays empty there.
    for (const auto &[column, start, end] :
         std::vector<std::tuple<int, int, int>>{{7, 6, 12}, {14, 13, 15}, {5, 5, 5}, {0, 0, 5}}) {
        SCOPED_TRACE(column);
        model.DoubleClick({0, column});
        EXPECT_EQ(selection(model), (Range{0, start, 0, end, start != end}));
    }

    // A press in the margin takes the whole line with its line break, so the range ends at column
    // 0 of the next line.
    model.MarginMouseDown(1, false);
    EXPECT_EQ(selection(model), (Range{1, 0, 2, 0, true}));
    model.MouseDrag({2, 0});
    EXPECT_EQ(selection(model), (Range{1, 0, 2, 9, true})) << "the last line to its end";
    model.MouseDrag({0, 5});
    EXPECT_EQ(selection(model), (Range{0, 0, 2, 0, true})) << "upward keeps the first line";
    model.MouseUp();
    EXPECT_EQ(model.SelectedText(), "alpha beta_1 $x\r\nab\r\n");
}

// Each way of selecting with the mouse is tried in turn: drag, double click and margin. One check
// at the end is enough because no call in between would clear a selection for another reason than
// a new press.
TEST(TextScroller, PassiveNeverSelects)
{
    TextScrollerModel model = modelWith({"alpha", "beta"});
    model.SetPassive(true);
    model.MouseDown({0, 1}, false);
    model.MouseDrag({1, 3});
    model.DoubleClick({0, 2});
    model.MarginMouseDown(0, false);
    model.MouseUp();
    EXPECT_FALSE(selection(model).any);
}

TEST(TextScroller, Bookmarks)
{
    TextScrollerModel model = modelWith(numberedLines(40), 10);
    model.MouseDown({25, 3}, false);
    model.MouseUp();
    // Moves the caret away from the clicked place, so that the bookmark shows which of the two it
    // takes.
    model.SetCaret({0, 0});
    model.BookmarkKey(4, true); // set at the last mouse place
    EXPECT_EQ(model.Bookmark(4), (ScrollPlace{25, 3}));
    EXPECT_EQ(model.BookmarkOnLine(25), 4);
    model.BookmarkKey(4, false);
    EXPECT_EQ(model.CaretPlace(), (ScrollPlace{25, 3}));
    EXPECT_EQ(model.TopLine(), 16);
    model.BookmarkKey(4, true); // standing on it: cleared
    EXPECT_EQ(model.Bookmark(4), TextScrollerModel::unset);
    EXPECT_FALSE(model.GotoBookmark(4));
    // Bookmark 10 does not exist; setting it has no effect and reading it gives the unset place.
    model.BookmarkKey(10, true);
    EXPECT_EQ(model.Bookmark(10), TextScrollerModel::unset);

    model.SetMark(99, 12);
    model.SetMark(100, 12);
    model.SetMark(5, 400);
    EXPECT_TRUE(model.MarkOnLine(12));
    EXPECT_EQ(model.Mark(5), -1);
    // An unset mark holds -1, so asking for line -1 must not find it.
    EXPECT_FALSE(model.MarkOnLine(-1));
}

TEST(TextScroller, SearchSelectsTheNextMatch)
{
    TextScrollerModel model = modelWith({"Alpha", "beta ALPHA", "gamma alpha"});
    EXPECT_TRUE(model.Search("alpha", false));
    EXPECT_EQ(selection(model), (Range{0, 0, 0, 5, true}));
    EXPECT_TRUE(model.Search("alpha", false));
    EXPECT_EQ(selection(model), (Range{1, 5, 1, 10, true}));
    EXPECT_TRUE(model.Search("alpha", true));
    EXPECT_EQ(selection(model), (Range{2, 6, 2, 11, true}));
    EXPECT_FALSE(model.Search("alpha", true));
    EXPECT_FALSE(model.Search("", false));
}

// The 18 bytes fill one line of 16 and leave two for the next. The offset changes just the printed
// addresses: 0x1FF8 is followed by 0x2008, while the bytes still come from the start of the
// buffer. Grouping removes blanks between digits and so moves the character column to the left.
struct HexCase {
    const char *name;
    TextScrollerModel::HexGroup size;
    int offset;
    // The short second line is padded so that its characters stand under those of the first. The
    // literals are split behind \x85 because a hex escape would take the following A as one more
    // digit.
    std::vector<std::string> lines;
};

// Multiples of 7, except for a letter at index 1 and 127 at index 2. This gives bytes below the
// blank, shown as \x85, as well as printable ones.
std::vector<std::uint8_t> hexBytes(int count)
{
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < count; ++i)
        bytes.push_back(static_cast<std::uint8_t>(i == 1 ? 'A' : i == 2 ? 127 : i * 7));
    return bytes;
}

// clang-format off
const HexCase hexCases[] = {
    {"bytes", TextScrollerModel::HexGroup::Byte, 0,
     {"000000 00 41 7F 15 1C 23 2A 31 38 3F 46 4D 54 5B 62 69 \x85" "A\x7F\x85\x85#*18?FMT[bi",
      "000010 70 77                                           pw"}},
    {"words at an offset", TextScrollerModel::HexGroup::Word, 0x1FF8,
     {"001FF8 0041 7F15 1C23 2A31 383F 464D 545B 6269 \x85" "A\x7F\x85\x85#*18?FMT[bi",
      "002008 7077                                    pw"}},
    {"longs", TextScrollerModel::HexGroup::Long, 0,
     {"000000 00417F15 1C232A31 383F464D 545B6269 \x85" "A\x7F\x85\x85#*18?FMT[bi",
      "000010 7077                                pw"}},
};
// clang-format on

TEST(TextScrollerHex, LinesOfSixteenBytes)
{
    for (const HexCase &c : hexCases) {
        SCOPED_TRACE(c.name);
        TextScrollerModel model;
        model.SetHexSize(c.size);
        model.SetHexOffset(c.offset);
        model.SetHexBuffer(hexBytes(18));
        model.SetHexMode(true);
        ASSERT_EQ(model.LineCount(), 2);
        EXPECT_EQ(model.LineText(0), c.lines[0]);
        EXPECT_EQ(model.LineText(1), c.lines[1]);
        model.AddLine("ignored");
        EXPECT_EQ(model.LineCount(), 2) << "no text lines in the hex view";
    }
    TextScrollerModel model;
    model.SetHexMode(true);
    // Switching to the hex view without a buffer provides one of 255 bytes, which needs 16 lines,
    // the last of them one byte short.
    EXPECT_EQ(model.HexBufLen(), 255);
    EXPECT_EQ(model.LineCount(), 16);
    // The header's first column is 7 characters wide, like an address with its blank, so the byte
    // numbers stand above the digits.
    EXPECT_EQ(model.HexHeader().substr(0, 16), "Addr   00 01 02 ");
    model.SetHexMode(false);
    EXPECT_EQ(model.LineCount(), 0);
}

TEST(TextScrollerHex, ReadWriteAndOverwriteBytes)
{
    TextScrollerModel model;
    model.SetHexBuffer(hexBytes(18));
    model.SetHexMode(true);
    // Line 0, byte 1 ('A'): digits at columns 10 and 11, character at column 56.
    EXPECT_EQ(model.HexByteAt(0, 10), 'A');
    EXPECT_EQ(model.HexByteAt(0, 11), 'A');
    EXPECT_EQ(model.HexByteAt(0, 56), 'A');
    EXPECT_EQ(model.HexByteAt(0, 12), -1) << "the blank between bytes";
    EXPECT_EQ(model.HexByteAt(0, 3), -1) << "the address";
    EXPECT_EQ(model.HexByteAt(1, 13), -1) << "behind the buffer's end";
    // Writing at the character column sets the whole byte, and the digits on the left follow, as
    // the line text shows.
    EXPECT_TRUE(model.SetHexByteAt(0, 56, 'B'));
    EXPECT_EQ(model.HexBuffer()[1], 'B');
    EXPECT_EQ(model.LineText(0).substr(7, 6), "00 42 ");

    model.SetCaret({0, 10});
    EXPECT_FALSE(model.OverwriteChar('g'));
    // On a digit just half of the byte changes: 0x42 becomes 0xC2 at the high digit, and the D
    // typed next at the low digit makes it 0xCD.
    EXPECT_TRUE(model.OverwriteChar('c'));
    EXPECT_EQ(model.HexBuffer()[1], 0xC2);
    EXPECT_EQ(model.CaretPlace(), (ScrollPlace{0, 11}));
    EXPECT_TRUE(model.OverwriteChar('D'));
    EXPECT_EQ(model.HexBuffer()[1], 0xCD);
    EXPECT_EQ(model.LastChange().Address, 1);
    // The change is reported as the whole byte after the edit, not as the typed digit.
    EXPECT_EQ(model.LastChange().Value, 0xCD);
    EXPECT_EQ(model.CaretPlace(), (ScrollPlace{0, 13})) << "on to the next byte's digits";
    model.SetCaret({0, 57});
    // In the character column \x85 is what the display shows for bytes such as 0x00, and it is
    // refused as input. Column 57 is 55 + 2 and so stands for byte 2.
    EXPECT_FALSE(model.OverwriteChar('\x85'));
    EXPECT_TRUE(model.OverwriteChar('z'));
    EXPECT_EQ(model.HexBuffer()[2], 'z');
    EXPECT_EQ(model.LineText(0).substr(13, 3), "7A ");
    model.SetCaret({0, 3});
    EXPECT_FALSE(model.OverwriteChar('1'));
}

TEST(TextScroller, OverwriteReplacesTheCharacterUnderTheCaret)
{
    TextScrollerModel model = modelWith({"a\tbc", "xy"});
    model.SetCaret({0, 4}); // inside the tab's blanks
    // The tab fills columns 1 to 7, and typing anywhere in it replaces the whole tab by one
    // character. T then stands at column 1 and the caret goes behind it, to column 2, while the
    // reported change keeps the column typed at, 4.
    EXPECT_TRUE(model.OverwriteChar('T'));
    EXPECT_EQ(model.LineText(0), "aTbc");
    EXPECT_EQ(model.CaretPlace(), (ScrollPlace{0, 2}));
    EXPECT_EQ(model.LastChange().Char, 'T');
    EXPECT_EQ(model.LastChange().Column, 4);
    // The longest line is measured again after the edit; with the tab in place it was 10 columns
    // wide.
    EXPECT_EQ(model.LongestLine(), 4);
    model.SetCaret({1, 2});
    EXPECT_FALSE(model.OverwriteChar('z')) << "nothing at the line's end";
    model.SetCaret({1, 1});
    EXPECT_FALSE(model.OverwriteChar('\n'));
    EXPECT_EQ(model.LineText(1), "xy");
}

TEST(TextScroller, LoadFile)
{
    // The process id keeps test runs going on at the same time out of each other's directory.
    const std::filesystem::path dir =
        std::filesystem::path(testing::TempDir()) / ("scroller_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string name = (dir / "text.txt").string();
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before it is loaded. Binary mode keeps the mixed line ends as they are: CR LF, LF and CR
    // alone each end a line.
    std::ofstream(name, std::ios::binary) << "one\r\ntwo\nthree\rfour\r\n"
                                          << std::string(1030, 'x') << "\r\n";
    TextScrollerModel model;
    ASSERT_TRUE(model.LoadFile(name));
    ASSERT_EQ(model.LineCount(), 7);
    EXPECT_EQ(model.LineText(3), "four");
    EXPECT_EQ(model.Lines().Length(4), 1023);
    EXPECT_EQ(model.LineText(5), "xxxxxxx") << "a long line goes on, nothing is lost";
    EXPECT_EQ(model.LineText(6), "") << "the final empty line";

    model.SetHexMode(true);
    ASSERT_TRUE(model.LoadFile(name));
    // The bytes are counted with their line ends: 5 + 4 + 6 + 6 for the short lines, then 1030 +
    // 2.
    EXPECT_EQ(model.HexBufLen(), 1053);
    EXPECT_EQ(model.HexByteAt(0, 7), 'o');

    // A failed load empties the model instead of keeping the previous file, here in the hex view
    // and below for text lines.
    EXPECT_FALSE(model.LoadFile((dir / "missing").string()));
    EXPECT_EQ(model.HexBufLen(), 0);
    model.SetHexMode(false);
    EXPECT_FALSE(model.LoadFile((dir / "missing").string()));
    EXPECT_EQ(model.LineCount(), 0);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace editor
