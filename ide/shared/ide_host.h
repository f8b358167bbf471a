// What the parts of the environment ask of the main window. The main window implements it; the
// tool runs, the error list, the projects and the utility windows hold a reference to it, and
// tests give them a small fake.
//
// Every member has a default body, so a new one can be added without breaking the main window
// or the fakes: add it with a sensible default and a one-line comment.
#pragma once

#include <string>
#include <vector>

namespace editor {
class TTextFileEditor;
}

namespace kovar {

struct WindowBounds {
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

// One open editor window, in the frame's window order.
struct EditorWindowInfo {
    std::string FileName;
    int TopLine = 1;
    WindowBounds Bounds;
    bool Active = false;
};

class IdeHost {
public:
    virtual ~IdeHost() = default;

    // --- main window ---
    virtual bool HaveEditor() const { return false; } // an active editor window exists
    virtual void UpdateButtons() {}
    virtual void UpdateStatusBar() {}
    virtual void SetCaption(const std::string & /*projectName*/) {} // "Zarvo Kovar32 [name]"
    virtual WindowBounds MainWindowBounds() const { return {0, 0, 800, 600}; }
    virtual void SetMainWindowBounds(const WindowBounds &) {}

    // --- editor windows and file commands ---
    virtual std::vector<EditorWindowInfo> EditorWindows() const { return {}; }
    virtual void CreateEditorWindow(const std::string & /*name*/, bool /*isNew*/, int /*line*/,
                                    bool /*maximize*/) {}
    // Brings the window of an open file to the front, or opens the file in a new window.
    virtual bool OpenEditorFile(const std::string & /*name*/, bool /*evenIfMissing*/) {
        return false;
    }
    virtual void SetEditorWindowBounds(const std::string & /*fileName*/, const WindowBounds &,
                                       int /*topLine*/) {}
    virtual void CheckFileDates(bool /*silent*/) {}
    virtual void SaveEditorFiles() {}
    virtual int CloseAll() { return 0; }
    virtual void InsertIntoEditor(const std::string & /*text*/) {}

    // --- tools and errors ---
    virtual void SetupTool(int /*slot*/, const std::string & /*title*/, bool /*checkErrors*/) {}
    virtual bool CheckForErrors(const std::string & /*title*/) { return false; }
    virtual void GetNextError(int /*n*/) {}
    virtual void ShowErrorPanel() {}
    virtual void HideErrorPanel() {}
    // The error list's lines changed (the panel repaints its buttons and texts).
    virtual void ErrorListChanged() {}
    // The active editor's model (the active pane of the active window), null without one.
    virtual editor::TTextFileEditor *ActiveFileEditor() { return nullptr; }
    // The first editor of every editor window (for clearing their error marks).
    virtual std::vector<editor::TTextFileEditor *> AllFileEditors() { return {}; }
    // Only shows or hides the error panel widget (the list itself is the error list's).
    virtual void SetErrorPanelVisible(bool /*visible*/) {}
    // Active editor window to the front (restored when minimized), its editor focused.
    virtual void FocusActiveEditor() {}
    // Enables or disables the tool bar while a tool command runs.
    virtual void SetToolBarEnabled(bool /*enabled*/) {}
    // The hour-glass cursor on or off while a tool starts.
    virtual void SetBusyCursor(bool /*busy*/) {}
    // Gives the main window the focus.
    virtual void FocusMainWindow() {}

    // --- projects ---
    virtual void LoadProject() {}
    virtual void SaveProjectState() {}
    virtual void HistoryChanged() {} // the history list changed: rebuild the History submenu
    virtual void LoadMacros(const std::string & /*language*/) {} // the language's macro file
    virtual std::vector<std::string> SearchTexts() const { return {}; } // the find dialog's list
    virtual void SetSearchTexts(const std::vector<std::string> &) {} // replaces that list
    virtual bool ErrorPanelShowing() const { return false; } // the error panel is visible
    // Makes the line the first visible one of that file's window and puts the caret on it.
    virtual void SetEditorTopLine(const std::string & /*fileName*/, int /*topLine*/) {}
    virtual void MaximizeEditorWindows() {} // every editor window maximized
    // Runs the set-up's application wizard (AppWizCmd) for a main file and waits for it.
    virtual void RunAppWizard(const std::string & /*mainFile*/, const std::string & /*name*/) {}
    virtual void ContextHelpPopup(int /*helpContext*/) {} // the pop-up help of a help context
    // The editor-option check boxes changed: every open editor takes them at once.
    virtual void ApplyEditorOptions() {}
    virtual void ShowHintsChanged() {} // the show-hints box changed: every window follows

    // --- help ---
    virtual void HelpSyntaxClick() {}
};

} // namespace kovar
