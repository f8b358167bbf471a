// The editor control: properties, operations, geometry, scroll bars and the status report.
#include "editor/widgets/editor_view.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScrollBar>
#include <QStyleHints>
#include <QTimer>
#include <algorithm>

#include "editor/widgets/editor_controller.h"
#include "editor/widgets/editor_view_model.h"
#include "editor/widgets/qt_clipboard.h"
#include "platform/message_box.h"

namespace editor {
namespace {

// Puts an editor model into a Qt scroll area. Calls that change something go to the model first;
// then sync() adjusts the scroll bars, restarts the caret blink, repaints and, if asked, queues a
// status report. measure() turns font and viewport size into the rows and columns that the model
// and the bars work with, so it runs after a change to either. Several views can show one text:
// textChanged() queues a sync for edits from elsewhere and repaintPanes() reaches every view on
// the list. While LiveUpdate is off sync() does nothing, and SetLiveUpdate(true) catches up.
constexpr int maxHScroll = 512; // the horizontal bar reaches no further

// Columns are turned into pixels by multiplying with one character width, so the font has a fixed
// pitch, and kerning and shaping, which could shift characters off that grid, are off.
QFont defaultFont()
{
    QFont font(QStringLiteral("Courier New"), 10);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setKerning(false);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

} // namespace

// m_controller starts at the view's private controller, so it is valid before anyone calls
// SetController.
TTextFileEditorView::TTextFileEditorView(QWidget *parent)
    : QAbstractScrollArea(parent), m_model(std::make_unique<ViewModel>(*this)),
      m_ownController(std::make_unique<TEditorController>()), m_controller(m_ownController.get()),
      m_font(defaultFont())
{
    m_model->SetClipboard(&SystemClipboard());
    // The model's callbacks look up the view's own ones at the time of the call. An owner can
    // therefore set or change them later, and one that is not set is skipped.
    m_model->OnUserCommand = [this](int command) {
        if (OnUserCommand)
            OnUserCommand(command);
    };
    m_model->OnError = [this](int mark) {
        if (OnError)
            OnError(mark);
    };
    m_model->OnKeywordHelp = [this] {
        if (OnKeywordHelp)
            OnKeywordHelp();
    };
    m_model->OnBeep = [] { kit::beep(); };

    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::StyledPanel);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setMouseTracking(true);
    // Tells Qt that painting covers the whole viewport, so nothing is erased beforehand; any pixel
    // the paint code leaves out would keep old contents.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    // Without this Qt may join fast or repeated key presses into one event with several
    // characters.
    setAttribute(Qt::WA_KeyCompression, false);
    setAttribute(Qt::WA_InputMethodEnabled); // composed characters (dead keys) arrive

    m_blinkTimer = new QTimer(this);
    connect(m_blinkTimer, &QTimer::timeout, this, [this] {
        m_caretVisible = !m_caretVisible;
        flushView();
    });
    m_dragTimer = new QTimer(this);
    // While it runs, this timer repeats the last drag point as a mouse move 20 times a second, so
    // a drag can go on while the mouse is held still.
    m_dragTimer->setInterval(50);
    connect(m_dragTimer, &QTimer::timeout, this,
            [this] { guarded([this] { m_model->MouseMove(m_dragPoint.x(), m_dragPoint.y()); }); });

