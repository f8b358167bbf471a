// The main window's construction (menus, tool bar, logo panel, error panel, status bar), the
// upkeep of its buttons and status bar, and the simple answers to the hosts.
#include "ide/app/qt/main_form.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>
#include <exception>

#include "components/bubble/qt/bit_win.h"
#include "components/picklist/qt/pick_box.h"
#include "components/version/qt/rot_label.h"
#include "editor/model/editor_commands.h"
#include "editor/widgets/mdi_child.h"
#include "editor/widgets/search_dialog.h"
#include "ide/app/qt/help_requests.h"
#include "ide/app/qt/help_viewer.h"
#include "ide/app/tool_bar_glyphs.h"
#include "ide/shared/help_context.h"
#include "ide/tools/error_list.h"
#include "ide/tools/qt/error_panel.h"
#include "ide/tools/qt/tool_wait_dialog.h"
#include "ide/tools/tool_runner.h"
#include "platform/message_box.h"
#include "platform/qt/kit_icons.h"
#include "platform/qt/windows1252.h"

namespace kovar {

namespace {

constexpr const char *kTitle = "Zarvo Kovar32";

// The tool bar, left to right.
constexpr std::array<ToolButtonInfo, 30> kButtons = {{
    {"OpenBtn", "Open", "Open file|Open a file in a new editor window", -1},
    {"SaveBtn", "Save", "Save file|Save the text of the active editor window", -1},
    {"ProjBtn", "Proj", "Projects|Load, edit or create a project", -1},
    {"WizzBtn", "Wizz", "Application wizard|Start the set-up's application wizard", -1},
    {"PrintBtn", "Print", "Print|Print the text of the active editor window", -1},
    {"CutBtn", "Cut", "Cut|Cut the selected text to the clipboard", -1},
    {"CopyBtn", "Copy", "Copy|Copy the selected text to the clipboard", -1},
    {"PasteBtn", "Paste", "Paste|Insert the clipboard's text at the caret", -1},
    {"FindBtn", "Find", "Find|Search a text", -1},
    {"ReplaceBtn", "Repl", "Replace|Search a text and replace it", -1},
    {"UndoBtn", "Undo", "Undo|Undo the last change", -1},
    {"TileHorBtn", "TileH", "Tile horizontally|Arrange the editor windows one above the other",
     -1},
    {"TileVertBtn", "TileV", "Tile vertically|Arrange the editor windows side by side", -1},
    {"CascadeBtn", "Casc", "Cascade|Arrange the editor windows overlapping", -1},
    {"SplitBtn", "Split", "Split view|Open or close a second view of the active text", -1},
    {"CalcBtn", "Calc", "Calculator|Programmer's calculator", -1},
    {"InfoBtn", "Info", "Project information|Show the project's report", -1},
    {"CharTabBtn", "Chars", "Show errors|Show the character table", -1},
    {"MakeBtn", "Make", "Make (Ctrl+F9)|Run the set-up's make command", 0},
    {"CompBtn", "Comp", "Compile|Compile the active file", 1},
    {"LinkBtn", "Link", "Link|Run the set-up's linker", 2},
    {"GoBtn", "Go", "Post processor|Run the set-up's post processor", 3},
    {"DebugBtn", "Debug", "Debugger|Start the set-up's debugger", 5},
    {"SimBtn", "Sim", "Simulator (F9)|Start the set-up's simulator", 4},
    {"AsmBtn", "Asm", "Assemble|Assemble the active file", 6},
    {"RomSimBtn", "RomSim", "Rom simulator|Start the set-up's ROM simulator or programmer", 9},
    {"ToolBtn", "Tool", "Tool|Tool", -1},
    {"LibBtn", "Lib", "Librarian|Run the set-up's librarian", 8},
    {"DisAsmBtn", "Dis", "Disassembler|Run the set-up's disassembler", 7},
    {"ExitBtn", "Exit", "Exit|Close Kovar32", -1},
}};

QString shortHint(const char *hint)
{
    const QString text = QString::fromLatin1(hint);
    return text.section(QLatin1Char('|'), 0, 0);
}

QString longHint(const char *hint)
{
    const QString text = QString::fromLatin1(hint);
    return text.contains(QLatin1Char('|')) ? text.section(QLatin1Char('|'), 1) : text;
}

} // namespace

TMainForm::TMainForm(std::unique_ptr<ProjectPort> projects, QWidget *parent)
    : QMainWindow(parent),
      m_projects(projects ? std::move(projects) : std::make_unique<RecordingProjectPort>())
{
    setWindowTitle(QString::fromLatin1(kTitle) + QStringLiteral(" []"));
    m_errors = std::make_unique<TErrorList>(m_state, *this);
    m_tools = std::make_unique<TToolRunner>(m_state, *this, *m_errors);
    m_waiter = new TToolWaitDialog(this);
    m_tools->SetWaiter(m_waiter);

    // The IDE's key bindings on top of the editor's own tables.
    auto &tables = m_mainController.Processor();
    if (auto *table = tables.Table("Default"))
        editor::AddIdeCommands(*table);
    if (auto *table = tables.Table("WordStar")) {
        table->AddCommand({'R', editor::modCtrl}, editor::ccNone);
        table->AddCommand({'F', editor::modCtrl}, editor::ccNone);
    }

    createPrompts();
    m_searchDlg = new editor::TSearchDlg(this);
    m_searchDlg->setProperty(kHelpContextProperty, editor::TSearchDlg::helpContext);
    connect(m_searchDlg, &editor::TSearchDlg::helpRequested, this,
            [this](int context) { guarded([this, context] { ContextHelpPopup(context); }); });
    createCentre();
    createBubble();
    createActions();
    createMenus();
    createToolBar();
    createStatusBar();

    m_timer1 = new QTimer(this);
    m_timer1->setSingleShot(true);
    m_timer1->setInterval(3000);
    connect(m_timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    // Tools the environment does not wait for are collected when they end, so they neither
    // linger as zombie processes nor keep their slot busy.
    auto *reaper = new QTimer(this);
    reaper->setInterval(500);
    connect(reaper, &QTimer::timeout, this,
            [this] { guarded([this] { m_tools->ReapEndedTools(); }); });
    reaper->start();

    // FormCreate: hooks, lists, initial values.
    qApp->installEventFilter(this);
    // F1 in the other windows and menus; the main window's page when no editor window is.
    m_helpRequests = new THelpRequests(*this);
    qApp->installEventFilter(m_helpRequests);
    setProperty(kHelpTopicProperty, QStringLiteral("mainwindow"));
    connect(qApp, &QApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s == Qt::ApplicationActive)
            AppOnActivate();
    });
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this] { UpdateButtons(); });
    connect(qApp, &QApplication::focusChanged, this, [this] { UpdateButtons(); });
    // The clipboard is asked once per change, not at every caret move (with X11 each question
    // goes to the clipboard's owner, which may be slow to answer).
    if (QClipboard *clipboard = QApplication::clipboard()) {
        auto noteClipboard = [this, clipboard] {
            const QMimeData *data = clipboard->mimeData();
            m_clipboardHasText = data && data->hasText();
            UpdateButtons();
        };
        connect(clipboard, &QClipboard::dataChanged, this, noteClipboard);
        const QMimeData *data = clipboard->mimeData();
        m_clipboardHasText = data && data->hasText();
    }
    setAcceptDrops(true);
    m_state.TabSize = 8;
    m_state.ApplyEditorFont = true;
    m_state.UntitledNumbers.reset();
    m_state.CurrentError = -1;
    m_state.Starting = true;
    setWindowState(windowState() | Qt::WindowMaximized);
    UpdateButtons();
}

