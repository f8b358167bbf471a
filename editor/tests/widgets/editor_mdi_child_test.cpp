// The MDI editor window: indent and unindent of the selected lines, macros, the split view,
// the active pane, options, the close question and the untitled numbers, error-mark clicks.
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QSplitter>
#include <array>
#include <bitset>

#include "editor/model/editor_commands.h"
#include "editor/tests/widgets/editor_widget_fixture.h"
#include "editor/widgets/editor_controller.h"
#include "editor/widgets/editor_window_host.h"
#include "editor/widgets/mdi_child.h"

namespace editor::testing {
namespace {

// Runs one TMDIChild inside a real QMdiArea and checks both what it does to its editor panes and
// what it asks of its host. FakeHost plays the main window: some getters return plain fields that
// a test sets, and several requests are counted or recorded in other fields. The fixture builds a
// new area, child and host for each test, and setText gives the lower pane a known, unmodified
// text. A test then sends commands, keys, mouse events or a close and reads back text, selection,
// heights and host fields. Host fields and boxes.answers must be filled before the call that reads
// them.
class FakeHost : public EditorWindowHost {
public:
    // The controller is a member, so it is already built when this body runs. The commands go in
    // before a child exists, and the table pointer is used unchecked, so a table named "Default"
    // must exist from the start.
    FakeHost() { AddIdeCommands(*controller.Processor().Table("Default")); }
    int TabSize() const override { return tabSize; }
    TEditorController *MainController() override { return &controller; }
    bool RealTabs() const override { return realTabs; }
    bool SmartTabs() const override { return smartTabs; }
    bool ScrollCaret() const override { return scrollCaret; }
    std::string MacroText(int row) const override
    {
        // Rows count from 1 and the array from 0, so row 8 reads macros[7]. Rows outside 1 to 19
        // give an empty string instead of an index past the array.
        return row >= 1 && row <= 19 ? macros[row - 1] : std::string();
    }
    // reset throws std::out_of_range for a number outside 0 to 255, so a child that tried to free
    // 256 would not pass unnoticed.
    void ClearUntitledNumber(int n) override { untitled.reset(n); }
    void UpdateStatusBar() override { ++statusUpdates; }
    void GetNextError(int n) override { errors.push_back(n); }
    // Counts attempts, failed ones included. The returned value is what tells the child whether
    // its close may go on.
    bool SaveEditorWindow(TMDIChild &) override
    {
        ++saves;
        return saveSucceeds;
    }
    void SaveItemClick() override { ++saveItemClicks; }
    bool ApplyEditorFont() const override { return false; }
    QFont EditorFont() const override { return QFont(QStringLiteral("Courier New"), 10); }
    bool AutoIndent() const override { return true; }
    bool CreateBackup() const override { return false; }
    void UpdateButtons() override {}
    void HelpSyntaxClick() override {}
    void ChildClosed(TMDIChild &) override { ++closed; }
    void InsertFile1Click() override {}
    void SaveAsItemClick() override {}
    void SaveBlockItemClick() override {}
    void CloseFile1Click() override {}
    void PrintItemClick() override {}

    TEditorController controller;
    int tabSize = 8;
    bool realTabs = false;
    bool smartTabs = true;
    bool scrollCaret = false;
    std::array<std::string, 19> macros{};
    // A set bit is an untitled number in use; the child's close clears it through
    // ClearUntitledNumber.
    std::bitset<256> untitled;
    int statusUpdates = 0;
    std::vector<int> errors;
    int saves = 0;
    bool saveSucceeds = true;
    int saveItemClicks = 0;
    int closed = 0;
};

class MdiChildTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt needs the application object before the first widget, so the area is created here and
        // not by a member initialiser.
        kit::testing::qtTestApp();
        area = std::make_unique<QMdiArea>();
        area->resize(700, 600);
        child = new TMDIChild(host);
        area->addSubWindow(child);
        child->setWindowTitle(QStringLiteral("NONAME3"));
        // Matches the 3 in the caption, so freeing the number shows as this bit going from set to
        // clear.
        host.untitled.set(3);
        area->show();
        child->show();
        child->resize(500, 450);
        // Focus and activation need a window that is really on the screen, so the wait comes
        // before both.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(area.get()));
        area->activateWindow();
        child->Editor1()->setFocus();
        settle();
        // The height of title bar and borders, measured once the layout has settled.
        // setClientHeight adds it back: with a frame of 30, a client of 401 needs a window of 431.
        frame = child->height() - child->widget()->height();
    }

    TTextFileEditorView &ed() { return *child->Editor1(); }