    // The bars are computed from rows and columns, so the size is set first, then measured, then
    // used.
    resize(200, 150);
    measure();
    updateScrollBars();
}

// Defined here, where the types held by the unique_ptr members are complete, as their deletion
// needs.
TTextFileEditorView::~TTextFileEditorView() = default;

TTextFileEditor &TTextFileEditorView::Model() { return *m_model; }

const TTextFileEditor &TTextFileEditorView::Model() const { return *m_model; }

// For a caller that changed the model directly: it brings this view up to date and repaints the
// other panes on the text.
void TTextFileEditorView::Changed()
{
    sync(true);
    repaintPanes();
}

void TTextFileEditorView::repaintPanes()
{
    // Marks belong to the text: every control on it shows them.
    for (ParaListObserver *observer : m_model->List().Views())
        if (auto *pane = dynamic_cast<ViewModel *>(observer))
            pane->View().flushView();
}

// Gives null for a model that does not belong to a view.
TTextFileEditorView *TTextFileEditorView::ViewOf(TTextFileEditor &model)
{
    auto *own = dynamic_cast<ViewModel *>(&model);
    return own ? &own->View() : nullptr;
}

// Null switches back to the private controller, so Controller() can always dereference the
// pointer. A controller passed in is not owned here and has to outlive its use.
void TTextFileEditorView::SetController(TEditorController *controller)
{
    m_controller = controller ? controller : m_ownController.get();
}

TEditorController &TTextFileEditorView::Controller() const { return *m_controller; }

// --- Running commands ------------------------------------------------------------------------

void TTextFileEditorView::guarded(const std::function<void()> &action)
{
    // An exception from the model must not travel on into Qt's event loop, so it ends here as a
    // message box. The sync below runs in both cases, because a command may have changed something
    // before it failed.
    try {
        action();
    } catch (const std::exception &e) {
        kit::messageBox(e.what(), "Error", kit::MsgButtons::Ok, kit::MsgIcon::Error);
    }
    sync(true);
}

void TTextFileEditorView::textChanged()
{
    // Another pane's edit reaches this one outside its own commands: follow once it is done.
    m_textEdited = true;
    const TParaList &list = m_model->List();
    // Lines count from 1, so a first line of 0 gives no range to invalidate.
    if (list.FirstChangedLine() > 0)
        invalidateLines(list.FirstChangedLine(), list.LastChangedLine());
    // Queued and not called directly, since the edit that leads here may still be under way in
    // another pane.
    queueSync();
}

void TTextFileEditorView::queueSync()
{
    // Many edits before the next turn of the event loop lead to one sync. The flag is cleared
    // ahead of that sync, so a change made during it can queue another. With this as the context
    // object, Qt drops the call if the view is gone by then.
    if (!m_syncQueued) {
        m_syncQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_syncQueued = false;
                sync(false);
            },
            Qt::QueuedConnection);
    }
}

void TTextFileEditorView::sync(bool status)
{
    // During a block edit nothing is updated, neither bars nor callbacks.
    if (!m_model->LiveUpdate)
        return;
    updateScrollBars();
    const int top = m_model->TopLine();
    if (top != m_lastTopLine) {
        // Stored before the callback runs, so a callback that leads back into sync() does not
        // report the same line again.
        m_lastTopLine = top;
        if (OnTopLineChanged)
            OnTopLineChanged(top);
    }
    restartCaretBlink();
    flushView();
    if (status)
        postStatus();
}

void TTextFileEditorView::postStatus()
{
    // Several commands in a row give one report. emitStatus reads the caret only when it runs, so
    // that report has the final place.
    if (m_statusPending)
        return;
    m_statusPending = true;
    QMetaObject::invokeMethod(this, &TTextFileEditorView::emitStatus, Qt::QueuedConnection);
}

void TTextFileEditorView::emitStatus()
{
    // Cleared before the callback, so that a status posted from inside it is not lost.
    m_statusPending = false;
    if (OnShowStatus)
        OnShowStatus(m_model->CaretLine(), m_model->CaretColumn());
}

void TTextFileEditorView::restartCaretBlink()
{
    // After each sync the caret starts visible and stays so for a full half period, which keeps it
    // in sight while it moves. A period of 1000 ms flips it every 500 ms; without focus, or with a
    // period of 0 or less, it does not blink.
    m_caretVisible = true;
    const int flash = QApplication::cursorFlashTime();
    if (hasFocus() && flash > 0)
        m_blinkTimer->start(flash / 2);
    else
        m_blinkTimer->stop();
}

// --- Geometry and scrolling ----------------------------------------------------------------

void TTextFileEditorView::measure()
{
    // Every size here is kept at 1 or more, so the divisions below and in the callers' geometry
    // never meet a zero, even for a tiny window.
    const QFontMetrics metrics(m_font);
    m_charWidth = std::max(1, metrics.horizontalAdvance(QLatin1Char('M')));
    m_lineHeight = std::max(1, metrics.height() + std::max(0, metrics.leading()) + 1);
    m_ascent = metrics.ascent();
    const QFontMetricsF exact(m_font);
    // Four different characters must be exactly four cells wide as one run: with a cell of 8
    // pixels, 32.0. Fractional widths fail this, and text drawn as a run would then drift off the
    // grid.
    m_wholeCells = exact.horizontalAdvance(QStringLiteral("MiW.")) == 4.0 * m_charWidth;
    const QSize client = viewport()->size();
    // Only whole columns count: 400 pixels less a left margin of 4 leave 396, and with 8 pixels a
    // character that is 49. Wrapping to the window then uses 49 - 2 = 47.
    const int cols =
        std::max(1, (client.width() - m_model->LeftMargin - m_rightMargin) / m_charWidth);
    const int rows = std::max(1, client.height() / m_lineHeight);
    m_model->SetVisibleSize(rows, cols);
    m_model->CharWidth = m_charWidth;
    m_model->LineHeight = m_lineHeight;
    m_model->ClientHeight = client.height();
    // A narrow window still wraps at column 1 at least.
    if (m_wrapToWindow && m_model->List().WordWrap())
        m_model->List().SetWrapColumn(std::max(1, cols - 2));
}

