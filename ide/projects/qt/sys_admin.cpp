// The system administration dialog: set-ups and syntax languages, mirroring TSysAdminModel.
#include "ide/projects/qt/sys_admin.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "components/picklist/qt/pick_box.h"
#include "editor/model/dictionary.h"
#include "ide/projects/qt/err_def_dlg.h"
#include "ide/projects/qt/mask_dlg.h"
#include "ide/shared/help_context.h"
#include "ide/tools/qt/dialog_parts.h"
#include "ide/tools/qt/guarded.h"
#include "ide/tools/qt/qt_names.h"
#include "platform/message_box.h"

namespace kovar {

namespace {

// The 16 colours of the grid (0x00BBGGRR).
constexpr std::uint32_t gridColors[16] = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
    0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

// Red sits in the low byte, so 0x000080 becomes QColor(128, 0, 0), a dark red. Handing the number
// straight to QColor would read it as 0xRRGGBB and swap red with blue.
QColor qColor(std::uint32_t bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// One browse button of the Controls page. The row does double duty: it indexes controlRowCaptions
// for the button's text and names the model row that receives the picked file. The numbers jump
// from 9 to 14, so rows 10 to 13 have no browse button.
struct Picker {
    const char *title;
    int row;
    const char *filter;
};
// clang-format off
constexpr Picker pickerTable[] = {
    {"Select Exe for Make", 0, "Exe Files|*.exe"},
    {"Select Exe for Compile", 1, "Exe Files|*.exe|All Files|*.*"},
    {"Select Exe for Link", 2, "Exe Files|*.exe|All Files|*.*"},
    {"Select Exe for Post Processor", 3, "Exe Files|*.exe|All Files|*.*"},
    {"Select Exe for Simulator", 4, "Exe Files|*.exe|All Files|*.*"},
    {"Select Exe for Debugger", 5, "Exe Files|*.exe|All Files|*.*"},
    {"Select Exe for Assembler", 6, "Exe Files|*.exe|All Files|*.*"},
    {"Select Exe for DisAssembler", 7, "Exe Files|*.exe|All Files|*.*"},
    {"Select Exe for Librarian", 8, "Exe Files|*.exe|All Files|*.*"},
    {"Select Exe for Prommer", 9, "Exe Files|*.exe|All Files|*.*"},
    {"Select Exe for Application Wizard", 14, "Exe Files|*.exe|All Files|*.*"},
};
// clang-format on

QString qtFilter(const std::string &filter)
{
    // "Exe Files|*.exe|All Files|*.*": programs here carry no extension, so every picker
    // also lists all files.
    QStringList parts = qtText(filter).split('|');
    // Parts are taken two at a time, label then pattern: "Exe Files|*.exe" yields "Exe Files
    // (*.exe)", and a last part without a partner is dropped.
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << parts[i] + " (" + parts[i + 1] + ")";
    // "Exe Files|*.exe" thus ends as "Exe Files (*.exe);;All Files (*)", while a filter that
    // already has *.* gets no second entry. An empty filter stays empty.
    if (!filter.empty() && filter.find("*.*") == std::string::npos)
        out << "All Files (*)";
    return out.join(";;");
}

} // namespace

// The two sub-dialogs have this window as Qt parent and a unique_ptr as owner. That is no double
// delete: members are destroyed before the QObject base deletes its children, and a dying child
// takes itself off the parent's list.
TSysAdmin::TSysAdmin(const ProjectsState &projects, MessageHost &messages, QWidget *parent)
    : QDialog(parent), m_model(projects, messages), m_maskDlg(std::make_unique<TMaskDlg>(this)),
      m_errDefDlg(std::make_unique<TErrDefDlg>(this))
{
    setWindowTitle("System Administration");
    setModal(true);
    setProperty(helpContextProperty, 66); // the help page F1 shows for this window
    // The handlers open sub-dialogs and file pickers through RunDialog and PickFile, so both must
    // be set before a handler runs; calling an empty std::function throws.
    RunDialog = [](QDialog &dialog) { return dialog.exec() == QDialog::Accepted; };
    PickFile = [this](const std::string &title, const std::string &dir,
                      const std::string &filter) -> std::optional<std::string> {
        // File names in the system's encoding: a picked name must open as it was shown.
        const QString file =
            QFileDialog::getOpenFileName(this, qtText(title), qtFileName(dir), qtFilter(filter));
        // A cancelled picker returns an empty name. Callers get nullopt for it and leave the row
        // as it was.
        if (file.isEmpty())
            return std::nullopt;
        return kitFileName(file);
    };
    auto *layout = new QVBoxLayout(this);
    m_noteBook = new QTabWidget(this);
    m_noteBook->setObjectName("NoteBook");
    auto *controls = new QWidget(m_noteBook);
    auto *tools = new QWidget(m_noteBook);
    auto *syntax = new QWidget(m_noteBook);
    controls->setObjectName("PageControls");
    tools->setObjectName("PageTools");
    syntax->setObjectName("PageLanguage");
    createControlsPage(controls);
    createToolsPage(tools);
    createSyntaxPage(syntax);
    m_noteBook->addTab(controls, "Controls");
    m_noteBook->addTab(tools, "Tools");
    m_noteBook->addTab(syntax, "Syntax");
    layout->addWidget(m_noteBook);
    auto *exit = new QPushButton("Exit", this);
    // Exit goes through reject() to done(), so it runs FormClose() like any other way of closing
    // and can be held back by it.
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(exit);
    layout->addLayout(bottom);
    // The first fill has to come after the three create calls, because the refresh functions use
    // the pages' widgets without testing for null.
    m_model.FillLists();
    refreshControls();
    refreshSyntax();
}

TSysAdmin::~TSysAdmin() = default;

void TSysAdmin::createControlsPage(QWidget *page)
{
    auto *grid = new QGridLayout(page);
    m_ctrlSelect = new QComboBox(page);
    m_ctrlSelect->setObjectName("CtrlSelect");
    m_ctrlNameEdit = new QLineEdit(page);
    m_ctrlNameEdit->setObjectName("CtrlNameEdit");
    m_ctrlNameEdit->hide();
    auto *top = new QHBoxLayout;
    top->addWidget(m_ctrlSelect, 1);
    const auto b = AddNamedButtons(top, page,
                                   {{"Load", "CtrlLoadBtn"},
                                    {"New", "CtrlNewBtn"},
                                    {"Del", "CtrlDelBtn"},
                                    {"Save", "CtrlSaveBtn"}});
    top->addWidget(m_ctrlNameEdit);
    grid->addLayout(top, 0, 0, 1, 3);
    auto *pickBox = new kit::TPickBox(page);
    QStringList captions;
    for (const char *caption : controlRowCaptions)
        captions << caption;
    pickBox->setBtnCapts(captions);
    pickBox->setBtnWidth(90);
    m_controlBox = pickBox;
    m_controlBox->setObjectName("ControlBox");
    // The rows are created empty once and stay; refreshControls() only sets their texts and relies
    // on item(row) existing for each of the controlRows.
    for (int row = 0; row < controlRows; ++row)
        m_controlBox->addItem(QString());
    grid->addWidget(m_controlBox, 1, 0, 1, 2);
    auto *pickers = new QVBoxLayout;
    for (const Picker &p : pickerTable) {
        auto *button = new QPushButton(QString("... %1").arg(controlRowCaptions[p.row]), page);
        button->setToolTip(p.title);
        const int row = p.row;
        connect(button, &QPushButton::clicked, this, [this, row] { PickerClick(row); });
        pickers->addWidget(button);
    }
    grid->addLayout(pickers, 1, 2);
    m_controlEdit = new QLineEdit(page);
    m_controlEdit->setObjectName("ControlEdit");
    auto *store = new QPushButton("store", page);
    store->setObjectName("CtrlStoreBtn");
    grid->addWidget(m_controlEdit, 2, 0);
    grid->addWidget(store, 2, 1);
    auto *waits = new QHBoxLayout;
    const char *waitCaptions[waitBoxes] = {"PostProc wait", "Simulator wait", "Debug wait",
                                           "DisAsm wait", "RomSim wait"};
    const char *waitNames[waitBoxes] = {"PostPwait", "SimWait", "DebugWait", "DisAsmWait",
                                        "RomSimWait"};
    // The position in these arrays is the index given to PostPwaitClick() and used for the model's
    // Waits. Reordering the captions alone would tie a box to another flag.
    for (int i = 0; i < waitBoxes; ++i) {
        m_waits[i] = new QCheckBox(waitCaptions[i], page);
        m_waits[i]->setObjectName(waitNames[i]);
        waits->addWidget(m_waits[i]);
        // setChecked() in refreshControls() also emits toggled. Without the flag, showing a
        // set-up's values would be reported to the model as clicks by the user.
        connect(m_waits[i], &QCheckBox::toggled, this, [this, i](bool on) {
            if (!m_refreshing)
                m_model.PostPwaitClick(i, on);
        });
    }
    grid->addLayout(waits, 3, 0, 1, 3);
    grid->addWidget(
        new QLabel("MainFile %Mp = PathName  %Mb = BaseName  %Me = extension only", page), 4, 0, 1,
        3);
    grid->addWidget(
        new QLabel("WorkFile %Wp = PathName  %Wb = BaseName  %We = extension only", page), 5, 0, 1,
        3);
    grid->addWidget(new QLabel("ProjectFile %Proj", page), 6, 0, 1, 3);

    connect(b[0], &QPushButton::clicked, this, [this] { CtrlLoadBtnClick(); });
    connect(b[1], &QPushButton::clicked, this, [this] { CtrlNewBtnClick(); });
    connect(b[2], &QPushButton::clicked, this, [this] { CtrlDelBtnClick(); });
    connect(b[3], &QPushButton::clicked, this, [this] { CtrlSaveBtnClick(); });
    connect(store, &QPushButton::clicked, this, [this] { CtrlStoreBtnClick(); });
    // editingFinished comes on Return and also when the field loses focus, which hiding it can
    // cause. The visibility test drops a signal that arrives after the name has been taken and the
    // field hidden.
    connect(m_ctrlNameEdit, &QLineEdit::editingFinished, this, [this] {
        if (m_ctrlNameEdit->isVisible())
            CtrlNameEditExit();
    });
    // textActivated comes from a choice by the user, not from the clear() and setCurrentIndex() of
    // a refresh, so no m_refreshing test is needed here.
    connect(m_ctrlSelect, &QComboBox::textActivated, this, [this](const QString &text) {
        guarded([&] { m_model.CtrlSelectChange(kitText(text)); });
    });
    connect(m_controlBox, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { ControlBoxClick(m_controlBox->row(item)); });
}

void TSysAdmin::createToolsPage(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel("for future releases", page));
    layout->addStretch();
}

void TSysAdmin::createSyntaxPage(QWidget *page)
{
    auto *grid = new QGridLayout(page);
    m_langSelect = new QComboBox(page);
    m_langSelect->setObjectName("LangSelect");
    m_lngNameEdit = new QLineEdit(page);
    m_lngNameEdit->setObjectName("LngNameEdit");
    m_lngNameEdit->setMaxLength(16);
    // ".pas" is just the first offer. FormShow() clears the name fields but not this one, so the
    // last extension typed is offered again.
    m_extEdit = new QLineEdit(".pas", page);
    m_extEdit->setObjectName("ExtEdit");
    m_extEdit->setMaxLength(16);
    m_lngNameEdit->hide();
    m_extEdit->hide();
    auto *top = new QHBoxLayout;
    top->addWidget(m_langSelect, 1);
    const auto langButtons = AddNamedButtons(
        top, page, {{"Load", "LngLoadBtn"}, {"New", "LngNewBtn"}, {"Del", "LngDelBtn"}});
    QPushButton *load = langButtons[0], *add = langButtons[1], *del = langButtons[2];
    top->addWidget(m_extEdit);
    top->addWidget(m_lngNameEdit);
    grid->addLayout(top, 0, 0, 1, 2);
    m_syntaxBox = new QListWidget(page);
    m_syntaxBox->setObjectName("SyntaxBox");
    m_syntaxBox->setFlow(QListView::TopToBottom);
    m_syntaxBox->setWrapping(true);
    grid->addWidget(m_syntaxBox, 1, 0, 3, 1);
    m_syntaxEdit = new QLineEdit(page);
    m_syntaxEdit->setObjectName("SyntaxEdit");
    grid->addWidget(m_syntaxEdit, 1, 1);
    auto *colors = new QGridLayout;
    for (int i = 0; i < 16; ++i) {
        auto *swatch = new QPushButton(page);
        swatch->setFixedSize(18, 18);
        swatch->setStyleSheet(QString("background: %1").arg(qColor(gridColors[i]).name()));
        connect(swatch, &QPushButton::clicked, this, [this, i] { ColorGridClick(i); });
        // Two rows of eight: colour 9 lands in row 1, column 1.
        colors->addWidget(swatch, i / 8, i % 8);
    }
    grid->addLayout(colors, 2, 1);
    auto *attributes = new QGroupBox("Attribute", page);
    auto *attrLayout = new QHBoxLayout(attributes);
    m_normBtn = new QRadioButton("Norm", attributes);
    m_boldBtn = new QRadioButton("Bold", attributes);
    m_italicBtn = new QRadioButton("Italic", attributes);
    m_caseBtn = new QCheckBox("Case", attributes);
    m_normBtn->setChecked(true);
    // The three radio buttons exclude one another because they share the group box as parent. Case
    // is a check box and combines with whichever style is chosen.
    for (QWidget *w : {static_cast<QWidget *>(m_normBtn), static_cast<QWidget *>(m_boldBtn),
                       static_cast<QWidget *>(m_italicBtn), static_cast<QWidget *>(m_caseBtn)})
        attrLayout->addWidget(w);
    grid->addWidget(attributes, 3, 1);
    auto *buttons = new QHBoxLayout;
    const auto b = AddNamedButtons(buttons, page,
                                   {{"Store", "SyntStoreBtn"},
                                    {"Edit", "SyntEditBtn"},
                                    {"Del", "SyntDelBtn"},
                                    {"Save", "SyntSaveBtn"}});
    grid->addLayout(buttons, 4, 0, 1, 2);
    connect(load, &QPushButton::clicked, this, [this] { LngLoadBtnClick(); });
    // Choosing a language just records its name; loading waits for Load or a double-click. The
    // name must reach the model inside the action, since the refresh that follows sets the combo
    // box back to LangSelectText.
    connect(m_langSelect, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
        guarded([this] { m_model.LangSelectText = kitText(m_langSelect->currentText()); });
    });
    // Two filters are needed for the double-click: a closed combo box gets the mouse events
    // itself, while an open list gets them in its viewport.
    m_langSelect->installEventFilter(this);
    m_langSelect->view()->viewport()->installEventFilter(this);
    connect(add, &QPushButton::clicked, this, [this] { LngNewBtnClick(); });
    connect(del, &QPushButton::clicked, this, [this] { LngDelBtnClick(); });
    connect(m_extEdit, &QLineEdit::returnPressed, this, [this] { m_lngNameEdit->setFocus(); });
    connect(m_lngNameEdit, &QLineEdit::editingFinished, this, [this] {
        if (m_lngNameEdit->isVisible())
            LngNameEditExit();
    });
    connect(m_syntaxBox, &QListWidget::itemDoubleClicked, this, [this] { SyntaxBoxDblClick(); });
    connect(b[0], &QPushButton::clicked, this, [this] { SyntStoreBtnClick(); });
    connect(b[1], &QPushButton::clicked, this, [this] { SyntaxBoxDblClick(); });
    connect(b[2], &QPushButton::clicked, this, [this] { SyntDelBtnClick(); });
    connect(b[3], &QPushButton::clicked, this, [this] { SyntSaveBtnClick(); });
    connect(m_normBtn, &QRadioButton::clicked, this, [this] { NormBtnClick(); });
    connect(m_boldBtn, &QRadioButton::clicked, this, [this] { showEditStyle(); });
    connect(m_italicBtn, &QRadioButton::clicked, this, [this] { showEditStyle(); });
}

