// TKovarForms: the windows of the Kovar32 program, created in their fixed order at start-up
// (the main window first, then the project information, the about box, the set-up and project
// administration, the splash window, printing, calculator, RAM map, character table and
// macros) and wired to the main window's menus and buttons.
#pragma once

#include <memory>

namespace kovar {

class ProjectDialogs;
class TMainForm;
class TMdiAbout;
class TSignon;
class TPrnDlg;
class TCalc;
class TVarListDlg;
class TInfoDlg;
class TCharSetDlg;
class TMacroEdit;
class ProjectServicePort;
class TCompOpt;
class TSysOptDlg;

class TKovarForms {
public:
    // projectDialogs: the project dialogs to use (null: the project area's own).
    explicit TKovarForms(ProjectDialogs *projectDialogs = nullptr);
    ~TKovarForms();

    TMainForm &MainForm() { return *m_mainForm; }
    ProjectServicePort &Projects() { return *m_projects; }
    TMacroEdit &MacroEdit() { return *m_macroEdit; }

private:
    class Utility;
    void wire();

    std::unique_ptr<TMainForm> m_mainForm;
    ProjectServicePort *m_projects = nullptr; // owned by the main form
    TVarListDlg *m_varListDlg = nullptr;      // the dialogs are the main form's children
    TInfoDlg *m_infoDlg = nullptr;
    TMdiAbout *m_mdiAbout = nullptr;
    TSignon *m_signon = nullptr;
    TPrnDlg *m_prnDlg = nullptr;
    TCalc *m_calc = nullptr;
    TCharSetDlg *m_charSetDlg = nullptr;
    TMacroEdit *m_macroEdit = nullptr;
    TCompOpt *m_compOpt = nullptr;
    TSysOptDlg *m_sysOptDlg = nullptr;
};

} // namespace kovar
