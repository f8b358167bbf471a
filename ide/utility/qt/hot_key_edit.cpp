#include "ide/utility/qt/hot_key_edit.h"

#include <QKeyEvent>

#include "editor/widgets/editor_controller.h"
#include "ide/utility/hot_key_text.h"

namespace kovar {

editor::KeyChord KeyChordOfQtKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // The editor's own translation first, so a hot key is the chord the editor will see.
    editor::KeyChord chord = editor::KeyChordFromQt(qtKey, modifiers);
    if (chord.key != 0)
        return chord;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        chord.key = static_cast<std::uint16_t>(keyF1 + (qtKey - Qt::Key_F1));
    else if (qtKey == Qt::Key_Escape)
        chord.key = keyEsc;
    else if (qtKey == Qt::Key_Space)
        chord.key = keySpace;
    if (chord.key == 0)
        return {};
    return chord;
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

std::string THotKeyEdit::HotKeyText() const
{
    return HotKeyToText(m_key);
}

void THotKeyEdit::keyPressEvent(QKeyEvent *event)
{
    const auto mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                            Qt::AltModifier);
    if ((event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) &&
        mods == Qt::NoModifier) {
        SetHotKey({});
        return;
    }
    if (event->key() == Qt::Key_Tab && mods == Qt::NoModifier) {
        QLineEdit::keyPressEvent(event);  // focus moves on
        return;
    }
    const editor::KeyChord chord = KeyChordOfQtKey(event->key(), mods);
    if (IsValidHotKey(chord))
        SetHotKey(chord);
    event->accept();  // a key alone or with Shift alone is refused, never typed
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