// Redraws the Controls page from the model. Filling the widgets emits their change signals, so
// m_refreshing is held true for the whole of it.
void TSysAdmin::refreshControls()
{
    m_refreshing = true;
    m_ctrlSelect->clear();
    for (const std::string &name : m_model.CtrlSelectItems)
        m_ctrlSelect->addItem(qtText(name));
    // A name that is not in the list gives index -1, which leaves the combo box with nothing
    // chosen instead of the first set-up.
    m_ctrlSelect->setCurrentIndex(m_ctrlSelect->findText(qtText(m_model.CtrlSelectText)));
    for (int row = 0; row < controlRows; ++row)
        m_controlBox->item(row)->setText(qtText(m_model.Rows[std::size_t(row)]));
    if (m_model.LoadedSetup != m_rowsShownFor || !m_model.ControlBoxEnabled) {
        m_controlBox->setCurrentRow(-1); // a row chosen belongs to the set-up it was chosen in
        m_rowsShownFor = m_model.LoadedSetup;
    }
    m_controlBox->setEnabled(m_model.ControlBoxEnabled);
    m_controlEdit->setEnabled(m_model.ControlEditEnabled);
    // This replaces whatever was typed and not yet stored, so a handler that needs the typed text
    // has to read it before the refresh.
    m_controlEdit->setText(qtText(m_model.ControlEditText));
    for (int i = 0; i < waitBoxes; ++i) {
        m_waits[i]->setChecked(m_model.Waits[std::size_t(i)]);
        m_waits[i]->setEnabled(m_model.ControlBoxEnabled); // a set-up's waits, none without
    }
    m_refreshing = false;
}

