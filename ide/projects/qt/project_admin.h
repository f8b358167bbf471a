// TProjectAdmin: the "Project Administration" dialog. Page 0 "New - Edit -Account" edits a
// project's name, directory, main file, set-up and time account; page 1 "Project load/delete"
// holds a notebook with one page per set-up listing its projects. The dialog only mirrors
// TProjectAdminModel (the service's Admin()); "Load" closes it with OK, "Exit" with Cancel.
// It can be driven without exec(): set the fields, call the handlers, read the model.
#pragma once

#include <QDialog>

#include "ide/projects/project_admin_model.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace kit {
class TNotebook;
}

namespace kovar {

class TProjectService;

class TProjectAdmin : public QDialog {
    Q_OBJECT
public:
    explicit TProjectAdmin(TProjectService &service, QWidget *parent = nullptr);

    TProjectAdminModel &Model() { return m_model; }
    void SetPickers(ProjectPickers pickers) { m_pickers = std::move(pickers); }
    // Shows the pop-up help of a help context (a click on an account panel).
    std::function<void(int)> HelpPopup;
    // Shows page 0 or 1 the next time the dialog opens (and at once when it is open).
    void SetPage(int page);
    int Page() const;
    // Fills the lists and the details, as every showing does.
    void FormShow();

    // Handlers (also reached from the buttons and lists).
    void ProjListBoxClick(int page, int index);
    void ProjLoadBtnClick();
    void ProjDelBtnClick();
    void ProjNewBtnClick();
    void ProjSaveBtnClick();
    void CancelBtnClick();
    void DirEditDblClick();
    void MainFileEditDblClick();
    void UpdateBtnClick();
    void ClearAllBtnClick();
    void NameEditChange(const QString &text);
    void CtrlSelectChange(const QString &text);

    // Controls, for the windowed side and tests.
    QLineEdit *NameEdit() const { return m_nameEdit; }
    QLineEdit *DirEdit() const { return m_dirEdit; }
    QLineEdit *MainFileEdit() const { return m_mainFileEdit; }
    QComboBox *CtrlSelect() const { return m_ctrlSelect; }
    QLabel *CurAccText() const { return m_account[0]; }
    QLabel *TotAccText() const { return m_account[1]; }
    QLabel *FirstAccText() const { return m_account[2]; }
    QLabel *LastAccText() const { return m_account[3]; }
    kit::TNotebook *Notebook() const { return m_setupTabs; } // one page per set-up
    QListWidget *ProjListBox(int page) const;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createPageNew(QWidget *page);
    void createPageLoad(QWidget *page);
    void refresh();      // the controls from the model
    void fitSetupTabs(); // the set-up tabs' minimum size for their captions
    void guarded(const std::function<void()> &action);

    TProjectService &m_service;
    TProjectAdminModel &m_model;
    ProjectPickers m_pickers;
    bool m_refreshing = false;
    bool m_closeHandled = false;
    QTabWidget *m_pages = nullptr;
    kit::TNotebook *m_setupTabs = nullptr;
    QListWidget *m_lists[projectPages] = {};
    QLineEdit *m_nameEdit = nullptr, *m_dirEdit = nullptr, *m_mainFileEdit = nullptr;
    QComboBox *m_ctrlSelect = nullptr;
    QLabel *m_account[4] = {};
};

} // namespace kovar
