/*
 * Keeps a fixed set of macro rows, loads and saves them as numbered sections of an ini file per
 * language, and binds their hot keys to editor commands. LoadMacros reads the file and then
 * registers the keys; TextOfCommand turns a command code back into its row's text. The code
 * follows from the row's position, so after rows move or change their keys, RegisterHotKeys has to
 * run again for the command table to match.
 */
#include "ide/utility/macro_table.h"

#include "components/ini/ini_editor.h"
#include "ide/utility/hot_key_text.h"
#include "platform/file_names.h"

namespace kovar {
namespace {

constexpr char lineMark = '\xFF'; // a line break inside a macro file's value
constexpr std::uint16_t lastClearedCommand = 279;

std::string sectionOf(int n) { return "Macro" + std::to_string(n); }

kit::TIniEditor macroIni(std::string_view fileName)
{
    kit::TIniEditor ini;
    ini.SetFileLocation(kit::TFileLocation::ApplicationPath);
    ini.SetFileName(fileName);
    return ini;
}

const MacroItem &emptyItem()
{
    // Static, because callers receive a reference that must stay valid after the call.
    static const MacroItem item;
    return item;
}

} // namespace

std::string MacroFileName(std::string_view languageName)
{
    // An empty name means no file: ReadFile then just clears the table, and WriteFile reports
    // success without writing.
    if (languageName.empty())
        return {};
    return kit::changeFileExt(languageName, ".macro");
}

std::string MacroTextToFile(std::string_view text)
{
    std::string value;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            value += lineMark;
            // CR LF is one break, so its LF is skipped; a lone CR or LF also gives one mark, and
            // all three read back as CR LF.
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (text[i] == '\n') {
            value += lineMark;
        } else {
            value += text[i];
        }
    }
    return value;
}

std::string MacroTextFromFile(std::string_view value)
{
    std::string text;
    for (char c : value) {
        if (c == lineMark)
            text += "\r\n";
        else
            text += c;
    }
    return text;
}

const MacroItem &TMacroTable::Row(int row) const
{
    if (row < 1 || row > macroRows)
        return emptyItem();
    return m_rows[static_cast<std::size_t>(row - 1)];
}

void TMacroTable::SetRow(int row, MacroItem item)
{
    if (row >= 1 && row <= macroRows)
        m_rows[static_cast<std::size_t>(row - 1)] = std::move(item);
}

const std::string &TMacroTable::TextOfCommand(std::uint16_t command) const
{
    if (command < firstMacroCommand || command > lastMacroCommandCode)
        return emptyItem().Text;
    // Inverse of the code given out in RegisterHotKeys: firstMacroCommand + 2 is row 3.
    return Row(command - firstMacroCommand + 1).Text;
}

void TMacroTable::ReadFile(std::string_view fileName)
{
    // Cleared before the name is checked, so an empty name leaves no rows from an earlier
    // language.
    m_rows.fill({});
    if (fileName.empty())
        return;
    const kit::TIniEditor ini = macroIni(fileName);
    int k = 1;
    for (int n = 1; n <= macroRows; ++n) {
        MacroItem item;
        item.HotKey = ini.ReadStr(sectionOf(n), "HotKey", "");
        item.Text = MacroTextFromFile(ini.ReadStr(sectionOf(n), "Mac", ""));
        // k advances only for filled entries, so sections Macro1 and Macro3 become rows 1 and 2.
        if (item.Filled())
            SetRow(k++, std::move(item));
    }
}

bool TMacroTable::WriteFile(std::string_view fileName) const
{
    if (fileName.empty())
        return true;
    kit::TIniEditor ini = macroIni(fileName);
    bool ok = true;
    int k = 1;
    for (const MacroItem &item : m_rows) {
        // The call stands left of && so that it runs even after an earlier failure. An empty row
        // leaves k alone, and the next filled row takes that section.
        ok = ini.EraseSection(sectionOf(k)) && ok;
        if (!item.Filled())
            continue;
        ok = ini.WriteStr(sectionOf(k), "HotKey", item.HotKey) && ok;
        ok = ini.WriteStr(sectionOf(k), "Mac", MacroTextToFile(item.Text)) && ok;
        ++k;
    }
    // Sections past the last filled row are removed; otherwise a shortened table would bring old
    // macros back on the next read.
    for (; k <= macroRows; ++k)
        ok = ini.EraseSection(sectionOf(k)) && ok;
    return ok;
}

std::vector<std::string> TMacroTable::LoadMacros(std::string_view languageName,
                                                 editor::TCommandProcessor &processor)
{
    ReadFile(MacroFileName(languageName));
    return RegisterHotKeys(processor);
}

std::vector<std::string> TMacroTable::RegisterHotKeys(editor::TCommandProcessor &processor) const
{
    // The macros registered before go first, whatever table they sit in.
    editor::TCommandTable *table = processor.Table("Default");
    if (table) {
        for (std::uint16_t c = firstMacroCommand; c <= lastClearedCommand; ++c)
            table->DeleteCommand(c);
    }
    std::vector<std::string> duplicates;
    for (int k = 1; k <= macroRows && table; ++k) {
        // Rows read from the file have no gaps; edited rows may, and each keeps its command.
        const MacroItem &item = Row(k);
        if (!item.Filled())
            continue;
        const auto chord = TextToHotKey(item.HotKey);
        if (!chord)
            continue; // a key text this system does not know: no command
        // A refused chord is reported by its text, and the remaining rows are still tried.
        if (!table->AddCommand(*chord, static_cast<std::uint16_t>(firstMacroCommand + k - 1)))
            duplicates.push_back(item.HotKey);
    }
    return duplicates;
}

bool TMacroTable::SaveMacros(std::string_view languageName) const
{
    return WriteFile(MacroFileName(languageName));
}

std::string TMacroTable::FilePath(std::string_view languageName)
{
    const std::string fileName = MacroFileName(languageName);
    return fileName.empty() ? std::string() : macroIni(fileName).IniFilePath();
}

} // namespace kovar
