// The text scroller widget: metrics, scroll bars, painting, keys and the mouse over the
// display-free TextScrollerModel.
#include "editor/widgets/text_scroller.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "editor/model/text_columns.h"
#include "editor/widgets/margin_glyphs.h"
#include "platform/message_box.h"
#include "platform/qt/windows1252.h"

namespace editor {

namespace {

constexpr int glyphSize = 12;    // one bookmark symbol in MarkGlyphs
constexpr int dragRepeatMs = 50; // how often a drag outside the text scrolls on

// Ctrl+Shift+digit arrives as the shifted symbol on many layouts.
int digitOfKey(int key)
{
    // The digit keys have consecutive codes, so the difference is the digit itself, whether or not
    // Shift is held.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key - Qt::Key_0;
    // The index in this table is the digit: `)` stands at 0 and `$` at 4, so Ctrl+Shift+4 arriving
    // as `$` gives 4. The order must stay that of the US number row, starting with 0.
    constexpr int shifted[] = {Qt::Key_ParenRight,  Qt::Key_Exclam,    Qt::Key_At,
                               Qt::Key_NumberSign,  Qt::Key_Dollar,    Qt::Key_Percent,
                               Qt::Key_AsciiCircum, Qt::Key_Ampersand, Qt::Key_Asterisk,
                               Qt::Key_ParenLeft};
    for (int digit = 0; digit < 10; ++digit)
        if (key == shifted[digit])
            return digit;
    // Callers test for >= 0, because 0 is a valid bookmark digit.
    return -1;
}

// Returns false for a key that doesn't scroll and then leaves `out` unset, so the caller may read
// it only after true.
bool scrollerKey(int key, ScrollerKey &out)
{
    switch (key) {
    case Qt::Key_Up: out = ScrollerKey::Up; return true;
    case Qt::Key_Down: out = ScrollerKey::Down; return true;
    case Qt::Key_PageUp: out = ScrollerKey::PageUp; return true;
    case Qt::Key_PageDown: out = ScrollerKey::PageDown; return true;
    case Qt::Key_Home: out = ScrollerKey::Home; return true;
    case Qt::Key_End: out = ScrollerKey::End; return true;
    case Qt::Key_Left: out = ScrollerKey::Left; return true;
    case Qt::Key_Right: out = ScrollerKey::Right; return true;
    default: return false;
    }
}

} // namespace

TTextScroller::TTextScroller(QWidget *parent) : QAbstractScrollArea(parent)
{
    // The font must be fixed pitch: painting and mouse hits compute positions as column times
    // m_charWidth, while a run of text is drawn as one string.
    QFont font(QStringLiteral("Courier New"), m_fontSize);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    setFont(font);
    // The selection colours are read from the palette once, here. A later palette change doesn't
    // reach them; the two setters do.
    m_colorHText = palette().color(QPalette::Active, QPalette::HighlightedText);
    m_colorHBack = palette().color(QPalette::Active, QPalette::Highlight);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    // Without tracking, Qt reports moves only while a button is down, and the cursor would not
    // change when the mouse merely passes over the left margin.
    viewport()->setMouseTracking(true);
    SetBorderStyle(m_borderStyle);
    m_markGlyphs = BookmarkGlyphs(); // the editor's bookmark symbols

    // Both timers are children of the widget and are deleted with it. This one flips the blink
    // phase that paintCaret reads; it runs only while the caret is shown with focus and BlinkTime
    // is above 0.
    m_blinkTimer = new QTimer(this);
    connect(m_blinkTimer, &QTimer::timeout, this, [this] {
        m_caretOn = !m_caretOn;
        viewport()->update();
    });
    // Repeats followMouse with the last known mouse point, so a drag held still outside the text
    // goes on scrolling, about 20 steps a second.
    m_dragTimer = new QTimer(this);
    m_dragTimer->setInterval(dragRepeatMs);
    connect(m_dragTimer, &QTimer::timeout, this, [this] { followMouse(); });
    // Qt emits actionTriggered after moving the slider position but before taking it over as the
    // value, which lets stepScrollBar put its own position in place.
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { stepScrollBar(action); });

