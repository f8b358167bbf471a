// The caret beyond the end of a line: moving there or clicking there never changes the text
// (nothing to save, nothing counted, nothing to undo); an edit made there puts the blanks up
// to the caret into the text with the edit, in the same undo step.
#include <gtest/gtest.h>

#include "editor/model/command_table.h"
#include "editor/model/editor_commands.h"
#include "editor/tests/editor_state_checks.h"

namespace editor::test {
namespace {

using Paras = std::vector<std::string>;

struct MoveCase {
    const char *name;
    std::string before;
    std::vector<std::uint16_t> commands;
    LineColumn caret; // where the moves end
    bool wrapAtLeft = false;
};

TEST(EditorVirtualSpace, CaretMovesNeverChangeTheText)
{
    const std::string counter =
        "PROGRAM Counter;\n{ Counts from 0 to 15 in binary on the LEDs at RB0..RB3. }\n"
        "DEVICE = 16C84;\nDEFINE PROCCLOCK = 4000000;\n";
    // clang-format off
    const MoveCase cases[] = {
        {"right at the end", "ab|\ncd", {ccRight, ccRight}, {1, 5}},
        {"down into a shorter line", "abcd|\nab", {ccDown}, {2, 5}},
        {"up into a shorter line", "ab\nabcdef|", {ccUp}, {1, 7}},
        {"down and down again", "abcdefgh|\n\nab\n", {ccDown, ccDown, ccDown}, {4, 9}},
        {"home, down, end, down, down", "|" + counter,
         {ccFirstPage, ccDown, ccEnd, ccDown, ccDown}, {4, 59}},
        {"end goes behind trailing blanks", "a|b  \n", {ccEnd}, {1, 5}},
        {"end from beyond the end", "ab  \n|cdefghij", {ccEnd, ccUp, ccEnd}, {1, 5}},
        {"left at column 1 onto a line with blanks", "ab  \n|c", {ccLeft}, {1, 5}, true},
        {"left from beyond the end", "ab|\n", {ccRight, ccRight, ccLeft}, {1, 4}},
        {"page down and up", "abcdefgh|\n\n\n\n\n\n\nx", {ccNextPage, ccPrevPage}, {1, 9}},
        {"word moves", "ab cd|\nx", {ccRight, ccWordLeft, ccWordRight, ccWordRight}, {2, 1}},
        {"last page and back", "abcdef|\nxy\n", {ccRight, ccLastPage, ccUp, ccUp}, {1, 1}},
    };
    // clang-format on
    for (const MoveCase &c : cases) {
        SCOPED_TRACE(c.name);
        TEditorState state;
        state.WrapAtLeft = c.wrapAtLeft;
        setMarked(state, c.before);
        const Paras before = paragraphs(state.List());
        const std::int64_t chars = state.List().CharCount();
        for (const std::uint16_t command : c.commands)
            state.ProcessCommand(command);
        EXPECT_EQ(paragraphs(state.List()), before);
        EXPECT_EQ(state.List().CharCount(), chars);
        EXPECT_FALSE(state.List().Modified());
        EXPECT_EQ(state.List().UndoBuffer().UndoSteps(), 0);
        EXPECT_EQ(state.CaretLine(), c.caret.line);
        EXPECT_EQ(state.CaretColumn(), c.caret.column);
    }
}

TEST(EditorVirtualSpace, ClicksAndDragsNeverChangeTheText)
{
    TEditorState state;
    setMouseArea(state);
    const auto x = mouseX;
    const auto y = mouseY;
    setMarked(state, "|abc\nde");
    const Paras before = paragraphs(state.List());

    state.MouseDown(x(9), y(1), false); // right of the end of a line
    state.MouseUp();
    EXPECT_EQ(state.CaretColumn(), 9);
    state.MouseDown(x(30), 150, false); // the empty area below the text
    state.MouseUp();
    EXPECT_EQ(state.CaretLine(), 2);
    EXPECT_EQ(state.CaretColumn(), 30);
    state.MouseDown(x(2), y(1), false);
    state.MouseMove(x(7), y(2)); // a drag ending beyond the end selects up to it
    state.MouseUp();
    EXPECT_EQ(marked(state), "a^bc\nde|>");
    EXPECT_EQ(state.SelectedText(), "bc\r\nde");
    state.MiddleDoubleClick(x(40), y(2));
    state.DoubleClick(x(40), y(1), false);

    EXPECT_EQ(paragraphs(state.List()), before);
    EXPECT_EQ(state.List().CharCount(), 7);
    EXPECT_FALSE(state.List().Modified());
    EXPECT_EQ(state.List().UndoBuffer().UndoSteps(), 0);
}

// An edit beyond the end: the text after it, after undoing it and after redoing it.
struct EditCase {
    const char *name;
    std::string before; // the caret goes to column 6 of its line before the edit
    std::uint16_t command;
    std::uint16_t key;
    Paras after;
    bool insertMode = true;
    TTabType tabType = TTabType::ttReal;
};

TEST(EditorVirtualSpace, AnEditThereTakesTheBlanksUpToTheCaretUndoably)
{
    // clang-format off
    const EditCase cases[] = {
        {"typing", "ab|\ncd", ccChar, 'x', {"ab   x", "cd"}},
        {"typing a blank", "ab|", ccChar, ' ', {"ab    "}},
        {"overwriting", "ab|", ccChar, 'x', {"ab   x"}, false},
        {"del joins the next line at the caret", "ab|\ncd", ccDel, 0, {"ab   cd"}},
        {"delete word joins too", "ab|\ncd", ccDelWord, 0, {"ab   cd"}},
        {"tab", "ab|", ccTab, 0, {"ab      "}, true, TTabType::ttFixed},
        {"paste", "ab|", ccPaste, 0, {"ab   p", "q"}},
        {"enter breaks at the line end", "ab|\ncd", ccNone, keyEnter, {"ab", "", "cd"}},
    };
    // clang-format on
    for (const EditCase &c : cases) {
        SCOPED_TRACE(c.name);
        TEditorState state;
        TMemoryClipboard clipboard;
        clipboard.SetText("p\r\nq");
        state.SetClipboard(&clipboard);
        state.InsertMode = c.insertMode;
        state.TabType = c.tabType;
        setMarked(state, c.before);
        const Paras before = paragraphs(state.List());
        state.SetCaret(state.CaretLine(), 6);
        ASSERT_EQ(paragraphs(state.List()), before);
        state.KeyDown(c.command, c.key);
        EXPECT_EQ(paragraphs(state.List()), c.after);
        EXPECT_TRUE(state.List().Modified());
        ASSERT_TRUE(state.Undo());
        EXPECT_EQ(paragraphs(state.List()), before); // the blanks go with the edit
        EXPECT_FALSE(state.List().Modified());
        EXPECT_FALSE(state.Undo());
        ASSERT_TRUE(state.Redo());
        EXPECT_EQ(paragraphs(state.List()), c.after);
    }
}

TEST(EditorVirtualSpace, BackspaceThereOnlyMovesAndAtColumnOneJoinsUndoably)
{
    TEditorState state;
    setMarked(state, "ab|\ncd");
    state.SetCaret(1, 5);
    state.ProcessCommand(ccBack);
    EXPECT_EQ(state.CaretColumn(), 4);
    EXPECT_EQ(paragraphs(state.List()), (Paras{"ab", "cd"}));
    EXPECT_FALSE(state.List().Modified());

    // The blanks a join removes from the line above are part of the join.
    setMarked(state, "ab  \n|cd");
    state.ProcessCommand(ccBack);
    EXPECT_EQ(marked(state), "ab|cd");
    ASSERT_TRUE(state.Undo());
    EXPECT_EQ(paragraphs(state.List()), (Paras{"ab  ", "cd"}));
    EXPECT_FALSE(state.List().Modified());
    EXPECT_FALSE(state.Undo());
}

} // namespace
} // namespace editor::test
