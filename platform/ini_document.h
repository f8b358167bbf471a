// An INI (private-profile) text held as lines, with the look-up and edit rules of the kit.
// Sections "[name]" hold lines "key=value". Section names and keys compare without regard to
// ASCII case; the first matching section and, inside it, the first matching key win. On reading,
// blanks (space and tab) around the "=" and at the ends of keys, values and section names are
// trimmed; quotes are kept as written. Lines before the first section, lines starting with ";",
// and lines without "=" are never listed and are kept as they are when the text is edited.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kit {

class IniDocument {
public:
    IniDocument() = default;
    explicit IniDocument(std::vector<std::string> lines) : m_lines(std::move(lines)) {}

    const std::vector<std::string> &lines() const { return m_lines; }

    // The value of key in section, trimmed; nullopt when the section or key is missing.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    // Section names in file order (each name once, spelled as its first occurrence).
    std::vector<std::string> sectionNames() const;
    // Key names of the first matching section in file order (each key once).
    std::vector<std::string> keyNames(std::string_view section) const;
    // (key, value) of the first matching section in file order, each key once with the value
    // a look-up of that key gives.
    std::vector<std::pair<std::string, std::string>> entries(std::string_view section) const;

    // Sets key to value: the first matching key's line becomes "key=value"; a missing key is
    // added after the last entry line of the first matching section; a missing section is added
    // at the end as "[section]" followed by the key. Returns false (changing nothing) when the
    // names cannot be stored: section or key empty after trimming, a CR or LF anywhere, "]" in the
    // section, "=" in the key, a key starting with "[" or ";". The value is stored as given.
    bool setValue(std::string_view section, std::string_view key, std::string_view value);

    // Removes the first matching key line of the first matching section; false when missing.
    bool eraseKey(std::string_view section, std::string_view key);

    // Removes every section of that name with all its lines (comments inside included), so a
    // later write starts the section afresh at the end; false when missing.
    bool eraseSection(std::string_view section);

    // True when the names are storable (see setValue).
    static bool validSectionName(std::string_view section);
    static bool validKeyName(std::string_view key);
    static bool validValue(std::string_view value);

private:
    struct Range {
        std::size_t header; // index of the "[section]" line
        std::size_t end;    // one past the section's last line
    };
    std::optional<Range> findSection(std::string_view section) const;
    std::optional<std::size_t> findKey(const Range &range, std::string_view key) const;

    std::vector<std::string> m_lines;
};

} // namespace kit
