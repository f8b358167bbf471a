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
#include <initializer_list>
#include <optional>
#include <string_view>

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

// The view need not end in a zero byte, so the length goes along explicitly. Each byte becomes the
// character of the same code, so text outside Latin-1 would come out wrong here.
QString latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Without a bar, find gives npos and substr takes the whole hint. "Open|Opens a file" gives
// "Open".
QString shortHint(std::string_view hint) { return latin1(hint.substr(0, hint.find('|'))); }

QString longHint(std::string_view hint)
{
    // For "Open|Opens a file" the bar is at 4 and the text from 5 on is returned. A hint without a
    // bar serves whole as both the short and the long hint.
    const std::size_t bar = hint.find('|');
    return latin1(bar == std::string_view::npos ? hint : hint.substr(bar + 1));
}

// The keys of an action: portable key texts, "; " between two.
QList<QKeySequence> keysOf(std::string_view keys)
{
    QList<QKeySequence> list;
    // Empty parts are dropped, so an action with no keys gets an empty list rather than one empty
    // shortcut. "Ctrl+S; F2" gives two sequences, the first being the one Qt shows in a menu.
    for (const QString &key : latin1(keys).split(QStringLiteral("; "), Qt::SkipEmptyParts))
        list.push_back(QKeySequence(key, QKeySequence::PortableText));
    return list;
}

} // namespace

// The order of construction matters. The error list comes before the tool runner and the error
// panel, which take references to it; createCentre comes before createBubble, which attaches to
// the MDI area; createActions comes before the menus and the tool bar, which show the actions. The
// connections that lead to UpdateButtons are made after all of these, because it uses the actions,
// the panels and the logo panel.
TMainForm::TMainForm(std::unique_ptr<ProjectPort> projects, QWidget *parent)
    : QMainWindow(parent),
      m_projects(projects ? std::move(projects) : std::make_unique<RecordingProjectPort>())
{
    setWindowTitle(QString::fromLatin1(formTitle) + QStringLiteral(" []"));
    m_errors = std::make_unique<TErrorList>(m_state, *this);
    m_tools = std::make_unique<TToolRunner>(m_state, *this, *m_errors);
    m_waiter = new TToolWaitDialog(this);
    m_tools->SetWaiter(m_waiter);

    // The IDE's key bindings on top of the editor's own tables.
    auto &tables = m_mainController.Processor();
    // Each table is looked up by name and skipped when the lookup gives null, so an absent table
    // costs its bindings but does not stop the construction.
    if (auto *table = tables.Table("Default"))
        editor::AddIdeCommands(*table);
    if (auto *table = tables.Table("WordStar")) {
        table->AddCommand({'R', editor::modCtrl}, editor::ccNone);
        table->AddCommand({'F', editor::modCtrl}, editor::ccNone);
    }

    createPrompts();
    m_searchDlg = new editor::TSearchDlg(this);
    m_searchDlg->setProperty(helpContextProperty, editor::TSearchDlg::helpContext);
    // The call goes through guarded, as do the actions and the reaper timer, because an exception
    // must not leave a slot and travel through Qt's event loop.
    connect(m_searchDlg, &editor::TSearchDlg::helpRequested, this,
            [this](int context) { guarded([this, context] { ContextHelpPopup(context); }); });
    createCentre();
    createBubble();
    createActions();
    createMenus();
    createToolBar();
    createStatusBar();

    m_timer1 = new QTimer(this);
    // The timer fires once, 3000 ms after it is started. It is set up here but not started here.
    m_timer1->setSingleShot(true);
    m_timer1->setInterval(3000);
    connect(m_timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    // Tools the environment does not wait for are collected when they end, so they neither
    // linger as zombie processes nor keep their slot busy.
    auto *reaper = new QTimer(this);
    // The reaper repeats every 500 ms for as long as the form lives, so an ended tool is picked up
    // at most about half a second late while the event loop runs.
    reaper->setInterval(500);
    connect(reaper, &QTimer::timeout, this,
            [this] { guarded([this] { m_tools->ReapEndedTools(); }); });
    reaper->start();

    // FormCreate: hooks, lists, initial values.
    qApp->installEventFilter(this);
    // F1 in the other windows and menus; the main window's page when no editor window is.
    m_helpRequests = new THelpRequests(*this);
    qApp->installEventFilter(m_helpRequests);
    setProperty(helpTopicProperty, QStringLiteral("mainwindow"));
    connect(qApp, &QApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s == Qt::ApplicationActive)
            AppOnActivate();
    });
    // Both signals are needed: the active editor window can change, and the focus can move, for
    // example between two panes, without a change of window.
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this] { UpdateButtons(); });
    connect(qApp, &QApplication::focusChanged, this, [this] { UpdateButtons(); });
    // The clipboard is asked once per change, not at every caret move (with X11 each question
    // goes to the clipboard's owner, which may be slow to answer).
    if (QClipboard *clipboard = QApplication::clipboard()) {
        // The MIME data can be null, so it is tested before it is asked for text. The answer is
        // kept in m_clipboardHasText, from which editorFacts reads it.
        auto noteClipboard = [this, clipboard] {
            const QMimeData *data = clipboard->mimeData();
            m_clipboardHasText = data && data->hasText();
            UpdateButtons();
        };
        connect(clipboard, &QClipboard::dataChanged, this, noteClipboard);
        // dataChanged reports later changes, so what is on the clipboard already has to be read
        // once here. The buttons follow with the UpdateButtons call at the end of the constructor.
        const QMimeData *data = clipboard->mimeData();
        m_clipboardHasText = data && data->hasText();
    }
    setAcceptDrops(true);
    m_state.TabSize = 8;
    m_state.ApplyEditorFont = true;
    m_state.UntitledNumbers.reset();
    m_state.CurrentError = -1;
    m_state.Starting = true;
    // The flag is added to the present state, so other state flags stay. SetMainWindowBounds takes
    // it off again when it gets usable bounds.
    setWindowState(windowState() | Qt::WindowMaximized);
    // Nothing has enabled or disabled the actions so far; this call brings them into line with a
    // frame that has no editor window.
    UpdateButtons();
}