TMainForm::~TMainForm()
{
    // Nothing may reach the form from here on: its widgets go after its own members.
    m_closing = true;
    qApp->removeEventFilter(this);
    qApp->removeEventFilter(m_helpRequests);
    disconnect(qApp, nullptr, this, nullptr);
    disconnect(m_mdiArea, nullptr, this, nullptr);
    // The windows ask this form about their state while they go.
    const auto windows = m_mdiArea->subWindowList();
    for (QMdiSubWindow *window : windows)
        delete window;
}

void TMainForm::guarded(const std::function<void()> &command)
{
    try {
        command();
    } catch (const std::exception &error) {
        kit::messageBox(error.what(), kTitle, kit::MsgButtons::Ok, kit::MsgIcon::Error);
    }
}

QAction *TMainForm::addAction(QMenu *menu, const char *name, const QString &text,
                              const QList<QKeySequence> &keys, std::function<void()> handler)
{
    auto *action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(name));
    if (!keys.isEmpty())
        action->setShortcuts(keys);
    connect(action, &QAction::triggered, this, [this, handler] { guarded(handler); });
    if (menu)
        menu->addAction(action);
    else
        QWidget::addAction(action);  // a hidden entry: its keys work, it shows nowhere
    m_actions.emplace_back(name, action);
    return action;
}

