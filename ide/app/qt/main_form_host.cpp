// The rest of what the other areas ask of the main window (their hosts), and the dialogs the form
// asks its own questions with (replaced by tests).
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>

#include "editor/widgets/mdi_child.h"
#include "editor/widgets/search_dialog.h"
#include "ide/app/file_filter.h"
#include "ide/app/qt/main_form.h"
#include "ide/tools/error_list.h"
#include "ide/tools/qt/error_panel.h"
#include "ide/tools/tool_runner.h"
#include "platform/file_names.h"
#include "platform/qt/windows1252.h"

namespace kovar {

kit::MsgAnswer TMainForm::ShowMessage(const kit::MessageBoxRequest &box)
{
    return kit::messageBox(box);
}

void TMainForm::Beep() { kit::beep(); }

void TMainForm::ChildClosed(editor::TMDIChild &)
{
    // Nothing to do: the frame activates the next window (or none) and UpdateButtons follows
    // from there; the untitled number is free already.
}

void TMainForm::ShowHintsChanged()
{
    // Nothing to redo: the application filter asks the option at every tool tip
    // (eventFilter), so every window follows the box at once.
}

namespace {

// Turns the program's filter string into the single string Qt's file dialogs take, with ";;"
// between the entries. Two entries such as "A (*.a)" and "B (*.b)" become "A (*.a);;B (*.b)". No
// entries give an empty string.
QString joinedFilters(const std::string &filter)
{
    QStringList filters;
    for (const std::string &entry : DialogNameFilters(filter))
        filters << kit::fromWindows1252(entry);
    return filters.join(QStringLiteral(";;"));
}

} // namespace

// Fills Prompts with callable members, so whoever asks through them gets the function stored there
// at that moment. Most of the lambdas capture this and must not be called once the form is gone.
void TMainForm::createPrompts()
{
    Prompts.openFiles = [this](const std::string &title, const std::string &filter,
                               const std::string &dir, bool multiple) {
        std::vector<std::string> names;
        // Titles and filters are Windows-1252 text, but file names pass through QString's UTF-8
        // conversions both ways. Mixing the two would garble names with accented letters.
        const QString caption = kit::fromWindows1252(title);
        const QString start = QString::fromStdString(dir);
        if (multiple) {
            for (const QString &name :
                 QFileDialog::getOpenFileNames(this, caption, start, joinedFilters(filter)))
                names.push_back(name.toStdString());
        } else {
            const QString name =
                QFileDialog::getOpenFileName(this, caption, start, joinedFilters(filter));
            // Cancel gives an empty name here. Without this test the caller would get a list
            // holding one empty name instead of the empty list the multiple branch returns.
            if (!name.isEmpty())
                names.push_back(name.toStdString());
        }
        return names;
    };
    Prompts.saveFile = [this](const std::string &title, const std::string &filter,
                              const std::string &initial) {
        // With no initial name the dialog starts in the working directory. Cancel comes back as an
        // empty string.
        const QString start = QString::fromStdString(initial.empty() ? workDir() : initial);
        return QFileDialog::getSaveFileName(this, kit::fromWindows1252(title), start,
                                            joinedFilters(filter))
            .toStdString();
    };
    Prompts.inputText = [this](const std::string &title, const std::string &prompt,
                               const std::string &initial) -> std::optional<std::string> {
        bool ok = false;
        const QString text =
            QInputDialog::getText(this, kit::fromWindows1252(title), kit::fromWindows1252(prompt),
                                  QLineEdit::Normal, kit::fromWindows1252(initial), &ok);
        // Cancel must stay distinct from OK on an empty field, which returns an empty string.
        if (!ok)
            return std::nullopt;
        return kit::toWindows1252(text);
    };
    Prompts.execDialog = [](QDialog &dialog) { return dialog.exec(); };
    // The same dialog object serves every search: its fields are loaded first and read back after
    // it closes. Going through Prompts.execDialog means that replacing that one member also
    // answers this prompt.
    Prompts.searchDialog = [this](std::uint8_t flags, const std::string &text,
                                  const std::string &replacement) -> std::optional<SearchRequest> {
        m_searchDlg->SearchFlags = flags;
        m_searchDlg->SearchString = text;
        m_searchDlg->ReplaceString = replacement;
        if (Prompts.execDialog(*m_searchDlg) != QDialog::Accepted)
            return std::nullopt;
        return SearchRequest{m_searchDlg->SearchString, m_searchDlg->ReplaceString,
                             m_searchDlg->SearchFlags, m_searchDlg->PromptOnReplace};
    };
}

void TMainForm::refreshPanes()
{
    for (editor::TMDIChild *child : Children()) {
        child->Editor1()->Changed();
        // The second pane is optional, so its pointer is tested; the first is used untested.
        if (auto *second = child->SecondEditor())
            second->Changed();
    }
}

editor::TTextFileEditor *TMainForm::ActiveFileEditor()
{
    editor::TTextFileEditorView *pane = ActivePane();
    return pane ? &pane->Model() : nullptr;
}

// Gives one model per editor window, taken from its first pane. The pointers are borrowed from the
// windows, so don't hold them past a window's closing.
std::vector<editor::TTextFileEditor *> TMainForm::AllFileEditors()
{
    std::vector<editor::TTextFileEditor *> editors;
    for (editor::TMDIChild *child : Children())
        editors.push_back(&child->Editor1()->Model());
    return editors;
}

void TMainForm::SetErrorPanelVisible(bool visible) { m_errorPanel->setVisible(visible); }

// isHidden reports only the panel's own state. isVisible would also be false while the main window
// itself is not shown.
bool TMainForm::ErrorPanelShowing() const { return !m_errorPanel->isHidden(); }

void TMainForm::FocusActiveEditor()
{
    editor::TMDIChild *child = ActiveChild();
    if (!child)
        return;
    // Only a minimized window is restored, so a maximized one keeps its size.
    if (child->isMinimized())
        child->showNormal();
    m_mdiArea->setActiveSubWindow(child);
    refreshPanes();
    // The keyboard focus goes to the pane after its window is active, and the buttons are updated
    // last so that they reflect the final state.
    child->ActiveEditor()->setFocus();
    UpdateButtons();
}

void TMainForm::SetToolBarEnabled(bool enabled)
{
    m_speedPanel->setEnabled(enabled);
    m_toolPanel->setEnabled(enabled);
}

// Qt stacks override cursors, so each true needs its own false. The counter covers only the
// cursors pushed here: after true, true, false it is 1 and the wait cursor stays; the next false
// brings it to 0, and a further false is ignored rather than popping a cursor set elsewhere.
void TMainForm::SetBusyCursor(bool busy)
{
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++m_busyCursors;
    } else if (m_busyCursors > 0) {
        QApplication::restoreOverrideCursor();
        --m_busyCursors;
    }
}

