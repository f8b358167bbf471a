/*
 * Runs one editor window: a lower pane that lives as long as the window and, while split, an upper
 * pane attached to it. The panes report through callbacks, which either pass the event to the host
 * or turn it into an edit of the lower pane's text. Options flow the other way, read from the host
 * and pushed into each pane. A close request goes from closeEvent through the save question to
 * formClose, which frees the untitled number before the host hears of the closing. The host is
 * held by reference and must outlive the window.
 */
#include "editor/widgets/mdi_child.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QResizeEvent>
#include <QSplitter>
#include <functional>

#include "editor/model/editor_commands.h"
#include "editor/widgets/editor_controller.h"
#include "editor/widgets/editor_window_host.h"
#include "platform/message_box.h"

namespace editor {
namespace {

constexpr int splitterHeight = 5;
constexpr std::uint32_t overwriteCaretGrey = 0x00808080;
constexpr int lastMacroCommand = ccFirstMacro + 18; // macro rows 1..19

// Painting stays off for a block edit and comes back on however the edit ends.
class LiveUpdateOff {
public:
    explicit LiveUpdateOff(TTextFileEditorView &editor) : m_editor(editor)
    {
        m_editor.SetLiveUpdate(false);
    }
    ~LiveUpdateOff() { m_editor.SetLiveUpdate(true); }
    // A copy would switch painting back on when it is destroyed, while the original still needs it
    // off.
    LiveUpdateOff(const LiveUpdateOff &) = delete;
    LiveUpdateOff &operator=(const LiveUpdateOff &) = delete;

private:
    TTextFileEditorView &m_editor;
};

// The number n of a caption "NONAME<n>" with n from 0 to 255, else -1.
int untitledNumber(const QString &caption)
{
    // The whole rest of the caption must be a number: "NONAME12" gives 12, while "NONAME",
    // "NONAME12.PAS" and "NONAME256" give -1.
    const QString prefix = QStringLiteral("NONAME");
    if (!caption.startsWith(prefix))
        return -1;
    const QString rest = caption.mid(prefix.size());
    if (rest.isEmpty())
        return -1;
    // isDigit() also accepts the digits of other scripts; the second test leaves only 0 to 9.
    for (const QChar c : rest)
        if (!c.isDigit() || c.unicode() > '9')
            return -1;
    bool ok = false;
    // A number too long for an int clears ok and so gives -1 as well.
    const int n = rest.toInt(&ok);
    return ok && n >= 0 && n <= 255 ? n : -1;
}

// The window's client: a vertical splitter that reports each resize with the height the lower
// pane had before it.
class SplitArea : public QSplitter {
public:
    explicit SplitArea(QWidget *parent) : QSplitter(Qt::Vertical, parent) {}
    std::function<void(int lowerBefore, int height)> OnResize;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        // The height has to be read before the base class lays the panes out anew. The lower pane
        // is the last widget because ToggleSplit inserts the upper one at index 0.
        const int lower = count() > 0 ? widget(count() - 1)->height() : 0;
        QSplitter::resizeEvent(event);
        if (OnResize)
            OnResize(lower, event->size().height());
    }
};

} // namespace

TMDIChild::TMDIChild(EditorWindowHost &host, QWidget *parent) : QMdiSubWindow(parent), m_host(host)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // Drops are accepted only so that the drag events reach this window, which answers them with a
    // beep and a refusal.
    setAcceptDrops(true);
    auto *split = new SplitArea(this);
    split->OnResize = [this](int lower, int height) { clientResized(lower, height); };
    m_splitter = split;
    m_splitter->setHandleWidth(splitterHeight);
    // The panes change size once, when the handle is let go, and not at every step of the drag.
    m_splitter->setOpaqueResize(false);
    m_splitter->setChildrenCollapsible(false);
    setWidget(m_splitter);
    // The menu must exist before the first pane, because makePane hands m_popup to it.
    buildPopup();

    m_editor1 = makePane(true);
    m_editor1->SetBackupExt("BAK");
    m_editor1->SetCaretOvr({TCaret::Shape::Block, overwriteCaretGrey});
    m_editor1->SetFixedFont(QFont(QStringLiteral("Courier New"), 10));
    m_editor1->SetTabType(TTabType::ttSmart);
    m_editor1->SetWrapAtLeft(false);
    // Error marks and user commands are hooked up here and not in makePane, so the upper pane gets
    // neither callback from this class.
    m_editor1->OnError = [this](int mark) { editor1Error(mark); };
    m_editor1->OnUserCommand = [this](int command) { Editor1UserCommand(command); };
    m_splitter->addWidget(m_editor1);

    m_activeEditor = m_editor1;
    m_lastClientHeight = clientHeight();
    // The options come last, so the host's settings win over the defaults given above, such as the
    // font and the tab type.
    ApplyEditorOptions();
}

