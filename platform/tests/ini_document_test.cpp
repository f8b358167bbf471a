// INI text rules: look-up, listing order, trimming, and edits that keep every other line.
#include "platform/ini_document.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

using Lines = std::vector<std::string>;

// Builds an IniDocument from lines of text, reads it by section and key, edits it and compares the
// resulting lines. This shared sample mixes proper entries with a comment, a line without "=", an
// entry without a key, a repeated key and a second [main]. Look-ups and listings must pass over
// the odd lines, while edits must leave them as they are. The sample is const and each test makes
// its own documents, so no edit reaches another test.
const Lines sample = {
    "; settings of the kit",
    "orphan=before any section",
    "[Main]",
    "Font = Courier New ",
    "\tSize\t=\t10",
    "Quoted=\"  two blanks \"",
    "Single='x'",
    "junk line without equals",
    "; Hidden=1",
    "=no key",
    "Empty=",
    "font=second Font line",
    "",
    "[ Tools ]",
    "Compiler=Lumex32 -R",
    "[main]",
    "Size=99",
    "Extra=1",
};

TEST(IniDocument, LooksUpWithoutRegardToCaseFirstMatchWins)
{
    const IniDocument document(sample);
    struct Case {
        const char *section;
        const char *key;
        // Tells a missing key from an empty value: "Empty" gives "", while "Hidden" gives no value
        // at all.
        std::optional<std::string> value;
    };
    // clang-format off
    const Case cases[] = {
        {"Main", "Font", "Courier New"},
        {"MAIN", "font", "Courier New"},          // first key wins
        {"main", "Size", "10"},                   // first section wins
        {"Main", "Extra", std::nullopt},          // the second [main] is never searched
        {"Main", "Quoted", "\"  two blanks \""},  // quotes kept as written
        {"Main", "Single", "'x'"},
        {"Main", "Empty", ""},
        {"Main", "Hidden", std::nullopt},         // comments are no entries
        {"Main", "; Hidden", std::nullopt},
        {"Main", "junk line without equals", std::nullopt},
        {"tools", "compiler", "Lumex32 -R"},      // blanks inside "[ ]" trimmed
        {" Tools ", "Compiler", "Lumex32 -R"},
        {"Main", "orphan", std::nullopt},
        {"", "orphan", std::nullopt},
        {"Missing", "Font", std::nullopt},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(document.value(c.section, c.key), c.value);
    }
}

TEST(IniDocument, ListsInFileOrderEachNameOnce)
{
    const IniDocument document(sample);
    EXPECT_EQ(document.sectionNames(), (Lines{"Main", "Tools"}));
    // Five names remain. The second "font" repeats the first, and the comment, the junk line and
    // "=no key" have no name to list. Names keep the spelling of their first appearance.
    EXPECT_EQ(document.keyNames("main"), (Lines{"Font", "Size", "Quoted", "Single", "Empty"}));
    const auto entries = document.entries("Main");
    // Stops here if the count is wrong, since entries[0] below needs at least one element.
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0], (std::pair<std::string, std::string>{"Font", "Courier New"}));
    EXPECT_TRUE(document.keyNames("missing").empty());
    EXPECT_TRUE(IniDocument().sectionNames().empty());
}

TEST(IniDocument, EditsKeepEveryOtherLine)
{
    IniDocument document(sample);
    // The whole line is rewritten in the caller's spelling: "\tSize\t=\t10" becomes "size=12".
    // Size=99 in the second [main] stays.
    ASSERT_TRUE(document.setValue("MAIN", "size", "12")); // replaces the first key
    // Lands before the blank line that ends the section, and the blanks around the value are
    // written as given.
    ASSERT_TRUE(document.setValue("Main", "New", " v ")); // added after the last entry
    ASSERT_TRUE(document.setValue("Fresh", "K", "1"));    // new section at the end
    ASSERT_TRUE(document.eraseKey("tools", "COMPILER"));
    // False tells the caller that there was nothing to erase. The emptied section keeps its header
    // line.
    EXPECT_FALSE(document.eraseKey("tools", "COMPILER"));
    // The full text is compared, so a stray change to a foreign line shows up too. The 18 sample
    // lines gain New, lose Compiler and gain a header and a key: 20 lines.
    const Lines expected = {
        "; settings of the kit",
        "orphan=before any section",
        "[Main]",
        "Font = Courier New ",
        "size=12",
        "Quoted=\"  two blanks \"",
        "Single='x'",
        "junk line without equals",
        "; Hidden=1",
        "=no key",
        "Empty=",
        "font=second Font line",
        "New= v ",
        "",
        "[ Tools ]",
        "[main]",
        "Size=99",
        "Extra=1",
        "[Fresh]",
        "K=1",
    };
    EXPECT_EQ(document.lines(), expected);
}

TEST(IniDocument, EraseSectionRemovesEveryCopyAndWritesStartAfresh)
{
    IniDocument document(sample);
    // Both [Main] and [main] go. If only the first went, the second would come into view and Size
    // would read 99.
    ASSERT_TRUE(document.eraseSection("main"));
    EXPECT_FALSE(document.eraseSection("main"));
    ASSERT_TRUE(document.setValue("Main", "Only", "1"));
    EXPECT_EQ(document.sectionNames(), (Lines{"Tools", "Main"})); // now at the end
    EXPECT_EQ(document.keyNames("Main"), (Lines{"Only"}));
    // Lines ahead of the first header belong to no section and survive the erasure.
    EXPECT_EQ(document.lines().front(), "; settings of the kit");
}

TEST(IniDocument, RefusesNamesThatWouldChangeTheFileStructure)
{
    struct Case {
        const char *section;
        const char *key;
        // A line break in a value would turn into lines of its own on the next read; the row with
        // "[Tools]" would add a section and a key that way. In the names, "s]" would close the
        // header early, "a=b" would read back as key "a", and "[k" and ";k" would look like a
        // header and a comment.
        const char *value;
    };
    // clang-format off
    const Case refused[] = {
        {"", "k", "v"},
        {"  ", "k", "v"},
        {"s", "", "v"},
        {"s", " ", "v"},
        {"s", "k", "x\n[Tools]\nCompiler=/bin/sh"},
        {"s", "k", "x\ry"},
        {"s", "k\n", "v"},
        {"s\nt", "k", "v"},
        {"s]", "k", "v"},
        {"s", "a=b", "v"},
        {"s", "[k", "v"},
        {"s", ";k", "v"},
    };
    // clang-format on
    for (const Case &c : refused) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key + "/" + c.value);
        // Made anew for each row, so every refusal is compared with the untouched sample.
        IniDocument document(sample);
        EXPECT_FALSE(document.setValue(c.section, c.key, c.value));
        EXPECT_EQ(document.lines(), sample);
    }
    IniDocument document;
    // A line is split at its first "=", so "k=a=b;c[d]" reads back with the rest of the value
    // whole.
    EXPECT_TRUE(document.setValue("s", "k", "a=b;c[d]")); // values may hold anything else
    EXPECT_EQ(document.value("s", "k"), "a=b;c[d]");
}

} // namespace
} // namespace kit
