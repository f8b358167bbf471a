#include "editor/widgets/editor_controller.h"

#include <QKeyEvent>
#include <array>

namespace editor {
namespace {

struct NamedKey {
    int qtKey;
    std::uint16_t key;
};

constexpr std::array namedKeys = {
    NamedKey{Qt::Key_Left, keyLeft},
    NamedKey{Qt::Key_Right, keyRight},
    NamedKey{Qt::Key_Up, keyUp},
    NamedKey{Qt::Key_Down, keyDown},
    NamedKey{Qt::Key_Home, keyHome},
    NamedKey{Qt::Key_End, keyEnd},
    NamedKey{Qt::Key_PageUp, keyPgUp},
    NamedKey{Qt::Key_PageDown, keyPgDn},
    NamedKey{Qt::Key_Delete, keyDel},
    NamedKey{Qt::Key_Insert, keyIns},
    NamedKey{Qt::Key_Backspace, keyBackspace},
    NamedKey{Qt::Key_Return, keyEnter},
    NamedKey{Qt::Key_Enter, keyEnter},
    NamedKey{Qt::Key_Tab, keyTab},
    NamedKey{Qt::Key_Backtab, keyTab},
    NamedKey{Qt::Key_Escape, keyEsc},
    NamedKey{Qt::Key_Space, keySpace},
};

// The signs on the digit keys of a US layout, Shift+1 to Shift+0.
constexpr std::array<int, 10> shiftedDigits = {
    Qt::Key_ParenRight, Qt::Key_Exclam,    Qt::Key_At,          Qt::Key_NumberSign,
    Qt::Key_Dollar,     Qt::Key_Percent,   Qt::Key_AsciiCircum, Qt::Key_Ampersand,
    Qt::Key_Asterisk,   Qt::Key_ParenLeft,
};

// The digit keys by their place on the keyboard: the keycodes of the digit row ("1" to "9",
// then "0") as Linux's keyboard layer numbers them on every layout.
constexpr quint32 digitRowFirstKeycode = 10;

int digitRowDigit(quint32 nativeScanCode)
{
    if (nativeScanCode < digitRowFirstKeycode || nativeScanCode > digitRowFirstKeycode + 9)
        return -1;
    return static_cast<int>(nativeScanCode - digitRowFirstKeycode + 1) % 10;
}

} // namespace

KeyChord KeyChordFromQt(int qtKey, Qt::KeyboardModifiers modifiers)
{
    KeyChord chord;
    if (modifiers & Qt::ShiftModifier)
        chord.mods |= modShift;
    if (modifiers & Qt::ControlModifier)
        chord.mods |= modCtrl;
    if (modifiers & Qt::AltModifier)
        chord.mods |= modAlt;
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        chord.key = static_cast<std::uint16_t>('A' + (qtKey - Qt::Key_A));
    } else if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        chord.key = static_cast<std::uint16_t>('0' + (qtKey - Qt::Key_0));
    } else if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) {
        chord.key = static_cast<std::uint16_t>(keyF1 + (qtKey - Qt::Key_F1));
    } else {
        for (const NamedKey &named : namedKeys)
            if (named.qtKey == qtKey)
                chord.key = named.key;
        if (qtKey == Qt::Key_Backtab)
            chord.mods |= modShift;
        for (int digit = 0; digit < 10 && chord.key == 0; ++digit)
            if (shiftedDigits[digit] == qtKey && (chord.mods & modShift))
                chord.key = static_cast<std::uint16_t>('0' + digit);
    }
    return chord;
}

KeyChord KeyChordFromEvent(const QKeyEvent &event)
{
    // The keypad's modifier is not part of a chord: keypad digits are digits.
    KeyChord chord = KeyChordFromQt(event.key(), event.modifiers() & ~Qt::KeypadModifier);
    // With Ctrl or Alt a key of the digit row is its digit whatever sign the layout puts on
    // it ('§' for Shift+3 on a German keyboard, '"' for the unshifted 3 on a French one).
    const int digit = digitRowDigit(event.nativeScanCode());
    if (digit >= 0 && (chord.mods & (modCtrl | modAlt)))
        chord.key = static_cast<std::uint16_t>('0' + digit);
    return chord;
}

} // namespace editor