TMDIChild::~TMDIChild()
{
    // The panes outlive this body for a moment (Qt deletes children later): they must not
    // call back into a window that is going away.
    for (TTextFileEditorView *pane : {m_editor1, m_secondEditor}) {
        if (!pane)
            continue;
        pane->OnEnter = nullptr;
        pane->OnShowStatus = nullptr;
        pane->OnTopLineChanged = nullptr;
        pane->OnError = nullptr;
        pane->OnUserCommand = nullptr;
        pane->OnKeywordHelp = nullptr;
        pane->SetPopupMenu(nullptr);
    }
}

// Builds what both panes have in common. The splitter is the parent and owns the pane; the caller
// still has to place it in the splitter and store the pointer.
TTextFileEditorView *TMDIChild::makePane(bool isEditor1)
{
    auto *pane = new TTextFileEditorView(m_splitter);
    pane->SetController(m_host.MainController());
    pane->SetBorderStyle(TBorderStyle::bsNone);
    pane->SetHideSelection(false);
    pane->SetPopupMenu(m_popup);
    pane->OnEnter = [this, pane] { editorEnter(pane); };
    pane->OnShowStatus = [this](int, int) { editorShowStatus(); };
    // A scroll by the wheel or the bar moves no caret: the status bar's "Top:" still follows.
    pane->OnTopLineChanged = [this](int) {
        // The queued call runs from the event loop, after the scroll has finished. With this
        // window as its context, Qt drops the call if the window is destroyed first.
        QMetaObject::invokeMethod(
            this, [this] { editorShowStatus(); }, Qt::QueuedConnection);
    };
    pane->OnKeywordHelp = [this] { m_host.HelpSyntaxClick(); };
    if (isEditor1) {
        pane->SetAutoIndent(true);
        pane->SetWantTab(true);
    }
    return pane;
}

void TMDIChild::buildPopup()
{
    m_popup = new QMenu(this);
    auto add = [this](const QString &text, void (EditorWindowHost::*command)()) {
        QAction *action = m_popup->addAction(text);
        // Exceptions from a command end here in a message box, since they must not travel through
        // Qt's event handling.
        connect(action, &QAction::triggered, this, [this, command] {
            try {
                (m_host.*command)();
            } catch (const std::exception &e) {
                kit::messageBox(e.what(), "Error", kit::MsgButtons::Ok, kit::MsgIcon::Error);
            }
        });
        return action;
    };
    add(QStringLiteral("Insert file"), &EditorWindowHost::InsertFile1Click);
    // The short-cut is the main window's Save command; the item only shows it.
    QAction *save = add(QStringLiteral("Save file\tCtrl+S"), &EditorWindowHost::SaveItemClick);
    m_popup->setDefaultAction(save);
    add(QStringLiteral("Save as.."), &EditorWindowHost::SaveAsItemClick);
    add(QStringLiteral("Save block"), &EditorWindowHost::SaveBlockItemClick);
    m_popup->addSeparator();
    add(QStringLiteral("Close file"), &EditorWindowHost::CloseFile1Click);
    m_popup->addSeparator();
    add(QStringLiteral("Print file"), &EditorWindowHost::PrintItemClick);
}

int TMDIChild::clientHeight() const { return m_splitter->height(); }

// --- Options ---------------------------------------------------------------------------------

void TMDIChild::ApplyEditorOptions()
{
    ApplyOptionsToEditor(*m_editor1);
    if (m_secondEditor)
        ApplyOptionsToEditor(*m_secondEditor);
}