// Members such as m_state and m_errors are destroyed after this body but before the base class
// deletes the child widgets. The editor windows use the form as their host, so they must go here,
// while those members still exist. With m_closing set, UpdateButtons and UpdateStatusBar return at
// once if a closing window calls them.
TMainForm::~TMainForm()
{
    // Nothing may reach the form from here on: its widgets go after its own members.
    m_closing = true;
    // Both filters see the events of the whole application, and deleting the windows below causes
    // more events, so they come off first.
    qApp->removeEventFilter(this);
    qApp->removeEventFilter(m_helpRequests);
    disconnect(qApp, nullptr, this, nullptr);
    disconnect(m_mdiArea, nullptr, this, nullptr);
    // The windows ask this form about their state while they go.
    const auto windows = m_mdiArea->subWindowList();
    // The loop runs over a copy of the list, since each deletion takes the window out of the MDI
    // area's own list.
    for (QMdiSubWindow *window : windows)
        delete window;
}

// Runs a command and turns an exception derived from std::exception into an error box with its
// text. What the command did before it threw stays done, and other kinds of exception pass
// through.
void TMainForm::guarded(const std::function<void()> &command)
{
    try {
        command();
    } catch (const std::exception &error) {
        kit::messageBox(error.what(), formTitle, kit::MsgButtons::Ok, kit::MsgIcon::Error);
    }
}