void TMainForm::createCentre()
{
    auto *centre = new QWidget(this);
    auto *layout = new QVBoxLayout(centre);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_mdiArea = new QMdiArea(centre);
    m_mdiArea->setObjectName(QStringLiteral("MdiArea"));
    layout->addWidget(m_mdiArea, 1);

    m_bgnd = new QWidget(m_mdiArea->viewport());
    m_bgnd->setObjectName(QStringLiteral("Bgnd"));
    auto *logo = new kit::TRotLabel(m_bgnd);
    logo->setCaption(QStringLiteral("Kovar"));
    logo->setRlAngle(30);
    logo->setRlStyle3D(kit::T3DEffect::rlShadowed);
    QFont logoFont(QStringLiteral("Sans Serif"), 48, QFont::Bold);
    logo->setFont(logoFont);
    logo->setGeometry(40, 40, 420, 300);
    auto *maker = new kit::TRotLabel(m_bgnd);
    maker->setCaption(QString::fromLatin1(kTitle));
    maker->setRlAngle(30);
    maker->setRlStyle3D(kit::T3DEffect::rlRaised);
    maker->setFont(QFont(QStringLiteral("Sans Serif"), 18, QFont::Bold));
    maker->setGeometry(200, 220, 360, 220);
    m_bgnd->lower();

    m_errorPanel = new TErrorPanel(*m_errors, centre);
    m_errorPanel->setObjectName(QStringLiteral("ErrorPanel"));
    m_errorBox = m_errorPanel->ErrorBox;
    layout->addWidget(m_errorPanel);
    m_errorPanel->hide();
    setCentralWidget(centre);
}

void TMainForm::createBubble()
{
    m_bitWin = new kit::TBitWin(this);
    m_bitWin->setParentControl(m_mdiArea);
    m_bitWin->setShowDelay(1000);
    m_bitWin->setColor(12648447);
    m_bitWin->setOriginHor(kit::TbsOriginH::bwhLeft);
    m_bitWin->setOriginVert(kit::TbsOriginV::bwvBottom);
    m_bitWin->setOnShow([this](kit::TBitWin &, QPoint &position, std::string &info, bool &show) {
        QPoint global;
        std::string text;
        if (BitWinShow(global, text)) {
            position = m_mdiArea->mapFromGlobal(global);
            info = text;
            show = true;
        }
    });
}

