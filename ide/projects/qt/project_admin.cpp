// The project administration dialog: controls mirroring TProjectAdminModel.
#include "ide/projects/qt/project_admin.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "components/notebook/qt/notebook.h"
#include "ide/projects/project_service.h"
#include "ide/shared/help_context.h"
#include "ide/tools/qt/dialog_parts.h"
#include "ide/tools/qt/guarded.h"
#include "ide/tools/qt/main_file_dlg.h"
#include "ide/tools/qt/qt_names.h"
#include "ide/tools/qt/sys_opt_dlg.h"
#include "platform/message_box.h"

namespace kovar {

namespace {

// The folder and main-file pickers of the project options.
ProjectPickers standardPickers(QWidget *parent)
{
    // The pickers only store the parent pointer; no window opens until the model calls one of
    // them. They must not be used once the parent is gone.
    ProjectPickers p;
    p.PickFolder =
        [pick = DirEditDlgPicker(parent)](const std::string &start,
                                          const std::string &name) -> std::optional<std::string> {
        // The picker works on a path of its own, since start is const and the chosen folder comes
        // back through the same variable. A cancelled choice returns nullopt, which the caller can
        // tell apart from an empty path.
        std::string path = start;
        if (!pick(path, name))
            return std::nullopt;
        return path;
    };
    p.PickMainFile = [parent](const std::string &dir, const std::string &name,
                              const std::string &mainFile) -> std::optional<std::string> {
        TMainFileDlg dialog(parent);
        dialog.SetFolder(dir);
        // The folder is shown in the title through ShortenPathForMessage with a limit of 35, so a
        // deep path does not stretch the caption.
        dialog.setWindowTitle(qtText(ShortenPathForMessage("MainFile: " + dir, 35)));
        dialog.SetProjName(name);
        dialog.SetMainFile(mainFile);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.Result();
    };
    return p;
}

// The caption of a page without a set-up (never shown, never a set-up's name).
std::string placeholderCaption(int page) { return "\x01" + std::to_string(page); }

} // namespace

// The model belongs to the service and is held by reference, so the service must outlive the
// dialog. The controls hold no state of their own that counts: handlers pass input to the model,
// and refresh copies the model back into the controls.
TProjectAdmin::TProjectAdmin(TProjectService &service, QWidget *parent)
    : QDialog(parent), m_service(service), m_model(service.Admin()),
      m_pickers(standardPickers(this))
{
    setWindowTitle("Project Administration");
    setModal(true);
    setProperty(helpContextProperty, 16); // the help page F1 shows for this window
    auto *layout = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName("NoteBook");
    auto *pageNew = new QWidget(m_pages);
    auto *pageLoad = new QWidget(m_pages);
    pageNew->setObjectName("PageNew");
    pageLoad->setObjectName("PageLoad");
    createPageNew(pageNew);
    createPageLoad(pageLoad);
    m_pages->addTab(pageNew, "New - Edit -Account");
    m_pages->addTab(pageLoad, "Project load/delete");
    layout->addWidget(m_pages);
    auto *exit = new QPushButton("Exit", this);
    exit->setObjectName("CancelBtn");
    // Exit calls CancelBtnClick and not reject, because the model has its own cancel step, which
    // takes the place of FormClose on this path.
    connect(exit, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(exit);
    layout->addLayout(bottom);
}

void TProjectAdmin::createPageNew(QWidget *page)
{
    auto *grid = new QGridLayout(page);
    m_nameEdit = new QLineEdit(page);
    m_dirEdit = new QLineEdit(page);
    m_mainFileEdit = new QLineEdit(page);
    m_ctrlSelect = new QComboBox(page);
    m_nameEdit->setObjectName("NameEdit");
    m_dirEdit->setObjectName("DirEdit");
    // The directory cannot be typed, only picked, by the button or a double click. That is why
    // this field has no edit signal connected, unlike the main file.
    m_dirEdit->setReadOnly(true);
    m_mainFileEdit->setObjectName("MainFileEdit");
    m_ctrlSelect->setObjectName("CtrlSelect");
    // QLineEdit has no double-click signal, so eventFilter watches both fields for it.
    m_dirEdit->installEventFilter(this);
    m_mainFileEdit->installEventFilter(this);
    auto *dirBtn = new QPushButton("...", page);
    auto *mainBtn = new QPushButton("...", page);
    dirBtn->setObjectName("DirBtn");
    mainBtn->setObjectName("MainBtn");
    grid->addWidget(new QLabel("Project name", page), 0, 0);
    grid->addWidget(m_nameEdit, 0, 1);
    grid->addWidget(new QLabel("Project directory", page), 1, 0);
    grid->addWidget(m_dirEdit, 1, 1);
    grid->addWidget(dirBtn, 1, 2);
    grid->addWidget(new QLabel("Main file", page), 2, 0);
    grid->addWidget(m_mainFileEdit, 2, 1);
    grid->addWidget(mainBtn, 2, 2);
    grid->addWidget(new QLabel("Control", page), 3, 0);
    grid->addWidget(m_ctrlSelect, 3, 1);
    const char *captions[4] = {"current account", "total account", "first access", "last access"};
    const char *names[4] = {"CurAccText", "TotAccText", "FirstAccText", "LastAccText"};
    // The index ties four things together: the caption, the object name, the help context and the
    // text that refresh puts in (0 current, 1 total, 2 first access, 3 last access). Reordering
    // one of them means reordering all.
    for (int i = 0; i < 4; ++i) {
        m_account[i] = new QLabel(page);
        m_account[i]->setObjectName(names[i]);
        // The style's panel frame: closed on all four sides on any background.
        m_account[i]->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        m_account[i]->installEventFilter(this);
        m_account[i]->setProperty(helpContextProperty, TProjectAdminModel::AccountHelpContext(i));
        grid->addWidget(new QLabel(captions[i], page), 4 + i, 0);
        grid->addWidget(m_account[i], 4 + i, 1);
    }
    auto *buttons = new QHBoxLayout;
    // The buttons come back in the order of this list, and the connects below pick them by
    // position: b[0] is update, b[3] is New.
    const auto b = AddNamedButtons(buttons, page,
                                   {{"update", "UpdateBtn"},
                                    {"Clear", "ClearAllBtn"},
                                    {"Save", "ProjSaveBtn"},
                                    {"New", "ProjNewBtn"}});
    grid->addLayout(buttons, 8, 0, 1, 3);
    connect(b[0], &QPushButton::clicked, this, [this] { UpdateBtnClick(); });
    connect(b[1], &QPushButton::clicked, this, [this] { ClearAllBtnClick(); });
    connect(b[2], &QPushButton::clicked, this, [this] { ProjSaveBtnClick(); });
    connect(b[3], &QPushButton::clicked, this, [this] { ProjNewBtnClick(); });
    connect(dirBtn, &QPushButton::clicked, this, [this] { DirEditDblClick(); });
    connect(mainBtn, &QPushButton::clicked, this, [this] { MainFileEditDblClick(); });
    // textEdited fires for typing but not for setText, so the text that refresh writes does not
    // come back as user input.
    connect(m_nameEdit, &QLineEdit::textEdited, this, &TProjectAdmin::NameEditChange);
    connect(m_ctrlSelect, &QComboBox::textActivated, this, &TProjectAdmin::CtrlSelectChange);
    // The model follows every keystroke. If it did not, the refresh after the next button click
    // would replace the typed main file with the older value in the model.
    connect(m_mainFileEdit, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_model.MainFileEdit = kitText(text); });
}

void TProjectAdmin::createPageLoad(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    // Ten pages, one per set-up, tabs at the bottom in rows of five; pages without a set-up
    // stay hidden.
    m_setupTabs = new kit::TNotebook(page);
    m_setupTabs->setObjectName("vxNotebook");
    m_setupTabs->setTabOrientation(kit::TTabOrientation::toBottom);
    m_setupTabs->setTabsPerRow(5);
    // The notebook is emptied first, so that page index and set-up index agree from 0 on. The
    // pages are then all added before the second loop fetches them by index.
    m_setupTabs->Pages().Clear();
    for (int i = 0; i < projectPages; ++i)
        m_setupTabs->Pages().Add(placeholderCaption(i));
    for (int i = 0; i < projectPages; ++i) {
        kit::TPage *tab = m_setupTabs->page(i);
        m_lists[i] = new QListWidget(tab);
        (new QVBoxLayout(tab))->addWidget(m_lists[i]);
        m_lists[i]->setObjectName(QString("ProjListBox%1").arg(i));
        m_lists[i]->setFlow(QListView::TopToBottom);
        // With wrapping on, names that do not fit below each other continue in a further column,
        // and the Adjust mode lays them out again when the list is resized.
        m_lists[i]->setWrapping(true); // the names in columns
        m_lists[i]->setResizeMode(QListView::Adjust);
        connect(m_lists[i], &QListWidget::itemClicked, this,
                [this, i](QListWidgetItem *item) { ProjListBoxClick(i, m_lists[i]->row(item)); });
        // No row has to be passed along, because ProjLoadBtnClick reads the current row of the
        // active page's list itself.
        connect(m_lists[i], &QListWidget::itemDoubleClicked, this, [this] { ProjLoadBtnClick(); });
        // Pages start hidden; refresh shows those that have a set-up once the model has been read.
        m_setupTabs->SetPageVisible(i, false);
    }
    fitSetupTabs();
    m_setupTabs->finishSetup();
    // refresh changes captions, visibility and the page index, and the callback may run meanwhile.
    // The flag keeps such passing states from being stored in the model as the user's choice.
    m_setupTabs->setOnPageChanged([this](kit::TNotebook &notebook) {
        if (!m_refreshing)
            m_model.SetActivePage(notebook.PageIndex());
    });
    layout->addWidget(m_setupTabs);
    auto *buttons = new QHBoxLayout;
    auto *del = new QPushButton("Delete", page);
    auto *load = new QPushButton("Load", page);
    del->setObjectName("ProjDelBtn");
    load->setObjectName("ProjLoadBtn");
    buttons->addStretch();
    buttons->addWidget(del);
    buttons->addWidget(load);
    layout->addLayout(buttons);
    connect(del, &QPushButton::clicked, this, [this] { ProjDelBtnClick(); });
    connect(load, &QPushButton::clicked, this, [this] { ProjLoadBtnClick(); });
}

bool TProjectAdmin::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == m_dirEdit) {
            DirEditDblClick();
            // Returning true consumes the double click, so the line edit does not also select a
            // word after the picker has closed.
            return true;
        }
        if (watched == m_mainFileEdit) {
            MainFileEditDblClick();
            return true;
        }
    }
    // HelpPopup is optional and is tested before use. The press itself is not consumed and goes on
    // to the base class.
    if (event->type() == QEvent::MouseButtonPress && HelpPopup)
        for (int i = 0; i < 4; ++i)
            if (watched == m_account[i])
                HelpPopup(TProjectAdminModel::AccountHelpContext(i));
    return QDialog::eventFilter(watched, event);
}

