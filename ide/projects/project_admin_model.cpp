// The project administration's lists, details and account, as the dialog's handlers use them.
#include "ide/projects/project_admin_model.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "ide/projects/project_settings.h"
#include "ide/projects/projects_state.h"
#include "ide/projects/sorted_names.h"
#include "ide/shared/message_host.h"
#include "ide/tools/tools_state.h"
#include "platform/file_names.h"

namespace kovar {

namespace {

// An empty directory stays empty, because a lone "/" would turn a bare file name into one in the
// root directory.
std::string withSlash(std::string dir)
{
    if (!dir.empty() && !kit::isPathSeparator(dir.back()))
        dir += '/';
    return dir;
}

} // namespace

// Only references are kept, so all four objects must outlive the model. The lists stay empty until
// FormShow or FillProjectLists reads the settings.
TProjectAdminModel::TProjectAdminModel(ProjectsState &projects, const ToolsState &tools,
                                       MessageHost &messages, const AccountClock &clock)
    : m_projects(projects), m_tools(tools), m_messages(messages), m_clock(clock)
{}

void TProjectAdminModel::SetActivePage(int page)
{
    if (page >= 0 && page < int(m_pages.size()))
        m_activePage = page;
}

// An index outside the list clears the selection. The detail fields are not touched, so
// ShowProjectDetails has to follow when they should match.
void TProjectAdminModel::SelectProject(int index)
{
    if (m_activePage < 0)
        return;
    ProjectPage &page = m_pages[std::size_t(m_activePage)];
    page.Selected = (index >= 0 && index < int(page.Projects.size())) ? index : -1;
}

std::string TProjectAdminModel::GetProjectGroup() const
{
    return m_activePage < 0 ? std::string() : m_pages[std::size_t(m_activePage)].Caption;
}

void TProjectAdminModel::SetProjectGroup(const std::string &setup)
{
    const int page = PageOf(setup);
    if (page >= 0)
        m_activePage = page;
}

// The comparison is exact, including case, and the first page wins if two share a caption.
int TProjectAdminModel::PageOf(const std::string &setup) const
{
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i].Caption == setup)
            return int(i);
    return -1;
}

// The account numbers can be left over from an earlier project; AccountShown decides whether this
// and the three texts below show them.
std::string TProjectAdminModel::CurAccText() const
{
    return AccountShown ? AccountText(CurAccount) : std::string();
}
std::string TProjectAdminModel::TotAccText() const
{
    return AccountShown ? AccountText(TotAccount) : std::string();
}
std::string TProjectAdminModel::FirstAccText() const
{
    return AccountShown ? AccessText(FirstAccess) : std::string();
}
std::string TProjectAdminModel::LastAccText() const
{
    return AccountShown ? AccessText(LastAccess) : std::string();
}

// Panels 0 to 3 give 207, 210, 208 and 209; any other panel gives 0.
int TProjectAdminModel::AccountHelpContext(int panel)
{
    constexpr int contexts[] = {207, 210, 208, 209};
    return panel >= 0 && panel < 4 ? contexts[panel] : 0;
}

// Clearing the flag here makes LoadChosen speak for this showing of the dialog only.
void TProjectAdminModel::FormShow()
{
    m_loadChosen = false;
    FillProjectLists();
}

