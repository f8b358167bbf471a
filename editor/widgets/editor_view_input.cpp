// The editor control's keyboard, mouse and focus: keys go through the controller's command
// tables to numbered commands, typed characters become command 249, the mouse places the
// caret, drags selections, selects words and whole lines from the margin.
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include "editor/widgets/editor_controller.h"
#include "editor/widgets/editor_view.h"
#include "editor/widgets/editor_view_model.h"
#include "platform/qt/windows1252.h"

namespace editor {
namespace {

// Each handler turns a Qt event into calls on the model, mostly inside guarded(). A left press
// sets m_mouseCaptured; moves extend the selection only while it is set, and the release clears it
// and stops the drag timer. Key events go to KeyDown first and reach KeyChar only when KeyDown did
// not take them, while input method text goes straight to KeyChar. The focus handlers carry the
// insert mode between the controller and the model.
bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           key == Qt::Key_Meta || key == Qt::Key_AltGr || key == Qt::Key_CapsLock ||
           key == Qt::Key_NumLock;
}

} // namespace

void TTextFileEditorView::keyPressEvent(QKeyEvent *event)
{
    // A modifier pressed alone is left to the base class, so it never reaches the command
    // translation as a key of its own.
    if (isModifierKey(event->key())) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
    guarded([&] {
        const KeyChord chord = KeyChordFromEvent(*event);
        const std::uint16_t command = Controller().Processor().Translate(chord);
        if (m_model->KeyDown(command, chord.key))
            return;
        // Ctrl or Alt with a key types nothing (Alt gives system keys, Ctrl control codes);
        // both together are AltGr, which types its character.
        const Qt::KeyboardModifiers mods = event->modifiers();
        // The flags are compared, not or-ed: Ctrl alone gives false against true and stops here,
        // while AltGr (true, true) and a plain key (false, false) go on to type.
        if (bool(mods & Qt::AltModifier) != bool(mods & Qt::ControlModifier))
            return;
        // One event can carry several characters; unsigned char keeps codes 128 to 255 from
        // turning negative on the way to KeyChar.
        for (const unsigned char c : kit::toWindows1252(event->text()))
            m_model->KeyChar(c);
    });
}

void TTextFileEditorView::inputMethodEvent(QInputMethodEvent *event)
{
    event->accept();
    // Only committed text is entered. Events that merely update a composition in progress have an
    // empty commit string and change nothing.
    const QString committed = event->commitString();
    if (committed.isEmpty())
        return;
    guarded([&] {
        for (const unsigned char c : kit::toWindows1252(committed))
            m_model->KeyChar(c);
    });
}

QVariant TTextFileEditorView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled: return !m_model->ReadOnly;
    case Qt::ImCursorRectangle: {
        // An x of 32767 means there is no caret position to show, and gives an empty rectangle.
        // Other positions are relative to the viewport, while Qt expects widget coordinates, hence
        // the shift by the viewport's position.
        const auto [x, y] = m_model->CaretPixel();
        const QRect caret = x == 32767 ? QRect() : QRect(x, y, 1, m_lineHeight);
        return caret.translated(viewport()->pos());
    }
    case Qt::ImFont: return m_font;
    default: return QAbstractScrollArea::inputMethodQuery(query);
    }
}

bool TTextFileEditorView::focusNextPrevChild(bool next)
{
    // With WantTab the Tab key is the editor's.
    if (m_model->WantTab)
        return false;
    return QAbstractScrollArea::focusNextPrevChild(next);
}

bool TTextFileEditorView::event(QEvent *event)
{
    // QWidget's own event handling tries Tab and Backtab (Shift+Tab) as focus moves before it
    // calls keyPressEvent, so with WantTab both are picked out here first.
    if (event->type() == QEvent::KeyPress && m_model->WantTab) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void TTextFileEditorView::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() != Qt::LeftButton) {
        if (!hasFocus())
            setFocus(Qt::MouseFocusReason);
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    // Focus is taken before the press is handled: in an active window setFocus runs focusInEvent
    // at once, which loads the insert mode.
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    guarded([&] {
        m_model->MouseDown(at.x(), at.y(), event->modifiers() & Qt::ShiftModifier);
        // With an empty text nothing is captured, so the following moves and the release do
        // nothing.
        m_mouseCaptured = m_model->List().CharCount() > 0;
    });
}

// The pointer shape follows every move, the selection only a captured drag. A pointer resting
// outside the viewport sends no more moves, so a timer takes over there; it is started only when
// idle, because restarting a running QTimer begins its interval anew and steady movement could
// keep it from firing.
void TTextFileEditorView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    viewport()->setCursor(at.x() < m_model->LeftMargin ? Qt::ArrowCursor : Qt::IBeamCursor);
    if (!m_mouseCaptured || !(event->buttons() & Qt::LeftButton))
        return;
    m_dragPoint = at;
    guarded([&] { m_model->MouseMove(at.x(), at.y()); });
    // Outside the rows the selection keeps growing while the button is held.
    if (viewport()->rect().contains(at))
        m_dragTimer->stop();
    else if (!m_dragTimer->isActive())
        m_dragTimer->start();
}

void TTextFileEditorView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_mouseCaptured) {
        m_mouseCaptured = false;
        m_dragTimer->stop();
        m_model->MouseUp();
        sync(true);
    }
}

// Qt sends this event in place of the second press, so the margin branch has to do the press and
// the capture itself. In the text no capture is set, and the release that follows is ignored.
void TTextFileEditorView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        guarded([&] {
            if (at.x() < m_model->LeftMargin) {
                // In the margin the second click is one more press.
                m_model->MouseDown(at.x(), at.y(), event->modifiers() & Qt::ShiftModifier);
                m_mouseCaptured = m_model->List().CharCount() > 0;
            } else {
                m_model->DoubleClick(at.x(), at.y(), event->modifiers() & Qt::ShiftModifier);
            }
        });
    } else if (event->button() == Qt::MiddleButton) {
        guarded([&] { m_model->MiddleDoubleClick(at.x(), at.y()); });
    }
}

void TTextFileEditorView::contextMenuEvent(QContextMenuEvent *event)
{
    if (m_popupMenu)
        m_popupMenu->popup(event->globalPos());
    // Accepted even without a menu, so that the request does not travel on to the parent widget.
    event->accept();
}

void TTextFileEditorView::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    // Set before the flush, because the insert mode decides which caret shape is drawn.
    // focusOutEvent stores it back in the controller, so the mode follows the focus between views
    // that use the same controller.
    m_model->InsertMode = Controller().InsertMode;
    restartCaretBlink();
    flushView();
    if (OnEnter)
        OnEnter();
}

void TTextFileEditorView::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    Controller().InsertMode = m_model->InsertMode;
    m_blinkTimer->stop();
    // The view no longer has the focus, so this flush erases the caret, and the selection too if
    // it is to be hidden without focus.
    flushView();
    if (OnExit)
        OnExit();
}

} // namespace editor
