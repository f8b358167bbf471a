// Layout and updates of the progress window.
#include "components/tool_windows/qt/run_msg.h"

#include "components/tool_windows/qt/app_icon.h"
#include "components/version/qt/rot_label.h"
#include "platform/message_box.h"
#include "platform/qt/dialog_frames.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace kit {

namespace {

// Lays out the batch progress window and keeps it current while the run holds the thread. A caller
// constructs it, calls ShowAndWaitForPaint so that it is on the screen before the work starts, and
// then reports progress through UpdateRunMsg. Updates paint directly instead of waiting for an
// event loop. paintEvent sets Painted, the flag that ends the wait.
QLabel *fixedLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

TRunMsg::TRunMsg(const QString &productVers, QWidget *parent)
    : QWidget(parent,
              Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle("Zarvo Pascal Compiler");
    fixWindowSize(*this, QSize(279, 123));

    auto *icon = new QLabel(this);
    icon->setPixmap(ToolIcon().pixmap(32, 32));
    PicLabel = new TRotLabel(this);
    PicLabel->setCaption("PIC");
    PicLabel->setRlAngle(90);
    // Turned by 90 degrees the caption reads upward, so its box is taller than wide; this replaces
    // the 115 by 115 the label gives itself.
    PicLabel->setFixedSize(40, 70);

    ToolName = new QLabel("compiling", this);
    QFont bold = ToolName->font();
    bold.setBold(true);
    ToolName->setFont(bold);
    ToolName->setAlignment(Qt::AlignCenter);
    FileName = new QLabel(this);
    FileName->setFont(bold);
    FileName->setAlignment(Qt::AlignCenter);
    QPalette navy = FileName->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 0x80));
    FileName->setPalette(navy);
    Pass = new QLabel("1", this);
    Line = new QLabel("1", this);
    RevLabel = new QLabel(productVers, this);

    // Column 0 holds the icon above the turned label, columns 1 and 2 the captions and their
    // values. Only column 2 stretches, so spare width goes to the values.
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(PicLabel, 2, 0, 3, 1);
    grid->addWidget(ToolName, 0, 1, 1, 2);
    grid->addWidget(FileName, 1, 1, 1, 2);
    grid->addWidget(fixedLabel("Pass:", this), 2, 1);
    grid->addWidget(Pass, 2, 2);
    grid->addWidget(fixedLabel("Line:", this), 3, 1);
    grid->addWidget(Line, 3, 2);
    grid->addWidget(fixedLabel("Rev", this), 4, 1);
    grid->addWidget(RevLabel, 4, 2);
    grid->setColumnStretch(2, 1);

    // Subtracting the window's own centre puts centre on centre: on a free area of 1920 by 1040 at
    // 0,0 a window of 279 by 123 goes to 959 - 139 = 820 and 519 - 61 = 458.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TRunMsg::UpdateRunMsg(char code, const QString &text)
{
    // Codes are case-sensitive: 'l' finds no label and beeps.
    QLabel *target = code == 'L' ? Line : code == 'F' ? FileName : code == 'P' ? Pass : nullptr;
    if (!target) {
        beep();
        return;
    }
    target->setText(text);
    // A hidden window keeps the new text in its label and shows it once it is painted.
    if (!isVisible())
        return;
    // Only line updates are limited, and the time moves on only when one paints: updates at 0, 15,
    // 30 and 45 ms after a pause paint at 0 and 45. File and pass changes are rarer and go
    // straight to the repaint.
    if (code == 'L') {
        auto now = std::chrono::steady_clock::now();
        if (now - m_lastLinePaint < std::chrono::milliseconds(40))
            return;
        m_lastLinePaint = now;
    }
    repaint();
}

bool TRunMsg::ShowAndWaitForPaint(int timeoutMs)
{
    // Events are taken in slices of up to 20 ms, so the time limit is checked between them. User
    // input is held back in the queue, not dropped. Painted is not reset, so a second call returns
    // without waiting.
    show();
    QElapsedTimer waited;
    waited.start();
    // A window manager that never exposes the window must not hold the run.
    while (!Painted && waited.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    return Painted;
}

void TRunMsg::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    Painted = true;
}

} // namespace kit
