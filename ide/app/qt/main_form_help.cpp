// Function hints and help: which word a hint or a help topic is asked for, and which of the
// two help files (the environment's own, the set-up's syntax help) answers.
#include <QApplication>
#include <QCursor>
#include <QMdiSubWindow>
#include <QTextDocument>
#include <QVariant>
#include <QWhatsThis>

#include "editor/widgets/mdi_child.h"
#include "ide/app/func_hints.h"
#include "ide/app/help_topics.h"
#include "ide/app/qt/help_viewer.h"
#include "ide/app/qt/main_form.h"
#include "ide/shared/help_context.h"
#include "platform/file_names.h"
#include "platform/kit_dirs.h"
#include "platform/message_box.h"
#include "platform/text_file.h"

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

THelpViewer *TMainForm::HelpViewer() const { return m_helpViewer.data(); }

void TMainForm::showHelpPage(const std::string &helpFile, const std::string &topic,
                             const std::string &anchor)
{
    m_lastHelpPopup.clear();
    const std::string file = resolveHelpFile(helpFile);
    const std::string page = HelpPageFor(file, topic);
    if (page.empty()) {
        kit::messageBox("Help file\r" + helpFile + "\rnot found", formTitle, kit::MsgButtons::Ok,
                        kit::MsgIcon::Warning);
        return;
    }
    // A modal dialog blocks every window but its own: the viewer goes with the dialog that
    // asked, so its links, scrolling and buttons keep working while the dialog is open.
    QWidget *owner = QApplication::activeModalWidget();
    if (!owner || owner == m_helpViewer)
        owner = this;
    if (!m_helpViewer)
        m_helpViewer = new THelpViewer(owner);
    else if (m_helpViewer->parentWidget() != owner)
        m_helpViewer->setParent(owner, m_helpViewer->windowFlags());
    m_helpViewer->ShowPage(page, file, topic, anchor);
}

const QWidget *TMainForm::activeForm() const
{
    if (const QWidget *modal = QApplication::activeModalWidget())
        return modal;
    const QWidget *active = QApplication::activeWindow();
    if (active && active != this && active != m_helpViewer)
        return active;
    if (editor::TMDIChild *child = ActiveChild())
        return child;
    return this;
}

void TMainForm::HelpSyntaxClick()
{
    editor::TMDIChild *child = ActiveChild();
    editor::TTextFileEditorView *pane = ActivePane();
    if (child && pane && paneHasFocus(*child, *pane)) {
        showHelpPage(m_state.SyntaxHelpFile, HelpTopicForWord(pane->WordAtCaret()));
    } else {
        // The active form here is the active editor window, else the main window itself.
        FormHelp(child ? static_cast<const QWidget &>(*child) : *this);
    }
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TMainForm::HelpIDEClick() { showHelpPage(m_state.IdeHelpFile, std::string(contentsTopic)); }

void TMainForm::InfoSyntaxClick()
{
    showHelpPage(m_state.SyntaxHelpFile, std::string(contentsTopic));
}

void TMainForm::AppOnHelp(int context, const QWidget *form)
{
    const QWidget *active = form ? form : activeForm();
    const bool editorWindow = qobject_cast<const editor::TMDIChild *>(active) != nullptr;
    if (!ContextHelpAllowed(editorWindow, context))
        return;
    showContextPage(context);
}

void TMainForm::showContextPage(int context)
{
    const HelpContextRow *row = FindHelpContext(context);
    showHelpPage(m_state.IdeHelpFile, ContextTopic(context),
                 row ? std::string(row->Anchor) : std::string());
}

void TMainForm::FormHelp(const QWidget &form)
{
    const QVariant context = form.property(helpContextProperty);
    if (context.isValid()) {
        AppOnHelp(context.toInt(), &form);
        return;
    }
    const QVariant topic = form.property(helpTopicProperty);
    if (topic.isValid())
        showHelpPage(m_state.IdeHelpFile, topic.toString().toStdString());
}

void TMainForm::ContextHelpPopup(int helpContext)
{
    // A control's context shows its own text in a pop-up beside the mouse; a window's or a
    // menu's context (and a text the page lacks) shows the page.
    const HelpContextRow *row = FindHelpContext(helpContext);
    if (row && !row->Anchor.empty()) {
        const std::string page =
            HelpPageFor(resolveHelpFile(m_state.IdeHelpFile), std::string(row->Topic));
        std::string html;
        const std::string text = !page.empty() && kit::readFileBytes(page, html)
                                     ? HelpPopupText(html, row->Anchor)
                                     : std::string();
        if (!text.empty()) {
            m_lastHelpPopup = text;
            QWhatsThis::showText(
                QCursor::pos(),
                Qt::convertFromPlainText(QString::fromStdString(text), Qt::WhiteSpaceNormal));
            return;
        }
    }
    showContextPage(helpContext);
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