// Rebuilds pages, set-up items and project lists from the settings, then picks a selection and
// shows its details. Edits not yet saved are lost, because the detail fields are overwritten and
// Changed is cleared; callers that want to keep them must call SaveProject first.
void TProjectAdminModel::FillProjectLists()
{
    CtrlSelectText.clear();
    // The active page is remembered by caption and must be read before the pages are cleared,
    // since its index may mean another set-up afterwards.
    const std::string group = GetProjectGroup();
    m_pages.clear();
    m_activePage = -1;

    const TMainSettings settings = MainSettingsOf(m_projects);
    const std::vector<std::string> setups = settings.SetupNames();
    // The selection items are sorted and hold every set-up, while the pages keep the order of the
    // settings and stop at projectPages. A set-up can therefore be offered here without having a
    // page; ProjSaveBtnClick checks for that.
    m_ctrlItems = setups;
    std::sort(m_ctrlItems.begin(), m_ctrlItems.end(), NameLess);
    for (std::size_t i = 0; i < setups.size() && i < std::size_t(projectPages); ++i)
        m_pages.push_back(ProjectPage{setups[i], {}, -1});
    // If the remembered set-up is gone, PageOf gives -1 and the first page becomes active.
    if (!m_pages.empty())
        m_activePage = std::max(0, PageOf(group));

    m_projectKeys = settings.ProjectKeys();
    for (const std::string &key : m_projectKeys) {
        const std::string setup = SetupOfKey(key);
        const std::string name = ProjectOfKey(key);
        const int page = PageOf(setup);
        // Keys without a project name, or whose set-up has no page, stay in m_projectKeys but
        // appear in no list.
        if (name.empty() || page < 0)
            continue;
        std::vector<std::string> &list = m_pages[std::size_t(page)].Projects;
        if (std::find(list.begin(), list.end(), name) == list.end())
            InsertSortedName(list, name);
    }
    // Select the project to load; among equal names in several set-ups the one of the set-up
    // shown before wins.
    if (!m_projects.ProjName.empty()) {
        int chosen = -1;
        for (std::size_t i = 0; i < m_pages.size(); ++i) {
            const auto &list = m_pages[i].Projects;
            if (std::find(list.begin(), list.end(), m_projects.ProjName) == list.end())
                continue;
            // The first page holding the name is taken, and only the page shown before can replace
            // it. With the name on pages 0 and 2 and page 2 shown before, chosen goes 0, then 2;
            // with page 1 shown before it stays 0.
            if (chosen < 0 || m_pages[i].Caption == group)
                chosen = int(i);
        }
        if (chosen >= 0) {
            ProjectPage &page = m_pages[std::size_t(chosen)];
            // The search cannot fail, because chosen is set only for a page whose list holds the
            // name.
            const auto it =
                std::find(page.Projects.begin(), page.Projects.end(), m_projects.ProjName);
            page.Selected = int(it - page.Projects.begin());
            m_activePage = chosen;
        }
    }
    ShowProjectDetails();
    Changed = false;
}

// ProjFile, CtrlSelectText and the account numbers keep their values; only the account texts are
// blanked, through AccountShown.
void TProjectAdminModel::clearDetails()
{
    NameEdit.clear();
    DirEdit.clear();
    MainFileEdit.clear();
    AccountShown = false;
}

// Reads the selected project's file into the detail fields. Without an active page or a selection
// the fields simply stay cleared.
void TProjectAdminModel::ShowProjectDetails()
{
    clearDetails();
    if (m_activePage < 0)
        return;
    const ProjectPage &page = m_pages[std::size_t(m_activePage)];
    if (page.Selected < 0)
        return;
    const std::string name = page.Projects[std::size_t(page.Selected)];
    NameEdit = name;
    const std::string file = MainSettingsOf(m_projects).ProjectFileName(GetProjectGroup(), name);
    // A project the settings have no file for shows its name alone.
    if (file.empty())
        return;
    ProjFile = file;
    DirEdit = kit::extractFilePath(file);
    const ProjectMainParams params = TProjectFile(file).ReadMainParams();
    MainFileEdit = kit::extractFileName(params.MainFile);
    CtrlSelectText = params.Control;
    FirstAccess = params.FirstAccess;
    LastAccess = params.LastAccess;
    CurAccount = params.CurAccount;
    TotAccount = params.TotAccount;
    // A file without a first access counts as starting now. This changes only the fields; the file
    // gets the date when the project is saved.
    if (FirstAccess <= 0)
        FirstAccess = m_clock.Now();
    // Keeps the last access from lying before the first, also when the first was just set to now.
    if (LastAccess < FirstAccess)
        LastAccess = FirstAccess;
    AccountShown = true;
}