// Sets one pane from the host's current options. The font stays as it is when ApplyEditorFont() is
// false. With neither tab option checked the tab type is kept, and with both checked ttSmart wins
// because it is set last.
void TMDIChild::ApplyOptionsToEditor(TTextFileEditorView &editor)
{
    editor.SetTabSize(m_host.TabSize());
    if (m_host.ApplyEditorFont())
        editor.SetFixedFont(m_host.EditorFont());
    editor.SetAutoIndent(m_host.AutoIndent());
    editor.SetMakeBackup(m_host.CreateBackup());
    if (m_host.RealTabs())
        editor.SetTabType(TTabType::ttReal);
    if (m_host.SmartTabs())
        editor.SetTabType(TTabType::ttSmart);
    editor.ScrollCaret = m_host.ScrollCaret();
}

// --- Split view ------------------------------------------------------------------------------

void TMDIChild::ToggleSplit()
{
    if (m_secondEditor) {
        // The active pane moves to the lower one before the delete, so m_activeEditor never points
        // to a deleted pane.
        m_activeEditor = m_editor1;
        // The focus has to be asked for while the pane still exists; afterwards it is handed to
        // the lower pane so that typing can go on.
        const bool hadFocus = m_secondEditor->hasFocus();
        delete m_secondEditor;
        m_secondEditor = nullptr;
        m_splitter->setSizes({clientHeight()});
        if (hadFocus)
            m_editor1->setFocus();
        return;
    }
    // The height is taken before the new pane joins the splitter.
    const int height = clientHeight();
    m_secondEditor = makePane(false);
    // The upper pane looks and types like the lower one: colours, caret, font, keys.
    m_secondEditor->SetFixedFont(m_editor1->FixedFont());
    m_secondEditor->SetWantTab(m_editor1->WantTab());
    m_secondEditor->SetWrapAtLeft(m_editor1->WrapAtLeft());
    m_secondEditor->SetTabType(m_editor1->TabType());
    m_secondEditor->SetCaretIns(m_editor1->CaretIns());
    m_secondEditor->SetCaretOvr(m_editor1->CaretOvr());
    m_secondEditor->SetColours(m_editor1->Colours());
    m_splitter->insertWidget(0, m_secondEditor);
    // The lower pane gets half and the upper one the rest without the handle: a height of 405
    // gives 202 below and 405 - 5 - 202 = 198 above.
    const int lower = height / 2;
    m_splitter->setSizes({std::max(0, height - splitterHeight - lower), lower});
    // This runs after the copying above, so an option set in the host overrides the value taken
    // from the lower pane.
    ApplyEditorOptions();
    m_secondEditor->AttachToEditor(*m_editor1);
    // The sizes just set belong to this height, so the next resize must take its proportion from
    // it.
    m_lastClientHeight = height;
}

// Called by SplitArea after each resize. If the lower pane had 200 of 400 and the window grows to
// 600, it gets 200 * 600 / 400 = 300 and the upper pane 600 - 5 - 300 = 295. The product is formed
// in long long so that it cannot overflow an int.
void TMDIChild::clientResized(int lowerBefore, int height)
{
    if (m_secondEditor && m_lastClientHeight > 0 && height > 0) {
        // The lower pane keeps its share of the height.
        const int lower =
            static_cast<int>(static_cast<long long>(lowerBefore) * height / m_lastClientHeight);
        m_splitter->setSizes({std::max(0, height - splitterHeight - lower), lower});
    }
    // A window squeezed to nothing keeps the last real height for the proportion.
    if (height > 0)
        m_lastClientHeight = height;
}

// --- Editor events ---------------------------------------------------------------------------

void TMDIChild::editorEnter(TTextFileEditorView *pane) { m_activeEditor = pane; }

void TMDIChild::editorShowStatus()
{
    m_host.UpdateStatusBar();
    m_host.UpdateButtons();
}

void TMDIChild::editor1Error(int mark)
{
    kit::beep();
    m_host.GetNextError(mark);
}

void TMDIChild::Editor1UserCommand(int command)
{
    // Commands outside the two ranges tested here are ignored.
    if (command == ccIndentLines || command == ccUnindentLines) {
        shiftSelectedLines(command == ccIndentLines);
    } else if (command >= ccFirstMacro && command <= lastMacroCommand) {
        // The command's offset picks the macro row: ccFirstMacro gives row 1 and ccFirstMacro + 18
        // gives row 19. An empty row or a read-only text inserts nothing.
        const std::string text = m_host.MacroText(command - ccFirstMacro + 1);
        if (!text.empty() && !m_editor1->ReadOnly())
            raiseEditorError(m_editor1->InsertText(text));
    }
}

