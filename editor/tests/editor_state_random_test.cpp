// Random command sequences: the caret and selection stay inside the text, two views stay in
// step, undoing everything gives the first text back and redoing everything the last one.
#include <gtest/gtest.h>

#include <random>

#include "editor/model/command_table.h"
#include "editor/model/editor_commands.h"
#include "editor/tests/editor_state_checks.h"

namespace editor::test {
namespace {

void expectValid(const TEditorState &state)
{
    const TParaList &list = state.List();
    for (const TextPlace place : {state.Caret(), state.SelStart(), state.SelEnd()}) {
        ASSERT_GE(place.para, 1);
        ASSERT_LE(place.para, list.ParaCount());
        ASSERT_GE(place.pos, 1);
    }
    ASSERT_LE(state.SelEnd().pos, list.ParaLength(state.SelEnd().para) + 1);
    ASSERT_LE(state.SelStart(), state.SelEnd());
    ASSERT_GE(state.TopLine(), 1);
    ASSERT_LE(state.TopLine(), list.LineCount());
}

// One seed's editor: its options, the start text, a second view on the text.
struct RandomEditor {
    explicit RandomEditor(unsigned seed) : random(seed)
    {
        state.SetClipboard(&clipboard);
        state.SetVisibleSize(5, 12);
        state.AutoIndent = seed % 2 == 0;
        state.TabType = static_cast<TTabType>(seed % 3);
        state.InsertMode = seed % 5 != 0;
        if (seed % 4 == 0) {
            state.List().SetWrapColumn(7);
            state.SetWordWrap(true);
        }
        setMarked(state, "|begin x;\n  (* note *)\n\n'str' end");
        other.AttachToEditor(state);
        other.SetCaret(3, 1);
    }

    // One random command, now and then after an Enter.
    void step()
    {
        constexpr std::uint16_t commands[] = {
            ccBack,         ccDel,        ccDelEol,     ccDelLine,     ccDelWord,     ccDown,
            ccEnd,          ccExtendDown, ccExtendLeft, ccExtendRight, ccExtendUp,    ccExtWordLeft,
            ccExtWordRight, ccHome,       ccLeft,       ccNewLine,     ccNextPage,    ccPrevPage,
            ccRight,        ccTab,        ccUp,         ccWordLeft,    ccWordRight,   ccCut,
            ccCopy,         ccPaste,      ccBotOfPage,  ccTopOfPage,   ccExtLastPage, ccChar,
            ccChar,         ccChar,       ccChar,
        };
        constexpr char chars[] = "ab (*x'; \t";
        const std::uint16_t command = commands[random() % std::size(commands)];
        const char c = chars[random() % (sizeof chars - 1)];
        if (random() % 9 == 0)
            state.KeyDown(ccNone, keyEnter);
        try {
            state.ProcessCommand(command, static_cast<std::uint8_t>(c));
        } catch (const EEditorError &) {
            // a limit; the state must still be sound
        }
    }

    std::mt19937 random;
    TMemoryClipboard clipboard;
    TEditorState state;
    TEditorState other;
};

TEST(EditorRandom, CommandsKeepPlacesValidAndUndoRestores)
{
    int changed = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        RandomEditor editor(seed);
        TEditorState &state = editor.state;
        const std::vector<std::string> first = paragraphs(state.List());
        for (int step = 0; step < 150; ++step) {
            editor.step();
            expectValid(state);
            expectValid(editor.other);
        }
        changed += paragraphs(state.List()) != first;
        while (state.Undo())
            expectValid(editor.other);
        EXPECT_EQ(paragraphs(state.List()), first);
    }
    EXPECT_GT(changed, 30); // the sequences did edit
}

// Undoing everything and redoing everything gives back the text before the undo.
TEST(EditorRandom, RedoAllGivesBackTheTextBeforeUndoAll)
{
    int failed = 0;
    for (unsigned seed = 1; seed <= 3000 && failed < 5; ++seed) {
        SCOPED_TRACE(seed);
        RandomEditor editor(seed);
        TEditorState &state = editor.state;
        const std::vector<std::string> first = paragraphs(state.List());
        for (int step = 0; step < 150; ++step)
            editor.step();
        const std::vector<std::string> last = paragraphs(state.List());
        while (state.Undo()) {
        }
        EXPECT_EQ(paragraphs(state.List()), first);
        while (state.Redo()) {
        }
        EXPECT_EQ(paragraphs(state.List()), last);
        failed += paragraphs(state.List()) != last;
    }
}

} // namespace
} // namespace editor::test
