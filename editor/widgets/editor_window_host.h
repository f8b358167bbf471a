// What an editor window asks of the main window that holds it: the editor options to apply,
// the key tables, the macro texts, the untitled-window numbers, the status and buttons, the
// error list and the file commands of its popup menu. The IDE's main window implements it,
// the window's tests give a fake; every member is pure, so none is left out by mistake.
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
    virtual int TabSize() const = 0;
    virtual bool ApplyEditorFont() const = 0; // the panes take EditorFont()
    virtual QFont EditorFont() const = 0;
    virtual TEditorController *MainController() = 0; // null: the pane's own
    virtual bool RealTabs() const = 0;               // the "Realtabs" menu item is checked
    virtual bool SmartTabs() const = 0;              // the "Smarttabs" menu item is checked
    virtual bool AutoIndent() const = 0;             // AutoindentChk
    virtual bool CreateBackup() const = 0;           // CreatebackupChk
    virtual bool ScrollCaret() const = 0;            // ScrollCaretChk

    // The text of keyboard macro row 1..19 (empty when the row is empty).
    virtual std::string MacroText(int row) const = 0;
    // Frees untitled number n (0..255) of "NONAME<n>" for the next new text.
    virtual void ClearUntitledNumber(int n) = 0;

    // --- Status ---
    virtual void UpdateStatusBar() = 0;
    virtual void UpdateButtons() = 0;
    // A click beside error mark n in the margin of a window's editor.
    virtual void GetNextError(int n) = 0;
    // Keyword help for the word at the active editor's caret (middle double click).
    virtual void HelpSyntaxClick() = 0;

    // --- Closing ---
    // "Yes" to the save question: save the window's text as the Save command does (an
    // untitled text through Save As). False when it was not saved: the window stays open.
    virtual bool SaveEditorWindow(TMDIChild &window) = 0;
    // The window closed (its untitled number is free already).
    virtual void ChildClosed(TMDIChild &window) = 0;

    // --- The popup menu's file commands (they act on the active editor window) ---
    virtual void InsertFile1Click() = 0;
    virtual void SaveItemClick() = 0;
    virtual void SaveAsItemClick() = 0;
    virtual void SaveBlockItemClick() = 0;
    virtual void CloseFile1Click() = 0;
    virtual void PrintItemClick() = 0;
};

} // namespace editor
