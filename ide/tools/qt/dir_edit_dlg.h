// TDirEditDlg, "Project Path": picks a folder for the options dialogs and the project
// administration. The caller sets the title (ProjName), the edit ProjPath and the folder the
// list starts at, shows it modally and reads ProjPathText() after OK. The list opens expanded
// down to that folder, selected and in view. Choosing a folder in the list, by a click or by
// moving the selection with the keys, puts it into ProjPath; the disabled list beside it shows
// the folder's "*.pas" files.
#pragma once

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeView;
class QFileSystemModel;
class QTimer;

namespace kovar {

class TDirEditDlg : public QDialog {
    Q_OBJECT
public:
    explicit TDirEditDlg(QWidget *parent = nullptr);

    void SetProjName(const std::string &title);
    void SetProjPath(const std::string &path);
    std::string ProjPathText() const;
    // The folder the list shows and selects (the nearest existing one; ProjPath is left alone).
    void SetFolder(const std::string &dir);
    std::string Folder() const { return m_folder; }

    // The folder list's folder changed: ProjPath takes it, the file list follows.
    void DirListBoxChange(const std::string &dir);
    // Lists the folder's "*.pas" files.
    void FormShow();

    QLabel *ProjName = nullptr;
    QLineEdit *ProjPath = nullptr;
    QTreeView *DirListBox = nullptr;
    QListWidget *FileListBox = nullptr;
    QPushButton *OkBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QFileSystemModel *m_dirs = nullptr;
    std::string m_folder;
    bool m_settingFolder = false; // the list is being set, not chosen from
    bool m_revealFolder = false;  // keep the start folder in view while folders are read
    QTimer *m_revealTimer = nullptr;
};

} // namespace kovar