    // Comes after the font and border are set, since the cell size and the visible rows and
    // columns are derived from them.
    takeMetrics();
}

TTextScroller::~TTextScroller() = default;

// --- Lines --------------------------------------------------------------------------------

void TTextScroller::AddLine(std::string_view text)
{
    // The top line is noted before the model changes, because viewChanged compares it with the new
    // one to decide whether to emit OnTopLineChanged. The other operations that take oldTop first
    // do so for the same reason.
    const int oldTop = m_model.TopLine();
    m_model.AddLine(text);
    viewChanged(oldTop);
}

void TTextScroller::ClearLines()
{
    const int oldTop = m_model.TopLine();
    m_model.ClearLines();
    viewChanged(oldTop);
}

int TTextScroller::ExpandedLine(int line, std::string &buffer, int capacity) const
{
    return m_model.ExpandedLine(line, buffer, capacity);
}

bool TTextScroller::SelectedRange(int &startLine, int &startColumn, int &endLine,
                                  int &endColumn) const
{
    return m_model.SelectedRange(startLine, startColumn, endLine, endColumn);
}

// --- Less used operations -----------------------------------------------------------------

void TTextScroller::GotoBookmark(int n)
{
    const int oldTop = m_model.TopLine();
    m_model.GotoBookmark(n);
    viewChanged(oldTop);
}

void TTextScroller::SetBookmark(int n, ScrollPlace place)
{
    m_model.SetBookmark(n, place);
    viewport()->update();
}

void TTextScroller::ClearBookmark(int n)
{
    m_model.ClearBookmark(n);
    viewport()->update();
}

void TTextScroller::CopyToClipboard() const
{
    // With nothing selected the clipboard keeps what it holds instead of being emptied.
    if (!m_model.HasSelection())
        return;
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(kit::fromWindows1252(m_model.SelectedText()));
}

bool TTextScroller::Search(std::string_view text, bool matchCase)
{
    const int oldTop = m_model.TopLine();
    const bool found = m_model.Search(text, matchCase);
    // Runs after a failed search too, so the status signal goes out either way.
    viewChanged(oldTop);
    return found;
}

void TTextScroller::ScrollToLine(int line)
{
    const int oldTop = m_model.TopLine();
    m_model.SetTopLine(line);
    viewChanged(oldTop);
}

void TTextScroller::ScrollToColumn(int column)
{
    const int oldTop = m_model.TopLine();
    m_model.SetLeftColumn(column);
    viewChanged(oldTop);
}

// --- Properties ---------------------------------------------------------------------------

void TTextScroller::SetBorderStyle(TtsBorderStyle style)
{
    m_borderStyle = style;
    setFrameShape(style == bsSingle ? QFrame::Box : QFrame::NoFrame);
    setLineWidth(1);
}

void TTextScroller::SetExpandTabs(bool on)
{
    m_model.SetExpandTabs(on);
    // The top line is read after the change here, so viewChanged sees no difference: it refreshes
    // the bars, the picture and the status but emits no OnTopLineChanged. The tab and hex setters
    // below work the same way.
    viewChanged(m_model.TopLine());
}

void TTextScroller::SetTabSize(int size)
{
    m_model.SetTabSize(size);
    viewChanged(m_model.TopLine());
}

void TTextScroller::SetFontSize(int points)
{
    // QFont accepts only point sizes above 0, so smaller values become 1.
    m_fontSize = std::max(1, points);
    QFont changed = font();
    changed.setPointSize(m_fontSize);
    setFont(changed);
    // The cell size is measured before the signal, so a slot of OnFontChange already sees the new
    // metrics.
    takeMetrics();
    emit OnFontChange();
}

// Generates one setter per colour. Colours don't affect the layout, so a repaint is enough and no
// metrics are taken.
#define KIT_COLOR_SETTER(Name, member)                                                             \
    void TTextScroller::Set##Name(const QColor &color)                                             \
    {                                                                                              \
        member = color;                                                                            \
        viewport()->update();                                                                      \
    }
