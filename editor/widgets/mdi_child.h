// The environment's editor window: one MDI child per open file, holding the editor control
// Editor1 and, while split, a second pane on the same text above it. It applies the
// environment's editor options to its panes, carries out the user commands Editor1 hands
// out (indent and unindent the selected lines by one blank, insert keyboard macros 1 to 8),
// asks before a modified text is closed, frees its untitled number when it closes and hands
// its popup menu's commands to the main window (EditorWindowHost).
//
// The window deletes itself when it closes (Qt::WA_DeleteOnClose). Its caption is the
// file's name as the main window sets it (setWindowTitle), "NONAME<n>" for untitled texts.
#pragma once

#include <QMdiSubWindow>

#include "editor/widgets/editor_view.h"

class QAction;
class QMenu;
class QSplitter;

namespace editor {

class EditorWindowHost;

class TMDIChild : public QMdiSubWindow {
    Q_OBJECT

public:
    explicit TMDIChild(EditorWindowHost &host, QWidget *parent = nullptr);
    ~TMDIChild() override;

    TTextFileEditorView *Editor1() const { return m_editor1; }
    // The upper pane while the view is split, else null.
    TTextFileEditorView *SecondEditor() const { return m_secondEditor; }
    // The pane that last had the focus; Editor1 after creation and after the split closed.
    TTextFileEditorView *ActiveEditor() const { return m_activeEditor; }
    bool SplitOn() const { return m_secondEditor != nullptr; }

    // Opens the split view when it is closed, closes it when it is open.
    void ToggleSplit();
    // Applies the main window's options to Editor1 and, when split, the upper pane.
    void ApplyEditorOptions();
    void ApplyOptionsToEditor(TTextFileEditorView &editor);

    // The save question for a modified text ("<caption> has changed, do you wish to save?",
    // Yes / No / Cancel); Unchanged without a question. Changes nothing by itself.
    enum class SaveAnswer { Unchanged, Save, Discard, Cancel };
    SaveAnswer AskToSave() const;
    // Asks and acts on the answer: Yes saves, No lets the text go with the window (it stays
    // modified until then, but no save-all step writes it); true when the window may close.
    bool FormCloseQuery();
    // The text goes unsaved with the window: save-all steps pass it by.
    bool Discarded() const { return m_discarded; }
    void SetDiscarded(bool discarded) { m_discarded = discarded; }

    QMenu *Popup() const { return m_popup; }
    EditorWindowHost &Host() const { return m_host; }

    // Editor1's user commands: 256 indent, 257 unindent, 258..265 macros 1..8.
    void Editor1UserCommand(int command);

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    TTextFileEditorView *makePane(bool isEditor1);
    void editorEnter(TTextFileEditorView *pane);
    void editorShowStatus();
    void editor1Error(int mark);
    void shiftSelectedLines(bool indent);
    void buildPopup();
    int clientHeight() const;
    void clientResized(int lowerBefore, int height);
    void formClose();

    EditorWindowHost &m_host;
    QSplitter *m_splitter = nullptr;
    TTextFileEditorView *m_editor1 = nullptr;
    TTextFileEditorView *m_secondEditor = nullptr;
    TTextFileEditorView *m_activeEditor = nullptr;
    QMenu *m_popup = nullptr;
    int m_lastClientHeight = 0;
    bool m_discarded = false;
};

} // namespace editor
