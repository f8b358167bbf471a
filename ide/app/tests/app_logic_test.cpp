// The main window's display-free rules: shortened paths, untitled numbers, the start-up
// command line, function hints, help topics and the enabling of buttons and menus.
#include <gtest/gtest.h>

#include <fstream>

#include "ide/app/file_filter.h"
#include "ide/app/func_hints.h"
#include "ide/app/help_topics.h"
#include "ide/app/menu_state.h"
#include "ide/app/shorten_path.h"
#include "ide/app/startup_command_line.h"
#include "ide/app/untitled_pool.h"
#include "tests/support/temp_dir.h"

namespace kovar {
namespace {

// Walks the maximum down across each point where one more step is needed. The 16 characters of
// "/AAAA/BBBB/F.PAS" do not fit 15, so the first step gives "/.../BBBB/F.PAS" with exactly 15; a
// maximum of 14 forces the next step, which lands at 10. In the drive rows, "C:" goes together
// with the leading separator, so 11 gives "...\F.PAS" at once.
TEST(ShortenPathTest, DropsOneDirectoryPerStep)
{
    struct Case {
        const char *name;
        std::size_t maximum;
        const char *expected;
    };
    // clang-format off
    const Case cases[] = {
        {"/AAAA/BBBB/F.PAS", 40, "/AAAA/BBBB/F.PAS"},
        {"/AAAA/BBBB/F.PAS", 15, "/.../BBBB/F.PAS"},
        {"/AAAA/BBBB/F.PAS", 14, "/.../F.PAS"},
        {"/AAAA/BBBB/F.PAS", 10, "/.../F.PAS"},
        {"/AAAA/BBBB/F.PAS", 9, ".../F.PAS"},
        {"/AAAA/BBBB/F.PAS", 8, "F.PAS"},
        {"/AAAA/BBBB/F.PAS", 2, "F.PAS"},
        {"C:\\AAAA\\BBBB\\F.PAS", 17, "C:\\...\\BBBB\\F.PAS"},
        {"C:\\AAAA\\BBBB\\F.PAS", 16, "C:\\...\\F.PAS"},
        {"C:\\AAAA\\BBBB\\F.PAS", 11, "...\\F.PAS"},
        {"C:\\AAAA\\BBBB\\F.PAS", 5, "F.PAS"},
        {"source/library/unit.pas", 16, ".../unit.pas"},
        {"/home/user/very/long/F.TAR.GZ", 14, "/.../F.TAR.GZ"},
        {"/F.PAS", 3, "F.PAS"},
        {"verylongfilename.pas", 5, "verylongfilename.pas"},
    };
    // clang-format on
    for (const Case &c : cases) {
        // Names the failing row, since every row shares the one expectation below.
        SCOPED_TRACE(std::string(c.name) + " max " + std::to_string(c.maximum));
        EXPECT_EQ(ShortenPath(c.name, c.maximum), c.expected);
    }
}

// Guards the loop's end as much as its result: a step that made no progress would hang here. The
// name already contains a "..." directory, which must not stop the shortening.
TEST(ShortenPathTest, EndsForEveryMaximum)
{
    const std::string name = "/a/bb/ccc/.../dddd/e/x.y.z";
    // The file name "x.y.z" has 5 characters and is never cut, so 5 is the lowest length that can
    // be asked for.
    for (std::size_t max = 0; max <= name.size(); ++max)
        EXPECT_LE(ShortenPath(name, max).size(), std::max<std::size_t>(max, 5)) << max;
}

TEST(ShortPathNameTest, FullNameOfExistingFileElseEmpty)
{
    kit::test::TempDir dir;
    const std::string file = dir.path() + "/Blink.pas";
    // The unnamed stream closes at the end of the statement, so the file is complete on disk
    // before the lookup.
    std::ofstream(file) << "x";
    EXPECT_EQ(ShortPathName(file), file);
    EXPECT_EQ(ShortPathName(dir.path() + "/missing.pas"), "");
}

// The pool works on a bitset that the caller holds, so that bitset has to outlive it.
TEST(UntitledPoolTest, SmallestFreeNumberIsReused)
{
    std::bitset<256> numbers;
    UntitledPool pool(numbers);
    EXPECT_EQ(pool.Take(), 1);
    EXPECT_EQ(pool.Take(), 2);
    EXPECT_EQ(pool.Take(), 3);
    pool.Release(2);
    // 1 and 3 are still taken, so the released 2 comes back first and the next call has to go past
    // 3 to 4.
    EXPECT_EQ(pool.Take(), 2);
    EXPECT_EQ(pool.Take(), 4);
}

// Of the 256 positions only 1 to 255 are handed out, so the 256th call finds nothing and gives
// none instead of a number.
TEST(UntitledPoolTest, RefusesWhenAllNumbersAreInUse)
{
    std::bitset<256> numbers;
    UntitledPool pool(numbers);
    for (int n = 1; n <= 255; ++n)
        ASSERT_EQ(pool.Take(), n);
    EXPECT_EQ(pool.Take(), std::nullopt);
    // 300 lies outside the bitset; releasing it must neither fail nor free another number.
    pool.Release(300); // ignored
    pool.Release(17);
    EXPECT_EQ(pool.Take(), 17);
}

// Two rules of different strictness. A number is read only when the rest of the name is a number
// within 0..255, while IsUntitledName accepts any last path component that starts with NONAME. A
// directory called NONAME does not count.
TEST(UntitledPoolTest, NumberOfCaption)
{
    EXPECT_EQ(UntitledNumberOf("NONAME3"), 3);
    EXPECT_EQ(UntitledNumberOf("/work/NONAME255"), 255);
    EXPECT_EQ(UntitledNumberOf("NONAME0"), 0);
    EXPECT_EQ(UntitledNumberOf("NONAME256"), std::nullopt);
    EXPECT_EQ(UntitledNumberOf("NONAMEfoo.pas"), std::nullopt);
    EXPECT_EQ(UntitledNumberOf("blink.pas"), std::nullopt);
    EXPECT_TRUE(IsUntitledName("NONAMEfoo.pas"));
    EXPECT_FALSE(IsUntitledName("/NONAME/blink.pas"));
    EXPECT_EQ(UntitledName(12), "NONAME12");
}

// Covers the outcomes without a project list. A ".kpro" name yields its base name without
// directory, and neither needs the file to exist nor changes its case: "DEMO.KPRO" gives "DEMO".
// Another name counts only when the file is there, so the missing one ends as None.
TEST(StartupCommandLineTest, ProjectNamesAndFiles)
{
    kit::test::TempDir dir;
    // The blank in the name is what the split row needs: its arguments, ".../A" and "B.PAS", must
    // join to this file again.
    const std::string spaced = dir.path() + "/A B.PAS";
    std::ofstream(spaced) << "x";
    using Kind = StartupRequest::Kind;
    struct Case {
        std::vector<std::string> args;
        Kind kind;
        std::string key;
        std::string file;
    };
    // clang-format off
    const Case cases[] = {
        {{}, Kind::None, "", ""},
        {{"Std|Demo.kpro"}, Kind::Project, "Std|Demo", ""},
        {{"DEMO.KPRO"}, Kind::Project, "DEMO", ""},
        {{"/some/dir/Std|Demo.kpro"}, Kind::Project, "Std|Demo", ""},
        {{dir.path() + "/A", "B.PAS"}, Kind::OpenFile, "", spaced},
        {{spaced}, Kind::OpenFile, "", spaced},
        {{dir.path() + "/missing.pas"}, Kind::None, "", ""},
    };
    // clang-format on
    for (const Case &c : cases) {
        // The first row has no arguments, and front() on an empty vector is undefined, so it gets
        // a label of its own.
        SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args.front());
        const StartupRequest r = InterpretCommandLine(c.args);
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.projectKey, c.key);
        EXPECT_EQ(r.fileName, c.file);
    }
}