// Redraws the Syntax page from the model. List row i is entry i of the model's Syntax, and
// SyntaxBoxDblClick() and SyntDelBtnClick() depend on that, so the list must not be sorted or
// filtered here.
void TSysAdmin::refreshSyntax()
{
    m_refreshing = true;
    m_langSelect->clear();
    for (const std::string &name : m_model.LangSelectItems)
        m_langSelect->addItem(qtText(name));
    m_langSelect->setCurrentIndex(m_langSelect->findText(qtText(m_model.LangSelectText)));
    // clear() drops the selection, so it is carried over by row number, not by keyword. With five
    // entries and row 4 selected, losing one entry leaves four rows and nothing selected; with row
    // 2 selected, row 2 is selected again, whatever it now holds.
    const int selected = m_syntaxBox->currentRow();
    m_syntaxBox->clear();
    for (const SyntaxEntry &e : m_model.Syntax)
        m_syntaxBox->addItem(qtText(e.Keyword));
    if (selected >= 0 && selected < m_syntaxBox->count())
        m_syntaxBox->setCurrentRow(selected);
    m_refreshing = false;
}

// Handlers change the model inside the action, and both pages are then redrawn to match. Control
// texts must be read before or within the action, as the redraw overwrites them.
void TSysAdmin::guarded(const std::function<void()> &action)
{
    // The qualified name is required: a plain guarded(action) would find this member and recurse
    // without end.
    kovar::guarded(action);
    refreshControls();
    refreshSyntax();
}