void TProjectAdmin::fitSetupTabs()
{
    // At least the usual size, and wide enough for every set-up's whole name.
    const QSize fit = m_setupTabs->minimumSizeHint();
    // The hint counts only where it exceeds the floor: a hint of 520 by 200 gives a minimum of 520
    // by 260.
    m_setupTabs->setMinimumSize(std::max(460, fit.width()), std::max(260, fit.height()));
}

QListWidget *TProjectAdmin::ProjListBox(int page) const
{
    // An index outside 0 to projectPages - 1 gives null, so callers have to test the result.
    return page >= 0 && page < projectPages ? m_lists[page] : nullptr;
}

// Page 0 is the editing page, and any other value selects the load page.
void TProjectAdmin::SetPage(int page) { m_pages->setCurrentIndex(page == 0 ? 0 : 1); }

int TProjectAdmin::Page() const { return m_pages->currentIndex(); }

// Every control is rewritten from the model, so a handler never has to know which fields its
// action changed. m_refreshing is set for the whole run, because the handlers that test it would
// otherwise write half-updated values back.
void TProjectAdmin::refresh()
{
    m_refreshing = true;
    // This is a reference into the model, so nothing in the loops below may change the model's
    // pages.
    const auto &pages = m_model.Pages();
    // Placeholders first, so no caption meets its own old copy on another page.
    for (int i = 0; i < projectPages; ++i)
        m_setupTabs->SetPageCaption(i, placeholderCaption(i));
    for (int i = 0; i < projectPages; ++i) {
        // With three set-ups, tabs 0 to 2 are filled and shown, while the rest are emptied, keep
        // their placeholder caption and are hidden.
        const bool used = i < int(pages.size());
        QListWidget *list = m_lists[i];
        list->clear();
        if (used) {
            m_setupTabs->SetPageCaption(i, pages[std::size_t(i)].Caption);
            for (const std::string &name : pages[std::size_t(i)].Projects)
                list->addItem(qtText(name));
            // A row of -1 leaves the list without a current entry.
            list->setCurrentRow(pages[std::size_t(i)].Selected);
        }
        m_setupTabs->SetPageVisible(i, used);
    }
    // The captions have just changed, and the minimum width depends on them.
    fitSetupTabs();
    // A negative active page means there is none to show, so the notebook keeps its index.
    if (m_model.ActivePage() >= 0)
        m_setupTabs->setPageIndex(m_model.ActivePage());
    m_ctrlSelect->clear();
    for (const std::string &name : m_model.CtrlSelectItems())
        m_ctrlSelect->addItem(qtText(name));
    // Adding items to an empty combo box selects the first one by itself. Setting the index
    // explicitly undoes that: findText gives -1 for a name not in the list, and the box then shows
    // no choice.
    m_ctrlSelect->setCurrentIndex(m_ctrlSelect->findText(qtText(m_model.CtrlSelectText)));
    m_nameEdit->setText(qtText(m_model.NameEdit));
    m_dirEdit->setText(qtText(m_model.DirEdit));
    m_mainFileEdit->setText(qtText(m_model.MainFileEdit));
    m_account[0]->setText(qtText(m_model.CurAccText()));
    m_account[1]->setText(qtText(m_model.TotAccText()));
    m_account[2]->setText(qtText(m_model.FirstAccText()));
    m_account[3]->setText(qtText(m_model.LastAccText()));
    m_refreshing = false;
}

