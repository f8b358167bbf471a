// The bubble: a frameless tool-tip window sized from its text, and the component that polls the
// pointer, watches the application's input and asks its owner what to show.
#include "components/bubble/qt/bit_win.h"

#include "components/framed/qt/tcolor.h"
#include "platform/qt/windows1252.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace kit {

namespace {

// Turns the tracker's decisions into a real window. TBitWin polls the pointer on one timer and
// passes each position to the tracker; the returned action goes to act(), which starts the delay,
// hides the window or asks the OnShow handler. Clicks, keys and loss of activation enter by the
// application event filter and end in the same act(). TCustomBitWin does no timing: each change of
// text, font or place recomputes its geometry, and painting uses the stored values.
constexpr int pollMilliseconds = 50;
constexpr const char *averageSample = "abcdefghijklmnopqrstutsxyzABCDEFGHIJKLMNOPQRSTUtsXYZ";

} // namespace

// --- TCustomBitWin ---

TCustomBitWin::TCustomBitWin()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Mouse events pass through to what lies beneath, so a bubble under the pointer does not catch
    // clicks meant for the parent.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    resize(30, 15);
    m_textColor = palette().color(QPalette::ToolTipText);
    measureFont(2);
}

// Caches the line height and the mean character width used to estimate multi-line bubbles. The
// mean is an integer division, so fractions of a pixel are dropped. It must run again after each
// font change, or the size would follow the old font.
void TCustomBitWin::measureFont(int extra)
{
    const QFontMetrics metrics(font());
    m_lineHeight = metrics.height() + extra;
    const QString sample = QString::fromLatin1(averageSample);
    m_averageCharWidth = metrics.horizontalAdvance(sample) / static_cast<int>(sample.size());
}

void TCustomBitWin::setTextFont(const QFont &font, const QColor &color)
{
    setFont(font);
    m_textColor = color;
    measureFont(1);
    resize(width(), m_lineHeight);
    updateGeometryFromText();
    update();
}

void TCustomBitWin::setColor(TColor color)
{
    m_color = color;
    update();
}

void TCustomBitWin::setInfo(const std::string &info)
{
    m_info = info;
    // The stored text is the expanded one, so Info() returns CR LF where the caller wrote "^M".
    expandLineMarks(m_info);
    updateGeometryFromText();
    update();
}

void TCustomBitWin::setPlace(FramePoint at, TbsOriginH originH, TbsOriginV originV, int offSetX,
                             int offSetY)
{
    m_at = at;
    m_originH = originH;
    m_originV = originV;
    m_offSetX = offSetX;
    m_offSetY = offSetY;
    updateGeometryFromText();
}

// A single line is measured exactly, with an extra "n" as room at the end. Several lines are
// estimated from the longest one's byte count, which equals its character count in Windows-1252:
// 20 characters at an average of 6 pixels give (20 + 4) x 6 + 2 = 146. The height is the line
// height times the number of lines.
void TCustomBitWin::updateGeometryFromText()
{
    const std::vector<std::string> lines = bubbleLines(m_info);
    int width;
    if (lines.size() == 1) {
        const QFontMetrics metrics(font());
        width = std::max(10, metrics.horizontalAdvance(fromWindows1252(m_info + "n")));
    } else {
        std::size_t longest = 0;
        for (const std::string &line : lines)
            longest = std::max(longest, line.size());
        width = multiLineWidth(static_cast<int>(longest), m_averageCharWidth);
    }
    const int height = m_lineHeight * static_cast<int>(lines.size());
    const FrameRect r =
        placeBubble(m_at, width, height, m_originH, m_originV, m_offSetX, m_offSetY);
    const QRect wanted(r.left, r.top, r.width(), r.height());
    if (geometry() != wanted)
        setGeometry(wanted);
}

void TCustomBitWin::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(m_color, palette()));
    painter.setPen(m_textColor);
    QString text = fromWindows1252(m_info);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Plain text: "&" is drawn as it is.
    painter.drawText(rect().adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     text);
}

// --- TBitWin ---

TBitWin::TBitWin(QObject *owner) : QObject(owner), m_window(new TCustomBitWin)
{
    m_font = QFont(QStringLiteral("MS Sans Serif"), 8);
    m_window->setTextFont(m_font, toQColor(m_fontColor, m_window->palette()));
    m_window->setColor(m_color);
    m_delay.setInterval(m_showDelay);
    // The timer repeats, but a tick only sets a flag; the offer is made by the next idle pass that
    // finds the pointer still resting.
    connect(&m_delay, &QTimer::timeout, this, [this] { m_tracker.delayElapsed(); });
    m_poll.setInterval(pollMilliseconds);
    connect(&m_poll, &QTimer::timeout, this, &TBitWin::idle);
    m_poll.start();
    // A filter on the application object sees input for its widgets, not just for the parent
    // control.
    if (qApp)
        qApp->installEventFilter(this);
}

