/*
 * Converts key chords to text and back through two shared tables, one for named keys and one for
 * modifiers. Writing puts the modifiers in front of the key's name; reading strips them off at
 * each plus sign and looks up what remains. Letters, digits and function keys are handled by rule,
 * outside the tables. A text that fails at any step gives no chord, not a partial one.
 */
#include "ide/utility/hot_key_text.h"

#include <array>

#include "platform/ascii_text.h"

namespace kovar {
namespace {

struct KeyName {
    std::uint16_t key;
    std::string_view name; // the first name of a key is the one written
};

constexpr std::array keyNames = {
    KeyName{editor::keyBackspace, "BkSp"}, KeyName{editor::keyBackspace, "Backspace"},
    KeyName{editor::keyTab, "Tab"},        KeyName{editor::keyEsc, "Esc"},
    KeyName{editor::keyEsc, "Escape"},     KeyName{editor::keyEnter, "Enter"},
    KeyName{editor::keyEnter, "Return"},   KeyName{editor::keySpace, "Space"},
    KeyName{editor::keyPgUp, "PgUp"},      KeyName{editor::keyPgDn, "PgDn"},
    KeyName{editor::keyPgDn, "PgDown"},    KeyName{editor::keyEnd, "End"},
    KeyName{editor::keyHome, "Home"},      KeyName{editor::keyLeft, "Left"},
    KeyName{editor::keyUp, "Up"},          KeyName{editor::keyRight, "Right"},
    KeyName{editor::keyDown, "Down"},      KeyName{editor::keyIns, "Ins"},
    KeyName{editor::keyIns, "Insert"},     KeyName{editor::keyDel, "Del"},
    KeyName{editor::keyDel, "Delete"},
};

struct ModifierName {
    std::uint8_t mod;
    std::string_view name;
};

// The order in which modifiers are written.
constexpr std::array modifierNames = {
    ModifierName{editor::modCtrl, "Ctrl"},
    ModifierName{editor::modAlt, "Alt"},
    ModifierName{editor::modShift, "Shift"},
};

std::string keyName(std::uint16_t key)
{
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        return std::string(1, static_cast<char>(key));
    // Relies on the function key codes being consecutive: keyF1 + 4 gives "F5".
    if (key >= editor::keyF1 && key <= editor::keyF12)
        return "F" + std::to_string(key - editor::keyF1 + 1);
    for (const auto &k : keyNames) {
        if (k.key == key)
            return std::string(k.name);
    }
    return {};
}

std::optional<std::uint16_t> keyOfName(std::string_view name)
{
    // Length 1 is settled first, so a lone F is the letter and the function key branch below has
    // at least one more character to read. The caller has already ruled out an empty name, for
    // which name[0] would be invalid.
    if (name.size() == 1) {
        const char c = kit::upperAscii(name[0]);
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            return static_cast<std::uint16_t>(c);
        return std::nullopt;
    }
    // Longer names go on to the table; no table name this short begins with F, so failing inside
    // this branch hides none.
    if ((name[0] == 'F' || name[0] == 'f') && name.size() <= 3) {
        int n = 0;
        for (char c : name.substr(1)) {
            if (c < '0' || c > '9')
                return std::nullopt;
            // For F12, n goes from 1 to 12 and the code is keyF1 + 11; F0 and F13 fail the range
            // test.
            n = n * 10 + (c - '0');
        }
        if (n >= 1 && n <= 12)
            return static_cast<std::uint16_t>(editor::keyF1 + n - 1);
        return std::nullopt;
    }
    for (const auto &k : keyNames) {
        if (kit::equalsNoCase(k.name, name))
            return k.key;
    }
    return std::nullopt;
}

} // namespace

std::string HotKeyToText(editor::KeyChord chord)
{
    const std::string name = keyName(chord.key);
    if (chord.key == 0 || name.empty())
        return {};
    std::string text;
    for (const auto &m : modifierNames) {
        if (chord.mods & m.mod)
            text += std::string(m.name) + "+";
    }
    return text + name;
}

std::optional<editor::KeyChord> TextToHotKey(std::string_view text)
{
    editor::KeyChord chord;
    // The key's name is the last part; a "+" key itself is not used for hot keys.
    while (!text.empty()) {
        const auto plus = text.find('+');
        if (plus == std::string_view::npos)
            break;
        // For "Ctrl+Shift+F1" the parts are Ctrl and Shift, leaving F1. A repeated modifier just
        // sets its bit again.
        const std::string_view part = text.substr(0, plus);
        bool known = false;
        for (const auto &m : modifierNames) {
            if (kit::equalsNoCase(m.name, part)) {
                chord.mods |= m.mod;
                known = true;
            }
        }
        if (!known)
            return std::nullopt;
        text.remove_prefix(plus + 1);
    }
    // Reached by an empty text and by one that ends in a plus, such as "Ctrl+".
    if (text.empty())
        return std::nullopt;
    const auto key = keyOfName(text);
    if (!key)
        return std::nullopt;
    chord.key = *key;
    return chord;
}

bool IsValidHotKey(editor::KeyChord chord)
{
    // Kept apart from parsing: TextToHotKey accepts "Shift+A", which fails here.
    return chord.key != 0 && (chord.mods & (editor::modCtrl | editor::modAlt)) != 0;
}

} // namespace kovar
