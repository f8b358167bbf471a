/*
 * Shows the about box with a running text, a pair of eyes and a picture that stays hidden until
 * asked for. The constructor builds the labels and pictures and prepares the timer and the sound,
 * but starts neither. FormShow puts the box back to its starting state and sets the timer going,
 * and each tick hands one character of marqueeLoop to the running text. FormClose, called from
 * done, stops the eyes and the timer. The two pictures are plain labels, so their clicks arrive
 * through the event filter.
 */
#include "ide/utility/qt/mdi_about.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/eyes/qt/spy.h"
#include "components/framed/qt/fifo.h"
#include "components/version/qt/rot_label.h"
#include "ide/shared/help_context.h"
#include "ide/utility/qt/guarded_call.h"
#include "ide/utility/qt/logo_pixmap.h"

namespace kovar {
namespace {

constexpr int startInterval = 1000; // ms before the first tick
constexpr int tickInterval = 300;   // ms between marquee characters

} // namespace

// With CustomizeWindowHint the title bar has only the parts asked for, here the title, so the box
// is left by the Exit button or Esc. Both end in done().
TMdiAbout::TMdiAbout(QWidget *parent, kit::WavePlayer &player)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_playSound(player)
{
    setWindowTitle("Zarvo Computers Kovar");
    setProperty(helpTopicProperty, QStringLiteral("about")); // the help page F1 shows
    setModal(true);
    setAutoFillBackground(true);
    // Child widgets take over this silver unless they set a colour of their own, as m_panel does
    // with white.
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(silver);
    // Has to run before createPictures, which fetches the grid layout made here and casts it
    // without a check.
    createLabels();
    createPictures();
    m_smartTimer.SetTime(startInterval);
    m_smartTimer.SetCycles(1);
    m_smartTimer.SetTimerEvent(
        [this](kit::TSmartTimer &, bool) { guardedCall([&] { SmartTimerTimerEvent(); }); });
    m_playSound.setWaveFile("tataa.wav");
    m_playSound.setRepDelay(2.0);
}

// The timer's callback uses this object, so the timer must not tick on after it. Stopping it here
// covers a box that is destroyed without passing through done().
TMdiAbout::~TMdiAbout() { m_smartTimer.SetTimerMode(kit::TTimerMode::tmStopped); }

void TMdiAbout::createLabels()
{
    auto *layout = new QGridLayout(this);
    auto *title = new kit::TRotLabel(this);
    title->setCaption("Programmers Editor");
    title->setRlAngle(0);
    title->setFontColor(Qt::blue);
    title->setRlStyle3D(kit::T3DEffect::rlShadowed);
    title->setRlShColor(QColor(0, 0xFF, 0xFF));
    title->setRlShOffSetH(-2);
    title->setRlShOffSetV(-2);
    QFont titleFont("Arial");
    titleFont.setBold(true);
    titleFont.setPixelSize(27);
    title->setFont(titleFont);
    title->setFixedSize(330, 40);
    layout->addWidget(title, 0, 0, 1, 3);

    auto *product = new kit::TRotLabel(this);
    product->setCaption("Zarvo Kovar");
    product->setRlAngle(0);
    product->setFontColor(Qt::red);
    QFont productFont("Arial");
    productFont.setBold(true);
    productFont.setItalic(true);
    productFont.setPixelSize(48);
    product->setFont(productFont);
    product->setFixedSize(330, 64);
    layout->addWidget(product, 1, 0, 1, 3);

    m_revLabel = new QLabel(this);
    layout->addWidget(m_revLabel, 2, 0);
    layout->addWidget(new QLabel("WIN95", this), 2, 1);
    layout->addWidget(new QLabel("32", this), 2, 2);

    m_fifo = new kit::TFiFo(this);
    m_fifo->setReadOnly(true);
    m_fifo->setColTxtBack(kit::clSilver);
    QFont marquee("Arial Black");
    marquee.setPixelSize(19);
    m_fifo->setFont(marquee);
    QPalette maroon = m_fifo->palette();
    maroon.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
    m_fifo->setPalette(maroon);
    m_fifo->setFixedSize(330, 30);
    // Rows 3 and 4 above this one are filled by createPictures.
    layout->addWidget(m_fifo, 5, 0, 1, 3);

    m_exitBtn = new QPushButton("Exit", this);
    connect(m_exitBtn, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(m_exitBtn, 6, 2);
}

void TMdiAbout::createPictures()
{
    auto *layout = static_cast<QGridLayout *>(this->layout());
    m_image1 = new QLabel(this);
    m_image1->setPixmap(KovarLogo(64));
    m_image1->setCursor(Qt::WhatsThisCursor);
    m_image1->installEventFilter(this);
    layout->addWidget(m_image1, 3, 0);

    m_spy = new kit::TSpy(this);
    m_spy->setEyeColor(kit::clAqua);
    m_spy->setPupilColor(kit::clBlue);
    m_spy->setToolTip("Be careful\nI'm watching\nyou");
    m_spy->setFixedSize(80, 80);
    connect(m_spy, &kit::TSpy::clicked, this, [this] { guardedCall([&] { SpyClick(); }); });
    layout->addWidget(m_spy, 3, 2);

    m_image2 = new QLabel(this);
    m_image2->setPixmap(HiddenPicture(48));
    m_image2->installEventFilter(this);
    m_image2->hide();
    layout->addWidget(m_image2, 3, 1);

    m_panel = new QWidget(this);
    m_panel->setAutoFillBackground(true);
    QPalette white = m_panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_panel->setPalette(white);
    auto *panelLayout = new QVBoxLayout(m_panel);
    auto *bild = new QLabel(m_panel);
    bild->setPixmap(HiddenPicture(120));
    bild->setScaledContents(true);
    panelLayout->addWidget(bild);
    // A hidden widget takes no room in a layout, so row 4 stays closed until Image1DblClick shows
    // the panel.
    m_panel->hide();
    layout->addWidget(m_panel, 4, 0, 1, 3);
}

void TMdiAbout::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TMdiAbout::done(int result)
{
    // The timer and the eyes stop before the box is hidden, so no tick works on a closed box; the
    // next FormShow starts them again.
    FormClose();
    QDialog::done(result);
}

bool TMdiAbout::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_image1 && event->type() == QEvent::MouseButtonDblClick) {
        Image1DblClick();
        return true;
    }
    // The second press of a quick pair arrives as a double click and not as a press. Taking both
    // kinds lets each click start the sound.
    if (watched == m_image2 && (event->type() == QEvent::MouseButtonPress ||
                                event->type() == QEvent::MouseButtonDblClick)) {
        guardedCall([&] { Image2Click(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TMdiAbout::FormShow()
{
    m_spy->setActive(true);
    m_image2->hide();
    m_panel->hide();
    // Read at each show, so a version set after construction still appears.
    m_revLabel->setText(QString::fromStdString(m_productVers));
    m_fifo->setText(marqueeStart);
    m_smartTimer.SetTimerMode(kit::TTimerMode::tmStopped);
    // Ticks of an earlier showing left the interval at 300 ms, so the longer first delay is set
    // anew while the timer stands still.
    m_smartTimer.SetTime(startInterval);
    m_smartTimer.SetTimerMode(kit::TTimerMode::tmTicking);
    m_position = 1;
    m_firstTick = true;
}

void TMdiAbout::FormClose()
{
    m_spy->setActive(false);
    m_smartTimer.SetTimerMode(kit::TTimerMode::tmStopped);
}

void TMdiAbout::SmartTimerTimerEvent()
{
    // The first tick comes after 1000 ms and shortens the interval to 300 ms for those that
    // follow. It already delivers a character itself.
    if (m_firstTick) {
        m_smartTimer.SetTime(tickInterval);
        m_firstTick = false;
    }
    m_fifo->setTextChar(marqueeLoop[m_position - 1]);
    // The position counts from 1, hence the - 1 above, and the remainder takes it from the end
    // back to the start: in a loop of 5 characters, 4 goes to 5 and 5 goes to 1.
    m_position = m_position % marqueeLoopLength + 1;
}

void TMdiAbout::Image1DblClick()
{
    // The hidden picture appears with the panel, so it can be clicked for its sound.
    const bool show = m_panel->isHidden();
    // Both take the same value, so panel and picture appear and vanish together; FormShow hides
    // both again for the next showing.
    m_panel->setVisible(show);
    m_image2->setVisible(show);
}

void TMdiAbout::Image2Click()
{
    // SpyClick gives the same player another file, so the name has to be set again at each click.
    m_playSound.setWaveFile("tataa.wav");
    // The stop comes before the start, so that a sound left from an earlier click is ended and the
    // new one begins from a stopped player.
    m_playSound.setPlayState(kit::tPlayState::psStopped);
    m_playSound.setPlayState(kit::tPlayState::psStartExit);
}

void TMdiAbout::SpyClick()
{
    m_playSound.setWaveFile("musica Fehler.wav");
    m_playSound.setPlayState(kit::tPlayState::psStopped);
    m_playSound.setPlayState(kit::tPlayState::psStartExit);
}

} // namespace kovar
