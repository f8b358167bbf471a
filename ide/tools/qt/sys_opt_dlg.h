// TSysOptDlg, "System Options": the two progress-window boxes and the set-up's system paths.
// The boxes edit the main window's options directly, so a change acts at once, whichever
// button closes the dialog. The path list is read again at every showing and written, on OK
// only, into [System Paths] of the set-up file and of the project file.
//
// The caller names the set-up (that of the loaded project) and the two files with SetFiles;
// without them (no project) the path list stays empty and cannot be edited.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "ide/tools/path_lists.h"
#include "ide/tools/tools_state.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace kovar {

// Shows the folder picker for a path with a title; false when it was cancelled. The default
// shows TDirEditDlg modally; tests put their own in place. An empty path starts the picker at
// the folder homeFolder gives (the project's), else at the current folder, and that folder is
// the one chosen unless the user picks another.
using FolderPicker = std::function<bool(std::string &path, const std::string &title)>;
FolderPicker DirEditDlgPicker(QWidget *parent, std::function<std::string()> homeFolder = nullptr);

// Reads and writes a combo box as a ComboList.
void ReadCombo(const QComboBox *box, ComboList &list);
void FillCombo(QComboBox *box, const ComboList &list);
// Asks the picker for a folder, starting at the list's text, which then becomes the chosen
// folder (see ChosenFolder); false, the list unchanged, when nothing was chosen.
bool PickListFolder(const FolderPicker &pick, const std::string &title, ComboList &list,
                    const std::function<bool()> &askCreate);
// "Create new directory?" with Yes and No in a message box: the folder buttons' askCreate.
bool AskCreateDirectory();

class TSysOptDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSysOptDlg(ToolsState &state, QWidget *parent = nullptr);

    void SetFiles(const std::string &setupName, TSetupFile *setup, TProjectFile *project);

    void FormShow();
    void OkBtnClick(); // writes the paths, then closes with OK
    void PathBtnClick();
    void PathAddBtnClick();
    void PathDelBtnClick();

    FolderPicker PickFolder;
    std::function<bool()> AskCreate = AskCreateDirectory;
    const TSystemPathsModel &Model() const { return m_model; }

    QCheckBox *ShowCompileChk = nullptr;
    QCheckBox *ShowAssembleChk = nullptr;
    QComboBox *UnitPathBox = nullptr;
    QPushButton *PathBtn = nullptr;
    QPushButton *PathDelBtn = nullptr;
    QPushButton *PathAddBtn = nullptr;
    QPushButton *OkBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    ToolsState &m_state;
    std::string m_setupName;
    TSetupFile *m_setup = nullptr;
    TProjectFile *m_project = nullptr;
    TSystemPathsModel m_model;
};

} // namespace kovar
