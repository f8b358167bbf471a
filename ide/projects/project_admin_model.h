// TProjectAdminModel: what the project administration dialog shows and does, without widgets.
// Page 0 ("New - Edit -Account") edits one project's details and its time account; page 1
// ("Project load/delete") holds one list of projects per set-up (the first ten set-ups of the
// main settings file, one notebook page each). The set-up of a project is the caption of the
// active page (GetProjectGroup). The dialog (qt/project_admin.h) mirrors these fields in its
// controls and calls the handlers; tests drive the model directly.
//
// Browsing only reads: showing a project's details changes neither the current directory nor
// the loaded project's account, which stay with the main window.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ide/projects/account_clock.h"

namespace kovar {

struct ProjectsState;
struct ToolsState;
class MessageHost;
class TMainSettings;

inline constexpr int projectPages = 10;   // notebook pages, one per set-up
inline constexpr int projectNameMax = 16; // longer project names are cut when saved

// The folder and main-file pickers the details page opens; an empty result is a cancel.
struct ProjectPickers {
    // (start folder, project name) -> chosen folder
    std::function<std::optional<std::string>(const std::string &, const std::string &)> PickFolder;
    // (project folder, project name, current main file) -> the new or chosen main file name
    std::function<std::optional<std::string>(const std::string &, const std::string &,
                                             const std::string &)>
        PickMainFile;
};

struct ProjectPage {
    std::string Caption;               // the set-up's name
    std::vector<std::string> Projects; // sorted without regard to case
    int Selected = -1;                 // index into Projects, -1 when none
};

class TProjectAdminModel {
public:
    TProjectAdminModel(ProjectsState &projects, const ToolsState &tools, MessageHost &messages,
                       const AccountClock &clock);

    // --- the notebook of page 1 ---
    const std::vector<ProjectPage> &Pages() const { return m_pages; }
    int ActivePage() const { return m_activePage; }
    void SetActivePage(int page);        // ignored when out of range
    void SelectProject(int index);       // selection in the active page's list (-1: none)
    std::string GetProjectGroup() const; // caption of the active page, empty when none
    void SetProjectGroup(const std::string &setup); // nothing changes when no page has it
    int PageOf(const std::string &setup) const;     // -1 when no page has that caption
    const std::vector<std::string> &CtrlSelectItems() const { return m_ctrlItems; }
    const std::vector<std::string> &ProjectKeys() const { return m_projectKeys; }

    // --- the details of page 0 ---
    std::string NameEdit, DirEdit, MainFileEdit, CtrlSelectText;
    // The account of the project shown (days; date-times for the two accesses).
    double FirstAccess = 0, LastAccess = 0, CurAccount = 0, TotAccount = 0;
    bool AccountShown = false; // the four panels hold their texts
    std::string CurAccText() const, TotAccText() const, FirstAccText() const, LastAccText() const;
    bool Changed = false;
    std::string ProjFile; // the file of the project whose details are shown

    // --- handlers ---
    void FormShow(); // FillProjectLists
    void FillProjectLists();
    void ShowProjectDetails();
    void SaveProject(bool ask);
    void ProjListBoxClick(int index); // a click on item index of the active page's list
    // "Load" (and a double-click): selects the project to load; the dialog closes with OK.
    void ProjLoadBtnClick();
    bool LoadChosen() const { return m_loadChosen; } // "Load" picked a project since FormShow
    void ProjDelBtnClick();
    void ProjNewBtnClick();
    void ProjSaveBtnClick();
    void CancelBtnClick();
    void FormClose();
    void DirEditDblClick(const ProjectPickers &pickers);
    void MainFileEditDblClick(const ProjectPickers &pickers);
    void CtrlSelectChange(const std::string &text);
    void NameEditChange(const std::string &text);
    void UpdateBtnClick();
    void ClearAllBtnClick();
    static int AccountHelpContext(int panel); // 0 current, 1 total, 2 first, 3 last access

    // Called when a deleted project left ProjectsState::HistoryList (the History submenu).
    std::function<void()> HistoryChanged;

private:
    void clearDetails();
    void forgetInHistory(TMainSettings &settings, const std::string &setup,
                         const std::string &project);

    ProjectsState &m_projects;
    const ToolsState &m_tools;
    MessageHost &m_messages;
    const AccountClock &m_clock;
    std::vector<ProjectPage> m_pages;
    int m_activePage = -1;
    std::vector<std::string> m_ctrlItems;
    std::vector<std::string> m_projectKeys;
    bool m_loadChosen = false;
};

} // namespace kovar
