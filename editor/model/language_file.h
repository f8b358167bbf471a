// A syntax language's ".lng" file as the language editor keeps it: the dictionary lines,
// always in the dictionary order (DictionaryLineLess), so a saved file is found again by
// TDictionary::LookupKeyword. Lines are "keyword | value" (see dictionary.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace editor {

// The file of a language: directory (with or without a trailing "/") + name + ".lng".
std::string LanguageFileName(std::string_view directory, std::string_view language);
// The extension a language file colours: Demo.PAS.lng -> ".PAS", Demo.lng -> "" (every
// extension); a name without any extension is kept whole (it then matches no file).
std::string LanguageExtensionOf(std::string_view fileName);
// keyword + " | " + the decimal value.
std::string DictionaryLine(std::string_view keyword, std::int32_t value);

class TLanguageFile {
public:
    // Reads the file's lines (empty lines dropped) and puts them in the dictionary order.
    // False when the file is missing or unreadable; the list is then empty.
    bool Load(std::string_view fileName);
    // Writes the lines with CR LF through a temporary file; false (the old file untouched)
    // when it cannot be written.
    bool Save(std::string_view fileName) const;

    const std::vector<std::string> &Lines() const { return m_lines; }
    int Count() const { return static_cast<int>(m_lines.size()); }
    std::vector<std::string> Keywords() const;

    // The line of a keyword: the one in exactly that case, else one equal without regard to
    // case; -1 when there is none.
    int Find(std::string_view keyword) const;
    // Replaces the keyword's line (found as by Find) or adds one, in order. The keyword is
    // read as a line's keyword part (a "|" ends it, blanks are trimmed); an empty one is
    // refused (false).
    bool Store(std::string_view keyword, std::int32_t value);
    // Removes the keyword's line; false when there is none.
    bool Remove(std::string_view keyword);
    void Clear() { m_lines.clear(); }

private:
    void insertSorted(std::string line);

    std::vector<std::string> m_lines;
};

} // namespace editor