KIT_COLOR_SETTER(ColorText, m_colorText)
KIT_COLOR_SETTER(ColorBack, m_colorBack)
KIT_COLOR_SETTER(ColorBack2, m_colorBack2)
KIT_COLOR_SETTER(ColorHText, m_colorHText)
KIT_COLOR_SETTER(ColorHBack, m_colorHBack)
KIT_COLOR_SETTER(MargLeftColor, m_margLeftColor)
KIT_COLOR_SETTER(MargTopColor, m_margTopColor)
KIT_COLOR_SETTER(MargTxtCol, m_margTxtCol)
#undef KIT_COLOR_SETTER

void TTextScroller::SetMarginLeft(int characters)
{
    // Margins are counted in characters and lines, not pixels. Changing one changes the room left
    // for text, hence the new metrics.
    m_marginLeft = std::max(0, characters);
    takeMetrics();
}

void TTextScroller::SetMarginTop(int lines)
{
    m_marginTop = std::max(0, lines);
    takeMetrics();
}

void TTextScroller::SetMarginCapt(const QString &caption)
{
    m_marginCapt = caption;
    viewport()->update();
}

void TTextScroller::SetScrollBars(TtsScrollBars bars)
{
    // A bar that is switched off is only hidden: updateScrollBars still sets its range and value,
    // and keys and calls go on scrolling the model.
    m_scrollBars = bars;
    const bool vertical = bars == ssVertical || bars == ssBoth;
    const bool horizontal = bars == ssHorizontal || bars == ssBoth;
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    takeMetrics();
}

void TTextScroller::SetShowBookmarks(bool on)
{
    m_showBookmarks = on;
    viewport()->update();
}

void TTextScroller::SetShowCaret(bool on)
{
    m_model.SetShowCaret(on);
    // Blinking needs the focus and a BlinkTime above 0. With a BlinkTime of 0 the timer stays off
    // and the caret is steady.
    if (on && hasFocus() && m_caret.BlinkTime > 0)
        m_blinkTimer->start(m_caret.BlinkTime);
    else
        m_blinkTimer->stop();
    // Starts in the visible phase, so the caret shows at once and not after the first tick.
    m_caretOn = on;
    viewport()->update();
}

void TTextScroller::SetMarkGlyphs(const QPixmap &glyphs)
{
    m_markGlyphs = glyphs;
    viewport()->update();
}

void TTextScroller::SetMarkDbGlyph(const QPixmap &glyph)
{
    m_markDbGlyph = glyph;
    viewport()->update();
}

void TTextScroller::SetIntegHeight(bool on)
{
    // takeMetrics does the trimming to whole lines. Switching this off stops further trimming but
    // doesn't give back the height already taken.
    m_integHeight = on;
    takeMetrics();
}

void TTextScroller::SetHexMode(bool on)
{
    m_model.SetHexMode(on);
    viewChanged(m_model.TopLine());
}

void TTextScroller::SetHexSize(TextScrollerModel::HexGroup size)
{
    m_model.SetHexSize(size);
    viewChanged(m_model.TopLine());
}

void TTextScroller::SetHexBufLen(int length)
{
    m_model.SetHexBufLen(length);
    viewChanged(m_model.TopLine());
}

void TTextScroller::SetHexOffset(int offset)
{
    m_model.SetHexOffset(offset);
    viewChanged(m_model.TopLine());
}

void TTextScroller::SetNonHexChar(char c)
{
    m_model.SetNonHexChar(c);
    viewChanged(m_model.TopLine());
}

void TTextScroller::SetIsOpen(bool on)
{
    const int oldTop = m_model.TopLine();
    // Closing drops the lines. Opening reads m_fileName again even if it is already open; with an
    // empty name nothing is loaded and m_isOpen keeps its value. When loading fails, m_isOpen ends
    // up false and the user gets the message.
    if (!on) {
        m_isOpen = false;
        m_model.ClearLines();
    } else if (!m_fileName.empty()) {
        m_isOpen = m_model.LoadFile(m_fileName);
        if (!m_isOpen)
            kit::messageBox("File\r" + m_fileName + "\r" + " not found", "Error",
                            kit::MsgButtons::Ok, kit::MsgIcon::Error);
    }
    viewChanged(oldTop);
}

