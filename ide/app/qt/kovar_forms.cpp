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

constexpr const char *kProductVers = "Rev 2.2";

} // namespace

TKovarForms::TKovarForms(ProjectDialogs *projectDialogs)
    : m_mainForm(std::make_unique<TMainForm>())
{
    TMainForm &form = *m_mainForm;
    MainState &state = form.State();
    auto projects = std::make_unique<ProjectServicePort>(state, form, &form, projectDialogs);
    m_projects = projects.get();
    form.SetProjects(std::move(projects));

    m_varListDlg = new TVarListDlg(state, &form);
    m_infoDlg = new TInfoDlg(state, form, *m_varListDlg, &form);
    m_mdiAbout = new TMdiAbout(&form);
    m_signon = new TSignon(&form);
    m_prnDlg = new TPrnDlg(&form);
    m_varListDlg->SetPrnDlg(m_prnDlg); // the RAM map prints with the main window's options
    m_calc = new TCalc(state, form, &form);
    m_charSetDlg = new TCharSetDlg(state, form, &form);
    m_macroEdit = new TMacroEdit(state, form.Controller().Processor(), &form);
    m_compOpt = new TCompOpt(&form);
    m_sysOptDlg = new TSysOptDlg(state, &form);
    wire();
}

TKovarForms::~TKovarForms() = default;

void TKovarForms::wire()
{
    TMainForm &form = *m_mainForm;
    UtilityCommands &utility = form.Utility();
    utility.InfoBtnClick = [this] { m_mainForm->Prompts.execDialog(*m_infoDlg); };
    utility.CalcBtnClick = [this] { m_mainForm->Prompts.execDialog(*m_calc); };
    utility.CharTabBtnClick = [this] { m_mainForm->Prompts.execDialog(*m_charSetDlg); };
    utility.MacroItemClick = [this] { m_mainForm->Prompts.execDialog(*m_macroEdit); };
    utility.About1Click = [this] {
        m_mdiAbout->SetProductVers(kProductVers);
        m_mainForm->Prompts.execDialog(*m_mdiAbout);
    };
    utility.LoadMacros = [this](const std::string &) { m_macroEdit->LoadMacros(); };
    utility.MacroText = [this](int row) { return m_macroEdit->Macros().Row(row).Text; };
    utility.PrintItemClick = [this] {
        editor::TTextFileEditorView *pane = m_mainForm->ActivePane();
        if (!pane)
            return;
        const std::string title = ShortenPath(pane->FileName(), 40);
        EditorPrintSource source(pane->Model(), title);
        RunPrintCommand(source, *m_prnDlg);
    };
    // Both option dialogs keep their lists in the loaded project's files; without a project
    // they show no lists (nothing would hold them), and the system options' boxes still act.
    utility.ProjOptsClick = [this] {
        MainState &state = m_mainForm->State();
        if (state.LoadedProjectKey.empty()) {
            m_compOpt->SetProject("", nullptr);
            m_mainForm->Prompts.execDialog(*m_compOpt);
            return;
        }
        TProjectFile project(state.ProjectFile);
        m_compOpt->SetProject(state.ProjName, &project);
        m_mainForm->Prompts.execDialog(*m_compOpt);
        m_compOpt->SetProject(state.ProjName, nullptr);
    };
    utility.Systemoptions1Click = [this] {
        MainState &state = m_mainForm->State();
        if (state.LoadedProjectKey.empty()) {
            m_sysOptDlg->SetFiles("", nullptr, nullptr);
            m_mainForm->Prompts.execDialog(*m_sysOptDlg);
            return;
        }
        const std::string setupName = SetupOfKey(state.LoadedProjectKey);
        TSetupFile setup(setupName);
        TProjectFile project(state.ProjectFile);
        m_sysOptDlg->SetFiles(setupName, &setup, &project);
        m_mainForm->Prompts.execDialog(*m_sysOptDlg);
        m_sysOptDlg->SetFiles(setupName, nullptr, nullptr);  // the files end here
    };
    m_signon->SetRevision(kProductVers);
    form.SetSplash(m_signon);
}

} // namespace kovar
