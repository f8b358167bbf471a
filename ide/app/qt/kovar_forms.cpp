/*
 * Builds the main window and the dialogs behind its commands, and connects them. The constructor
 * first gives the window its project port, then creates the dialogs with the window as parent, and
 * finally wire hands over the utility port and the splash window. From then on control comes back
 * through Utility: a command prepares its dialog and runs it through the main window's Prompts.
 */
#include "ide/app/qt/kovar_forms.h"

#include "editor/widgets/mdi_child.h"
#include "ide/app/qt/main_form.h"
#include "ide/app/qt/project_service_port.h"
#include "ide/app/shorten_path.h"
#include "ide/projects/qt/info_dlg.h"
#include "ide/projects/qt/var_list_dlg.h"
#include "ide/tools/qt/comp_opt.h"
#include "ide/tools/qt/sys_opt_dlg.h"
#include "ide/tools/settings_files.h"
#include "ide/utility/editor_print_source.h"
#include "ide/utility/macro_table.h"
#include "ide/utility/qt/calc.h"
#include "ide/utility/qt/char_set_dlg.h"
#include "ide/utility/qt/macro_edit.h"
#include "ide/utility/qt/mdi_about.h"
#include "ide/utility/qt/prn_dlg.h"
#include "ide/utility/qt/signon.h"
#include "platform/file_names.h"

namespace kovar {

namespace {

// Shared by the splash window and the About box, so both show the same revision.
constexpr const char *productRevision = "Rev 2.2";

} // namespace

TKovarForms::TKovarForms(ProjectDialogs *projectDialogs) : m_mainForm(std::make_unique<TMainForm>())
{
    TMainForm &form = *m_mainForm;
    MainState &state = form.State();
    auto projects = std::make_unique<ProjectServicePort>(state, form, &form, projectDialogs);
    // The plain pointer is taken before the move gives the port to the main window; it is valid
    // only while the window keeps that port.
    m_projects = projects.get();
    form.SetProjects(std::move(projects));

    // Created before the info dialog, which takes a reference to it.
    m_varListDlg = new TVarListDlg(state, state, &form);
    m_infoDlg = new TInfoDlg(state, state, form, *m_varListDlg, &form);
    m_mdiAbout = new TMdiAbout(&form);
    m_signon = new TSignon(&form);
    m_prnDlg = new TPrnDlg(&form);
    m_varListDlg->SetPrnDlg(m_prnDlg); // the RAM map prints with the main window's options
    m_calc = new TCalc(form, &form);
    m_charSetDlg = new TCharSetDlg(form, &form);
    m_macroEdit = new TMacroEdit(state, form.Controller().Processor(), &form);
    m_compOpt = new TCompOpt(&form);
    m_sysOptDlg = new TSysOptDlg(state, &form);
    wire();
}

TKovarForms::~TKovarForms()
{
    m_mainForm.reset(); // its utility port reaches the dialogs this object points to
}

// The utility windows behind the main window's menus and buttons.
class TKovarForms::Utility final : public UtilityPort {
public:
    // The main window owns this port but it refers back to the TKovarForms object, whose dialog
    // pointers it looks up at each call. That object must therefore outlive the port.
    explicit Utility(TKovarForms &forms) : m_forms(forms) {}

    void MacroItemClick() override { show(*m_forms.m_macroEdit); }
    void CalcBtnClick() override { show(*m_forms.m_calc); }
    void CharTabBtnClick() override { show(*m_forms.m_charSetDlg); }
    void About1Click() override
    {
        m_forms.m_mdiAbout->SetProductVers(productRevision);
        show(*m_forms.m_mdiAbout);
    }
    void PrintItemClick() override
    {
        editor::TTextFileEditorView *pane = m_forms.m_mainForm->ActivePane();
        // Without an active pane there is no text to print, and the command does nothing.
        if (!pane)
            return;
        const std::string title = ShortenPath(pane->FileName(), 40);
        EditorPrintSource source(pane->Model(), title);
        RunPrintCommand(source, *m_forms.m_prnDlg);
    }
    void InfoBtnClick() override { show(*m_forms.m_infoDlg); }
    // Both option dialogs keep their lists in the loaded project's files; without a project
    // they show no lists (nothing would hold them), and the system options' boxes still act.
    void ProjOptsClick() override
    {
        MainState &state = m_forms.m_mainForm->State();
        TCompOpt &dialog = *m_forms.m_compOpt;
        if (state.LoadedProjectKey.empty()) {
            dialog.SetProject("", nullptr);
            show(dialog);
            return;
        }
        // The project file lives only until this function returns, so the dialog borrows it just
        // for the time show runs.
        TProjectFile project(state.ProjectFile);
        dialog.SetProject(state.ProjName, &project);
        show(dialog);
        // Takes the pointer back but keeps the name; otherwise the dialog, which lives on, would
        // hold the address of a destroyed object.
        dialog.SetProject(state.ProjName, nullptr);
    }
    void Systemoptions1Click() override
    {
        MainState &state = m_forms.m_mainForm->State();
        TSysOptDlg &dialog = *m_forms.m_sysOptDlg;
        if (state.LoadedProjectKey.empty()) {
            dialog.SetFiles("", nullptr, nullptr);
            show(dialog);
            return;
        }
        // The set-up's name comes from the loaded project's key, so the dialog edits the set-up
        // that project belongs to. Both files are lent as in ProjOptsClick.
        const std::string setupName = SetupOfKey(state.LoadedProjectKey);
        TSetupFile setup(setupName);
        TProjectFile project(state.ProjectFile);
        dialog.SetFiles(setupName, &setup, &project);
        show(dialog);
        dialog.SetFiles(setupName, nullptr, nullptr); // the files end here
    }
    // The name passed in is ignored; the macro dialog decides what it loads.
    void LoadMacros(const std::string &) override { m_forms.m_macroEdit->LoadMacros(); }
    std::string MacroText(int row) const override
    {
        // Returned as a copy, so the caller's text isn't affected by later changes to the table.
        return m_forms.m_macroEdit->Macros().Row(row).Text;
    }

private:
    // Dialogs opened by this class run through this one call, except for printing, where
    // RunPrintCommand is given the dialog.
    void show(QDialog &dialog) { m_forms.m_mainForm->Prompts.execDialog(dialog); }

    TKovarForms &m_forms;
};

void TKovarForms::wire()
{
    TMainForm &form = *m_mainForm;
    // Comes after the dialogs are created, since a command arriving through the port uses their
    // pointers unchecked.
    form.SetUtility(std::make_unique<Utility>(*this));
    m_signon->SetRevision(productRevision);
    form.SetSplash(m_signon);
}

} // namespace kovar
