// Editing commands of one view: each case a text with caret and selection before, a command
// (or key), and the text, caret and selection after.
#include <gtest/gtest.h>

#include "editor/model/command_table.h"
#include "editor/model/editor_commands.h"
#include "editor/tests/editor_state_checks.h"

namespace editor::test {
namespace {

// Drives TEditorState through its commands and calls and compares the marked text that results.
// Simple commands run from tables: runCases builds a new editor for each CommandCase, sets the
// Options, loads the text, sends one key and checks text, caret, selection and the modified flag.
// Tests that need several steps, a clipboard's contents, a second view or an error code build
// their own state. There the order matters, as later checks go on from the text that earlier steps
// left.
struct Options {
    bool insertMode = true;
    bool autoIndent = false;
    TTabType tabType = TTabType::ttReal;
    bool readOnly = false;
    bool scrollPastEnd = false;
};

// Options and modified come last and have defaults, so a case for an edit can leave both out. A
// case that must change nothing has to give the options, if just as {}, to reach the false.
struct CommandCase {
    const char *name;
    std::string before;
    std::uint16_t command;
    std::uint16_t key; // the character of command 249, the digit of a marker command
    std::string after;
    Options options{};
    bool modified = true;
};

void runCases(const std::vector<CommandCase> &cases)
{
    for (const CommandCase &c : cases) {
        SCOPED_TRACE(c.name);
        TEditorState state;
        TMemoryClipboard clipboard;
        state.SetClipboard(&clipboard);
        state.InsertMode = c.options.insertMode;
        state.AutoIndent = c.options.autoIndent;
        state.TabType = c.options.tabType;
        state.SetScrollPastEnd(c.options.scrollPastEnd);
        setMarked(state, c.before);
        // ReadOnly is set after setMarked, so the text is loaded and the caret placed while the
        // editor can still be changed.
        state.ReadOnly = c.options.readOnly;
        state.KeyDown(c.command, c.key);
        EXPECT_EQ(marked(state), c.after);
        // setMarked loads a new list, so the flag tells of this one key alone. Moves must leave it
        // false, even those that take the caret beyond the line's end.
        EXPECT_EQ(state.List().Modified(), c.modified);
    }
}

// Up and Down keep the display column, not the position: behind "abcdefghi" the caret is in column
// 10, and on the line "\tx" that is position 3, since the tab fills columns 1 to 8 and x takes
// column 9. The caret may stand beyond a line's end without padding the text, but in a read-only
// view it stops at the end.
TEST(EditorCommands, Moving)
{
    const Options pastEnd{.scrollPastEnd = true};
    const Options readOnly{.readOnly = true};
    // clang-format off
    runCases({
        {"left", "ab|c", ccLeft, 0, "a|bc", {}, false},
        {"left at column 1 goes behind the line above", "ab  \n|c", ccLeft, 0, "ab  |\nc", {},
         false},
        {"left at line 1 column 1", "|ab", ccLeft, 0, "|ab", {}, false},
        {"right", "a|bc", ccRight, 0, "ab|c", {}, false},
        {"right at the end moves beyond it", "ab|\ncd", ccRight, 0, "ab|>\ncd", {}, false},
        {"right at the end past the end", "ab|", ccRight, 0, "ab|>", pastEnd, false},
        {"right at the end, read-only: nothing", "ab|", ccRight, 0, "ab|", readOnly, false},
        {"down, read-only: no padding", "abcd|\nab", ccDown, 0, "abcd\nab|", readOnly, false},
        {"end, read-only: blanks stay", "ab  |x\n", ccEnd, 0, "ab  x|\n", readOnly, false},
        {"left at column 1, read-only: no trim", "ab  \n|c", ccLeft, 0, "ab  |\nc", readOnly,
         false},
        {"end goes behind trailing blanks", "a|b  ", ccEnd, 0, "ab  |", {}, false},
        {"home", "ab|c", ccHome, 0, "|abc", {}, false},
        {"up keeps the display column", "\tx\nabcdefghi|j", ccUp, 0, "\tx|\nabcdefghij", {},
         false},
        {"down into a shorter line, beyond its end", "abcd|\nab", ccDown, 0, "abcd\nab|>", {},
         false},
        {"down on the last line does nothing", "ab\nc|d", ccDown, 0, "ab\nc|d", {}, false},
        {"word left", "abc def|", ccWordLeft, 0, "abc |def", {}, false},
        {"word left over delimiters", "abc := |x", ccWordLeft, 0, "|abc := x", {}, false},
        {"word left at position 1", "abc\n|def", ccWordLeft, 0, "abc|\ndef", {}, false},
        {"word right", "|abc def", ccWordRight, 0, "abc |def", {}, false},
        {"word right at the end", "abc|\ndef", ccWordRight, 0, "abc\n|def", {}, false},
        {"first page", "ab\ncd|", ccFirstPage, 0, "|ab\ncd", {}, false},
        {"last page", "|ab\ncd", ccLastPage, 0, "ab\ncd|", {}, false},
        {"extend right", "a|bc", ccExtendRight, 0, "a^b|c", {}, false},
        {"extend word left", "ab cd|", ccExtWordLeft, 0, "ab |cd^", {}, false},
        {"extend down", "a|b\ncd", ccExtendDown, 0, "a^b\nc|d", {}, false},
        {"move collapses", "a^bc|", ccLeft, 0, "ab|c", {}, false},
        {"extend first page", "ab\nc|d", ccExtFirstPage, 0, "|ab\nc^d", {}, false},
    });
    // clang-format on
}

// Auto-indent copies the indent of the line that is split. With real tabs 12 columns become one
// tab and 4 blanks, while 4 columns stay blanks, as they do not fill a tab of 8. Blanks before the
// break are trimmed, so "ab  |cd" leaves "ab".
TEST(EditorCommands, TypingAndNewLines)
{
    const Options overwrite{.insertMode = false};
    const Options indent{.autoIndent = true};
    const Options indentFixed{.autoIndent = true, .tabType = TTabType::ttFixed};
    const Options readOnly{.readOnly = true};
    // clang-format off
    runCases({
        {"insert", "a|c", ccChar, 'b', "ab|c"},
        {"overwrite", "a|xc", ccChar, 'b', "ab|c", overwrite},
        {"overwrite at the end appends", "a|", ccChar, 'b', "ab|", overwrite},
        {"typing replaces the selection", "a^xy|c", ccChar, 'b', "ab|c"},
        {"typing, read-only", "a|c", ccChar, 'b', "a|c", readOnly, false},
        {"ctrl+enter keeps the caret", "ab|cd", ccNewLine, 0, "ab|\ncd"},
        {"ctrl+enter trims blanks before the caret", "ab  |cd", ccNewLine, 0, "ab|\ncd"},
        {"ctrl+enter in overwrite mode does nothing", "ab|cd", ccNewLine, 0, "ab|cd",
         overwrite, false},
        {"enter moves into the new line", "ab|cd", ccNone, keyEnter, "ab\n|cd"},
        {"enter with auto-indent", "    abcde|f", ccNone, keyEnter, "    abcde\n    |f",
         indent},
        {"enter with auto-indent, fixed tabs", "    abcde|f", ccNone, keyEnter,
         "    abcde\n    |f", indentFixed},
        {"enter with auto-indent of 12 columns", "            ab|c", ccNone, keyEnter,
         "            ab\n\t    |c", indent},
        {"enter with a selection", "a^bc|d", ccNone, keyEnter, "a\n|d"},
        {"enter, read-only: only moves", "a|b\ncd", ccNone, keyEnter, "ab\n|cd", readOnly,
         false},
    });
    // clang-format on
}

TEST(EditorCommands, Tabs)
{
    const Options fixed{.tabType = TTabType::ttFixed};
    const Options smart{.tabType = TTabType::ttSmart};
    const Options smartOverwrite{.insertMode = false, .tabType = TTabType::ttSmart};
    // clang-format off
    runCases({
        {"real tab", "a|b", ccTab, 0, "a\t|b"},
        {"fixed tab", "abc|", ccTab, 0, "abc     |", fixed},
        {"smart tab under the next word", "begin  x := 1;\n|", ccTab, 0,
         "begin  x := 1;\n       |", smart},
        {"smart tab from inside a word", "begin  x := 1;\nab|", ccTab, 0,
         "begin  x := 1;\nab     |", smart},
        {"smart tab looks below an empty line", "\n|\nab cd", ccTab, 0, "\n   |\nab cd",
         smart},
        {"smart tab on line 1 is fixed", "|ab", ccTab, 0, "        |ab", smart},
        {"smart tab in overwrite mode", "ab cd\n|xyzw", ccTab, 0, "ab cd\n   |w",
         smartOverwrite},
    });
    // clang-format on
}

// Joining at column 1 drops the trailing blanks of the line above, so "ab  " and "cd" become
// "abcd". Deleting the last line leaves an empty one in its place for the caret. Back at the very
// start and Del at the very end find nothing to delete and must not mark the text as modified.
TEST(EditorCommands, Deleting)
{
    const Options readOnly{.readOnly = true};
    // clang-format off
    runCases({
        {"back", "ab|c", ccBack, 0, "a|c"},
        {"back at column 1 joins", "ab  \n|cd", ccBack, 0, "ab|cd"},
        {"back at the very start", "|ab", ccBack, 0, "|ab", {}, false},
        {"back with a selection", "a^bc|d", ccBack, 0, "a|d"},
        {"back, read-only: moves left", "ab|c", ccBack, 0, "a|bc", readOnly, false},
        {"del", "a|bc", ccDel, 0, "a|c"},
        {"del at the end joins", "ab|\ncd", ccDel, 0, "ab|cd"},
        {"del on the last line end", "ab|", ccDel, 0, "ab|", {}, false},
        {"del across paragraphs", "a^b\ncd|e", ccDel, 0, "a|e"},
        {"del, read-only", "a|bc", ccDel, 0, "a|bc", readOnly, false},
        {"delete to the line end", "a|bc\nd", ccDelEol, 0, "a|\nd"},
        {"delete line", "ab\nc|d\nef", ccDelLine, 0, "ab\n|ef"},
        {"delete the last line", "ab\nc|d", ccDelLine, 0, "ab\n|"},
        {"delete word and its blanks", "|abc  def", ccDelWord, 0, "|def"},
        {"delete word on a delimiter", "|;x", ccDelWord, 0, "|x"},
        {"delete word at the line end", "ab|\ncd", ccDelWord, 0, "ab|cd"},
    });
    // clang-format on
}

TEST(EditorCommands, MarkersAndUserCommands)
{
    TEditorState state;
    setMarked(state, "ab\nc|d");
    ASSERT_TRUE(state.ProcessCommand(ccSetMarker3, '3'));
    EXPECT_EQ(state.GetBookmark(3).line, 2);
    EXPECT_EQ(state.GetBookmark(3).column, 2);
    state.ProcessCommand(ccSetMarker3, '3'); // again at the same place: cleared
    EXPECT_EQ(state.GetBookmark(3).line, 0);
    // 0 means that a marker is not set, -1 that there is no marker of this number.
    EXPECT_EQ(state.GetBookmark(10).line, -1);

    state.ProcessCommand(ccSetMarker3, '3');
    state.ProcessCommand(ccFirstPage, 0);
    state.ProcessCommand(ccGotoMarker3, '3');
    EXPECT_EQ(marked(state), "ab\nc|d");

    int user = 0;
    state.OnUserCommand = [&](int number) { user = number; };
    // ccIndentLines is passed on to OnUserCommand as number 256 and counts as handled; the numbers
    // listed below are refused with false.
    EXPECT_TRUE(state.ProcessCommand(ccIndentLines, 0));
    EXPECT_EQ(user, 256);
    EXPECT_TRUE(state.ProcessCommand(ccCtrlChar, 0));
    for (std::uint16_t unhandled : {0, 3, 4, 5, 9, 11, 43, 49, 50, 54, 69, 70, 76, 248, 250, 255})
        EXPECT_FALSE(state.ProcessCommand(unhandled, 0)) << unhandled;
}

TEST(EditorCommands, ErrorMarksCountOnce)
{
    TEditorState state;
    setMarked(state, "ab\nc|d");
    state.SetErrorMarkAtCaret(2);
    // Setting the mark twice at one place keeps it, unlike a bookmark, which the second command
    // clears.
    state.SetErrorMarkAtCaret(2);
    EXPECT_EQ(state.ErrorMarkCount(), 1);
    state.SetErrorMarkAt(4, 1, 1);
    EXPECT_EQ(state.ErrorMarkCount(), 2);
    EXPECT_THROW(state.SetErrorMarkAt(5, 3, 1), EInvalidLineOrCol);
    EXPECT_THROW(state.SetBookmarkAt(5, 1, 0), EInvalidLineOrCol);
    state.ClearErrorMarks();
    EXPECT_EQ(state.ErrorMarkCount(), 0);
    EXPECT_EQ(state.GetErrorMark(2).line, 0);
}

TEST(EditorCommands, TwoKeySequenceSwallowsTheSecondCharacter)
{
    TEditorState state;
    TCommandProcessor processor;
    processor.Table("Default")->SetActive(false);
    processor.Table("WordStar")->SetActive(true);
    setMarked(state, "ab|");
    const std::uint16_t first = processor.Translate({'Q', modCtrl});
    EXPECT_EQ(first, ccPartial);
    state.KeyDown(first, 'Q');
    state.KeyChar('q'); // Ctrl+Q gives no character; a plain key after it would
    EXPECT_EQ(marked(state), "ab|");
    const std::uint16_t second = processor.Translate({'S', 0});
    EXPECT_EQ(second, ccHome);
    state.KeyDown(second, 'S');
    // The second key of the sequence is a plain S that does bring a character. The command found
    // at key down must swallow it, or an s would be typed at the line start.
    state.KeyChar('s');
    EXPECT_EQ(marked(state), "|ab");
    state.KeyDown(ccNone, 'X');
    state.KeyChar('x');
    EXPECT_EQ(marked(state), "x|ab");
}

TEST(EditorCommands, UndoGroupsAndBeeps)
{
    TEditorState state;
    int beeps = 0;
    state.OnBeep = [&] { ++beeps; };
    setMarked(state, "|");
    EXPECT_FALSE(state.Undo());
    EXPECT_EQ(beeps, 1);
    // Characters typed in a row form one step: the second Undo below takes all of "abc" away at
    // once.
    for (char c : std::string("abc"))
        state.ProcessCommand(ccChar, c);
    state.SetCaret(1, 2);
    state.SetCaret(1, 4, true);
    state.ProcessCommand(ccChar, 'X'); // the deletion and the insertion: one step
    EXPECT_EQ(marked(state), "aX|");
    EXPECT_TRUE(state.Undo());
    EXPECT_EQ(paragraphs(state.List()), (std::vector<std::string>{"abc"}));
    EXPECT_TRUE(state.Undo());
    EXPECT_EQ(paragraphs(state.List()), (std::vector<std::string>{""}));
    EXPECT_TRUE(state.Redo());
    EXPECT_EQ(paragraphs(state.List()), (std::vector<std::string>{"abc"}));
    state.ReadOnly = true;
    // The Redo above left a step that could be undone, so the refusal comes from ReadOnly.
    EXPECT_FALSE(state.UndoPossible());
    EXPECT_FALSE(state.Undo());
    EXPECT_EQ(beeps, 2);
}

TEST(EditorClipboard, CopyCutPaste)
{
    TEditorState state;
    TMemoryClipboard clipboard;
    state.SetClipboard(&clipboard);
    setMarked(state, "a^b\ncd|e");
    state.ProcessCommand(ccCopy);
    EXPECT_EQ(clipboard.Text(), "b\r\ncd");
    state.ProcessCommand(ccCut);
    EXPECT_EQ(marked(state), "a|e");
    state.ProcessCommand(ccPaste);
    // A paste leaves the caret behind its text, so the second one goes in between "cd" and "e".
    state.ProcessCommand(ccPaste);
    EXPECT_EQ(marked(state), "ab\ncdb\ncd|e");
    state.Undo(); // one paste is one step
    EXPECT_EQ(marked(state), "ab\ncd|e");

    state.ReadOnly = true;
    state.SelectWholeText(true);
    state.ProcessCommand(ccCut);
    EXPECT_EQ(paragraphs(state.List()), (std::vector<std::string>{"ab", "cde"}));
    state.ProcessCommand(ccCopy);
    EXPECT_EQ(clipboard.Text(), "ab\r\ncde");
}

TEST(EditorClipboard, CopyLimit)
{
    TEditorState state;
    TMemoryClipboard clipboard;
    state.SetClipboard(&clipboard);
    const std::string line(65520, 'x');
    setMarked(state, "^" + line + "|y");
    EXPECT_NO_THROW(state.CopyToClipboard());
    EXPECT_EQ(clipboard.Text().size(), 65520u);
    clipboard.SetText("old");
    // Extending by one character makes 65521, one over the limit that the first copy just met. The
    // old clipboard text must survive the error.
    state.SetCaret(1, 65522, true);
    try {
        state.CopyToClipboard();
        ADD_FAILURE() << "no error";
    } catch (const EEditorError &e) {
        EXPECT_EQ(e.code(), EditError::CopyTooLarge);
    }
    EXPECT_EQ(clipboard.Text(), "old");
}

TEST(EditorClipboard, PasteBeyondTheLimitsChangesNothing)
{
    TEditorState state;
    TMemoryClipboard clipboard;
    state.SetClipboard(&clipboard);
    // setMarked replaces the list with one built from the old list's Settings(), so the limit set
    // here has to come along with them.
    state.List().SetParaLengthLimit(10);
    setMarked(state, "abc|");
    clipboard.SetText("0123456789");
    try {
        state.PasteFromClipboard();
        ADD_FAILURE() << "no error";
    } catch (const EEditorError &e) {
        EXPECT_EQ(e.code(), EditError::ParagraphTooLong);
    }
    EXPECT_EQ(marked(state), "abc|");
    // 3 + 10 characters exceed the limit of 10. InsertText reports this by its return value, where
    // the paste throws.
    EXPECT_EQ(state.InsertText("0123456789"), EditError::ParagraphTooLong);
}

TEST(EditorState, WordsAtTheCaret)
{
    TEditorState state;
    setMarked(state, "x := count|");
    EXPECT_EQ(state.WordAtCaret(), "count");
    setMarked(state, "a  | b");
    // With blanks on both sides WordAtCaret gives nothing, while WordAtCaretPos further down looks
    // ahead over blanks and finds the x in "(|  x)".
    EXPECT_EQ(state.WordAtCaret(), "");
    setMarked(state, "a := |_x1$ + y");
    EXPECT_EQ(state.WordAtCaret(), "_x1$");
    setMarked(state, "\tab|c");
    const WordPlace place = state.WordAtCaretPos();
    EXPECT_EQ(place.word, "abc");
    // offset counts the characters before the word, here the tab; displayColumn counts the 8
    // columns which that tab fills, so the word starts in column 9.
    EXPECT_EQ(place.offset, 1);
    EXPECT_EQ(place.displayColumn, 9);
    state.SetHScroll(2);
    EXPECT_EQ(state.WordPoint(place), (std::pair<int, int>{15 + 6 * 8, 16}));
    setMarked(state, "(|  x)");
    EXPECT_EQ(state.WordAtCaretPos().word, "x");
    setMarked(state, "(|  )");
    EXPECT_EQ(state.WordPoint(state.WordAtCaretPos()), (std::pair<int, int>{-1, -1}));
}

TEST(EditorState, TwoViewsKeepTheirPlaces)
{
    TEditorState a;
    TEditorState b;
    setMarked(a, "abc\ndef\nghi");
    b.AttachToEditor(a);
    b.SetCaret(2, 3);
    a.SetCaret(1, 2);
    a.ProcessCommand(ccChar, 'X');
    EXPECT_EQ(marked(b), "aXbc\nde|f\nghi");
    a.SetCaret(1, 1);
    a.KeyDown(ccNone, keyEnter);
    EXPECT_EQ(b.Caret(), (TextPlace{3, 3}));
    a.SetCaret(3, 1);
    a.ProcessCommand(ccBack);
    // Paragraph 3 is joined to the 4 characters of "aXbc", so b's position 3 becomes 3 + 4 = 7.
    EXPECT_EQ(b.Caret(), (TextPlace{2, 7}));
    b.SetCaret(3, 2);
    a.SetCaret(3, 1);
    a.ProcessCommand(ccDelLine);
    // The deleted line was the last and leaves an empty paragraph, so b can stay in paragraph 3.
    EXPECT_EQ(b.Caret().para, 3);
    EXPECT_EQ(paragraphs(b.List()), (std::vector<std::string>{"", "aXbcdef", ""}));
}

TEST(EditorState, LimitsEndTheCommandAndLoseNothing)
{
    TEditorState state;
    state.List().SetParaLengthLimit(3);
    setMarked(state, "abc|\nd");
    try {
        state.ProcessCommand(ccChar, 'x');
        ADD_FAILURE() << "no error";
    } catch (const EEditorError &e) {
        EXPECT_EQ(e.code(), EditError::ParagraphTooLong);
    }
    EXPECT_EQ(marked(state), "abc|\nd");
    try {
        state.ProcessCommand(ccDel); // "abc" + "d" would be too long
        ADD_FAILURE() << "no error";
    } catch (const EEditorError &e) {
        EXPECT_EQ(e.code(), EditError::JoinTooLong);
    }
    EXPECT_EQ(marked(state), "abc|\nd");

    // The length limit is raised out of the way so that the limit of two paragraphs is what stops
    // Enter.
    state.List().SetParaLengthLimit(100);
    state.List().SetParaLimit(2);
    EXPECT_THROW(state.KeyDown(ccNone, keyEnter), EEditorError);
    EXPECT_EQ(marked(state), "abc|\nd");
}

TEST(EditorState, DelBeyondTheEndJoinsWithBlanks)
{
    TEditorState state;
    state.SetScrollPastEnd(true);
    setMarked(state, "ab|\ncd");
    // Position 3 is the end of "ab"; 5 is two beyond it, which is where the two blanks in the
    // joined line come from.
    state.SetCaret(1, 5);
    state.ProcessCommand(ccDel);
    EXPECT_EQ(marked(state), "ab  |cd");
}

TEST(EditorState, WrappedLinesKeepTheBlanksBetweenWords)
{
    TEditorState state;
    state.List().SetWrapColumn(10);
    state.SetWordWrap(true);
    setMarked(state, "|hello world again");
    ASSERT_EQ(state.List().LineCount(), 3);
    state.SetCaret(2, 1);
    state.ProcessCommand(ccLeft); // to the end of line 1, the blank stays
    EXPECT_EQ(marked(state), "hello| world again");
    state.SetCaret(2, 1);
    state.ProcessCommand(ccBack); // deletes the blank, joins nothing
    EXPECT_EQ(paragraphs(state.List()), (std::vector<std::string>{"helloworld again"}));
    state.SetCaret(2, 1);
    state.ProcessCommand(ccDelLine); // a wrapped paragraph loses that display line only
    EXPECT_EQ(paragraphs(state.List()), (std::vector<std::string>{"helloworld "}));
}

TEST(EditorState, SelectingByProgram)
{
    TEditorState state;
    setMarked(state, "|ab\ncd");
    state.SelectWholeText(false);
    EXPECT_EQ(marked(state), "|ab\ncd^");
    state.SelectWholeText(true);
    EXPECT_EQ(marked(state), "^ab\ncd|");
    state.SetSelection(2, 9, false, 1, 2); // clamped to the lines, caret at the first
    EXPECT_EQ(marked(state), "a^b\ncd|");
    state.DropSelection();
    EXPECT_FALSE(state.HasSelection());
    setMarked(state, "|");
    state.SetSelection(1, 1, true, 1, 5); // no characters: nothing
    EXPECT_FALSE(state.HasSelection());
}

TEST(EditorState, AViewAmongTrimmedBlanksGoesToTheLineEnd)
{
    TEditorState a;
    TEditorState b;
    setMarked(a, "ab   |cd");
    b.AttachToEditor(a);
    // Both ends of b's selection lie among the blanks that go, so both land at position 3 and the
    // selection is empty.
    b.SetCaret(1, 4);
    b.SetCaret(1, 5, true);
    a.KeyDown(ccNone, keyEnter); // the blanks before the break go
    EXPECT_EQ(marked(b), "ab|\ncd");
}

TEST(EditorState, TheOtherViewsTopLineFollowsEdits)
{
    TEditorState a;
    TEditorState b;
    std::string text;
    for (int i = 0; i < 50; ++i)
        text += "line\n";
    setMarked(a, "|" + text);
    b.AttachToEditor(a);
    b.SetVisibleSize(10, 80);
    b.SetTopLine(20);
    a.SetCaret(5, 3);
    a.KeyDown(ccNone, keyEnter);
    EXPECT_EQ(b.TopLine(), 21);
    a.ProcessCommand(ccBack);
    EXPECT_EQ(b.TopLine(), 20);
    a.SetCaret(30, 1);
    a.ProcessCommand(ccDelLine);
    EXPECT_EQ(b.TopLine(), 20);
    a.SetCaret(1, 1);
    a.ProcessCommand(ccDelLine);
    EXPECT_EQ(b.TopLine(), 19);
}

TEST(EditorState, PropertiesThatSwitchEachOther)
{
    TEditorState state;
    state.WrapAtLeft = false;
    // Word wrap turns WrapAtLeft on, and word wrap and scrolling past the end exclude each other:
    // turning on either turns the other off.
    state.SetWordWrap(true);
    EXPECT_TRUE(state.WrapAtLeft);
    state.SetScrollPastEnd(true);
    EXPECT_FALSE(state.List().WordWrap());
    state.SetWordWrap(true);
    EXPECT_FALSE(state.ScrollPastEnd());
}

TEST(EditorState, ViewFollowsTheCaret)
{
    TEditorState state;
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "line\n";
    setMarked(state, "|" + text);
    state.SetVisibleSize(10, 20);
    state.ProcessCommand(ccNextPage);
    EXPECT_EQ(state.CaretLine(), 10);
    EXPECT_EQ(state.TopLine(), 10); // the caret keeps its row
    state.ProcessCommand(ccBotOfPage);
    EXPECT_EQ(state.CaretLine(), 19);
    state.ProcessCommand(ccTopOfPage);
    EXPECT_EQ(state.CaretLine(), 10);
    state.SetTopLine(50); // caret outside the view: the view moves instead
    state.ProcessCommand(ccTopOfPage);
    EXPECT_EQ(state.CaretLine(), 10);
    EXPECT_EQ(state.TopLine(), 10);
    state.SetCaret(60, 1);
    EXPECT_EQ(state.TopLine(), 51);
    state.SetCaret(60, 30); // pads: the line grows, the view scrolls right
    EXPECT_EQ(state.HScroll(), 10);
}

} // namespace
} // namespace editor::test
