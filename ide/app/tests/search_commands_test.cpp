// The search menu's commands on an editor model: find, find next, replace with and without
// asking, the TAB replacements and the number inputs.
#include <gtest/gtest.h>

#include <deque>

#include "editor/model/editor_commands.h"
#include "editor/model/text_file_editor.h"
#include "ide/app/search_commands.h"
#include "ide/shared/scripted_messages.h"

namespace kovar {
namespace {

using namespace editor;

class SearchCommandsTest : public ::testing::Test {
protected:
    void setText(const std::string &text)
    {
        Editor.SelectWholeText(true);
        Editor.InsertText(text);
        Editor.SetCaret(1, 1);
    }
    std::string line(int n) const
    {
        const auto ref = Editor.List().GetLine(n);
        return ref ? std::string(ref->text) : std::string();
    }

    // A prompted replace of "a" in a one-line text with the columns from..to selected, the
    // answers scripted: the line it leaves and the questions it asked.
    struct PromptCase {
        const char *name;
        std::uint8_t flags;
        std::deque<kit::MsgAnswer> answers;
        const char *after;
        std::size_t questions;
    };
    void promptedReplace(const PromptCase &c, const std::string &text, int from, int to,
                         const std::string &replacement)
    {
        setText(text);
        Editor.SetSelection(1, from, true, 1, to);
        Boxes.clear();
        Answers = c.answers;
        std::uint8_t flags = 0;
        ReplaceCommand(Messages, Editor, {"a", replacement, c.flags, true}, flags);
        EXPECT_EQ(line(1), c.after);
        EXPECT_EQ(Boxes.size(), c.questions);
    }

