// Hot keys as text and back: "Ctrl+Shift+F1", "Alt+X", "Ctrl+PgUp". Written with the modifiers
// in the order Ctrl, Alt, Shift and the key names below; read in any order and any letter case,
// also in Qt's spellings ("PgDown", "Backspace", "Return", "Insert", "Delete", "Escape").
// Keys are the editor's key codes (letters 'A'..'Z', digits '0'..'9', the named keys, Esc,
// Space and the function keys), so a hot key is the chord the editor's key tables see.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "editor/model/command_table.h"

namespace kovar {

// The editor's keys that only hot keys use, by their old names here.
using editor::keyEsc;
using editor::keyF1; // keyF1 + 0 .. keyF1 + 11: F1 .. F12
using editor::keySpace;

// The text of a key with its modifiers; empty for key 0 or a key without a name.
std::string HotKeyToText(editor::KeyChord chord);
// The key of a text; none for an empty or unknown text.
std::optional<editor::KeyChord> TextToHotKey(std::string_view text);

// A hot key needs Ctrl or Alt: a key alone or with Shift alone would be typing.
bool IsValidHotKey(editor::KeyChord chord);

} // namespace kovar
