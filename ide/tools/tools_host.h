// What the tool runs and the error list ask of the main window: the editor windows they read
// and mark, the error panel, the tool bar and cursor while a tool runs, and (MessageHost) the
// boxes they show. The main window implements it; the tools' tests give a fake
// (tests/fake_host.h).
#pragma once

#include <string>
#include <vector>

#include "ide/shared/message_host.h"

namespace editor {
class TTextFileEditor;
}

namespace kovar {

class ToolsHost : public virtual MessageHost {
public:
    // --- editor windows ---
    virtual bool HaveEditor() const = 0; // an active editor window exists
    // The active editor's model (the active pane of the active window), null without one.
    virtual editor::TTextFileEditor *ActiveFileEditor() = 0;
    // The first editor of every editor window (for clearing their error marks).
    virtual std::vector<editor::TTextFileEditor *> AllFileEditors() = 0;
    // Brings the window of an open file to the front, or opens the file in a new window.
    virtual bool OpenEditorFile(const std::string &name, bool evenIfMissing) = 0;
    // Active editor window to the front (restored when minimized), its editor focused.
    virtual void FocusActiveEditor() = 0;
    // Reloads the texts whose files changed on disk; silent: an unmodified text without asking.
    virtual void CheckFileDates(bool silent) = 0;
    virtual void SaveEditorFiles() = 0; // every modified editor saved

    // --- the error panel ---
    // Only shows or hides the error panel widget (the list itself is the error list's).
    virtual void SetErrorPanelVisible(bool visible) = 0;
    // The error list's lines changed (the panel repaints its buttons and texts).
    virtual void ErrorListChanged() = 0;

    // --- the main window while a tool runs ---
    virtual void SetToolBarEnabled(bool enabled) = 0; // off while a tool command runs
    virtual void SetBusyCursor(bool busy) = 0;        // the hour-glass while a tool starts
    virtual void FocusMainWindow() = 0;
};

} // namespace kovar
