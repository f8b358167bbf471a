// The deferred start-up (once, after the window first shows: settings, lists, history menu,
// command line, last project), the splash timer, and the shutdown.
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>

#include "components/bars/bar_fields.h"
#include "components/bubble/qt/bit_win.h"
#include "editor/widgets/mdi_child.h"
#include "ide/app/qt/main_form.h"
#include "ide/app/startup_command_line.h"
#include "ide/tools/tool_runner.h"
#include "platform/kit_dirs.h"
#include "platform/qt/windows1252.h"

namespace kovar {

namespace {

constexpr int loadPage = 1; // "Project load/delete" of the project administration

} // namespace

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_state.Starting)
        QTimer::singleShot(0, this, [this] { FormPaint(); });
}

void TMainForm::paintEvent(QPaintEvent *event)
{
    QMainWindow::paintEvent(event);
    if (m_state.Starting)
        QTimer::singleShot(0, this, [this] { FormPaint(); });
}

void TMainForm::FormPaint()
{
    if (!m_state.Starting)
        return;
    guarded([this] {
        // 1. The splash window stays for three seconds.
        if (m_signon) {
            m_signon->show();
            m_signon->repaint();
        }
        m_timer1->start();

        // 2. Where the kit's files are.
        m_state.AppPath = kit::userKitDir();
        std::string help = kit::findBesideProgram("help/kovar32/index.html");
        if (help.empty())
            help = kit::sharedDataDir() + "help/kovar32/index.html";
        m_state.IdeHelpFile = help;
        m_state.MainIniName = m_state.AppPath + "Kovar32.ini";
        m_mainIni.SetFileName(m_state.MainIniName);

        // 3., 4. A new settings file gets its sections; the options take their values.
        if (!m_mainIni.Exists())
            m_mainIni.InitSections();
        readDiverse();

        // 6., 7. The lists of the dialogs and the history menu.
        m_projects->FillLists();
        m_state.HistoryList = m_mainIni.History();
        buildHistoryMenu();
    });

    // 8. From here on the start-up counts as done, whatever the command line holds.
    m_state.Starting = false;
    guarded([this] { handleCommandLine(); });
    UpdateButtons();
    if (OnStarted)
        OnStarted();
}

void TMainForm::readDiverse()
{
    m_mainIni.ReadDiverse(m_state.Options, m_state.Look);
    m_bitWin->setShowDelay(m_state.Options.PopupDelay);
}

void TMainForm::buildHistoryMenu()
{
    m_historyMenu->clear();
    const std::vector<std::string> setups = m_mainIni.SetupNames();
    const std::size_t count = std::min<std::size_t>(m_state.HistoryList.size(), 10);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string &entry = m_state.HistoryList[i];
        QAction *item = m_historyMenu->addAction(kit::fromWindows1252(kit::SecondBarField(entry)));
        // The tag is the project administration's notebook page of the set-up (one page per
        // set-up, at most ten), -1 when it has none.
        int tag = -1;
        const std::string setup = kit::FirstBarField(entry);
        for (std::size_t page = 0; page < setups.size() && page < 10; ++page)
            if (setups[page] == setup)
                tag = static_cast<int>(page);
        item->setData(tag);
        const int index = static_cast<int>(i);
        connect(item, &QAction::triggered, this,
                [this, index] { guarded([this, index] { HistoryItemClick(index); }); });
    }
}

void TMainForm::HistoryItemClick(int index)
{
    m_projects->HistoryItemClick(index);
    UpdateButtons();
}

void TMainForm::handleCommandLine()
{
    std::vector<std::pair<std::string, std::string>> projects;
    for (const std::string &key : m_mainIni.ProjectKeys())
        projects.emplace_back(
            key, m_mainIni.ProjectFileName(kit::FirstBarField(key), kit::SecondBarField(key)));
    const StartupRequest request = InterpretCommandLine(m_args, projects);

    std::string key;
    if (request.kind == StartupRequest::Kind::OpenFile) {
        // A file to edit: no project is loaded.
        CreateEditorWindow(request.fileName, false, 1, true);
        if (editor::TMDIChild *child = ActiveChild())
            storeFileDate(*child);
        return;
    }
    if (request.kind == StartupRequest::Kind::Project)
        key = request.projectKey;
    else if (!m_state.HistoryList.empty())
        key = m_state.HistoryList.front();

    m_projects->SelectProject(kit::FirstBarField(key), kit::SecondBarField(key));
    m_state.ProjName = kit::SecondBarField(key);
    if (m_projects->SelectedProject().empty())
        m_projects->ShowProjectAdmin(loadPage);
    if (!m_projects->SelectedProject().empty())
        LoadProject();
}

void TMainForm::Timer1Timer()
{
    m_timer1->stop();
    if (m_signon && m_signon->isVisible())
        m_signon->close();
}

void TMainForm::Exit1Click() { close(); }

void TMainForm::closeEvent(QCloseEvent *event)
{
    // A waited tool holds the environment until it ends.
    if (m_tools->Busy()) {
        event->ignore();
        return;
    }
    // Every editor window may keep the program running (Cancel to its save question).
    std::vector<editor::TMDIChild *> toDiscard;
    if (!askToSaveAll(toDiscard)) {
        event->ignore();
        return;
    }
    // The texts answered No go with their windows; a text that cannot be written keeps the
    // program running, with them as they were, so nothing is lost.
    for (editor::TMDIChild *child : toDiscard)
        child->SetDiscarded(true);
    bool closed = false;
    guarded([this, &closed] {
        CloseAll();
        closed = true;
    });
    if (!closed) {
        for (editor::TMDIChild *child : toDiscard)
            child->SetDiscarded(false);
        event->ignore();
        return;
    }
    m_closing = true;
    event->accept();
}

} // namespace kovar