int TTextFileEditorView::textAreaRight() const
{
    // The right edge of the last whole column, so the leftover pixels and the right margin lie
    // beyond it.
    return m_model->LeftMargin + m_model->VisibleCols() * m_charWidth;
}

std::array<int, 10> TTextFileEditorView::scrollBarInputs() const
{
    // The state the bars are built from, compared in updateScrollBars to skip needless work; a new
    // influence on the bars has to be added here as well. The negative sign keeps a length limit
    // of 80 without wrap apart from a wrap column of 80.
    const TParaList &list = m_model->List();
    return {list.LineCount(),
            m_model->VisibleRows(),
            m_model->VisibleCols(),
            m_model->TopLine(),
            m_model->HScroll(),
            list.WordWrap() ? list.WrapColumn() : -list.ParaLengthLimit(),
            static_cast<int>(m_scrollBars),
            m_scrollBarsAlways,
            viewport()->width(),
            viewport()->height()};
}

void TTextFileEditorView::updateScrollBars()
{
    // Setting ranges and values below can call scrollContentsBy and resizeEvent, which check the
    // same flag. Without it the bars would scroll the model while being set from it.
    if (m_syncingBars)
        return;
    // Most commands move nothing the bars show: they are set only when that changed.
    if (scrollBarInputs() == m_barInputs)
        return;
    m_syncingBars = true;
    // Showing or hiding a bar resizes the client area; a few rounds settle it.
    for (int round = 0; round < 3; ++round) {
        const int total = m_model->List().LineCount();
        const int rows = m_model->VisibleRows();
        const int cols = m_model->VisibleCols();
        const bool hasV =
            m_scrollBars == TScrollStyle::ssVertical || m_scrollBars == TScrollStyle::ssBoth;
        const bool hasH =
            m_scrollBars == TScrollStyle::ssHorizontal || m_scrollBars == TScrollStyle::ssBoth;
        const Qt::ScrollBarPolicy shown =
            m_scrollBarsAlways ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;

        int vMax = std::max(0, total - (rows - 1));
        // A bar that is always shown keeps a range of at least 1 to 2, even for a text that fits.
        if (m_scrollBarsAlways)
            vMax = std::max(vMax, 2);
        QScrollBar *vBar = verticalScrollBar();
        setVerticalScrollBarPolicy(hasV ? shown : Qt::ScrollBarAlwaysOff);
        // The values are line numbers from 1. Equal ends mean nothing to scroll, so a bar shown as
        // needed disappears.
        if (!hasV)
            vBar->setRange(0, 0);
        else if (total <= rows && !m_scrollBarsAlways)
            vBar->setRange(1, 1);
        else
            vBar->setRange(1, vMax);
        vBar->setPageStep(rows);
        vBar->setSingleStep(1);
        vBar->setValue(m_model->TopLine());

        // With word wrap no line is longer than the wrap column, otherwise the paragraph limit is
        // the bound; both are cut at maxHScroll.
        int hMax = std::min(maxHScroll, m_model->List().WordWrap() ? m_model->List().WrapColumn()
                                                                   : ParaLengthLimit());
        if (hMax < 1 && m_scrollBarsAlways)
            hMax = 1;
        QScrollBar *hBar = horizontalScrollBar();
        setHorizontalScrollBarPolicy(hasH ? shown : Qt::ScrollBarAlwaysOff);
        if (!hasH || (hMax <= cols && !m_scrollBarsAlways))
            hBar->setRange(0, 0);
        else
            hBar->setRange(0, hMax);
        hBar->setPageStep(std::max(1, cols - 1));
        hBar->setSingleStep(1);
        hBar->setValue(m_model->HScroll());

        const int oldRows = rows;
        const int oldCols = cols;
        // A bar that came or went has changed the viewport. If that gives other rows or columns,
        // the ranges above are out of date and another round follows.
        measure();
        if (m_model->VisibleRows() == oldRows && m_model->VisibleCols() == oldCols)
            break;
    }
    // Recorded after the last round, so the next call compares with the settled state and not with
    // the one it started from.
    m_barInputs = scrollBarInputs();
    m_syncingBars = false;
}

void TTextFileEditorView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    invalidateAll();
    measure();
    // A resize caused by the bars themselves only needs the new measure; the loop in
    // updateScrollBars does the rest.
    if (!m_syncingBars)
        sync(false);
}

