// Partial repainting of the editor control. Painting a whole window of text costs far more
// than a key press, so each command compares the model with what the window shows: a pure
// vertical or horizontal scroll moves the pixels with the window system and paints only the
// uncovered rows or columns; edits, restyled paragraphs, selection ends and marks repaint
// only their display lines; the caret repaints its old and new cell.
//
// Line numbers of the shown state stay valid across edits: an edit that changes the number
// of display lines marks everything from its first line to the end of the text, and lines
// before it keep their numbers.
#include <QEvent>
#include <algorithm>
#include <cstdlib>

#include "editor/widgets/editor_view.h"
#include "editor/widgets/editor_view_model.h"

namespace editor {

void TTextFileEditorView::invalidateAll()
{
    m_repaintPending = true;
    m_pendingRegion = QRegion(viewport()->rect());
    viewport()->update();
}

void TTextFileEditorView::repaintAll()
{
    invalidateAll();
    flushView();
}

void TTextFileEditorView::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        repaintAll(); // grey text, no selection
}

void TTextFileEditorView::invalidateLines(int first, int last)
{
    if (first < 1 || last < first)
        return;
    if (m_dirtyFirst == 0) {
        m_dirtyFirst = first;
        m_dirtyLast = last;
        return;
    }
    m_dirtyFirst = std::min(m_dirtyFirst, first);
    m_dirtyLast = std::max(m_dirtyLast, last);
}

void TTextFileEditorView::updateArea(const QRect &rect)
{
    if (m_repaintPending || rect.isEmpty())
        return;
    viewport()->update(rect);
    m_pendingRegion += rect;
}

TTextFileEditorView::ShownSelection TTextFileEditorView::selectionToShow() const
{
    ShownSelection selection;
    SelectionBounds(selection.line1, selection.column1, selection.line2, selection.column2);
    selection.shown = isEnabled() && m_model->HasSelection() && !(m_hideSelection && !hasFocus());
    return selection;
}

QRect TTextFileEditorView::caretBox() const
{
    if (!hasFocus() || !m_caretVisible || !m_model->LiveUpdate)
        return {};
    const auto [x, y] = m_model->CaretPixel();
    if (x == 32767)
        return {};
    const TCaret &caret = m_model->InsertMode ? m_caretIns : m_caretOvr;
    QRect box(x, y, m_charWidth, m_lineHeight);
    switch (caret.shape) {
    case TCaret::Shape::VerticalLine: box.setWidth(2); break;
    case TCaret::Shape::Block: break;
    case TCaret::Shape::HalfBlock: box.setTop(y + m_lineHeight / 2); break;
    case TCaret::Shape::Underline: box.setTop(y + m_lineHeight - 2); break;
    }
    return box;
}

void TTextFileEditorView::scrollShown(int columns, int lines)
{
    const int dx = -columns * m_charWidth;
    const int dy = -lines * m_lineHeight;
    const int left = m_model->LeftMargin;
    const int width = m_model->VisibleCols() * m_charWidth;
    const int height = m_model->VisibleRows() * m_lineHeight;
    if (m_repaintPending || (dx != 0 && dy != 0) || std::abs(dx) >= width ||
        std::abs(dy) >= height) {
        invalidateAll();
        return;
    }
    // Lines move with their marks in the margin; columns leave the margin alone. The strip
    // right of the last whole column and the partial row at the bottom never move.
    const QRect area = dy != 0 ? QRect(0, 0, left + width, height) : QRect(left, 0, width, height);
    viewport()->scroll(dx, dy, area);
    // Pixels still waiting for their paint moved along: they are asked for again there.
    QRegion moved = (m_pendingRegion & area).translated(dx, dy) & area;
    // So did the caret drawn over the text; it stays valid where it lands whole.
    const QRect caret = m_shownCaret.translated(dx, dy);
    QRegion stayed;
    if (!m_shownCaret.isEmpty() && area.contains(m_shownCaret) && area.contains(caret)) {
        m_shownCaret = caret;
    } else {
        stayed = QRegion(m_shownCaret) - area; // a part outside the moved area
        moved += caret & area;
        m_shownCaret = {};
    }
    const QRegion exposed = QRegion(area) - area.translated(dx, dy);
    m_pendingRegion = (m_pendingRegion - area) + moved + exposed;
    for (const QRect &rect : moved)
        viewport()->update(rect);
    for (const QRect &rect : stayed)
        updateArea(rect);
}

