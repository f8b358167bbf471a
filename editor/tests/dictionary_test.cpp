// Keyword dictionaries: the language extension from the file name, the line format, the
// look-up, and that files sorted by the writer's order are found by the look-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include <unistd.h>

#include "editor/model/dictionary.h"

namespace editor {
namespace {

namespace fs = std::filesystem;

// Runs TDictionary against real files and checks the free functions that split, build and order
// its lines. The fixture provides a directory, write() puts the lines there as a file and returns
// its path, and LoadLanguage reads it, taking the language extension from the file name.
// LookupKeyword then needs an extension that fits and a word that lies where the sort order puts
// it. The last test joins the two halves: lines built with MakeKeywordValue and sorted with
// DictionaryLineLess must be found again.
class DictionaryFiles : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        m_dir = fs::path(testing::TempDir()) / ("dictionary_test_" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string write(const std::string &name, const std::vector<std::string> &lines)
    {
        const fs::path path = m_dir / name;
        // Binary mode writes the CR LF pairs below unchanged. The stream closes when the function
        // returns, so the file is complete before LoadLanguage opens it.
        std::ofstream out(path, std::ios::binary);
        for (const std::string &line : lines)
            out << line << "\r\n";
        return path.string();
    }

    fs::path m_dir;
};

const std::vector<std::string> pascalWords = {
    "begin | 33554432",
    "end | 33554432",
    "program | 16777216",
    "var | 255",
};

TEST_F(DictionaryFiles, TheLanguageNameGivesTheExtension)
{
    TDictionary dictionary;
    dictionary.LoadLanguage(write("Demo.PAS.lng", pascalWords));
    EXPECT_EQ(dictionary.LanguageExtension(), ".PAS");
    std::int32_t value = -1;
    EXPECT_TRUE(dictionary.LookupKeyword("begin", value, ".pas"));
    EXPECT_EQ(value, 33554432);
    value = -1;
    EXPECT_FALSE(dictionary.LookupKeyword("begin", value, ".INC"));
    EXPECT_EQ(value, -1) << "the value stays as it was";

    // Demo.lng has nothing between the name and .lng, so the extension is empty and the words
    // count for .INC and for no extension alike.
    dictionary.LoadLanguage(write("Demo.lng", pascalWords));
    EXPECT_EQ(dictionary.LanguageExtension(), "");
    EXPECT_TRUE(dictionary.LookupKeyword("var", value, ".INC"));
    EXPECT_TRUE(dictionary.LookupKeyword("var", value, ""));

    // Just the final .lng is cut off; the .lngx inside the name does not count, and the part from
    // the last remaining dot comes back in capitals.
    dictionary.LoadLanguage(write("My.lngx.c.lng", pascalWords));
    EXPECT_EQ(dictionary.LanguageExtension(), ".C");

    dictionary.LoadLanguage(write("Plain", pascalWords));
    EXPECT_EQ(dictionary.LanguageExtension(), "Plain") << "no extension: the whole name";
    EXPECT_FALSE(dictionary.LookupKeyword("var", value, ".pas"));
}

TEST_F(DictionaryFiles, ShortDictionariesFindNothing)
{
    TDictionary dictionary;
    std::int32_t value = 0;
    // Two lines are too few for the look-up: neither word is found, though both are in order. With
    // the third line below, all three are, the first and last included.
    dictionary.LoadLanguage(write("Two.lng", {"alpha | 1", "beta | 2"}));
    EXPECT_FALSE(dictionary.LookupKeyword("alpha", value, ".x"));
    EXPECT_FALSE(dictionary.LookupKeyword("beta", value, ".x"));

    dictionary.LoadLanguage(write("Three.lng", {"alpha | 1", "beta | 2", "gamma | 3"}));
    EXPECT_EQ(dictionary.LineCount(), 3);
    EXPECT_EQ(dictionary.Middle(), 1);
    for (const auto &[word, expected] :
         std::vector<std::pair<std::string, int>>{{"alpha", 1}, {"BETA", 2}, {"Gamma", 3}}) {
        SCOPED_TRACE(word);
        EXPECT_TRUE(dictionary.LookupKeyword(word, value, ".x"));
        EXPECT_EQ(value, expected);
    }
    EXPECT_FALSE(dictionary.LookupKeyword("delta", value, ".x"));
    EXPECT_FALSE(dictionary.LookupKeyword("alph", value, ".x"));
}

TEST_F(DictionaryFiles, CaseSensitiveWordsMatchOnlyTheirCase)
{
    TDictionary dictionary;
    // 18 is 16 for case-sensitive plus 2 for bold, counted in units of 16777216; the 255 below
    // that is the colour.
    const std::int32_t boldRedExact = 18 * 16777216 + 255;
    dictionary.LoadLanguage(
        write("Case.lng", {"Alpha | 1", "Begin | " + std::to_string(boldRedExact), "end | 33554432",
                           "zeta | 5"}));
    std::int32_t value = 0;
    EXPECT_TRUE(dictionary.LookupKeyword("Begin", value, ".x"));
    EXPECT_EQ(value, boldRedExact);
    EXPECT_FALSE(dictionary.LookupKeyword("begin", value, ".x"));
    EXPECT_TRUE(dictionary.LookupKeyword("END", value, ".x"));
    EXPECT_EQ(KeywordStyle(value), TextStyle::Bold);
    EXPECT_EQ(KeywordColor(value), 0u);

    // A case-sensitive line next to a line for the same word in any case hides nothing.
    dictionary.LoadLanguage(
        write("Mixed.lng", {"alpha | 1", "BEGIN | " + std::to_string(boldRedExact),
                            "begin | 33554432", "zeta | 5"}));
    // Both lines compare as equal in the sort order, so meeting the exact BEGIN line must not end
    // the search: Begin has to get the line for any case.
    EXPECT_TRUE(dictionary.LookupKeyword("Begin", value, ".x"));
    EXPECT_EQ(value, 33554432);
    EXPECT_TRUE(dictionary.LookupKeyword("BEGIN", value, ".x"));
    EXPECT_EQ(value, boldRedExact);
}

TEST_F(DictionaryFiles, AMissingFileGivesAnEmptyDictionary)
{
    TDictionary dictionary;
    dictionary.LoadLanguage(write("Full.lng", pascalWords));
    // The name alone gives the extension, so it is set although the file is missing, while the
    // lines of Full.lng are dropped. Asking for .PAS below thus fails for want of words, not
    // because of the extension.
    dictionary.LoadLanguage((m_dir / "Missing.PAS.lng").string());
    EXPECT_EQ(dictionary.LineCount(), 0);
    EXPECT_EQ(dictionary.LanguageExtension(), ".PAS");
    std::int32_t value = 7;
    EXPECT_FALSE(dictionary.LookupKeyword("begin", value, ".PAS"));
    EXPECT_EQ(value, 7);
}

// An unsorted file is read as it stands: words out of their place are missed, nothing fails.
TEST_F(DictionaryFiles, AnUnsortedDictionaryMissesWordsOutOfPlace)
{
    TDictionary dictionary;
    dictionary.LoadLanguage(
        write("Unsorted.lng", {"delta | 4", "alpha | 1", "charlie | 3", "bravo | 2", "echo | 5"}));
    std::int32_t value = 0;
    // echo is last in either order. delta sorts after charlie but stands above it, so a search by
    // order looks on the wrong side.
    EXPECT_TRUE(dictionary.LookupKeyword("echo", value, ".x"));
    EXPECT_FALSE(dictionary.LookupKeyword("delta", value, ".x"));
}

struct LineCase {
    const char *line;
    const char *keyword;
    std::int32_t value;
};

// clang-format off
const LineCase lineCases[] = {
    {"  x  |  5  ", "x", 5},
    {"word", "word", 0},
    {"x | abc", "x", 0},
    {"x | 12 | comment", "x", 12},
    {"x | -3", "x", -3},
    {"x | 99999999999", "x", 0},  // does not fit 32 bits
    {"x | $1F", "x", 0},          // decimal only
    {"\tx\t | 4", "\tx\t", 4},    // tabs are not trimmed
    {"| 9", "", 9},
};
// clang-format on

TEST(DictionaryLines, KeywordAndValue)
{
    for (const LineCase &c : lineCases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(KeywordOf(c.line), c.keyword);
        EXPECT_EQ(ValueOf(c.line), c.value);
    }
    EXPECT_EQ(MakeKeywordValue(0, TextStyle::Bold, false), 33554432);
    EXPECT_EQ(MakeKeywordValue(255, TextStyle::Bold, true), 18 * 16777216 + 255);
    EXPECT_EQ(MakeKeywordValue(8388608, TextStyle::Italic, false), 16777216 + 8388608);
    // Italic is 1 and bold 2 in units of 16777216; 3 is neither and counts as plain.
    EXPECT_EQ(KeywordStyle(3 * 16777216), TextStyle::Plain);
    EXPECT_TRUE(KeywordIsCaseSensitive(268435456));
    EXPECT_FALSE(KeywordIsCaseSensitive(268435455));
    // A negative value like this has the bit for 268435456 set in two's complement, so testing
    // that bit alone would give true.
    EXPECT_FALSE(KeywordIsCaseSensitive(-5));
}

TEST(DictionaryLines, TheOrderFoldsLettersOnly)
{
    EXPECT_EQ(CompareKeywords("begin", "BEGIN"), 0);
    EXPECT_LT(CompareKeywords("begin", "beginx"), 0);
    // '_' lies between 'Z' and 'a' in ASCII, so this check and the next both hold when letters are
    // folded to capitals, not to small letters.
    EXPECT_LT(CompareKeywords("A", "_"), 0); // '_' after the letters, in any case
    EXPECT_LT(CompareKeywords("a", "_"), 0);
    EXPECT_EQ(CompareKeywords("\xE9t\xE9", "\xC9T\xC9"), 0); // accented letters of Windows-1252
    // These two differ by 0x20, just as the letter pairs do, so folding by that offset alone would
    // merge them.
    EXPECT_NE(CompareKeywords("\xF7", "\xD7"), 0);           // division and multiplication signs
}

// Whatever the writer puts in a file, sorted its way, the look-up finds.
TEST_F(DictionaryFiles, WordsSortedByTheWriterAreFound)
{
    std::mt19937 random(99);
    const std::string characters = "abcXYZ_$%0189\xE9\xC9\xFC";
    std::vector<std::string> words;
    std::vector<std::string> lines;
    for (int i = 0; i < 300; ++i) {
        std::string word;
        for (int n = std::uniform_int_distribution<int>(1, 6)(random); n > 0; --n)
            word +=
                characters[std::uniform_int_distribution<int>(0, characters.size() - 1)(random)];
        const bool exact = i % 5 == 0;
        // A word that equals an earlier one apart from case is left out, since the look-up could
        // then meet either line. Fewer than 300 lines may remain.
        if (std::any_of(words.begin(), words.end(),
                        [&](const std::string &w) { return CompareKeywords(w, word) == 0; }))
            continue;
        words.push_back(word);
        lines.push_back(word + " | " +
                        std::to_string(MakeKeywordValue(i, TextStyle::Plain, exact)));
    }
    std::sort(lines.begin(), lines.end(), DictionaryLineLess);
    TDictionary dictionary;
    dictionary.LoadLanguage(write("Random.lng", lines));
    for (const std::string &line : lines) {
        SCOPED_TRACE(line);
        std::int32_t value = -1;
        EXPECT_TRUE(dictionary.LookupKeyword(KeywordOf(line), value, ".x"));
        EXPECT_EQ(value, ValueOf(line));
    }
}

} // namespace
} // namespace editor