// The list decides the key here. "Std|Other" is passed over because its file is a different one,
// and the second entry matches. Without the list the same argument would give just "Demo", with no
// set-up.
TEST(StartupCommandLineTest, ExistingProjectFileLoadsItsListedProject)
{
    kit::test::TempDir dir;
    const std::string project = dir.path() + "/Demo.kpro";
    // The file has to exist, since the list is consulted only for a name found on disk.
    std::ofstream(project) << "[MainParams]\n";
    const auto r =
        InterpretCommandLine({project}, {{"Std|Other", "/x/Other.kpro"}, {"Std|Demo", project}});
    EXPECT_EQ(r.kind, StartupRequest::Kind::Project);
    EXPECT_EQ(r.projectKey, "Std|Demo");
}

TEST(FuncHintsTest, LookupWithoutCaseAndByLanguageExtension)
{
    // One entry has no "=", so it must be passed over: looking up "broken" gives an empty text, as
    // an empty word does.
    const std::vector<std::string> hints = {"DELAY_MS=procedure DELAY_MS(ms: byte)", "broken line",
                                            "Inc=procedure INC(var x)"};
    EXPECT_EQ(FuncHintFor(hints, "delay_ms"), "procedure DELAY_MS(ms: byte)");
    EXPECT_EQ(FuncHintFor(hints, "INC"), "procedure INC(var x)");
    EXPECT_EQ(FuncHintFor(hints, "broken"), "");
    EXPECT_EQ(FuncHintFor(hints, ""), "");
    // Only the extensions are compared, without case, so "blink.pas" goes with "Lumex.PAS". Two
    // names that both lack an extension do not match.
    EXPECT_TRUE(HintAppliesToFile("/x/blink.pas", "Lumex.PAS"));
    EXPECT_FALSE(HintAppliesToFile("/x/blink.asm", "Lumex.PAS"));
    EXPECT_FALSE(HintAppliesToFile("/x/blink", "Lumex"));
    // The three sizes show a lower limit of 9 and an upper one of 11, with 10 passing unchanged.
    EXPECT_EQ(BubbleFontSize(14), 11);
    EXPECT_EQ(BubbleFontSize(8), 9);
    EXPECT_EQ(BubbleFontSize(10), 10);
}

