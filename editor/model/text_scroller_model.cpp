// The text scroller's lines, view, caret, selection and marks.
#include "editor/model/text_scroller_model.h"

#include <algorithm>
#include <array>

#include "editor/model/dictionary.h"
#include "editor/model/text_columns.h"

namespace editor {

namespace {

// Upper bound for a scroll range's Maximum; longer texts move several lines per thumb step.
constexpr int maxScrollSteps = 16384;

// Letters (every byte that has another case in Windows-1252), digits, "_" and "$".
bool isWordChar(char c)
{
    // Built once, on the first call. Both b and its capital are marked, because a capital maps to
    // itself and would not be noticed on its own turn.
    static const std::array<bool, 256> table = [] {
        std::array<bool, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const unsigned char up = UpperKeywordChar(static_cast<char>(b));
            if (up != b)
                t[b] = t[up] = true;
        }
        for (int b = '0'; b <= '9'; ++b)
            t[b] = true;
        t['_'] = t['$'] = true;
        return t;
    }();
    return table[static_cast<unsigned char>(c)];
}

} // namespace

// Rest is the last top line, Factor the lines per thumb step. A Rest of 40000 gives Factor 40000 /
// 16384 + 1 = 3 and Maximum 13333; up to a Rest of 16383 the Factor is 1 and the thumb counts
// single lines.
ScrollRange VerticalScrollRange(int lineCount, int visibleRows)
{
    ScrollRange range;
    range.Rest = std::max(0, lineCount - std::max(1, visibleRows));
    range.Factor = range.Rest / maxScrollSteps + 1;
    range.Maximum = range.Rest / range.Factor;
    return range;
}

int TopLineOfThumb(const ScrollRange &range, int position)
{
    // The thumb's end stands for the last top line itself: with a Rest of 40000, 13333 * 3 is
    // 39999 and the text's end would be out of reach.
    if (position >= range.Maximum)
        return range.Rest;
    return std::max(0, position) * range.Factor;
}

// Rounds down, so several top lines share a thumb position, and TopLineOfThumb need not give back
// the line that went in.
int ThumbOfTopLine(const ScrollRange &range, int topLine)
{
    return std::clamp(topLine, 0, range.Rest) / range.Factor;
}

TextScrollerModel::TextScrollerModel()
{
    m_bookmarks.fill(unset);
    // Marks hold line numbers from 0, so -1 stands for none; a zero fill would mark the first
    // line.
    m_marks.fill(-1);
}

// --- Lines --------------------------------------------------------------------------------

void TextScrollerModel::AddLine(std::string_view text)
{
    // In hex mode the lines are made from m_hexBuffer, and an added one would belong to no bytes.
    if (m_hexMode)
        return;
    const int oldTop = m_topLine;
    m_lines.Add(text);
    // Measured from the store, after Add, since Add may have cut the text.
    m_longest = std::max(m_longest, lineLength(m_lines.Count() - 1));
    // Adding a line resets the caret, selection, bookmarks and marks, so set those after the last
    // line is in. Just the top line is carried over.
    linesChanged();
    m_topLine = 0;
    SetTopLine(oldTop);
}

void TextScrollerModel::ClearLines()
{
    m_lines.Clear();
    m_longest = 0;
    linesChanged();
    m_topLine = 0;
}

// A new line count: caret and selection to the start, no marks, the view at the left.
void TextScrollerModel::linesChanged()
{
    // m_topLine is not touched here; the callers set it, either to the top or back to the old
    // line.
    m_caret = m_anchor = m_lastMouse = ScrollPlace{};
    m_leftColumn = 0;
    m_dragging = false;
    m_marginLine = -1;
    m_bookmarks.fill(unset);
    m_marks.fill(-1);
}

// Replaces one character by one, so columns and line lengths do not depend on the font range.
char TextScrollerModel::fontChar(char c) const
{
    const auto u = static_cast<unsigned char>(c);
    return u < m_firstChar || u > m_lastChar ? m_defaultChar : c;
}

// The text that caret and selection columns refer to. Tabs are expanded before fontChar runs, so
// they become blanks and not the default character. A line outside the list gives an empty text.
std::string TextScrollerModel::DisplayText(int line) const
{
    const std::string_view text = m_lines.Text(line);
    std::string shown = m_expandTabs && text.find('\t') != std::string_view::npos
                            ? expandTabs(text, m_tabSize)
                            : std::string(text);
    for (char &c : shown)
        c = fontChar(c);
    return shown;
}

