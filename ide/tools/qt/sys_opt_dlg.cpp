// The system-options dialog (see sys_opt_dlg.h).
#include "ide/tools/qt/sys_opt_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "ide/shared/help_context.h"
#include "ide/tools/qt/dialog_parts.h"
#include "ide/tools/qt/dir_edit_dlg.h"
#include "ide/tools/qt/guarded.h"
#include "ide/tools/qt/qt_names.h"
#include "ide/tools/tool_table.h"
#include "platform/file_names.h"
#include "platform/message_box.h"

namespace kovar {

// Holds the system-options dialog and the combo and folder-picking helpers it is built on. Each
// path button follows the same round: ReadCombo takes the typed text into the model's ComboList,
// the model changes, and FillCombo shows the result. The model is loaded from the set-up file at
// every showing and saved on OK, while the two check boxes write straight into the shared options.
FolderPicker DirEditDlgPicker(QWidget *parent, std::function<std::string()> homeFolder)
{
    return [parent, homeFolder](std::string &path, const std::string &title) {
        TDirEditDlg dialog(parent);
        dialog.SetProjName(title);
        if (path.empty()) {
            const std::string home = homeFolder ? homeFolder() : std::string();
            // A home folder that does not exist, or none at all, falls back to the current folder.
            dialog.SetFolder(kit::directoryExists(home) ? home : kit::expandFileName(""));
            // SetFolder leaves the edit alone, so the folder it settled on is copied there; OK
            // without a further choice then returns that folder.
            dialog.SetProjPath(dialog.Folder());
        } else {
            // The edit keeps the caller's path even if it does not exist: for "/a/b/c" with only
            // "/a/b" on disk, the list opens at "/a/b" and the edit still says "/a/b/c".
            dialog.SetProjPath(path);
            dialog.SetFolder(path);
        }
        if (dialog.exec() != QDialog::Accepted)
            return false;
        path = dialog.ProjPathText();
        return true;
    };
}

void ReadCombo(const QComboBox *box, ComboList &list)
{
    // Only the text is read back, as the items change through the model alone.
    list.Text = kitFileName(box->currentText());
}

void FillCombo(QComboBox *box, const ComboList &list)
{
    const QSignalBlocker block(box);
    box->clear();
    for (const std::string &item : list.Items)
        box->addItem(qtFileName(item));
    // Must come after the items: the first one added to an empty combo becomes current and puts
    // its own text in the edit.
    box->setEditText(qtFileName(list.Text));
}

bool AskCreateDirectory()
{
    return kit::messageBox("Create new directory?", boxCaption, kit::MsgButtons::YesNo,
                           kit::MsgIcon::Question) == kit::MsgAnswer::Yes;
}

bool PickListFolder(const FolderPicker &pick, const std::string &title, ComboList &list,
                    const std::function<bool()> &askCreate)
{
    // The picker works on a copy, so a cancelled choice leaves the list as it was.
    std::string path = list.Text;
    if (!pick || !pick(path, title) || path.empty())
        return false;
    list.Text = ChosenFolder(path, askCreate);
    return true;
}

TSysOptDlg::TSysOptDlg(ToolsState &state, QWidget *parent) : QDialog(parent), m_state(state)
{
    setWindowTitle("System Options");
    setProperty(helpTopicProperty, QStringLiteral("systemoptions")); // the help page F1 shows
    setModal(true);
    // The project folder is looked up when the picker opens, not now, so a project loaded later is
    // respected.
    PickFolder = DirEditDlgPicker(this, [this] { return m_state.ProjectDir; });

    auto *visibility = new QGroupBox("Visibility", this);
    ShowCompileChk = new QCheckBox("show Compiler", visibility);
    ShowAssembleChk = new QCheckBox("show Assembler", visibility);
    auto *visibilityLayout = new QVBoxLayout(visibility);
    visibilityLayout->addWidget(ShowCompileChk);
    visibilityLayout->addWidget(ShowAssembleChk);

    const PathListGroup paths = MakePathListGroup(this, 40);
    UnitPathBox = paths.Paths;
    PathBtn = paths.Pick;
    PathDelBtn = paths.Delete;
    PathAddBtn = paths.Add;

    const OkCancelRow buttons = MakeOkCancelRow(this, "Ok");
    OkBtn = buttons.Ok;
    CancelBtn = buttons.Cancel;
    auto *main = new QVBoxLayout(this);
    main->addWidget(visibility);
    main->addWidget(paths.Box);
    main->addLayout(buttons.Row);

    // The boxes act at once: the tool starts read the options, not the dialog.
    connect(ShowCompileChk, &QCheckBox::toggled, this,
            [this](bool on) { m_state.Options.ShowCompile = on; });
    connect(ShowAssembleChk, &QCheckBox::toggled, this,
            [this](bool on) { m_state.Options.ShowAssemble = on; });
    connectGuarded(PathBtn, this, &TSysOptDlg::PathBtnClick);
    connectGuarded(PathAddBtn, this, &TSysOptDlg::PathAddBtnClick);
    connectGuarded(PathDelBtn, this, &TSysOptDlg::PathDelBtnClick);
    connectGuarded(OkBtn, this, &TSysOptDlg::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TSysOptDlg::SetFiles(const std::string &setupName, TSetupFile *setup, TProjectFile *project)
{
    // Only pointers are kept, so both files must stay alive while the dialog uses them. The boxes
    // change at the next FormShow, not here.
    m_setupName = setupName;
    m_setup = setup;
    m_project = project;
}

void TSysOptDlg::FormShow()
{
    // If this changes the box, toggled fires and stores the value the option already has.
    ShowCompileChk->setChecked(m_state.Options.ShowCompile);
    ShowAssembleChk->setChecked(m_state.Options.ShowAssemble);
    // Starting from an empty model drops edits left over from a cancelled showing.
    m_model = TSystemPathsModel{};
    if (m_setup)
        m_model.Load(*m_setup);
    FillCombo(UnitPathBox, m_model.Paths);
    // Without a set-up file nothing would hold the paths.
    for (QWidget *w :
         std::initializer_list<QWidget *>{UnitPathBox, PathBtn, PathDelBtn, PathAddBtn})
        w->setEnabled(m_setup != nullptr);
    setWindowTitle(qtText("System Paths [" + m_setupName + "]"));
}

void TSysOptDlg::OkBtnClick()
{
    if (m_setup) {
        // Save needs a project file to write to; without a project this temporary takes that part
        // and is then discarded.
        TProjectFile none;
        m_model.Save(*m_setup, m_project ? *m_project : none);
    }
    // Reached only if saving did not throw. On an exception the guarded click shows the message
    // and the dialog stays open with its entries.
    accept();
}

void TSysOptDlg::PathBtnClick()
{
    // Taken first so that the picker starts at what is typed now, not at the text of the last
    // fill.
    ReadCombo(UnitPathBox, m_model.Paths);
    if (PickListFolder(PickFolder, "System Paths", m_model.Paths, AskCreate))
        FillCombo(UnitPathBox, m_model.Paths);
}

void TSysOptDlg::PathAddBtnClick()
{
    ReadCombo(UnitPathBox, m_model.Paths);
    m_model.Paths.AddClick();
    FillCombo(UnitPathBox, m_model.Paths);
}

void TSysOptDlg::PathDelBtnClick()
{
    ReadCombo(UnitPathBox, m_model.Paths);
    m_model.Paths.DeleteClick();
    FillCombo(UnitPathBox, m_model.Paths);
}

void TSysOptDlg::showEvent(QShowEvent *event)
{
    // Runs before the base class handles the event, so the boxes hold current values when the
    // dialog appears.
    FormShow();
    QDialog::showEvent(event);
}

} // namespace kovar
