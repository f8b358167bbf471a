// What the project service and the project windows ask of the main window: its caption and
// place, the editor windows a project opens and saves, the error list of the last run, the
// History submenu, the macros and search texts of a project, the application wizard, the
// pop-up help, and (MessageHost) the boxes they show. The main window implements it; the
// projects' tests give a fake (tests/project_test_support.h).
#pragma once

#include <string>
#include <vector>

#include "ide/shared/editor_windows.h"
#include "ide/shared/message_host.h"

namespace kovar {

class ProjectsHost : public virtual MessageHost {
public:
    // --- the main window ---
    virtual void UpdateButtons() = 0;
    virtual void SetCaption(const std::string &projectName) = 0; // "Zarvo Kovar32 [name]"
    virtual WindowBounds MainWindowBounds() const = 0;
    virtual void SetMainWindowBounds(const WindowBounds &bounds) = 0;
    virtual void HistoryChanged() = 0; // the history list changed: rebuild the History submenu

    // --- editor windows ---
    virtual std::vector<EditorWindowInfo> EditorWindows() const = 0; // in window order
    virtual void CreateEditorWindow(const std::string &name, bool isNew, int line,
                                    bool maximize) = 0;
    // Brings the window of an open file to the front, or opens the file in a new window.
    virtual bool OpenEditorFile(const std::string &name, bool evenIfMissing) = 0;
    virtual void SetEditorWindowBounds(const std::string &fileName, const WindowBounds &bounds,
                                       int topLine) = 0;
    // Makes the line the first visible one of that file's window and puts the caret on it.
    virtual void SetEditorTopLine(const std::string &fileName, int topLine) = 0;
    virtual void MaximizeEditorWindows() = 0; // every editor window maximized
    virtual int CloseAll() = 0;               // every editor window closed (asking to save)

    // --- the error list of the last run ---
    virtual bool CheckForErrors(const std::string &title) = 0;
    virtual void HideErrorPanel() = 0;
    virtual bool ErrorPanelShowing() const = 0; // the error panel is visible

    // --- what a project brings along ---
    virtual void LoadMacros(const std::string &language) = 0; // the language's macro file
    virtual std::vector<std::string> SearchTexts() const = 0; // the find dialog's list
    virtual void SetSearchTexts(const std::vector<std::string> &texts) = 0; // replaces it
    // Runs the set-up's application wizard (AppWizCmd) for a main file and waits for it.
    virtual void RunAppWizard(const std::string &mainFile, const std::string &name) = 0;
    virtual void ContextHelpPopup(int helpContext) = 0; // the pop-up help of a help context
};

} // namespace kovar
