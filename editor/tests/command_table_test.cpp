// Key tables: the default bindings, the IDE's additions, editing a table, and two-key
// sequences through the processor.
#include <gtest/gtest.h>

#include "editor/model/command_table.h"
#include "editor/model/editor_commands.h"

namespace editor::test {
namespace {

// Checks how key chords become command numbers, first through one TCommandTable and then through a
// TCommandProcessor that holds several named tables. The table tests look up chords with
// Translate, where ccNone means the chord is unbound, and edit the table between look-ups. The
// processor test depends on the order of its calls, since the first key of a sequence leaves the
// processor pending and changes how the next key is read.
TEST(CommandTable, DefaultBindings)
{
    const TCommandTable table = DefaultCommandTable();
    struct Case {
        KeyChord key;
        std::uint16_t command;
    };
    // clang-format off
    const Case cases[] = {
        {{keyLeft, 0}, ccLeft},
        {{keyRight, modShift}, ccExtendRight},
        {{keyLeft, modCtrl | modShift}, ccExtWordLeft},
        {{keyPgDn, modCtrl}, ccBotOfPage},
        {{keyEnd, modCtrl | modShift}, ccExtLastPage},
        {{keyBackspace, modShift}, ccBack},
        {{keyEnter, modCtrl}, ccNewLine},
        {{'Z', modCtrl | modShift}, ccRedo},
        {{keyBackspace, modAlt}, ccRestore},
        {{keyDel, modShift}, ccCut},
        {{keyIns, modCtrl}, ccCopy},
        {{'V', modCtrl}, ccPaste},
        {{'3', modCtrl}, ccGotoMarker3},
        {{'3', modCtrl | modShift}, ccSetMarker3},
        {{'Y', modCtrl}, ccNone},
        // Space, Esc and the function keys are free for hot keys; Space types its blank.
        {{keySpace, 0}, ccNone},
        {{keySpace, modShift}, ccNone},
        {{keyEsc, 0}, ccNone},
        {{keyF1, 0}, ccNone},
        {{keyF12, modCtrl | modShift}, ccNone},
    };
    // clang-format on
    for (const Case &c : cases)
        EXPECT_EQ(table.Translate(c.key), c.command) << c.key.key << "/" << int(c.key.mods);
    EXPECT_EQ(commandNames[ccSetMarker3], "ccSetMarker3");
}

TEST(CommandTable, IdeAdditionsAndEditing)
{
    TCommandTable table = DefaultCommandTable();
    AddIdeCommands(table);
    EXPECT_EQ(table.Translate({'Y', modCtrl}), ccDelLine);
    EXPECT_EQ(table.Translate({'I', modCtrl | modShift}), ccIndentLines);
    // A chord has one command at most: the refused add leaves Ctrl+V on ccPaste, as the next check
    // shows.
    EXPECT_FALSE(table.AddCommand({'V', modCtrl}, ccFirstMacro)); // a duplicate key
    EXPECT_EQ(table.Translate({'V', modCtrl}), ccPaste);
    // Deletion goes by command, not by key, so it frees Ctrl+V for the add below and leaves
    // Shift+Ins without a command too.
    table.DeleteCommand(ccPaste);
    EXPECT_EQ(table.Translate({keyIns, modShift}), ccNone);
    EXPECT_TRUE(table.AddCommand({'V', modCtrl}, ccFirstMacro));
    EXPECT_EQ(table.Translate({'V', modCtrl}), ccFirstMacro);
}

TEST(CommandTable, ProcessorUsesActiveTablesAndSequences)
{
    TCommandProcessor processor;
    EXPECT_EQ(processor.Translate({'Q', modCtrl}), ccNone); // WordStar is inactive
    processor.Table("WordStar")->SetActive(true);
    EXPECT_EQ(processor.Translate({'Q', modCtrl}), ccPartial);
    EXPECT_TRUE(processor.Pending());
    // The pending Ctrl+Q is what gives a plain 5 this command.
    EXPECT_EQ(processor.Translate({'5', 0}), ccGotoMarker5);
    EXPECT_EQ(processor.Translate({'K', modCtrl}), ccPartial);
    EXPECT_EQ(processor.Translate({'Q', 0}), ccNone); // no such sequence
    EXPECT_FALSE(processor.Pending());
    // A failed sequence must clear the pending key, or this Left would be read as a second key
    // instead of as ccLeft.
    EXPECT_EQ(processor.Translate({keyLeft, 0}), ccLeft);
}

} // namespace
} // namespace editor::test
