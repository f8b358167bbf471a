// Caret, selection, the visible window, marks and words of one view; the view's part in
// sharing a text with other views.
#include "editor/model/editor_state.h"

#include "editor/model/dictionary.h"
#include "editor/model/syntax_painter.h"
#include "editor/model/text_columns.h"

namespace editor {
namespace {

// Keeps the caret, the selection anchor and the top line of one view as paragraph places in a list
// that several views can hold. Movement comes in as a display line and column through placeCaret,
// which turns it into a place and lets followCaret scroll. Edits come back from the list through
// the Adjust callbacks, which shift the three places and widen a range of dirty paragraphs.
// restyle later hands that range to the scanner and gathers what was recoloured until TakeRestyled
// collects it. Bookmarks and error marks are stored in the list, so views of one text share them.
bool isIdentChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$' || c == '%';
}

} // namespace

TEditorState::TEditorState() : KeywordDictionary(&Dictionary())
{
    // From here on the view has a list, which is why the other methods use m_list without testing
    // it.
    attach(std::make_shared<TParaList>());
}

TEditorState::~TEditorState()
{
    if (m_list)
        m_list->DetachView(this);
}

void TEditorState::attach(std::shared_ptr<TParaList> list)
{
    // The old list must stop reporting to this view before the pointer goes, or its later edits
    // would shift places that belong to another text. The parameter is a shared pointer by value,
    // so attaching the list already held does not destroy it.
    if (m_list)
        m_list->DetachView(this);
    m_list = std::move(list);
    m_list->AttachView(this);
    m_caret = m_anchor = {1, 1};
    m_top = {1, 1};
    m_hScroll = 0;
    // The whole new text is dirty. A larger last paragraph left from the old text does no harm,
    // because restyle cuts the range to the paragraph count.
    noteDirty(1, m_list->ParaCount());
    restyle();
}

void TEditorState::AttachToEditor(TEditorState &other) { attach(other.m_list); }

void TEditorState::NewText() { attach(std::make_shared<TParaList>(m_list->Settings())); }

void TEditorState::ReplaceList(std::shared_ptr<TParaList> list) { attach(std::move(list)); }

void TEditorState::SetScrollPastEnd(bool on)
{
    // Word wrap belongs to the list and so changes for the views sharing it, while this flag is
    // the view's own. Switching the flag off leaves word wrap as it is.
    m_scrollPastEnd = on;
    if (on)
        m_list->SetWordWrap(false);
}

void TEditorState::SetWordWrap(bool on)
{
    m_list->SetWordWrap(on);
    if (on) {
        WrapAtLeft = true;
        m_scrollPastEnd = false;
    }
}

void TEditorState::SetVisibleSize(int rows, int cols)
{
    // At least one row and one column, so that the last visible line, top + rows - 1, never lies
    // above the top line.
    m_visibleRows = std::max(1, rows);
    m_visibleCols = std::max(1, cols);
}

void TEditorState::SetTopLine(int line)
{
    // Kept as a place, not a line number, so that the Adjust callbacks can hold the window on the
    // same text. The list's offset counts from 0 and positions from 1: a line starting 40
    // characters into paragraph 3 is stored as {3, 41}.
    const ParaOffset start = m_list->LineToPara(std::clamp(line, 1, m_list->LineCount()));
    m_top = {start.para, start.offset + 1};
}

// --- Places ---------------------------------------------------------------------------------

std::string_view TEditorState::paraText(int para) const
{
    const TParaNode *node = m_list->GetPara(para);
    // A paragraph the list does not have reads as empty. The result is a view and not a copy, so
    // callers finish reading it before they edit the paragraph.
    return node ? node->Text() : std::string_view();
}

LineColumn TEditorState::lineOf(TextPlace place) const
{
    return m_list->ParaPosToLine(place.para, place.pos);
}

int TEditorState::CaretLine() const { return lineOf(m_caret).line; }

int TEditorState::CaretColumn() const { return lineOf(m_caret).column; }

TextPlace TEditorState::clippedCaret() const
{
    // For the selection, a caret in the empty space counts as standing at the paragraph's end:
    // position 12 in a paragraph of 7 characters becomes 8.
    return {m_caret.para, std::min(m_caret.pos, m_list->ParaLength(m_caret.para) + 1)};
}

