// Loading and saving projects, and the main window's project commands.
#include "ide/projects/project_service.h"

#include <algorithm>

#include "editor/model/dictionary.h"
#include "ide/projects/project_history.h"
#include "ide/projects/project_settings.h"
#include "ide/projects/projects_host.h"
#include "ide/projects/projects_state.h"
#include "ide/tools/tools_state.h"
#include "ide/utility/utility_state.h"
#include "platform/file_names.h"
#include "platform/kit_dirs.h"
#include "platform/text_file.h"

namespace kovar {

namespace {

// Takes a project through its life: a command closes the open windows through the host, selects a
// set-up and a project name, and LoadProject fills the shared projects and tools state before the
// editor windows are opened again. SaveProjectState is the counterpart and writes that state back.
// LoadedProjectKey links the two: loading sets it, and saving does nothing without it and clears
// it at the end. The selected set-up is kept by the administration model, so commands set it there
// before they call LoadProject.
std::string numbered(const char *key, int n) { return std::string(key) + std::to_string(n); }

} // namespace

TProjectService::TProjectService(ProjectsState &projects, ToolsState &tools,
                                 const UtilityState &utility, ProjectsHost &host,
                                 const AccountClock &clock)
    : m_projects(projects), m_tools(tools), m_utility(utility), m_host(host), m_clock(clock),
      m_admin(projects, tools, host, clock)
{
    // The callback holds this object's address, so the service must stay where it was built for as
    // long as the model can call it.
    m_admin.HistoryChanged = [this] { m_host.HistoryChanged(); };
}

void TProjectService::LoadProject()
{
    if (m_projects.ProjName.empty())
        return;
    const std::string group = m_admin.GetProjectGroup();
    const std::string file =
        kit::toSystemPath(MainSettingsOf(m_projects).ProjectFileName(group, m_projects.ProjName));
    // Leaving here keeps the tools state, the history and LoadedProjectKey as they were, since
    // nothing has been assigned yet.
    if (file.empty()) {
        m_host.ShowMessage("Project \r" + m_projects.ProjName + "\rnot found", "",
                           kit::MsgButtons::Ok, kit::MsgIcon::Error);
        return;
    }

    // Both clock values mark the start of the session; SaveProjectState measures the time worked
    // from the running value.
    m_projects.AccountStart = m_clock.Now();
    m_projects.AccountStartRunning = m_clock.Running();
    m_host.SetCaption(m_projects.ProjName);
    // Must be set before the main file, the function hints and the template are resolved, because
    // their relative names count from this directory.
    m_tools.ProjectDir = kit::extractFilePath(file);
    m_tools.ProjectFile = file;
    const std::string key = ProjectKey(group, m_projects.ProjName);
    m_projects.LoadedProjectKey = key;

    PutInHistory(m_projects.HistoryList, key);
    m_host.HistoryChanged();

    TProjectFile project(file);
    const ProjectMainParams params = project.ReadMainParams();
    // A main file written without a directory lies in the project directory.
    m_tools.MainFile = params.MainFile.empty() || kit::isAbsolutePath(params.MainFile)
                           ? kit::toSystemPath(params.MainFile)
                           : kit::expandFileName(params.MainFile, m_tools.ProjectDir);
    // The project file names its own set-up, which may differ from the group it was looked up
    // under. The history key above was built from the lookup group, so choosing the entry later
    // finds the same project file again.
    m_admin.SetProjectGroup(params.Control);
    const std::string setup = m_admin.GetProjectGroup();
    m_projects.CurAccount = params.CurAccount;
    m_projects.TotAccount = params.TotAccount;

    TSetupFile setupFile(setup);
    // The language, the function hints and the macros below are chosen from the tools state, so
    // the set-up has to be applied before them.
    ApplySetup(setupFile.Read(), m_tools);
    m_host.UpdateButtons();

    if (!m_tools.LanguageName.empty())
        editor::Dictionary().LoadLanguage(kit::findBesideProgram(m_tools.LanguageName + ".lng"));

    // Copies the system paths of the set-up into the project file. An empty path in the set-up is
    // skipped and leaves the project's entry of that number alone.
    for (int n = 0; n < maxSystemPaths; ++n) {
        const std::string path = setupFile.Ini().ReadStr("System Paths", numbered("Path", n), "");
        if (!path.empty())
            project.WriteSystemPath(n, path);
    }

    loadFunctionHints();
    m_host.LoadMacros(m_tools.LanguageName);

    // By now the project counts as loaded; a missing directory only keeps its windows from being
    // opened.
    if (!kit::directoryExists(m_tools.ProjectDir)) {
        m_host.ShowMessage("Directory " + m_tools.ProjectDir + "\rnot found!", "",
                           kit::MsgButtons::Ok, kit::MsgIcon::Error);
        return;
    }
    openProjectFiles();
}

void TProjectService::loadFunctionHints()
{
    // Cleared before the early return, so a set-up without a compiler does not keep the hints of
    // the previous project.
    m_projects.FuncHints.clear();
    // The hint list is named after the compiler's program: its name with ".funcs" beside it,
    // else a list of that name beside the environment.
    std::string program = m_tools.Tools[1].Command;
    // Drops the arguments: "comp -x" becomes "comp". Without a blank, find gives npos and substr
    // keeps the whole text.
    program = program.substr(0, program.find(' '));
    if (program.empty())
        return;
    // A relative program name counts from the project directory, as tool starts do.
    const std::string name =
        kit::expandFileName(kit::changeFileExt(program, ".funcs"), m_tools.ProjectDir);
    std::string found = kit::findFileCaseInsensitive(name);
    if (found.empty())
        found = kit::findBesideProgram(kit::extractFileName(name));
    if (!found.empty())
        kit::readTextLines(found, m_projects.FuncHints);
}

void TProjectService::openProjectFiles()
{
    const TProjectFile project(m_tools.ProjectFile);
    const bool saveWindow = m_tools.Options.SaveWindow;
    if (saveWindow)
        m_host.SetMainWindowBounds(project.ReadAppBounds());
    for (const ProjectWindow &window : project.ReadWindows()) {
        // A file that does not open is passed over, and the remaining windows are still restored.
        if (!m_host.OpenEditorFile(window.File, false))
            continue;
        const bool placeTop = !m_host.ErrorPanelShowing();
        if (saveWindow) {
            // While the error panel is showing, the saved top line is not used: the window's
            // present line is looked up and handed back with the bounds, so that placing the
            // window does not scroll it away. The saved line remains the fallback when no window
            // of that name is listed.
            int line = window.TopLine;
            if (!placeTop)
                for (const EditorWindowInfo &w : m_host.EditorWindows())
                    if (w.FileName == window.File)
                        line = w.TopLine;
            m_host.SetEditorWindowBounds(window.File, window.Bounds, line);
        } else if (placeTop) {
            m_host.SetEditorTopLine(window.File, window.TopLine);
        }
    }
    m_host.SetSearchTexts(project.ReadSearchTexts());
    const std::string active = project.ReadActiveFile();
    if (!saveWindow)
        m_host.MaximizeEditorWindows();
    m_host.CheckForErrors("");
    // Asked again because the check for errors may have opened the panel, and then the window it
    // chose stays in front. The active file is matched against the open windows first, so a file
    // that failed to open above is not tried a second time.
    if (!m_host.ErrorPanelShowing() && !active.empty())
        for (const EditorWindowInfo &w : m_host.EditorWindows())
            if (w.FileName == active) {
                m_host.OpenEditorFile(active, false); // brings it to the front
                break;
            }
}

void TProjectService::SaveProjectState()
{
    // The second condition makes a repeated call harmless: the key is cleared at the end of a save
    // and set again only by a successful load.
    if (m_projects.ProjName.empty() || m_projects.LoadedProjectKey.empty())
        return;
    TMainSettings settings = MainSettingsOf(m_projects);
    settings.WriteHistory(HistoryHead(m_projects.HistoryList));
    settings.WriteDiverse(m_tools.Options, m_utility.Look);

    TProjectFile project(m_tools.ProjectFile);
    std::vector<ProjectWindow> windows;
    std::string active;
    for (const EditorWindowInfo &w : m_host.EditorWindows()) {
        // Recorded before the limit below is applied, so the active file is remembered even when
        // it is the tenth window or a later one and its position is not stored.
        if (w.Active)
            active = w.FileName;
        const int number = int(windows.size()) + 1;
        if (number <= maxProjectWindows) // only nine windows are read back
            windows.push_back({number, w.FileName, w.TopLine, w.Bounds});
    }
    // The old entries go before the new ones are written; otherwise a project closed with three
    // windows could keep the top lines of windows 4 to 9 from an earlier session.
    for (int n = 1; n <= maxProjectWindows; ++n)
        project.Ini().EraseEntry("Files", numbered("TopLine", n));
    project.WriteWindows(windows);
    project.WriteSearchTexts(m_host.SearchTexts());
    m_host.SetSearchTexts({});
    project.WriteAppBounds(m_host.MainWindowBounds());
    project.WriteActiveFile(active);

    // Adds only this session: with an account of 100, a running value of 40 at loading and 55 now,
    // the account becomes 115. The start values are then moved up to now, so the same span is not
    // added twice.
    m_projects.CurAccount += m_clock.Running() - m_projects.AccountStartRunning;
    m_projects.AccountStart = m_clock.Now();
    m_projects.AccountStartRunning = m_clock.Running();
    project.WriteLastAccess(m_projects.AccountStart, m_projects.CurAccount, m_projects.TotAccount);
    m_projects.LoadedProjectKey.clear(); // the project is closed: the next save needs a new load
}

void TProjectService::openMainFileWindow()
{
    // Tested at this point because the wizard or the template copy has just run and may not have
    // produced the file.
    const bool exists = kit::fileExists(m_tools.MainFile);
    m_host.CreateEditorWindow(m_tools.MainFile, !exists, 1, true);
}

void TProjectService::CreateMainFile()
{
    // An existing main file is left untouched. Otherwise the wizard has precedence over the
    // template, and an empty window is the last resort.
    if (m_tools.MainFile.empty() || kit::fileExists(m_tools.MainFile))
        return;
    if (!m_tools.AppWizCmd.empty()) {
        // The wizard gets a copy of the name with blanks and hyphens replaced, "my-new app" as
        // "my_new_app"; the project itself keeps its name.
        std::string name = m_projects.ProjName;
        std::replace(name.begin(), name.end(), ' ', '_');
        std::replace(name.begin(), name.end(), '-', '_');
        m_host.RunAppWizard(m_tools.MainFile, name);
        openMainFileWindow();
        return;
    }
    if (m_tools.TemplateCmd.empty()) {
        m_host.CreateEditorWindow(m_tools.MainFile, true, 1, true);
        return;
    }
    // A template in the project directory wins over one of the same name beside the program.
    std::string source =
        kit::findFileCaseInsensitive(kit::expandFileName(m_tools.TemplateCmd, m_tools.ProjectDir));
    if (source.empty())
        source = kit::findBesideProgram(m_tools.TemplateCmd);
    std::string bytes;
    // The order of the conditions matters: the main file is written only after the template has
    // been found and read in full.
    const bool copied = !source.empty() && kit::readFileBytes(source, bytes) &&
                        kit::writeFileAtomic(m_tools.MainFile, bytes);
    if (!copied) {
        m_host.Beep();
        m_host.ShowMessage("Template file not found!\r\r" +
                               ShortenPathForMessage(m_tools.TemplateCmd, 26),
                           "", kit::MsgButtons::Ok, kit::MsgIcon::Error);
    }
    // A failed copy leaves no file: the window then starts with an empty text.
    openMainFileWindow();
}

void TProjectService::ProjBtnClick(int tag)
{
    // Name and set-up are noted before the dialog opens, because the dialog can change the
    // selection and both are needed to bring the old project back.
    const std::string remembered = m_projects.ProjName;
    const std::string rememberedGroup = m_admin.GetProjectGroup();
    m_host.HideErrorPanel();
    m_host.CloseAll();
    m_admin.Changed = false;
    // Tag 2 opens page 0; the tags 0 and 1 both open page 1.
    const bool ok = m_dialogs->ShowProjectAdmin(tag == 2 ? 0 : 1);
    if (ok && !m_admin.LoadChosen())
        m_admin.SetProjectGroup(rememberedGroup); // "Load" without a choice: the old project
    if (ok && !m_projects.ProjName.empty()) {
        LoadProject();
        CreateMainFile();
    }
    // Exit, the close box or a load without a choice: the closed project comes back, unless
    // it was deleted in the dialog.
    const bool stillListed =
        !remembered.empty() &&
        !MainSettingsOf(m_projects).ProjectFileName(rememberedGroup, remembered).empty();
    if ((!ok || m_projects.ProjName.empty()) && stillListed) {
        m_projects.ProjName = remembered;
        m_admin.SetProjectGroup(rememberedGroup);
        LoadProject();
    }
}

void TProjectService::SystemAdminClick()
{
    const std::string remembered = m_projects.ProjName;
    const std::string rememberedGroup = m_admin.GetProjectGroup();
    m_host.HideErrorPanel();
    m_host.CloseAll();
    // No project is selected while the dialog is open. Loading the remembered one afterwards reads
    // its set-up afresh, so changes made there reach the tools state.
    m_projects.ProjName.clear();
    m_dialogs->ShowSysAdmin();
    m_admin.Changed = false;
    if (!remembered.empty()) {
        m_projects.ProjName = remembered;
        m_admin.SetProjectGroup(rememberedGroup);
        LoadProject();
    }
}

void TProjectService::HistoryItemClick(int index)
{
    if (index < 0 || index >= int(m_projects.HistoryList.size()))
        return;
    // A copy, not a reference: LoadProject moves this entry to the front of the same list, and the
    // index would then point at another project.
    const std::string key = m_projects.HistoryList[std::size_t(index)];
    m_host.CloseAll();
    m_admin.Changed = false;
    m_admin.SetProjectGroup(SetupOfKey(key));
    m_projects.ProjName = ProjectOfKey(key);
    LoadProject();
}

void TProjectService::OpenMainClick()
{
    if (m_tools.MainFile.empty())
        return;
    if (!kit::fileExists(m_tools.MainFile))
        CreateMainFile();
    m_host.OpenEditorFile(kit::expandFileName(m_tools.MainFile), true);
}

void TProjectService::OpenMapClick()
{
    if (m_tools.MainFile.empty())
        return;
    // The map file is expected beside the main file under the same base name, "demo.map" for
    // "demo.pas".
    m_host.OpenEditorFile(kit::expandFileName(kit::changeFileExt(m_tools.MainFile, ".map")), false);
}

void TProjectService::ReadHistory()
{
    m_projects.HistoryList = HistoryHead(MainSettingsOf(m_projects).History());
}

std::vector<HistoryItem> TProjectService::HistoryItems() const
{
    std::vector<HistoryItem> items;
    // Cut to the same head that is saved, so the position of an item is also a valid index for
    // HistoryItemClick.
    for (const std::string &key : HistoryHead(m_projects.HistoryList))
        items.push_back({ProjectOfKey(key), m_admin.PageOf(SetupOfKey(key)), key});
    return items;
}

void TProjectService::StartWithProject(const std::string &project)
{
    std::string text = project;
    // A project named by the caller wins; the history is used only when the text is empty.
    if (text.empty() && !m_projects.HistoryList.empty())
        text = m_projects.HistoryList.front();
    m_admin.SetProjectGroup(SetupOfKey(text));
    m_projects.ProjName = ProjectOfKey(text);
    // The dialog's return value is not looked at: what counts is whether a project name is set
    // afterwards.
    if (m_projects.ProjName.empty())
        m_dialogs->ShowProjectAdmin(1);
    if (!m_projects.ProjName.empty())
        LoadProject();
}

std::string ShortenPathForMessage(const std::string &name, std::size_t max)
{
    std::string dir = kit::extractFilePath(name);
    const std::string file = kit::extractFileName(name);
    std::string result = name;
    // Each pass removes one directory, so the loop ends even though a step can lengthen the text:
    // "/a/b/f.pas" has 10 characters and "/.../b/f.pas" has 12. The file name itself is never cut.
    while (result.size() > max && !dir.empty()) {
        if (dir == "/.../") {
            dir = ".../";
        } else {
            const std::string lead = kit::isPathSeparator(dir[0]) ? "/" : "";
            std::string rest = dir.substr(lead.size());
            // Takes off the dots of the previous pass, so that the next real directory is dropped:
            // "/.../b/" becomes "/.../", then ".../", then nothing.
            if (rest.rfind(".../", 0) == 0)
                rest = rest.substr(4);
            const std::size_t cut = rest.find_first_of("/\\");
            dir = cut == std::string::npos ? std::string() : lead + ".../" + rest.substr(cut + 1);
        }
        result = dir + file;
    }
    return result;
}

} // namespace kovar
