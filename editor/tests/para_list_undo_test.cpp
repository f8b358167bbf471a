// Undo and redo after the blanks behind a paragraph's text went without a record (a caret
// move trims them): each record still replays at the place it was made, so no text is lost.
#include <gtest/gtest.h>

#include <functional>

#include "editor/model/editor_commands.h"
#include "editor/tests/editor_state_checks.h"

namespace editor::test {
namespace {

// The unrecorded trim a caret move leaves behind: every blank after the last other character.
void trimTrailingBlanks(TParaList &list, int para)
{
    const std::string text(list.GetPara(para)->Text());
    const std::size_t keep = text.find_last_not_of(' ') + 1;  // npos + 1 == 0
    list.DeleteText(nullptr, para, false, static_cast<int>(text.size() - keep),
                    static_cast<int>(keep) + 1);
}

struct TrimCase {
    const char *name;
    std::string before;
    std::function<void(TParaList &)> edit;
    const char *steps;  // e: the edit, t: trim, u: undo, r: redo
    std::string after;
};

TEST(ParaListUndo, RecordsReplayWhereTheyWereMadeAfterATrim)
{
    const auto overwriteByBlanks = [](TParaList &list) {
        ASSERT_EQ(list.ReplaceText(nullptr, 1, "   ", 3, 6), EditError::None);
    };
    const auto overwriteABlank = [](TParaList &list) {
        ASSERT_EQ(list.ReplaceText(nullptr, 1, "X", 1, 4), EditError::None);
    };
    const auto deleteTheTail = [](TParaList &list) {
        ASSERT_EQ(list.DeleteText(nullptr, 1, true, 2, 5), EditError::None);
    };
    const auto appendBlanks = [](TParaList &list) {
        ASSERT_EQ(list.InsertText(nullptr, 1, "    ", 4), EditError::None);
    };
    const std::vector<TrimCase> cases{
        {"undo of an overwrite by blanks", "str' end", overwriteByBlanks, "etu", "str' end"},
        {"redo of that overwrite", "str' end", overwriteByBlanks, "etur", "str'    "},
        {"redo of an overwrite among blanks", "ab  ", overwriteABlank, "eutr", "ab X"},
        {"undo then redo, trimmed each time", "ab  ", overwriteABlank, "eutrtu", "ab  "},
        {"undo of a delete", "ab  cd", deleteTheTail, "etu", "ab  cd"},
        {"undo of trimmed inserted blanks", "abc", appendBlanks, "etu", "abc"},
        {"redo of trimmed inserted blanks", "abc", appendBlanks, "eutr", "abc    "},
    };
    for (const TrimCase &c : cases) {
        SCOPED_TRACE(c.name);
        TParaList list;
        load(list, {c.before});
        int para = 0;
        int pos = 0;
        for (const char *step = c.steps; *step != '\0'; ++step) {
            switch (*step) {
            case 'e':
                c.edit(list);
                break;
            case 't':
                trimTrailingBlanks(list, 1);
                break;
            case 'u':
                ASSERT_TRUE(list.Undo(nullptr, para, pos));
                break;
            case 'r':
                ASSERT_TRUE(list.Redo(nullptr, para, pos));
                break;
            }
            expectConsistent(list);
        }
        EXPECT_EQ(paragraphs(list), std::vector<std::string>{c.after});
    }
}

// The editor's own way there: overwrite mode, fixed tabs over a word, End trims the blanks.
TEST(ParaListUndo, UndoBringsBackAWordTabbedOverAndTrimmedByEnd)
{
    TEditorState state;
    state.InsertMode = false;
    state.TabType = TTabType::ttFixed;
    setMarked(state, "str' |end");
    ASSERT_TRUE(state.ProcessCommand(ccTab, 0));
    ASSERT_EQ(marked(state), "str'    |");
    ASSERT_TRUE(state.ProcessCommand(ccEnd, 0));
    ASSERT_TRUE(state.ProcessCommand(ccUndo, 0));
    EXPECT_EQ(marked(state), "str' |end");
    ASSERT_TRUE(state.ProcessCommand(ccRedo, 0));
    EXPECT_EQ(state.List().GetPara(1)->Text(), "str'    ");
}

} // namespace
} // namespace editor::test
