// Painting of the editor control: the margin with its marks, each visible row through the
// syntax painter's colour runs (or in the error-line colours), the selection and the caret.
// Text is drawn cell by cell on the fixed-pitch grid, so bold and italic never drift.
#include <QPaintEvent>
#include <QPainter>
#include <vector>

#include "editor/model/dictionary.h"
#include "editor/model/syntax_painter.h"
#include "editor/widgets/editor_view.h"
#include "editor/widgets/editor_view_model.h"
#include "editor/widgets/margin_glyphs.h"
#include "platform/qt/windows1252.h"

namespace editor {
namespace {

// A paint event is reduced to the rows it touches; each row's text is then split into coloured
// runs, and these are drawn as cells. Rows count from 1 at the top of the window, and cell columns
// from 0 at the left margin. Backgrounds go down before text, margin glyphs after the rows and the
// caret last. Painting shows the caret state recorded by flushView and then takes the painted
// region off what is still pending.
constexpr std::uint32_t grayText = 0x00808080;

// Searches backwards for the last display line that starts at or before the offset. With later
// lines starting at 40 and 80, offset 40 gives index 1 and offset 39 falls through to 0, the
// answer for a paragraph of one line as well.
int lineIndexOf(const TParaNode &node, int offset)
{
    for (int i = node.LineCount() - 1; i > 0; --i)
        if (node.LineStart(i) <= offset)
            return i;
    return 0;
}

} // namespace

void TTextFileEditorView::paintEvent(QPaintEvent *event)
{
    // Leaving here keeps m_repaintPending and m_pendingRegion as they are, so the area still
    // counts as unpainted.
    if (!m_model->LiveUpdate)
        return;
    QPainter painter(viewport());
    painter.setFont(m_font);
    const QRegion &region = event->region();
    const QColor back = toQColor(m_colours.Color);
    const int width = viewport()->width();
    const int height = viewport()->height();
    const int left = m_model->LeftMargin;
    const int right = textAreaRight();
    const int rows = m_model->VisibleRows();

    // The margin is cleared here because paintMargin draws only glyphs, without a background.
    painter.fillRect(QRect(0, 0, left, height), back);
    if (right < width)
        painter.fillRect(QRect(right, 0, width - right, height), back);

    // Only the rows the region touches (a scroll or an edit asks for a few).
    std::vector<bool> wanted(static_cast<std::size_t>(rows) + 1, false);
    for (const QRect &rect : region) {
        // QRect's bottom is its last pixel, not one past it. With 16-pixel lines, a rectangle from
        // 20 to 47 gives first = 20 / 16 + 1 = 2 and last = 63 / 16 = 3; a bottom of 48 would
        // reach row 4.
        const int first = std::max(1, rect.top() / m_lineHeight + 1);
        const int last = std::min(rows, (rect.bottom() + m_lineHeight) / m_lineHeight);
        for (int row = first; row <= last; ++row)
            wanted[static_cast<std::size_t>(row)] = true;
    }
    const ShownSelection selection = selectionToShow();
    painter.save();
    // Keeps row painting, including that of an OnDrawLine handler using this painter, out of the
    // margin and the strips. The restore lifts the clip again for the margin glyphs.
    painter.setClipRect(QRect(left, 0, right - left, rows * m_lineHeight), Qt::IntersectClip);
    for (int row = 1; row <= rows; ++row)
        if (wanted[static_cast<std::size_t>(row)])
            paintRow(painter, row, selection);
    painter.restore();
    if (rows * m_lineHeight < height)
        painter.fillRect(
            QRect(left, rows * m_lineHeight, right - left, height - rows * m_lineHeight), back);
    for (int row = 1; row <= rows; ++row)
        if (wanted[static_cast<std::size_t>(row)])
            paintMargin(painter, row, row);
    paintCaret(painter);
    // From here updateArea accepts single rectangles again; while a full repaint is pending it
    // ignores them.
    m_repaintPending = false;
    m_pendingRegion -= region;
}

// Fills the background first, then draws one character per cell. With toEnd the fill runs on to
// the right edge of the text area, so an empty text with toEnd just clears the rest of the row.
void TTextFileEditorView::drawCells(QPainter &painter, int row, int column, std::string_view text,
                                    std::uint32_t color, std::uint32_t back, TextStyle style,
                                    bool toEnd)
{
    const int x = m_model->LeftMargin + column * m_charWidth;
    const int y = (row - 1) * m_lineHeight;
    const int cells = static_cast<int>(text.size());
    const int cellsWidth = toEnd ? textAreaRight() - x : cells * m_charWidth;
    painter.fillRect(QRect(x, y, cellsWidth, m_lineHeight), toQColor(back));
    if (text.empty())
        return;
    QFont font = m_font;
    font.setItalic(style == TextStyle::Italic);
    font.setBold(style == TextStyle::Bold);
    // Clipped to its cells like the opaque text call it stands for, so a cell looks the same
    // whatever is painted with it.
    painter.save();
    painter.setClipRect(QRect(x, y, cells * m_charWidth, m_lineHeight), Qt::IntersectClip);
    painter.setFont(font);
    painter.setPen(toQColor(color));
    // Windows-1252 has one byte per character, so the decoded index is also the cell index.
    const QString decoded = kit::fromWindows1252(text);
    if (m_wholeCells && style == TextStyle::Plain) {
        // The font's advance is exactly one cell: a run can go out in one call.
        painter.drawText(QPoint(x, y + m_ascent), decoded);
    } else {
        // Each glyph in its own cell: one that reached into its neighbour would be lost
        // there when only the neighbour is painted again (a column uncovered by a scroll).
        for (int i = 0; i < decoded.size(); ++i) {
            const QChar c = decoded.at(i);
            if (c == QLatin1Char(' '))
                continue;
            const int cellX = x + i * m_charWidth;
            // This replaces the clip instead of intersecting it: cut with the previous cell's
            // clip, the result would be empty.
            painter.setClipRect(QRect(cellX, y, m_charWidth, m_lineHeight));
            painter.drawText(QPoint(cellX, y + m_ascent), QString(c));
        }
    }
    painter.restore();
}

void TTextFileEditorView::paintRow(QPainter &painter, int row, const ShownSelection &selection)
{
    const TParaList &list = m_model->List();
    const int line = m_model->TopLine() + row - 1;
    const int cols = m_model->VisibleCols();
    const QRect rowRect(m_model->LeftMargin, (row - 1) * m_lineHeight, cols * m_charWidth,
                        m_lineHeight);
    const int hbLine = selection.line1;
    const int heLine = selection.line2;
    // OnDrawLine gets this for rows below the text too, with the text left empty. When it returns
    // true the row counts as painted and nothing more is drawn over it.
    TDrawLineArgs args{
        &painter, rowRect,          {}, line, m_model->HScroll(), cols, hbLine, selection.column1,
        heLine,   selection.column2};

    if (line > list.LineCount()) {
        if (!(OnDrawLine && OnDrawLine(args)))
            painter.fillRect(rowRect, toQColor(m_colours.Color));
        return;
    }
    // The display line is resolved to its paragraph and start offset; lineIndexOf then finds which
    // of the paragraph's wrapped lines that is.
    const ParaOffset start = list.LineToPara(line);
    const TParaNode *node = list.GetPara(start.para);
    const bool errorLine = m_model->ErrorMarkOnLine(line) >= 0;
    SyntaxPaintInput input;
    input.para = node;
    input.lineIndex = lineIndexOf(*node, start.offset);
    input.hScroll = m_model->HScroll();
    input.visibleCols = cols;
    input.tabSize = list.TabSize();
    input.errorLine = errorLine;
    input.textColor = isEnabled() ? m_colours.TextColor : grayText;
    input.errorColor = m_colours.ErrorColor;
    input.dictionary = m_model->KeywordDictionary;
    input.fileExtension = m_model->FileExtension;
    // Columns from here on, the selection's included, index this string, so they count from the
    // first visible column.
    const std::string displayed = DisplayedText(input);
    args.text = displayed;
    if (OnDrawLine && OnDrawLine(args))
        return;

    const std::uint32_t back = errorLine ? m_colours.ErrLineColor : m_colours.Color;
    const bool selectedRow = selection.shown && line >= hbLine && line <= heLine;
    const int length = static_cast<int>(displayed.size());
    if (length == 0) {
        const bool inside = selectedRow && line < heLine;
        painter.fillRect(rowRect, toQColor(inside ? m_colours.HighLightBack : m_colours.Color));
        return;
    }
    // Draws the columns from "from" up to but not including "to". With toEnd, the background after
    // the last run is filled as well; an empty range fills from "from", which may lie beyond the
    // text when the selection ends there.
    auto drawRuns = [&](int from, int to, bool toEnd) {
        if (from >= to) {
            if (toEnd)
                drawCells(painter, row, from, {}, 0, back, TextStyle::Plain, true);
            return;
        }
        const std::vector<PaintRun> runs = PaintSyntax(input, from, to);
        int column = from;
        for (const PaintRun &run : runs) {
            const std::string_view text = run.text;
            drawCells(painter, row, run.column, text, run.color, back, run.style, false);
            column = run.column + static_cast<int>(text.size());
        }
        if (toEnd)
            drawCells(painter, row, column, {}, 0, back, TextStyle::Plain, true);
    };

    painter.fillRect(rowRect, toQColor(back));
    // Rows outside the shown selection get an empty range and take the plain path below.
    const auto [selFrom, selTo] =
        selectedRow ? m_model->SelectedColumns(line) : std::pair<int, int>{0, 0};
    if (selFrom >= selTo) {
        drawRuns(0, length, true);
        return;
    }
    // The start is limited to the text's length because it may lie beyond it, and substr throws
    // for a position past the end.
    drawRuns(0, std::min(selFrom, length), false);
    // The selected part (blanks beyond the text's end); on every line but the selection's
    // last it runs to the end of the text area.
    std::string selected(displayed.substr(std::min(selFrom, length),
                                          std::max(0, std::min(selTo, length) - selFrom)));
    // With length 10 and columns 4 to 14 selected, substr yields 6 characters and this pads them
    // to 10. With 12 to 14 it yields none and 2 blanks remain; columns 10 and 11 keep the row's
    // background filled earlier.
    selected.resize(static_cast<std::size_t>(selTo - selFrom), ' ');
    const bool runsOn = line < heLine;
    drawCells(painter, row, selFrom, selected, m_colours.HighLightCol, m_colours.HighLightBack,
              TextStyle::Plain, runsOn);
    if (!runsOn)
        drawRuns(selTo, length, true);
}

void TTextFileEditorView::paintMargin(QPainter &painter, int firstRow, int lastRow)
{
    const int left = m_model->LeftMargin;
    // Centres a glyph only if at least a pixel stays free above and below: height 11 in a 16-pixel
    // row moves down by 2, height 15 stays at the top.
    auto glyphY = [&](int row, int glyph) {
        int y = (row - 1) * m_lineHeight;
        if (m_lineHeight >= glyph + 2)
            y += (m_lineHeight - glyph) / 2;
        return y;
    };
    for (int row = firstRow; row <= lastRow; ++row) {
        const int line = m_model->TopLine() + row - 1;
        if (line > m_model->List().LineCount())
            break;
        if (m_showBookmarks) {
            const QPixmap &strip = BookmarkGlyphs();
            // The strip holds ten glyphs of equal width side by side, number n starting at n * w.
            // A zero width or a margin narrower than a glyph draws nothing.
            const int w = strip.width() / 10;
            for (int n = 0; n < 10 && w >= 1 && w <= left; ++n) {
                // If several bookmarks share a line, the lowest number is the one shown.
                if (m_model->GetBookmark(n).line == line) {
                    painter.drawPixmap(QPoint(1, glyphY(row, strip.height())), strip,
                                       QRect(n * w, 0, w, strip.height()));
                    break;
                }
            }
        }
        // Drawn after the bookmark at the same x, so an error mark covers a bookmark on its line.
        if (m_showErrormarks && glyphWidth <= left) {
            const int mark = m_model->ErrorMarkOnLine(line);
            if (mark >= 0)
                painter.drawPixmap(QPoint(1, glyphY(row, glyphHeight)), ErrorGlyph(mark));
        }
    }
}

void TTextFileEditorView::paintCaret(QPainter &painter)
{
    // Where the last flush put it: the cells it leaves are repainted by the flush that moves it.
    if (m_shownCaret.isEmpty())
        return;
    // Colour 0 means an inverting caret: the difference with white turns each channel c into 255 -
    // c, so black text on white shows white on black. Inverting twice would erase it, which is why
    // it needs freshly painted cells beneath; Qt clips the fill to the region being painted.
    if (m_shownCaretColor == 0) {
        painter.setCompositionMode(QPainter::CompositionMode_Difference);
        painter.fillRect(m_shownCaret, Qt::white);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    } else {
        painter.fillRect(m_shownCaret, toQColor(m_shownCaretColor));
    }
}

} // namespace editor