void TTextFileEditorView::scrollContentsBy(int, int)
{
    if (m_syncingBars)
        return;
    // The bars' values are the top line (1-based) and the columns scrolled out.
    const int top = verticalScrollBar()->value();
    const int hScroll = horizontalScrollBar()->value();
    scrollBy(hScroll - m_model->HScroll(), std::max(1, top) - m_model->TopLine());
}

void TTextFileEditorView::scrollBy(int columns, int lines)
{
    const int oldTop = m_model->TopLine();
    const int oldH = m_model->HScroll();
    m_model->SetHScroll(oldH + columns);
    // The same last top line as the bar's maximum, so scrolling by code or wheel ends where the
    // slider does.
    const int lastTop = std::max(1, m_model->List().LineCount() - (m_model->VisibleRows() - 1));
    m_model->SetTopLine(std::clamp(oldTop + lines, 1, lastTop));
    // The model is asked again, since a scroll at either end of the text may move nothing, and the
    // caret should then stay.
    if (m_model->TopLine() != oldTop || m_model->HScroll() != oldH)
        followScrollWithCaret();
    sync(false);
}

void TTextFileEditorView::followScrollWithCaret()
{
    if (!ScrollCaret)
        return;
    const int top = m_model->TopLine();
    const int line = m_model->CaretLine();
    const int column = m_model->CaretColumn();
    const bool wasLive = m_model->LiveUpdate;
    m_model->LiveUpdate = false; // the view stays where the scroll put it
    if (line < top)
        m_model->SetCaret(top, column);
    else if (line >= top + m_model->VisibleRows())
        m_model->SetCaret(top + m_model->VisibleRows() - 1, column);
    // Puts back the earlier value and not simply true, as a scroll can happen during a block edit.
    m_model->LiveUpdate = wasLive;
}

// --- Properties ----------------------------------------------------------------------------

bool TTextFileEditorView::AutoIndent() const { return m_model->AutoIndent; }
void TTextFileEditorView::SetAutoIndent(bool on) { m_model->AutoIndent = on; }

void TTextFileEditorView::SetBorderStyle(TBorderStyle style)
{
    m_borderStyle = style;
    setFrameShape(style == TBorderStyle::bsNone ? QFrame::NoFrame : QFrame::StyledPanel);
}

int TTextFileEditorView::ByteLimit() const { return m_model->List().ByteLimit(); }
void TTextFileEditorView::SetByteLimit(int limit)
{
    // A negative limit is ignored and the old one stays; 0 is accepted.
    if (limit >= 0)
        m_model->List().SetByteLimit(limit);
}

void TTextFileEditorView::SetCaretIns(const TCaret &caret)
{
    m_caretIns = caret;
    repaintAll();
}

void TTextFileEditorView::SetCaretOvr(const TCaret &caret)
{
    m_caretOvr = caret;
    repaintAll();
}

void TTextFileEditorView::SetFixedFont(const QFont &font)
{
    m_font = font;
    // The cell grid needs these settings with whatever font the caller picks, so they are forced
    // on the copy.
    m_font.setFixedPitch(true);
    m_font.setStyleHint(QFont::TypeWriter);
    m_font.setKerning(false);
    m_font.setStyleStrategy(QFont::PreferNoShaping);
    measure();
    sync(false);
}

void TTextFileEditorView::SetHideSelection(bool on)
{
    m_hideSelection = on;
    repaintAll();
}

EditorColours TTextFileEditorView::Colours() const
{
    // The scanner holds the comment and string colours in use. AttachToEditor replaces the scanner
    // without touching m_colours, so these two are read from the scanner.
    EditorColours colours = m_colours;
    colours.CmtColor = m_model->Scanner().CmtColor();
    colours.StringColor = m_model->Scanner().StringColor();
    return colours;
}

void TTextFileEditorView::SetColours(const EditorColours &colours)
{
    // Keeps the low 24 bits of each colour: 0xFF102030 becomes 0x00102030. This comes before the
    // comparison below, so a difference in the top byte alone causes no rescan.
    constexpr std::uint32_t rgb = 0x00FFFFFF;
    m_colours = colours;
    for (std::uint32_t EditorColours::*colour :
         {&EditorColours::ErrLineColor, &EditorColours::TextColor, &EditorColours::HighLightCol,
          &EditorColours::HighLightBack, &EditorColours::ErrorColor, &EditorColours::CmtColor,
          &EditorColours::StringColor, &EditorColours::Color})
        m_colours.*colour &= rgb;
    TSyntaxScanner &scanner = m_model->Scanner();
    // Scanning the text again is the costly part and is done only if one of the scanner's two
    // colours differs.
    if (scanner.CmtColor() != m_colours.CmtColor ||
        scanner.StringColor() != m_colours.StringColor) {
        scanner.SetCmtColor(m_colours.CmtColor);
        scanner.SetStringColor(m_colours.StringColor);
        m_model->RescanSpans();
        sync(false);
    }
    repaintAll();
}