    void setText(const std::string &text)
    {
        ed().SelectWholeText(true);
        ed().InsertText(text);
        ed().SetModified(false);
        ed().SetUndoBufferSize(ed().UndoBufferSize());
        ed().MoveCaretTo(1, 1);
    }

    // Joins the paragraphs, which count from 1, with a bare \n and none at the end, so a text
    // given to setText compares equal when read back.
    std::string allText()
    {
        std::string text;
        for (int p = 1; p <= ed().ParaCount(); ++p)
            text += (p > 1 ? "\n" : "") + ed().ParaText(p);
        return text;
    }

    // Gives the splitter's client the height h.
    void setClientHeight(int h)
    {
        child->resize(child->width(), h + frame);
        settle();
        // A failed ASSERT leaves this helper only; the calling test still goes on with the wrong
        // height.
        ASSERT_EQ(child->widget()->height(), h);
    }

    ScriptedBoxes boxes;
    FakeHost host;
    // Declared after host and so destroyed before it: the area deletes the child windows it owns
    // while the host they were given still exists.
    std::unique_ptr<QMdiArea> area;
    TMDIChild *child = nullptr;
    int frame = 0;
};

// The selection runs from line1, column1 up to, but not including, line2, column2. Its start is
// expected to stay put, so only the expected end is stored.
struct ShiftCase {
    const char *name;
    int command;
    int line1, column1, line2, column2;
    const char *expected;
    int selEndLine, selEndColumn;
};

TEST_F(MdiChildTest, IndentAndUnindentTheSelectedLines)
{
    const std::string text = "l1\nl2\nl3\nl4\nl5\nl6\nl7";
    // clang-format off
    const std::vector<ShiftCase> cases = {
        {"end at column 1 leaves the end line", ccIndentLines, 3, 1, 6, 1,
         "l1\nl2\n l3\n l4\n l5\nl6\nl7", 6, 1},
        {"end inside the line indents it", ccIndentLines, 3, 1, 6, 2,
         "l1\nl2\n l3\n l4\n l5\n l6\nl7", 6, 3},
    };
    // clang-format on
    for (const ShiftCase &c : cases) {
        SCOPED_TRACE(c.name);
        setText(text);
        ed().SetSelection(c.line1, c.column1, true, c.line2, c.column2);
        child->Editor1UserCommand(c.command);
        EXPECT_EQ(allText(), c.expected);
        int l1, c1, l2, c2;
        // The four variables are not initialised, so the test must stop here if there is no
        // selection to fill them.
        ASSERT_TRUE(ed().SelectionBounds(l1, c1, l2, c2));
        EXPECT_EQ(l1, c.line1);
        EXPECT_EQ(c1, c.column1);
        EXPECT_EQ(l2, c.selEndLine);
        EXPECT_EQ(c2, c.selEndColumn);
        EXPECT_TRUE(ed().LiveUpdate());
    }
}

TEST_F(MdiChildTest, IndentEndColumnGrowsAsTheLineDoes)
{
    setText("a\nb\ncccccc");
    ed().SetSelection(1, 1, true, 3, 4);
    child->Editor1UserCommand(ccIndentLines);
    EXPECT_EQ(allText(), " a\n b\n cccccc");
    EXPECT_EQ(ed().Model().SelectedText(), " a\r\n b\r\n ccc");
}

TEST_F(MdiChildTest, UnindentRemovesOneBlankWhereThereIsOne)
{
    setText("  two\n one\nletter\n \nend");
    ed().SetSelection(1, 1, true, 5, 1);
    child->Editor1UserCommand(ccUnindentLines);
    EXPECT_EQ(allText(), " two\none\nletter\n \nend"); // a line of one blank keeps it
}

// The command edits three lines, yet a single Undo must bring all of them back; one step for each
// line would leave two still indented.
TEST_F(MdiChildTest, IndentIsOneUndoStep)
{
    setText("a\nb\nc");
    ed().SetSelection(1, 1, true, 3, 2);
    child->Editor1UserCommand(ccIndentLines);
    EXPECT_EQ(allText(), " a\n b\n c");
    ed().Undo();
    EXPECT_EQ(allText(), "a\nb\nc");
}

TEST_F(MdiChildTest, WithoutSelectionOrReadOnlyTheCommandsDoNothing)
{
    // Row 1 gets a text so that the macro command below has something to insert; with an empty row
    // the read-only check would prove nothing.
    host.macros[0] = "macro";
    setText("abc");
    child->Editor1UserCommand(ccIndentLines);
    EXPECT_EQ(allText(), "abc");
    ed().SetReadOnly(true);
    ed().SelectWholeText(true);
    child->Editor1UserCommand(ccIndentLines);
    child->Editor1UserCommand(ccFirstMacro);
    EXPECT_EQ(allText(), "abc");
    EXPECT_FALSE(ed().IsModified());
}

