// Fuzz target: loading a project, the way the IDE starts one: the project file (Demo.kpro in
// its project directory) names the main file, the set-up and the editor windows; the set-up
// (Fuzz.Ctrl, beside the program) gives the tools, delimiters and the language, whose keyword
// file and macro file are read too. The input holds the four files, each ended by a line
// "%%NEXT%%": Demo.kpro, Fuzz.Ctrl, the language's .lng and its .macro (a missing part is a
// missing file). The project directory holds demo.pas and unit2.pas.
//
// The load must take the project's directory and main file, the set-up's tools, and put the
// project first in the history. Saving the project's state and loading it again must open the
// same editor windows and keep the main file and the tools.
#include "editor/model/command_table.h"
#include "ide/app/main_state.h"
#include "ide/projects/account_clock.h"
#include "ide/projects/project_service.h"
#include "ide/projects/projects_host.h"
#include "ide/tools/settings_files.h"
#include "ide/utility/macro_table.h"
#include "platform/file_names.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

using kovar::EditorWindowInfo;
using kovar::MainState;

constexpr std::string_view nextMarker = "%%NEXT%%";

class FixedClock : public kovar::AccountClock {
public:
    double Now() const override { return 46000.5; }
    double Running() const override { return 10.25; }
};

// A main window that keeps its editor windows as a list of names; it reads no file (a name
// from the project file may point anywhere) and opens only names that exist.
class FuzzHost : public kovar::ProjectsHost {
public:
    explicit FuzzHost(std::string projectDir) : m_projectDir(std::move(projectDir)) {}

    std::vector<EditorWindowInfo> windows;
    std::vector<std::string> searchTexts;

    std::vector<EditorWindowInfo> EditorWindows() const override { return windows; }
    bool OpenEditorFile(const std::string &name, bool evenIfMissing) override
    {
        const std::string full = kit::isAbsolutePath(name) ? name : m_projectDir + name;
        for (EditorWindowInfo &w : windows)
            w.Active = false;
        for (EditorWindowInfo &w : windows)
            if (w.FileName == name) {
                w.Active = true;
                return true;
            }
        if (!evenIfMissing && !kit::fileExists(full))
            return false;
        windows.push_back({name, 1, {}, true});
        return true;
    }
    void CreateEditorWindow(const std::string &name, bool, int, bool) override
    {
        windows.push_back({name, 1, {}, true});
    }
    void SetEditorWindowBounds(const std::string &name, const kovar::WindowBounds &bounds,
                               int top) override
    {
        for (EditorWindowInfo &w : windows)
            if (w.FileName == name) {
                w.Bounds = bounds;
                w.TopLine = top;
            }
    }
    void SetEditorTopLine(const std::string &name, int top) override
    {
        for (EditorWindowInfo &w : windows)
            if (w.FileName == name)
                w.TopLine = top;
    }
    std::vector<std::string> SearchTexts() const override { return searchTexts; }
    void SetSearchTexts(const std::vector<std::string> &texts) override { searchTexts = texts; }
    void LoadMacros(const std::string &language) override
    {
        m_macros.LoadMacros(language, m_processor);
    }
    int CloseAll() override
    {
        windows.clear();
        return 0;
    }
    void UpdateButtons() override {}
    void SetCaption(const std::string &) override {}
    kovar::WindowBounds MainWindowBounds() const override { return {0, 0, 800, 600}; }
    void SetMainWindowBounds(const kovar::WindowBounds &) override {}
    void HistoryChanged() override {}
    void MaximizeEditorWindows() override {}
    bool CheckForErrors(const std::string &) override { return false; }
    void HideErrorPanel() override {}
    bool ErrorPanelShowing() const override { return false; }
    void RunAppWizard(const std::string &, const std::string &) override {}
    void ContextHelpPopup(int) override {}
    kit::MsgAnswer ShowMessage(const kit::MessageBoxRequest &box) override
    {
        return kit::defaultAnswer(box);
    }
    void Beep() override {}

private:
    std::string m_projectDir;
    kovar::TMacroTable m_macros;
    editor::TCommandProcessor m_processor;
};

std::vector<std::string_view> parts(std::string_view input)
{
    std::vector<std::string_view> out;
    while (out.size() < 4) {
        const std::size_t at = input.find(nextMarker);
        if (at == std::string_view::npos) {
            out.push_back(input);
            break;
        }
        out.push_back(input.substr(0, at));
        input.remove_prefix(at + nextMarker.size());
        while (!input.empty() && (input.front() == '\r' || input.front() == '\n'))
            input.remove_prefix(1);
    }
    return out;
}