void TTextFileEditorView::SetColour(std::uint32_t EditorColours::*colour, std::uint32_t value)
{
    // Starts from Colours() and not from m_colours, otherwise changing one colour could hand the
    // scanner outdated comment and string colours.
    EditorColours colours = Colours();
    colours.*colour = value;
    SetColours(colours);
}

bool TTextFileEditorView::InsertMode() const { return m_model->InsertMode; }
void TTextFileEditorView::SetInsertMode(bool on)
{
    m_model->InsertMode = on;
    repaintAll();
}

int TTextFileEditorView::LeftMargin() const { return m_model->LeftMargin; }
void TTextFileEditorView::SetLeftMargin(int pixels)
{
    if (pixels < 0)
        return;
    m_model->LeftMargin = pixels;
    measure();
    sync(false);
}

void TTextFileEditorView::SetRightMargin(int pixels)
{
    if (pixels < 0)
        return;
    m_rightMargin = pixels;
    measure();
    sync(false);
}

int TTextFileEditorView::ParaLengthLimit() const { return m_model->List().ParaLengthLimit(); }
void TTextFileEditorView::SetParaLengthLimit(int limit)
{
    if (limit >= 1) {
        m_model->List().SetParaLengthLimit(limit);
        // Without word wrap the limit sets the reach of the horizontal bar.
        updateScrollBars();
    }
}

int TTextFileEditorView::ParaLimit() const { return m_model->List().ParaLimit(); }
void TTextFileEditorView::SetParaLimit(int limit)
{
    if (limit >= 1)
        m_model->List().SetParaLimit(limit);
}

bool TTextFileEditorView::ReadOnly() const { return m_model->ReadOnly; }
void TTextFileEditorView::SetReadOnly(bool on) { m_model->ReadOnly = on; }

void TTextFileEditorView::SetScrollBars(TScrollStyle style)
{
    m_scrollBars = style;
    // Bars that are off cannot be always shown, and SetScrollBarsAlways refuses the same pair.
    // Choosing another style later does not bring the setting back.
    if (style == TScrollStyle::ssNone)
        m_scrollBarsAlways = false;
    updateScrollBars();
}

void TTextFileEditorView::SetScrollBarsAlways(bool on)
{
    if (m_scrollBars == TScrollStyle::ssNone)
        return;
    m_scrollBarsAlways = on;
    updateScrollBars();
}

bool TTextFileEditorView::ScrollPastEnd() const { return m_model->ScrollPastEnd(); }
void TTextFileEditorView::SetScrollPastEnd(bool on)
{
    m_model->SetScrollPastEnd(on);
    sync(false);
}

void TTextFileEditorView::SetShowBookmarks(bool on)
{
    m_showBookmarks = on;
    repaintAll();
}

void TTextFileEditorView::SetShowErrormarks(bool on)
{
    m_showErrormarks = on;
    repaintAll();
}

int TTextFileEditorView::TabSize() const { return m_model->List().TabSize(); }
void TTextFileEditorView::SetTabSize(int size)
{
    // The model takes the size as one byte, so 256 would turn into 0; sizes outside 1 to 255 leave
    // the old one.
    if (size < 1 || size > 255)
        return;
    m_model->List().SetTabSize(static_cast<std::uint8_t>(size));
    sync(false);
}

TTabType TTextFileEditorView::TabType() const { return m_model->TabType; }
void TTextFileEditorView::SetTabType(TTabType type) { m_model->TabType = type; }

bool TTextFileEditorView::TrimWhiteSpace() const { return m_model->TrimWhiteSpace; }
void TTextFileEditorView::SetTrimWhiteSpace(bool on) { m_model->TrimWhiteSpace = on; }

int TTextFileEditorView::UndoBufferSize() const
{
    return m_model->List().UndoBuffer().BufferSize();
}
void TTextFileEditorView::SetUndoBufferSize(int size)
{
    // Clamped before the cast to 16 bits: 70000 becomes 65535, where the bare cast would give
    // 4464.
    m_model->List().SetUndoBufferSize(static_cast<std::uint16_t>(std::clamp(size, 0, 65535)));
}