void TMainForm::createCentre()
{
    auto *centre = new QWidget(this);
    auto *layout = new QVBoxLayout(centre);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_mdiArea = new QMdiArea(centre);
    m_mdiArea->setObjectName(QStringLiteral("MdiArea"));
    // The stretch of 1 gives the MDI area the spare height. The error panel, added below it with
    // no stretch, takes its room from the area when it shows.
    layout->addWidget(m_mdiArea, 1);

    // The logo panel is a child of the viewport and in no layout, so it gets its size from
    // updateBgnd, and lower() below keeps it behind the editor windows.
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
    maker->setCaption(QString::fromLatin1(formTitle));
    maker->setRlAngle(30);
    maker->setRlStyle3D(kit::T3DEffect::rlRaised);
    maker->setFont(QFont(QStringLiteral("Sans Serif"), 18, QFont::Bold));
    // The two labels overlap: the first covers x 40 to 460 and y 40 to 340, this one starts at
    // 200, 220. As the later child it is drawn on top.
    maker->setGeometry(200, 220, 360, 220);
    m_bgnd->lower();

    m_errorPanel = new TErrorPanel(*m_errors, centre);
    m_errorPanel->setObjectName(QStringLiteral("ErrorPanel"));
    // A shortcut to the list box inside the panel; the pointer is valid as long as the panel is.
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
    // BitWinShow answers in screen coordinates, which are mapped to the MDI area, the bubble's
    // parent control. When no hint applies, position, info and show keep the values they came in
    // with.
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
    // Every command is one action, made once; the menus, the tool bar and the hidden key
    // entries show the same action, and runAction carries each one out.
    for (const MainActionInfo &info : MainActions()) {
        auto *action = new QAction(latin1(info.Caption), this);
        action->setObjectName(latin1(info.Name));
        action->setShortcuts(keysOf(info.Keys));
        // Tips are set for the tool-bar commands; for the others QAction derives its tool tip from
        // the caption.
        if (IsButton(info.Id)) {
            action->setToolTip(shortHint(info.Hint));
            action->setStatusTip(longHint(info.Hint));
        }
        // The lambda keeps its own copy of the id and so does not depend on the loop's reference.
        const MainAction id = info.Id;
        connect(action, &QAction::triggered, this,
                [this, id] { guarded([this, id] { runAction(id); }); });
        // From here on Action(id) finds the action, which the lines below and the menus rely on.
        m_actions[IndexOf(id)] = action;
    }
    // The two entries are in no QActionGroup, so Qt does not make them exclude each other. A click
    // toggles the entry's own mark before triggered reaches runAction, and RealTabs and SmartTabs
    // read those marks directly.
    for (MainAction id : {MainAction::Realtabs, MainAction::Smarttabs})
        Action(id)->setCheckable(true);
    Action(MainAction::Smarttabs)->setChecked(true);
    // The second key of an edit command shows in no menu; its action belongs to the window.
    for (MainAction id : {MainAction::Undo2, MainAction::Redo2, MainAction::Cut2, MainAction::Copy2,
                          MainAction::Paste2})
        QWidget::addAction(Action(id));
}

