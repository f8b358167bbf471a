// Fuzz target: a syntax language's keyword file (".lng") through the language editor's list and
// the painter's dictionary. The input is the file; after a line "%%EDIT%%" each line is an edit
// of the language editor: "+keyword | value" stores a keyword, "-keyword" removes one, any
// other line is a word looked up.
//
// The dictionary loaded from the raw file must answer every look-up with the value of a line
// that holds the word. The list must stay in the dictionary order after loading and after every
// edit, keep no line without a keyword, and store and remove what it says it did. Saved and
// loaded again it must give the same lines, and the dictionary of the saved file must find
// every keyword with the value of the first line that accepts it.
#include "editor/model/dictionary.h"
#include "editor/model/language_file.h"
#include "platform/text_file.h"
#include "tests/fuzz/fuzz_support.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using editor::CompareKeywords;
using editor::KeywordOf;
using editor::TDictionary;
using editor::TLanguageFile;
using editor::ValueOf;

constexpr std::string_view editMarker = "%%EDIT%%";
constexpr std::size_t maxEdits = 200;
constexpr std::size_t maxLookups = 300;

std::string upperWord(std::string_view word)
{
    std::string out(word);
    for (char &c : out)
        c = static_cast<char>(editor::UpperKeywordChar(c));
    return out;
}