// Expands tabs whatever m_expandTabs says and cuts the result to capacity, a negative one counting
// as 0. For a line outside the list the buffer is emptied and 0 returned.
int TextScrollerModel::ExpandedLine(int line, std::string &buffer, int capacity) const
{
    buffer.clear();
    if (line < 0 || line >= LineCount())
        return 0;
    const std::string_view text = m_lines.Text(line);
    buffer =
        text.find('\t') != std::string_view::npos ? expandTabs(text, m_tabSize) : std::string(text);
    buffer.resize(std::min(buffer.size(), static_cast<std::size_t>(std::max(0, capacity))));
    for (char &c : buffer)
        c = fontChar(c);
    return static_cast<int>(buffer.size());
}

// Must equal the length of DisplayText, because Clamp limits columns by it and the word and
// selection methods then index the displayed text with them.
int TextScrollerModel::lineLength(int line) const
{
    const std::string_view text = m_lines.Text(line);
    if (!m_expandTabs || text.find('\t') == std::string_view::npos)
        return static_cast<int>(text.size());
    return static_cast<int>(expandTabs(text, m_tabSize).size());
}

// Needed after a change of line widths. The left column, caret and anchor are brought back into
// range; bookmarks are not, but moveCaret clamps them when one is visited.
void TextScrollerModel::recomputeLongest()
{
    m_longest = 0;
    for (int line = 0; line < LineCount(); ++line)
        m_longest = std::max(m_longest, lineLength(line));
    SetLeftColumn(m_leftColumn);
    m_caret = Clamp(m_caret);
    m_anchor = Clamp(m_anchor);
}

// --- Settings -----------------------------------------------------------------------------

void TextScrollerModel::SetExpandTabs(bool on)
{
    if (on == m_expandTabs)
        return;
    m_expandTabs = on;
    recomputeLongest();
}

void TextScrollerModel::SetTabSize(int size)
{
    // Sizes below 1 count as 1, the same rule as in the column functions.
    size = std::max(1, size);
    if (size == m_tabSize)
        return;
    m_tabSize = size;
    recomputeLongest();
}

// Nothing is measured again, since the replacement keeps line lengths.
void TextScrollerModel::SetFontRange(unsigned char first, unsigned char last, char defaultChar)
{
    m_firstChar = first;
    m_lastChar = last;
    m_defaultChar = defaultChar;
}

// --- View ---------------------------------------------------------------------------------

void TextScrollerModel::SetVisibleRows(int rows)
{
    // Setting the top line again clamps it to the new limit: with 100 lines and the top at 90,
    // growing from 10 to 20 rows moves the top to 80.
    m_visibleRows = std::max(1, rows);
    SetTopLine(m_topLine);
}

void TextScrollerModel::SetVisibleCols(int cols)
{
    m_visibleCols = std::max(1, cols);
    SetLeftColumn(m_leftColumn);
}

int TextScrollerModel::LastTopLine() const { return std::max(0, LineCount() - m_visibleRows); }

void TextScrollerModel::SetTopLine(int line) { m_topLine = std::clamp(line, 0, LastTopLine()); }

int TextScrollerModel::LastLeftColumn() const { return std::max(0, m_longest - m_visibleCols); }

void TextScrollerModel::SetLeftColumn(int column)
{
    m_leftColumn = std::clamp(column, 0, LastLeftColumn());
}

void TextScrollerModel::MakeCaretVisible()
{
    if (m_caret.Line < m_topLine)
        SetTopLine(m_caret.Line);
    else if (m_caret.Line >= m_topLine + m_visibleRows)
        SetTopLine(m_caret.Line - m_visibleRows + 1);
    if (m_caret.Column < m_leftColumn)
        SetLeftColumn(m_caret.Column);
    else if (m_caret.Column >= m_leftColumn + m_visibleCols)
        SetLeftColumn(m_caret.Column - m_visibleCols + 1);
}

// --- Caret and selection ------------------------------------------------------------------

ScrollPlace TextScrollerModel::Clamp(ScrollPlace place) const
{
    if (LineCount() == 0)
        return {};
    // The line is settled first, because the column's limit is that line's length. The column just
    // behind the last character is allowed.
    place.Line = std::clamp(place.Line, 0, LineCount() - 1);
    place.Column = std::clamp(place.Column, 0, lineLength(place.Line));
    return place;
}

