// Key tables: which key, or two-key sequence, gives which editor command. The processor
// holds the tables "Default" (active), "WordStar" and "Grid" (inactive) and translates keys
// through the active ones; the widget turns its key events into KeyChords.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace editor {

// Keys: letters as 'A'..'Z', digits as '0'..'9', the rest from keyFirstNamed on. Esc, Space
// and the function keys have no entry in the shipped tables; hot keys (keyboard macros) use
// them. Space keeps typing its blank unless a table binds it.
// clang-format off
enum Key : std::uint16_t {
    keyFirstNamed = 0x100,
    keyLeft = keyFirstNamed, keyRight, keyUp, keyDown, keyHome, keyEnd, keyPgUp, keyPgDn,
    keyDel, keyIns, keyBackspace, keyEnter, keyTab,
    keyEsc = 0x140, keySpace,
    keyF1 = 0x150, keyF12 = keyF1 + 11,  // F1 .. F12 in order
};
// clang-format on

enum KeyModifier : std::uint8_t { modShift = 1, modCtrl = 2, modAlt = 4 };

struct KeyChord {
    std::uint16_t key = 0;
    std::uint8_t mods = 0;
    friend bool operator==(const KeyChord &, const KeyChord &) = default;
};

struct KeyBinding {
    KeyChord first;
    std::optional<KeyChord> second; // the second key of a two-key sequence
    std::uint16_t command = 0;
};

class TCommandTable {
public:
    TCommandTable(std::string name, bool active) : m_name(std::move(name)), m_active(active) {}

    const std::string &Name() const { return m_name; }
    bool Active() const { return m_active; }
    void SetActive(bool active) { m_active = active; }
    const std::vector<KeyBinding> &Bindings() const { return m_bindings; }

    // Adds a one-key entry; false (and nothing added) when the key is already bound.
    bool AddCommand(KeyChord key, std::uint16_t command);
    void AddSequence(KeyChord first, KeyChord second, std::uint16_t command);
    // Removes every entry of the command.
    void DeleteCommand(std::uint16_t command);

    // The command of a single key, or of a sequence; 0 when unbound. StartsSequence tells
    // whether the key is the first of some two-key entry.
    std::uint16_t Translate(KeyChord key) const;
    std::uint16_t Translate(KeyChord first, KeyChord second) const;
    bool StartsSequence(KeyChord key) const;

private:
    std::string m_name;
    bool m_active;
    std::vector<KeyBinding> m_bindings;
};

TCommandTable DefaultCommandTable();
TCommandTable WordStarCommandTable();
// The IDE's additions to the Default table: delete line and word, control character, new
// line, indent and unindent.
void AddIdeCommands(TCommandTable &table);

class TCommandProcessor {
public:
    TCommandProcessor(); // Default active, WordStar and Grid inactive

    // The command for a key: ccPartial (255) for the first key of a two-key sequence, then
    // the sequence's command (0 when unbound) for the next key; 0 for an unbound key.
    std::uint16_t Translate(KeyChord key);
    bool Pending() const { return m_pending.has_value(); }

    TCommandTable *Table(const std::string &name);
    std::vector<TCommandTable> &Tables() { return m_tables; }

private:
    std::vector<TCommandTable> m_tables;
    std::optional<KeyChord> m_pending;
};

} // namespace editor