void TProjectAdmin::guarded(const std::function<void()> &action)
{
    // The qualified name is needed: inside the class, plain guarded would find this member and
    // call itself without end. The refresh afterwards is what makes the result of any model action
    // visible.
    kovar::guarded(action);
    refresh();
}

void TProjectAdmin::showEvent(QShowEvent *event)
{
    // The model is read and the controls are filled before the base class handles the event, so
    // the window opens with current values.
    FormShow();
    QDialog::showEvent(event);
}

void TProjectAdmin::FormShow()
{
    // The flag is cleared at each showing, so an earlier Exit cannot suppress the FormClose of
    // this one.
    m_closeHandled = false;
    guarded([this] { m_model.FormShow(); });
}

// Closing by Load, by Escape or by the title bar ends here and runs the model's FormClose. After
// Exit the flag is set and that step is skipped, since CancelBtnClick has already run in its
// place.
void TProjectAdmin::done(int result)
{
    if (!m_closeHandled)
        guarded([this] { m_model.FormClose(); });
    m_closeHandled = false;
    QDialog::done(result);
}

void TProjectAdmin::ProjListBoxClick(int page, int index)
{
    guarded([&] {
        // The page must be made active first, because the row that follows is an index into that
        // page's list.
        m_model.SetActivePage(page);
        m_model.ProjListBoxClick(index);
    });
}