// The four values are filled in even without a selection, when start and end are equal and the
// result is false. The end column is the one behind the last selected character.
bool TextScrollerModel::SelectedRange(int &startLine, int &startColumn, int &endLine,
                                      int &endColumn) const
{
    const ScrollPlace start = std::min(m_anchor, m_caret);
    const ScrollPlace end = std::max(m_anchor, m_caret);
    startLine = start.Line;
    startColumn = start.Column;
    endLine = end.Line;
    endColumn = end.Column;
    return start != end;
}

// Keeps the direction of the selection and does not scroll; moveCaret is the one that also brings
// the caret into view.
void TextScrollerModel::SetSelection(ScrollPlace anchor, ScrollPlace caret)
{
    m_anchor = Clamp(anchor);
    m_caret = Clamp(caret);
}

void TextScrollerModel::SetCaret(ScrollPlace place) { m_caret = m_anchor = Clamp(place); }

// Copies what is displayed: with tabs expanded, blanks stand in their place, and characters
// outside the font range are replaced. Lines are joined with CR LF whatever the file used.
std::string TextScrollerModel::SelectedText() const
{
    const ScrollPlace start = std::min(m_anchor, m_caret);
    const ScrollPlace end = std::max(m_anchor, m_caret);
    std::string text;
    for (int line = start.Line; line <= end.Line && line < LineCount(); ++line) {
        const std::string shown = DisplayText(line);
        const std::size_t from = line == start.Line ? start.Column : 0;
        const std::size_t to = line == end.Line ? end.Column : shown.size();
        if (line != start.Line)
            text += "\r\n";
        if (from < to)
            text.append(shown, from, to - from);
    }
    return text;
}

// Without extend the anchor follows and the selection collapses. Callers may pass places outside
// the text, such as line -1, as Clamp brings them in.
void TextScrollerModel::moveCaret(ScrollPlace place, bool extend)
{
    m_caret = Clamp(place);
    if (!extend)
        m_anchor = m_caret;
    MakeCaretVisible();
}

// Whole lines from..to (either order): from the first line's start to the start of the line
// after the last one (the end of the last line when it is the text's last).
void TextScrollerModel::selectLines(int from, int to)
{
    if (LineCount() == 0)
        return;
    const int first = std::clamp(std::min(from, to), 0, LineCount() - 1);
    const int last = std::clamp(std::max(from, to), 0, LineCount() - 1);
    m_anchor = {first, 0};
    m_caret =
        last + 1 < LineCount() ? ScrollPlace{last + 1, 0} : ScrollPlace{last, lineLength(last)};
}

// --- Bookmarks and marks ------------------------------------------------------------------

ScrollPlace TextScrollerModel::Bookmark(int n) const
{
    return n >= 0 && n < bookmarkCount ? m_bookmarks[n] : unset;
}

void TextScrollerModel::SetBookmark(int n, ScrollPlace place)
{
    if (n >= 0 && n < bookmarkCount)
        m_bookmarks[n] = Clamp(place);
}

void TextScrollerModel::ClearBookmark(int n)
{
    if (n >= 0 && n < bookmarkCount)
        m_bookmarks[n] = unset;
}

// False, with the caret unmoved, both for a number out of range and for a bookmark not set.
bool TextScrollerModel::GotoBookmark(int n)
{
    const ScrollPlace place = Bookmark(n);
    if (place == unset)
        return false;
    moveCaret(place, false);
    return true;
}

// With several bookmarks on a line the lowest number wins.
int TextScrollerModel::BookmarkOnLine(int line) const
{
    for (int n = 0; n < bookmarkCount; ++n)
        if (m_bookmarks[n] != unset && m_bookmarks[n].Line == line)
            return n;
    return -1;
}

int TextScrollerModel::Mark(int n) const { return n >= 0 && n < markCount ? m_marks[n] : -1; }

void TextScrollerModel::SetMark(int n, int line)
{
    // A line outside the text clears the mark, whereas SetBookmark moves its place into the text.
    if (n >= 0 && n < markCount)
        m_marks[n] = line < 0 || line >= LineCount() ? -1 : line;
}

