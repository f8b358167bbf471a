// TIniEditor: the full-name rule, the typed reads and writes, and the list readers.
#include "components/ini/ini_editor.h"
#include "platform/ascii_text.h"

#include "platform/file_names.h"
#include "platform/ini_file.h"
#include "platform/kit_dirs.h"
#include "platform/number_text.h"

#include <cmath>

namespace kit {
namespace {

// Reads and writes INI entries as text, with the typed forms layered on ReadStr and WriteStr. Each
// operation first checks its names, then works out the path again from the file name and location,
// and passes it to the INI store; no file content is kept between calls. Reads and writes resolve
// the path separately, because a file beside the program may be read from one place and written to
// another. Text that is read, defaults included, is cut to maxText bytes on its way out.
std::string cut(std::string text)
{
    if (text.size() > TIniEditor::maxText)
        text.resize(TIniEditor::maxText);
    return text;
}

// A name that needs no location directory: absolute here ("/..."), or with a drive letter.
// A leading "\" keeps its meaning "below the location directory".
bool isCompleteName(std::string_view name)
{
    // "/etc/a.ini" and "C:a.ini" are complete; "\a.ini" and "a.ini" are not.
    return (!name.empty() && name.front() == '/') || (name.size() >= 2 && name[1] == ':');
}

} // namespace

void TIniEditor::SetFileName(std::string_view name)
{
    if (name != m_fileName)
        m_fileName = name;
}

void TIniEditor::SetFileLocation(TFileLocation location)
{
    // The file name is left alone, so name and location may be set in either order.
    m_fileLocation = location;
    m_besideProgram = false;
    switch (location) {
    case TFileLocation::ApplicationPath:
        // Same directory as WindowsPath; the flag alone makes readPath() and writePath() go
        // through the beside-the-program lookup.
        m_locationDir = userKitDir();
        m_besideProgram = true;
        break;
    case TFileLocation::WindowsPath: m_locationDir = userKitDir(); break;
    case TFileLocation::PathInFileName: m_locationDir.clear(); break;
    }
}

std::string TIniEditor::IniFilePath() const
{
    if (m_fileName.empty())
        return {};
    std::string result;
    if (!m_locationDir.empty() && !isCompleteName(m_fileName)) {
        std::string_view name(m_fileName);
        // front() is valid because an empty name has already returned. A name starting with "/"
        // counts as complete and never gets here, so "\a.ini" is the kind of name that loses its
        // first character.
        if (isPathSeparator(name.front()))
            name.remove_prefix(1);
        result = m_locationDir + std::string(name);
    } else {
        result = m_fileName;
    }
    // Only the caller's own text is tested for a ".": the location directory is the kit's
    // (and holds ".config" here), so it must not decide whether ".INI" is added.
    if (m_fileName.find('.') == std::string::npos)
        result += ".INI";
    return result;
}

std::string TIniEditor::readPath() const
{
    const std::string path = IniFilePath();
    // The prefix test proves that the substr() below leaves just the part after the location
    // directory, with ".INI" already added where it was needed.
    if (m_besideProgram && !isCompleteName(m_fileName) && path.rfind(m_locationDir, 0) == 0) {
        const std::string found = findBesideProgram(path.substr(m_locationDir.size()));
        if (!found.empty())
            return found;
    }
    // Nothing was found beside the program, so the plain per-user name is used and the store's
    // handling of a missing file gives the default.
    return path;
}

std::string TIniEditor::writePath() const
{
    const std::string path = IniFilePath();
    // The same test as in readPath(), so both agree on which names get the special lookup.
    if (m_besideProgram && !isCompleteName(m_fileName) && path.rfind(m_locationDir, 0) == 0)
        return besideProgramForWrite(path.substr(m_locationDir.size()));
    return path;
}

bool TIniEditor::WriteStr(std::string_view section, std::string_view key, std::string_view value)
{
    if (m_fileName.empty() || section.empty())
        return false;
    // In this form an empty value means removal: with a key it erases that key, without one the
    // whole section. Otherwise an empty value is stored as such.
    if (m_assemblerForm) {
        if (!value.empty())
            return !key.empty() && iniWriteString(writePath(), section, key, value);
        if (key.empty())
            return iniEraseSection(writePath(), section);
        return iniEraseKey(writePath(), section, key);
    }
    if (key.empty())
        return false;
    return iniWriteString(writePath(), section, key, value);
}

std::string TIniEditor::ReadStr(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const
{
    // The default is cut as well, so a caller gets at most 255 characters whichever way the call
    // ends.
    if (m_fileName.empty() || section.empty() || key.empty())
        return cut(std::string(defaultValue));
    return cut(iniReadString(readPath(), section, key, defaultValue));
}

bool TIniEditor::WriteInt(std::string_view section, std::string_view key, std::int32_t value)
{
    return WriteStr(section, key, intToText(value));
}

std::int32_t TIniEditor::ReadInt(std::string_view section, std::string_view key,
                                 std::int32_t defaultValue) const
{
    // The default travels as text, so a missing key normally converts straight back to it here.
    const std::string text = ReadStr(section, key, floatToText(defaultValue));
    if (const auto number = parseFloat(text)) {
        // Truncation goes toward zero, so -3.9 gives -3.
        const double whole = std::trunc(*number);
        // Outside the 32-bit range the float form does not convert (no undefined cast).
        if (whole >= -2147483648.0 && whole <= 2147483647.0)
            return static_cast<std::int32_t>(whole);
    }
    // Reached when the text is no float or lies out of range. "$1F" is converted here; "3e9" is
    // 3000000000, above 2147483647, and ends as the default. "x" is no number, so a key that is
    // missing by now gives the default too.
    return parseInt(ReadStr(section, key, "x")).value_or(defaultValue);
}

bool TIniEditor::WriteReal(std::string_view section, std::string_view key, double value)
{
    return WriteStr(section, key, floatToText(value));
}

double TIniEditor::ReadReal(std::string_view section, std::string_view key,
                            double defaultValue) const
{
    // A line break never comes from the file, so it marks a missing key: the default is then
    // returned exactly, not as its 15-digit text.
    const std::string text = ReadStr(section, key, "\n");
    if (text == "\n")
        return defaultValue;
    return parseFloat(text).value_or(defaultValue);
}

bool TIniEditor::WriteBool(std::string_view section, std::string_view key, bool value)
{
    return WriteStr(section, key, value ? "True" : "False");
}

bool TIniEditor::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const
{
    const std::string text = ReadStr(section, key, defaultValue ? "True" : "False");
    const std::string upper = kit::upperAscii(text);
    // The default counts only when the key is missing. Any other text that is present, such as
    // "on" or an empty value, reads as false even if the default is true.
    return upper == "TRUE" || upper == "YES" || text == "1";
}

bool TIniEditor::WriteChar(std::string_view section, std::string_view key, char value)
{
    return WriteStr(section, key, std::string(1, value));
}

char TIniEditor::ReadChar(std::string_view section, std::string_view key, char defaultValue) const
{
    const std::string text = ReadStr(section, key, std::string(1, defaultValue));
    // A key that exists with an empty value also gives the default; of longer text the first byte
    // is taken.
    return text.empty() ? defaultValue : text.front();
}

bool TIniEditor::InitEntry(std::string_view section, std::string_view key)
{
    if (m_fileName.empty() || section.empty() || key.empty())
        return false;
    // Goes to the store directly, since WriteStr() with an empty value would erase the key in the
    // assembler form.
    return iniWriteString(writePath(), section, key, "");
}

bool TIniEditor::InitSection(std::string_view section) { return EraseSection(section); }

bool TIniEditor::EraseSection(std::string_view section)
{
    if (m_fileName.empty() || section.empty())
        return false;
    return iniEraseSection(writePath(), section);
}

bool TIniEditor::EraseEntry(std::string_view section, std::string_view key)
{
    if (m_fileName.empty() || section.empty() || key.empty())
        return false;
    return iniEraseKey(writePath(), section, key);
}

void TIniEditor::readNames(std::string_view section, std::vector<std::string> &list) const
{
    list.clear();
    if (m_fileName.empty())
        return;
    const std::vector<std::string> names =
        section.empty() ? iniSectionNames(readPath()) : iniKeyNames(readPath(), section);
    // The names share one buffer, each ended by a NUL, the list by a second NUL.
    std::size_t used = 1;
    for (const std::string &name : names) {
        // Names of 9 characters take 10 bytes each, so 3199 of them fit (31991 bytes) and the next
        // would make 32001. The list ends at the first name that does not fit, even if a later,
        // shorter one would.
        if (used + name.size() + 1 > listBufferSize)
            break;
        used += name.size() + 1;
        list.push_back(name);
    }
}

void TIniEditor::ReadSection(std::string_view section, std::vector<std::string> &list) const
{
    readNames(section, list);
}

void TIniEditor::ReadAllSections(std::vector<std::string> &list) const { readNames({}, list); }

void TIniEditor::ReadValues(std::string_view section, std::vector<std::string> &list) const
{
    std::vector<std::string> names;
    readNames(section, names);
    list.clear();
    // Each value is looked up by name, so the list runs parallel to the one from ReadSection().
    // With an empty section the names are section names and ReadStr() returns the empty default
    // for each.
    for (const std::string &name : names)
        list.push_back(ReadStr(section, name, ""));
}

} // namespace kit
