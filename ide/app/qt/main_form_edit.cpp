// The commands on the active editor: editing, search and replace, tabs, "Go to line", the
// editor options, the window arrangement, the utility dialogs, and the enabling of the menu
// entries when a menu opens.
#include <QAction>
#include <QDialog>
#include <QFontMetrics>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <algorithm>

#include "components/bubble/qt/bit_win.h"
#include "editor/model/editor_commands.h"
#include "editor/widgets/mdi_child.h"
#include "ide/app/func_hints.h"
#include "ide/app/qt/main_form.h"
#include "ide/app/search_commands.h"
#include "ide/utility/qt/option_dlg.h"
#include "ide/utility/qt/show_timer.h"
#include "platform/number_text.h"
#include "platform/qt/windows1252.h"

namespace kovar {

namespace {

// Runs one editing step on the active pane, if there is one; the buttons follow either way.
template <class Step>
void editActivePane(TMainForm &form, Step step)
{
    if (editor::TTextFileEditorView *pane = form.ActivePane())
        step(*pane);
    form.UpdateButtons();
}

// Shares the frame out among the windows in equal strips, in the order of the window list:
// columns side by side, or rows one above the other.
void tileWindows(QMdiArea &mdiArea, bool sideBySide)
{
    const auto windows = mdiArea.subWindowList();
    if (windows.isEmpty())
        return;
    const QRect area = mdiArea.viewport()->rect();
    const int count = static_cast<int>(windows.size());
    // Integer division drops the remainder: 1000 pixels for 3 windows give strips of 333, and 1
    // pixel stays free at the end. The lower bound of 1 keeps a strip from shrinking to nothing
    // when there are more windows than pixels.
    const int step = std::max(1, (sideBySide ? area.width() : area.height()) / count);
    int offset = 0;
    for (QMdiSubWindow *window : windows) {
        // A maximized or minimized window has to go back to its normal state first, so that the
        // geometry set next is the one it is shown with.
        window->showNormal();
        if (sideBySide)
            window->setGeometry(offset, 0, step, area.height());
        else
            window->setGeometry(0, offset, area.width(), step);
        offset += step;
    }
}

} // namespace

// ---------------------------------------------------------------------------------------
// Editing

void TMainForm::UndoClick()
{
    editActivePane(*this, [](auto &pane) { pane.Undo(); });
}

void TMainForm::RedoClick()
{
    editActivePane(*this, [](auto &pane) { pane.Redo(); });
}

void TMainForm::CutClick()
{
    editActivePane(*this, [](auto &pane) { pane.CutToClipboard(); });
}

void TMainForm::CopyClick()
{
    editActivePane(*this, [](auto &pane) { pane.CopyToClipboard(); });
}

void TMainForm::PasteClick()
{
    editActivePane(*this, [](auto &pane) { pane.PasteFromClipboard(); });
}

void TMainForm::Delete1Click()
{
    editActivePane(*this, [](auto &pane) { pane.ProcessCommand(editor::ccDel, 0); });
}

void TMainForm::SelectAllClick()
{
    editActivePane(*this, [](auto &pane) { pane.SelectWholeText(true); });
}

// ---------------------------------------------------------------------------------------
// Search

void TMainForm::FindItemClick()
{
    auto *pane = ActivePane();
    if (!pane || !Prompts.searchDialog)
        return;
    // The flags of the last dialog are offered again, but without sfReplace, so a search after a
    // replace opens as a plain search.
    const std::uint8_t flags = static_cast<std::uint8_t>(m_dialogFlags & ~editor::sfReplace);
    // The word under the caret goes before the last search text. With the caret on "count" the
    // dialog proposes "count"; with no word there it proposes m_searchText.
    const std::string word = pane->WordAtCaret();
    const auto request =
        Prompts.searchDialog(flags, word.empty() ? m_searchText : word, m_replaceText);
    if (!request)
        return;
    // The text is kept before the search runs, because FindNext1Click has no request of its own
    // and works from m_searchText. The replacement text is left alone here, so the next replace
    // still proposes the earlier one.
    m_searchText = request->text;
    m_dialogFlags = request->flags;
    FindCommand(*this, pane->Model(), *request, m_state.SearchFlags);
    pane->Changed();
    // Runs the update that opening the Search menu runs. A disabled QAction ignores its shortcut
    // too, so its entries are brought up to date now and not at the next opening.
    SearchItemClick();
    UpdateButtons();
}

void TMainForm::FindNext1Click()
{
    // Without an earlier search text nothing happens; no dialog opens to ask for one.
    auto *pane = ActivePane();
    if (!pane || m_searchText.empty())
        return;
    FindNextCommand(*this, pane->Model(), m_searchText, m_state.SearchFlags);
    pane->Changed();
    UpdateButtons();
}

void TMainForm::ReplaceClick()
{
    auto *pane = ActivePane();
    if (!pane || !Prompts.searchDialog)
        return;
    // The counterpart of the mask in FindItemClick: sfReplace is forced on, whatever kind of
    // search came last.
    const std::uint8_t flags = static_cast<std::uint8_t>(m_dialogFlags | editor::sfReplace);
    const std::string word = pane->WordAtCaret();
    const auto request =
        Prompts.searchDialog(flags, word.empty() ? m_searchText : word, m_replaceText);
    if (!request)
        return;
    m_searchText = request->text;
    m_replaceText = request->replacement;
    m_dialogFlags = request->flags;
    // The callback lets ReplaceCommand have the pane refreshed while it is still at work. It holds
    // the bare pointer, so the pane must outlive the call. The refresh after it covers a run in
    // which the callback was not used.
    ReplaceCommand(*this, pane->Model(), *request, m_state.SearchFlags,
                   [pane] { pane->Changed(); });
    pane->Changed();
    UpdateButtons();
}

void TMainForm::ReplTABbyspaceClick()
{
    editActivePane(*this, [this](auto &pane) {
        ReplaceTabsBySpaces(*this, pane.Model());
        pane.Changed();
    });
}

void TMainForm::ReplTABbytabClick()
{
    auto *pane = ActivePane();
    if (!pane)
        return;
    // The callback switches the program to soft tabs, the same setting as TabTypeClick(false), so
    // that text and option agree. It is handed over and not run here: ReplaceTabsBySoftTabs
    // decides whether the option changes.
    ReplaceTabsBySoftTabs(*this, pane->Model(), m_state.SearchFlags, [this] {
        Action(MainAction::Realtabs)->setChecked(false);
        Action(MainAction::Smarttabs)->setChecked(true);
        ApplyOptionsToAll();
    });
    pane->Changed();
    UpdateButtons();
}

void TMainForm::Gotoline1Click()
{
    auto *pane = ActivePane();
    if (!pane || !Prompts.inputText)
        return;
    // The line count goes both into the prompt and into the parser as the upper limit, so the
    // range shown is the range checked.
    const int lines = pane->LineTotal();
    const auto text = Prompts.inputText(
        "Go to Line Number", "Enter Line Number (1 to " + std::to_string(lines) + ")", "1");
    if (!text)
        return;
    // Input that gives no line number leaves the caret where it is. A valid one puts it in column
    // 1 of that line.
    if (const auto line = ParseLineNumber(*text, lines))
        pane->MoveCaretTo(*line, 1);
    UpdateButtons();
}

void TMainForm::clearMarkersClick()
{
    // Works on the window's first editor, not on the active pane, so the result is the same
    // whichever half of a split window has the focus.
    if (editor::TMDIChild *child = ActiveChild())
        child->Editor1()->ClearBookmarks();
}

// ---------------------------------------------------------------------------------------
// Options

void TMainForm::ApplyOptionsToAll()
{
    for (editor::TMDIChild *child : Children())
        child->ApplyEditorOptions();
}

void TMainForm::TabTypeClick(bool realTabs)
{
    // Both entries are set explicitly, since a click may already have toggled one of them;
    // afterwards exactly one is checked. The windows are told last, when the new state is
    // complete.
    Action(MainAction::Realtabs)->setChecked(realTabs);
    Action(MainAction::Smarttabs)->setChecked(!realTabs);
    ApplyOptionsToAll();
}

void TMainForm::TabSizeItemClick()
{
    if (!Prompts.inputText)
        return;
    const auto text =
        Prompts.inputText("Tab Size", "Enter Tab Size", std::to_string(m_state.TabSize));
    if (!text)
        return;
    // A refused input keeps the old size and leaves the windows untouched.
    if (const auto size = ParseTabSize(*text)) {
        m_state.TabSize = *size;
        ApplyOptionsToAll();
    }
}

void TMainForm::GeneralOptsItemClick()
{
    TOptionDlg dialog(m_state.Options, *this, this);
    dialog.LoadOptions();
    dialog.SetValues(m_state.Look);
    if (Prompts.execDialog(dialog) != QDialog::Accepted)
        return;
    // The new look is stored before anything is applied, because applyEditorColours further down
    // reads m_state.Look and not the dialog.
    m_state.Look = dialog.Values();
    QFont font = this->font();
    // QFont takes only point sizes above zero, so a stored size of 0 becomes 1.
    font.setPointSize(std::max(1, static_cast<int>(m_state.Look.FontSize)));
    setFont(font);
    QFont bubbleFont = m_bitWin->Font();
    // The qualified name is needed: inside the class, plain BubbleFontSize finds the member
    // without parameters and hides the free function.
    bubbleFont.setPointSize(kovar::BubbleFontSize(m_state.Look.FontSize));
    m_bitWin->setFont(bubbleFont);
    // The offset is one line height of the new font, so it has to be worked out again whenever the
    // size changes.
    m_bitWin->setOffSetY(QFontMetrics(font).height());
    for (editor::TMDIChild *child : Children()) {
        // This call sets the font size as well as the colours. A split window has a second editor
        // that needs the same treatment; without a split the pointer is null.
        applyEditorColours(*child->Editor1());
        if (auto *second = child->SecondEditor())
            applyEditorColours(*second);
    }
}

void TMainForm::FuncTimerClick()
{
    TShowTimer dialog(this);
    // The dialog takes 16 bits. Without the clamp a delay of 70000 would wrap round to 4464 and -1
    // would become 65535; with it they become 65535 and 0.
    dialog.SetDelay(static_cast<std::uint16_t>(std::clamp(m_bitWin->ShowDelay(), 0, 65535)));
    Prompts.execDialog(dialog);
    m_bitWin->setShowDelay(dialog.Delay());
    // The option is read back from the bubble window and not from the dialog, so what is stored is
    // the delay in force.
    m_state.Options.PopupDelay = m_bitWin->ShowDelay();
}

int TMainForm::BubbleDelay() const { return m_bitWin->ShowDelay(); }

int TMainForm::BubbleFontSize() const { return m_bitWin->Font().pointSize(); }

void TMainForm::MacroItemClick() { m_utility->MacroItemClick(); }

void TMainForm::CalcBtnClick() { m_utility->CalcBtnClick(); }

void TMainForm::CharTabBtnClick() { m_utility->CharTabBtnClick(); }

void TMainForm::About1Click() { m_utility->About1Click(); }

void TMainForm::PrintItemClick() { m_utility->PrintItemClick(); }

// ---------------------------------------------------------------------------------------
// Windows

void TMainForm::TileHorBtnClick()
{
    tileWindows(*m_mdiArea, false); // one above the other, each as wide as the frame
}

void TMainForm::TileVertBtnClick()
{
    tileWindows(*m_mdiArea, true); // side by side, each as high as the frame
}

void TMainForm::CascadeBtnClick() { m_mdiArea->cascadeSubWindows(); }

void TMainForm::ArrangeIcons1Click()
{
    // The minimized windows in a row along the bottom.
    const QRect area = m_mdiArea->viewport()->rect();
    int left = 0;
    for (QMdiSubWindow *window : m_mdiArea->subWindowList()) {
        // Windows that are not minimized stay where they are and take no room in the row.
        if (!window->isMinimized())
            continue;
        const QSize size = window->size();
        // The bottom edges line up: in a frame 600 high, a title bar 30 high goes to 570. The next
        // one starts where this one ends.
        window->move(left, area.height() - size.height());
        left += size.width();
    }
}

void TMainForm::MinimizeAll1Click()
{
    // The list is a copy in creation order, so the changes of activation that minimizing brings
    // about do not disturb the walk, which goes from the newest window to the oldest.
    const auto windows = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        (*it)->showMinimized();
}

void TMainForm::SplitBtnClick()
{
    if (editor::TMDIChild *child = ActiveChild()) {
        try {
            child->ToggleSplit();
        } catch (const std::exception &) {
            // a failed split leaves the window as it was
        }
    }
    // Also reached after a failed split, since the exception ends in the handler above.
    UpdateButtons();
}

// ---------------------------------------------------------------------------------------
// Menus opening

void TMainForm::File1Click() { updateActions(ActionOccasion::FileMenu); }

void TMainForm::Edit1Click() { updateActions(ActionOccasion::EditMenu); }

void TMainForm::SearchItemClick() { updateActions(ActionOccasion::SearchMenu); }

void TMainForm::Window1Click()
{
    m_windowMenu->clear(); // the window entries go; the two actions are the form's
    m_windowMenu->addAction(Action(MainAction::ArrangeIcons1));
    m_windowMenu->addAction(Action(MainAction::MinimizeAll1));
    updateActions(ActionOccasion::WindowMenu);
    const auto windows = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    if (!windows.isEmpty())
        m_windowMenu->addSeparator();
    int n = 1;
    for (QMdiSubWindow *window : windows) {
        // The ampersand makes the digit after it the access key, so entry 10 shares the key 1 with
        // the first. The title is filled in last, so a "%1" within a title is not taken for a
        // placeholder.
        QAction *entry =
            m_windowMenu->addAction(QStringLiteral("&%1 %2").arg(n++).arg(window->windowTitle()));
        entry->setCheckable(true);
        entry->setChecked(window == m_mdiArea->currentSubWindow());
        // The window is captured by value because the loop variable moves on. The menu is rebuilt
        // at each opening, so its entries name the windows that exist then.
        connect(entry, &QAction::triggered, this,
                [this, window] { m_mdiArea->setActiveSubWindow(window); });
    }
}

} // namespace kovar
