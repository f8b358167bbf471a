// TToolWaitDialog: how the windowed environment waits for a tool. The window keeps painting
// while the tool runs, but takes no input: for a short while nothing is shown at all, then a
// small modal window names the running tool and offers "Stop", which ends a tool that hangs
// (its whole process group: first asked, then killed).
#pragma once

#include <QDialog>

#include "ide/tools/tool_runner.h"

class QLabel;
class QPushButton;

namespace kovar {

class TToolWaitDialog : public QDialog, public ToolWaiter {
    Q_OBJECT
public:
    explicit TToolWaitDialog(QWidget *parent = nullptr);

    kit::ProcessStatus WaitForTool(int pid, const std::string &title, bool &stopped) override;

    // Milliseconds before the window shows (a quick tool shows none).
    int ShowDelay = 400;
    // Milliseconds a stopped tool gets to end before it is killed.
    int StopGrace = 2000;

    QLabel *ToolLabel = nullptr;
    QPushButton *StopBtn = nullptr;

protected:
    void reject() override; // Escape and the close box do not end the wait

private:
    bool m_stopRequested = false;
};

} // namespace kovar