// Shifts each selected line by one blank at its start and then selects the block again. Without a
// selection, or in a read-only text, nothing happens.
void TMDIChild::shiftSelectedLines(bool indent)
{
    TTextFileEditorView &editor = *m_editor1;
    int line1 = 0, column1 = 0, line2 = 0, column2 = 0;
    if (editor.ReadOnly() || !editor.SelectionBounds(line1, column1, line2, column2))
        return;
    TTextFileEditor &model = editor.Model();
    {
        // On leaving this block the undo group closes first and painting comes back second, the
        // reverse of their creation. Changed() is called only after both.
        const LiveUpdateOff quiet(editor);
        const UndoGroup step(model.List()); // one undo step for all lines
        model.DropSelection();
        const int last = column2 == 1 ? line2 - 1 : line2;
        for (int line = line1; line <= last; ++line) {
            model.SetCaret(line, 1);
            if (indent) {
                raiseEditorError(model.InsertText(" "));
            } else {
                // Only a leading blank is removed, not a tab, and a line that consists of a single
                // character is left as it is.
                const std::string text = editor.LineText(line);
                if (text.size() > 1 && text[0] == ' ')
                    model.ProcessCommand(ccDel);
            }
        }
        // An end in column 1 stays there because its line was not shifted. When indenting, an end
        // in column 8 moves to 9 along with its text.
        if (column2 > 1)
            column2 += indent ? 1 : -1;
        model.SetSelection(line1, column1, true, line2, column2);
    }
    editor.Changed();
}

// --- Closing ---------------------------------------------------------------------------------

TMDIChild::SaveAnswer TMDIChild::AskToSave() const
{
    // The lower pane alone is asked, since the upper one is a second view of the same text.
    if (!m_editor1->IsModified())
        return SaveAnswer::Unchanged;
    const std::string text = windowTitle().toStdString() + " has changed, do you wish to save?";
    switch (kit::messageBox(text, "Information", kit::MsgButtons::YesNoCancel,
                            kit::MsgIcon::Information)) {
    case kit::MsgAnswer::Yes: return SaveAnswer::Save;
    case kit::MsgAnswer::No: return SaveAnswer::Discard;
    // Whatever is neither Yes nor No counts as Cancel, so a text is not dropped without a clear
    // answer.
    default: return SaveAnswer::Cancel;
    }
}

bool TMDIChild::FormCloseQuery()
{
    switch (AskToSave()) {
    case SaveAnswer::Unchanged: return true;
    // The window may close only if the host really saved; a failed or abandoned save keeps it
    // open.
    case SaveAnswer::Save: return m_host.SaveEditorWindow(*this);
    case SaveAnswer::Discard: m_discarded = true; return true;
    case SaveAnswer::Cancel: break;
    }
    return false;
}

void TMDIChild::formClose()
{
    // The caption is read now, after a possible save. If the host has given the window a file name
    // by then, the result is -1 and no number is freed.
    const int number = untitledNumber(windowTitle());
    if (number >= 0)
        m_host.ClearUntitledNumber(number);
    m_host.ChildClosed(*this);
}

void TMDIChild::closeEvent(QCloseEvent *event)
{
    // Starts as false, so an exception during the question or the save leaves the window open with
    // its text.
    bool mayClose = false;
    try {
        mayClose = FormCloseQuery();
    } catch (const std::exception &e) {
        kit::messageBox(e.what(), "Error", kit::MsgButtons::Ok, kit::MsgIcon::Error);
    }
    if (!mayClose) {
        event->ignore();
        return;
    }
    // Must come before the base class handles the event, and only once closing is certain, because
    // it gives the untitled number away.
    formClose();
    QMdiSubWindow::closeEvent(event);
}

void TMDIChild::dragEnterEvent(QDragEnterEvent *event)
{
    kit::beep();
    event->ignore();
}

void TMDIChild::dropEvent(QDropEvent *event)
{
    kit::beep();
    event->ignore();
}

} // namespace editor
