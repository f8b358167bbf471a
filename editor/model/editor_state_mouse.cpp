// The mouse in one view: points to text places, dragging a selection, margin clicks,
// double clicks; and where the caret stands in pixels.
#include "editor/model/editor_state.h"
#include "editor/model/syntax_painter.h"
#include "editor/model/text_columns.h"

namespace editor {

// Turns mouse points into lines and text places, sets the caret and selection from them, and maps
// the caret, selection and words back to pixels or cells. The handlers get their places from
// lineAtPoint and PlaceAtPoint. MouseDown stores the kind of drag in m_mouse, and MouseMove reads
// it to extend either the text selection or the line selection that starts at m_marginLine. Lines,
// columns and positions count from 1, pixels and the cells of SelectedColumns from 0. CaretPixel
// answers 32767 twice when the caret is outside the view.
std::pair<int, int> TEditorState::CaretPixel() const
{
    const int line = CaretLine();
    if (line < TopLine() || line >= TopLine() + m_visibleRows)
        return {32767, 32767};
    const auto text = m_list->GetLine(line);
    const int column =
        displayColumn(text ? text->text : std::string_view(), CaretColumn(), m_list->TabSize());
    if (column <= m_hScroll || column > m_hScroll + m_visibleCols + 1)
        return {32767, 32767};
    return {(column - m_hScroll - 1) * CharWidth + LeftMargin, (line - TopLine()) * LineHeight};
}

// A y above or below the client area gives the line just outside the view, so a drag can reach
// past the visible rows. The clamp needs LineCount() to be at least 1.
int TEditorState::lineAtPoint(int y) const
{
    int line;
    if (y < 0)
        line = TopLine() - 1;
    else if (y >= ClientHeight)
        line = TopLine() + m_visibleRows;
    else
        line = TopLine() + std::min(y / std::max(1, LineHeight), m_visibleRows - 1);
    return std::clamp(line, 1, m_list->LineCount());
}

TextPlace TEditorState::PlaceAtPoint(int x, int y) const
{
    const int line = lineAtPoint(y);
    const int width = std::max(1, CharWidth);
    int column;
    // Adding half a width rounds to the nearest gap between characters: with width 8 and
    // LeftMargin 20, x = 23 gives column 1 and x = 24 column 2. Near the right edge the column is
    // held at the last visible one.
    if (x >= m_visibleCols * width + LeftMargin - width / 2)
        column = m_visibleCols + m_hScroll;
    else
        column = (x - LeftMargin + width / 2) / width + 1 + m_hScroll;
    const auto text = m_list->GetLine(line);
    const int pos = std::max(1, positionOfColumn(text ? text->text : std::string_view(),
                                                 std::max(1, column), m_list->TabSize()));
    const ParaOffset start = m_list->LineToPara(line);
    return {start.para, start.offset + pos};
}

// The caret goes to the outer end on the side of "to" and the anchor to the other, so both lines
// stay selected whole when a drag crosses its starting line.
void TEditorState::selectLines(int from, int to)
{
    const int first = std::min(from, to);
    const int last = std::max(from, to);
    const ParaOffset start = m_list->LineToPara(first);
    const ParaOffset end = m_list->LineToPara(last);
    const TextPlace a{start.para, start.offset + 1};
    const TextPlace b{end.para, end.offset + m_list->LineLength(last) + 1};
    const bool down = to >= from;
    m_anchor = down ? a : b;
    m_caret = down ? b : a;
    followCaret(CaretLine(), false);
}

void TEditorState::MouseDown(int x, int y, bool shift)
{
    const int line = lineAtPoint(y);
    if (x < LeftMargin) {
        // A marked line takes the click for itself: caret, selection and m_mouse stay as they are.
        if (const int mark = ErrorMarkOnLine(line); mark >= 0) {
            if (OnError)
                OnError(mark);
            return;
        }
        // With shift, the selection end away from the caret becomes the fixed line, so the lines
        // grow or shrink on the caret's side.
        if (shift && HasSelection()) {
            const int far = lineOf(m_caret == SelStart() ? SelEnd() : SelStart()).line;
            m_marginLine = far;
        } else {
            m_marginLine = line;
        }
        selectLines(m_marginLine, line);
        if (m_list->CharCount() > 0)
            m_mouse = MouseMode::Margin;
        return;
    }
    const TextPlace place = PlaceAtPoint(x, y);
    placeAt(place, shift);
    if (m_list->CharCount() > 0)
        m_mouse = MouseMode::Text;
}

void TEditorState::MouseMove(int x, int y)
{
    if (m_mouse == MouseMode::Margin)
        selectLines(m_marginLine, lineAtPoint(y));
    else if (m_mouse == MouseMode::Text)
        placeAt(PlaceAtPoint(x, y), true);
}

void TEditorState::DoubleClick(int x, int y, bool shift)
{
    if (x < LeftMargin)
        return;
    const TextPlace place = PlaceAtPoint(x, y);
    const std::string_view text = paraText(place.para);
    int i = std::min(place.pos - 1, static_cast<int>(text.size()));
    // Goes back over delimiters first, then to the start of the word, so a click between the two
    // blanks of "foo  bar" selects "foo". With only delimiters in front, i reaches 0.
    while (i > 0 && IsWordDelimiter(text[i - 1]))
        --i;
    while (i > 0 && !IsWordDelimiter(text[i - 1]))
        --i;
    int end = i;
    while (end < static_cast<int>(text.size()) && !IsWordDelimiter(text[end]))
        ++end;
    const TextPlace start{place.para, i + 1};
    const TextPlace behind{place.para, end + 1};
    // The old selection and the word are joined into one range, with the caret at its end
    // whichever side the word is on.
    if (shift && HasSelection()) {
        const TextPlace a = std::min(SelStart(), start);
        const TextPlace b = std::max(SelEnd(), behind);
        m_anchor = a;
        m_caret = b;
    } else {
        m_anchor = start;
        m_caret = behind;
    }
    followCaret(CaretLine(), false);
}

void TEditorState::MiddleDoubleClick(int x, int y)
{
    placeAt(PlaceAtPoint(x, y), false);
    if (OnKeywordHelp)
        OnKeywordHelp();
}

WordPlace TEditorState::WordAtMouse(int x, int y, int clientWidth) const
{
    // PlaceAtPoint would pull an outside point to some line, so such points are turned away first.
    if (x < 0 || y < 0 || x >= clientWidth || y >= ClientHeight)
        return {};
    return WordAt(PlaceAtPoint(x, y));
}

std::pair<int, int> TEditorState::SelectedColumns(int line) const
{
    if (!HasSelection() || line < 1 || line > m_list->LineCount())
        return {0, 0};
    const LineColumn a = lineOf(SelStart());
    const LineColumn b = lineOf(SelEnd());
    if (line < a.line || line > b.line)
        return {0, 0};
    const auto ref = m_list->GetLine(line);
    const std::string_view text = ref ? ref->text : std::string_view();
    const int tabSize = m_list->TabSize();
    const int length = static_cast<int>(text.size());
    const int from = line == a.line ? displayColumn(text, a.column, tabSize) : 1;
    // A line selected past its end gets one extra cell for the line end: 5 characters without tabs
    // give cells 0 to 6, the last one excluded, and an empty line still shows one cell.
    const int to = line == b.line ? displayColumn(text, b.column, tabSize)
                                  : displayColumn(text, length + 1, tabSize) + 1;
    const int first = std::clamp(from - 1 - m_hScroll, 0, m_visibleCols);
    const int last = std::clamp(to - 1 - m_hScroll, 0, m_visibleCols);
    return first < last ? std::pair<int, int>{first, last} : std::pair<int, int>{0, 0};
}

// The point is the lower left corner of the word, one row below the top of its line.
std::pair<int, int> TEditorState::WordPoint(const WordPlace &word) const
{
    if (word.word.empty())
        return {-1, -1};
    return {LeftMargin + (word.displayColumn - 1 - m_hScroll) * CharWidth,
            (word.line - TopLine() + 1) * LineHeight};
}

int TEditorState::ErrorMarkOnLine(int line) const
{
    for (int n = 0; n < markCount; ++n)
        if (GetErrorMark(n).line == line)
            return n;
    return -1;
}

void TEditorState::RescanSpans()
{
    noteDirty(1, m_list->ParaCount());
    if (KeywordDictionary) {
        const ScannedRange range = m_scanner.ScanSpans(*m_list, *KeywordDictionary, FileExtension);
        // Only a scan clears the dirty range; without a dictionary it stays noted.
        m_dirtyFirst = m_dirtyLast = 0;
        if (range.first != 0)
            m_restyled = {1, m_list->ParaCount()};
    }
}

} // namespace editor
