// The folder picker (see dir_edit_dlg.h).
#include "ide/tools/qt/dir_edit_dlg.h"

#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "ide/tools/qt/dialog_parts.h"
#include "ide/tools/qt/qt_names.h"
#include "platform/file_names.h"

namespace kovar {

TDirEditDlg::TDirEditDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle("Project Path");
    setModal(true);

    ProjName = new QLabel(this);
    ProjPath = new QLineEdit(this);
    m_dirs = new QFileSystemModel(this);
    m_dirs->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_dirs->setRootPath("/");
    DirListBox = new QTreeView(this);
    DirListBox->setModel(m_dirs);
    for (int column = 1; column < m_dirs->columnCount(); ++column)
        DirListBox->hideColumn(column);
    DirListBox->header()->hide();
    FileListBox = new QListWidget(this);
    FileListBox->setEnabled(false);
    const OkCancelRow buttons = MakeOkCancelRow(this, "OK");
    OkBtn = buttons.Ok;
    CancelBtn = buttons.Cancel;

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel("Proj:", this), 0, 0);
    grid->addWidget(ProjName, 0, 1, 1, 2);
    grid->addWidget(ProjPath, 1, 0, 1, 3);
    grid->addWidget(DirListBox, 2, 0, 2, 2);
    grid->addWidget(new QLabel("File contents", this), 2, 2);
    grid->addWidget(FileListBox, 3, 2);
    auto *main = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    left->addLayout(grid);
    left->addLayout(buttons.Row);
    main->addLayout(left, 1);
    main->addLayout(MakeMakerLogo(this));

    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(DirListBox, &QTreeView::clicked, this, [this](const QModelIndex &index) {
        DirListBoxChange(kitFileName(m_dirs->filePath(index)));
    });
}

void TDirEditDlg::SetProjName(const std::string &title)
{
    ProjName->setText(qtText(title));
}

void TDirEditDlg::SetProjPath(const std::string &path)
{
    ProjPath->setText(qtFileName(path));
}

std::string TDirEditDlg::ProjPathText() const
{
    return kitFileName(ProjPath->text());
}

void TDirEditDlg::SetFolder(const std::string &dir)
{
    std::string folder = dir.empty() ? std::string() : kit::expandFileName(dir);
    while (folder.size() > 1 && !kit::directoryExists(folder))
        folder = kit::extractFileDir(folder);
    if (folder.empty())
        folder.assign(1, '/');
    m_folder = folder;
    const QModelIndex index = m_dirs->index(qtFileName(folder));
    DirListBox->setCurrentIndex(index);
    DirListBox->scrollTo(index);
    FormShow();
}

void TDirEditDlg::DirListBoxChange(const std::string &dir)
{
    m_folder = dir;
    ProjPath->setText(qtFileName(dir));
    FormShow();
}

void TDirEditDlg::FormShow()
{
    FileListBox->clear();
    if (m_folder.empty())
        return;
    const QDir dir(qtFileName(m_folder));
    FileListBox->addItems(dir.entryList({"*.pas"}, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void TDirEditDlg::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

} // namespace kovar