void TMainForm::createActions()
{
    // The tool bar's buttons are actions too, so Action() finds them by name.
    for (const ToolButtonInfo &info : kButtons) {
        QAction *action = addAction(nullptr, info.Name, QString::fromLatin1(info.Caption), {},
                                    [] {});
        QWidget::removeAction(action);
        action->setToolTip(shortHint(info.Hint));
        action->setStatusTip(longHint(info.Hint));
        const int slot = info.Slot;
        const std::string name = info.Name;
        disconnect(action, &QAction::triggered, this, nullptr);
        connect(action, &QAction::triggered, this, [this, slot, name] {
            guarded([this, slot, name] {
                if (slot >= 0)
                    ToolButtonClick(slot);
                else if (name == "OpenBtn")
                    Open1Click();
                else if (name == "SaveBtn")
                    SaveItemClick();
                else if (name == "ProjBtn")
                    m_projects->ProjBtnClick(0);
                else if (name == "WizzBtn")
                    m_tools->RunAppWizard("", "");
                else if (name == "PrintBtn")
                    PrintItemClick();
                else if (name == "CutBtn")
                    CutClick();
                else if (name == "CopyBtn")
                    CopyClick();
                else if (name == "PasteBtn")
                    PasteClick();
                else if (name == "FindBtn")
                    FindItemClick();
                else if (name == "ReplaceBtn")
                    ReplaceClick();
                else if (name == "UndoBtn")
                    UndoClick();
                else if (name == "TileHorBtn")
                    TileHorBtnClick();
                else if (name == "TileVertBtn")
                    TileVertBtnClick();
                else if (name == "CascadeBtn")
                    CascadeBtnClick();
                else if (name == "SplitBtn")
                    SplitBtnClick();
                else if (name == "CalcBtn")
                    CalcBtnClick();
                else if (name == "InfoBtn")
                    m_utility->InfoBtnClick();
                else if (name == "CharTabBtn")
                    CharTabBtnClick();
                else if (name == "ExitBtn")
                    Exit1Click();
            });
        });
        if (slot >= 0 || name == "WizzBtn" || name == "ToolBtn")
            action->setEnabled(false);
    }
}