void TSysAdmin::showEvent(QShowEvent *event)
{
    // Filling before the base class handles the event means the dialog appears with current
    // contents.
    FormShow();
    QDialog::showEvent(event);
}

void TSysAdmin::FormShow()
{
    guarded([this] { m_model.FormShow(); });
    // These fields are not part of what the refresh functions restore, so leftovers from the last
    // showing are cleared by hand.
    m_syntaxEdit->clear();
    m_lngNameEdit->clear();
    m_ctrlNameEdit->clear();
}

bool TSysAdmin::FormClose()
{
    bool saved = true;
    // The action returns nothing, so the model's answer is carried out through the captured
    // variable.
    guarded([&] { saved = m_model.FormClose(); });
    return saved;
}

// Accepting and rejecting both end here. Returning without calling the base class leaves the
// dialog visible and its exec() loop running.
void TSysAdmin::done(int result)
{
    if (!FormClose())
        return; // a changed set-up or language could not be written: keep it on the screen
    QDialog::done(result);
}

void TSysAdmin::CtrlLoadBtnClick()
{
    guarded([this] {
        // The model acts on its own CtrlSelectText. Copying the combo box first also covers a
        // choice set from code, which emits no textActivated.
        m_model.CtrlSelectText = kitText(m_ctrlSelect->currentText());
        m_model.CtrlLoadBtnClick();
    });
}