// Carries out one command, called through guarded from the action's triggered signal. Button, menu
// entry and second key of a command are separate actions that meet in one case here. The switch
// has no default, so a compiler that checks enum switches can report a new MainAction left out.
void TMainForm::runAction(MainAction action)
{
    using enum MainAction;
    // An action with a slot of 0 or more is a tool button and is finished here. The tool cases at
    // the end of the switch are listed for completeness and do nothing.
    if (const int slot = InfoOf(action).Slot; slot >= 0) {
        ToolButtonClick(slot);
        return;
    }
    switch (action) {
    case OpenBtn:
    case Open1:
    case PopupOpen: Open1Click(); break;
    case SaveBtn:
    case SaveItem: SaveItemClick(); break;
    // The number tells the project service which of the three entries asked: 0 for the button, 1
    // for loading, 2 for editing.
    case ProjBtn: m_projects->ProjBtnClick(0); break;
    case LoadProject1:
    case PopupLoadProject: m_projects->ProjBtnClick(1); break;
    case EditProject1: m_projects->ProjBtnClick(2); break;
    case WizzBtn: m_tools->RunAppWizard("", ""); break;
    case PrintBtn:
    case PrintItem: PrintItemClick(); break;
    case CutBtn:
    case Cut1:
    case Cut2: CutClick(); break;
    case CopyBtn:
    case Copy1:
    case Copy2: CopyClick(); break;
    case PasteBtn:
    case Paste1:
    case Paste2: PasteClick(); break;
    case FindBtn:
    case FindItem: FindItemClick(); break;
    case ReplaceBtn:
    case Replace: ReplaceClick(); break;
    case UndoBtn:
    case Undo1:
    case Undo2: UndoClick(); break;
    case Redo1:
    case Redo2: RedoClick(); break;
    case TileHorBtn: TileHorBtnClick(); break;
    case TileVertBtn: TileVertBtnClick(); break;
    case CascadeBtn: CascadeBtnClick(); break;
    case SplitBtn: SplitBtnClick(); break;
    case CalcBtn: CalcBtnClick(); break;
    case InfoBtn:
    case ProjectInfo1: m_utility->InfoBtnClick(); break;
    case CharTabBtn: CharTabBtnClick(); break;
    case ExitBtn:
    case Exit1: Exit1Click(); break;
    case New1: New1Click(); break;
    case OpenMain:
    case PopupOpenMain: m_projects->OpenMainClick(); break;
    case OpenMap: m_projects->OpenMapClick(); break;
    case SaveAsItem: SaveAsItemClick(); break;
    case CloseFile1: CloseFile1Click(); break;
    case InsertFile1: InsertFile1Click(); break;
    case SaveBlockItem: SaveBlockItemClick(); break;
    case Delete1: Delete1Click(); break;
    case SelectAll: SelectAllClick(); break;
    case Findnext1: FindNext1Click(); break;
    case ReplTABbytab: ReplTABbytabClick(); break;
    case ReplTABbyspace: ReplTABbyspaceClick(); break;
    case Gotoline1: Gotoline1Click(); break;
    case clearMarkers: clearMarkersClick(); break;
    case ProjOpts: m_utility->ProjOptsClick(); break;
    case Systemoptions1: m_utility->Systemoptions1Click(); break;
    case SystemAdmin: m_projects->SystemAdminClick(); break;
    case GeneralOptsItem: GeneralOptsItemClick(); break;
    case Realtabs: TabTypeClick(true); break;
    case Smarttabs: TabTypeClick(false); break;
    case TabSizeItem: TabSizeItemClick(); break;
    case FuncTimer: FuncTimerClick(); break;
    case MacroItem: MacroItemClick(); break;
    case ArrangeIcons1: ArrangeIcons1Click(); break;
    case MinimizeAll1: MinimizeAll1Click(); break;
    case HelpIDE:
    case InfoIDE: HelpIDEClick(); break;
    case HelpSyntax: HelpSyntaxClick(); break;
    case InfoSyntax: InfoSyntaxClick(); break;
    case About1: About1Click(); break;
    case ToolBtn: // runs no tool
    case MakeBtn:
    case CompBtn:
    case LinkBtn:
    case GoBtn:
    case DebugBtn:
    case SimBtn:
    case AsmBtn:
    case RomSimBtn:
    case LibBtn:
    case DisAsmBtn: // by their slot, above
        break;
    }
}