// Checks the fields, writes the project file, then enters it in the settings and the active page's
// list. With ask set, the user can decline. There is no return value: after a failed check or
// write, Changed is still true, so the edits remain pending.
void TProjectAdminModel::SaveProject(bool ask)
{
    if (NameEdit.empty() || !Changed)
        return;
    if (ask) {
        const auto answer = m_messages.ShowMessage("Project " + NameEdit + "\rchanged. Save?", "",
                                                   kit::MsgButtons::YesNo, kit::MsgIcon::Question);
        if (answer != kit::MsgAnswer::Yes) {
            Changed = false; // asked once: closing the dialog does not ask again
            return;
        }
    }
    // The field itself is cut, so the file name, the settings key and the list entry all use the
    // same shortened name.
    if (NameEdit.size() > std::size_t(projectNameMax))
        NameEdit.resize(projectNameMax);
    // A bar would split the project's "set-up|project" key: the project could not be found.
    if (NameEdit.find('|') != std::string::npos) {
        m_messages.ShowMessage("Name must not hold |", "", kit::MsgButtons::Ok,
                               kit::MsgIcon::Error);
        return;
    }
    // Without a directory the project file would land wherever a bare name goes.
    if (DirEdit.empty()) {
        m_messages.ShowMessage("Project path not specified!", "", kit::MsgButtons::Ok,
                               kit::MsgIcon::Error);
        return;
    }
    // Directory "/work/demo" and name "Demo" give "/work/demo/Demo.kpro".
    ProjFile = withSlash(DirEdit) + NameEdit + ".kpro";
    // Saving counts as an access, so the last access moves to now even if only the name was
    // edited.
    LastAccess = m_clock.Now();
    // A relative main file is resolved against the project folder, not the current directory, and
    // is written with its full name.
    TProjectFile(ProjFile).WriteMainParams(
        {kit::isAbsolutePath(MainFileEdit) ? MainFileEdit
                                           : kit::expandFileName(withSlash(DirEdit) + MainFileEdit),
         CtrlSelectText, FirstAccess, LastAccess, CurAccount, TotAccount});
    // The settings file lists the project only once its own file is there.
    if (!kit::fileExists(ProjFile)) {
        m_messages.ShowMessage("Cannot write " + ProjFile, "", kit::MsgButtons::Ok,
                               kit::MsgIcon::Error);
        return;
    }
    // The set-up is the active page's caption, not CtrlSelectText; ProjSaveBtnClick switches the
    // page first so that the two agree.
    MainSettingsOf(m_projects).WriteProject(GetProjectGroup(), NameEdit, ProjFile);
    if (m_activePage >= 0) {
        auto &list = m_pages[std::size_t(m_activePage)].Projects;
        if (std::find(list.begin(), list.end(), NameEdit) == list.end())
            InsertSortedName(list, NameEdit);
    }
    Changed = false;
    AccountShown = true;
}

void TProjectAdminModel::ProjListBoxClick(int index)
{
    // Pending edits must be offered for saving before the selection moves, because
    // ShowProjectDetails overwrites the fields they are in.
    SaveProject(true);
    SelectProject(index);
    // This is the value that stays when the click selects no project; otherwise ShowProjectDetails
    // replaces it with the one from the project file.
    CtrlSelectText = GetProjectGroup();
    ShowProjectDetails();
    Changed = false;
}

// Only records the choice in the shared ProjectsState and sets the flag; nothing is opened here.
// Without a selection, both stay as they were.
void TProjectAdminModel::ProjLoadBtnClick()
{
    if (m_activePage < 0)
        return;
    const ProjectPage &page = m_pages[std::size_t(m_activePage)];
    if (page.Selected < 0)
        return;
    m_projects.ProjName = page.Projects[std::size_t(page.Selected)];
    m_loadChosen = true;
}

void TProjectAdminModel::ProjDelBtnClick()
{
    const auto answer = m_messages.ShowMessage("Delete Project\r" + NameEdit + "?", "",
                                               kit::MsgButtons::YesNo, kit::MsgIcon::Question);
    if (answer != kit::MsgAnswer::Yes)
        return;
    TMainSettings settings = MainSettingsOf(m_projects);
    settings.DeleteProject(GetProjectGroup(), NameEdit);
    forgetInHistory(settings, GetProjectGroup(), NameEdit);
    // Comes last because it refills NameEdit, which the two removals above still need to identify
    // the project.
    FillProjectLists();
}

// A deleted project leaves the history too, in the main window's list and in the settings
// file, so neither the History submenu nor the next start offers it.
void TProjectAdminModel::forgetInHistory(TMainSettings &settings, const std::string &setup,
                                         const std::string &project)
{
    // Both halves of the key must match, so a project of the same name in another set-up keeps its
    // history entry.
    const auto isDeleted = [&](const std::string &key) {
        return SetupOfKey(key) == setup && ProjectOfKey(key) == project;
    };
    // The stored history and the list in memory are filtered separately, as they may differ. The
    // file is rewritten only if an entry was removed.
    std::vector<std::string> written = settings.History();
    if (std::erase_if(written, isDeleted) > 0)
        settings.WriteHistory(written);
    // The erase stands first in the condition, so the list is cleaned even when no HistoryChanged
    // handler is set.
    if (std::erase_if(m_projects.HistoryList, isDeleted) > 0 && HistoryChanged)
        HistoryChanged();
}

// Prepares the fields only; nothing is written until SaveProject runs, and that needs Changed,
// which the edit handlers set. CtrlSelectText and the list selection stay.
void TProjectAdminModel::ProjNewBtnClick()
{
    NameEdit.clear();
    DirEdit.clear();
    MainFileEdit = "*.pas";
    ProjFile.clear();
    AccountShown = false;
    // A new project starts its own account instead of inheriting the one shown before.
    FirstAccess = LastAccess = m_clock.Now();
    CurAccount = TotAccount = 0;
}