// --- Metrics and scroll bars --------------------------------------------------------------

int TTextScroller::LeftMarginPixels() const
{
    // An odd width is rounded up to an even one: 3 characters of 7 pixels make 21, so 22. A margin
    // of 0 stays 0, which paintMargins relies on to skip the left margin.
    const int pixels = m_charWidth * m_marginLeft;
    return pixels + (pixels & 1);
}

int TTextScroller::TopMarginPixels() const
{
    // The 2 extra pixels leave room for the separating line, which paintMargins draws at the last
    // but none of them. With lines of 16 pixels and a margin of 1 the text starts at y 18 and the
    // line lies at 17.
    return m_marginTop == 0 ? 0 : m_lineHeight * m_marginTop + 2;
}

void TTextScroller::takeMetrics()
{
    const QFontMetrics metrics(font());
    // The taller of the two measures is used, so glyphs reaching beyond the nominal height still
    // fit. The minimum of 1 keeps the divisions by m_lineHeight below and in PlaceAt from dividing
    // by zero.
    m_lineHeight = std::max(1, metrics.boundingRect(QStringLiteral("Wy")).height());
    m_lineHeight = std::max(m_lineHeight, metrics.height());
    // The sample has 52 letters, and the divisor below must match its length. The result is the
    // average advance rounded down, for example 416 / 52 = 8.
    static const QString sample =
        QStringLiteral("abcdefghijklmnopqrstutsxyzABCDEFGHIJKLMNOPQRSTUtsXYZ");
    m_charWidth = std::max(1, metrics.horizontalAdvance(sample) / 52);

    const QSize area = viewport()->size();
    // Cuts off the partly visible last line. With 205 pixels of height, a top margin of 18 and
    // lines of 16, 187 % 16 = 11 pixels go. The nested call through resizeEvent finds no rest and
    // stops; this one carries on with the old area but still gets 11 rows, since 187 / 16 and 176
    // / 16 agree. The second condition keeps the widget taller than one line.
    if (m_integHeight) {
        const int rest = (area.height() - TopMarginPixels()) % m_lineHeight;
        if (rest > 0 && height() - rest > m_lineHeight)
            resize(width(), height() - rest); // comes back through resizeEvent
    }
    const int oldTop = m_model.TopLine();
    // Only whole rows and columns count as visible; the painting code adds one more for a cell cut
    // off at the edge.
    m_model.SetVisibleRows((area.height() - TopMarginPixels()) / m_lineHeight);
    m_model.SetVisibleCols((area.width() - LeftMarginPixels()) / m_charWidth);
    viewChanged(oldTop);
}

void TTextScroller::updateScrollBars()
{
    // setRange and setValue can call scrollContentsBy at once. Without this flag it would write
    // half-updated bar positions back into the model.
    m_updatingBars = true;
    const ScrollRange range = VerticalScrollRange(m_model.LineCount(), m_model.VisibleRows());
    QScrollBar *vertical = verticalScrollBar();
    vertical->setRange(0, range.Maximum);
    vertical->setSingleStep(1);
    // One position of the vertical bar may stand for several lines, so the page is divided by
    // Factor: 40 rows at a factor of 4 make a page of 10. It never drops below 1.
    vertical->setPageStep(std::max(1, m_model.VisibleRows() / range.Factor));
    vertical->setValue(ThumbOfTopLine(range, m_model.TopLine()));
    QScrollBar *horizontal = horizontalScrollBar();
    // The horizontal bar needs no scaling: one position is one column. The range is set before the
    // value because Qt limits the value to the range in force.
    horizontal->setRange(0, m_model.LastLeftColumn());
    horizontal->setSingleStep(1);
    horizontal->setPageStep(std::max(1, m_model.VisibleCols()));
    horizontal->setValue(m_model.LeftColumn());
    m_updatingBars = false;
}

