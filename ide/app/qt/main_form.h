// TMainForm: Kovar32's main window. An MDI frame (QMainWindow around a QMdiArea) with the tool
// bar, the logo panel behind the editor windows, the error list panel, the status bar and the
// menus. It owns the state every part of the environment shares (MainState), answers their
// requests (ToolsHost, UtilityHost, ProjectsHost) and hosts the editor windows
// (EditorWindowHost); the other areas' classes do the work and the form forwards to them.
//
// Reading order: main_form.cpp (construction, buttons, status bar), main_form_startup.cpp
// (the deferred start-up and the shutdown), main_form_files.cpp (editor windows and file
// commands), main_form_edit.cpp (editing, search, options, windows), main_form_help.cpp
// (function hints and help), main_form_events.cpp (keys, drops, activation, hints),
// main_form_host.cpp (the rest of the hosts' answers, the form's own dialogs).
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/widgets/editor_controller.h"
#include "editor/widgets/editor_window_host.h"
#include "ide/app/main_actions.h"
#include "ide/app/main_state.h"
#include "ide/app/menu_state.h"
#include "ide/app/project_port.h"
#include "ide/app/search_commands.h"
#include "ide/app/utility_port.h"
#include "ide/projects/projects_host.h"
#include "ide/tools/settings_files.h"
#include "ide/tools/tools_host.h"
#include "ide/utility/utility_host.h"

class QAction;
class QDialog;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolBar;
class QToolButton;
class QWidget;

namespace editor {
class TMDIChild;
class TSearchDlg;
class TTextFileEditor;
class TTextFileEditorView;
} // namespace editor

namespace kit {
class TBitWin;
class TPickBox;
} // namespace kit