// The anchor may differ from a caret beyond the end and there is still no selection, because
// SelStart and SelEnd compare it with the clipped caret.
void TEditorState::collapse() { m_anchor = clippedCaret(); }

void TEditorState::placeCaret(int line, int column, bool extend, bool pageMove)
{
    // Read before the caret moves, because followCaret treats a move to a lower line differently.
    const int oldLine = CaretLine();
    line = std::clamp(line, 1, m_list->LineCount());
    const ParaOffset start = m_list->LineToPara(line);
    const int length = m_list->LineLength(line);
    const bool lastOfPara =
        line == m_list->LineCount() || m_list->LineToPara(line + 1).para != start.para;
    column = std::max(column, 1);
    // Beyond the end of a paragraph the caret stands in empty space: the text stays as it
    // is, and an edit there brings the blanks up to the caret into the text with it. Not in
    // a read-only editor, and not inside a wrapped paragraph, whose line end is not the
    // paragraph's.
    const bool pastEnd = m_scrollPastEnd || (!ReadOnly && lastOfPara);
    // In the empty space the paragraph limit is the bound. With a limit of 1000 and a line
    // starting at offset 40 the highest column is 961, which is position 1001, just after the last
    // character allowed. The maximum keeps the line's own end reachable even when it is longer
    // than that.
    const int highest =
        pastEnd ? std::max(length, m_list->ParaLengthLimit() - start.offset) + 1 : length + 1;
    column = std::min(column, highest);
    m_caret = {start.para, start.offset + column};
    if (!extend)
        collapse();
    followCaret(oldLine, pageMove);
}

void TEditorState::placeAt(TextPlace place, bool extend)
{
    const LineColumn at = lineOf(place);
    placeCaret(at.line, at.column, extend);
}

void TEditorState::SetCaret(int line, int column, bool extend) { placeCaret(line, column, extend); }

void TEditorState::followCaret(int oldLine, bool pageMove)
{
    // Without LiveUpdate the caret moves and the window stays, both ways.
    if (!LiveUpdate)
        return;
    const int line = CaretLine();
    if (!pageMove) {
        if (line < TopLine())
            SetTopLine(line);
        else if (line > TopLine() + m_visibleRows - 1)
            SetTopLine(line - (m_visibleRows - 1));
    }
    // The scroll counts displayed columns, so tabs before the caret have to be expanded first.
    const auto text = m_list->GetLine(line);
    const int column =
        displayColumn(text ? text->text : std::string_view(), CaretColumn(), m_list->TabSize());
    int hScroll = m_hScroll;
    // With 80 columns and no scroll, column 95 scrolls by 15 and stands at the right edge. Going
    // back from there to column 10 scrolls by 9, which puts it at the left edge; columns 1 and 2
    // scroll all the way back.
    if (column > hScroll + m_visibleCols)
        hScroll = column - m_visibleCols;
    else if (column <= hScroll)
        hScroll = column <= 2 ? 0 : column - 1;
    // When the caret went to a lower line and the scroll has to change, the least scroll that
    // shows it is taken. From a scroll of 50, landing on column 30 gives 0 and not 29.
    if (hScroll != m_hScroll && line > oldLine)
        hScroll = column > m_visibleCols ? column - m_visibleCols : 0;
    m_hScroll = hScroll;
}

void TEditorState::centreLine(int line) { SetTopLine(line - m_visibleRows / 2); }

std::string TEditorState::SelectedText() const
{
    const TextPlace a = SelStart();
    const TextPlace b = SelEnd();
    std::string text;
    // Places {1, 3} in "abcd" and {2, 3} in "xyz" give "cd", CR LF, "xy". A selection ending at
    // position 1 of a paragraph therefore ends with a line break.
    for (int para = a.para; para <= b.para; ++para) {
        const std::string_view chars = paraText(para);
        const int from = para == a.para ? a.pos - 1 : 0;
        const int to = para == b.para ? b.pos - 1 : static_cast<int>(chars.size());
        if (from < to)
            text.append(chars.substr(from, to - from));
        if (para != b.para)
            text += "\r\n";
    }
    return text;
}

