// Fuzz target: a language's keyboard-macro file (".macro", beside the program) loaded into the
// macro table and the editor's Default key table, saved and read again. The input is the file
// (Fuzz.macro for the language Fuzz.PAS).
//
// The rows read must be packed from row 1 (a filled row for each section with both values),
// each macro command must give its row's text, every hot key the table took must lead to its
// row's command and every other known key must have been reported as a duplicate; loading
// again gives the same. Saved and read again, the rows must come back as they were, also after
// a row is emptied and another filled.
#include "components/ini/ini_editor.h"
#include "editor/model/command_table.h"
#include "ide/utility/hot_key_text.h"
#include "ide/utility/macro_table.h"
#include "platform/file_names.h"
#include "tests/fuzz/fuzz_support.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using kovar::firstMacroCommand;
using kovar::MacroItem;
using kovar::macroRows;
using kovar::TMacroTable;

std::array<MacroItem, macroRows> rowsOf(const TMacroTable &table)
{
    std::array<MacroItem, macroRows> rows;
    for (int k = 1; k <= macroRows; ++k)
        rows[static_cast<std::size_t>(k - 1)] = table.Row(k);
    return rows;
}

// The filled rows, in order, then empty ones: what reading a saved table gives.
std::array<MacroItem, macroRows> packed(const std::array<MacroItem, macroRows> &rows)
{
    std::array<MacroItem, macroRows> out;
    std::size_t k = 0;
    for (const MacroItem &item : rows)
        if (item.Filled())
            out[k++] = item;
    return out;
}

int filledSections(const std::string &path)
{
    kit::TIniEditor ini;
    ini.SetFileLocation(kit::TFileLocation::PathInFileName);
    ini.SetFileName(path);
    int filled = 0;
    for (int n = 1; n <= macroRows; ++n) {
        const std::string section = "Macro" + std::to_string(n);
        if (!ini.ReadStr(section, "HotKey", "").empty() && !ini.ReadStr(section, "Mac", "").empty())
            ++filled;
    }
    return filled;
}

void checkTable(const TMacroTable &table, int filled)
{
    for (int k = 1; k <= macroRows; ++k) {
        const MacroItem &row = table.Row(k);
        if (k <= filled)
            FUZZ_CHECK(row.Filled(), "row " + std::to_string(k) + " not filled");
        else
            FUZZ_CHECK(row == MacroItem{}, "row " + std::to_string(k) + " behind the filled ones");
        FUZZ_CHECK(row.Text.find('\xFF') == std::string::npos, "a line mark left in a text");
        FUZZ_CHECK(table.TextOfCommand(static_cast<std::uint16_t>(firstMacroCommand + k - 1)) ==
                       row.Text,
                   "the text of macro command " + std::to_string(k));
    }
    FUZZ_CHECK(table.TextOfCommand(firstMacroCommand - 1).empty() &&
                   table.TextOfCommand(kovar::lastMacroCommandCode + 1).empty(),
               "a text for a command that is no macro");
    FUZZ_CHECK(table.Row(0) == MacroItem{} && table.Row(macroRows + 1) == MacroItem{},
               "a row outside the table");
}

void checkKeys(const TMacroTable &table, editor::TCommandProcessor &processor,
               const std::vector<std::string> &duplicates)
{
    editor::TCommandTable *keys = processor.Table("Default");
    FUZZ_CHECK(keys != nullptr, "no Default table");
    for (const editor::KeyBinding &b : keys->Bindings()) {
        if (b.command < firstMacroCommand || b.command > 279)
            continue;
        FUZZ_CHECK(!b.second && b.command <= kovar::lastMacroCommandCode,
                   "command " + std::to_string(b.command) + " bound by the macros");
        const MacroItem &row = table.Row(b.command - firstMacroCommand + 1);
        const auto chord = kovar::TextToHotKey(row.HotKey);
        FUZZ_CHECK(row.Filled() && chord && *chord == b.first,
                   "command " + std::to_string(b.command) + " bound to another key");
    }
    for (int k = 1; k <= macroRows; ++k) {
        const MacroItem &row = table.Row(k);
        if (!row.Filled())
            break;
        const auto chord = kovar::TextToHotKey(row.HotKey);
        if (!chord)
            continue;
        const bool bound = keys->Translate(*chord) == firstMacroCommand + k - 1;
        const bool reported =
            std::find(duplicates.begin(), duplicates.end(), row.HotKey) != duplicates.end();
        FUZZ_CHECK(bound || reported, "the hot key '" + row.HotKey + "' of row " +
                                          std::to_string(k) + " went missing");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    kit::fuzz::startTarget();
    kit::fuzz::useScratchKitDirs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const std::string home = kit::fuzz::homeDir();
    FUZZ_CHECK(kovar::MacroFileName("Fuzz.PAS") == "Fuzz.macro", "MacroFileName");
    std::remove((home + "Saved.macro").c_str());
    const std::string path = home + "Fuzz.macro";
    {
        std::FILE *out = std::fopen(path.c_str(), "wb");
        FUZZ_CHECK(out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() &&
                       std::fclose(out) == 0,
                   "cannot write " + path);
    }

    editor::TCommandProcessor processor;
    TMacroTable table;
    const std::vector<std::string> duplicates = table.LoadMacros("Fuzz.PAS", processor);
    const int filled = filledSections(path);
    checkTable(table, filled);
    checkKeys(table, processor, duplicates);
    const auto rows = rowsOf(table);

    // Loading again first drops the commands the first load bound.
    FUZZ_CHECK(table.LoadMacros("Fuzz.PAS", processor) == duplicates, "a second load");
    FUZZ_CHECK(rowsOf(table) == rows, "a second load read other rows");
    checkKeys(table, processor, duplicates);

    for (const MacroItem &row : rows)
        FUZZ_CHECK(kovar::MacroTextFromFile(kovar::MacroTextToFile(row.Text)) == row.Text,
                   "the file form of a text read back");

    table.SaveMacros("Saved.PAS");
    TMacroTable again;
    again.ReadFile("Saved.macro");
    FUZZ_CHECK(rowsOf(again) == rows, "the saved macros read back other rows");

    // A row emptied and another filled in the macro editor: the file keeps the filled ones.
    const int emptied = size > 0 ? data[0] % macroRows + 1 : 1;
    const int set = size > 1 ? data[1] % macroRows + 1 : macroRows;
    table.SetRow(emptied, {});
    table.SetRow(set, {"Ctrl+Shift+F12", "begin\r\n  x := 1;\r\nend;"});
    table.SaveMacros("Saved.PAS");
    again.ReadFile("Saved.macro");
    FUZZ_CHECK(rowsOf(again) == packed(rowsOf(table)), "the edited macros read back");
    return 0;
}