bool TextScrollerModel::MarkOnLine(int line) const
{
    // Unused marks hold -1, so without the first test line -1 would count as marked.
    return line >= 0 && std::find(m_marks.begin(), m_marks.end(), line) != m_marks.end();
}

// --- Keys ---------------------------------------------------------------------------------

bool TextScrollerModel::KeyDown(ScrollerKey key, bool shift, bool ctrl)
{
    // Without a caret to move, or in passive mode, the keys scroll the view and leave the
    // selection alone.
    if (!m_showCaret || m_passive)
        return scrollKey(key, ctrl);
    return caretKey(key, shift, ctrl);
}

bool TextScrollerModel::scrollKey(ScrollerKey key, bool)
{
    switch (key) {
    case ScrollerKey::Up: ScrollLines(-1); break;
    case ScrollerKey::Down: ScrollLines(1); break;
    case ScrollerKey::PageUp: ScrollLines(-pageStep()); break;
    case ScrollerKey::PageDown: ScrollLines(pageStep()); break;
    case ScrollerKey::Home: SetTopLine(0); break;
    case ScrollerKey::End: SetTopLine(LastTopLine()); break;
    case ScrollerKey::Left: ScrollColumns(-1); break;
    case ScrollerKey::Right: ScrollColumns(1); break;
    }
    return true;
}

bool TextScrollerModel::caretKey(ScrollerKey key, bool shift, bool ctrl)
{
    if (LineCount() == 0)
        return true;
    const ScrollPlace at = m_caret;
    const int last = LineCount() - 1;
    switch (key) {
    // The column is clamped to the new line and not remembered: from column 20 over a line of 5
    // characters to one of 30, the caret ends at column 5.
    case ScrollerKey::Up: moveCaret({at.Line - 1, at.Column}, shift); break;
    case ScrollerKey::Down: moveCaret({at.Line + 1, at.Column}, shift); break;
    case ScrollerKey::PageUp:
        // The view moves by a page before the caret does, so the caret tends to keep its row on
        // screen; at the text's start the view stops and the caret still moves.
        ScrollLines(-pageStep());
        moveCaret({at.Line - pageStep(), at.Column}, shift);
        break;
    case ScrollerKey::PageDown:
        ScrollLines(pageStep());
        moveCaret({at.Line + pageStep(), at.Column}, shift);
        break;
    case ScrollerKey::Home: moveCaret({ctrl ? 0 : at.Line, 0}, shift); break;
    case ScrollerKey::End: {
        const int line = ctrl ? last : at.Line;
        moveCaret({line, lineLength(line)}, shift);
        break;
    }
    // At column 0 the caret goes to the end of the line above; at the start of the text it stays,
    // and so does the selection.
    case ScrollerKey::Left:
        if (ctrl)
            moveCaret(wordLeft(at), shift);
        else if (at.Column > 0)
            moveCaret({at.Line, at.Column - 1}, shift);
        else if (at.Line > 0)
            moveCaret({at.Line - 1, lineLength(at.Line - 1)}, shift);
        break;
    case ScrollerKey::Right:
        if (ctrl)
            moveCaret(wordRight(at), shift);
        else if (at.Column < lineLength(at.Line))
            moveCaret({at.Line, at.Column + 1}, shift);
        else if (at.Line < last)
            moveCaret({at.Line + 1, 0}, shift);
        break;
    }
    return true;
}

// The start of the word before the place (the end of the line above at a line's start).
ScrollPlace TextScrollerModel::wordLeft(ScrollPlace place) const
{
    if (place.Column == 0)
        return place.Line > 0 ? ScrollPlace{place.Line - 1, lineLength(place.Line - 1)} : place;
    const std::string shown = DisplayText(place.Line);
    // Skips back over what is no word, then over the word: in "foo  bar" column 8 leads to 5, and
    // 5 leads to 0.
    int column = std::min(place.Column, static_cast<int>(shown.size()));
    while (column > 0 && !isWordChar(shown[column - 1]))
        --column;
    while (column > 0 && isWordChar(shown[column - 1]))
        --column;
    return {place.Line, column};
}

// The start of the next word (the start of the next line at a line's end).
ScrollPlace TextScrollerModel::wordRight(ScrollPlace place) const
{
    const std::string shown = DisplayText(place.Line);
    const int length = static_cast<int>(shown.size());
    if (place.Column >= length)
        return place.Line + 1 < LineCount() ? ScrollPlace{place.Line + 1, 0} : place;
    int column = place.Column;
    // The rest of the present word goes first, then the gap: in "foo  bar" column 0 leads to 5,
    // and 5 to the line's end at 8.
    while (column < length && isWordChar(shown[column]))
        ++column;
    while (column < length && !isWordChar(shown[column]))
        ++column;
    return {place.Line, column};
}

