// TSysAdmin: the "System Administration" dialog. Page "Controls" edits the tool-chain
// set-ups (15 rows, wait boxes, program pickers), page "Tools" has no function yet, page
// "Syntax" edits the keyword dictionaries of the syntax languages. It mirrors TSysAdminModel;
// the language row opens TMaskDlg, the error-file row TErrDefDlg. Closing it offers to save a
// changed language and a changed set-up; one that cannot be written keeps the dialog open.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "ide/projects/setup_admin_model.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTabWidget;

namespace kovar {

class TErrDefDlg;
class TMaskDlg;

class TSysAdmin : public QDialog {
    Q_OBJECT
public:
    TSysAdmin(const ProjectsState &projects, MessageHost &messages, QWidget *parent = nullptr);
    ~TSysAdmin() override;

    TSysAdminModel &Model() { return m_model; }
    TMaskDlg &MaskDlg() { return *m_maskDlg; }
    TErrDefDlg &ErrDefDlg() { return *m_errDefDlg; }
    // Runs a modal dialog and tells whether it ended with OK (tests replace it).
    std::function<bool(QDialog &)> RunDialog;
    // The open dialog of the pickers and the help and template rows:
    // (title, start directory, filter) -> chosen file.
    std::function<std::optional<std::string>(const std::string &, const std::string &,
                                             const std::string &)>
        PickFile;

    void FormShow();
    bool FormClose(); // false when a changed set-up or language could not be written

    // Handlers.
    void CtrlLoadBtnClick();
    void CtrlNewBtnClick();
    void CtrlNameEditExit();
    void CtrlDelBtnClick();
    void CtrlSaveBtnClick();
    void CtrlStoreBtnClick();
    void ControlBoxClick(int row);
    void PickerClick(int row); // the program pickers: rows 0..9 and 14
    void LngLoadBtnClick();
    void LngNewBtnClick();
    void LngNameEditExit();
    void LngDelBtnClick();
    void SyntaxBoxDblClick();
    void SyntStoreBtnClick();
    void SyntDelBtnClick();
    void SyntSaveBtnClick();
    void ColorGridClick(int color); // index into the 16 colours
    void NormBtnClick();

    // Controls, for tests.
    QTabWidget *NoteBook() const { return m_noteBook; }
    QComboBox *CtrlSelect() const { return m_ctrlSelect; }
    QLineEdit *CtrlNameEdit() const { return m_ctrlNameEdit; }
    QListWidget *ControlBox() const { return m_controlBox; }
    QLineEdit *ControlEdit() const { return m_controlEdit; }
    QCheckBox *WaitBox(int box) const { return m_waits[box]; }
    QComboBox *LangSelect() const { return m_langSelect; }
    QLineEdit *LngNameEdit() const { return m_lngNameEdit; }
    QLineEdit *ExtEdit() const { return m_extEdit; }
    QListWidget *SyntaxBox() const { return m_syntaxBox; }
    QLineEdit *SyntaxEdit() const { return m_syntaxEdit; }
    QRadioButton *NormBtn() const { return m_normBtn; }
    QRadioButton *BoldBtn() const { return m_boldBtn; }
    QRadioButton *ItalicBtn() const { return m_italicBtn; }
    QCheckBox *CaseBtn() const { return m_caseBtn; }
    std::uint32_t EditColor() const { return m_editColor; } // 0x00BBGGRR

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    // A double-click in the language drop-down (the box or its open list) loads the language.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControlsPage(QWidget *page);
    void createToolsPage(QWidget *page);
    void createSyntaxPage(QWidget *page);
    void refreshControls();
    void refreshSyntax();
    void showEditStyle();
    void guarded(const std::function<void()> &action);

    TSysAdminModel m_model;
    std::unique_ptr<TMaskDlg> m_maskDlg;
    std::unique_ptr<TErrDefDlg> m_errDefDlg;
    bool m_refreshing = false;
    std::string m_rowsShownFor; // the set-up whose rows the list shows
    std::uint32_t m_editColor = 0;
    QTabWidget *m_noteBook = nullptr;
    QComboBox *m_ctrlSelect = nullptr;
    QLineEdit *m_ctrlNameEdit = nullptr;
    QListWidget *m_controlBox = nullptr;
    QLineEdit *m_controlEdit = nullptr;
    QCheckBox *m_waits[waitBoxes] = {};
    QComboBox *m_langSelect = nullptr;
    QLineEdit *m_lngNameEdit = nullptr, *m_extEdit = nullptr;
    QListWidget *m_syntaxBox = nullptr;
    QLineEdit *m_syntaxEdit = nullptr;
    QRadioButton *m_normBtn = nullptr, *m_boldBtn = nullptr, *m_italicBtn = nullptr;
    QCheckBox *m_caseBtn = nullptr;
};

} // namespace kovar
