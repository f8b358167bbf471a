// Hot keys as text and back: "Ctrl+Shift+F1", "Alt+X", "Ctrl+PgUp". Written with the modifiers
// in the order Ctrl, Alt, Shift and the key names below; read in any order and any letter case,
// also in Qt's spellings ("PgDown", "Backspace", "Return", "Insert", "Delete", "Escape").
// Keys are the editor's key codes (letters 'A'..'Z', digits '0'..'9', the named keys), plus the
// function keys and a few more that a macro may use, numbered on from the editor's named keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "editor/model/command_table.h"

namespace kovar {

// Keys beyond the editor's own named keys (editor::Key ends with keyTab).
inline constexpr std::uint16_t keyEsc = 0x140;
inline constexpr std::uint16_t keySpace = 0x141;
inline constexpr std::uint16_t keyF1 = 0x150;  // keyF1 + 0 .. keyF1 + 11: F1 .. F12

// The text of a key with its modifiers; empty for key 0 or a key without a name.
std::string HotKeyToText(editor::KeyChord chord);
// The key of a text; none for an empty or unknown text.
std::optional<editor::KeyChord> TextToHotKey(std::string_view text);

// A hot key needs Ctrl or Alt: a key alone or with Shift alone would be typing.
bool IsValidHotKey(editor::KeyChord chord);

} // namespace kovar