void TMainForm::createMenus()
{
    using enum MainAction;
    QMenuBar *bar = menuBar();
    // Takes the actions made by createActions, so a change to an action's enabling or check mark
    // shows in its menu and on the tool bar alike.
    const auto add = [this](QMenu *menu, std::initializer_list<MainAction> actions) {
        for (MainAction action : actions)
            menu->addAction(Action(action));
    };
    // A menu of the bar with its object name and help context.
    const auto menu = [bar](const QString &title, const char *name, int helpContext) {
        QMenu *m = bar->addMenu(title);
        m->setObjectName(QString::fromLatin1(name));
        m->setProperty(helpContextProperty, helpContext);
        return m;
    };

    QMenu *file = menu(QStringLiteral("&File"), "File1", 7);
    add(file, {New1, Open1, OpenMain, OpenMap, SaveItem, SaveAsItem, CloseFile1});
    // The submenu starts empty and is filled by buildHistoryMenu, which LoadProject calls. The
    // File entries are added in two groups so that it lands after CloseFile1.
    m_historyMenu = file->addMenu(QStringLiteral("&History"));
    m_historyMenu->setObjectName(QStringLiteral("History1"));
    add(file, {InsertFile1, SaveBlockItem, PrintItem});
    file->addSeparator();
    add(file, {Exit1});
    // aboutToShow comes before the menu is drawn, so what the handler enables or disables is
    // already right when the user sees the entries.
    connect(file, &QMenu::aboutToShow, this, [this] { File1Click(); });

    QMenu *edit = menu(QStringLiteral("&Edit"), "Edit1", 8);
    add(edit, {Undo1, Redo1, Cut1, Copy1, Paste1, Delete1, SelectAll});
    connect(edit, &QMenu::aboutToShow, this, [this] { Edit1Click(); });

    QMenu *search = menu(QStringLiteral("&Search"), "SearchItem", 9);
    add(search,
        {FindItem, Replace, Findnext1, ReplTABbytab, ReplTABbyspace, Gotoline1, clearMarkers});
    connect(search, &QMenu::aboutToShow, this, [this] { SearchItemClick(); });

    // These two menus have no handler of their own for opening, so a state that their entries need
    // must come from an updateActions call made elsewhere.
    add(menu(QStringLiteral("&Project"), "ProjectItem", 5),
        {LoadProject1, EditProject1, ProjectInfo1, ProjOpts});
    add(menu(QStringLiteral("System"), "System1", 6), {Systemoptions1, SystemAdmin});

    QMenu *options = menu(QStringLiteral("&IDE"), "Options1", 10);
    add(options, {GeneralOptsItem});
    add(options->addMenu(QStringLiteral("&Tabs")), {Realtabs, Smarttabs, TabSizeItem});
    add(options, {FuncTimer, MacroItem});

    // Arrange Icons, Minimize All and the editor windows, put in as it opens.
    m_windowMenu = menu(QStringLiteral("&Window"), "Window1", 11);
    connect(m_windowMenu, &QMenu::aboutToShow, this, [this] { Window1Click(); });

    add(menu(QStringLiteral("&Info"), "Help1", 12),
        {HelpIDE, HelpSyntax, InfoIDE, InfoSyntax, About1});

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("Popup"));
    add(m_popup, {PopupOpen, PopupOpenMain, PopupLoadProject});
    // With this policy Qt emits customContextMenuRequested instead of opening a menu itself. The
    // point it passes is relative to the MDI area, while popup wants screen coordinates.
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
    // The break must stand between the two addToolBar calls, or the second bar would join the
    // first row.
    addToolBarBreak();
    m_toolPanel = addToolBar(QStringLiteral("ToolPanel"));
    m_toolPanel->setObjectName(QStringLiteral("ToolPanel"));
    m_toolPanel->setMovable(false);
    for (QToolBar *bar : {m_speedPanel, m_toolPanel})
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The loop ends at the first entry that is no button, so the table must keep the buttons
    // together at its front; a button placed after a menu entry would not reach the bar.
    for (const MainActionInfo &info : MainActions()) {
        if (!IsButton(info.Id))
            break;
        // MakeBtn starts the second row. Before it the tool panel has 0 actions and buttons go to
        // the speed panel; once MakeBtn is in, the size is 1 or more and every later button
        // follows it. The table's order thus decides the row.
        QToolBar *bar = info.Id == MainAction::MakeBtn || m_toolPanel->actions().size()
                            ? m_toolPanel
                            : m_speedPanel;
        QAction *action = Action(info.Id);
        if (const ToolBarGlyph *glyph = GlyphOf(info.Name))
            action->setIcon(kit::themedIcon(glyph->Theme, glyph->Own));
        bar->addAction(action);
        // The tool bar makes the button while adding the action, so it can be asked for after
        // addAction and not before.
        auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action));
        if (!button)
            continue;
        button->setObjectName(latin1(info.Name));
        // Overrides the bar's icon-only style for this one button, which would otherwise be blank.
        if (action->icon().isNull())
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        if (info.Slot >= 0)
            button->setCursor(Qt::BusyCursor);
        // Entries of actions without a button stay null, and Button returns null for them.
        m_buttons[IndexOf(info.Id)] = button;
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
        // The index runs from 0 to 5 and the names from Panel2 to Panel7, the same offset of 2
        // that Panel takes off again.
        panel->setObjectName(QStringLiteral("Panel%1").arg(i + 2));
        panel->setMinimumWidth(widths[static_cast<std::size_t>(i)]);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        bar->addWidget(panel);
        m_panels.push_back(panel);
    }
    m_errorCount = new QLabel(QStringLiteral("Errors: 0"), bar);
    m_errorCount->setObjectName(QStringLiteral("ErrorCount"));
    m_errorCount->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    // A permanent widget stays in sight while the bar shows a temporary message, so the error
    // count remains readable during a hint, unlike the panels.
    bar->addPermanentWidget(m_errorCount);
    // The signal also comes with an empty text when a message goes away, which is what makes
    // AppOnHint show the panels again.
    connect(bar, &QStatusBar::messageChanged, this,
            [this](const QString &hint) { AppOnHint(hint); });
}