TEST_F(MdiChildTest, FailedIndentLeavesTheEditorPainting)
{
    setText("abc\nde");
    // "abc" already fills the limit of 3, so the added blank fails on the first line, in the
    // middle of the command.
    ed().SetParaLengthLimit(3);
    ed().SetSelection(1, 1, true, 2, 3);
    EXPECT_THROW(child->Editor1UserCommand(ccIndentLines), EEditorError); // line 1 is full
    // The command switches painting back on even when it is left by an exception; otherwise the
    // pane would stay frozen after the error.
    EXPECT_TRUE(ed().LiveUpdate());
    // From the keys the message is shown and the editor goes on.
    ed().SetSelection(1, 1, true, 2, 3);
    QTest::keyClick(ed().viewport(), Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], "Current operation will exceed the maximum paragraph size");
    EXPECT_TRUE(ed().LiveUpdate());
}

TEST_F(MdiChildTest, IndentKeysWorkOnlyInTheLowerPane)
{
    setText("a\nb");
    ed().SetSelection(1, 1, true, 2, 2);
    QTest::keyClick(ed().viewport(), Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(allText(), " a\n b");
    child->ToggleSplit();
    TTextFileEditorView &upper = *child->SecondEditor();
    // Both panes show one text, already indented once. If the key worked here too, the text would
    // read "  a\n  b".
    upper.SetSelection(1, 1, true, 2, 2);
    QTest::keyClick(upper.viewport(), Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(allText(), " a\n b");
}

// Commands map to rows by a fixed distance: 265 inserts row 8 and 268 inserts row 11, so 277 would
// be row 20, one past the last. Empty and out-of-range rows must change neither the text nor the
// modified flag.
TEST_F(MdiChildTest, MacroCommandsInsertTheirRows)
{
    host.macros[7] = "row8";
    host.macros[10] = "row11";
    setText("");
    child->Editor1UserCommand(ccFirstMacro); // row 1 is empty
    EXPECT_EQ(allText(), "");
    EXPECT_FALSE(ed().IsModified());
    child->Editor1UserCommand(265);
    EXPECT_EQ(allText(), "row8");
    child->Editor1UserCommand(268); // the macro dialog's hot keys for rows 9 to 19
    EXPECT_EQ(allText(), "row8row11");
    child->Editor1UserCommand(277);
    EXPECT_EQ(allText(), "row8row11");
}

TEST_F(MdiChildTest, SplitHalvesTheWindowAndSharesTheText)
{
    setClientHeight(401);
    setText("shared");
    child->ToggleSplit();
    settle();
    ASSERT_TRUE(child->SplitOn());
    // 401 halved in whole numbers gives 200; the upper pane and the splitter handle share the
    // other 201.
    EXPECT_EQ(ed().height(), 200);
    TTextFileEditorView &upper = *child->SecondEditor();
    EXPECT_EQ(upper.ParaText(1), "shared");
    EXPECT_EQ(upper.TabType(), TTabType::ttSmart);
    EXPECT_TRUE(upper.WantTab());
    // Column 7 is just behind the six letters of "shared", so the typed character is appended. It
    // is typed above and read below, which shows that text and modified flag are shared.
    upper.MoveCaretTo(1, 7);
    QTest::keyClicks(upper.viewport(), QStringLiteral("!"));
    EXPECT_EQ(ed().ParaText(1), "shared!");
    EXPECT_TRUE(ed().IsModified());

    upper.setFocus();
    settle();
    EXPECT_EQ(child->ActiveEditor(), &upper);
    // Closes the split while the upper pane is the active one. ActiveEditor must fall back to
    // Editor1, and upper is not used after this call.
    child->ToggleSplit();
    settle();
    EXPECT_FALSE(child->SplitOn());
    EXPECT_EQ(child->ActiveEditor(), child->Editor1());
    EXPECT_EQ(ed().height(), 401);
    EXPECT_EQ(ed().ParaText(1), "shared!");
}

TEST_F(MdiChildTest, DraggingTheSplitterUpGrowsTheLowerPane)
{
    setClientHeight(401);
    child->ToggleSplit();
    settle();
    auto *splitter = qobject_cast<QSplitter *>(child->widget());
    ASSERT_NE(splitter, nullptr);
    // QSplitter keeps an unused, hidden handle at index 0; the one between the two panes is number
    // 1.
    QSplitterHandle *handle = splitter->handle(1);
    const int before = ed().height();
    const QPoint grip(20, 2);
    QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, grip); // no move: no change
    EXPECT_EQ(ed().height(), before);
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, grip);
    const QPoint up = grip - QPoint(0, 50);
    // Built by hand because the move must carry the pressed left button in its button state, which
    // QTest::mouseMove offers no way to give.
    QMouseEvent move(QEvent::MouseMove, up, handle->mapToGlobal(up), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, up);
    EXPECT_EQ(ed().height(), before + 50);
    // The upper pane never shrinks to nothing.
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, grip);
    // The grip is relative to the handle, so it still fits after the first drag. 400 pixels up
    // from there is far above the top of a client 401 high.
    const QPoint top = grip - QPoint(0, 400);
    QMouseEvent far(QEvent::MouseMove, top, handle->mapToGlobal(top), Qt::NoButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(handle, &far);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, top);
    EXPECT_GT(child->SecondEditor()->height(), 3);
}