void TProjectAdminModel::ProjSaveBtnClick()
{
    const int page = PageOf(CtrlSelectText);
    if (page < 0) {
        m_messages.ShowMessage("Undefined Control selected", "", kit::MsgButtons::Ok,
                               kit::MsgIcon::Error);
        return;
    }
    // SaveProject files the project under the active page, so the page of the chosen set-up has to
    // be active first.
    m_activePage = page;
    SaveProject(false);
    FillProjectLists();
}

// Offers pending edits for saving, then clears the project name so that no project is left to
// load.
void TProjectAdminModel::CancelBtnClick()
{
    SaveProject(true);
    m_projects.ProjName.clear();
    m_loadChosen = false;
}

// Asks only while Changed is set, so a "No" already given in CancelBtnClick is not asked for
// again.
void TProjectAdminModel::FormClose() { SaveProject(true); }

void TProjectAdminModel::DirEditDblClick(const ProjectPickers &pickers)
{
    if (NameEdit.empty()) {
        m_messages.ShowMessage("Project name not specified!", "", kit::MsgButtons::Ok,
                               kit::MsgIcon::Error);
        return;
    }
    if (!pickers.PickFolder)
        return;
    // Browsing starts in the project's own folder, or in the general project directory when none
    // is entered yet.
    const std::string start = !DirEdit.empty() ? DirEdit : m_tools.ProjectDir;
    const auto picked = pickers.PickFolder(start, NameEdit);
    if (!picked || picked->empty())
        return;
    const std::string dir = withSlash(*picked);
    if (!kit::directoryExists(dir)) {
        const auto answer = m_messages.ShowMessage("Create new directory?", "",
                                                   kit::MsgButtons::YesNo, kit::MsgIcon::Question);
        if (answer == kit::MsgAnswer::Yes) {
            std::error_code ec;
            // With the error code, a failed creation does not throw; the directoryExists test
            // below decides the outcome.
            std::filesystem::create_directories(kit::toSystemPath(dir), ec);
        }
    }
    // The full form of an existing folder; empty when it still does not exist.
    DirEdit = kit::directoryExists(dir) ? withSlash(kit::expandFileName(dir)) : std::string();
    // Set even if the folder is still missing and DirEdit ended up empty; SaveProject then stops
    // with its own message about the path.
    Changed = true;
}

// The folder must exist before a file can be picked, since the picker starts there and the result
// is compared with it.
void TProjectAdminModel::MainFileEditDblClick(const ProjectPickers &pickers)
{
    if (DirEdit.empty()) {
        m_messages.ShowMessage("Project path not specified!", "", kit::MsgButtons::Ok,
                               kit::MsgIcon::Error);
        return;
    }
    if (!kit::directoryExists(DirEdit)) {
        m_messages.ShowMessage("Project path not found!", "", kit::MsgButtons::Ok,
                               kit::MsgIcon::Error);
        return;
    }
    if (!pickers.PickMainFile)
        return;
    const auto picked = pickers.PickMainFile(DirEdit, NameEdit, MainFileEdit);
    if (!picked)
        return;
    // A file in the project folder is kept by its name, one elsewhere by its full name.
    MainFileEdit = kit::extractFilePath(*picked) == withSlash(DirEdit)
                       ? kit::extractFileName(*picked)
                       : *picked;
    Changed = true;
}

// Drops the selection on every page, since the details may now belong to another set-up than the
// selected entry. The active page does not change until ProjSaveBtnClick.
void TProjectAdminModel::CtrlSelectChange(const std::string &text)
{
    CtrlSelectText = text;
    for (ProjectPage &page : m_pages)
        page.Selected = -1;
    Changed = true;
}

// Any text is accepted while typing; SaveProject checks for the bar and cuts the length.
void TProjectAdminModel::NameEditChange(const std::string &text)
{
    NameEdit = text;
    Changed = true;
}

void TProjectAdminModel::UpdateBtnClick()
{
    // The current account must be added before it is zeroed: a total of 10 days and a current 1.5
    // become 11.5 and 0.
    TotAccount += CurAccount;
    CurAccount = 0;
    AccountShown = true;
    Changed = true;
}

void TProjectAdminModel::ClearAllBtnClick()
{
    // One clock reading serves both fields, so first and last access start out exactly equal. The
    // project file keeps its old account until the change is saved.
    FirstAccess = LastAccess = m_clock.Now();
    CurAccount = TotAccount = 0;
    AccountShown = true;
    Changed = true;
}

} // namespace kovar
