/*
 * Builds a frameless splash panel and runs its blinking caption from a repeating timer. Each show
 * centres the window on the primary screen and refills a counter. Each timeout uses up one count
 * and swaps the caption's 3D style, and the timeout that finds the counter empty stops the timer.
 * The child widgets and the timer have Qt parents inside the window, so they are destroyed with
 * it.
 */
#include "ide/utility/qt/signon.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

#include "components/version/qt/rot_label.h"
#include "ide/utility/qt/logo_pixmap.h"

namespace kovar {
namespace {

constexpr int blinkInterval = 500; // ms
constexpr int blinkCount = 10;

kit::TRotLabel *rotLabel(const char *caption, QColor color, int pixels, int width, QWidget *parent)
{
    auto *label = new kit::TRotLabel(parent);
    label->setCaption(caption);
    label->setRlAngle(0);
    label->setFontColor(color);
    QFont font("Arial");
    font.setBold(true);
    font.setItalic(true);
    font.setPixelSize(pixels);
    label->setFont(font);
    // A third more than the font's pixel size leaves room above and below the letters: 80 gives 80
    // + 26 = 106, and 20 gives 26.
    label->setFixedSize(width, pixels + pixels / 3);
    return label;
}

} // namespace

TSignon::TSignon(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    auto *outer = new QGridLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setLineWidth(3);
    outer->addWidget(panel);
    auto *layout = new QGridLayout(panel);

    auto *logo = new QLabel(panel);
    logo->setPixmap(KovarLogo(72));
    layout->addWidget(logo, 0, 0, 2, 1);
    auto *caption = new QLabel("Programmers Editor", panel);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    caption->setStyleSheet("color: blue");
    layout->addWidget(caption, 0, 1, 1, 2);
    m_rotLabel1 = rotLabel("Kovar", Qt::red, 80, 320, panel);
    // The style the blinking starts from; Timer1Timer reads it back from the label instead of
    // keeping a flag of its own.
    m_rotLabel1->setRlStyle3D(kit::T3DEffect::rlRaised);
    layout->addWidget(m_rotLabel1, 1, 1, 1, 2);
    auto *maker = rotLabel("Zarvo Computers", QColor(0x80, 0x80, 0), 20, 240, panel);
    layout->addWidget(maker, 2, 0, 1, 2);
    m_revLabel = new QLabel(panel);
    layout->addWidget(m_revLabel, 3, 0);
    layout->addWidget(new QLabel("32", panel), 3, 2);

    m_timer1 = new QTimer(this);
    m_timer1->setInterval(blinkInterval);
    connect(m_timer1, &QTimer::timeout, this, &TSignon::Timer1Timer);
}

void TSignon::SetRevision(const std::string &productVers)
{
    m_revLabel->setText(QString::fromStdString(productVers));
}

void TSignon::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // move() takes the top left corner, so half the window's own size is subtracted from the
        // screen's centre. Without a primary screen the position is left as it is.
        move(area.center() - rect().center());
    }
    FormActivate();
}

void TSignon::FormActivate()
{
    // Refilled on each call, so a window shown again blinks in full; start() also restarts a timer
    // that is still running.
    m_blinkCount = blinkCount;
    m_timer1->start();
}

void TSignon::Timer1Timer()
{
    // The stop takes a timeout of its own: ten timeouts swap the style and the eleventh only stops
    // the timer.
    if (m_blinkCount < 1) {
        m_timer1->stop();
        return;
    }
    --m_blinkCount;
    repaint();
    const bool raised = m_rotLabel1->rlStyle3D() == kit::T3DEffect::rlRaised;
    m_rotLabel1->setRlStyle3D(raised ? kit::T3DEffect::rlLowered : kit::T3DEffect::rlRaised);
    // repaint() draws at once, where update() would leave the new look to a later pass of the
    // event loop.
    repaint();
}

} // namespace kovar