bool TTextFileEditorView::WantEnter() const { return m_model->WantEnter; }
void TTextFileEditorView::SetWantEnter(bool on) { m_model->WantEnter = on; }
bool TTextFileEditorView::WantTab() const { return m_model->WantTab; }
void TTextFileEditorView::SetWantTab(bool on) { m_model->WantTab = on; }

bool TTextFileEditorView::WordWrap() const { return m_model->List().WordWrap(); }
void TTextFileEditorView::SetWordWrap(bool on)
{
    m_model->SetWordWrap(on);
    // Comes after the switch, because measure() sets the window's wrap column only while word wrap
    // is on. Wrapped text starts at the left edge, so a horizontal scroll is undone.
    measure();
    if (m_model->HScroll() > 0 && on)
        m_model->SetHScroll(0);
    sync(false);
}

bool TTextFileEditorView::WrapAtLeft() const { return m_model->WrapAtLeft; }
void TTextFileEditorView::SetWrapAtLeft(bool on)
{
    // While word wrap is on this cannot be turned off; a call with false then leaves it true.
    m_model->WrapAtLeft = on || m_model->List().WordWrap();
}

int TTextFileEditorView::WrapColumn() const { return m_model->List().WrapColumn(); }
void TTextFileEditorView::SetWrapColumn(int column)
{
    if (column < 1)
        return;
    m_model->List().SetWrapColumn(column);
    sync(false);
}

void TTextFileEditorView::SetWrapToWindow(bool on)
{
    m_wrapToWindow = on;
    // Turning it on applies the window's column at once if word wrap is on. Turning it off leaves
    // the last column in force.
    measure();
    sync(false);
}

// --- Text file -----------------------------------------------------------------------------

std::string TTextFileEditorView::BackupExt() const { return m_model->BackupExt(); }
void TTextFileEditorView::SetBackupExt(std::string_view ext) { m_model->SetBackupExt(ext); }
std::string TTextFileEditorView::FileName() const { return m_model->FileName(); }
void TTextFileEditorView::SetFileName(std::string_view name)
{
    m_model->SetFileName(name);
    m_model->RescanSpans();
    sync(false);
}
bool TTextFileEditorView::IsOpen() const { return m_model->IsOpen(); }
void TTextFileEditorView::SetIsOpen(bool open)
{
    m_model->SetIsOpen(open);
    sync(true);
}
bool TTextFileEditorView::MakeBackup() const { return m_model->MakeBackup; }
void TTextFileEditorView::SetMakeBackup(bool on) { m_model->MakeBackup = on; }
std::int64_t TTextFileEditorView::FileDate() const { return m_model->FileDate; }
void TTextFileEditorView::SetFileDate(std::int64_t date) { m_model->FileDate = date; }

void TTextFileEditorView::LoadFromFile(std::string_view name)
{
    readWithWaitCursor([&] { m_model->LoadFromFile(name); });
}

void TTextFileEditorView::ReloadFromFile(std::string_view name)
{
    readWithWaitCursor([&] { m_model->ReloadFromFile(name); });
}

void TTextFileEditorView::readWithWaitCursor(const std::function<void()> &read)
{
    // Override cursors form a stack in Qt, so each way out takes off exactly one. On failure the
    // view still syncs, since the text may have changed, and the exception goes on to the caller.
    // On success the spans are built before the panes are repainted with them.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        read();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        sync(true);
        throw;
    }
    QApplication::restoreOverrideCursor();
    m_model->RescanSpans();
    repaintPanes();
    sync(true);
}

void TTextFileEditorView::SaveToFile(std::string_view name)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        m_model->SaveToFile(name);
    } catch (...) {
        // Unlike a failed read, a failed save only puts the cursor back and passes the exception
        // on.
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    repaintAll();
}

// --- Operations ----------------------------------------------------------------------------

LineColumn TTextFileEditorView::CaretLineCol() const
{
    return {m_model->CaretLine(), m_model->CaretColumn()};
}

void TTextFileEditorView::MoveCaretTo(int line, int column)
{
    m_model->SetCaret(std::clamp(line, 1, LineTotal()), std::max(1, column));
    sync(true);
}

void TTextFileEditorView::ScrollToLine(int line)
{
    scrollBy(0, std::clamp(line, 1, LineTotal()) - m_model->TopLine());
}

int TTextFileEditorView::FirstVisibleLine() const { return m_model->TopLine(); }
int TTextFileEditorView::VisibleLineCount() const { return m_model->VisibleRows(); }
int TTextFileEditorView::VisibleColumnCount() const { return m_model->VisibleCols(); }
int TTextFileEditorView::LineTotal() const { return m_model->List().LineCount(); }
int TTextFileEditorView::ParaCount() const { return m_model->List().ParaCount(); }

