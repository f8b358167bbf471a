// Random command sequences: the caret and selection stay inside the text, two views stay in
// step, and undoing everything gives the first text back (up to trailing blanks, which caret
// moves add and remove without undo records).
#include <gtest/gtest.h>

#include <random>

#include "editor/model/command_table.h"
#include "editor/model/editor_commands.h"
#include "editor/tests/editor_state_checks.h"

namespace editor::test {
namespace {

std::vector<std::string> trimmed(const TParaList &list)
{
    std::vector<std::string> texts = paragraphs(list);
    for (std::string &text : texts)
        text.resize(text.size() - trailingBlanks(text));
    return texts;
}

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

TEST(EditorRandom, CommandsKeepPlacesValidAndUndoRestores)
{
    constexpr std::uint16_t commands[] = {
        ccBack, ccDel, ccDelEol, ccDelLine, ccDelWord, ccDown, ccEnd, ccExtendDown,
        ccExtendLeft, ccExtendRight, ccExtendUp, ccExtWordLeft, ccExtWordRight, ccHome,
        ccLeft, ccNewLine, ccNextPage, ccPrevPage, ccRight, ccTab, ccUp, ccWordLeft,
        ccWordRight, ccCut, ccCopy, ccPaste, ccBotOfPage, ccTopOfPage, ccExtLastPage,
        ccChar, ccChar, ccChar, ccChar,
    };
    const char chars[] = "ab (*x'; \t";
    int changed = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        TEditorState state;
        TEditorState other;
        TMemoryClipboard clipboard;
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
        const std::vector<std::string> first = trimmed(state.List());
        for (int step = 0; step < 150; ++step) {
            const std::uint16_t command = commands[random() % std::size(commands)];
            const char c = chars[random() % (sizeof chars - 1)];
            if (random() % 9 == 0)
                state.KeyDown(ccNone, keyEnter);
            try {
                state.ProcessCommand(command, static_cast<std::uint8_t>(c));
            } catch (const EEditorError &) {
                // a limit; the state must still be sound
            }
            expectValid(state);
            expectValid(other);
        }
        changed += trimmed(state.List()) != first;
        while (state.Undo())
            expectValid(other);
        EXPECT_EQ(trimmed(state.List()), first);
    }
    EXPECT_GT(changed, 30);  // the sequences did edit
}

} // namespace
} // namespace editor::test
