// What an editor window asks of the main window that holds it: the editor options to apply,
// the key tables, the macro texts, the untitled-window numbers, the status and buttons, the
// error list and the file commands of its popup menu. The IDE's main window implements it;
// every member has a default body, so tests override only what they need.
#pragma once

#include <QFont>
#include <string>

namespace editor {

class TEditorController;
class TMDIChild;

class EditorWindowHost {
public:
    virtual ~EditorWindowHost() = default;

    // --- Options applied to each pane (ApplyEditorOptions) ---
    virtual int TabSize() const { return 8; }
    virtual bool ApplyEditorFont() const { return false; }  // the panes take EditorFont()
    virtual QFont EditorFont() const { return QFont(QStringLiteral("Courier New"), 10); }
    virtual TEditorController *MainController() { return nullptr; }  // null: the pane's own
    virtual bool RealTabs() const { return false; }   // the "Realtabs" menu item is checked
    virtual bool SmartTabs() const { return false; }  // the "Smarttabs" menu item is checked
    virtual bool AutoIndent() const { return true; }     // AutoindentChk
    virtual bool CreateBackup() const { return false; }  // CreatebackupChk
    virtual bool ScrollCaret() const { return false; }   // ScrollCaretChk

    // The text of keyboard macro row 1..19 (empty when the row is empty).
    virtual std::string MacroText(int /*row*/) const { return {}; }
    // Frees untitled number n (0..255) of "NONAME<n>" for the next new text.
    virtual void ClearUntitledNumber(int /*n*/) {}

    // --- Status ---
    virtual void UpdateStatusBar() {}
    virtual void UpdateButtons() {}
    // A click beside error mark n in the margin of a window's editor.
    virtual void GetNextError(int /*n*/) {}
    // Keyword help for the word at the active editor's caret (middle double click).
    virtual void HelpSyntaxClick() {}

    // --- Closing ---
    // "Yes" to the save question: save the window's text as the Save command does (an
    // untitled text through Save As). False when it was not saved: the window stays open.
    virtual bool SaveEditorWindow(TMDIChild & /*window*/) { return false; }
    virtual void ChildClosed(TMDIChild & /*window*/) {}

    // --- The popup menu's file commands (they act on the active editor window) ---
    virtual void InsertFile1Click() {}
    virtual void SaveItemClick() {}
    virtual void SaveAsItemClick() {}
    virtual void SaveBlockItemClick() {}
    virtual void CloseFile1Click() {}
    virtual void PrintItemClick() {}
};

} // namespace editor