// Nothing is created yet: the name field appears, and CtrlNameEditExit() does the work once the
// name is finished.
void TSysAdmin::CtrlNewBtnClick()
{
    m_ctrlNameEdit->clear(); // a new name, not one appended to the last
    m_ctrlNameEdit->show();
    m_ctrlNameEdit->setFocus();
}

void TSysAdmin::CtrlNameEditExit()
{
    const std::string typed = kitText(m_ctrlNameEdit->text());
    // Hidden before the model is called, so that focus moving away during the action cannot submit
    // the same name a second time.
    m_ctrlNameEdit->hide();
    guarded([&] {
        const std::string kept = m_model.CtrlNameEditExit(typed);
        if (!kept.empty())
            m_ctrlNameEdit->setText(qtText(kept));
    });
}

void TSysAdmin::CtrlDelBtnClick()
{
    guarded([this] {
        m_model.CtrlSelectText = kitText(m_ctrlSelect->currentText());
        m_model.CtrlDelBtnClick();
    });
}

void TSysAdmin::CtrlSaveBtnClick()
{
    guarded([this] { m_model.CtrlSaveBtnClick(); });
}

void TSysAdmin::CtrlStoreBtnClick()
{
    guarded([this] { m_model.CtrlStoreBtnClick(kitText(m_controlEdit->text())); });
}

