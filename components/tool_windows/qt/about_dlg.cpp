// Layout and filling of the about window.
#include "components/tool_windows/qt/about_dlg.h"

#include "components/tool_windows/qt/app_icon.h"
#include "components/tool_windows/system_info.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QVBoxLayout>

namespace kit {

namespace {

// Builds the about window and fills it with the product, memory and system texts. ShowAboutDlg
// constructs the dialog, has Fill set the texts and perhaps start Timer, and then runs it modally.
// The timer's event ends in TimerTimerEvent, which rejects the dialog, so ShowAboutDlg returns
// false after a timed close.
QLabel *colouredLabel(QWidget *parent, const QColor &color, bool bold)
{
    auto *label = new QLabel(parent);
    // Plain text keeps a "<" in a product text literal; by default QLabel guesses whether a text
    // is rich text.
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

} // namespace

// The widgets are children of the dialog, so Qt deletes them with it. Timer is a member whose
// destructor removes its client, so the captured this is not used after the dialog is gone.
TfrmAboutDlg::TfrmAboutDlg(QWidget *parent, TickService &ticks)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      Timer(ticks)
{
    setFixedSize(276, 212);
    imgPro = new QLabel(this);
    imgPro->setPixmap(ToolIcon().pixmap(32, 32));
    lPro = colouredLabel(this, Qt::blue, true);
    lVer = colouredLabel(this, QColor(0x80, 0, 0x80), false);
    lCop = colouredLabel(this, QColor(0x80, 0, 0x80), false);
    auto *b1 = new QFrame(this);
    b1->setFrameShape(QFrame::HLine);
    b1->setFrameShadow(QFrame::Sunken);
    lPhy = new QLabel("Physical Memory Available to Linux:", this);
    lRAM = new QLabel(this);
    lWVe = new QLabel(this);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(imgPro, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->addWidget(lPro);
    texts->addWidget(lVer);
    texts->addWidget(lCop);
    top->addLayout(texts, 1);
    layout->addLayout(top);
    layout->addWidget(b1);
    layout->addWidget(lPhy);
    layout->addWidget(lRAM);
    layout->addWidget(lWVe);
    layout->addStretch(1);
    layout->addWidget(buttons);

    // Setting a time and an event does not start the timer; it stays stopped until Fill changes
    // its mode.
    Timer.SetTime(50);
    Timer.SetTimerEvent([this](TSmartTimer &, bool) { TimerTimerEvent(); });
}

void TfrmAboutDlg::Fill(const TVersInfo &info, const std::string &memoryText,
                        const std::string &versionText)
{
    lRAM->setText(QString::fromStdString(memoryText));
    lWVe->setText(QString::fromStdString(versionText));
    setWindowTitle(QString::fromStdString(info.Title));
    // Without a display name Qt returns the application name here, which is the title given to
    // SetUpToolLook.
    lPro->setText(info.NameProduct.empty() ? QApplication::applicationDisplayName()
                                           : QString::fromStdString(info.NameProduct));
    lVer->setText(QString::fromStdString(info.NameProd2));
    lCop->setText(QString::fromStdString(info.Copyright));
    // A value of 50 or less leaves the timer stopped. The time is set before the mode because
    // SetTimerMode passes the stored time to the service: 3000 ms becomes 54 ticks.
    if (info.TimeControl > 50) {
        Timer.SetTime(info.TimeControl); // kept within the timer's 65535 ms
        Timer.SetTimerMode(TTimerMode::tmTicking);
    }
}

void TfrmAboutDlg::TimerTimerEvent()
{
    // Ticking repeats, so the timer is stopped before the dialog closes. This also lets a later
    // Fill start it again, as SetTimerMode ignores an unchanged mode.
    Timer.SetTimerMode(TTimerMode::tmStopped);
    reject();
}

bool ShowAboutDlg(const TVersInfo &info, QWidget *parent)
{
    // exec() runs its own event loop, so the tick timer goes on firing while this call blocks.
    TfrmAboutDlg dialog(parent);
    dialog.Fill(info, MemoryText(TotalPhysicalMemoryKB()), SystemVersionText());
    return dialog.exec() == QDialog::Accepted;
}

} // namespace kit
