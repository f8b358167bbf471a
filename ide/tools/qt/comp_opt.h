// TCompOpt, "Project Options": the project's conditional defines and unit paths. Both lists are
// read again from the project file at every showing and written back on OK only: the define in
// the box goes to the top of its list (an empty one too, dropped again at the next showing).
// Without a project file (no project) both lists stay empty and cannot be edited.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "ide/tools/path_lists.h"
#include "ide/tools/qt/sys_opt_dlg.h"

class QComboBox;
class QPushButton;

namespace kovar {

class TCompOpt : public QDialog {
    Q_OBJECT
public:
    explicit TCompOpt(QWidget *parent = nullptr);

    void SetProject(const std::string &projectName, TProjectFile *project);

    void FormShow();
    void OkBtnClick(); // writes both lists, then closes with OK
    void PathBtnClick();
    void PathAddBtnClick();
    void PathDelBtnClick();
    void DefineAddBtnClick();
    void DefineDelBtnClick();

    FolderPicker PickFolder;
    std::function<bool()> AskCreate = AskCreateDirectory;
    const TProjectOptionsModel &Model() const { return m_model; }

    QComboBox *CondBox = nullptr;
    QPushButton *DefineDelBtn = nullptr;
    QPushButton *DefineAddBtn = nullptr;
    QComboBox *UnitPathBox = nullptr;
    QPushButton *PathBtn = nullptr;
    QPushButton *PathDelBtn = nullptr;
    QPushButton *PathAddBtn = nullptr;
    QPushButton *OkBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void readBoxes();
    void fillBoxes();

    std::string m_projectName;
    TProjectFile *m_project = nullptr;
    TProjectOptionsModel m_model;
};

} // namespace kovar