void TMainForm::createMenus()
{
    QMenuBar *bar = menuBar();
    using Keys = QList<QKeySequence>;

    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    file->setProperty(kHelpContextProperty, 7);
    addAction(file, "New1", QStringLiteral("&New"), {}, [this] { New1Click(); });
    addAction(file, "Open1", QStringLiteral("&Open..."), {}, [this] { Open1Click(); });
    addAction(file, "OpenMain", QStringLiteral("Open &MainFile"), {},
              [this] { m_projects->OpenMainClick(); });
    addAction(file, "OpenMap", QStringLiteral("Open MapFile"), {},
              [this] { m_projects->OpenMapClick(); });
    addAction(file, "SaveItem", QStringLiteral("&Save"), Keys{QKeySequence(Qt::CTRL | Qt::Key_S)},
              [this] { SaveItemClick(); });
    addAction(file, "SaveAsItem", QStringLiteral("Save &as..."), {},
              [this] { SaveAsItemClick(); });
    addAction(file, "CloseFile1", QStringLiteral("&Close File"), {},
              [this] { CloseFile1Click(); });
    m_historyMenu = file->addMenu(QStringLiteral("&History"));
    m_historyMenu->setObjectName(QStringLiteral("History1"));
    addAction(file, "InsertFile1", QStringLiteral("Insert File"), {},
              [this] { InsertFile1Click(); });
    addAction(file, "SaveBlockItem", QStringLiteral("Save Block"), {},
              [this] { SaveBlockItemClick(); });
    addAction(file, "PrintItem", QStringLiteral("&Print..."), {}, [this] { PrintItemClick(); });
    file->addSeparator();
    addAction(file, "Exit1", QStringLiteral("E&xit"), Keys{QKeySequence(Qt::ALT | Qt::Key_F4)},
              [this] { Exit1Click(); });
    connect(file, &QMenu::aboutToShow, this, [this] { File1Click(); });

    QMenu *edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("Edit1"));
    edit->setProperty(kHelpContextProperty, 8);
    addAction(edit, "Undo1", QStringLiteral("&Undo"), Keys{QKeySequence(Qt::CTRL | Qt::Key_Z)},
              [this] { UndoClick(); });
    addAction(nullptr, "Undo2", QStringLiteral("Undo"),
              Keys{QKeySequence(Qt::ALT | Qt::Key_Backspace)}, [this] { UndoClick(); });
    addAction(edit, "Redo1", QStringLiteral("&Redo"),
              Keys{QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Z)}, [this] { RedoClick(); });
    addAction(nullptr, "Redo2", QStringLiteral("Redo"),
              Keys{QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_Backspace)},
              [this] { RedoClick(); });
    addAction(edit, "Cut1", QStringLiteral("Cu&t"), Keys{QKeySequence(Qt::CTRL | Qt::Key_X)},
              [this] { CutClick(); });
    addAction(nullptr, "Cut2", QStringLiteral("Cut"),
              Keys{QKeySequence(Qt::SHIFT | Qt::Key_Delete)}, [this] { CutClick(); });
    addAction(edit, "Copy1", QStringLiteral("&Copy"), Keys{QKeySequence(Qt::CTRL | Qt::Key_C)},
              [this] { CopyClick(); });
    addAction(nullptr, "Copy2", QStringLiteral("Copy"),
              Keys{QKeySequence(Qt::CTRL | Qt::Key_Insert)}, [this] { CopyClick(); });
    addAction(edit, "Paste1", QStringLiteral("&Paste"), Keys{QKeySequence(Qt::CTRL | Qt::Key_V)},
              [this] { PasteClick(); });
    addAction(nullptr, "Paste2", QStringLiteral("Paste"),
              Keys{QKeySequence(Qt::SHIFT | Qt::Key_Insert)}, [this] { PasteClick(); });
    addAction(edit, "Delete1", QStringLiteral("&Delete"), Keys{QKeySequence(Qt::Key_Delete)},
              [this] { Delete1Click(); });
    addAction(edit, "SelectAll", QStringLiteral("&Select All"), {},
              [this] { SelectAllClick(); });
    connect(edit, &QMenu::aboutToShow, this, [this] { Edit1Click(); });

    QMenu *search = bar->addMenu(QStringLiteral("&Search"));
    search->setObjectName(QStringLiteral("SearchItem"));
    search->setProperty(kHelpContextProperty, 9);
    addAction(search, "FindItem", QStringLiteral("&Find..."),
              Keys{QKeySequence(Qt::CTRL | Qt::Key_F)}, [this] { FindItemClick(); });
    addAction(search, "Replace", QStringLiteral("&Replace..."),
              Keys{QKeySequence(Qt::CTRL | Qt::Key_R)}, [this] { ReplaceClick(); });
    addAction(search, "Findnext1", QStringLiteral("Find &next"), Keys{QKeySequence(Qt::Key_F3)},
              [this] { FindNext1Click(); });
    addAction(search, "ReplTABbytab", QStringLiteral("Replace TABs by softtabs"), {},
              [this] { ReplTABbytabClick(); });
    addAction(search, "ReplTABbyspace", QStringLiteral("Replace TABs by spaces"), {},
              [this] { ReplTABbyspaceClick(); });
    addAction(search, "Gotoline1", QStringLiteral("&Go to line..."),
              Keys{QKeySequence(Qt::Key_F4)}, [this] { Gotoline1Click(); });
    addAction(search, "clearMarkers", QStringLiteral("clear all Markers"), {},
              [this] { clearMarkersClick(); });
    connect(search, &QMenu::aboutToShow, this, [this] { SearchItemClick(); });

    QMenu *project = bar->addMenu(QStringLiteral("&Project"));
    project->setObjectName(QStringLiteral("ProjectItem"));
    project->setProperty(kHelpContextProperty, 5);
    addAction(project, "LoadProject1", QStringLiteral("&Load Project"), {},
              [this] { m_projects->ProjBtnClick(1); });
    addAction(project, "EditProject1", QStringLiteral("&Edit Project"), {},
              [this] { m_projects->ProjBtnClick(2); });
    addAction(project, "ProjectInfo1", QStringLiteral("Project &Informations"), {},
              [this] { m_utility->InfoBtnClick(); });
    addAction(project, "ProjOpts", QStringLiteral("Project &options {DEFINE}"), {},
              [this] { m_utility->ProjOptsClick(); });

    QMenu *system = bar->addMenu(QStringLiteral("System"));
    system->setObjectName(QStringLiteral("System1"));
    system->setProperty(kHelpContextProperty, 6);
    addAction(system, "Systemoptions1", QStringLiteral("System &Options"), {},
              [this] { m_utility->Systemoptions1Click(); });
    addAction(system, "SystemAdmin", QStringLiteral("System &Admin"), {},
              [this] { m_projects->SystemAdminClick(); });

    QMenu *options = bar->addMenu(QStringLiteral("&IDE"));
    options->setObjectName(QStringLiteral("Options1"));
    options->setProperty(kHelpContextProperty, 10);
    addAction(options, "GeneralOptsItem", QStringLiteral("General options  ..."), {},
              [this] { GeneralOptsItemClick(); });
    QMenu *tabs = options->addMenu(QStringLiteral("&Tabs"));
    QAction *real = addAction(tabs, "Realtabs", QStringLiteral("&Real tabs"), {},
                              [this] { TabTypeClick(true); });
    QAction *smart = addAction(tabs, "Smarttabs", QStringLiteral("&Smart tabs"), {},
                               [this] { TabTypeClick(false); });
    real->setCheckable(true);
    smart->setCheckable(true);
    smart->setChecked(true);
    addAction(tabs, "TabSizeItem", QStringLiteral("Tab Si&ze..."), {},
              [this] { TabSizeItemClick(); });
    addAction(options, "FuncTimer", QStringLiteral("Popup delay"), {},
              [this] { FuncTimerClick(); });
    addAction(options, "MacroItem", QStringLiteral("Edit keyboard &macros"), {},
              [this] { MacroItemClick(); });

    m_windowMenu = bar->addMenu(QStringLiteral("&Window"));
    m_windowMenu->setObjectName(QStringLiteral("Window1"));
    m_windowMenu->setProperty(kHelpContextProperty, 11);
    connect(m_windowMenu, &QMenu::aboutToShow, this, [this] { Window1Click(); });

    QMenu *help = bar->addMenu(QStringLiteral("&Info"));
    help->setObjectName(QStringLiteral("Help1"));
    help->setProperty(kHelpContextProperty, 12);
    addAction(help, "HelpIDE", QStringLiteral("Help &IDE"),
              Keys{QKeySequence(Qt::CTRL | Qt::Key_F1)}, [this] { HelpIDEClick(); });
    addAction(help, "HelpSyntax", QStringLiteral("Help &Syntax"), Keys{QKeySequence(Qt::Key_F1)},
              [this] { HelpSyntaxClick(); });
    addAction(help, "InfoIDE", QStringLiteral("Info IDE"), {}, [this] { HelpIDEClick(); });
    addAction(help, "InfoSyntax", QStringLiteral("Info Syntax"), {},
              [this] { InfoSyntaxClick(); });
    addAction(help, "About1", QStringLiteral("&About..."), {}, [this] { About1Click(); });

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("Popup"));
    addAction(m_popup, "PopupOpen", QStringLiteral("Open file"), {}, [this] { Open1Click(); });
    addAction(m_popup, "PopupOpenMain", QStringLiteral("Open Mainfile"), {},
              [this] { m_projects->OpenMainClick(); });
    addAction(m_popup, "PopupLoadProject", QStringLiteral("Load project"), {},
              [this] { m_projects->ProjBtnClick(1); });
    m_mdiArea->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_mdiArea, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_popup->popup(m_mdiArea->mapToGlobal(at)); });
}