void TMainForm::FocusMainWindow()
{
    activateWindow();
    raise();
}

void TMainForm::HistoryChanged() { buildHistoryMenu(); }

void TMainForm::LoadMacros(const std::string &language) { m_utility->LoadMacros(language); }

std::string TMainForm::MacroText(int row) const { return m_utility->MacroText(row); }

std::vector<std::string> TMainForm::SearchTexts() const { return m_searchDlg->SearchHistory(); }

void TMainForm::SetSearchTexts(const std::vector<std::string> &texts)
{
    m_searchDlg->SetSearchHistory(texts);
}

void TMainForm::SetEditorTopLine(const std::string &fileName, int topLine)
{
    // Windows are looked up by full name, so a relative name is first resolved against the working
    // directory. A file without an open window is ignored.
    const std::string full = kit::expandFileName(fileName, workDir());
    if (editor::TMDIChild *child = findChild(full)) {
        try {
            child->Editor1()->ScrollToLine(topLine);
            child->Editor1()->MoveCaretTo(topLine, 1);
        } catch (const std::exception &) {
            // a line beyond the text leaves the window as it is
        }
    }
}

void TMainForm::MaximizeEditorWindows()
{
    for (editor::TMDIChild *child : Children())
        child->showMaximized();
}

void TMainForm::RunAppWizard(const std::string &mainFile, const std::string &name)
{
    m_tools->RunAppWizard(mainFile, name);
}

void TMainForm::ApplyEditorOptions() { ApplyOptionsToAll(); }

} // namespace kovar
