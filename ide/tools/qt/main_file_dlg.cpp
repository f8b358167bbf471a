// The main-file picker (see main_file_dlg.h).
#include "ide/tools/qt/main_file_dlg.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ide/shared/help_context.h"
#include "ide/tools/path_lists.h"
#include "ide/tools/qt/dialog_parts.h"
#include "ide/tools/qt/qt_names.h"
#include "platform/file_names.h"

namespace kovar {

// Lets the user choose a main file from a folder listing or type a new name. The listing depends
// on two things, the folder and the extension in the MainFile edit, so FormShow runs again
// whenever either is set. A click in the list fills MainFile and empties NewMainFile, and Result
// weighs the two edits against each other once the dialog has closed.
TMainFileDlg::TMainFileDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle("Main File");
    setProperty(helpTopicProperty, QStringLiteral("mainfilepicker")); // the help page F1 shows
    setModal(true);
    ProjName = new QLabel(this);
    FileListBox1 = new QListWidget(this);
    MainFile = new QLineEdit(this);
    NewMainFile = new QLineEdit(this);
    const OkCancelRow buttons = MakeOkCancelRow(this, "OK");
    OkBtn = buttons.Ok;
    CancelBtn = buttons.Cancel;

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel("Proj:", this), 0, 0);
    grid->addWidget(ProjName, 0, 1);
    grid->addWidget(MainFile, 1, 0, 1, 2);
    grid->addWidget(FileListBox1, 2, 0, 1, 2);
    grid->addWidget(new QLabel("New Main-File", this), 3, 0, 1, 2);
    grid->addWidget(NewMainFile, 4, 0, 1, 2);
    auto *left = new QVBoxLayout;
    left->addLayout(grid);
    left->addLayout(buttons.Row);
    auto *main = new QHBoxLayout(this);
    main->addLayout(left, 1);
    main->addLayout(MakeMakerLogo(this));

    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(FileListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row is -1 when the list loses its current item, which is not a choice.
        if (row >= 0)
            FileListBox1Click(row);
    });
    connect(MainFile, &QLineEdit::editingFinished, this, &TMainFileDlg::FormShow);
    connect(NewMainFile, &QLineEdit::editingFinished, this, &TMainFileDlg::FormShow);
}

void TMainFileDlg::SetFolder(const std::string &dir)
{
    // An empty folder stays empty, and FormShow then lists nothing.
    m_folder = dir.empty() ? std::string() : kit::expandFileName(dir);
    // FileListBox1Click joins folder and item text directly, so "/work/demo" must become
    // "/work/demo/" to give "/work/demo/main.pas".
    if (!m_folder.empty() && m_folder.back() != '/')
        m_folder += '/';
    FormShow();
}

void TMainFileDlg::SetProjName(const std::string &name) { ProjName->setText(qtText(name)); }

void TMainFileDlg::SetMainFile(const std::string &name)
{
    MainFile->setText(qtFileName(name));
    FormShow();
}

void TMainFileDlg::FormShow()
{
    // Clearing and refilling can change the current row; without the blocker that would count as a
    // click and overwrite MainFile.
    const QSignalBlocker block(FileListBox1);
    FileListBox1->clear();
    if (m_folder.empty())
        return;
    const QString mask = qtFileName(MainFileMask(kitFileName(MainFile->text())));
    const QDir dir(qtFileName(m_folder));
    FileListBox1->addItems(dir.entryList({mask}, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void TMainFileDlg::FileListBox1Click(int row)
{
    const QListWidgetItem *item = FileListBox1->item(row);
    if (!item)
        return;
    // Setting the text from code does not emit editingFinished, so the list is not rebuilt while
    // its own click is being handled.
    MainFile->setText(qtFileName(m_folder) + item->text());
    // A typed name takes precedence in Result, so a leftover one would override the file just
    // clicked.
    NewMainFile->clear();
}

std::string TMainFileDlg::Result() const
{
    std::string typed = kitFileName(NewMainFile->text().trimmed());
    // A bare name is taken relative to the project folder, not the current one: "new.pas" in
    // "/work/demo/" becomes "/work/demo/new.pas".
    if (!typed.empty() && !kit::isAbsolutePath(typed) && !m_folder.empty())
        typed = kit::expandFileName(typed, m_folder);
    return MainFileChoice(typed, kitFileName(MainFile->text()));
}

void TMainFileDlg::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

} // namespace kovar