TEST_F(MdiChildTest, ResizeKeepsTheLowerPaneShare)
{
    setClientHeight(401);
    child->ToggleSplit();
    settle();
    setClientHeight(301);
    // Multiplying first matters in whole numbers: 200 * 301 is 60200, and divided by 401 gives
    // 150, while 301 / 401 would already be 0.
    EXPECT_EQ(ed().height(), 200 * 301 / 401);
    // A window squeezed to nothing and back does not fail.
    child->resize(child->width(), 10);
    settle();
    // The share is worked out from heights that were close to nothing a moment ago. Only a visible
    // lower pane is required here, not its former share.
    setClientHeight(401);
    EXPECT_GT(ed().height(), 0);
}

TEST_F(MdiChildTest, OptionsReachBothPanes)
{
    host.tabSize = 4;
    host.scrollCaret = true;
    host.smartTabs = false;
    host.realTabs = true;
    child->ApplyEditorOptions();
    EXPECT_EQ(ed().TabSize(), 4);
    EXPECT_EQ(ed().TabType(), TTabType::ttReal);
    EXPECT_TRUE(ed().ScrollCaret);
    host.realTabs = false; // neither checked: the pane keeps its tab type
    child->ToggleSplit();
    EXPECT_EQ(child->SecondEditor()->TabSize(), 4);
    // Neither tab option is on when this pane is created, so ttReal can only match what the lower
    // pane took over earlier.
    EXPECT_EQ(child->SecondEditor()->TabType(), TTabType::ttReal);
    EXPECT_EQ(ed().TabType(), TTabType::ttReal);
}

TEST_F(MdiChildTest, ModifiedUntitledWindowAnsweredNoClosesAndFreesItsNumber)
{
    // Turns null when the window is deleted, which a plain pointer could not show.
    QPointer<TMDIChild> window(child);
    setText("text");
    QTest::keyClicks(ed().viewport(), QStringLiteral("x"));
    boxes.answers = {kit::MsgAnswer::No};
    EXPECT_TRUE(child->close());
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], "NONAME3 has changed, do you wish to save?");
    EXPECT_FALSE(host.untitled.test(3));
    settle();
    // Running the event loop by hand does not carry out deferred deletes posted at this level, so
    // they are sent explicitly before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(MdiChildTest, CancelKeepsTheWindowAndTheNumber)
{
    setText("text");
    QTest::keyClicks(ed().viewport(), QStringLiteral("x"));
    boxes.answers = {kit::MsgAnswer::Cancel};
    EXPECT_FALSE(child->close());
    // The window stays open under its caption, so its number must not become free for another
    // window.
    EXPECT_TRUE(host.untitled.test(3));
    EXPECT_TRUE(ed().IsModified());
}

TEST_F(MdiChildTest, YesSavesAndAFailedSaveKeepsTheWindow)
{
    setText("text");
    QTest::keyClicks(ed().viewport(), QStringLiteral("x"));
    host.saveSucceeds = false;
    boxes.answers = {kit::MsgAnswer::Yes};
    EXPECT_FALSE(child->close());
    EXPECT_EQ(host.saves, 1);
    EXPECT_TRUE(host.untitled.test(3));
    // FakeHost leaves the modified flag alone, so the second close asks again and only the
    // returned true lets the window go. The two attempts explain the count of 2.
    host.saveSucceeds = true;
    boxes.answers = {kit::MsgAnswer::Yes};
    EXPECT_TRUE(child->close());
    EXPECT_EQ(host.saves, 2);
}