// The bar's arrows and page areas move by lines, whatever the bar's step stands for.
void TTextScroller::stepScrollBar(int action)
{
    int delta = 0;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: delta = 1; break;
    case QAbstractSlider::SliderSingleStepSub: delta = -1; break;
    case QAbstractSlider::SliderPageStepAdd: delta = m_model.VisibleRows(); break;
    case QAbstractSlider::SliderPageStepSub: delta = -m_model.VisibleRows(); break;
    // Dragging the thumb and other slider actions are left to Qt and arrive in scrollContentsBy.
    default: return;
    }
    const int oldTop = m_model.TopLine();
    m_model.ScrollLines(delta);
    const ScrollRange range = VerticalScrollRange(m_model.LineCount(), m_model.VisibleRows());
    // Replaces the position Qt had chosen for this step. On a scaled bar a move by one line may
    // leave the thumb where it was; then no scrollContentsBy follows, so viewChanged has to be
    // called here.
    verticalScrollBar()->setSliderPosition(ThumbOfTopLine(range, m_model.TopLine()));
    if (m_model.TopLine() != oldTop)
        viewChanged(oldTop);
}

void TTextScroller::scrollContentsBy(int, int)
{
    // The pixel distances in the parameters are not used; the model is set from the bars' absolute
    // values. Changes made by updateScrollBars itself come from the model and are ignored.
    if (m_updatingBars)
        return;
    const int oldTop = m_model.TopLine();
    const ScrollRange range = VerticalScrollRange(m_model.LineCount(), m_model.VisibleRows());
    const int position = verticalScrollBar()->value();
    // When several lines share a bar position, setting the top line from it would jump to the line
    // that position maps to, so even a purely horizontal scroll could shift the text vertically.
    if (ThumbOfTopLine(range, oldTop) != position) // else the top line already fits the bar
        m_model.SetTopLine(TopLineOfThumb(range, position));
    m_model.SetLeftColumn(horizontalScrollBar()->value());
    viewChanged(oldTop);
}

void TTextScroller::viewChanged(int oldTop)
{
    // Common last step after a model change. The bars are brought up to date before the signals,
    // so slots see a consistent widget. OnShowStatus is emitted even when the caret has not moved.
    updateScrollBars();
    viewport()->update();
    if (m_model.TopLine() != oldTop)
        emit OnTopLineChanged(m_model.TopLine());
    emit OnShowStatus(m_model.CaretPlace().Line, m_model.CaretPlace().Column);
}

void TTextScroller::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Also reached when a scroll bar appears or disappears, because that changes the size of the
    // viewport.
    takeMetrics();
}

// --- Painting -----------------------------------------------------------------------------

void TTextScroller::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.setFont(font());
    // The order matters: background, rows, then the margins, which cover anything a glyph paints
    // over their edge, and last the caret, which inverts the finished pixels.
    painter.fillRect(viewport()->rect(), m_colorBack);
    const int rows = m_model.VisibleRows() + 1; // the last one may show in part
    for (int row = 0; row < rows; ++row)
        paintRow(painter, row, TopMarginPixels() + row * m_lineHeight);
    paintMargins(painter);
    paintCaret(painter);
}

