// Keyword dictionary: the line format, the keyword order and the look-up.
#include "editor/model/dictionary.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "editor/model/language_file.h"
#include "platform/text_file.h"

namespace editor {

namespace {

// Upper case of every Windows-1252 byte: ASCII letters, the accented letters from 0xE0
// (except the division sign 0xF7), and the four letters in 0x80-0x9F and 0xFF.
constexpr std::array<unsigned char, 256> upperTable = [] {
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = static_cast<unsigned char>(c);
    for (int c = 'a'; c <= 'z'; ++c)
        table[c] = static_cast<unsigned char>(c - 32);
    for (int c = 0xE0; c <= 0xFE; ++c) {
        if (c != 0xF7)
            table[c] = static_cast<unsigned char>(c - 32);
    }
    // These four have capitals that are not 32 below them, so the loops cannot cover them; 0xFF -
    // 32 would give 0xDF, which is the sharp s.
    table[0x9A] = 0x8A; // s caron
    table[0x9C] = 0x8C; // oe
    table[0x9E] = 0x8E; // z caron
    table[0xFF] = 0x9F; // y diaeresis
    return table;
}();

// Plain char may be signed; without the cast a byte such as 0xE9 would become a negative index.
unsigned char upper(char c) { return upperTable[static_cast<unsigned char>(c)]; }

std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Without a bar, find gives npos and substr takes the whole line. The result points into the
// caller's text and must not outlive it.
std::string_view keywordView(std::string_view line)
{
    return trimBlanks(line.substr(0, line.find('|')));
}

std::int32_t valueOfView(std::string_view line)
{
    const std::size_t bar = line.find('|');
    if (bar == std::string_view::npos)
        return 0;
    std::string_view rest = line.substr(bar + 1);
    rest = trimBlanks(rest.substr(0, rest.find('|')));
    // from_chars does not accept a leading plus sign, so one is removed first.
    if (!rest.empty() && rest.front() == '+')
        rest.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    // The number must fill the whole field: "12x" stops early and gives 0, as does a number too
    // large for 32 bits.
    if (rest.empty() || error != std::errc() || end != rest.data() + rest.size())
        return 0;
    return value;
}

} // namespace

unsigned char UpperKeywordChar(char c) { return upper(c); }

// When one word is the beginning of the other, the shorter comes first: "end" before "ENDIF".
int CompareKeywords(std::string_view a, std::string_view b)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char x = upper(a[i]);
        const unsigned char y = upper(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool SameKeyword(std::string_view a, std::string_view b, bool caseSensitive)
{
    return caseSensitive ? a == b : CompareKeywords(a, b) == 0;
}

// Comparing whole lines alone would break the keyword order: in "end|1" and "endif|1" the bar
// sorts after the letter I, putting "endif" first. The last step compares raw bytes, so lines
// differing only in case still get a fixed order.
bool DictionaryLineLess(std::string_view a, std::string_view b)
{
    const int byKeyword = CompareKeywords(keywordView(a), keywordView(b));
    if (byKeyword != 0)
        return byKeyword < 0;
    const int byLine = CompareKeywords(a, b);
    return byLine != 0 ? byLine < 0 : a < b;
}

std::string KeywordOf(std::string_view line) { return std::string(keywordView(line)); }

std::int32_t ValueOf(std::string_view line) { return valueOfView(line); }

std::uint32_t KeywordColor(std::int32_t value)
{
    return static_cast<std::uint32_t>(value) & 0xFFFFFFu;
}

TextStyle KeywordStyle(std::int32_t value)
{
    switch ((static_cast<std::uint32_t>(value) >> 24) & 3u) {
    case 1: return TextStyle::Italic;
    case 2: return TextStyle::Bold;
    default: return TextStyle::Plain;
    }
}

// The limit is one below 16 x 16777216 = 268435456, the smallest value with the case flag set.
// Negative values therefore ignore case.
bool KeywordIsCaseSensitive(std::int32_t value) { return value > caseSensitiveAbove; }

// Bold, case-sensitive and colour 255 give flags 18 and the value 18 x 16777216 + 255 = 301990143.
// KeywordStyle shifts that back to 18, whose low two bits are 2, bold.
std::int32_t MakeKeywordValue(std::uint32_t color, TextStyle style, bool caseSensitive)
{
    std::int32_t flags = caseSensitive ? 16 : 0;
    if (style == TextStyle::Italic)
        flags += 1;
    else if (style == TextStyle::Bold)
        flags += 2;
    return static_cast<std::int32_t>(color & 0xFFFFFFu) + 16777216 * flags;
}

void TDictionary::LoadLanguage(std::string_view fileName)
{
    m_fileName = fileName;
    m_extension = LanguageExtensionOf(fileName);
    m_lines.clear();
    m_entries.clear();
    // A failed read may have delivered some lines already; they are dropped so that no partial
    // dictionary remains.
    if (!kit::readTextLines(fileName, m_lines))
        m_lines.clear();
    // Keywords and values are parsed once here, so a look-up need not parse any line. The file's
    // order is kept, not re-sorted.
    m_entries.reserve(m_lines.size());
    for (const std::string &line : m_lines)
        m_entries.push_back({KeywordOf(line), ValueOf(line)});
}

// The lines are in keyword order, so the lines whose keyword equals the word in any case
// stand together: find the first of them, then take the first whose case rule accepts the
// word. A case-sensitive line that differs only in case thus never hides its neighbours.
bool TDictionary::LookupKeyword(std::string_view word, std::int32_t &value,
                                std::string_view fileExtension) const
{
    if (!m_extension.empty() && CompareKeywords(m_extension, fileExtension) != 0)
        return false;
    if (m_entries.size() < 3)
        return false;
    // The binary search relies on entries sorted by CompareKeywords; in a file that is out of
    // order, words can be missed.
    auto it = std::partition_point(m_entries.begin(), m_entries.end(), [&](const Entry &entry) {
        return CompareKeywords(entry.keyword, word) < 0;
    });
    for (; it != m_entries.end() && CompareKeywords(it->keyword, word) == 0; ++it) {
        if (SameKeyword(it->keyword, word, KeywordIsCaseSensitive(it->value))) {
            value = it->value;
            return true;
        }
    }
    return false;
}

// Built on the first call and shared from then on. LoadLanguage replaces its contents without a
// lock, so no look-up may run at the same time.
TDictionary &Dictionary()
{
    static TDictionary dictionary;
    return dictionary;
}

} // namespace editor