TBitWin::~TBitWin()
{
    // The filter goes first, so that events sent while the window is being deleted no longer pass
    // through this half-destroyed object. The window has no Qt parent and must be deleted here.
    if (qApp)
        qApp->removeEventFilter(this);
    delete m_window;
}

void TBitWin::setParentControl(QWidget *control) { m_parentControl = control; }

void TBitWin::setFont(const QFont &font)
{
    m_font = font;
    m_window->setTextFont(m_font, toQColor(m_fontColor, m_window->palette()));
}

void TBitWin::setFontColor(TColor color)
{
    m_fontColor = color;
    // A system colour is turned into a fixed QColor here, while the background colour is kept as a
    // TColor and resolved at each paint.
    m_window->setTextFont(m_font, toQColor(m_fontColor, m_window->palette()));
}

void TBitWin::setColor(TColor color)
{
    m_color = color;
    m_window->setColor(color);
}

void TBitWin::setInfo(const std::string &info) { m_window->setInfo(info); }

void TBitWin::setShowDelay(int milliseconds)
{
    m_showDelay = clampShowDelay(milliseconds);
    m_delay.setInterval(m_showDelay);
}

// Hiding this way does not fire OnHide. Switching back to false needs no further work: the reset
// tracker asks for a new delay once polling finds a resting pointer.
void TBitWin::setHide(bool hide)
{
    m_hide = hide;
    if (hide) {
        m_window->hide();
        m_delay.stop();
        m_tracker.reset();
    }
}

void TBitWin::setOffSetX(int offset) { m_offSetX = clampOffSetX(offset); }

void TBitWin::setOffSetY(int offset) { m_offSetY = clampOffSetY(offset); }

void TBitWin::setOriginHor(TbsOriginH origin) { m_originH = origin; }

void TBitWin::setOriginVert(TbsOriginV origin) { m_originV = origin; }

bool TBitWin::bubbleShown() const { return m_window->isVisible(); }

void TBitWin::idle()
{
    const bool active =
        m_active ? m_active() : QGuiApplication::applicationState() == Qt::ApplicationActive;
    // A skipped pass leaves the tracker as it was. The parent is held in a QPointer, which becomes
    // null when the widget is destroyed, so this test also covers a parent deleted earlier.
    if (m_hide || !active || !m_parentControl)
        return;
    QWidget *parent = m_parentControl;
    const QPoint pointer = m_pointer ? m_pointer() : QCursor::pos();
    // The area is built in global coordinates because the pointer position is global too.
    const QRect area(parent->mapToGlobal(QPoint(0, 0)), parent->size());
    const bool inside = parent->isVisible() && area.contains(pointer);
    act(m_tracker.idle(inside, {pointer.x(), pointer.y()}));
}

void TBitWin::hideBubble(bool notify)
{
    m_window->hide();
    m_delay.stop();
    if (notify && m_onHide)
        m_onHide(*this);
}

// Carries out one tracker action. By the time a hide action arrives the tracker has already
// cleared its shown state, so an OnHide handler finds the bubble gone.
void TBitWin::act(BubbleTracker::Action action)
{
    switch (action) {
    case BubbleTracker::Action::None: break;
    case BubbleTracker::Action::Hide: hideBubble(false); break;
    case BubbleTracker::Action::HideNotify: hideBubble(true); break;
    case BubbleTracker::Action::StartTimer: m_delay.start(m_showDelay); break;
    case BubbleTracker::Action::Offer: {
        QWidget *parent = m_parentControl;
        if (!parent)
            break;
        const FramePoint at = m_tracker.lastPointer();
        // The handler works in the parent's client coordinates; its possibly changed position is
        // mapped back to global ones below, as the window is top-level.
        QPoint position = parent->mapFromGlobal(QPoint(at.x, at.y));
        std::string info = m_window->Info();
        bool show = false;
        if (m_onShow)
            m_onShow(*this, position, info, show);
        const QPoint global = parent->mapToGlobal(position);
        // Text and place are stored even when the handler declines, so the next offer starts with
        // the text it left here.
        m_window->setInfo(info);
        m_window->setPlace({global.x(), global.y()}, m_originH, m_originV, m_offSetX, m_offSetY);
        if (show) {
            m_window->show();
            // Without this the tracker would treat later movement or input as having nothing to
            // hide.
            m_tracker.setShown(true);
        }
        break;
    }
    }
    // Movement with no bubble shown returns None but clears the running state, so the delay timer
    // has to be stopped here rather than in a case above.
    if (!m_tracker.timerRunning())
        m_delay.stop();
}

// Watches without consuming: the result comes from the base class, so the input still reaches its
// target. One key or click may pass here several times as Qt offers it to different objects; the
// first pass clears shown(), so OnHide fires once.
bool TBitWin::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Drop:
    case QEvent::Shortcut:
        if (m_tracker.shown())
            act(m_tracker.input());
        break;
    case QEvent::ApplicationStateChange:
        // A topmost bubble must not stay over other programs.
        if (m_tracker.shown() && QGuiApplication::applicationState() != Qt::ApplicationActive)
            act(m_tracker.input());
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kit