std::string TTextFileEditorView::LineText(int line) const
{
    // The qualifier is needed, because inside the class the plain name finds this method and not
    // the free function.
    return editor::LineText(m_model->List(), line);
}

int TTextFileEditorView::LineLength(int line) const
{
    return editor::LineLength(m_model->List(), line);
}

std::string TTextFileEditorView::ExpandedLineText(int line) const
{
    return editor::ExpandedLineText(m_model->List(), line);
}

std::string TTextFileEditorView::ParaText(int para) const
{
    return editor::ParaText(m_model->List(), para);
}

std::int64_t TTextFileEditorView::TextSize() const { return m_model->List().CharCount(); }
bool TTextFileEditorView::IsModified() const { return m_model->List().Modified(); }

void TTextFileEditorView::SetModified(bool modified)
{
    TParaList &list = m_model->List();
    // Done ahead of the early return, so the undo buffer is marked even if the text already counts
    // as unmodified.
    if (!modified)
        list.UndoBuffer().MarkAllModified();
    if (list.Modified() == modified)
        return;
    list.SetModified(modified);
    repaintPanes();
}

bool TTextFileEditorView::SelectionBounds(int &line1, int &column1, int &line2, int &column2) const
{
    const LineColumn a =
        m_model->List().ParaPosToLine(m_model->SelStart().para, m_model->SelStart().pos);
    const LineColumn b =
        m_model->List().ParaPosToLine(m_model->SelEnd().para, m_model->SelEnd().pos);
    // The four numbers are written even without a selection, so only the result tells whether they
    // mean one.
    line1 = a.line;
    column1 = a.column;
    line2 = b.line;
    column2 = b.column;
    return m_model->HasSelection();
}

bool TTextFileEditorView::LiveUpdate() const { return m_model->LiveUpdate; }
void TTextFileEditorView::SetLiveUpdate(bool on)
{
    // The model is switched first, as sync() returns at once while it is off. Setting the caret to
    // its own place moves nothing in the text and only makes the view follow it.
    m_model->LiveUpdate = on;
    if (on) {
        invalidateAll(); // nothing was painted meanwhile
        // The view catches up with the caret the block edit left.
        m_model->SetCaret(m_model->CaretLine(), m_model->CaretColumn(), true);
        sync(true);
    }
}

void TTextFileEditorView::SetCommentPair1(std::uint8_t open, std::uint8_t close)
{
    m_model->Scanner().SetCommentPair1(open, close);
    m_model->RescanSpans();
    sync(false);
}

void TTextFileEditorView::SetCommentPair2(std::uint8_t open, std::uint8_t close)
{
    m_model->Scanner().SetCommentPair2(open, close);
    m_model->RescanSpans();
    sync(false);
}

std::string TTextFileEditorView::FileExtension() const { return m_model->FileExtension; }

void TTextFileEditorView::AttachToEditor(TTextFileEditorView &other)
{
    // Attaching a view to itself changes nothing.
    if (&other == this)
        return;
    // A pane on the same text colours it the same way: the spans live in the shared text.
    m_model->Scanner() = other.m_model->Scanner();
    m_model->KeywordDictionary = other.m_model->KeywordDictionary;
    m_model->AttachToEditor(*other.m_model);
    // The model now works on the other view's text. With wrapping to the window, this sets the
    // shared text's wrap column from this view's width.
    measure();
    sync(false);
}

bool TTextFileEditorView::ProcessCommand(std::uint16_t command, std::uint16_t character)
{
    // Not wrapped in guarded(): an exception goes to the caller, and the sync below is then
    // skipped.
    const bool handled = m_model->ProcessCommand(command, character);
    sync(true);
    return handled;
}

EditError TTextFileEditorView::InsertText(std::string_view text)
{
    const EditError error = m_model->InsertText(text);
    sync(true);
    return error;
}

void TTextFileEditorView::DropSelection()
{
    m_model->DropSelection();
    sync(true);
}

void TTextFileEditorView::SelectWholeText(bool caretAtEnd)
{
    m_model->SelectWholeText(caretAtEnd);
    sync(true);
}

void TTextFileEditorView::SetSelection(int line1, int column1, bool caretAtEnd, int line2,
                                       int column2)
{
    m_model->SetSelection(line1, column1, caretAtEnd, line2, column2);
    sync(true);
}

// Copying changes neither text nor caret, so no sync follows, unlike cutting and pasting.
void TTextFileEditorView::CopyToClipboard() { m_model->CopyToClipboard(); }

