// The folder picker (see dir_edit_dlg.h).
#include "ide/tools/qt/dir_edit_dlg.h"

#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "ide/shared/help_context.h"
#include "ide/tools/qt/dialog_parts.h"
#include "ide/tools/qt/qt_names.h"
#include "platform/file_names.h"

namespace kovar {

namespace {

// Is dir the folder itself or one of the folders above it?
bool isFolderOrAbove(const std::string &dir, const std::string &folder)
{
    if (dir == folder || dir == "/")
        return true;
    return folder.size() > dir.size() && folder.compare(0, dir.size(), dir) == 0 &&
           folder[dir.size()] == '/';
}

} // namespace

TDirEditDlg::TDirEditDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle("Project Path");
    setProperty(helpTopicProperty, QStringLiteral("folderpicker")); // the help page F1 shows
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
    // A folder is chosen by a click or by moving the selection with the keyboard.
    connect(DirListBox, &QTreeView::clicked, this, [this](const QModelIndex &index) {
        DirListBoxChange(kitFileName(m_dirs->filePath(index)));
    });
    connect(DirListBox->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &index) {
                if (!m_settingFolder && index.isValid())
                    DirListBoxChange(kitFileName(m_dirs->filePath(index)));
            });
    // The folders are read (and then sorted) in the background: rows that arrive above the
    // start folder push it down, so it is scrolled into view again until the user has chosen
    // a folder.
    m_revealTimer = new QTimer(this);
    m_revealTimer->setSingleShot(true);
    m_revealTimer->setInterval(0);
    connect(m_revealTimer, &QTimer::timeout, this,
            [this] { DirListBox->scrollTo(DirListBox->currentIndex()); });
    connect(m_dirs, &QFileSystemModel::rowsInserted, this, [this](const QModelIndex &parent) {
        if (m_revealFolder && isFolderOrAbove(kitFileName(m_dirs->filePath(parent)), m_folder))
            m_revealTimer->start();
    });
    connect(m_dirs, &QFileSystemModel::layoutChanged, this, [this] {
        if (m_revealFolder)
            m_revealTimer->start();
    });
}

void TDirEditDlg::SetProjName(const std::string &title) { ProjName->setText(qtText(title)); }

void TDirEditDlg::SetProjPath(const std::string &path) { ProjPath->setText(qtFileName(path)); }

std::string TDirEditDlg::ProjPathText() const { return kitFileName(ProjPath->text()); }

void TDirEditDlg::SetFolder(const std::string &dir)
{
    std::string folder = dir.empty() ? std::string() : kit::expandFileName(dir);
    while (folder.size() > 1 && !kit::directoryExists(folder))
        folder = kit::extractFileDir(folder);
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back(); // a folder is named without its trailing separator
    if (folder.empty())
        folder.assign(1, '/');
    m_folder = folder;
    const QModelIndex index = m_dirs->index(qtFileName(folder));
    // Showing the start folder is not a choice: the edit keeps the caller's path.
    m_settingFolder = true;
    DirListBox->setCurrentIndex(index);
    m_settingFolder = false;
    m_revealFolder = true;
    DirListBox->scrollTo(index);
    FormShow();
}

void TDirEditDlg::DirListBoxChange(const std::string &dir)
{
    m_revealFolder = false;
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
