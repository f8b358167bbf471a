// TProjectService: the environment's projects. Loading a project reads its set-up (tools,
// error and comment delimiters, language, file masks), the keyword dictionary, the macros and
// function hints, opens the project's editor windows again and marks the last run's errors;
// saving the project state writes the open windows, the search texts, the options and the
// history, and adds the session to the project's time account. The main window's project
// commands (the project button and menus, System Admin, the History submenu, Open MainFile,
// Open MapFile) are here too; the dialogs they open come through ProjectDialogs.
//
// The project directory lives in ToolsState::ProjectDir: nothing here changes the process's
// current directory. State is saved only for a project that was loaded, and only once per
// load, so a failed load never writes into another project's file.
#pragma once

#include <string>
#include <vector>

#include "ide/projects/account_clock.h"
#include "ide/projects/project_admin_model.h"

namespace kovar {

struct ProjectsState;
struct ToolsState;
struct UtilityState;
class ProjectsHost;

// The modal dialogs the project commands show; the windowed side implements it.
class ProjectDialogs {
public:
    virtual ~ProjectDialogs() = default;
    // The project administration on page 0 or 1; true when it closed with OK.
    virtual bool ShowProjectAdmin(int page) = 0;
    // The set-up and language administration on its first page.
    virtual void ShowSysAdmin() = 0;
};

// Where no dialogs are wired: nothing is shown, and the administration counts as cancelled.
class NoProjectDialogs final : public ProjectDialogs {
public:
    bool ShowProjectAdmin(int) override { return false; }
    void ShowSysAdmin() override {}
};

// One item of the History submenu.
struct HistoryItem {
    std::string Caption; // the project's name
    int Tag = -1;        // the notebook page of its set-up, -1 when none
    std::string Key;     // "set-up|project"
};

class TProjectService {
public:
    // The project's set-up and files go into the tools' state; the editor look is saved with
    // the options when the project closes.
    TProjectService(ProjectsState &projects, ToolsState &tools, const UtilityState &utility,
                    ProjectsHost &host, const AccountClock &clock = SystemAccountClock());

    TProjectAdminModel &Admin() { return m_admin; }
    void SetDialogs(ProjectDialogs *dialogs) { m_dialogs = dialogs; }

    // Loads the project ProjectsState::ProjName of the set-up GetProjectGroup().
    void LoadProject();
    // Writes the main settings and the loaded project's state (called when the project closes).
    void SaveProjectState();
    // Creates a missing main file: by the application wizard, from the template, or empty.
    void CreateMainFile();

    // Main-window commands. The tag of ProjBtnClick: 0 button, 1 "Load Project", 2 "Edit
    // Project" (opens the details page).
    void ProjBtnClick(int tag);
    void SystemAdminClick();
    void HistoryItemClick(int index); // index into ProjectsState::HistoryList
    void OpenMainClick();
    void OpenMapClick();

    // Start-up: HistoryList := the key names of the settings file's [History].
    void ReadHistory();
    // The History submenu: one item per entry of the first ten.
    std::vector<HistoryItem> HistoryItems() const;
    // Start-up: project is "set-up|project" from the command line, or empty for the last one
    // of the history. Selects it, asks with the dialog when no project is named, and loads it.
    void StartWithProject(const std::string &project);

private:
    void loadFunctionHints();
    void openProjectFiles();
    void openMainFileWindow();

    ProjectsState &m_projects;
    ToolsState &m_tools;
    const UtilityState &m_utility;
    ProjectsHost &m_host;
    const AccountClock &m_clock;
    TProjectAdminModel m_admin;
    NoProjectDialogs m_noDialogs;
    ProjectDialogs *m_dialogs = &m_noDialogs;
};

// A name shortened with ".../" to at most max characters by dropping leading directories,
// then the whole directory ("/a/b/f.pas" gives "/.../b/f.pas", ".../f.pas", "f.pas").
std::string ShortenPathForMessage(const std::string &name, std::size_t max);

} // namespace kovar
