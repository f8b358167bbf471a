// INI text as lines: look-up, listing and in-place edits that keep every other line.
#include "platform/ini_document.h"
#include "platform/ascii_text.h"

namespace kit {
namespace {

// Only space and tab are blank; line-end characters are not trimmed.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Returns a view into the caller's text, valid only as long as that text is.
std::string_view trim(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// "[name]" (blanks allowed around, text after "]" ignored): the trimmed name.
std::optional<std::string_view> sectionHeader(std::string_view line)
{
    line = trim(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    // The first "]" closes the name: "[ Main ] x" gives "Main". "[]" gives an empty name, which
    // still starts a section and ends the one before.
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return trim(line.substr(1, close - 1));
}

// "key=value": the trimmed key and value; nothing for comments and lines without "=".
bool entryLine(std::string_view line, std::string_view &key, std::string_view &value)
{
    const std::string_view trimmed = trim(line);
    if (trimmed.empty() || trimmed.front() == ';')
        return false;
    // The first "=" splits the line, so "a=b=c" has the value "b=c". A ";" later in the line is
    // part of the value, as only a leading one makes a comment.
    const std::size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos)
        return false;
    key = trim(trimmed.substr(0, equals));
    value = trim(trimmed.substr(equals + 1));
    // "=x" is no entry, though key and value have been written by then; callers use them only when
    // the result is true.
    return !key.empty();
}

// Each element of m_lines stands for one line, and a break inside a name or value would turn it
// into two once written out as text.
bool hasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

// A "]" in the name would close the header early, and the section could not be found again under
// its name.
bool IniDocument::validSectionName(std::string_view section)
{
    section = trim(section);
    return !section.empty() && !hasLineBreak(section) &&
           section.find(']') == std::string_view::npos;
}

// Refuses keys that would read back as something else: "=" would split too early, a leading "["
// can make a header, a leading ";" a comment.
bool IniDocument::validKeyName(std::string_view key)
{
    key = trim(key);
    return !key.empty() && !hasLineBreak(key) && key.find('=') == std::string_view::npos &&
           key.front() != '[' && key.front() != ';';
}

bool IniDocument::validValue(std::string_view value) { return !hasLineBreak(value); }

// Finds the first section of that name; later ones with the same name are not merged in. The range
// runs from the header to the next header or the end of the text, end not included. It holds line
// indexes, so inserting or erasing lines makes it stale.
std::optional<IniDocument::Range> IniDocument::findSection(std::string_view section) const
{
    section = trim(section);
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const auto name = sectionHeader(m_lines[i]);
        if (!name || !equalsNoCase(*name, section))
            continue;
        std::size_t end = i + 1;
        while (end < m_lines.size() && !sectionHeader(m_lines[end]))
            ++end;
        return Range{i, end};
    }
    return std::nullopt;
}

// When a key is repeated in the section, its first line wins.
std::optional<std::size_t> IniDocument::findKey(const Range &range, std::string_view key) const
{
    key = trim(key);
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        std::string_view lineKey, lineValue;
        if (entryLine(m_lines[i], lineKey, lineValue) && equalsNoCase(lineKey, key))
            return i;
    }
    return std::nullopt;
}

// A key with nothing after "=" gives an empty string, a missing key or section gives nullopt, so
// callers can tell them apart.
std::optional<std::string> IniDocument::value(std::string_view section, std::string_view key) const
{
    const auto range = findSection(section);
    if (!range)
        return std::nullopt;
    const auto line = findKey(*range, key);
    if (!line)
        return std::nullopt;
    std::string_view lineKey, lineValue;
    // findKey has already accepted this line, so the result needs no check.
    entryLine(m_lines[*line], lineKey, lineValue);
    return std::string(lineValue);
}

std::vector<std::string> IniDocument::sectionNames() const
{
    std::vector<std::string> names;
    for (const std::string &line : m_lines) {
        const auto name = sectionHeader(line);
        if (!name)
            continue;
        // Repeated sections are listed once, in the spelling and place of the first.
        bool seen = false;
        for (const std::string &known : names)
            seen = seen || equalsNoCase(known, *name);
        if (!seen)
            names.emplace_back(*name);
    }
    return names;
}

std::vector<std::string> IniDocument::keyNames(std::string_view section) const
{
    std::vector<std::string> names;
    // entries() returns a fresh list, so its strings can be moved out without touching the
    // document.
    for (auto &entry : entries(section))
        names.push_back(std::move(entry.first));
    return names;
}

std::vector<std::pair<std::string, std::string>>
IniDocument::entries(std::string_view section) const
{
    std::vector<std::pair<std::string, std::string>> result;
    const auto range = findSection(section);
    if (!range)
        return result;
    for (std::size_t i = range->header + 1; i < range->end; ++i) {
        std::string_view key, value;
        if (!entryLine(m_lines[i], key, value))
            continue;
        // Keeps the first of repeated keys, the same one value() would return.
        bool seen = false;
        for (const auto &known : result)
            seen = seen || equalsNoCase(known.first, key);
        if (!seen)
            result.emplace_back(std::string(key), std::string(value));
    }
    return result;
}

// Checks everything before the first edit, so a refused call leaves the document as it was.
bool IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value)
{
    if (!validSectionName(section) || !validKeyName(key) || !validValue(value))
        return false;
    std::string line(trim(key));
    line += '=';
    // The value is stored with its outer blanks, but reading trims them: " x " comes back as "x".
    line += value;
    const auto range = findSection(section);
    if (!range) {
        // A missing section is added at the very end, with its header directly below the last
        // line.
        m_lines.push_back("[" + std::string(trim(section)) + "]");
        m_lines.push_back(std::move(line));
        return true;
    }
    if (const auto existing = findKey(*range, key)) {
        // The whole line is replaced, so the key takes the caller's spelling and blanks around the
        // old "=" are gone.
        m_lines[*existing] = std::move(line);
        return true;
    }
    // After the section's last non-blank line, so blank lines that part sections stay between.
    std::size_t insertAt = range->end;
    // With a header at 0, an entry at 1, a blank line at 2 and the next header at 3, this steps
    // from 3 back to 2. The lower bound keeps the new line below its own header when only blank
    // lines follow.
    while (insertAt > range->header + 1 && trim(m_lines[insertAt - 1]).empty())
        --insertAt;
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(line));
    return true;
}

// Removes only the first line with this key; a repeated one further down then becomes the value
// that is read.
bool IniDocument::eraseKey(std::string_view section, std::string_view key)
{
    const auto range = findSection(section);
    if (!range)
        return false;
    const auto line = findKey(*range, key);
    if (!line)
        return false;
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(*line));
    return true;
}

bool IniDocument::eraseSection(std::string_view section)
{
    bool erased = false;
    // Repeats until no section of that name is left, since otherwise the next one would take the
    // erased one's place. Comments and blank lines up to the next header go too, and each round
    // removes at least the header, so the loop ends.
    while (const auto range = findSection(section)) {
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(range->header),
                      m_lines.begin() + static_cast<std::ptrdiff_t>(range->end));
        erased = true;
    }
    return erased;
}

} // namespace kit