void TProjectAdmin::ProjLoadBtnClick()
{
    guarded([this] {
        // With no active page the index would be negative, so list 0 is used, which exists in any
        // case; its current row is -1 when it is empty. The selection has to reach the model
        // before the load, which takes no argument.
        m_model.SelectProject(m_lists[std::max(0, m_model.ActivePage())]->currentRow());
        m_model.ProjLoadBtnClick();
    });
    // m_closeHandled is still false here, so done runs the model's FormClose after the load.
    done(QDialog::Accepted);
}

void TProjectAdmin::ProjDelBtnClick()
{
    guarded([this] { m_model.ProjDelBtnClick(); });
}

void TProjectAdmin::ProjNewBtnClick()
{
    guarded([this] { m_model.ProjNewBtnClick(); });
}

void TProjectAdmin::ProjSaveBtnClick()
{
    guarded([this] { m_model.ProjSaveBtnClick(); });
}

void TProjectAdmin::CancelBtnClick()
{
    guarded([this] { m_model.CancelBtnClick(); });
    // The flag must be set before done, which reads it to decide whether FormClose still has to
    // run.
    m_closeHandled = true;
    done(QDialog::Rejected);
}

void TProjectAdmin::DirEditDblClick()
{
    // The model receives the pickers as functions, so it can ask for a folder without opening a
    // window itself. The refresh in guarded then shows the chosen path.
    guarded([this] { m_model.DirEditDblClick(m_pickers); });
}

void TProjectAdmin::MainFileEditDblClick()
{
    guarded([this] { m_model.MainFileEditDblClick(m_pickers); });
}

void TProjectAdmin::UpdateBtnClick()
{
    guarded([this] { m_model.UpdateBtnClick(); });
}

void TProjectAdmin::ClearAllBtnClick()
{
    guarded([this] { m_model.ClearAllBtnClick(); });
}

void TProjectAdmin::NameEditChange(const QString &text)
{
    // This handler goes to the model directly and not through guarded: a refresh after every
    // keystroke would set the name field's text again and throw the cursor to its end.
    if (!m_refreshing)
        m_model.NameEditChange(kitText(text));
}

void TProjectAdmin::CtrlSelectChange(const QString &text)
{
    // The text is converted inside the action, before the refresh that follows clears and refills
    // this same combo box. The flag test keeps a running refresh from starting another one.
    if (!m_refreshing)
        guarded([&] { m_model.CtrlSelectChange(kitText(text)); });
}

} // namespace kovar
