// Keyboard macros of one syntax language: up to 19 rows of a hot key and a text, the macro file
// that keeps them and the registration of the hot keys as editor user commands 258 to 276 in the
// Default key table.
//
// The macro file ("Demo.macro" for the language "Demo.PAS", beside the program) is an INI file
// with the sections Macro1 .. Macro19, each with "HotKey" (the key's text, "Ctrl+Shift+F1") and
// "Mac" (the text with every CR LF written as the byte 255). Only a section with both values
// counts; the rows read are packed from row 1 on, and saving writes exactly the filled rows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/model/command_table.h"

namespace kovar {

inline constexpr int macroRows = 19;
inline constexpr std::uint16_t firstMacroCommand = 258; // row k runs as command 257 + k
inline constexpr std::uint16_t lastMacroCommandCode = firstMacroCommand + macroRows - 1;

struct MacroItem {
    std::string HotKey; // the key's text; empty when unset
    std::string Text;   // lines joined by CR LF
    bool Filled() const { return !HotKey.empty() && !Text.empty(); }
    friend bool operator==(const MacroItem &, const MacroItem &) = default;
};

// The macro file's name for a language (its extension replaced by ".macro"); empty without a
// language, which has no macros.
std::string MacroFileName(std::string_view languageName);

// Text and file forms of a macro text: CR LF (or a lone LF or CR) <-> the byte 255.
std::string MacroTextToFile(std::string_view text);
std::string MacroTextFromFile(std::string_view value);

class TMacroTable {
public:
    // Row 1..19 (an index outside gives an empty item).
    const MacroItem &Row(int row) const;
    void SetRow(int row, MacroItem item);
    // The text a macro command inserts (258 .. 276), empty for any other command.
    const std::string &TextOfCommand(std::uint16_t command) const;

    // Reads the language's macro file into the rows (a missing file or language gives empty
    // rows) and registers the hot keys in the processor's Default table, after removing the
    // commands 258 to 279 from it. A key that is already bound there is reported once
    // ("Duplicate Hotkey defined!") and stays without a command; its row is kept. Returns the
    // texts of the keys that were reported.
    std::vector<std::string> LoadMacros(std::string_view languageName,
                                        editor::TCommandProcessor &processor);
    // Registers the filled rows' hot keys as LoadMacros does, row k as command 257 + k, after
    // removing the commands 258 to 279; the same reports.
    std::vector<std::string> RegisterHotKeys(editor::TCommandProcessor &processor) const;
    // Writes the filled rows as Macro1 onwards and erases the sections after them. Nothing
    // without a language. False when a write failed (a write-protected file stays as it was).
    bool SaveMacros(std::string_view languageName) const;
    // The full name SaveMacros writes for a language (empty without one).
    static std::string FilePath(std::string_view languageName);

    // Reads or writes the rows without touching any key table (for the file alone).
    void ReadFile(std::string_view fileName);
    bool WriteFile(std::string_view fileName) const;

private:
    std::array<MacroItem, macroRows> m_rows;
};

} // namespace kovar