void TMainForm::createToolBar()
{
    // One bar, in two rows so that every button stays in sight: the editing and window
    // buttons, then the tool buttons and Exit. The buttons show glyphs (the desktop theme's
    // for standard actions, else the kit's own); the caption is the tool tip and the long
    // hint the status-bar text. A button whose glyph is missing shows its caption.
    m_speedPanel = addToolBar(QStringLiteral("SpeedPanel"));
    m_speedPanel->setObjectName(QStringLiteral("SpeedPanel"));
    m_speedPanel->setMovable(false);
    addToolBarBreak();
    m_toolPanel = addToolBar(QStringLiteral("ToolPanel"));
    m_toolPanel->setObjectName(QStringLiteral("ToolPanel"));
    m_toolPanel->setMovable(false);
    for (QToolBar *bar : {m_speedPanel, m_toolPanel})
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const ToolButtonInfo &info : kButtons) {
        QToolBar *bar = std::string_view(info.Name) == "MakeBtn" || m_toolPanel->actions().size()
                            ? m_toolPanel
                            : m_speedPanel;
        QAction *action = Action(info.Name);
        if (const ToolBarGlyph *glyph = GlyphOf(info.Name))
            action->setIcon(kit::themedIcon(glyph->Theme, glyph->Own));
        bar->addAction(action);
        auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action));
        if (!button)
            continue;
        button->setObjectName(QString::fromLatin1(info.Name));
        if (action->icon().isNull())
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        if (info.Slot >= 0)
            button->setCursor(Qt::BusyCursor);
        m_buttons.emplace_back(info.Name, button);
    }
}

