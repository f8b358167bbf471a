// Function hints and help: which word a hint or a help topic is asked for, and which of the
// two help files (the environment's own, the set-up's syntax help) answers.
#include <QApplication>
#include <QMdiSubWindow>

#include "editor/widgets/mdi_child.h"
#include "ide/app/func_hints.h"
#include "ide/app/help_topics.h"
#include "ide/app/qt/help_viewer.h"
#include "ide/app/qt/main_form.h"
#include "platform/file_names.h"
#include "platform/kit_dirs.h"
#include "platform/message_box.h"

namespace kovar {

namespace {

// A help file named without a directory lies beside the program (the kit's data).
std::string resolveHelpFile(const std::string &name)
{
    if (name.empty() || kit::isAbsolutePath(name))
        return name;
    return kit::findBesideProgram(name);
}

// The active pane counts as focused unless another control of the frame holds the focus.
bool paneHasFocus(const editor::TMDIChild &child, const editor::TTextFileEditorView &pane)
{
    const QWidget *focus = QApplication::focusWidget();
    return focus == nullptr || focus == &pane || child.isAncestorOf(focus);
}

} // namespace

void TMainForm::showHelpPage(const std::string &helpFile, const std::string &topic)
{
    const std::string file = resolveHelpFile(helpFile);
    const std::string page = HelpPageFor(file, topic);
    if (page.empty()) {
        kit::messageBox("Help file\r" + helpFile + "\rnot found", "Zarvo Kovar32",
                        kit::MsgButtons::Ok, kit::MsgIcon::Warning);
        return;
    }
    if (!m_helpViewer)
        m_helpViewer = new THelpViewer(this);
    m_helpViewer->ShowPage(page, file, topic);
}

void TMainForm::HelpSyntaxClick()
{
    editor::TMDIChild *child = ActiveChild();
    editor::TTextFileEditorView *pane = ActivePane();
    if (child && pane && paneHasFocus(*child, *pane)) {
        showHelpPage(m_state.SyntaxHelpFile, HelpTopicForWord(pane->WordAtCaret()));
    } else {
        showHelpPage(m_state.IdeHelpFile, ContextTopic(0));
    }
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TMainForm::HelpIDEClick()
{
    showHelpPage(m_state.IdeHelpFile, std::string(kContentsTopic));
}

void TMainForm::InfoSyntaxClick()
{
    showHelpPage(m_state.SyntaxHelpFile, std::string(kContentsTopic));
}

void TMainForm::AppOnHelp(int context)
{
    if (!ContextHelpAllowed(HaveEditor(), context))
        return;
    showHelpPage(m_state.IdeHelpFile, ContextTopic(context));
}

bool TMainForm::BitWinShow(QPoint &point, std::string &text) const
{
    const DiverseOptions &options = m_state.Options;
    if (!(options.FuncHintsAtCaret || options.FuncHintsAtMouse) || m_state.FuncHints.empty())
        return false;
    editor::TMDIChild *child = ActiveChild();
    editor::TTextFileEditorView *pane = ActivePane();
    if (!child || !pane || !paneHasFocus(*child, *pane))
        return false;
    if (!HintAppliesToFile(pane->FileName(), m_state.LanguageName))
        return false;
    QPoint at;
    const std::string word =
        options.FuncHintsAtCaret ? pane->WordAtCaretPos(at) : pane->WordAtMouse(at);
    if (word.empty() || at.x() < 1 || at.y() < 1)
        return false;
    const std::string hint = FuncHintFor(m_state.FuncHints, word);
    if (hint.empty())
        return false;
    point = pane->viewport()->mapToGlobal(at);
    text = hint;
    return true;
}

} // namespace kovar