namespace kovar {

class TErrorList;
class TErrorPanel;
class TToolRunner;
class TToolWaitDialog;
class THelpViewer;

// The main window's title, and the caption of the boxes it shows.
inline constexpr const char *formTitle = "Zarvo Kovar32";

// The questions the form asks through dialogs of its own; tests replace them.
struct FormPrompts {
    // The chosen files (empty: cancelled).
    std::function<std::vector<std::string>(const std::string &title, const std::string &filter,
                                           const std::string &dir, bool multiple)>
        openFiles;
    // The chosen name (empty: cancelled).
    std::function<std::string(const std::string &title, const std::string &filter,
                              const std::string &initialName)>
        saveFile;
    // The text entered (none: cancelled).
    std::function<std::optional<std::string>(const std::string &title, const std::string &prompt,
                                             const std::string &initial)>
        inputText;
    // The search dialog with these flags and texts; none when cancelled.
    std::function<std::optional<SearchRequest>(std::uint8_t flags, const std::string &text,
                                               const std::string &replacement)>
        searchDialog;
    // Shows a dialog modally and returns its result.
    std::function<int(QDialog &)> execDialog;
};

class TMainForm : public QMainWindow,
                  public ToolsHost,
                  public UtilityHost,
                  public ProjectsHost,
                  public editor::EditorWindowHost {
    Q_OBJECT

public:
    // projects: the project service and dialogs (null: a stand-in that only records).
    explicit TMainForm(std::unique_ptr<ProjectPort> projects = nullptr, QWidget *parent = nullptr);
    ~TMainForm() override;

    MainState &State() { return m_state; }
    const MainState &State() const { return m_state; }
    ProjectPort &Projects() { return *m_projects; }
    // Puts the project area's service in place of the current one (before the start-up).
    void SetProjects(std::unique_ptr<ProjectPort> projects) { m_projects = std::move(projects); }
    TErrorList &Errors() { return *m_errors; }
    TToolRunner &Tools() { return *m_tools; }
    TMainSettings &MainIni() { return m_mainIni; }
    editor::TEditorController &Controller() { return m_mainController; }
    FormPrompts Prompts;
    UtilityPort &Utility() { return *m_utility; }
    // Puts the utility windows in place of the recording stand-in (before the start-up).
    void SetUtility(std::unique_ptr<UtilityPort> utility) { m_utility = std::move(utility); }

    // The splash window the start-up shows for three seconds (not owned).
    void SetSplash(QWidget *splash) { m_signon = splash; }
    // The program's arguments (without the program name), looked at by the start-up.
    void SetCommandLine(std::vector<std::string> args) { m_args = std::move(args); }
    // The deferred start-up: runs once, on the first paint after the window is shown.
    void FormPaint();
    // Called once the start-up has run (the program's test hook closes the window here).
    std::function<void()> OnStarted;

    // --- MessageHost: every area's boxes and beeps, through the platform layer -------------
    kit::MsgAnswer ShowMessage(const kit::MessageBoxRequest &box) override;
    void Beep() override;

    // --- ToolsHost, UtilityHost, ProjectsHost (a member several of them ask is listed once) -
    bool HaveEditor() const override;
    editor::TTextFileEditor *ActiveFileEditor() override;
    std::vector<editor::TTextFileEditor *> AllFileEditors() override;
    bool OpenEditorFile(const std::string &name, bool evenIfMissing) override;
    void FocusActiveEditor() override;
    void CheckFileDates(bool silent) override;
    void SaveEditorFiles() override;
    void SetErrorPanelVisible(bool visible) override;
    void ErrorListChanged() override;
    void SetToolBarEnabled(bool enabled) override;
    void SetBusyCursor(bool busy) override;
    void FocusMainWindow() override;
    void InsertIntoEditor(const std::string &text) override;
    void ApplyEditorOptions() override;
    void ShowHintsChanged() override;
    void ContextHelpPopup(int helpContext) override;
    void UpdateButtons() override;
    void SetCaption(const std::string &projectName) override;
    WindowBounds MainWindowBounds() const override;
    void SetMainWindowBounds(const WindowBounds &bounds) override;
    void HistoryChanged() override;
    std::vector<EditorWindowInfo> EditorWindows() const override;
    void CreateEditorWindow(const std::string &name, bool isNew, int line, bool maximize) override;
    void SetEditorWindowBounds(const std::string &fileName, const WindowBounds &bounds,
                               int topLine) override;
    void SetEditorTopLine(const std::string &fileName, int topLine) override;
    void MaximizeEditorWindows() override;
    int CloseAll() override;
    bool CheckForErrors(const std::string &title) override;
    void HideErrorPanel() override;
    bool ErrorPanelShowing() const override;
    void LoadMacros(const std::string &language) override;
    std::vector<std::string> SearchTexts() const override;
    void SetSearchTexts(const std::vector<std::string> &texts) override;
    void RunAppWizard(const std::string &mainFile, const std::string &name) override;

    // --- EditorWindowHost ------------------------------------------------------------------
    int TabSize() const override { return m_state.TabSize; }
    bool ApplyEditorFont() const override { return m_state.ApplyEditorFont; }
    QFont EditorFont() const override;
    editor::TEditorController *MainController() override { return &m_mainController; }
    bool RealTabs() const override;
    bool SmartTabs() const override;
    bool AutoIndent() const override { return m_state.Options.AutoIndent; }
    bool CreateBackup() const override { return m_state.Options.CreateBackup; }
    bool ScrollCaret() const override { return m_state.Options.ScrollCaret; }
    void UpdateStatusBar() override;
    void GetNextError(int n) override;
    void HelpSyntaxClick() override;
    void ClearUntitledNumber(int n) override;
    std::string MacroText(int row) const override;
    bool SaveEditorWindow(editor::TMDIChild &window) override;
    void ChildClosed(editor::TMDIChild &window) override;
    void InsertFile1Click() override;
    void SaveItemClick() override;
    void SaveAsItemClick() override;
    void SaveBlockItemClick() override;
    void CloseFile1Click() override;
    void PrintItemClick() override;

    // --- Editor windows --------------------------------------------------------------------
    editor::TMDIChild *ActiveChild() const;            // the active editor window, or null
    std::vector<editor::TMDIChild *> Children() const; // in the frame's order
    editor::TTextFileEditorView *ActivePane() const;   // its active pane, or null
    // The file's time stamp as the windows keep it (modification time in ns, -1 missing).
    static std::int64_t FileAge(const std::string &name);

    // --- Commands (menus, buttons, keys) ---------------------------------------------------
    void SetupTool(int slot, const std::string &title, bool checkErrors);
    void ShowErrorPanel();
    void LoadProject();
    void SaveProjectState();
    void New1Click();
    void Open1Click();
    void OpenDroppedFiles(const std::vector<std::string> &names);
    void Exit1Click();
    void ToolButtonClick(int slot);
    void HistoryItemClick(int index);
    void UndoClick();
    void RedoClick();
    void CutClick();
    void CopyClick();
    void PasteClick();
    void Delete1Click();
    void SelectAllClick();
    void FindItemClick();
    void FindNext1Click();
    void ReplaceClick();
    void ReplTABbytabClick();
    void ReplTABbyspaceClick();
    void Gotoline1Click();
    void clearMarkersClick();
    void TabTypeClick(bool realTabs);
    void TabSizeItemClick();
    void ApplyOptionsToAll();
    void TileHorBtnClick();
    void TileVertBtnClick();
    void CascadeBtnClick();
    void ArrangeIcons1Click();
    void MinimizeAll1Click();
    void SplitBtnClick();
    // The utility windows and dialogs.
    void GeneralOptsItemClick();
    void FuncTimerClick();
    void MacroItemClick();
    void CalcBtnClick();
    void CharTabBtnClick();
    void About1Click();
    void HelpIDEClick();
    void InfoSyntaxClick();
    // Every request for the help of a help context: the IDE help's page of the context (at
    // the control's place on it). While an editor window is the active form (form null: the
    // form that is active now) only the menus' contexts 5..12 give help.
    void AppOnHelp(int context, const QWidget *form = nullptr);
    // F1 in a form: its help context through AppOnHelp, else the page its help topic names.
    void FormHelp(const QWidget &form);
    // The text of the pop-up the last help request showed; empty when it showed a page.
    const std::string &LastHelpPopup() const { return m_lastHelpPopup; }
    // The function hint for the active pane's word (at the caret, or under the mouse); false
    // when none applies. text and point are set only on true.
    bool BitWinShow(QPoint &point, std::string &text) const;

    // The menu entries' enabling when a menu opens.
    void File1Click();
    void Edit1Click();
    void SearchItemClick();
    void Window1Click();

    // --- Widgets, for the areas and tests ----------------------------------------------------
    QMdiArea *MdiArea() const { return m_mdiArea; }
    QWidget *Bgnd() const { return m_bgnd; }
    TErrorPanel *ErrorPanel() const { return m_errorPanel; }
    kit::TPickBox *ErrorBox() const { return m_errorBox; }
    QLabel *Panel(int n) const; // the status bar's Panel2..Panel7, null for other numbers
    QLabel *ErrorCount() const { return m_errorCount; }
    QAction *Action(MainAction action) const;     // a menu entry, key entry or button
    QToolButton *Button(MainAction action) const; // a tool-bar button, null for the others
    QMenu *HistoryMenu() const { return m_historyMenu; }
    THelpViewer *HelpViewer() const;
    editor::TSearchDlg *SearchDlg() const { return m_searchDlg; }
    kit::TBitWin *BitWin() const { return m_bitWin; }
    // The search dialog's text (the last one searched for).
    const std::string &SearchText() const { return m_searchText; }

    // The application-wide filter: the F9 keys on release, tool tips while hints are off.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The function-hint bubble's delay (ms) and font size.
    int BubbleDelay() const;
    int BubbleFontSize() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Construction.
    void createActions();
    void createMenus();
    void createToolBar();
    void createStatusBar();
    void createCentre();
    void createPrompts();
    void createBubble();
    void refreshPanes();
    void runAction(MainAction action); // what the action's menu entry or button does
    void guarded(const std::function<void()> &command);

    // Start-up.
    void readDiverse();
    void buildHistoryMenu();
    void handleCommandLine();
    void Timer1Timer();
    void AppOnActivate();
    void AppOnHint(const QString &hint);

    // Files.
    editor::TMDIChild *findChild(const std::string &fullName) const;
    std::string captionFor(const std::string &name) const;
    void storeFileDate(editor::TMDIChild &child);
    // Tells what loading changed in the pane's file (nothing when it changed nothing).
    void tellLoadChanges(const editor::TTextFileEditorView &view) const;
    bool saveChild(editor::TMDIChild &child); // Save; false when not saved
    // The save questions of a shutdown, every one before anything is done: Cancel to any of
    // them changes nothing. Then the texts answered Yes are saved, those that need a name
    // first (a cancelled Save As changes nothing either), and those answered No come back to
    // be let go. False when the shutdown stops.
    bool askToSaveAll(std::vector<editor::TMDIChild *> &discarded);
    bool saveChildAs(editor::TMDIChild &child); // Save as; false when cancelled
    bool writeChild(editor::TMDIChild &child, const std::string &name);
    std::string openFilter() const;
    std::string workDir() const;
    void applyEditorColours(editor::TTextFileEditorView &view) const;
    void updateBgnd();

    // Help: the page of a topic in a help file, in the help viewer (scrolled to the anchor).
    void showHelpPage(const std::string &helpFile, const std::string &topic,
                      const std::string &anchor = {});
    // The IDE help's page of a help context, at the control's anchor on it.
    void showContextPage(int context);
    // The form a help request comes from when none is named: the modal dialog, the active
    // window, or in the main window its active editor window.
    const QWidget *activeForm() const;

    // State.
    EditorFacts editorFacts() const;
    // The one place that enables and disables the actions, at each occasion.
    void updateActions(ActionOccasion occasion);

    MainState m_state;
    TMainSettings m_mainIni;
    std::unique_ptr<ProjectPort> m_projects;
    std::unique_ptr<TErrorList> m_errors;
    std::unique_ptr<TToolRunner> m_tools;
    TToolWaitDialog *m_waiter = nullptr;
    editor::TEditorController m_mainController;
    std::vector<std::string> m_args;
    std::string m_searchText;
    std::string m_replaceText;
    bool m_promptReplace = false;
    bool m_checkingDates = false;
    bool m_clipboardHasText = false;
    bool m_closing = false;
    std::unique_ptr<UtilityPort> m_utility = std::make_unique<RecordingUtilityPort>();

    QMdiArea *m_mdiArea = nullptr;
    QWidget *m_bgnd = nullptr;
    TErrorPanel *m_errorPanel = nullptr;
    kit::TPickBox *m_errorBox = nullptr;
    QToolBar *m_speedPanel = nullptr;
    QToolBar *m_toolPanel = nullptr; // the tool buttons' row of the bar
    QLabel *m_panel1 = nullptr;
    std::vector<QLabel *> m_panels; // Panel2..Panel7
    QLabel *m_errorCount = nullptr;
    QMenu *m_historyMenu = nullptr;
    QMenu *m_windowMenu = nullptr;
    QMenu *m_popup = nullptr;
    QTimer *m_timer1 = nullptr;
    QPointer<QWidget> m_signon;
    // The viewer belongs to the modal dialog it was asked from (so that dialog's modality
    // leaves it usable), which may take it along when it goes.
    QPointer<THelpViewer> m_helpViewer;
    QObject *m_helpRequests = nullptr; // the help keys' filter (THelpRequests)
    std::string m_lastHelpPopup;
    editor::TSearchDlg *m_searchDlg = nullptr;
    kit::TBitWin *m_bitWin = nullptr;
    std::uint8_t m_dialogFlags = 8; // the search dialog's flags as it last closed
    int m_busyCursors = 0;
    std::array<QAction *, mainActionCount> m_actions{};
    std::array<QToolButton *, mainActionCount> m_buttons{};
};

} // namespace kovar
