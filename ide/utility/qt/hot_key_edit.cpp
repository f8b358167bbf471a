#include "ide/utility/qt/hot_key_edit.h"

#include <QKeyEvent>

#include "ide/utility/hot_key_text.h"

namespace kovar {

editor::KeyChord KeyChordOfQtKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    std::uint16_t key = 0;
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        key = static_cast<std::uint16_t>('A' + (qtKey - Qt::Key_A));
    else if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        key = static_cast<std::uint16_t>('0' + (qtKey - Qt::Key_0));
    else if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        key = static_cast<std::uint16_t>(keyF1 + (qtKey - Qt::Key_F1));
    else {
        struct Named {
            int qt;
            std::uint16_t key;
        };
        static constexpr Named named[] = {
            {Qt::Key_Left, editor::keyLeft},   {Qt::Key_Right, editor::keyRight},
            {Qt::Key_Up, editor::keyUp},       {Qt::Key_Down, editor::keyDown},
            {Qt::Key_Home, editor::keyHome},   {Qt::Key_End, editor::keyEnd},
            {Qt::Key_PageUp, editor::keyPgUp}, {Qt::Key_PageDown, editor::keyPgDn},
            {Qt::Key_Delete, editor::keyDel},  {Qt::Key_Insert, editor::keyIns},
            {Qt::Key_Backspace, editor::keyBackspace}, {Qt::Key_Return, editor::keyEnter},
            {Qt::Key_Enter, editor::keyEnter}, {Qt::Key_Tab, editor::keyTab},
            {Qt::Key_Escape, keyEsc},          {Qt::Key_Space, keySpace},
        };
        for (const Named &n : named) {
            if (n.qt == qtKey)
                key = n.key;
        }
    }
    if (key == 0)
        return {};
    std::uint8_t mods = 0;
    if (modifiers & Qt::ShiftModifier)
        mods |= editor::modShift;
    if (modifiers & Qt::ControlModifier)
        mods |= editor::modCtrl;
    if (modifiers & Qt::AltModifier)
        mods |= editor::modAlt;
    return {key, mods};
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