void TTextScroller::paintRow(QPainter &painter, int row, int y)
{
    const int line = m_model.TopLine() + row;
    // Rows below the last line keep the plain background.
    if (line >= m_model.LineCount())
        return;
    const std::string shown = m_model.DisplayText(line);
    const int left = m_model.LeftColumn();
    const int length = static_cast<int>(shown.size());
    const int cols = m_model.VisibleCols() + 1;

    // The selected columns of this line; a line whose end is selected shows one cell more.
    int selFrom = 0, selTo = 0;
    // These four are read only if SelectedRange returns true; the order of the tests below ensures
    // it.
    int sl, sc, el, ec;
    if (m_model.SelectedRange(sl, sc, el, ec) && line >= sl && line <= el) {
        selFrom = line == sl ? sc : 0;
        selTo = line == el ? ec : length + 1;
    }
    const int x0 = LeftMarginPixels();
    const int baseline = y + QFontMetrics(font()).ascent();
    // Draws the columns from `from` up to but not including `to`, cut to the visible part. With
    // left = 10, a run from 5 to 15 becomes 10 to 15 and starts at x0.
    auto draw = [&](int from, int to, const QColor &text, const QColor *back) {
        from = std::max(from, left);
        to = std::min(to, left + cols);
        if (from >= to)
            return;
        const int x = x0 + (from - left) * m_charWidth;
        if (back)
            painter.fillRect(x, y, (to - from) * m_charWidth, m_lineHeight, *back);
        // A selected line end lies past the text: its background is filled, but there are no
        // characters to draw, and substr would throw for a start beyond the length.
        if (from < length) {
            const std::string part = shown.substr(from, std::min(to, length) - from);
            painter.setPen(text);
            painter.drawText(x, baseline, kit::fromWindows1252(part));
        }
    };
    // Three runs: before, inside and after the selection. Without one, selFrom and selTo are both
    // 0, the first two runs are empty and the third draws the whole line.
    draw(0, selFrom, m_colorText, nullptr);
    draw(selFrom, selTo, m_colorHText, &m_colorHBack);
    draw(std::max(selFrom, selTo), std::max(length, selTo), m_colorText, nullptr);
}

void TTextScroller::paintMargins(QPainter &painter)
{
    const QRect area = viewport()->rect();
    const int top = TopMarginPixels();
    if (top > 0) {
        painter.fillRect(0, 0, area.width(), top - 1, m_margTopColor);
        painter.setPen(m_margTxtCol);
        // The caption's tabs stand for blanks to the next tab stop; the hex view shows its
        // column header instead.
        const std::string caption =
            m_model.HexMode() ? m_model.HexHeader()
                              : expandTabs(kit::toWindows1252(m_marginCapt), m_model.TabSize());
        // The caption stays at the left edge of the text whatever the left column is, and takes
        // the first line of the top margin however high that margin is.
        painter.drawText(LeftMarginPixels(), QFontMetrics(font()).ascent(),
                         kit::fromWindows1252(caption));
        painter.setPen(m_colorText);
        painter.drawLine(0, top - 1, area.width(), top - 1);
    }
    const int width = LeftMarginPixels();
    if (width == 0)
        return;
    painter.fillRect(0, top, width, area.height() - top, m_margLeftColor);
    if (!m_showBookmarks)
        return;
    // Uses <= to include the row that may show in part, as paintEvent does for the text.
    for (int row = 0; row <= m_model.VisibleRows(); ++row) {
        const int line = m_model.TopLine() + row;
        const int y = top + row * m_lineHeight;
        const int mark = m_model.BookmarkOnLine(line);
        // A bookmark takes precedence: a line that has both a bookmark and a mark shows only the
        // bookmark.
        if (mark >= 0) {
            // The symbol is never taller than the line and is centred in the row. Across, it is
            // centred too, starting at 0 if the margin is narrower than 12 pixels; a margin of 22
            // puts it at x 5.
            const int glyphRows = std::min(m_lineHeight, std::max(1, m_markGlyphs.height()));
            const QRect target(std::max(0, (width - glyphSize) / 2),
                               y + std::max(0, (m_lineHeight - glyphRows) / 2), glyphSize,
                               glyphRows);
            // The symbols lie side by side in one strip, so bookmark 3 occupies x 36 to 47 and
            // needs a strip at least 48 wide. If the strip is too short, the number is drawn
            // instead.
            if (m_markGlyphs.width() >= glyphSize * (mark + 1)) {
                painter.drawPixmap(target, m_markGlyphs,
                                   QRect(mark * glyphSize, 0, glyphSize, m_markGlyphs.height()));
            } else {
                painter.fillRect(target, Qt::darkCyan);
                painter.setPen(Qt::white);
                painter.drawText(target, Qt::AlignCenter, QString::number(mark));
            }
        } else if (m_model.MarkOnLine(line)) {
            // A mark fills the margin's whole width and the row's height; the pixmap is scaled to
            // that.
            const QRect target(0, y, width, m_lineHeight);
            if (!m_markDbGlyph.isNull())
                painter.drawPixmap(target, m_markDbGlyph);
            else
                painter.fillRect(target.adjusted(2, 2, -2, -2), Qt::darkRed);
        }
    }
}

