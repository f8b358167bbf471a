// TMacroEdit ("Kovar32 Macro Editor [language]"): the keyboard macros of the loaded project's
// language in a grid of 19 rows, a hot-key field and a text field to edit one row, "store item"
// and "save all". The main window's command processor gets each macro's hot key as editor user
// command 257 + row; the main window calls LoadMacros at each project load, the dialog at each
// showing, and a save registers the stored rows' keys at once.
#pragma once

#include <QDialog>
#include <QString>
#include <string>

#include "ide/utility/macro_table.h"

class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace kovar {

struct ToolsState;
class THotKeyEdit;

class TMacroEdit : public QDialog {
    Q_OBJECT
public:
    TMacroEdit(const ToolsState &tools, editor::TCommandProcessor &processor,
               QWidget *parent = nullptr);

    void LoadMacros(); // of the set-up's language (ToolsState::LanguageName)
    // Writes the rows; stored rows take effect at once (their hot keys are registered). A file
    // that cannot be written is told, and nothing changes: false.
    bool SaveMacros();
    void StoreMacroItem(); // the hot-key field and the text into the current row
    const TMacroTable &Macros() const { return m_table; }
    // The text a macro command (258 .. 276) inserts, empty for any other.
    const std::string &TextOfCommand(std::uint16_t command) const;

    void FormShow();
    bool FormClose(); // false when the dialog stays open (a save the user asked for failed)
    void MacroTableSelectCell(int row);
    void MacroTextExit();
    void HotKeyEditEnter();
    void HotKeyEditExit();
    void SaveAllBtnClick();

    bool ItemChanged() const { return m_itemChanged; }
    bool HotKeysChanged() const { return m_hotKeysChanged; }
    int CurrentRow() const { return m_currentRow; }

    QTableWidget *MacroTable() const { return m_grid; }
    THotKeyEdit *HotKeyEdit() const { return m_hotKeyEdit; }
    QPlainTextEdit *MacroText() const { return m_macroText; }
    QPushButton *ItemStoreBtn() const { return m_itemStoreBtn; }
    QPushButton *SaveAllBtn() const { return m_saveAllBtn; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillGrid();
    void showRow(int row);
    bool askItemChanged(); // "Item changed! Save it?": Yes stores the row shown so far
    void limitMacroText();
    void dropStoredRows(); // back to the rows whose hot keys are registered

    const ToolsState &m_tools;
    editor::TCommandProcessor &m_processor;
    TMacroTable m_table;
    TMacroTable m_working; // the rows as loaded or saved: those the registered keys run
    bool m_itemChanged = false;
    bool m_hotKeysChanged = false;
    editor::KeyChord m_oldHotKey;
    int m_currentRow = 1;
    std::string m_shownText;
    bool m_filling = false;
    QString m_typedBefore; // the text field's text before the last change
    QTableWidget *m_grid = nullptr;
    THotKeyEdit *m_hotKeyEdit = nullptr;
    QPlainTextEdit *m_macroText = nullptr;
    QPushButton *m_itemStoreBtn = nullptr, *m_saveAllBtn = nullptr;
};

} // namespace kovar