void TTextFileEditorView::flushView()
{
    if (!m_model->LiveUpdate)
        return;
    const TParaList &list = m_model->List();
    const std::array<int, 5> geometry = {m_charWidth, m_lineHeight, m_model->LeftMargin,
                                         m_model->VisibleRows(), m_model->VisibleCols()};
    if (&list != m_shownList || geometry != m_shownGeometry ||
        m_model->KeywordDictionary != m_shownDictionary ||
        m_model->FileExtension != m_shownExtension) {
        m_shownList = &list;
        m_shownGeometry = geometry;
        m_shownDictionary = m_model->KeywordDictionary;
        m_shownExtension = m_model->FileExtension;
        invalidateAll();
    }
    if (m_textEdited) {
        // The list's range of its last operation, which may widen after its notifications.
        m_textEdited = false;
        if (list.FirstChangedLine() > 0)
            invalidateLines(list.FirstChangedLine(), list.LastChangedLine());
    }
    const ScannedRange restyled = m_model->TakeRestyled();
    if (restyled.first > 0) {
        // The colours live in the shared text: a pane that restyles later stops early.
        const int last = std::min(restyled.last, list.ParaCount());
        const int first = list.ParaPosToLine(restyled.first, 1).line;
        const int lastLine = list.ParaPosToLine(last, list.ParaLength(last) + 1).line;
        for (ParaListObserver *observer : m_model->List().Views())
            if (auto *pane = dynamic_cast<ViewModel *>(observer)) {
                pane->View().invalidateLines(first, lastLine);
                if (pane != m_model.get())
                    pane->View().queueSync();
            }
    }

    const int top = m_model->TopLine();
    const int rows = m_model->VisibleRows();
    const int hScroll = m_model->HScroll();
    if (top != m_shownTop || hScroll != m_shownHScroll) {
        // Moving rows that are painted again anyway gains nothing.
        const bool allDirty =
            m_dirtyFirst > 0 && m_dirtyFirst <= top && m_dirtyLast >= top + rows - 1;
        if (allDirty)
            invalidateAll();
        else
            scrollShown(hScroll - m_shownHScroll, top - m_shownTop);
        m_shownTop = top;
        m_shownHScroll = hScroll;
    }

    // The selection: its start and end lines where they moved, all of it where it appeared
    // or went (lines inside it are painted the same whatever the columns of its ends).
    const ShownSelection selection = selectionToShow();
    const ShownSelection &old = m_shownSelection;
    if (selection.shown != old.shown) {
        if (old.shown)
            invalidateLines(old.line1, old.line2);
        if (selection.shown)
            invalidateLines(selection.line1, selection.line2);
    } else if (selection.shown) {
        if (selection.line1 != old.line1 || selection.column1 != old.column1)
            invalidateLines(std::min(selection.line1, old.line1),
                            std::max(selection.line1, old.line1));
        if (selection.line2 != old.line2 || selection.column2 != old.column2)
            invalidateLines(std::min(selection.line2, old.line2),
                            std::max(selection.line2, old.line2));
    }
    m_shownSelection = selection;

    // Marks: glyphs in the margin, error lines in their colours.
    for (int n = 0; n < 10; ++n) {
        for (const int i : {n, 10 + n}) {
            const int line = i < 10 ? m_model->GetBookmark(n).line : m_model->GetErrorMark(n).line;
            if (line == m_shownMarks[i])
                continue;
            invalidateLines(m_shownMarks[i], m_shownMarks[i]);
            invalidateLines(line, line);
            m_shownMarks[i] = line;
        }
    }

    if (m_dirtyFirst > 0) {
        const int first = std::max(m_dirtyFirst, top);
        const int last = std::min(m_dirtyLast, top + rows - 1);
        if (first <= last)
            updateArea(QRect(0, (first - top) * m_lineHeight, viewport()->width(),
                             (last - first + 1) * m_lineHeight));
        m_dirtyFirst = m_dirtyLast = 0;
    }

    const QRect box = caretBox();
    const TCaret &caret = m_model->InsertMode ? m_caretIns : m_caretOvr;
    if (box != m_shownCaret || caret.color != m_shownCaretColor) {
        updateArea(m_shownCaret);
        updateArea(box);
        m_shownCaret = box;
        m_shownCaretColor = caret.color;
    }
}

} // namespace editor
