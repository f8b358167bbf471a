// Helpers of the project area's tests: a fake main window (its boxes answered from a
// script), a clock the test sets, and a kit directory emptied for every test.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ide/projects/account_clock.h"
#include "ide/projects/projects_host.h"
#include "ide/projects/projects_state.h"
#include "ide/shared/scripted_messages.h"
#include "ide/tools/tools_state.h"
#include "ide/utility/utility_state.h"
#include "platform/file_names.h"
#include "platform/kit_dirs.h"

namespace kovar::test {

// The states the project area reads and writes, in one (as the main window's MainState).
struct States : ToolsState, UtilityState, ProjectsState {};

class FakeClock : public AccountClock {
public:
    double now = 46000.5;  // a date-time in days
    double running = 10.0; // steady days
    double Now() const override { return now; }
    double Running() const override { return running; }
    void advanceHours(double hours)
    {
        now += hours / 24;
        running += hours / 24;
    }
};

// Records what the project service asks of the main window and keeps the editor windows; the
// boxes are answered from a script (ScriptedMessages).
class FakeHost : public ProjectsHost, public ScriptedMessages {
public:
    std::vector<EditorWindowInfo> windows;
    std::vector<std::string> searchTexts;
    std::vector<std::string> opened; // OpenEditorFile and CreateEditorWindow names
    std::vector<std::string> createdNew;
    std::string caption;
    WindowBounds appBounds{10, 20, 640, 480};
    int closeAllCalls = 0, checkForErrorsCalls = 0, historyChanges = 0;
    int buttonUpdates = 0, panelHides = 0, maximizes = 0;
    bool errorPanelShowing = false;
    std::vector<std::string> macroLanguages; // each LoadMacros
    std::vector<int> helpContexts;
    std::string wizardMain, wizardName;

    void UpdateButtons() override { ++buttonUpdates; }
    void HideErrorPanel() override { ++panelHides; }
    bool ErrorPanelShowing() const override { return errorPanelShowing; }
    void MaximizeEditorWindows() override { ++maximizes; }
    void LoadMacros(const std::string &language) override { macroLanguages.push_back(language); }
    void ContextHelpPopup(int helpContext) override { helpContexts.push_back(helpContext); }

    std::vector<EditorWindowInfo> EditorWindows() const override { return windows; }
    bool OpenEditorFile(const std::string &name, bool evenIfMissing) override
    {
        for (auto &w : windows)
            if (w.FileName == name) {
                for (auto &o : windows)
                    o.Active = false;
                w.Active = true;
                return true;
            }
        if (!evenIfMissing && !kit::fileExists(name))
            return false;
        opened.push_back(name);
        for (auto &o : windows)
            o.Active = false;
        windows.push_back({name, 1, {}, true});
        return true;
    }
    void CreateEditorWindow(const std::string &name, bool isNew, int, bool) override
    {
        opened.push_back(name);
        if (isNew)
            createdNew.push_back(name);
        windows.push_back({name, 1, {}, true});
    }
    void SetEditorWindowBounds(const std::string &name, const WindowBounds &b, int top) override
    {
        for (auto &w : windows)
            if (w.FileName == name) {
                w.Bounds = b;
                w.TopLine = top;
            }
    }
    void SetEditorTopLine(const std::string &name, int top) override
    {
        for (auto &w : windows)
            if (w.FileName == name)
                w.TopLine = top;
    }
    WindowBounds MainWindowBounds() const override { return appBounds; }
    void SetMainWindowBounds(const WindowBounds &b) override { appBounds = b; }
    void SetCaption(const std::string &name) override { caption = name; }
    void HistoryChanged() override { ++historyChanges; }
    std::vector<std::string> SearchTexts() const override { return searchTexts; }
    void SetSearchTexts(const std::vector<std::string> &texts) override { searchTexts = texts; }
    bool CheckForErrors(const std::string &) override
    {
        ++checkForErrorsCalls;
        return false;
    }
    int CloseAll() override; // saves the project state through the service, then closes
    void RunAppWizard(const std::string &mainFile, const std::string &name) override
    {
        wizardMain = mainFile;
        wizardName = name;
    }
    std::function<void()> saveState;
};

inline int FakeHost::CloseAll()
{
    ++closeAllCalls;
    if (saveState)
        saveState();
    windows.clear();
    caption.clear();
    return 0;
}

// Empties the per-user kit directory, so every test starts with no settings.
inline std::string freshKitDir()
{
    const std::string dir = kit::userKitDir();
    std::error_code ec;
    for (const auto &entry : std::filesystem::directory_iterator(dir, ec))
        std::filesystem::remove_all(entry.path(), ec);
    return dir;
}

} // namespace kovar::test
