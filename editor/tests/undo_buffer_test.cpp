// Undo history: which edits form one step, the byte budget, groups that do not fit, and
// replacements merged one after another.
#include <gtest/gtest.h>

#include <functional>

#include "editor/tests/para_list_checks.h"

namespace editor::test {
namespace {

using Texts = std::vector<std::string>;

// Edits a TParaList and checks what its undo history makes of the edits. Counting steps is not
// enough, so the tests also undo and redo and compare the paragraphs with the texts before and
// after. Paragraphs and positions count from 1, and Undo and Redo hand back the caret's place
// through para and pos. Lists built with a small byte budget show what is given up when records no
// longer fit.
int undoSteps(TParaList &list) { return list.UndoBuffer().UndoSteps(); }

// The edits run on a list freshly loaded with text, and steps is the number of Undo calls that
// must bring that text back. Most cases come in pairs: edits that touch each other and merge, and
// similar ones that do not.
struct StepCase {
    const char *name;
    Texts text;
    std::function<void(TParaList &)> edits;
    int steps;
};

// clang-format off
const StepCase stepCases[] = {
    {"three letters typed at one place", {"ab"},
     [](TParaList &l) {
         // Each letter goes in right behind the one before, at 2, 3 and 4, which makes the three
         // one step.
         l.InsertText(nullptr, 1, "x", 2);
         l.InsertText(nullptr, 1, "y", 3);
         l.InsertText(nullptr, 1, "z", 4);
     },
     1},
    {"two letters, the caret moved, a third", {"abcdef"},
     [](TParaList &l) {
         l.InsertText(nullptr, 1, "x", 2);
         l.InsertText(nullptr, 1, "y", 3);
         // The previous letters end at position 4, so an insertion at 7 does not continue them and
         // starts a second step.
         l.InsertText(nullptr, 1, "z", 7);
     },
     2},
    {"three Backspaces", {"abcdef"},
     [](TParaList &l) {
         // Each deletion takes the character just in front of the one removed before: e, d, then
         // c.
         l.DeleteText(nullptr, 1, true, 1, 5);
         l.DeleteText(nullptr, 1, true, 1, 4);
         l.DeleteText(nullptr, 1, true, 1, 3);
     },
     1},
    {"three Deletes", {"abcdef"},
     [](TParaList &l) {
         // The position stays at 2 while the text moves up, so b, c and d go one after another.
         for (int i = 0; i < 3; ++i)
             l.DeleteText(nullptr, 1, true, 1, 2);
     },
     1},
    {"Enter with indent", {"    abc"},
     [](TParaList &l) { int indent = 4; l.SplitPara(nullptr, 1, true, indent, 8, 6); }, 1},
    {"the same letters in two paragraphs", {"ab", "cd"},
     [](TParaList &l) {
         l.InsertText(nullptr, 1, "x", 3);
         l.InsertText(nullptr, 2, "y", 1);
     },
     2},
    {"replacing equal lengths one after another", {"aaa"},
     [](TParaList &l) {
         for (int pos = 1; pos <= 3; ++pos)
             l.ReplaceText(nullptr, 1, "b", 1, pos);
     },
     1},
    {"replacing behind a longer replacement", {"aaa"},
     [](TParaList &l) {
         // The text is now "bbaa", so the next character not yet replaced is at 3 and no longer at
         // 2. Merging has to reckon with the length of the new text, not of the old.
         l.ReplaceText(nullptr, 1, "bb", 1, 1);
         l.ReplaceText(nullptr, 1, "bb", 1, 3);
     },
     1},
    {"replacing inside the previous replacement", {"ab"},
     [](TParaList &l) {
         l.ReplaceText(nullptr, 1, "xy", 1, 1);
         // Position 2 is the y written by the replacement before. Changing that again is an edit
         // of its own and not a continuation.
         l.ReplaceText(nullptr, 1, "z", 1, 2);
     },
     2},
    {"an open group", {"abc"},
     [](TParaList &l) {
         // The group closes when the lambda returns, before the steps are counted. Without it
         // these three edits of different kinds would not be one step.
         UndoGroup group(l);
         l.InsertText(nullptr, 1, "x", 1);
         l.DeleteText(nullptr, 1, true, 1, 3);
         l.InsertParaAfter(nullptr, 1, "new");
     },
     1},
};
// clang-format on

// Undoing every step in turn passes each text the edits left behind, and no other.
TEST(UndoBuffer, EditsFormTheirSteps)
{
    for (const StepCase &c : stepCases) {
        SCOPED_TRACE(c.name);
        TParaList list;
        load(list, c.text);
        c.edits(list);
        // The count alone could be wrong in the same way as the history, so the loop below needs
        // exactly this many Undo calls to succeed and the next one to fail.
        EXPECT_EQ(undoSteps(list), c.steps);
        const Texts edited = paragraphs(list);
        int para = 0, pos = 0;
        for (int i = 0; i < c.steps; ++i)
            ASSERT_TRUE(list.Undo(nullptr, para, pos));
        EXPECT_FALSE(list.Undo(nullptr, para, pos));
        EXPECT_EQ(paragraphs(list), c.text);
        // The work is done in the condition: it redoes until nothing is left, which must lead back
        // to the edited text.
        while (list.Redo(nullptr, para, pos)) {
        }
        EXPECT_EQ(paragraphs(list), edited);
    }
}

TEST(UndoBuffer, BackspacesComeBackInTheirOrder)
{
    TParaList list;
    load(list, {"abcdef"});
    // Removes e, d and c, in that order. One Undo has to put them back as "cde", so the merged
    // record must keep them in text order and not in the order of deletion.
    for (int pos = 5; pos >= 3; --pos)
        list.DeleteText(nullptr, 1, true, 1, pos);
    EXPECT_EQ(paragraphs(list), Texts{"abf"});
    int para = 0, pos = 0;
    list.Undo(nullptr, para, pos);
    EXPECT_EQ(paragraphs(list), Texts{"abcdef"});
    // The caret goes to the place of the last Backspace, 3, and not to 5, where the first one was.
    EXPECT_EQ(pos, 3);
}

TEST(UndoBuffer, UndoReturnsTheCaretPlaceOfTheStep)
{
    TParaList list;
    load(list, {"abc def"});
    int indent = 0;
    // Splits in front of the d. The blank before it is dropped, leaving "abc", yet Undo must bring
    // it back and return the caret to position 5.
    list.SplitPara(nullptr, 1, true, indent, 8, 5);
    int para = 0, pos = 0;
    list.Undo(nullptr, para, pos);
    EXPECT_EQ(para, 1);
    EXPECT_EQ(pos, 5);
    list.Redo(nullptr, para, pos);
    EXPECT_EQ(para, 2);
    EXPECT_EQ(pos, 1);
    EXPECT_EQ(paragraphs(list), (Texts{"abc", "def"}));
}

TEST(UndoBuffer, ANewEditDropsTheRedoSide)
{
    TParaList list;
    load(list, {"abc"});
    list.InsertText(nullptr, 1, "x", 1);
    // Away from the x at position 1, so it is a step of its own and one Undo leaves something on
    // both sides.
    list.InsertText(nullptr, 1, "y", 4);
    int para = 0, pos = 0;
    list.Undo(nullptr, para, pos);
    EXPECT_EQ(list.UndoBuffer().RedoCount(), 1);
    list.DeleteText(nullptr, 1, true, 1, 1);
    EXPECT_EQ(list.UndoBuffer().RedoCount(), 0);
    EXPECT_FALSE(list.Redo(nullptr, para, pos));
}

TEST(UndoBuffer, AnInsertionLargerThanTheBufferClearsTheHistory)
{
    TParaList list(false, 64);
    load(list, {"abc"});
    list.InsertText(nullptr, 1, "x", 1);
    // The 60 characters and the record's header do not fit into 64 bytes. The earlier "x" goes as
    // well, since undoing it without first undoing this insertion would meet a text it does not
    // belong to.
    list.InsertText(nullptr, 1, std::string(60, 'y'), 1);
    EXPECT_EQ(list.UndoBuffer().UndoCount(), 0);
    int para = 0, pos = 0;
    EXPECT_FALSE(list.Undo(nullptr, para, pos));
    list.InsertText(nullptr, 1, "z", 1); // recording goes on with the next edit
    EXPECT_TRUE(list.Undo(nullptr, para, pos));
}

TEST(UndoBuffer, AFullBufferDropsTheOldestStepsInChunks)
{
    TParaList list; // 8192 bytes
    load(list, {"a", "b"});
    int steps = 0;
    // Fills the buffer until there is no room for one more record of a single character.
    while (list.UndoBuffer().FreeBytes() >= TUndoBuffer::recordHeaderSize + 1) {
        list.InsertText(nullptr, 1 + steps % 2, "x", 1); // alternating: nothing merges
        ++steps;
    }
    EXPECT_EQ(list.UndoBuffer().UndoSteps(), steps);
    list.InsertText(nullptr, 1 + steps % 2, "x", 1);
    // All steps that were made, including the one just added, less those still there.
    const int dropped = steps + 1 - list.UndoBuffer().UndoSteps();
    // A record takes 17 bytes here and a chunk is 8192 / 16 = 512 bytes. The two bounds leave 30
    // or 31 dropped steps: enough to make up about a chunk, and no step more than needed.
    EXPECT_GE(dropped * 17, 8192 / 16 - 17);
    EXPECT_LT((dropped - 1) * 17, 8192 / 16);
    EXPECT_GE(list.UndoBuffer().FreeBytes(), 8192 / 16 - 17);
}

TEST(UndoBuffer, TypingThatOutgrowsTheBufferKeepsOnlyWholeRecords)
{
    TParaList list(false, 40);
    load(list, {""});
    std::string typed;
    for (int i = 0; i < 30; ++i) {
        // Typing in one run would be a single record, but 30 characters and the header are more
        // than the 40 bytes allowed.
        list.InsertText(nullptr, 1, "k", i + 1);
        typed += 'k';
    }
    int para = 0, pos = 0;
    ASSERT_TRUE(list.Undo(nullptr, para, pos));
    const std::string left(list.GetPara(1)->Text());
    EXPECT_LT(left.size(), typed.size());
    // What stays after the Undo is the beginning of the typed text. The part given up is thus the
    // oldest, and the record that was kept still removes its own characters at the right place.
    EXPECT_EQ(left, typed.substr(0, left.size()));
    EXPECT_FALSE(list.Undo(nullptr, para, pos));
}

// A group is undone as a whole, so a history holding part of it would lead to a text that never
// existed. Once one edit does not fit, recording stops until the group closes, and "2" is not
// recorded although it would fit. The step from before the group is lost too.
TEST(UndoBuffer, AGroupThatDoesNotFitIsNotKeptInPart)
{
    TParaList list(false, 100);
    load(list, {"abc"});
    list.InsertText(nullptr, 1, "x", 1);
    {
        UndoGroup group(list);
        list.InsertText(nullptr, 1, "1", 1);
        list.InsertText(nullptr, 1, std::string(90, 'y'), 1); // does not fit at all
        list.InsertText(nullptr, 1, "2", 1);
        EXPECT_TRUE(list.UndoBuffer().Disabled());
    }
    EXPECT_FALSE(list.UndoBuffer().Disabled());
    EXPECT_EQ(list.UndoBuffer().UndoCount(), 0);
    // Recording is on again after the group, and this is the single step left to undo.
    list.InsertText(nullptr, 1, "z", 1);
    int para = 0, pos = 0;
    EXPECT_TRUE(list.Undo(nullptr, para, pos));
    EXPECT_FALSE(list.Undo(nullptr, para, pos));
}

TEST(UndoBuffer, ManyStepsStaySeparate)
{
    TParaList list;
    load(list, {"", ""});
    // The insertions alternate between two paragraphs, so none merges with the one before. At 17
    // bytes each, 300 records stay below the default budget and none is dropped.
    for (int i = 0; i < 300; ++i)
        list.InsertText(nullptr, 1 + i % 2, "x", 1);
    int para = 0, pos = 0;
    for (int i = 0; i < 299; ++i)
        list.Undo(nullptr, para, pos);
    // One step is left, the first x in paragraph 1. The new edit must not join it, or the Undo
    // below would take both.
    list.InsertText(nullptr, 2, "y", 1);
    list.Undo(nullptr, para, pos);
    EXPECT_EQ(paragraphs(list), (Texts{"x", ""})) << "only the last step went";
}

TEST(UndoBuffer, SizeZeroRecordsNothing)
{
    TParaList list(false, 0);
    load(list, {"abc"});
    // The edit itself succeeds; a history of size 0 is no error, it just leaves nothing to undo.
    EXPECT_EQ(list.InsertText(nullptr, 1, "x", 1), EditError::None);
    EXPECT_EQ(paragraphs(list), Texts{"xabc"});
    int para = 0, pos = 0;
    EXPECT_FALSE(list.Undo(nullptr, para, pos));
    // The size can be changed on a list in use, and edits are recorded from here on.
    list.SetUndoBufferSize(8192);
    list.InsertText(nullptr, 1, "y", 1);
    EXPECT_TRUE(list.Undo(nullptr, para, pos));
}

} // namespace
} // namespace editor::test