void write(const std::string &path, std::string_view bytes)
{
    std::FILE *out = std::fopen(path.c_str(), "wb");
    FUZZ_CHECK(out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() &&
                   std::fclose(out) == 0,
               "cannot write " + path);
}

// A language name that stays a file name beside the program.
bool plainName(const std::string &name)
{
    return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." &&
           name != "..";
}

std::vector<std::string> names(const std::vector<EditorWindowInfo> &windows, std::size_t most)
{
    std::vector<std::string> out;
    for (const EditorWindowInfo &w : windows)
        if (out.size() < most)
            out.push_back(w.FileName);
    return out;
}

void checkLoaded(const MainState &state, const std::string &projectDir,
                 const kovar::SetupData &setup, const std::string &when)
{
    FUZZ_CHECK(state.ProjectDir == projectDir, when + ": project directory " + state.ProjectDir);
    FUZZ_CHECK(state.MainFile.empty() || kit::isAbsolutePath(state.MainFile),
               when + ": a relative main file " + state.MainFile);
    FUZZ_CHECK(!state.HistoryList.empty() && state.HistoryList.front() == "Fuzz|Demo",
               when + ": the history does not start with the project");
    for (int slot = 0; slot < kovar::toolSlots; ++slot)
        FUZZ_CHECK(state.Tools[slot].Command == setup.Commands[slot],
                   when + ": the command of tool " + std::to_string(slot));
    FUZZ_CHECK(state.NLeftDelim == setup.NLeftDelim && state.LanguageName == setup.Language,
               when + ": the set-up's delimiters and language");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    kit::fuzz::startTarget();
    kit::fuzz::useScratchKitDirs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    kit::fuzz::clearWorkDir();
    const std::string home = kit::fuzz::homeDir();
    std::error_code ignored;
    for (const auto &entry : std::filesystem::directory_iterator(home, ignored))
        std::filesystem::remove_all(entry.path(), ignored);

    const std::vector<std::string_view> files =
        parts(std::string_view(reinterpret_cast<const char *>(data), size));
    const std::string projectDir = kit::fuzz::workDir() + "demo/";
    std::filesystem::create_directory(projectDir, ignored);
    kit::fuzz::writeWorkFile("demo/demo.pas", "PROGRAM Demo;\r\nBEGIN\r\nEND Demo.\r\n");
    kit::fuzz::writeWorkFile("demo/unit2.pas", "x\r\n");
    const std::string projectFile = projectDir + "Demo.kpro";
    write(home + "Kovar32.ini", "[Projects]\r\nFuzz|Demo=" + projectFile +
                                    "\r\n[Controls]\r\nFuzz=\r\n[Languages]\r\n[History]\r\n"
                                    "[Diverse]\r\n");
    if (files.size() > 0)
        write(projectFile, files[0]);
    if (files.size() > 1)
        write(home + "Fuzz.Ctrl", files[1]);
    const kovar::SetupData setup = kovar::TSetupFile("Fuzz").Read();
    if (plainName(setup.Language)) {
        if (files.size() > 2)
            write(home + setup.Language + ".lng", files[2]);
        const std::string macros = kovar::MacroFileName(setup.Language);
        if (files.size() > 3 && plainName(macros))
            write(home + macros, files[3]);
    }

    MainState state;
    state.AppPath = home;
    state.MainIniName = home + "Kovar32.ini";
    FuzzHost host(projectDir);
    FixedClock clock;
    kovar::TProjectService service(state, state, state, host, clock);
    service.Admin().FillProjectLists();
    service.Admin().SetProjectGroup("Fuzz");
    state.ProjName = "Demo";
    service.LoadProject();
    if (files.empty() || !kit::fileExists(projectFile))
        return 0;
    checkLoaded(state, projectDir, setup, "first load");
    const std::string mainFile = state.MainFile;
    const std::vector<std::string> opened = names(host.windows, kovar::maxProjectWindows);

    service.SaveProjectState();
    host.CloseAll();
    service.Admin().FillProjectLists();
    service.Admin().SetProjectGroup("Fuzz");
    state.ProjName = "Demo";
    service.LoadProject();
    checkLoaded(state, projectDir, setup, "second load");
    FUZZ_CHECK(state.MainFile == mainFile, "the main file changed: " + state.MainFile);
    FUZZ_CHECK(names(host.windows, kovar::maxProjectWindows) == opened,
               "the saved windows opened otherwise");
    service.SaveProjectState();
    return 0;
}