TEST_F(MdiChildTest, UnmodifiedWindowClosesWithoutAsking)
{
    child->setWindowTitle(QStringLiteral("/tmp/prog.pas"));
    EXPECT_TRUE(child->close());
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_TRUE(host.untitled.test(3)); // not an untitled caption: nothing is freed
}

// Every bit is set before each case, so a wrongly freed number shows as well as a missing one. The
// expected -1 equals no n, which means all 256 bits must stay set: 256 is out of range, "NONAME1x"
// is no whole number and the lower-case caption does not match.
TEST_F(MdiChildTest, UntitledNumbersAreFreedOnlyForWholeNumbersUpTo255)
{
    const std::vector<std::pair<const char *, int>> cases = {{"NONAME0", 0},    {"NONAME255", 255},
                                                             {"NONAME256", -1}, {"NONAME", -1},
                                                             {"NONAME1x", -1},  {"noname4", -1}};
    for (const auto &[caption, number] : cases) {
        SCOPED_TRACE(caption);
        host.untitled.set();
        auto *window = new TMDIChild(host);
        area->addSubWindow(window);
        window->setWindowTitle(QString::fromLatin1(caption));
        window->show();
        EXPECT_TRUE(window->close());
        for (int n = 0; n < 256; ++n)
            EXPECT_EQ(host.untitled.test(n), n != number) << n;
    }
}

TEST_F(MdiChildTest, ErrorMarkClickBeepsAndAsksForThatError)
{
    setText("one\ntwo");
    ed().SetErrorMarkAt(6, 2, 2);
    // The point lies three pixels into the second row, close to the left edge where the mark
    // stands. With a line height of 16, y is 19 and row 2 covers 16 to 31.
    QTest::mouseClick(ed().viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(3, ed().LineHeight() + 3));
    EXPECT_EQ(host.errors, std::vector<int>{6});
    EXPECT_EQ(boxes.beeps, 1);
}

TEST_F(MdiChildTest, StatusGoesToTheMainWindow)
{
    setText("abc");
    // Lets the updates caused by setText arrive first, so the count below holds the one caret move
    // alone.
    settle();
    const int before = host.statusUpdates;
    QTest::keyClick(ed().viewport(), Qt::Key_Right);
    settle();
    EXPECT_EQ(host.statusUpdates, before + 1);
}

TEST_F(MdiChildTest, PopupItemsGoToTheMainWindow)
{
    // Separators are actions too and take up indexes, so actions[1] is the save item only while a
    // single entry stands before it.
    const QList<QAction *> actions = child->Popup()->actions();
    QStringList texts;
    for (QAction *action : actions)
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(texts, (QStringList{"Insert file", "Save file\tCtrl+S", "Save as..", "Save block",
                                  "-", "Close file", "-", "Print file"}));
    EXPECT_EQ(child->Popup()->defaultAction(), actions[1]);
    actions[1]->trigger();
    EXPECT_EQ(host.saveItemClicks, 1);
    EXPECT_EQ(ed().PopupMenu(), child->Popup());
}

TEST_F(MdiChildTest, ActivatingTheWindowFocusesItsEditor)
{
    auto *other = new TMDIChild(host);
    area->addSubWindow(other);
    other->show();
    // Activates the other window first; otherwise making child active again would change nothing
    // and could not move the focus.
    area->setActiveSubWindow(other);
    settle();
    EXPECT_TRUE(other->Editor1()->hasFocus());
    area->setActiveSubWindow(child);
    settle();
    EXPECT_TRUE(ed().hasFocus());
}

TEST_F(MdiChildTest, Editor1IsSetUpAsTheWindowWantsIt)
{
    EXPECT_EQ(ed().BackupExt(), "BAK");
    EXPECT_TRUE(ed().AutoIndent());
    EXPECT_EQ(ed().BorderStyle(), TBorderStyle::bsNone);
    EXPECT_FALSE(ed().HideSelection());
    EXPECT_EQ(ed().TabType(), TTabType::ttSmart);
    EXPECT_TRUE(ed().WantTab());
    EXPECT_FALSE(ed().WrapAtLeft());
    EXPECT_EQ(ed().CaretOvr().shape, TCaret::Shape::Block);
    // Compared by address: the pane must use the host's own controller, the one whose table holds
    // the commands added in FakeHost.
    EXPECT_EQ(&ed().Controller(), &host.controller);
    EXPECT_EQ(child->ActiveEditor(), child->Editor1());
}

} // namespace
} // namespace editor::testing
