// Keys reach the model through the controller's tables: the caret and the text after typed
// key sequences, two-key sequences, bookmarks by digit keys, read-only, insert mode shared
// through the controller, the status report.
#include <QInputMethodEvent>
#include <QKeyEvent>

#include "editor/model/editor_commands.h"
#include "editor/tests/widgets/editor_widget_fixture.h"
#include "editor/widgets/editor_controller.h"

namespace editor::testing {
namespace {

// Sends Qt key events to an editor view and checks what arrives: text, caret, bookmarks, commands
// and messages. The fixture supplies the view, its setText and allText helpers and the message
// boxes it records. Tests that need their own bindings fill the tables of a TEditorController and
// attach it to the view before pressing keys. Events go to the viewport, as a user's would, and
// lines and columns count from 1. Some results come from the event loop, so those tests call
// settle() before looking.
struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    // When this is set, press() types it and does not look at key and mods; the cases put
    // Key_unknown there.
    const char *text = nullptr; // typed characters instead of a key
};

// A line feed separates the paragraphs in text and expected. Columns count places between
// characters, so the end of "abc" is column 4.
struct KeyCase {
    const char *name;
    const char *text;
    int line, column; // caret before
    std::vector<Key> keys;
    const char *expected;
    int expectedLine, expectedColumn;
};

// The keys go to one view in order, so a case can build on the state its earlier keys left, such
// as a selection or overwrite mode.
void press(TTextFileEditorView &view, const std::vector<Key> &keys)
{
    for (const Key &key : keys) {
        if (key.text)
            QTest::keyClicks(view.viewport(), QString::fromLatin1(key.text));
        else
            QTest::keyClick(view.viewport(), key.key, key.mods);
    }
}

class EditorKeysTest : public EditorViewTest {};

// One view serves all cases. setText and MoveCaretTo reset the text and the caret, but not the
// insert mode, which is why the overwrite case presses Insert a second time at its end.
TEST_F(EditorKeysTest, KeySequencesEditAndMoveTheCaret)
{
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    // clang-format off
    const std::vector<KeyCase> cases = {
        {"typing", "", 1, 1, {{Qt::Key_unknown, {}, "abc"}}, "abc", 1, 4},
        {"enter splits", "abcdef", 1, 4, {{Qt::Key_Return}}, "abc\ndef", 2, 1},
        {"ctrl+enter keeps caret", "abcdef", 1, 4, {{Qt::Key_Return, ctrl}}, "abc\ndef", 1, 4},
        {"backspace joins", "ab\ncd", 2, 1, {{Qt::Key_Backspace}}, "abcd", 1, 3},
        {"delete", "abc", 1, 2, {{Qt::Key_Delete}}, "ac", 1, 2},
        {"end then type", "ab\ncd", 1, 1, {{Qt::Key_End}, {Qt::Key_unknown, {}, "X"}},
         "abX\ncd", 1, 4},
        {"home", "abc", 1, 3, {{Qt::Key_Home}}, "abc", 1, 1},
        {"down keeps column", "abcd\nefgh", 1, 3, {{Qt::Key_Down}}, "abcd\nefgh", 2, 3},
        {"ctrl+end", "ab\ncde", 1, 1, {{Qt::Key_End, ctrl}}, "ab\ncde", 2, 4},
        {"word right", "one two", 1, 1, {{Qt::Key_Right, ctrl}}, "one two", 1, 5},
        {"shift selection typed over", "abcd", 1, 1,
         {{Qt::Key_Right, shift}, {Qt::Key_Right, shift}, {Qt::Key_unknown, {}, "Z"}},
         "Zcd", 1, 2},
        {"undo restores", "abc", 1, 4, {{Qt::Key_unknown, {}, "xy"}, {Qt::Key_Z, ctrl}},
         "abc", 1, 4},
        {"insert toggles overwrite", "abc", 1, 1,
         {{Qt::Key_Insert}, {Qt::Key_unknown, {}, "XY"}, {Qt::Key_Insert}}, "XYc", 1, 3},
        {"right at the end moves beyond it", "ab", 1, 3, {{Qt::Key_Right}}, "ab", 1, 4},
        {"ctrl letters type nothing", "ab", 1, 3, {{Qt::Key_B, ctrl}}, "ab", 1, 3},
        {"alt letters type nothing", "ab", 1, 3, {{Qt::Key_B, Qt::AltModifier}}, "ab", 1, 3},
    };
    // clang-format on
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.name);
        setText(c.text);
        view->MoveCaretTo(c.line, c.column);
        press(*view, c.keys);
        EXPECT_EQ(allText(), c.expected);
        EXPECT_EQ(view->CaretLineCol().line, c.expectedLine);
        EXPECT_EQ(view->CaretLineCol().column, c.expectedColumn);
    }
}

