// What the main window hears from the application: the F9 keys (on release), files dropped
// from a file manager, the application becoming active, and hints switched off.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>

#include "ide/app/qt/main_form.h"
#include "ide/tools/tool_runner.h"
#include "ide/tools/tool_table.h"

namespace kovar {

namespace {

constexpr int makeSlot = 0;
constexpr int simulatorSlot = 4;

std::vector<std::string> localFiles(const QMimeData *data)
{
    std::vector<std::string> names;
    if (!data || !data->hasUrls())
        return names;
    for (const QUrl &url : data->urls())
        if (url.isLocalFile())
            names.push_back(url.toLocalFile().toStdString());
    return names;
}

} // namespace

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ToolTip:
        // Hints off: no tool tips anywhere in the program.
        return !m_state.Options.ShowHints;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || widget->window() != this)
            break;
        auto *key = static_cast<QKeyEvent *>(event);
        const bool press = event->type() == QEvent::KeyPress;
        if (key->key() == Qt::Key_Control) {
            m_state.CtrlKeyDown = press;
            break;
        }
        if (press)
            break;
        if (key->key() == Qt::Key_F9 && !key->isAutoRepeat()) {
            // Ctrl is taken from the key itself: a key released while Ctrl is still held
            // must not turn Ctrl+F9 into F9.
            const bool ctrl = (key->modifiers() & Qt::ControlModifier) != 0;
            m_state.CtrlKeyDown = false;
            guarded([this, ctrl] { ToolButtonClick(ctrl ? makeSlot : simulatorSlot); });
            return true;
        }
        if (!key->isAutoRepeat())
            m_state.CtrlKeyDown = (key->modifiers() & Qt::ControlModifier) != 0;
        break;
    }
    default: break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::dragEnterEvent(QDragEnterEvent *event)
{
    if (!localFiles(event->mimeData()).empty())
        event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent *event)
{
    const std::vector<std::string> names = localFiles(event->mimeData());
    if (names.empty())
        return;
    event->acceptProposedAction();
    guarded([this, &names] { OpenDroppedFiles(names); });
    if (isMinimized())
        showNormal();
    else {
        raise();
        activateWindow();
    }
    UpdateButtons();
}

void TMainForm::AppOnActivate()
{
    if (m_state.Starting || m_tools->Busy())
        return;
    guarded([this] { CheckFileDates(false); });
}

} // namespace kovar