std::string lowerAscii(std::string_view word)
{
    std::string out(word);
    for (char &c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// What the dictionary must answer for a word: the first line, in file order, whose keyword
// equals the word in any case and whose case rule accepts it (the lines being sorted, the
// binary search lands on the same one).
bool expectedLookup(const std::vector<std::string> &lines, std::string_view word,
                    std::int32_t &value)
{
    if (lines.size() < 3)
        return false;
    for (const std::string &line : lines) {
        const std::string keyword = KeywordOf(line);
        const std::int32_t v = ValueOf(line);
        if (CompareKeywords(keyword, word) == 0 &&
            editor::SameKeyword(keyword, word, editor::KeywordIsCaseSensitive(v))) {
            value = v;
            return true;
        }
    }
    return false;
}

void checkSorted(const TLanguageFile &file, const std::string &when)
{
    const std::vector<std::string> &lines = file.Lines();
    FUZZ_CHECK(std::is_sorted(lines.begin(), lines.end(),
                              [](const std::string &a, const std::string &b) {
                                  return editor::DictionaryLineLess(a, b);
                              }),
               "lines out of order " + when);
    for (const std::string &line : lines)
        FUZZ_CHECK(!KeywordOf(line).empty(), "a line without keyword " + when);
}

// Look-ups in a dictionary loaded from an unsorted file: whatever it finds must be a line's.
void lookUpRaw(const TDictionary &dictionary, const std::vector<std::string> &words)
{
    for (const std::string &word : words) {
        std::int32_t value = -12345;
        if (!dictionary.LookupKeyword(word, value, ".pas")) {
            FUZZ_CHECK(value == -12345, "a failed look-up changed the value");
            continue;
        }
        const bool owned = std::any_of(
            dictionary.Lines().begin(), dictionary.Lines().end(), [&](const std::string &line) {
                return CompareKeywords(KeywordOf(line), word) == 0 && ValueOf(line) == value;
            });
        FUZZ_CHECK(owned, "look-up of '" + word + "' gave a value of no line");
        std::int32_t other = 0;
        FUZZ_CHECK(!dictionary.LookupKeyword(word, other, ".asm"),
                   "a .PAS language coloured an .asm file");
    }
}

void lookUpSorted(const TDictionary &dictionary, const std::vector<std::string> &words)
{
    for (const std::string &word : words) {
        std::int32_t expected = 0;
        const bool found = expectedLookup(dictionary.Lines(), word, expected);
        std::int32_t value = 0;
        FUZZ_CHECK(dictionary.LookupKeyword(word, value, ".Pas") == found,
                   "look-up of '" + word + "' in the saved file");
        if (found)
            FUZZ_CHECK(value == expected, "value of '" + word + "' in the saved file");
    }
}

void store(TLanguageFile &file, std::string_view edit)
{
    const std::string keyword = KeywordOf(edit);
    const std::int32_t value = ValueOf(edit);
    const bool existed = !keyword.empty() && file.Find(keyword) >= 0;
    const int before = file.Count();
    const bool stored = file.Store(edit, value);
    FUZZ_CHECK(stored == !keyword.empty(), "Store of '" + std::string(edit) + "'");
    if (!stored) {
        FUZZ_CHECK(file.Count() == before, "a refused Store changed the list");
        return;
    }
    FUZZ_CHECK(file.Count() == before + (existed ? 0 : 1), "line count after Store");
    const std::string line = editor::DictionaryLine(keyword, value);
    FUZZ_CHECK(std::find(file.Lines().begin(), file.Lines().end(), line) != file.Lines().end(),
               "stored line '" + line + "' missing");
    FUZZ_CHECK(file.Find(keyword) >= 0, "stored keyword not found");
}

void remove(TLanguageFile &file, std::string_view edit)
{
    const bool existed = file.Find(KeywordOf(edit)) >= 0;
    const int before = file.Count();
    FUZZ_CHECK(file.Remove(edit) == existed, "Remove of '" + std::string(edit) + "'");
    FUZZ_CHECK(file.Count() == before - (existed ? 1 : 0), "line count after Remove");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    kit::fuzz::startTarget();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    kit::fuzz::clearWorkDir();
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    std::string_view fileBytes = input;
    std::vector<std::string> edits;
    if (const std::size_t at = input.find(editMarker); at != std::string_view::npos) {
        fileBytes = input.substr(0, at);
        edits = kit::splitTextLines(input.substr(at + editMarker.size()));
        if (edits.size() > maxEdits)
            edits.resize(maxEdits);
    }
    const std::string path = kit::fuzz::writeWorkFile("Fuzz.PAS.lng", fileBytes);

    TDictionary raw;
    raw.LoadLanguage(path);
    FUZZ_CHECK(raw.LanguageExtension() == ".PAS", raw.LanguageExtension());
    std::vector<std::string> words;
    for (const std::string &line : raw.Lines()) {
        if (words.size() >= maxLookups)
            break;
        const std::string keyword = KeywordOf(line);
        words.push_back(keyword);
        words.push_back(upperWord(keyword));
        words.push_back(lowerAscii(keyword));
    }
    for (const std::string &edit : edits)
        words.push_back(KeywordOf(edit.substr(edit.empty() ? 0 : 1)));
    words.push_back("");
    lookUpRaw(raw, words);

    TLanguageFile file;
    FUZZ_CHECK(file.Load(path), "Load of an existing file failed");
    const std::vector<std::string> rawLines = kit::splitTextLines(fileBytes);
    FUZZ_CHECK(file.Count() ==
                   std::count_if(rawLines.begin(), rawLines.end(),
                                 [](const std::string &line) { return !KeywordOf(line).empty(); }),
               "Load kept the wrong lines");
    checkSorted(file, "after Load");

    // The language editor's usual edits: a value changed, a word added, one removed.
    if (file.Count() > 0)
        store(file, KeywordOf(file.Lines().front()) + " | 16777216");
    store(file, "FuzzWord | 255");
    if (file.Count() > 1)
        remove(file, KeywordOf(file.Lines().back()));
    for (const std::string &edit : edits) {
        if (!edit.empty() && edit.front() == '+')
            store(file, std::string_view(edit).substr(1));
        else if (!edit.empty() && edit.front() == '-')
            remove(file, std::string_view(edit).substr(1));
        else
            file.Find(edit);
        checkSorted(file, "after the edit '" + edit + "'");
    }

    const std::string saved = kit::fuzz::workDir() + "Saved.PAS.lng";
    FUZZ_CHECK(file.Save(saved), "Save into a writable directory failed");
    // A first line that starts with the byte-order mark's bytes is written behind a mark.
    const std::string mark = "\xEF\xBB\xBF";
    std::string expectedBytes;
    if (!file.Lines().empty() && file.Lines().front().compare(0, mark.size(), mark) == 0)
        expectedBytes = mark;
    for (const std::string &line : file.Lines())
        expectedBytes += line + "\r\n";
    FUZZ_CHECK(kit::fuzz::readWholeFile(saved) == expectedBytes, "the saved bytes");
    TLanguageFile again;
    FUZZ_CHECK(again.Load(saved), "Load of the saved file failed");
    FUZZ_CHECK(again.Lines() == file.Lines(), "the saved file reads back other lines");

    TDictionary dictionary;
    dictionary.LoadLanguage(saved);
    FUZZ_CHECK(dictionary.Lines() == file.Lines(), "the dictionary reads other lines");
    words.clear();
    for (const std::string &keyword : file.Keywords()) {
        if (words.size() >= maxLookups)
            break;
        words.push_back(keyword);
        words.push_back(upperWord(keyword));
        words.push_back(lowerAscii(keyword));
    }
    lookUpSorted(dictionary, words);
    return 0;
}