// Checks the way from a word or context number to a topic and from there to a page on disk. A
// leading "$" becomes "_", and an empty word or an unknown context gives "contents".
TEST(HelpTopicsTest, WordsContextsAndPages)
{
    EXPECT_EQ(HelpTopicForWord("$PROC"), "_PROC");
    EXPECT_EQ(HelpTopicForWord(""), "contents");
    EXPECT_EQ(HelpTopicForWord("WHILE"), "WHILE");
    EXPECT_TRUE(ContextHelpAllowed(true, 5));
    EXPECT_TRUE(ContextHelpAllowed(true, 12));
    EXPECT_FALSE(ContextHelpAllowed(true, 16));
    EXPECT_TRUE(ContextHelpAllowed(false, 16));
    EXPECT_EQ(ContextTopic(9), "search");
    EXPECT_EQ(ContextTopic(4711), "contents");

    kit::test::TempDir dir;
    const std::string index = dir.path() + "/index.html";
    std::ofstream(index) << "<html></html>";
    std::ofstream(dir.path() + "/while.html") << "<html></html>";
    // The page is looked up beside the index under the word in lower case. A topic without a page
    // of its own falls back to the index, and a missing index gives an empty text.
    EXPECT_EQ(HelpPageFor(index, "WHILE"), dir.path() + "/while.html");
    EXPECT_EQ(HelpPageFor(index, "contents"), index);
    EXPECT_EQ(HelpPageFor(index, "REPEAT"), index);
    EXPECT_EQ(HelpPageFor(index, "../index"), index);
    EXPECT_EQ(HelpPageFor(dir.path() + "/none.html", "WHILE"), "");
}

// The filter text is read as pairs of description and mask. Each mask is offered in both cases
// without doubling one already listed, and "*.*" becomes "*", which also takes names without a
// dot. A description with no mask gives no filter; a mask with no description serves as its own.
TEST(FileFilterTest, MasksBecomeDialogFilters)
{
    EXPECT_EQ(DialogNameFilters("Pascal files (*.pas)|*.pas|Include files|*.inc;*.INC|"
                                "All files (*.*)|*.*"),
              (std::vector<std::string>{"Pascal files (*.pas *.PAS)", "Include files (*.inc *.INC)",
                                        "All files (*)"}));
    EXPECT_EQ(DialogNameFilters(defaultOpenFilter).size(), 5u);
    EXPECT_EQ(DialogNameFilters("no mask"), std::vector<std::string>{});
    EXPECT_EQ(DialogNameFilters("|*.asm"), std::vector<std::string>{"*.asm *.ASM (*.asm *.ASM)"});
}