void TMainForm::createStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("Panel1"));
    m_panel1 = nullptr;
    constexpr std::array<int, 6> widths = {70, 70, 90, 80, 100, 70};
    for (int i = 0; i < 6; ++i) {
        auto *panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i + 2));
        panel->setMinimumWidth(widths[static_cast<std::size_t>(i)]);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        bar->addWidget(panel);
        m_panels.push_back(panel);
    }
    m_errorCount = new QLabel(QStringLiteral("Errors: 0"), bar);
    m_errorCount->setObjectName(QStringLiteral("ErrorCount"));
    m_errorCount->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    bar->addPermanentWidget(m_errorCount);
    connect(bar, &QStatusBar::messageChanged, this,
            [this](const QString &hint) { AppOnHint(hint); });
}

QAction *TMainForm::Action(const std::string &name) const
{
    for (const auto &[key, action] : m_actions)
        if (key == name)
            return action;
    return nullptr;
}

QToolButton *TMainForm::Button(const std::string &name) const
{
    for (const auto &[key, button] : m_buttons)
        if (key == name)
            return button;
    return nullptr;
}

QLabel *TMainForm::Panel(int n) const
{
    if (n < 2 || n > 7)
        return nullptr;
    return m_panels[static_cast<std::size_t>(n - 2)];
}

void TMainForm::setEnabled(const char *name, bool on)
{
    if (QAction *action = Action(name))
        action->setEnabled(on);
}

// ---------------------------------------------------------------------------------------
// Buttons and status bar

EditorFacts TMainForm::editorFacts() const
{
    EditorFacts facts;
    facts.windowsExist = !m_mdiArea->subWindowList().isEmpty();
    facts.searchTextSet = !m_searchText.empty();
    facts.languageSet = !m_state.LanguageName.empty();
    facts.clipboardHasText = m_clipboardHasText;
    editor::TTextFileEditorView *pane = ActivePane();
    if (!pane)
        return facts;
    facts.activeEditor = true;
    facts.hasText = pane->TextSize() > 0;
    int l1, c1, l2, c2;
    facts.hasSelection = pane->SelectionBounds(l1, c1, l2, c2);
    facts.undoPossible = pane->UndoPossible();
    facts.redoPossible = pane->RedoPossible();
    return facts;
}

void TMainForm::UpdateButtons()
{
    if (m_closing)
        return;
    const ButtonStates s = ButtonStatesFor(editorFacts());
    setEnabled("SaveBtn", s.save);
    setEnabled("ReplTABbyspace", s.replTabBySpace);
    setEnabled("ReplTABbytab", s.replTabByTab);
    setEnabled("FindItem", s.findItem);
    setEnabled("Replace", s.replaceItem);
    setEnabled("Gotoline1", s.gotoLine);
    setEnabled("Findnext1", s.findNext);
    setEnabled("FindBtn", s.find);
    setEnabled("ReplaceBtn", s.replace);
    setEnabled("UndoBtn", s.undo);
    setEnabled("InsertFile1", s.insertFile);
    setEnabled("PrintBtn", s.print);
    setEnabled("CutBtn", s.cut);
    setEnabled("CopyBtn", s.copy);
    setEnabled("PasteBtn", s.paste);
    if (s.saveBlockItemOff)
        setEnabled("SaveBlockItem", false);
    updateToolButtons();
    if (editor::TMDIChild *child = ActiveChild()) {
        if (QMenu *popup = child->Popup()) {
            for (QAction *entry : popup->actions())
                if (entry->text().contains(QStringLiteral("Save block"), Qt::CaseInsensitive))
                    entry->setEnabled(s.saveBlockPopup);
        }
    }
    UpdateStatusBar();
}

