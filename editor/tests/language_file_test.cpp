// Language files: their names, the sorted list the language editor writes, and the keyword
// dictionaries the kit ships (every reserved word and mnemonic, in the look-up's order).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <unistd.h>

#include "editor/model/dictionary.h"
#include "editor/model/language_file.h"

namespace editor {
namespace {

namespace fs = std::filesystem;

// Tests language files from three sides: how names and dictionary lines are formed, how
// TLanguageFile edits, sorts, loads and saves its list, and whether the shipped dictionaries match
// the word tables in the source tree. The fixture gives file tests a temporary directory. What
// TLanguageFile writes is read back through TDictionary, so the writer's order and the look-up are
// tested against each other. The shipped files go through both classes too, with the expected
// words pulled out of the table sources by a regular expression.
class LanguageFiles : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        m_dir = fs::path(testing::TempDir()) / ("language_file_test_" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string path(const std::string &name) const { return (m_dir / name).string(); }
    std::string writeBytes(const std::string &name, const std::string &bytes) const
    {
        // Binary mode keeps the line ends exactly as given, and the temporary stream is closed at
        // the end of this statement, before a caller loads the file.
        std::ofstream(path(name), std::ios::binary) << bytes;
        return path(name);
    }
    static std::string read(const std::string &file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream out;
        out << in.rdbuf();
        return out.str();
    }

    fs::path m_dir;
};

TEST(LanguageNames, FileNameAndExtension)
{
    EXPECT_EQ(LanguageFileName("/kit/", "Demo.PAS"), "/kit/Demo.PAS.lng");
    EXPECT_EQ(LanguageFileName("/kit", "Demo.PAS"), "/kit/Demo.PAS.lng");
    EXPECT_EQ(LanguageFileName("", "Demo.PAS"), "Demo.PAS.lng");
    // clang-format off
    const std::pair<const char *, const char *> cases[] = {
        {"/kit/Demo.PAS.lng", ".PAS"}, {"Demo.pas.lng", ".PAS"},  {"Demo.lng", ""},
        {"C:\\kit\\A.asm.lng", ".ASM"}, {"My.lngx.c.lng", ".C"}, {"Plain", "Plain"},
        {"/a.b/Demo.lng", ""},
    };
    // clang-format on
    for (const auto &[file, extension] : cases) {
        SCOPED_TRACE(file);
        // Only the last ".lng" is dropped, then the last extension is returned in upper case:
        // "My.lngx.c.lng" gives ".C". A dot in a directory name does not count, and a name without
        // ".lng" comes back whole.
        EXPECT_EQ(LanguageExtensionOf(file), extension);
    }
    EXPECT_EQ(DictionaryLine("begin", 33554432), "begin | 33554432");
}

TEST_F(LanguageFiles, StoreKeepsOneSortedLinePerKeyword)
{
    TLanguageFile language;
    // The value adds up its parts: 255 for the colour, 33554432 for bold and 268435456 for
    // case-sensitive make 301990143.
    const std::int32_t boldRedExact = MakeKeywordValue(255, TextStyle::Bold, true);
    EXPECT_TRUE(language.Store("  while ", 33554432));
    EXPECT_TRUE(language.Store("Begin", boldRedExact));
    EXPECT_TRUE(language.Store("_x", 1));
    EXPECT_TRUE(language.Store("end", 33554432));
    EXPECT_FALSE(language.Store("   ", 5));
    // Names are trimmed and sorted as if in upper case: '_' (95) comes after 'W' (87) but would
    // come before 'w' (119), so "_x" stands last.
    EXPECT_EQ(language.Lines(), (std::vector<std::string>{"Begin | 301990143", "end | 33554432",
                                                          "while | 33554432", "_x | 1"}));
    // The same keyword in another case replaces the line; so does the same spelling.
    EXPECT_TRUE(language.Store("BEGIN", 16777216));
    EXPECT_TRUE(language.Store("end", 255));
    EXPECT_EQ(language.Keywords(), (std::vector<std::string>{"BEGIN", "end", "while", "_x"}));
    EXPECT_EQ(language.Lines()[1], "end | 255");
    EXPECT_TRUE(language.Remove("While"));
    EXPECT_FALSE(language.Remove("while"));
    EXPECT_EQ(language.Count(), 3);

    // Saved and loaded again, the dictionary finds every word.
    ASSERT_TRUE(language.Store("alpha", 7));
    const std::string file = path("Demo.PAS.lng");
    ASSERT_TRUE(language.Save(file));
    EXPECT_EQ(read(file), "alpha | 7\r\nBEGIN | 16777216\r\nend | 255\r\n_x | 1\r\n");
    TDictionary dictionary;
    dictionary.LoadLanguage(file);
    for (const char *word : {"Alpha", "begin", "END", "_X"}) {
        SCOPED_TRACE(word);
        std::int32_t value = -1;
        EXPECT_TRUE(dictionary.LookupKeyword(word, value, ".pas"));
    }
}

TEST_F(LanguageFiles, ExactCaseIsPreferredWhenBothExist)
{
    // A file written elsewhere may hold a word twice, once case-sensitive.
    TLanguageFile language;
    ASSERT_TRUE(language.Load(writeBytes("Two.lng", "a | 1\nA | 268435457\nb | 2\n")));
    EXPECT_EQ(language.Find("A"), 1);
    // The index is zero-based, and the exact spelling wins over a match that differs in case;
    // Remove below picks its line the same way.
    EXPECT_EQ(language.Find("a"), 0);
    EXPECT_TRUE(language.Remove("A"));
    EXPECT_EQ(language.Lines(), (std::vector<std::string>{"a | 1", "b | 2"}));
}

TEST_F(LanguageFiles, LoadingSortsAndDropsEmptyLines)
{
    TLanguageFile language;
    // Mixes CR LF, a lone CR and a lone LF as line ends. A keyword without a value is kept as a
    // line.
    ASSERT_TRUE(language.Load(writeBytes("Mixed.lng", "zeta | 1\r\n\r\n  \r\nAlpha | 2\rbeta\n")));
    EXPECT_EQ(language.Lines(), (std::vector<std::string>{"Alpha | 2", "beta", "zeta | 1"}));
    EXPECT_FALSE(language.Load(path("Missing.lng")));
    // A failed load leaves the list empty instead of keeping the three lines loaded before.
    EXPECT_EQ(language.Count(), 0);
}

TEST_F(LanguageFiles, AFailedSaveKeepsTheOldFile)
{
    TLanguageFile language;
    language.Store("one", 1);
    EXPECT_FALSE(language.Save(path("no/such/dir/X.lng")));
    const std::string file = writeBytes("Old.lng", "old | 1\r\n");
    // Without write permission on the directory no file can be created or renamed in it, though
    // the old file itself stays writable. The save is thus expected to fail before it touches the
    // old contents.
    fs::permissions(m_dir, fs::perms::owner_read | fs::perms::owner_exec);
    const bool saved = language.Save(file);
    // Restored before any check, since TearDown could not remove the directory's contents
    // otherwise.
    fs::permissions(m_dir, fs::perms::owner_all);
    // Root is not bound by permission bits, so the save may succeed there.
    if (::geteuid() != 0) {
        EXPECT_FALSE(saved);
        EXPECT_EQ(read(file), "old | 1\r\n");
    }
}

// --- The shipped dictionaries -------------------------------------------------------------

// KIT_SOURCE_DIR, else the tree this file was compiled from.
std::string sourceDir()
{
    if (const char *dir = std::getenv("KIT_SOURCE_DIR"); dir && *dir)
        return dir;
    const std::string self = __FILE__;
    const std::string tail = "editor/tests/language_file_test.cpp";
    // Cuts the tail and the slash before it: "/src/editor/tests/language_file_test.cpp" gives
    // "/src". The path must be longer than the tail, or there would be no slash to cut.
    if (self.size() > tail.size() &&
        self.compare(self.size() - tail.size(), tail.size(), tail) == 0)
        return self.substr(0, self.size() - tail.size() - 1);
    return "";
}

// The quoted upper-case words of the table rows ({"WORD", ...}) of a source file.
std::set<std::string> tableWords(const std::string &file, const std::string &rowStart)
{
    std::ifstream in(sourceDir() + "/" + file);
    std::stringstream text;
    text << in.rdbuf();
    // The regex iterators point into this string and into the regex, so both need to outlive the
    // loop.
    const std::string source = text.str();
    std::set<std::string> words;
    const std::regex row(rowStart + "\"([A-Z][A-Z0-9_]*)\",");
    for (auto it = std::sregex_iterator(source.begin(), source.end(), row);
         it != std::sregex_iterator(); ++it)
        words.insert((*it)[1]);
    return words;
}

// Ties a shipped file to the table its words must come from. A word such as "$$_PROCCLK" cannot
// match the table pattern, which wants a letter first, so it is listed in extraWords.
struct ShippedCase {
    const char *file;
    const char *extension;
    const char *tableFile;
    std::vector<std::string> extraWords; // directives and operand words of the syntax
};

// clang-format off
const ShippedCase shippedCases[] = {
    {"Lumex.PAS.lng", ".PAS", "compiler/front/reserved_word_table.cpp", {}},
    {"Dravik.ASM.lng",
     ".ASM",
     "assembler/mnemonic_table.h",
     {"$$_PROCCLK", "DEVICE", "END", "EQU", "F", "ORG", "SHL", "SHR", "W", "XPAGE"}},
};
// clang-format on

TEST(ShippedDictionaries, HoldEveryWordOfTheirLanguageInOrder)
{
    if (sourceDir().empty() || !fs::exists(sourceDir() + "/data"))
        GTEST_SKIP() << "the source tree is not known (set KIT_SOURCE_DIR)";
    for (const ShippedCase &c : shippedCases) {
        SCOPED_TRACE(c.file);
        std::set<std::string> expected = tableWords(c.tableFile, "\\{\\s*");
        // An unreadable table file yields an empty set rather than an error; this stops the test
        // before it compares against nothing.
        ASSERT_GT(expected.size(), 30u) << "the table was read";
        expected.insert(c.extraWords.begin(), c.extraWords.end());

        const std::string file = sourceDir() + "/data/" + c.file;
        TLanguageFile language;
        ASSERT_TRUE(language.Load(file));
        TDictionary dictionary;
        dictionary.LoadLanguage(file);
        EXPECT_EQ(dictionary.LanguageExtension(), c.extension);
        // Loading into TLanguageFile sorts the lines, so the two lists agree only if the file was
        // already sorted.
        EXPECT_EQ(dictionary.Lines(), language.Lines()) << "the file is in the writer's order";
        const std::vector<std::string> keywords = language.Keywords();
        EXPECT_EQ(std::set<std::string>(keywords.begin(), keywords.end()), expected);
        // The set above hides repeated words; a word listed twice shows up here as a larger count.
        EXPECT_EQ(keywords.size(), expected.size()) << "each word once";

        std::string lower = c.extension;
        std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
        for (const std::string &word : expected) {
            SCOPED_TRACE(word);
            std::string small = word;
            std::transform(small.begin(), small.end(), small.begin(), ::tolower);
            std::int32_t value = -1;
            EXPECT_TRUE(dictionary.LookupKeyword(small, value, lower));
            // The result is zero only if colour and style both are, so bold black passes.
            EXPECT_NE(KeywordColor(value) | static_cast<std::uint32_t>(KeywordStyle(value)), 0u)
                << "every word stands out from plain black text";
            EXPECT_FALSE(KeywordIsCaseSensitive(value));
        }
    }
}

} // namespace
} // namespace editor
