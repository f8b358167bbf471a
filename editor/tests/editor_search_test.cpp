// Search and replace with every search flag.
#include <gtest/gtest.h>

#include "editor/model/editor_commands.h"
#include "editor/tests/editor_state_checks.h"

namespace editor::test {
namespace {

// Runs searches and replacements on a TEditorState and checks where they leave the text, caret and
// selection. A case loads its marked text, calls ReplaceText with its flags, and compares the
// return value and the marked result: -1 for no match or nothing to do, 0 for a plain find,
// otherwise the number of replacements. The separate tests cover undo, where the view scrolls to
// and the length limit of the search text.
struct SearchCase {
    const char *name;
    std::string before;
    std::string text;
    std::string replacement;
    std::uint8_t flags;
    int result;
    std::string after;
};

// With sfSelectionOnly a match has to end inside the selection: in "ab ^x a|b" the last ab ends
// one character too late and gives -1. Replacing moves the selection's end along, so a selected "a
// a" becomes "bb bb" and stays selected as a whole.
TEST(EditorSearch, FindAndReplace)
{
    // clang-format off
    const SearchCase cases[] = {
        {"forward from the caret, caret at the end", "ab| x ab y ab", "ab", "", 0, 0,
         "ab x ^ab| y ab"},
        {"backward, caret at the start", "ab x ab y| ab", "ab", "", sfBackward, 0,
         "ab x |ab^ y ab"},
        {"not found", "|abc", "q", "", 0, -1, "|abc"},
        {"case folded", "|x AB", "ab", "", 0, 0, "x ^AB|"},
        {"match case", "|x AB ab", "ab", "", sfMatchCase, 0, "x AB ^ab|"},
        {"case folding of accented letters", "|x \xC9t\xE9", "\xE9T\xC9", "", 0, 0,
         "x ^\xC9t\xE9|"},
        {"whole word finds a word", "|abc x ab;", "ab", "", sfWholeWords, 0, "abc x ^ab|;"},
        {"whole word skips a part", "|abc", "ab", "", sfWholeWords, -1, "|abc"},
        {"from the start", "ab x| ab", "ab", "", sfWholeScope, 0, "^ab| x ab"},
        {"from the end backward", "a|b x ab", "ab", "", sfWholeScope | sfBackward, 0,
         "ab x |ab^"},
        {"across paragraphs", "ab|\ncd\nxab", "ab", "", 0, 0, "ab\ncd\nx^ab|"},
        {"backward across paragraphs", "ab\ncd\n|xab", "ab", "", sfBackward, 0,
         "|ab^\ncd\nxab"},
        {"selection only: inside", "ab ^x ab y| ab", "ab", "", sfSelectionOnly, 0,
         "ab x ^ab| y ab"},
        {"selection only: the match must end inside", "ab ^x a|b", "ab", "", sfSelectionOnly,
         -1, "ab ^x a|b"},
        {"replace all", "|aaa", "a", "b", sfReplaceAll | sfWholeScope, 3, "|bbb"},
        {"replace all, scattered", "a| x a\nya", "a", "bc", sfReplaceAll | sfWholeScope, 3,
         "bc| x bc\nybc"},
        {"replace all longer in a selection", "x^a a|a", "a", "bb",
         sfReplaceAll | sfSelectionOnly, 2, "x^bb bb|a"},
        {"replace all whole words", "|ab abc ab", "ab", "x", sfReplaceAll | sfWholeWords, 2,
         "|x abc x"},
        {"replace the selected match, select the next", "^ab| ab", "ab", "x", sfReplace, 1,
         "x ^ab|"},
        {"replace with nothing does nothing", "|ab", "ab", "", sfReplaceAll, -1, "|ab"},
        {"empty search text", "|ab", "", "", 0, -1, "|ab"},
    };
    // clang-format on
    for (const SearchCase &c : cases) {
        SCOPED_TRACE(c.name);
        TEditorState state;
        setMarked(state, c.before);
        // Finding and replacing share this call; without a replace flag it just selects the match.
        EXPECT_EQ(state.ReplaceText(c.text, c.replacement, c.flags), c.result);
        EXPECT_EQ(marked(state), c.after);
    }
}

TEST(EditorSearch, ReplaceAllIsOneUndoStep)
{
    TEditorState state;
    setMarked(state, "|a x a\nya");
    EXPECT_EQ(state.ReplaceText("a", "b", sfReplaceAll | sfWholeScope), 3);
    // One Undo has to take back all three replacements, in both paragraphs.
    EXPECT_TRUE(state.Undo());
    EXPECT_EQ(paragraphs(state.List()), (std::vector<std::string>{"a x a", "ya"}));
}

TEST(EditorSearch, ForwardHitCentresItsLine)
{
    TEditorState state;
    std::string text = "|";
    for (int i = 0; i < 100; ++i)
        text += i == 70 ? "needle\n" : "hay\n";
    setMarked(state, text);
    state.SetVisibleSize(10, 80);
    EXPECT_TRUE(state.FindText("needle", 0));
    EXPECT_EQ(state.CaretLine(), 71);
    EXPECT_EQ(state.TopLine(), 66);
}

TEST(EditorSearch, SearchTextIsCutTo255Characters)
{
    TEditorState state;
    const std::string word(255, 'w');
    setMarked(state, "|" + word + "x");
    // The 258 characters asked for are cut to the 255 w's, which the text has; uncut they would
    // miss, because an x follows the w's.
    EXPECT_TRUE(state.FindText(word + "zzz", 0));
}

} // namespace
} // namespace editor::test