// Clicking a row edits it in the way that suits it: the language and error rows have their own
// dialogs, the help and template rows use a file picker, and other rows are left to the model.
// Cancelling a dialog or picker leaves the row unchanged.
void TSysAdmin::ControlBoxClick(int row)
{
    if (!m_model.ControlBoxEnabled)
        return;
    guarded([&] {
        // Copied by value, it still holds the set-up's name for the picker's title: a set-up
        // called Demo gives "HelpFile for Demo".
        const std::string setup = m_model.LoadedSetup;
        switch (row) {
        case languageRow:
            m_maskDlg->SetLanguages(m_model.LangSelectItems);
            m_maskDlg->SetDefinition(m_model.SyntaxRow());
            if (RunDialog(*m_maskDlg))
                m_model.SetSyntaxRow(m_maskDlg->Definition());
            break;
        case errorFileRow:
            m_errDefDlg->SetDefinition(m_model.ErrorRow());
            if (RunDialog(*m_errDefDlg))
                m_model.SetErrorRow(m_errDefDlg->Definition());
            break;
        case helpFileRow:
        case templateRow: {
            const bool help = row == helpFileRow;
            const auto file = PickFile((help ? "HelpFile for " : "Template for ") + setup,
                                       m_model.RowDirectory(row),
                                       help ? "Help Files|*.hlp" : "Template Files|*.tmpl");
            if (file)
                m_model.SetRowFile(row, *file);
            break;
        }
        default: m_model.ControlBoxClick(row);
        }
    });
    // This waits until guarded() has refreshed the page, because a widget that is still disabled
    // does not take the focus.
    if (m_model.ControlEditEnabled)
        m_controlEdit->setFocus();
}

// The browse buttons go straight to the file picker. The title and filter are looked up by row, so
// a row without a table entry, such as 12, does nothing.
void TSysAdmin::PickerClick(int row)
{
    if (!m_model.ControlBoxEnabled)
        return;
    for (const Picker &p : pickerTable)
        if (p.row == row)
            guarded([&] {
                if (const auto file = PickFile(p.title, m_model.RowDirectory(row), p.filter))
                    m_model.SetRowFile(row, *file);
            });
}

void TSysAdmin::LngLoadBtnClick()
{
    guarded([this] {
        m_model.LangSelectText = kitText(m_langSelect->currentText());
        m_model.LngLoadBtnClick();
    });
}

// Turns a double-click on the language box, or on an entry of its open list, into Load. Other
// events, and double-clicks below the last entry, go on to the base class.
bool TSysAdmin::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonDblClick || !m_langSelect)
        return QDialog::eventFilter(watched, event);
    QAbstractItemView *list = m_langSelect->view();
    if (watched == list->viewport()) {
        // The open list: the double-clicked entry is the language to load.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The event was sent to the viewport, so its position is already in the coordinates
        // indexAt() expects.
        const QModelIndex index = list->indexAt(mouse->position().toPoint());
        if (!index.isValid())
            return QDialog::eventFilter(watched, event);
        // LngLoadBtnClick() reads the combo box's current text, so the entry has to be made
        // current first.
        m_langSelect->setCurrentIndex(index.row());
    } else if (watched != m_langSelect) {
        return QDialog::eventFilter(watched, event);
    }
    // The list is closed before loading, since the refresh after the load empties and refills the
    // combo box.
    m_langSelect->hidePopup();
    LngLoadBtnClick();
    // Returning true consumes the double-click, so the combo box or its list does not act on it as
    // well.
    return true;
}

