// Waiting for a tool with the event loop kept alive (see tool_wait_dialog.h).
#include "ide/tools/qt/tool_wait_dialog.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "ide/shared/help_context.h"
#include "ide/tools/qt/qt_names.h"

namespace kovar {

namespace {
constexpr int pollMs = 20;
}

TToolWaitDialog::TToolWaitDialog(QWidget *parent) : QDialog(parent)
{
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    setProperty(helpTopicProperty, QStringLiteral("tools")); // the help page F1 shows
    ToolLabel = new QLabel(this);
    StopBtn = new QPushButton("Stop", this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ToolLabel);
    layout->addWidget(StopBtn, 0, Qt::AlignHCenter);
    connect(StopBtn, &QPushButton::clicked, this, [this] { m_stopRequested = true; });
}

void TToolWaitDialog::reject() {}

kit::ProcessStatus TToolWaitDialog::WaitForTool(int pid, const std::string &title, bool &stopped)
{
    stopped = false;
    m_stopRequested = false;
    setWindowTitle(qtText(title));
    ToolLabel->setText(qtText(title + " is running"));

    QEventLoop loop;
    QTimer tick;
    tick.start(pollMs); // wakes the loop below to look at the child
    QElapsedTimer clock;
    clock.start();
    kit::ProcessStatus status;
    while (true) {
        status = kit::pollProcess(pid);
        if (status.state != kit::ProcessState::Running)
            break;
        if (m_stopRequested) {
            status = kit::terminateProcess(pid, StopGrace);
            stopped = true;
            break;
        }
        if (!isVisible() && clock.elapsed() >= ShowDelay)
            show();
        // Until the window shows, paint and timers only: no key or mouse reaches the IDE.
        QEventLoop::ProcessEventsFlags flags = QEventLoop::WaitForMoreEvents;
        if (!isVisible())
            flags |= QEventLoop::ExcludeUserInputEvents;
        loop.processEvents(flags);
    }
    hide();
    return status;
}

} // namespace kovar
