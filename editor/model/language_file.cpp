// Language files: names, the line form and the sorted list the language editor writes.
#include "editor/model/language_file.h"

#include <algorithm>

#include "editor/model/dictionary.h"
#include "platform/text_file.h"

namespace editor {

// Builds and takes apart language file names and keeps a language's dictionary lines sorted in
// memory between Load and Save. Load sorts the lines by DictionaryLineLess, and Store keeps that
// order by removing the old line and passing the new one to insertSorted. Store and Remove both
// look up their line with Find, after KeywordOf has reduced the argument to its keyword part.
std::string LanguageFileName(std::string_view directory, std::string_view language)
{
    std::string name(directory);
    // An empty directory gets no slash, so the name stays relative.
    if (!name.empty() && name.back() != '/' && name.back() != '\\')
        name += '/';
    name += language;
    name += ".lng";
    return name;
}

std::string LanguageExtensionOf(std::string_view fileName)
{
    // The directory goes first, or a dot in it could pass for the extension when the file name has
    // only one.
    const std::size_t slash = fileName.find_last_of("/\\");
    const std::string_view name =
        slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    const std::size_t lastDot = name.rfind('.');
    if (lastDot == std::string_view::npos)
        return std::string(name);
    const std::string_view language = name.substr(0, lastDot);
    const std::size_t dot = language.rfind('.');
    if (dot == std::string_view::npos)
        return {};
    std::string extension(language.substr(dot));
    for (char &c : extension)
        c = static_cast<char>(UpperKeywordChar(c));
    return extension;
}

std::string DictionaryLine(std::string_view keyword, std::int32_t value)
{
    return std::string(keyword) + " | " + std::to_string(value);
}

bool TLanguageFile::Load(std::string_view fileName)
{
    m_lines.clear();
    std::vector<std::string> lines;
    if (!kit::readTextLines(fileName, lines))
        return false;
    // A line that has text but no keyword part is dropped too, so no stored keyword is empty.
    for (std::string &line : lines)
        if (!KeywordOf(line).empty())
            m_lines.push_back(std::move(line));
    std::stable_sort(m_lines.begin(), m_lines.end(),
                     [](const auto &a, const auto &b) { return DictionaryLineLess(a, b); });
    return true;
}

bool TLanguageFile::Save(std::string_view fileName) const
{
    return kit::writeTextFileAtomic(fileName, m_lines);
}

// Same order as Lines(), so an index from Find fits both.
std::vector<std::string> TLanguageFile::Keywords() const
{
    std::vector<std::string> keywords;
    keywords.reserve(m_lines.size());
    for (const std::string &line : m_lines)
        keywords.push_back(KeywordOf(line));
    return keywords;
}

int TLanguageFile::Find(std::string_view keyword) const
{
    int loose = -1;
    for (int i = 0; i < Count(); ++i) {
        const std::string own = KeywordOf(m_lines[i]);
        if (own == keyword)
            return i;
        // Only the first loose match is kept, and the loop runs on because an exact one may
        // follow: with "Begin" before "begin", looking for "begin" gives the second line and
        // "BEGIN" the first.
        if (loose < 0 && CompareKeywords(own, keyword) == 0)
            loose = i;
    }
    return loose;
}

bool TLanguageFile::Store(std::string_view keyword, std::int32_t value)
{
    const std::string trimmed = KeywordOf(keyword);
    if (trimmed.empty())
        return false;
    const int old = Find(trimmed);
    // The old line is erased instead of overwritten, since a new case or value may sort elsewhere.
    if (old >= 0)
        m_lines.erase(m_lines.begin() + old);
    insertSorted(DictionaryLine(trimmed, value));
    return true;
}

bool TLanguageFile::Remove(std::string_view keyword)
{
    const int index = Find(KeywordOf(keyword));
    if (index < 0)
        return false;
    m_lines.erase(m_lines.begin() + index);
    return true;
}

// The binary search relies on m_lines already being in this order; a line equal to others goes
// behind them.
void TLanguageFile::insertSorted(std::string line)
{
    const auto at =
        std::upper_bound(m_lines.begin(), m_lines.end(), line,
                         [](const auto &a, const auto &b) { return DictionaryLineLess(a, b); });
    m_lines.insert(at, std::move(line));
}

} // namespace editor