void TEditorState::DropSelection() { collapse(); }

void TEditorState::SelectWholeText(bool caretAtEnd)
{
    const int last = m_list->ParaCount();
    const TextPlace start{1, 1};
    const TextPlace end{last, m_list->ParaLength(last) + 1};
    // Set directly and not through placeCaret, so the window does not jump to the end of the text.
    m_anchor = caretAtEnd ? start : end;
    m_caret = caretAtEnd ? end : start;
}

void TEditorState::SetSelection(int line1, int column1, bool caretAtEnd, int line2, int column2)
{
    // In an empty text the caret and the anchor stay where they are.
    if (m_list->CharCount() == 0)
        return;
    // Stricter than placeCaret: a column beyond the line's end is pulled back to it even where the
    // caret could stand in empty space.
    auto clampPlace = [&](int line, int column) {
        line = std::clamp(line, 1, m_list->LineCount());
        column = std::clamp(column, 1, m_list->LineLength(line) + 1);
        const ParaOffset start = m_list->LineToPara(line);
        return TextPlace{start.para, start.offset + column};
    };
    const TextPlace first = clampPlace(line1, column1);
    const TextPlace second = clampPlace(line2, column2);
    m_caret = caretAtEnd ? second : first;
    m_anchor = caretAtEnd ? first : second;
}

TextPlace TEditorState::placeInText(TextPlace place) const
{
    // The paragraph comes first, since the position is measured against its length.
    place.para = std::clamp(place.para, 1, m_list->ParaCount());
    place.pos = std::clamp(place.pos, 1, m_list->ParaLength(place.para) + 1);
    return place;
}

void TEditorState::SelectPlaces(TextPlace anchor, TextPlace caret)
{
    m_anchor = placeInText(anchor);
    m_caret = placeInText(caret);
}

// --- Sharing ---------------------------------------------------------------------------------

void TEditorState::noteDirty(int first, int last)
{
    // A first paragraph of 0 means nothing is dirty. The range is one span, so it also covers
    // clean paragraphs between two edits.
    if (m_dirtyFirst == 0 || first < m_dirtyFirst)
        m_dirtyFirst = first;
    m_dirtyLast = std::max(m_dirtyLast, last);
}

void TEditorState::AdjustForInsert(int para, int pos, int count, bool)
{
    // A place exactly at the insertion moves behind the new text, so 3 characters put in at
    // position 5 take a caret there to 8. The top line uses a strict test and stays, so the new
    // text remains visible.
    for (TextPlace *place : {&m_caret, &m_anchor})
        if (place->para == para && place->pos >= pos)
            place->pos += count;
    if (m_top.para == para && m_top.pos > pos) // the top line starts after the insertion
        m_top.pos += count;
    noteDirty(para, para);
}

void TEditorState::AdjustForDelete(int para, int pos, int count, bool)
{
    // A place inside the deleted text falls to its start. Deleting 4 characters at position 3
    // takes 5 to 3 and 10 to 6.
    for (TextPlace *place : {&m_caret, &m_anchor, &m_top})
        if (place->para == para && place->pos > pos)
            place->pos = std::max(pos, place->pos - count);
    noteDirty(para, para);
}

void TEditorState::AdjustForSplit(int para, int pos, int indent, bool isOrigin)
{
    // The editing view keeps a top line that starts exactly at the break.
    const bool keepTop = isOrigin && m_top == TextPlace{para, pos};
    for (TextPlace *place : {&m_caret, &m_anchor, &m_top}) {
        if (place == &m_top && keepTop)
            continue;
        // Splitting paragraph 4 at position 6 with an indent of 2 takes {4, 9} to {5, 6}, still
        // before the same character.
        if (place->para > para)
            ++place->para;
        else if (place->para == para && place->pos >= pos)
            *place = {para + 1, place->pos - pos + 1 + indent};
    }
    // Blanks trimmed before the break are not reported apart: a place among them goes to
    // the new end of the paragraph.
    const int end = m_list->ParaLength(para) + 1;
    for (TextPlace *place : {&m_caret, &m_anchor, &m_top})
        if (place->para == para && place->pos > end && !(place == &m_caret && m_scrollPastEnd))
            place->pos = end;
    // The dirty end moves along with the paragraphs. The first one needs no shift, because
    // noteDirty lowers it to the split paragraph anyway.
    if (m_dirtyLast > para)
        ++m_dirtyLast;
    noteDirty(para, para + 1);
}

