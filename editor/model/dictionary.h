// Keyword dictionary of a syntax language: the ".lng" file format, its one ordering, and the
// look-up the painter makes for every word it draws.
//
// A ".lng" file holds one keyword a line: the keyword, " | ", a decimal value (bits 0-23 the
// colour with red in the low byte, bits 24-25 the style: 1 italic, 2 bold, 0 and 3 plain; a
// value above 268435455 makes the word match only in exactly its case). The lines stand in
// the order of CompareKeywords; whoever writes the files sorts them with DictionaryLineLess,
// which is built on the same comparison, so every word written is found again.
// The file is named after the language, which ends with the extension of the files it
// colours: Demo.PAS.lng colours ".PAS" files; Demo.lng colours files of every extension.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/model/para_node.h"

namespace editor {

// The keyword order: byte order after folding the letters of Windows-1252 (ASCII and the
// accented ones) to upper case. Independent of the system's locale. <0, 0 or >0.
int CompareKeywords(std::string_view a, std::string_view b);
// A Windows-1252 byte in upper case (the folding of CompareKeywords).
unsigned char UpperKeywordChar(char c);
// The same characters in exactly the same case.
bool SameKeyword(std::string_view a, std::string_view b, bool caseSensitive);
// Sort order of whole dictionary lines for the writer: by keyword (CompareKeywords), lines
// with equal keywords by their full text.
bool DictionaryLineLess(std::string_view a, std::string_view b);

// The keyword part of a line: the text before the first "|" (the whole line without one),
// trimmed of blanks (tabs stay).
std::string KeywordOf(std::string_view line);
// The value part: the text after the first "|" up to a second one, trimmed of blanks and read
// as a decimal integer; 0 without a "|" or when it is not a decimal number.
std::int32_t ValueOf(std::string_view line);

// Reading and forming values.
constexpr std::int32_t caseSensitiveAbove = 268435455;
std::uint32_t KeywordColor(std::int32_t value);
TextStyle KeywordStyle(std::int32_t value);
bool KeywordIsCaseSensitive(std::int32_t value);
// colour + 16777216 x flags (16 case-sensitive, 1 italic, 2 bold).
std::int32_t MakeKeywordValue(std::uint32_t color, TextStyle style, bool caseSensitive);

class TDictionary {
public:
    // Replaces everything by the named file. Never fails: a missing or unreadable file leaves
    // an empty dictionary that finds no word.
    void LoadLanguage(std::string_view fileName);

    // True when the word is a keyword for files with that extension (".pas"; compared
    // without regard to case); value is then the line's value and is left alone otherwise.
    // A dictionary of fewer than 3 lines finds no word.
    bool LookupKeyword(std::string_view word, std::int32_t &value,
                       std::string_view fileExtension) const;

    // Upper case with its leading "." (".PAS"), empty for a language of every extension.
    const std::string &LanguageExtension() const { return m_extension; }
    const std::string &FileName() const { return m_fileName; }
    int LineCount() const { return static_cast<int>(m_lines.size()); }
    int Middle() const { return LineCount() / 2; }
    const std::vector<std::string> &Lines() const { return m_lines; }

private:
    struct Entry {
        std::string keyword;
        std::int32_t value = 0;
    };

    std::string m_fileName;
    std::string m_extension;
    std::vector<std::string> m_lines;
    std::vector<Entry> m_entries; // the lines taken apart, in the same order
};

// The one dictionary of the environment, loaded with each project and read by every editor.
TDictionary &Dictionary();

} // namespace editor