    TTextFileEditor Editor;
    test::ScriptedMessages Messages;
    std::vector<std::string> &Boxes = Messages.texts;
    std::deque<kit::MsgAnswer> &Answers = Messages.answers;
};

TEST_F(SearchCommandsTest, FindTellsTheTextNotFound)
{
    setText("alpha beta");
    std::uint8_t flags = 0;
    EXPECT_TRUE(FindCommand(Messages, Editor, {"beta", "", sfWholeScope, false}, flags));
    EXPECT_EQ(flags, sfWholeScope);
    EXPECT_FALSE(FindCommand(Messages, Editor, {"gamma", "", 0, false}, flags));
    EXPECT_EQ(Boxes, std::vector<std::string>{"Search string 'gamma' not found"});
}

TEST_F(SearchCommandsTest, FindNextAfterReplaceAllOnlySearchesFromTheCaret)
{
    setText("x a x a x");
    std::uint8_t flags = 0;
    ReplaceCommand(Messages, Editor, {"a", "b", sfReplace | sfReplaceAll | sfWholeScope, false},
                   flags);
    EXPECT_EQ(line(1), "x b x b x");
    Editor.SetCaret(1, 3);
    EXPECT_TRUE(FindNextCommand(Messages, Editor, "x", flags));
    EXPECT_EQ(flags & (sfReplace | sfReplaceAll | sfWholeScope), 0);
    EXPECT_EQ(line(1), "x b x b x"); // nothing replaced
    EXPECT_EQ(Editor.SelStart().pos, 5);
}

TEST_F(SearchCommandsTest, ReplaceWithoutPromptChangesOnePlace)
{
    setText("a1 a2 a3");
    std::uint8_t flags = 0;
    ReplaceCommand(Messages, Editor, {"a", "b", sfReplace, false}, flags);
    EXPECT_EQ(line(1), "b1 a2 a3");
    ReplaceCommand(Messages, Editor, {"zz", "b", sfReplace, false}, flags);
    EXPECT_EQ(Boxes, std::vector<std::string>{"Search string 'zz' not found"});
}

TEST_F(SearchCommandsTest, ReplaceAllWithPromptAsksAtEachPlace)
{
    setText("a1 a2 a3 a4");
    Answers = {kit::MsgAnswer::Yes, kit::MsgAnswer::No, kit::MsgAnswer::Yes,
               kit::MsgAnswer::Cancel};
    std::uint8_t flags = 0;
    ReplaceCommand(Messages, Editor, {"a", "b", sfReplace | sfReplaceAll, true}, flags);
    EXPECT_EQ(line(1), "b1 a2 b3 a4");
    EXPECT_EQ(Boxes.size(), 4u);
    EXPECT_EQ(Boxes[0], "Replace ?");
    EXPECT_EQ(flags & sfReplaceAll, 0);
}

TEST_F(SearchCommandsTest, ReplaceAllWithPromptEndsAfterTheLastPlace)
{
    setText("a1 a2");
    Answers = {kit::MsgAnswer::Yes, kit::MsgAnswer::Yes, kit::MsgAnswer::Yes};
    std::uint8_t flags = 0;
    ReplaceCommand(Messages, Editor, {"a", "b", sfReplace | sfReplaceAll, true}, flags);
    EXPECT_EQ(line(1), "b1 b2");
    EXPECT_EQ(Boxes.size(), 2u); // no question once nothing more is found
}

// A match already selected (say by the find before) is asked about like any other, never
// replaced unasked; from the caret it is the first question, from the start its turn comes.
TEST_F(SearchCommandsTest, PromptedReplaceAsksAboutASelectedMatchToo)
{
    using enum kit::MsgAnswer;
    // clang-format off
    const PromptCase cases[] = {
        {"from the caret, no", sfReplace, {No}, "a1 a2 a3", 1},
        {"from the caret, yes", sfReplace, {Yes}, "a1 b2 a3", 1},
        {"from the caret, all", sfReplace | sfReplaceAll, {No, Yes}, "a1 a2 b3", 2},
        {"from the start, all", sfReplace | sfReplaceAll | sfWholeScope, {No, Yes, No},
         "a1 b2 a3", 3},
    };
    // clang-format on
    for (const PromptCase &c : cases) {
        SCOPED_TRACE(c.name);
        promptedReplace(c, "a1 a2 a3", 4, 5, "b"); // the "a" of a2, as a find leaves it
    }
}

// Limited to the highlighted text, a prompted replace asks at every match inside the
// highlight, whatever the answers, and at none outside it; the highlight, grown by the
// replacements, is selected again at the end.
TEST_F(SearchCommandsTest, PromptedReplaceInTheHighlightAsksAtEachPlaceInIt)
{
    using enum kit::MsgAnswer;
    const std::uint8_t all = sfReplace | sfReplaceAll | sfSelectionOnly;
    // clang-format off
    const PromptCase cases[] = {
        {"all yes", all, {Yes, Yes, Yes, Yes}, "a1 bb2 bb3 bb4 a5", 3},
        {"no, then yes", all, {No, Yes, Yes}, "a1 a2 bb3 bb4 a5", 3},
        {"yes, no, yes", all, {Yes, No, Yes}, "a1 bb2 a3 bb4 a5", 3},
        {"cancel at the second", all, {Yes, Cancel}, "a1 bb2 a3 a4 a5", 2},
        {"backward, all yes", all | sfBackward, {Yes, Yes, Yes, Yes}, "a1 bb2 bb3 bb4 a5", 3},
        {"backward, no, then yes", all | sfBackward, {No, Yes, Yes}, "a1 bb2 bb3 a4 a5", 3},
        {"one place", sfReplace | sfSelectionOnly, {Yes}, "a1 bb2 a3 a4 a5", 1},
    };
    // clang-format on
    for (const PromptCase &c : cases) {
        SCOPED_TRACE(c.name);
        promptedReplace(c, "a1 a2 a3 a4 a5", 4, 12, "bb"); // "a2 a3 a4" highlighted
        const std::string after = c.after;
        EXPECT_EQ(Editor.SelectedText(), after.substr(3, after.size() - 6));
    }
}

TEST_F(SearchCommandsTest, TabsBecomeSpacesOrSoftTabs)
{
    setText("a\tb");
    ReplaceTabsBySpaces(Messages, Editor);
    EXPECT_EQ(line(1), "a b");
    ReplaceTabsBySpaces(Messages, Editor);
    EXPECT_EQ(Boxes, std::vector<std::string>{"no TABs found"});

    setText("x   y\r\n\tz\t");
    int switches = 0;
    std::uint8_t flags = sfWholeScope;
    ReplaceTabsBySoftTabs(Messages, Editor, flags, [&] {
        ++switches;
        Editor.TabType = TTabType::ttSmart;
    });
    EXPECT_EQ(switches, 1);
    EXPECT_EQ(line(2).find('\t'), std::string::npos);
    EXPECT_EQ(flags & sfWholeScope, 0);
}

TEST_F(SearchCommandsTest, SoftTabsStopWhenThePaneKeepsRealTabs)
{
    setText("\ta");
    std::uint8_t flags = 0;
    Editor.TabType = TTabType::ttReal;
    ReplaceTabsBySoftTabs(Messages, Editor, flags, [] {}); // the pane is left with real tabs
    SUCCEED();                                             // it ended
}

TEST(SearchInputTest, LineNumbersAndTabSizes)
{
    EXPECT_EQ(ParseLineNumber("abc", 10), std::nullopt);
    EXPECT_EQ(ParseLineNumber(" 7 ", 10), 7);
    EXPECT_EQ(ParseLineNumber("0", 10), 1);
    EXPECT_EQ(ParseLineNumber("99", 10), 10);
    EXPECT_EQ(ParseTabSize("4"), 4);
    EXPECT_EQ(ParseTabSize("0"), std::nullopt);
    EXPECT_EQ(ParseTabSize("x"), std::nullopt);
}

} // namespace
} // namespace kovar