void TEditorState::AdjustForJoin(int para, int pos, bool)
{
    for (TextPlace *place : {&m_caret, &m_anchor, &m_top}) {
        // pos is where the first character of the lower paragraph now stands: joining at 11 takes
        // {4, 5} to {3, 15}.
        if (place->para == para + 1)
            *place = {para, pos + place->pos - 1};
        else if (place->para > para + 1)
            --place->para;
    }
    if (m_dirtyLast > para)
        --m_dirtyLast;
    noteDirty(para, para);
}

void TEditorState::AdjustForParaDelete(int para, bool)
{
    for (TextPlace *place : {&m_caret, &m_anchor, &m_top}) {
        // The minimum matters when the last paragraph went: the place then falls to the start of
        // the one before it.
        if (place->para == para)
            *place = {std::min(para, m_list->ParaCount()), 1};
        else if (place->para > para)
            --place->para;
    }
    if (m_dirtyLast > para)
        --m_dirtyLast;
    noteDirty(std::min(para, m_list->ParaCount()), std::min(para, m_list->ParaCount()));
}

void TEditorState::TextReplaced(bool)
{
    const int last = m_list->ParaCount();
    m_caret = placeInText(m_caret);
    m_anchor = placeInText(m_anchor);
    // The old offset need not be the start of a display line in the new text, so the top goes to
    // the start of its paragraph.
    m_top = {std::clamp(m_top.para, 1, last), 1};
    noteDirty(1, last);
}

void TEditorState::restyle()
{
    // The callbacks only note paragraphs and the scan waits for this call. Without a dictionary
    // the range is kept for later.
    if (m_dirtyFirst == 0 || !KeywordDictionary)
        return;
    const int count = m_list->ParaCount();
    const ScannedRange range =
        m_scanner.Restyle(*m_list, *KeywordDictionary, FileExtension, std::min(m_dirtyFirst, count),
                          std::min(m_dirtyLast, count));
    m_dirtyFirst = m_dirtyLast = 0;
    if (range.first == 0)
        return;
    // Several scans may run before the widget asks, so the ranges are merged into one span: 3 to 5
    // and 20 to 21 become 3 to 21.
    if (m_restyled.first == 0) {
        m_restyled = range;
    } else {
        m_restyled.first = std::min(m_restyled.first, range.first);
        m_restyled.last = std::max(m_restyled.last, range.last);
    }
}

ScannedRange TEditorState::TakeRestyled()
{
    // Edits made through another view have only been noted here, so they are scanned before the
    // answer.
    restyle();
    const ScannedRange range = m_restyled;
    m_restyled = {};
    return range;
}

// --- Marks -----------------------------------------------------------------------------------

void TEditorState::SetBookmarkAtCaret(int n)
{
    if (n < 0 || n >= markCount)
        return;
    const MarkPlace mark = m_list->Bookmark(n);
    // Setting a bookmark where it already stands removes it; paragraph 0 stands for not set.
    if (mark.isSet() && mark.para == m_caret.para && mark.pos == m_caret.pos)
        m_list->SetBookmark(n, 0, 0);
    else
        m_list->SetBookmark(n, m_caret.para, m_caret.pos);
}

void TEditorState::SetErrorMarkAtCaret(int n)
{
    if (n < 0 || n >= markCount)
        return;
    // Moving a mark that is already set does not count it again.
    if (!m_list->ErrorMark(n).isSet())
        ++m_errorMarkCount;
    m_list->SetErrorMark(n, m_caret.para, m_caret.pos);
}

void TEditorState::SetBookmarkAt(int n, int line, int column)
{
    // The place is tested before the number, so a bad line raises even when the mark number would
    // have been ignored.
    if (line < 1 || line > m_list->LineCount() || column < 1)
        throw EInvalidLineOrCol();
    if (n < 0 || n >= markCount)
        return;
    m_list->SetBookmarkAtLine(n, line, column);
}