void TTextFileEditorView::CutToClipboard()
{
    m_model->CutToClipboard();
    sync(true);
}

void TTextFileEditorView::PasteFromClipboard()
{
    m_model->PasteFromClipboard();
    sync(true);
}

bool TTextFileEditorView::Undo()
{
    const bool done = m_model->Undo();
    sync(true);
    return done;
}

bool TTextFileEditorView::Redo()
{
    const bool done = m_model->Redo();
    sync(true);
    return done;
}

bool TTextFileEditorView::UndoPossible() const { return m_model->UndoPossible(); }
bool TTextFileEditorView::RedoPossible() const { return m_model->RedoPossible(); }

bool TTextFileEditorView::FindText(std::string_view text, std::uint8_t flags)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool found = false;
    try {
        found = m_model->FindText(text, flags);
    } catch (...) {
        // The cursor is put back and the view synced on both ways out, so a failed search leaves
        // no wait cursor behind.
        QApplication::restoreOverrideCursor();
        sync(true);
        throw;
    }
    QApplication::restoreOverrideCursor();
    sync(true);
    return found;
}

int TTextFileEditorView::ReplaceText(std::string_view text, std::string_view replacement,
                                     std::uint8_t flags)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int result = 0;
    try {
        result = m_model->ReplaceText(text, replacement, flags);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        // Replacements made before the error remain in the text, so the view has to show them
        // before the exception goes on.
        sync(true);
        throw;
    }
    QApplication::restoreOverrideCursor();
    sync(true);
    return result;
}

void TTextFileEditorView::SetBookmarkAtCaret(int n)
{
    m_model->SetBookmarkAtCaret(n);
    // Setting a mark does not move the caret, so no status is posted. The mark belongs to the
    // text, hence the repaint of all its panes; the other methods that set or clear marks do the
    // same.
    sync(false);
    repaintPanes();
}

void TTextFileEditorView::SetErrorMarkAtCaret(int n)
{
    m_model->SetErrorMarkAtCaret(n);
    sync(false);
    repaintPanes();
}

void TTextFileEditorView::SetBookmarkAt(int n, int line, int column)
{
    m_model->SetBookmarkAt(n, line, column);
    sync(false);
    repaintPanes();
}

void TTextFileEditorView::SetErrorMarkAt(int n, int line, int column)
{
    m_model->SetErrorMarkAt(n, line, column);
    sync(false);
    repaintPanes();
}

void TTextFileEditorView::GotoBookmark(int n)
{
    m_model->GotoBookmark(n);
    // A jump moves this view's caret, so the status is due, but the marks are unchanged and the
    // other panes need no repaint.
    sync(true);
}

void TTextFileEditorView::JumpToErrorMark(int n)
{
    m_model->JumpToErrorMark(n);
    sync(true);
}

LineColumn TTextFileEditorView::GetBookmark(int n) const { return m_model->GetBookmark(n); }
LineColumn TTextFileEditorView::GetErrorMark(int n) const { return m_model->GetErrorMark(n); }

void TTextFileEditorView::ClearBookmark(int n)
{
    m_model->ClearBookmark(n);
    sync(false);
    repaintPanes();
}

void TTextFileEditorView::ClearBookmarks()
{
    m_model->ClearBookmarks();
    sync(false);
    repaintPanes();
}

void TTextFileEditorView::ClearErrorMarks()
{
    m_model->ClearErrorMarks();
    sync(false);
    repaintPanes();
}

int TTextFileEditorView::ErrorMarkCount() const { return m_model->ErrorMarkCount(); }
std::string TTextFileEditorView::WordAtCaret() const { return m_model->WordAtCaret(); }

std::string TTextFileEditorView::WordAtCaretPos(QPoint &point) const
{
    const WordPlace word = m_model->WordAtCaretPos();
    const auto [x, y] = m_model->WordPoint(word);
    // Without a word the computed place means nothing, so the point becomes (-1, -1) beside an
    // empty string.
    point = word.word.empty() ? QPoint(-1, -1) : QPoint(x, y);
    return word.word;
}

std::string TTextFileEditorView::WordAtMouse(QPoint &point) const
{
    // Takes the pointer's place at the time of the call and not that of an earlier mouse event,
    // turned into viewport coordinates for the model.
    const QPoint mouse = viewport()->mapFromGlobal(QCursor::pos());
    const WordPlace word = m_model->WordAtMouse(mouse.x(), mouse.y(), viewport()->width());
    const auto [x, y] = m_model->WordPoint(word);
    point = word.word.empty() ? QPoint(-1, -1) : QPoint(x, y);
    return word.word;
}

} // namespace editor