void TTextScroller::paintCaret(QPainter &painter)
{
    if (!m_model.ShowCaret() || !hasFocus() || !m_caretOn)
        return;
    const ScrollPlace caret = m_model.CaretPlace();
    const int row = caret.Line - m_model.TopLine();
    const int column = caret.Column - m_model.LeftColumn();
    // A row equal to VisibleRows is allowed because it may show in part. A caret scrolled out to
    // the left is skipped, as it would land on the margin.
    if (row < 0 || row > m_model.VisibleRows() || column < 0)
        return;
    const int x = LeftMarginPixels() + column * m_charWidth;
    const int y = TopMarginPixels() + row * m_lineHeight;
    const QRect rect = m_caret.Rect(x, y, m_charWidth, m_lineHeight);
    // A bitmap caret without a bitmap falls through to the shapes below.
    if (m_caret.Shape == csBitmap && !m_caret.Bitmap.isNull()) {
        painter.drawPixmap(rect.topLeft(), m_caret.Bitmap);
    } else if (m_caret.IsGray) {
        painter.fillRect(rect, Qt::gray);
    } else {
        // XOR with white inverts the pixels underneath, so the character under the caret stays
        // readable. The normal mode is restored afterwards for any later drawing.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(rect, Qt::white);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
}

// --- Keys ---------------------------------------------------------------------------------

void TTextScroller::keyPressEvent(QKeyEvent *event)
{
    const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
    const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
    const int oldTop = m_model.TopLine();
    ScrollerKey key;
    // `key` has no value until scrollerKey returns true. Scrolling keys are tried first, then
    // bookmark digits, then copy; what is left goes to typed().
    if (scrollerKey(event->key(), key)) {
        m_model.KeyDown(key, shift, ctrl);
        viewChanged(oldTop);
        return;
    }
    if (ctrl && digitOfKey(event->key()) >= 0) {
        m_model.BookmarkKey(digitOfKey(event->key()), shift);
        viewChanged(oldTop);
        return;
    }
    // Copying by key works only while the caret is shown. Otherwise the keys go on to typed(),
    // which hands Ctrl combinations to the base class.
    if (m_model.ShowCaret() &&
        ((ctrl && event->key() == Qt::Key_Insert) || event->matches(QKeySequence::Copy))) {
        CopyToClipboard();
        return;
    }
    typed(event);
}

// In overwrite mode a printable character replaces the one under the caret and Esc leaves
// the mode; otherwise every typed character but backspace and tab beeps.
void TTextScroller::typed(QKeyEvent *event)
{
    // Esc is used up here only in overwrite mode; otherwise it counts as unprintable below and
    // goes to the base class.
    if (event->key() == Qt::Key_Escape && m_overWrite) {
        m_overWrite = false;
        return;
    }
    const QString text = event->text();
    const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
    if (ctrl || text.isEmpty() || !text.at(0).isPrint()) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const std::string bytes = kit::toWindows1252(text.left(1));
    // The tests run from left to right, so the model is asked to change something only in
    // overwrite mode and when not read-only. If it refuses the character, the beep at the end
    // follows.
    if (m_overWrite && !m_readOnly && m_model.OverwriteChar(bytes[0])) {
        const TextScrollerModel::Change &change = m_model.LastChange();
        if (m_model.HexMode())
            emit OnHexChange(change.Address, change.Value);
        else
            emit OnTextChange(change.Line, change.Char, change.Column);
        viewChanged(m_model.TopLine());
        return;
    }
    kit::beep();
}

// --- Mouse --------------------------------------------------------------------------------

ScrollPlace TTextScroller::PlaceAt(const QPoint &point) const
{
    const int y = point.y() - TopMarginPixels();
    // Integer division rounds towards zero, so -5 / 16 would give row 0. Points above the text
    // therefore get -1 explicitly, which means the line above the top one; columns are treated
    // alike.
    const int row = y < 0 ? -1 : y / m_lineHeight;
    const int x = point.x() - LeftMarginPixels();
    // Half a character is added to pick the nearest gap between characters: at 8 pixels each, x 3
    // gives column 0 and x 5 gives column 1.
    const int column = x < 0 ? -1 : (x + m_charWidth / 2) / m_charWidth;
    return m_model.Clamp({m_model.TopLine() + row, m_model.LeftColumn() + column});
}

bool TTextScroller::overLeftMargin(const QPoint &point) const
{
    // The corner where both margins meet doesn't count as left margin.
    return point.x() < LeftMarginPixels() && point.y() >= TopMarginPixels();
}

void TTextScroller::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
    const QPoint point = event->position().toPoint();
    // Kept for the drag timer, which calls followMouse without a mouse event of its own.
    m_mousePoint = point;
    if (overLeftMargin(point))
        m_model.MarginMouseDown(PlaceAt(point).Line, shift);
    else
        m_model.MouseDown(PlaceAt(point), shift);
    // Started only if the model took the press as the start of a drag.
    if (m_model.Dragging())
        m_dragTimer->start();
    viewChanged(m_model.TopLine());
}