void TEditorState::SetErrorMarkAt(int n, int line, int column)
{
    if (line < 1 || line > m_list->LineCount() || column < 1)
        throw EInvalidLineOrCol();
    if (n < 0 || n >= markCount)
        return;
    if (!m_list->ErrorMark(n).isSet())
        ++m_errorMarkCount;
    m_list->SetErrorMarkAtLine(n, line, column);
}

namespace {
LineColumn markLine(const TParaList &list, const MarkPlace &mark, int n)
{
    if (n < 0 || n >= markCount)
        return {-1, 0};
    if (!mark.isSet())
        return {0, 0};
    return list.ParaPosToLine(mark.para, mark.pos);
}
} // namespace

LineColumn TEditorState::GetBookmark(int n) const
{
    return markLine(*m_list, m_list->Bookmark(n), n);
}

LineColumn TEditorState::GetErrorMark(int n) const
{
    return markLine(*m_list, m_list->ErrorMark(n), n);
}

void TEditorState::GotoBookmark(int n) { goToMark(GetBookmark(n)); }

void TEditorState::JumpToErrorMark(int n) { goToMark(GetErrorMark(n)); }

void TEditorState::goToMark(LineColumn at)
{
    if (at.line <= 0)
        return;
    placeCaret(at.line, at.column, false);
    if (at.line == TopLine() || at.line == TopLine() + m_visibleRows - 1)
        centreLine(at.line);
}

void TEditorState::ClearBookmark(int n) { m_list->SetBookmark(n, 0, 0); }

void TEditorState::ClearBookmarks()
{
    for (int n = 0; n < markCount; ++n)
        m_list->SetBookmark(n, 0, 0);
}

void TEditorState::ClearErrorMarks()
{
    for (int n = 0; n < markCount; ++n)
        m_list->SetErrorMark(n, 0, 0);
    m_errorMarkCount = 0;
}

// --- Words -----------------------------------------------------------------------------------

std::string TEditorState::WordAtCaret() const
{
    const std::string_view text = paraText(m_caret.para);
    const int length = static_cast<int>(text.size());
    if (length == 0)
        return {};
    // A caret beyond the end is taken back to the last character. A caret just behind a word still
    // finds it: in "foo(" at position 4 the bracket is no word character, so the search steps back
    // onto "foo".
    int i = std::min(m_caret.pos - 1, length - 1);
    if (!isIdentChar(text[i])) {
        if (i == 0 || !isIdentChar(text[i - 1]))
            return {};
        --i;
    }
    int start = i;
    while (start > 0 && isIdentChar(text[start - 1]))
        --start;
    int end = i;
    while (end < length && isIdentChar(text[end]))
        ++end;
    return std::string(text.substr(start, end - start));
}

WordPlace TEditorState::WordAt(TextPlace place) const
{
    const std::string_view text = paraText(place.para);
    const int length = static_cast<int>(text.size());
    int i = std::clamp(place.pos - 1, 0, length);
    // Unlike WordAtCaret this looks forward: in "a := b" position 3 finds "b" at offset 5. With no
    // word up to the paragraph's end the result keeps its defaults, offset -1 among them.
    if (i < length && !isIdentChar(text[i])) {
        while (i < length && !isIdentChar(text[i]))
            ++i;
    }
    if (i >= length)
        return {};
    int start = i;
    while (start > 0 && isIdentChar(text[start - 1]))
        --start;
    int end = i;
    while (end < length && isIdentChar(text[end]))
        ++end;
    WordPlace word;
    word.word = std::string(text.substr(start, end - start));
    word.offset = start;
    const LineColumn at = m_list->ParaPosToLine(place.para, start + 1);
    word.line = at.line;
    const auto line = m_list->GetLine(at.line);
    word.displayColumn =
        displayColumn(line ? line->text : std::string_view(), at.column, m_list->TabSize());
    return word;
}

WordPlace TEditorState::WordAtCaretPos() const
{
    // One position back, so that a caret just behind "foo" in "foo bar" finds "foo"; from its own
    // position the forward search would give "bar".
    return WordAt({m_caret.para, std::max(1, m_caret.pos - 1)});
}

} // namespace editor