QAction *TMainForm::Action(MainAction action) const { return m_actions[IndexOf(action)]; }

QToolButton *TMainForm::Button(MainAction action) const { return m_buttons[IndexOf(action)]; }

QLabel *TMainForm::Panel(int n) const
{
    // The status bar's panels are numbered from 2, so Panel(2) is m_panels[0] and Panel(7) is
    // m_panels[5]. Other numbers give null, which a caller must test for.
    if (n < 2 || n > 7)
        return nullptr;
    return m_panels[static_cast<std::size_t>(n - 2)];
}

// ---------------------------------------------------------------------------------------
// Buttons and status bar

EditorFacts TMainForm::editorFacts() const
{
    // Collects what the enabling rules need to know. The facts up to the wizard hold without an
    // editor; those about text, selection and undo keep their defaults when there is no active
    // pane.
    EditorFacts facts;
    facts.windowsExist = !m_mdiArea->subWindowList().isEmpty();
    facts.searchTextSet = !m_searchText.empty();
    facts.languageSet = !m_state.LanguageName.empty();
    facts.clipboardHasText = m_clipboardHasText;
    // The loop is bounded by the facts' array, so m_state.Tools must have at least as many slots.
    // A tool counts as set when its command is not empty.
    for (std::size_t slot = 0; slot < facts.toolSet.size(); ++slot)
        facts.toolSet[slot] = !m_state.Tools[slot].Command.empty();
    facts.wizardSet = !m_state.AppWizCmd.empty();
    editor::TTextFileEditorView *pane = ActivePane();
    if (!pane)
        return facts;
    facts.activeEditor = true;
    facts.hasText = pane->TextSize() > 0;
    int l1, c1, l2, c2;
    // SelectionBounds wants places for the bounds, but here its return value alone matters.
    facts.hasSelection = pane->SelectionBounds(l1, c1, l2, c2);
    facts.undoPossible = pane->UndoPossible();
    facts.redoPossible = pane->RedoPossible();
    return facts;
}

// Asks ActionStatesFor what the facts mean at this occasion and applies the answer. An action
// without a value in the result keeps its present state, so occasions can each settle a part of
// the actions.
void TMainForm::updateActions(ActionOccasion occasion)
{
    const ActionStates states = ActionStatesFor(editorFacts(), occasion);
    for (const MainActionInfo &info : MainActions())
        if (const std::optional<bool> on = states[info.Id])
            Action(info.Id)->setEnabled(*on);
    if (!states.SaveBlockPopup)
        return;
    if (editor::TMDIChild *child = ActiveChild()) {
        if (QMenu *popup = child->Popup()) {
            // The entry is found by its visible text, so changing that wording in the editor
            // window's pop-up would cut it off from this update.
            for (QAction *entry : popup->actions())
                if (entry->text().contains(QStringLiteral("Save block"), Qt::CaseInsensitive))
                    entry->setEnabled(*states.SaveBlockPopup);
        }
    }
}