void TTextScroller::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    viewport()->setCursor(overLeftMargin(point) ? m_margCursor : QCursor(Qt::IBeamCursor));
    if (!m_model.Dragging())
        return;
    m_mousePoint = point;
    followMouse();
}

// While the button is down: outside the text area the view scrolls towards the mouse, and
// the selection follows.
void TTextScroller::followMouse()
{
    // The drag may have ended between two ticks; the timer then stops itself.
    if (!m_model.Dragging()) {
        m_dragTimer->stop();
        return;
    }
    const int oldTop = m_model.TopLine();
    const QRect area = viewport()->rect();
    // One line or column per call, however far outside the mouse is. Both the timer and mouse
    // moves call this, so moving the mouse scrolls faster than holding it still.
    if (m_mousePoint.y() < TopMarginPixels())
        m_model.ScrollLines(-1);
    else if (m_mousePoint.y() >= area.height())
        m_model.ScrollLines(1);
    if (m_mousePoint.x() >= area.width())
        m_model.ScrollColumns(1);
    else if (m_mousePoint.x() < LeftMarginPixels() && m_model.LeftColumn() > 0)
        m_model.ScrollColumns(-1);
    // The point is pulled to the nearest pixel of the text area after scrolling, so the selection
    // ends at the visible edge: with a left margin of 22, an x of -40 becomes 22.
    const QPoint inside(std::clamp(m_mousePoint.x(), LeftMarginPixels(), area.width() - 1),
                        std::clamp(m_mousePoint.y(), TopMarginPixels(), area.height() - 1));
    m_model.MouseDrag(PlaceAt(inside));
    viewChanged(oldTop);
}

void TTextScroller::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_model.MouseUp();
        m_dragTimer->stop();
        // Releasing the left button ends the drag and its timer; releasing the right one leaves
        // overwrite mode, as Esc does.
        viewChanged(m_model.TopLine());
    } else if (event->button() == Qt::RightButton && !m_readOnly) {
        m_overWrite = false;
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void TTextScroller::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    if (overLeftMargin(point))
        return;
    // Qt sends this event in place of the second press, so mousePressEvent has run once for the
    // pair. Unless read-only, the double click also starts overwrite mode, in which typed()
    // replaces characters.
    m_model.DoubleClick(PlaceAt(point));
    if (!m_readOnly)
        m_overWrite = true;
    viewChanged(m_model.TopLine());
}

void TTextScroller::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    if (m_model.ShowCaret() && m_caret.BlinkTime > 0)
        m_blinkTimer->start(m_caret.BlinkTime);
    // Shows the caret at once on getting the focus, whatever phase the last blink ended in.
    m_caretOn = true;
    viewport()->update();
}

void TTextScroller::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    m_blinkTimer->stop();
    // The button's release may go elsewhere once the focus is lost, so the drag is ended here.
    // Overwrite mode is not touched and still holds when the focus returns.
    m_model.MouseUp();
    m_dragTimer->stop();
    viewport()->update();
}

} // namespace editor