void TMainForm::UpdateStatusBar()
{
    if (m_closing)
        return;
    editor::TTextFileEditorView *pane = ActivePane();
    if (!pane) {
        for (QLabel *panel : m_panels)
            panel->clear();
        m_errorCount->setText(QStringLiteral("Errors: 0"));  // no editor holds a mark
        updateBgnd();
        return;
    }
    const editor::LineColumn caret = pane->CaretLineCol();
    Panel(2)->setText(QStringLiteral("%1:%2").arg(caret.line).arg(caret.column));
    Panel(3)->setText(pane->IsModified() ? QStringLiteral("Modified") : QString());
    Panel(4)->setText(QStringLiteral("Total: %1").arg(pane->LineTotal()));
    Panel(5)->setText(QStringLiteral("Top: %1").arg(pane->FirstVisibleLine()));
    Panel(6)->setText(QStringLiteral("Bytes: %1").arg(pane->TextSize()));
    Panel(7)->setText(pane->InsertMode() ? QStringLiteral("Insert") : QStringLiteral("Overwrite"));
    m_errorCount->setText(QStringLiteral("Errors: %1").arg(pane->ErrorMarkCount()));
    Edit1Click();
    updateBgnd();
}

void TMainForm::AppOnHint(const QString &hint)
{
    // A hint fills the whole bar; the panels come back when it is gone.
    for (QLabel *panel : m_panels)
        panel->setVisible(hint.isEmpty());
}

void TMainForm::updateBgnd()
{
    m_bgnd->setGeometry(m_mdiArea->viewport()->rect());
    m_bgnd->setVisible(m_mdiArea->subWindowList().isEmpty());
}

void TMainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    updateBgnd();
}

// ---------------------------------------------------------------------------------------
// Simple answers to the hosts

bool TMainForm::HaveEditor() const
{
    return ActiveChild() != nullptr;
}

void TMainForm::SetCaption(const std::string &projectName)
{
    setWindowTitle(QString::fromLatin1(kTitle) + QStringLiteral(" [") +
                   kit::fromWindows1252(projectName) + QStringLiteral("]"));
}

WindowBounds TMainForm::MainWindowBounds() const
{
    const QRect r = normalGeometry();
    return {r.left(), r.top(), r.width(), r.height()};
}

void TMainForm::SetMainWindowBounds(const WindowBounds &bounds)
{
    if (bounds.Width > 0 && bounds.Height > 0) {
        setWindowState(windowState() & ~Qt::WindowMaximized);
        setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    }
}

void TMainForm::SetupTool(int slot, const std::string &title, bool checkErrors)
{
    m_tools->SetupTool(slot, title, checkErrors);
}

void TMainForm::ToolButtonClick(int slot)
{
    m_tools->ToolButtonClick(slot);
    UpdateButtons();
}

bool TMainForm::CheckForErrors(const std::string &title)
{
    const bool stop = m_errors->CheckForErrors(title);
    refreshPanes();
    UpdateButtons();
    return stop;
}

void TMainForm::GetNextError(int n)
{
    m_errors->GetNextError(n);
    refreshPanes();
    UpdateButtons();
}

void TMainForm::ShowErrorPanel()
{
    m_errors->ShowErrorPanel();
}

void TMainForm::HideErrorPanel()
{
    m_errors->HideErrorPanel();
    refreshPanes();
}

void TMainForm::ErrorListChanged()
{
    m_errorPanel->Refresh();
}

void TMainForm::updateToolButtons()
{
    // The loaded project's set-up decides which tools there are.
    for (const ToolButtonInfo &info : kButtons)
        if (info.Slot >= 0)
            setEnabled(info.Name,
                       !m_state.Tools[static_cast<std::size_t>(info.Slot)].Command.empty());
    setEnabled("WizzBtn", !m_state.AppWizCmd.empty());
}

void TMainForm::LoadProject()
{
    m_projects->LoadProject();
    buildHistoryMenu();
    UpdateButtons();
}

void TMainForm::SaveProjectState()
{
    m_projects->SaveProjectState();
}

QFont TMainForm::EditorFont() const
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSize(std::max(1, static_cast<int>(m_state.Look.FontSize)));
    return font;
}

bool TMainForm::RealTabs() const
{
    const QAction *action = Action("Realtabs");
    return action && action->isChecked();
}

bool TMainForm::SmartTabs() const
{
    const QAction *action = Action("Smarttabs");
    return action && action->isChecked();
}

} // namespace kovar
