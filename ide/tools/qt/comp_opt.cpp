// The project-options dialog (see comp_opt.h).
#include "ide/tools/qt/comp_opt.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ide/shared/help_context.h"
#include "ide/tools/qt/dialog_parts.h"
#include "ide/tools/qt/guarded.h"
#include "ide/tools/qt/qt_names.h"
#include "platform/file_names.h"

namespace kovar {

// Edits a project's conditional defines and unit paths in two combo boxes on top of a
// TProjectOptionsModel. The list buttons share one cycle: readBoxes brings the boxes into the
// model, the model changes its list, and fillBoxes shows the result. Only OkBtnClick saves the
// model to the project file, so Cancel leaves that file's lists alone. SetProject has to come
// before the dialog is shown, because showEvent loads through FormShow, and the project must stay
// alive while the dialog uses it.
TCompOpt::TCompOpt(QWidget *parent) : QDialog(parent)
{
    setWindowTitle("Project Options");
    setProperty(helpTopicProperty, QStringLiteral("projectoptions")); // the help page F1 shows
    setModal(true);
    // The project file lies in the project's folder.
    PickFolder = DirEditDlgPicker(this, [this] {
        // Evaluated when the picker calls it, since m_project is set only later by SetProject;
        // without a project the folder is empty.
        return m_project ? kit::extractFileDir(m_project->FileName()) : std::string();
    });

    auto *defines = new QGroupBox("actual conditional compile", this);
    CondBox = EditableCombo(defines);
    DefineDelBtn = new QPushButton("Delete", defines);
    DefineAddBtn = new QPushButton("Add", defines);
    auto *defineLayout = new QGridLayout(defines);
    defineLayout->addWidget(new QLabel("$DEFINE xxxx", defines), 0, 0);
    defineLayout->addWidget(CondBox, 0, 1, 1, 2);
    defineLayout->addWidget(DefineDelBtn, 1, 1);
    defineLayout->addWidget(DefineAddBtn, 1, 2);

    const PathListGroup paths = MakePathListGroup(this, 30);
    UnitPathBox = paths.Paths;
    PathBtn = paths.Pick;
    PathDelBtn = paths.Delete;
    PathAddBtn = paths.Add;

    const OkCancelRow buttons = MakeOkCancelRow(this, "Ok");
    OkBtn = buttons.Ok;
    CancelBtn = buttons.Cancel;
    auto *main = new QVBoxLayout(this);
    main->addWidget(defines);
    main->addWidget(paths.Box);
    main->addLayout(buttons.Row);

    connectGuarded(DefineAddBtn, this, &TCompOpt::DefineAddBtnClick);
    connectGuarded(DefineDelBtn, this, &TCompOpt::DefineDelBtnClick);
    connectGuarded(PathBtn, this, &TCompOpt::PathBtnClick);
    connectGuarded(PathAddBtn, this, &TCompOpt::PathAddBtnClick);
    connectGuarded(PathDelBtn, this, &TCompOpt::PathDelBtnClick);
    connectGuarded(OkBtn, this, &TCompOpt::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Only remembers the project; the boxes and the title follow at the next FormShow. A null project
// is allowed and gives empty, disabled lists.
void TCompOpt::SetProject(const std::string &projectName, TProjectFile *project)
{
    m_projectName = projectName;
    m_project = project;
}

void TCompOpt::readBoxes()
{
    // Only the edit text is fetched: the define list changes in the model alone, so its items
    // there are already current.
    m_model.Defines.Text = kitText(CondBox->currentText());
    ReadCombo(UnitPathBox, m_model.UnitPaths);
}

void TCompOpt::fillBoxes()
{
    {
        // Keeps clear and addItem from sending change signals while the list is half built.
        const QSignalBlocker block(CondBox);
        CondBox->clear();
        for (const std::string &item : m_model.Defines.Items)
            CondBox->addItem(qtText(item));
        // Set last, because Qt selects the first item added to an empty combo box and shows its
        // text. With Items {"DEBUG"} and an empty Text the box would otherwise show DEBUG.
        CondBox->setEditText(qtText(m_model.Defines.Text));
    }
    FillCombo(UnitPathBox, m_model.UnitPaths);
}

void TCompOpt::FormShow()
{
    // A fresh model drops what a cancelled showing left behind, also when there is no project to
    // load from.
    m_model = TProjectOptionsModel{};
    if (m_project)
        m_model.Load(*m_project);
    fillBoxes();
    // Without a project file nothing would hold the lists.
    for (QWidget *w : std::initializer_list<QWidget *>{
             CondBox, DefineDelBtn, DefineAddBtn, UnitPathBox, PathBtn, PathDelBtn, PathAddBtn})
        w->setEnabled(m_project != nullptr);
    setWindowTitle(qtText("Project Options [" + m_projectName + "]"));
}

void TCompOpt::OkBtnClick()
{
    // Takes in a define that was typed but not added, which Save then puts at the top of the list.
    readBoxes();
    if (m_project)
        m_model.Save(*m_project);
    fillBoxes();
    accept();
}

void TCompOpt::PathBtnClick()
{
    readBoxes();
    // The boxes are rebuilt only when the pick reports success; otherwise they stay as the user
    // left them.
    if (PickListFolder(PickFolder, "Units", m_model.UnitPaths, AskCreate))
        fillBoxes();
}

void TCompOpt::PathAddBtnClick()
{
    readBoxes();
    m_model.UnitPaths.AddClick();
    fillBoxes();
}

void TCompOpt::PathDelBtnClick()
{
    // The model's text may be older than the box, and DeleteClick would then remove the wrong
    // item.
    readBoxes();
    m_model.UnitPaths.DeleteClick();
    fillBoxes();
}

void TCompOpt::DefineAddBtnClick()
{
    // AddClick leaves the text in place, so the added define still shows in the box afterwards.
    readBoxes();
    m_model.Defines.AddClick();
    fillBoxes();
}

void TCompOpt::DefineDelBtnClick()
{
    readBoxes();
    m_model.Defines.DeleteClick();
    fillBoxes();
}

void TCompOpt::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

} // namespace kovar
