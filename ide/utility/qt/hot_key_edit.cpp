#include "ide/utility/qt/hot_key_edit.h"

#include <QKeyEvent>

#include "editor/widgets/editor_controller.h"
#include "ide/utility/hot_key_text.h"

namespace kovar {

editor::KeyChord KeyChordOfQtKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // The editor's own translation, so a hot key is the chord the editor will see; a key it
    // does not know (a modifier alone, say) is no chord at all.
    const editor::KeyChord chord = editor::KeyChordFromQt(qtKey, modifiers);
    return chord.key != 0 ? chord : editor::KeyChord{};
}

THotKeyEdit::THotKeyEdit(QWidget *parent) : QLineEdit(parent)
{
    setReadOnly(false);
    setContextMenuPolicy(Qt::NoContextMenu);
}

void THotKeyEdit::SetHotKey(editor::KeyChord key)
{
    m_key = key;
    setText(QString::fromStdString(HotKeyToText(key)));
}

void THotKeyEdit::SetHotKeyText(const std::string &text)
{
    SetHotKey(TextToHotKey(text).value_or(editor::KeyChord{}));
}

std::string THotKeyEdit::HotKeyText() const { return HotKeyToText(m_key); }

void THotKeyEdit::keyPressEvent(QKeyEvent *event)
{
    const auto mods =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if ((event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) &&
        mods == Qt::NoModifier) {
        SetHotKey({});
        return;
    }
    if (event->key() == Qt::Key_Tab && mods == Qt::NoModifier) {
        QLineEdit::keyPressEvent(event); // focus moves on
        return;
    }
    // The editor's reading of the event, so a digit hot key is known by the key's place on
    // every layout, as the editor will see it.
    const editor::KeyChord chord = editor::KeyChordFromEvent(*event);
    if (IsValidHotKey(chord))
        SetHotKey(chord);
    event->accept(); // a key alone or with Shift alone is refused, never typed
}

void THotKeyEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    emit Entered();
}

void THotKeyEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    emit Exited();
}

} // namespace kovar