// Moves from no editor to an empty one and then to one with text, selection, clipboard and search
// text. Saving and finding need only the editor, whereas print, cut, copy, paste and find next
// stay off until the further facts are set.
TEST(MenuStateTest, ButtonsFollowTheActiveEditor)
{
    EditorFacts none;
    const ButtonStates off = ButtonStatesFor(none);
    EXPECT_FALSE(off.save || off.find || off.cut || off.paste || off.print);
    EXPECT_FALSE(SearchMenuStatesFor(none).findNext);
    EXPECT_TRUE(off.saveBlockItemOff);

    EditorFacts facts;
    facts.windowsExist = facts.activeEditor = true;
    const ButtonStates empty = ButtonStatesFor(facts);
    EXPECT_TRUE(empty.save && empty.find && empty.replace && empty.undo && empty.insertFile);
    EXPECT_FALSE(empty.print || empty.cut || empty.copy || empty.paste);
    EXPECT_FALSE(SearchMenuStatesFor(facts).findNext);

    facts.hasText = facts.hasSelection = facts.clipboardHasText = facts.searchTextSet = true;
    const ButtonStates full = ButtonStatesFor(facts);
    EXPECT_TRUE(full.print && full.cut && full.copy && full.paste);
    EXPECT_TRUE(SearchMenuStatesFor(facts).findNext);
    EXPECT_TRUE(full.saveBlockPopup);

    const FileMenuStates file = FileMenuStatesFor(facts);
    EXPECT_TRUE(file.save && file.saveAs && file.print && file.closeFile && file.saveBlock);
    const EditMenuStates edit = EditMenuStatesFor(facts);
    EXPECT_FALSE(edit.macros);
    EXPECT_TRUE(edit.cut && edit.paste && edit.selectAll);
    // The macro item follows the language and stays on without an active editor, while undo goes
    // off with it.
    facts.languageSet = true;
    facts.activeEditor = false;
    EXPECT_TRUE(EditMenuStatesFor(facts).macros);
    EXPECT_FALSE(EditMenuStatesFor(facts).undo);
}

// Each occasion sets the actions it is about and leaves every other one as it is.
TEST(MenuStateTest, EachOccasionSetsItsOwnActions)
{
    using enum MainAction;
    // Collects the actions that hold a value, whether on or off. An action without a value is one
    // the occasion leaves alone.
    const auto setBy = [](const ActionStates &states) {
        std::vector<MainAction> set;
        for (const MainActionInfo &info : MainActions())
            if (states[info.Id])
                set.push_back(info.Id);
        return set;
    };
    EditorFacts facts;
    facts.windowsExist = true;
    facts.toolSet[1] = facts.toolSet[6] = true; // a compiler and an assembler
    facts.wizardSet = true;

    const ActionStates status = ActionStatesFor(facts, ActionOccasion::StatusChange);
    EXPECT_EQ(status[CompBtn], true);
    EXPECT_EQ(status[AsmBtn], true);
    EXPECT_EQ(status[MakeBtn], false);
    EXPECT_EQ(status[ToolBtn], false); // runs no tool
    EXPECT_EQ(status[WizzBtn], true);
    EXPECT_EQ(status[SaveBtn], true);
    EXPECT_EQ(status[SaveBlockItem], false); // no editor: off; the File menu turns it on
    // No value at all, unlike the false of SaveBlockItem above: a status change does not touch
    // these menu items.
    EXPECT_FALSE(status[SaveItem]);
    EXPECT_FALSE(status[Undo1]);
    facts.activeEditor = facts.hasText = facts.hasSelection = true;
    // With an editor active the status change no longer sets this item, so the state it had is
    // kept; only the popup is turned on.
    EXPECT_FALSE(ActionStatesFor(facts, ActionOccasion::StatusChange)[SaveBlockItem]);
    EXPECT_EQ(ActionStatesFor(facts, ActionOccasion::StatusChange).SaveBlockPopup, true);

    const struct {
        ActionOccasion occasion;
        std::vector<MainAction> set;
    } menus[] = {
        {ActionOccasion::FileMenu, {SaveItem, SaveAsItem, CloseFile1, SaveBlockItem, PrintItem}},
        {ActionOccasion::EditMenu,
         {Undo1, Undo2, Redo1, Redo2, Cut1, Cut2, Copy1, Copy2, Paste1, Paste2, SelectAll,
          MacroItem}},
        {ActionOccasion::SearchMenu,
         {FindItem, Replace, Findnext1, ReplTABbytab, ReplTABbyspace, Gotoline1}},
        {ActionOccasion::WindowMenu, {ArrangeIcons1, MinimizeAll1}},
    };
    // The collected actions come in the order of MainActions(), so each expected list has to be
    // written in that order too.
    for (const auto &m : menus) {
        SCOPED_TRACE(static_cast<int>(m.occasion));
        const ActionStates states = ActionStatesFor(facts, m.occasion);
        EXPECT_EQ(setBy(states), m.set);
        EXPECT_FALSE(states.SaveBlockPopup);
    }
    EXPECT_EQ(ActionStatesFor(facts, ActionOccasion::FileMenu)[SaveBlockItem], true);
}

} // namespace
} // namespace kovar