// The extension is asked first: Return there moves to the name, and finishing the name calls
// LngNameEditExit().
void TSysAdmin::LngNewBtnClick()
{
    m_lngNameEdit->show();
    m_extEdit->show();
    m_extEdit->setFocus();
}

// Both texts are read and both fields hidden before the model is called, so a late editingFinished
// finds the name field hidden and is ignored.
void TSysAdmin::LngNameEditExit()
{
    const std::string name = kitText(m_lngNameEdit->text());
    const std::string ext = kitText(m_extEdit->text());
    m_lngNameEdit->hide();
    m_extEdit->hide();
    guarded([&] { m_model.LngNameEditExit(name, ext); });
}

void TSysAdmin::LngDelBtnClick()
{
    guarded([this] {
        m_model.LangSelectText = kitText(m_langSelect->currentText());
        m_model.LngDelBtnClick();
    });
}

// Puts the selected entry into the editing controls: keyword, colour, case and style. The model is
// not touched until Store. With no selection the row is -1 and nothing happens.
void TSysAdmin::SyntaxBoxDblClick()
{
    const int i = m_syntaxBox->currentRow();
    if (i < 0 || i >= int(m_model.Syntax.size()))
        return;
    const SyntaxEntry &e = m_model.Syntax[std::size_t(i)];
    m_syntaxEdit->setText(qtText(e.Keyword));
    m_editColor = editor::KeywordColor(e.Value);
    m_caseBtn->setChecked(editor::KeywordIsCaseSensitive(e.Value));
    // The style is in bits 24 and 25: 0x02000000 gives 2, bold, and 0x01000000 gives 1, italic.
    // Both 0 and 3 fall through to Norm.
    const int flags = (e.Value >> 24) & 3;
    if (flags == 1)
        m_italicBtn->setChecked(true);
    else if (flags == 2)
        m_boldBtn->setChecked(true);
    else
        m_normBtn->setChecked(true);
    // setChecked() does not emit clicked, so the preview has to be updated explicitly.
    showEditStyle();
}

// Norm is not passed on: it is the case where both italic and bold are false. The keyword is
// cleared only after the action has read it, and the focus moves to the list.
void TSysAdmin::SyntStoreBtnClick()
{
    const int selected = m_syntaxBox->currentRow();
    guarded([this] {
        m_model.SyntStoreBtnClick(kitText(m_syntaxEdit->text()), m_editColor,
                                  m_italicBtn->isChecked(), m_boldBtn->isChecked(),
                                  m_caseBtn->isChecked());
    });
    m_syntaxEdit->clear();
    if (selected >= 0 && selected < m_syntaxBox->count())
        m_syntaxBox->setCurrentRow(selected);
    m_syntaxBox->setFocus();
}

void TSysAdmin::SyntDelBtnClick()
{
    // Without a selection this is -1, and it is handed to the model as it is.
    const int selected = m_syntaxBox->currentRow();
    guarded([&] { m_model.SyntDelBtnClick(selected); });
}

void TSysAdmin::SyntSaveBtnClick()
{
    guarded([this] { m_model.SyntSaveBtnClick(); });
}

// Index 9, for example, sets 0x0000FF, which is red. An index outside 0 to 15 keeps the previous
// colour.
void TSysAdmin::ColorGridClick(int color)
{
    if (color >= 0 && color < 16)
        m_editColor = gridColors[color];
    showEditStyle();
}

void TSysAdmin::NormBtnClick()
{
    // After a real click the button is already checked; setting it here makes a direct call work
    // the same way.
    m_normBtn->setChecked(true);
    showEditStyle();
}

// Previews the style on the keyword field itself. It reads the same buttons and m_editColor that
// SyntStoreBtnClick() passes on, so what is seen is what gets stored. Font and palette are copies,
// so each must be set back to take effect; starting from the current ones keeps the family, size
// and background.
void TSysAdmin::showEditStyle()
{
    QFont font = m_syntaxEdit->font();
    font.setBold(m_boldBtn->isChecked());
    font.setItalic(m_italicBtn->isChecked());
    m_syntaxEdit->setFont(font);
    QPalette palette = m_syntaxEdit->palette();
    palette.setColor(QPalette::Text, qColor(m_editColor));
    m_syntaxEdit->setPalette(palette);
}

} // namespace kovar