TEST_F(EditorKeysTest, TabWithWantTabStaysInTheEditor)
{
    // Lets the view take Tab as input; the focus check at the end shows that the key did not move
    // on to another widget.
    view->SetWantTab(true);
    view->SetTabType(TTabType::ttFixed);
    view->SetTabSize(4);
    setText("ab");
    view->MoveCaretTo(1, 2);
    // Fixed stops of 4 lie at columns 1, 5 and 9, so from column 2 the key adds three blanks and
    // the b moves to column 5.
    QTest::keyClick(view->viewport(), Qt::Key_Tab);
    EXPECT_EQ(allText(), "a   b");
    EXPECT_TRUE(view->hasFocus());
}

TEST_F(EditorKeysTest, BookmarkDigitKeysSetClearAndGo)
{
    setText("one\ntwo\nthree");
    view->MoveCaretTo(2, 2);
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::keyClick(view->viewport(), Qt::Key_3, ctrlShift);
    EXPECT_EQ(view->GetBookmark(3).line, 2);
    // Away from the bookmark, so that the next key has to move the caret to show that it worked.
    view->MoveCaretTo(3, 1);
    QTest::keyClick(view->viewport(), Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(view->CaretLineCol().line, 2);
    EXPECT_EQ(view->CaretLineCol().column, 2);
    // The same place again clears it; a US keyboard gives '#' for Shift+3.
    QTest::keyClick(view->viewport(), Qt::Key_NumberSign, ctrlShift);
    EXPECT_EQ(view->GetBookmark(3).line, 0);
}

// A key of the digit row as the window system delivers it: its sign on the layout and the
// key's position (X keycode: 10 for the "1" key to 19 for the "0" key).
void pressDigitRowKey(TTextFileEditorView &view, int digit, Qt::Key sign,
                      Qt::KeyboardModifiers mods, const QString &text)
{
    // The digits 1 to 9 give 10 to 18, and 0 follows the 9 on the keyboard with 19. It is passed
    // as the native scan code, which tells the key's position whatever sign the layout puts on it.
    const quint32 keycode = digit == 0 ? 19 : 9 + digit;
    QKeyEvent press(QEvent::KeyPress, sign, mods, keycode, 0, 0, text);
    // sendEvent handles the event before it returns and does not take ownership, so an event on
    // the stack will do.
    QApplication::sendEvent(view.viewport(), &press);
    QKeyEvent release(QEvent::KeyRelease, sign, mods, keycode, 0, 0, text);
    QApplication::sendEvent(view.viewport(), &release);
}

// The sign alone cannot tell the digit: Shift with the 7 key is a slash on the German layout, and
// the French 3 key without Shift is a quotation mark. Each case therefore sets, visits and clears
// a bookmark with the signs its layout gives, and the view has to find the digit from the key's
// position.
TEST_F(EditorKeysTest, BookmarkKeysAreTheDigitRowOnAnyLayout)
{
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    struct LayoutCase {
        const char *layout;
        int digit;
        Qt::Key withShift, withoutShift; // the signs the key gives with and without Shift
    };
    // German: Shift+3 is the section sign; French: the digits need Shift, the key alone
    // gives '"' (3), '&' (1), 'à' (0), 'é' (2).
    // clang-format off
    const std::vector<LayoutCase> cases = {
        {"de 3", 3, Qt::Key_section, Qt::Key_3},
        {"de 0", 0, Qt::Key_Equal, Qt::Key_0},
        {"de 7", 7, Qt::Key_Slash, Qt::Key_7},
        {"fr 3", 3, Qt::Key_3, Qt::Key_QuoteDbl},
        {"fr 1", 1, Qt::Key_1, Qt::Key_Ampersand},
        {"fr 0", 0, Qt::Key_0, Qt::Key_Agrave},
        {"fr 2", 2, Qt::Key_2, Qt::Key_Eacute},
    };
    // clang-format on
    for (const LayoutCase &c : cases) {
        SCOPED_TRACE(c.layout);
        setText("one\ntwo\nthree");
        view->MoveCaretTo(2, 2);
        pressDigitRowKey(*view, c.digit, c.withShift, ctrlShift, QString());
        EXPECT_EQ(view->GetBookmark(c.digit).line, 2);
        view->MoveCaretTo(3, 1);
        // Going to the bookmark needs no Shift, so the same key now comes with its other sign.
        pressDigitRowKey(*view, c.digit, c.withoutShift, ctrl, QString());
        EXPECT_EQ(view->CaretLineCol().line, 2);
        EXPECT_EQ(view->CaretLineCol().column, 2);
        EXPECT_EQ(allText(), "one\ntwo\nthree");
        // The caret is back on the bookmark, so the setting key clears it. This also leaves
        // nothing behind for a later case with the same digit.
        pressDigitRowKey(*view, c.digit, c.withShift, ctrlShift, QString());
        EXPECT_EQ(view->GetBookmark(c.digit).line, 0);
    }
    // Without Ctrl or Alt the key types its sign as before.
    setText("");
    // The position counts for bookmarks only. Typed plainly, this key gives its own sign, and with
    // Shift the digit.
    pressDigitRowKey(*view, 2, Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("\u00e9"));
    pressDigitRowKey(*view, 2, Qt::Key_2, Qt::ShiftModifier, QStringLiteral("2"));
    // Split in two because the hex escape would otherwise take the 2 as a further digit.
    EXPECT_EQ(allText(), "\xe9"
                         "2");
}

TEST_F(EditorKeysTest, TwoKeySequenceDoesNotTypeItsSecondKey)
{
    TEditorController controller;
    // The bindings of this table are used only while it is active.
    controller.Processor().Table("WordStar")->SetActive(true);
    view->SetController(&controller);
    setText("abcdef");
    view->MoveCaretTo(1, 4);
    QTest::keyClick(view->viewport(), Qt::Key_Q, Qt::ControlModifier);
    // Sent without Ctrl, so by itself it would type an s. The pending Ctrl+Q has to claim it, and
    // the x typed afterwards shows that the sequence is over.
    QTest::keyClick(view->viewport(), Qt::Key_S); // Ctrl+Q S: start of the line
    EXPECT_EQ(allText(), "abcdef");
    EXPECT_EQ(view->CaretLineCol().column, 1);
    QTest::keyClicks(view->viewport(), QStringLiteral("x"));
    EXPECT_EQ(allText(), "xabcdef");
}

// The view does not carry out user commands itself. It passes their numbers to OnUserCommand in
// the order of the keys, and the text stays as it is.
TEST_F(EditorKeysTest, UserCommandsGoToTheOwner)
{
    TEditorController controller;
    // The bindings are added to the controller's own table, so they belong to this controller and
    // go with it.
    AddIdeCommands(*controller.Processor().Table("Default"));
    view->SetController(&controller);
    std::vector<int> commands;
    view->OnUserCommand = [&](int command) { commands.push_back(command); };
    setText("abc");
    QTest::keyClick(view->viewport(), Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(view->viewport(), Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(commands, (std::vector<int>{ccIndentLines, ccUnindentLines}));
    EXPECT_EQ(allText(), "abc");
}

TEST_F(EditorKeysTest, MacroOnAFunctionKeyFires)
{
    // A keyboard macro's hot key goes into the Default table as a user command.
    constexpr std::uint16_t firstMacro = ccUserFirst + 2;
    TEditorController controller;
    AddIdeCommands(*controller.Processor().Table("Default"));
    TCommandTable &table = *controller.Processor().Table("Default");
    // AddCommand reports whether the binding was taken. Without it the key presses below would
    // prove nothing, so the test stops here if it fails.
    ASSERT_TRUE(table.AddCommand({keyF1, modCtrl | modShift}, firstMacro));
    ASSERT_TRUE(table.AddCommand({keyF12, modAlt}, firstMacro + 1));
    ASSERT_TRUE(table.AddCommand({keySpace, modCtrl}, firstMacro + 2));
    ASSERT_TRUE(table.AddCommand({keyEsc, modCtrl}, firstMacro + 3));
    view->SetController(&controller);
    std::vector<int> commands;
    view->OnUserCommand = [&](int command) { commands.push_back(command); };
    setText("ab");
    view->MoveCaretTo(1, 2);
    QTest::keyClick(view->viewport(), Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(view->viewport(), Qt::Key_F12, Qt::AltModifier);
    // A space would normally be typed. Bound with Ctrl it must reach the table and leave no blank
    // in the text.
    QTest::keyClick(view->viewport(), Qt::Key_Space, Qt::ControlModifier);
    QTest::keyClick(view->viewport(), Qt::Key_Escape, Qt::ControlModifier);
    EXPECT_EQ(commands,
              (std::vector<int>{firstMacro, firstMacro + 1, firstMacro + 2, firstMacro + 3}));
    EXPECT_EQ(allText(), "ab");
    // The same keys without the hot key's modifiers are not the macro.
    commands.clear();
    // A binding matches with its exact modifiers: F1 alone or with Ctrl does not fire what is
    // bound to Ctrl+Shift+F1. The plain space types a blank at column 2.
    QTest::keyClick(view->viewport(), Qt::Key_F1);
    QTest::keyClick(view->viewport(), Qt::Key_F1, Qt::ControlModifier);
    QTest::keyClick(view->viewport(), Qt::Key_Space);
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(allText(), "a b");
}

TEST_F(EditorKeysTest, SpaceTypesAndUnboundEscAndFunctionKeysDoNothing)
{
    setText("ab");
    view->MoveCaretTo(1, 2);
    QTest::keyClick(view->viewport(), Qt::Key_Space);
    QTest::keyClick(view->viewport(), Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(allText(), "a  b");
    // The two blanks have marked the text as modified. Resetting the flag lets the check below see
    // whether one of the following keys changes anything.
    view->SetModified(false);
    // Qt numbers the function keys one after another, so counting up reaches F1 to F12.
    for (int key = Qt::Key_F1; key <= Qt::Key_F12; ++key)
        QTest::keyClick(view->viewport(), static_cast<Qt::Key>(key));
    QTest::keyClick(view->viewport(), Qt::Key_Escape);
    QTest::keyClick(view->viewport(), Qt::Key_Escape, Qt::ShiftModifier);
    QTest::keyClick(view->viewport(), Qt::Key_F5, Qt::ControlModifier);
    EXPECT_FALSE(view->IsModified());
    // Typing still works after the unbound keys, so none of them has left the view waiting for a
    // second key. The caret had gone from 2 to 4 with the blanks and now stands at 5.
    QTest::keyClicks(view->viewport(), QStringLiteral("x"));
    EXPECT_EQ(allText(), "a  xb");
    EXPECT_EQ(view->CaretLineCol().column, 5);
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_EQ(boxes.beeps, 0);
}

// Being read-only stops changes but not caret movement: after two letters and a Delete without
// effect, Right still goes from column 1 to 2.
TEST_F(EditorKeysTest, ReadOnlyIgnoresTypingButMoves)
{
    setText("abc");
    view->SetReadOnly(true);
    QTest::keyClicks(view->viewport(), QStringLiteral("xy"));
    QTest::keyClick(view->viewport(), Qt::Key_Delete);
    QTest::keyClick(view->viewport(), Qt::Key_Right);
    EXPECT_EQ(allText(), "abc");
    EXPECT_EQ(view->CaretLineCol().column, 2);
}

TEST_F(EditorKeysTest, TypedCharactersAreWindows1252Bytes)
{
    setText("");
    // The five UTF-8 bytes are two characters, and each becomes one byte in the paragraph: 0x80
    // for the euro sign and 0xE9 for the accented e.
    typeText(view->viewport(), QString::fromUtf8("\xE2\x82\xAC\xC3\xA9")); // € é
    EXPECT_EQ(view->ParaText(1), "\x80\xE9");
}

TEST_F(EditorKeysTest, ComposedCharactersFromTheInputMethodAreTyped)
{
    setText("ab");
    view->MoveCaretTo(1, 2);
    // Composed characters come as a commit string and not as a key press, so this path does not
    // pass through the key tables. The text must go in at the caret and move it on by one.
    QInputMethodEvent compose;
    compose.setCommitString(QString::fromUtf8("\xC3\xA9")); // a dead key and e
    QApplication::sendEvent(view.get(), &compose);
    EXPECT_EQ(view->ParaText(1), "a\xE9"
                                 "b");
    EXPECT_EQ(view->CaretLineCol().column, 3);
}

TEST_F(EditorKeysTest, InsertModeIsSharedThroughTheController)
{
    // Declared before the window, so it is destroyed after it. The views belong to the window and
    // can still reach their controller while they go.
    TEditorController controller;
    QWidget window;
    auto *first = new TTextFileEditorView(&window);
    auto *second = new TTextFileEditorView(&window);
    second->move(0, 160);
    first->SetController(&controller);
    second->SetController(&controller);
    window.resize(300, 320);
    window.show();
    window.activateWindow();
    // Focus changes reach a widget only in the active window, and the handover of the mode depends
    // on them.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    settle();
    QTest::keyClick(first->viewport(), Qt::Key_Insert);
    EXPECT_FALSE(first->InsertMode());
    // The second view does not follow at once. It has no focus and keeps its own mode until it
    // receives it.
    EXPECT_TRUE(second->InsertMode());
    second->setFocus(); // takes the mode the first one gave back
    settle();
    EXPECT_FALSE(second->InsertMode());
}

TEST_F(EditorKeysTest, StatusIsReportedOnceAfterTheCommand)
{
    setText("abc\ndef");
    std::vector<std::pair<int, int>> reports;
    view->OnShowStatus = [&](int line, int column) { reports.emplace_back(line, column); };
    QTest::keyClick(view->viewport(), Qt::Key_Down);
    QTest::keyClick(view->viewport(), Qt::Key_End);
    EXPECT_TRUE(reports.empty()); // from the event loop, not inside the command
    settle();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], std::make_pair(2, 4));
}

TEST_F(EditorKeysTest, FailedCommandShowsItsMessageAndTheEditorGoesOn)
{
    // The limit equals the length of the text below, so one more character is already too many.
    view->SetParaLengthLimit(3);
    setText("abc");
    view->MoveCaretTo(1, 4);
    QTest::keyClicks(view->viewport(), QStringLiteral("d"));
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], "Current operation will exceed the maximum paragraph size");
    EXPECT_EQ(allText(), "abc");
    // A refused command must not leave the view stuck, so the next key has to work as usual.
    QTest::keyClick(view->viewport(), Qt::Key_Home);
    EXPECT_EQ(view->CaretLineCol().column, 1);
}

// Turns Qt keys and modifiers into the chords the command tables are searched with. A key value of
// 0 means that there is no chord for the key, as for Shift alone or for F13, which lies behind the
// last supported function key.
TEST(KeyChords, QtKeysBecomeTableKeys)
{
    kit::testing::qtTestApp(); // a key event without the application leaks its input device
    EXPECT_EQ(KeyChordFromQt(Qt::Key_A, Qt::ControlModifier), (KeyChord{'A', modCtrl}));
    // The keypad modifier is dropped, so a 5 from the keypad finds the same binding as one from
    // the digit row.
    const QKeyEvent keypad(QEvent::KeyPress, Qt::Key_5, Qt::KeypadModifier, QStringLiteral("5"));
    EXPECT_EQ(KeyChordFromEvent(keypad), (KeyChord{'5', 0}));
    EXPECT_EQ(KeyChordFromQt(Qt::Key_PageDown, Qt::ShiftModifier | Qt::ControlModifier),
              (KeyChord{keyPgDn, modShift | modCtrl}));
    EXPECT_EQ(KeyChordFromQt(Qt::Key_Backspace, Qt::AltModifier), (KeyChord{keyBackspace, modAlt}));
    EXPECT_EQ(KeyChordFromQt(Qt::Key_Shift, Qt::ShiftModifier).key, 0);
    // Without a key position just the sign is known, and it is taken as on a US keyboard, where
    // Shift+5 gives the percent sign.
    EXPECT_EQ(KeyChordFromQt(Qt::Key_Percent, Qt::ShiftModifier).key, '5');
    EXPECT_EQ(KeyChordFromQt(Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier),
              (KeyChord{keyF1, modCtrl | modShift}));
    EXPECT_EQ(KeyChordFromQt(Qt::Key_F12, Qt::NoModifier), (KeyChord{keyF12, 0}));
    EXPECT_EQ(KeyChordFromQt(Qt::Key_Escape, Qt::AltModifier), (KeyChord{keyEsc, modAlt}));
    EXPECT_EQ(KeyChordFromQt(Qt::Key_Space, Qt::NoModifier), (KeyChord{keySpace, 0}));
    EXPECT_EQ(KeyChordFromQt(Qt::Key_F13, Qt::NoModifier).key, 0);
}

} // namespace
} // namespace editor::testing
