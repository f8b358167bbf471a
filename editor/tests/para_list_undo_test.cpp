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
    const std::size_t keep = text.find_last_not_of(' ') + 1; // npos + 1 == 0
    list.DeleteText(nullptr, para, false, static_cast<int>(text.size() - keep),
                    static_cast<int>(keep) + 1);
}

std::vector<std::string> withoutTrailingBlanks(std::vector<std::string> texts)
{
    for (std::string &text : texts)
        text.resize(text.size() - trailingBlanks(text));
    return texts;
}

struct TrimCase {
    const char *name;
    std::string before;
    std::function<void(TParaList &)> edit;
    const char *steps; // e: the edit, t: trim, u: undo, r: redo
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
            case 'e': c.edit(list); break;
            case 't': trimTrailingBlanks(list, 1); break;
            case 'u': ASSERT_TRUE(list.Undo(nullptr, para, pos)); break;
            case 'r': ASSERT_TRUE(list.Redo(nullptr, para, pos)); break;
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

// A recorded blank (a typed tab) trimmed by a caret move, blanks padded in its place by the
// next move, then a recorded edit behind them: redo starts from the tab that its own replay
// keeps, so it must replay the padded blanks too, or the tab stands where they stood.
TEST(ParaListUndo, RedoKeepsThePaddedBlanksAnEditMadeText)
{
    struct PadCase {
        const char *name;
        std::vector<std::string> before; // paragraph 1 gets a tab behind its text
        int padTo;                       // PadToColumn after the tab was trimmed
        std::function<void(TParaList &)> edit;
        std::vector<std::string> after;
    };
    const std::vector<PadCase> cases{
        {"typed behind the padding",
         {"x"},
         3,
         [](TParaList &list) { list.InsertText(nullptr, 1, "a", 4); },
         {"x  a"}},
        {"typed among the padding",
         {"x"},
         4,
         [](TParaList &list) { list.InsertText(nullptr, 1, "a", 3); },
         {"x a  "}},
        {"typed beyond the padding",
         {"x"},
         2,
         [](TParaList &list) { list.InsertText(nullptr, 1, "a", 5); },
         {"x   a"}},
        {"overwriting a padded blank",
         {"x"},
         3,
         [](TParaList &list) { list.ReplaceText(nullptr, 1, "a", 1, 3); },
         {"x a"}},
        {"joining behind the padding",
         {"x", "yz"},
         3,
         [](TParaList &list) { list.JoinParas(nullptr, 1, 4); },
         {"x  yz"}},
        {"typed before the padding",
         {"x"},
         3,
         [](TParaList &list) { list.InsertText(nullptr, 1, "a", 2); },
         {"xa  "}},
    };
    for (const PadCase &c : cases) {
        SCOPED_TRACE(c.name);
        TParaList list;
        load(list, c.before);
        const int end = list.ParaLength(1) + 1;
        ASSERT_EQ(list.InsertText(nullptr, 1, "\t", end), EditError::None);
        list.DeleteText(nullptr, 1, false, 1, end); // the trim of a caret move
        ASSERT_EQ(list.PadToColumn(nullptr, 1, c.padTo), EditError::None);
        c.edit(list);
        ASSERT_EQ(paragraphs(list), c.after);
        int para = 0;
        int pos = 0;
        while (list.Undo(nullptr, para, pos)) {
        }
        EXPECT_EQ(withoutTrailingBlanks(paragraphs(list)), c.before);
        while (list.Redo(nullptr, para, pos)) {
        }
        expectConsistent(list);
        EXPECT_EQ(withoutTrailingBlanks(paragraphs(list)), withoutTrailingBlanks(c.after));
    }
}

// The editor's ways to the same place: a tab from the Tab key, a typed tab, an auto-indent
// of real tabs; End stops behind it, Right moves beyond it, typing there pads a blank; undo
// and redo give back exactly that text.
TEST(ParaListUndo, RedoAfterTypingBeyondATab)
{
    struct EditorCase {
        const char *name;
        TTabType tabs;
        bool autoIndent;
        const char *text;
        std::vector<std::pair<std::uint16_t, char>> commands; // before End, Right, 'a'
        std::vector<std::string> expected;
    };
    const std::vector<EditorCase> cases{
        {"Tab key, real tabs", TTabType::ttReal, false, "|", {{ccTab, 0}}, {"\t a"}},
        {"typed tab, smart tabs", TTabType::ttSmart, false, "x|", {{ccChar, '\t'}}, {"x\t a"}},
        {"auto-indent, real tabs",
         TTabType::ttReal,
         true,
         "        x|",
         {{ccNewLine, 0}, {ccDown, 0}},
         {"        x", "\t a"}},
    };
    for (const EditorCase &c : cases) {
        SCOPED_TRACE(c.name);
        TEditorState state;
        state.TabType = c.tabs;
        state.AutoIndent = c.autoIndent;
        setMarked(state, c.text);
        for (const auto &[command, character] : c.commands)
            state.ProcessCommand(command, static_cast<unsigned char>(character));
        ASSERT_NE(paragraphs(state.List()).back().find('\t'), std::string::npos);
        for (const auto &[command, character] :
             {std::pair{ccEnd, ' '}, {ccRight, ' '}, {ccChar, 'a'}})
            state.ProcessCommand(command, static_cast<unsigned char>(character));
        ASSERT_EQ(paragraphs(state.List()), c.expected);
        const std::vector<std::string> first(
            1, std::string(c.text).substr(0, std::string(c.text).find('|')));
        while (state.Undo()) {
        }
        EXPECT_EQ(paragraphs(state.List()), first);
        while (state.Redo()) {
        }
        EXPECT_EQ(paragraphs(state.List()), c.expected);
    }
}

// The padded blanks an edit made text go back with that edit, in the same undo step.
TEST(ParaListUndo, PaddedBlanksAnEditMadeTextAreOneStepWithIt)
{
    TParaList list;
    load(list, {"x"});
    ASSERT_EQ(list.PadToColumn(nullptr, 1, 3), EditError::None);
    EXPECT_FALSE(list.Modified());
    EXPECT_EQ(list.UndoBuffer().UndoSteps(), 0);
    ASSERT_EQ(list.InsertText(nullptr, 1, "a", 4), EditError::None);
    ASSERT_EQ(list.InsertText(nullptr, 1, "b", 5), EditError::None); // typing on merges
    EXPECT_EQ(list.UndoBuffer().UndoSteps(), 1);
    int para = 0;
    int pos = 0;
    ASSERT_TRUE(list.Undo(nullptr, para, pos));
    EXPECT_EQ(paragraphs(list), std::vector<std::string>{"x"});
    EXPECT_FALSE(list.Modified());
    ASSERT_TRUE(list.Redo(nullptr, para, pos));
    EXPECT_EQ(paragraphs(list), std::vector<std::string>{"x  ab"});
}

} // namespace
} // namespace editor::test
