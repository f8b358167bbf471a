// TMainFileDlg, "Main File": picks a project's main file in the project folder. The caller
// points it at the folder (SetFolder), sets the caption ("MainFile: " and the folder), the
// project name and the current main file, shows it modally and after OK takes Result(): the
// name typed under "New Main-File" when there is one, else the chosen file. The list shows
// the folder's files with the extension of the MainFile text ("*.*" when it has none) and is
// read again whenever one of the two edits loses the focus.
#pragma once

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kovar {

class TMainFileDlg : public QDialog {
    Q_OBJECT
public:
    explicit TMainFileDlg(QWidget *parent = nullptr);

    void SetFolder(const std::string &dir); // the project folder
    const std::string &Folder() const { return m_folder; }
    void SetProjName(const std::string &name);
    void SetMainFile(const std::string &name);

    // Reads the list again with the mask of MainFile's text.
    void FormShow();
    // A file of the list chosen: MainFile takes its full name, NewMainFile is emptied.
    void FileListBox1Click(int row);
    // NewMainFile (made a full name in the folder) when not empty, else MainFile.
    std::string Result() const;

    QLabel *ProjName = nullptr;
    QListWidget *FileListBox1 = nullptr;
    QLineEdit *MainFile = nullptr;
    QLineEdit *NewMainFile = nullptr;
    QPushButton *OkBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::string m_folder;
};

} // namespace kovar