// Safe to call repeatedly, since it works out the states afresh from the present facts. With an
// active pane the actions are set twice: for the status change here, then for the Edit menu in
// UpdateStatusBar.
void TMainForm::UpdateButtons()
{
    if (m_closing)
        return;
    updateActions(ActionOccasion::StatusChange);
    UpdateStatusBar();
}

void TMainForm::UpdateStatusBar()
{
    if (m_closing)
        return;
    editor::TTextFileEditorView *pane = ActivePane();
    // Without an active pane the old numbers are cleared, so that nothing from a closed window
    // stays in the bar.
    if (!pane) {
        for (QLabel *panel : m_panels)
            panel->clear();
        m_errorCount->setText(QStringLiteral("Errors: 0")); // no editor holds a mark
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
    updateActions(ActionOccasion::EditMenu); // the Edit menu's keys follow the editor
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
    // The size is taken again at every call because no layout does it. The panel shows while the
    // area has no windows at all; a minimized editor window still counts and hides it.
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

bool TMainForm::HaveEditor() const { return ActiveChild() != nullptr; }

// Keeps the form of the constructor's title: an empty name gives "Zarvo Kovar32 []", "Demo" gives
// "Zarvo Kovar32 [Demo]". The name is taken as Windows-1252 bytes.
void TMainForm::SetCaption(const std::string &projectName)
{
    setWindowTitle(QString::fromLatin1(formTitle) + QStringLiteral(" [") +
                   kit::fromWindows1252(projectName) + QStringLiteral("]"));
}

WindowBounds TMainForm::MainWindowBounds() const
{
    // normalGeometry is the place the window has when not maximized, so bounds taken while it is
    // maximized still describe the restored window. Like setGeometry below, it leaves out the
    // window frame.
    const QRect r = normalGeometry();
    return {r.left(), r.top(), r.width(), r.height()};
}

void TMainForm::SetMainWindowBounds(const WindowBounds &bounds)
{
    // Bounds with a zero or negative width or height are ignored, and the window keeps its place
    // and its maximized state.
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
    // A tool command can change what is open or set, so the enabling is worked out again after it
    // returns.
    UpdateButtons();
}

bool TMainForm::CheckForErrors(const std::string &title)
{
    // The answer is held back until the panes and buttons show the new state of the error list,
    // then passed on unchanged.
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

void TMainForm::ShowErrorPanel() { m_errors->ShowErrorPanel(); }

void TMainForm::HideErrorPanel()
{
    m_errors->HideErrorPanel();
    refreshPanes();
}

void TMainForm::ErrorListChanged() { m_errorPanel->Refresh(); }

void TMainForm::LoadProject()
{
    m_projects->LoadProject();
    // Comes after the load so that the menu is built from the history as the project service has
    // left it.
    buildHistoryMenu();
    UpdateButtons();
}

void TMainForm::SaveProjectState() { m_projects->SaveProjectState(); }

QFont TMainForm::EditorFont() const
{
    QFont font(QStringLiteral("Courier New"));
    // The style hint makes Qt look for a typewriter face when Courier New is not installed.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // Qt requires a point size above 0, so a stored size of 0 or less becomes 1.
    font.setPointSize(std::max(1, static_cast<int>(m_state.Look.FontSize)));
    return font;
}

// The check mark is the setting itself, with no copy in the form, so this and SmartTabs can be
// asked once createActions has run.
bool TMainForm::RealTabs() const { return Action(MainAction::Realtabs)->isChecked(); }

bool TMainForm::SmartTabs() const { return Action(MainAction::Smarttabs)->isChecked(); }

} // namespace kovar