void TextScrollerModel::BookmarkKey(int digit, bool shift)
{
    if (digit < 0 || digit >= bookmarkCount)
        return;
    if (!shift)
        GotoBookmark(digit);
    else if (m_bookmarks[digit] == m_caret)
        ClearBookmark(digit);
    else
        SetBookmark(digit, m_lastMouse);
}

// --- Mouse --------------------------------------------------------------------------------

void TextScrollerModel::MouseDown(ScrollPlace place, bool shift)
{
    // Even in passive mode the place is remembered in m_lastMouse, but caret and selection stay.
    place = Clamp(place);
    m_lastMouse = place;
    if (m_passive)
        return;
    // No margin line, so a following drag selects by characters. With shift the old anchor stays
    // and the selection is extended to the click.
    m_marginLine = -1;
    m_caret = place;
    if (!shift)
        m_anchor = place;
    m_dragging = true;
}

void TextScrollerModel::MouseDrag(ScrollPlace place)
{
    place = Clamp(place);
    m_lastMouse = place;
    if (!m_dragging)
        return;
    // A drag begun in the margin selects whole lines from m_marginLine, upwards or downwards.
    if (m_marginLine >= 0)
        selectLines(m_marginLine, place.Line);
    else
        m_caret = place;
}

void TextScrollerModel::MouseUp()
{
    m_dragging = false;
    m_marginLine = -1;
}

void TextScrollerModel::DoubleClick(ScrollPlace place)
{
    place = Clamp(place);
    m_lastMouse = place;
    if (m_passive)
        return;
    const std::string shown = DisplayText(place.Line);
    int start = place.Column;
    int end = place.Column;
    // The word whose character the mouse is on; off a word nothing is selected.
    if (end >= static_cast<int>(shown.size()) || !isWordChar(shown[end])) {
        m_anchor = m_caret = place;
        // Ends the drag, or a mouse movement before the button is released would change the
        // selection again.
        m_dragging = false;
        return;
    }
    // In "see foo_1." a double click at column 5 widens to 4 and 9, so "foo_1" is selected without
    // the dot.
    while (start > 0 && isWordChar(shown[start - 1]))
        --start;
    while (end < static_cast<int>(shown.size()) && isWordChar(shown[end]))
        ++end;
    m_anchor = {place.Line, start};
    m_caret = {place.Line, end};
    m_dragging = false;
}

void TextScrollerModel::MarginMouseDown(int line, bool shift)
{
    if (LineCount() == 0)
        return;
    line = std::clamp(line, 0, LineCount() - 1);
    m_lastMouse = {line, 0};
    if (m_passive)
        return;
    m_marginLine = shift ? std::min(m_anchor, m_caret).Line : line;
    selectLines(m_marginLine, line);
    m_dragging = true;
}

// --- Search -------------------------------------------------------------------------------

bool TextScrollerModel::Search(std::string_view text, bool matchCase)
{
    if (text.empty())
        return false;
    auto same = [matchCase](char a, char b) {
        return matchCase ? a == b : UpperKeywordChar(a) == UpperKeywordChar(b);
    };
    // Starts behind the selection, so repeating the search after a hit finds the next one: for
    // "ab" in "abab" first columns 0 to 2, then 2 to 4.
    const ScrollPlace from = std::max(m_anchor, m_caret);
    // Each line is searched alone and the search does not go round to the top, so text across a
    // line break is not found. Without a hit the selection stays.
    for (int line = from.Line; line < LineCount(); ++line) {
        const std::string shown = DisplayText(line);
        const auto start =
            shown.begin() +
            (line == from.Line ? std::min<std::size_t>(from.Column, shown.size()) : 0);
        const auto hit = std::search(start, shown.end(), text.begin(), text.end(), same);
        if (hit != shown.end()) {
            const int column = static_cast<int>(hit - shown.begin());
            m_anchor = {line, column};
            m_caret = {line, column + static_cast<int>(text.size())};
            MakeCaretVisible();
            return true;
        }
    }
    return false;
}

} // namespace editor
