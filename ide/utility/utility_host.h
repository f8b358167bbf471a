// What the utility windows ask of the main window: the active editor (the calculator and the
// character table paste into it, printing reads it), the editor options taking effect at once,
// and the pop-up help of a help context. The main window implements it; the utility tests
// give a fake (tests/fake_utility_host.h).
#pragma once

#include <string>

namespace editor {
class TTextFileEditor;
}

namespace kovar {

class UtilityHost {
public:
    virtual ~UtilityHost() = default;

    virtual bool HaveEditor() const = 0; // an active editor window exists
    // The active editor's model (the active pane of the active window), null without one.
    virtual editor::TTextFileEditor *ActiveFileEditor() = 0;
    // Inserts the text at the active editor's caret (nothing without one).
    virtual void InsertIntoEditor(const std::string &text) = 0;
    // The editor-option check boxes changed: every open editor takes them at once.
    virtual void ApplyEditorOptions() = 0;
    virtual void ShowHintsChanged() = 0; // the show-hints box changed: every window follows
    virtual void ContextHelpPopup(int helpContext) = 0; // the pop-up help of a help context
};

} // namespace kovar
