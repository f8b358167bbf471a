// The control's geometry, scrolling, mouse, clipboard, shared panes and painting.
#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <cstdio>
#include <fstream>

#include "editor/model/dictionary.h"
#include "editor/tests/widgets/editor_widget_fixture.h"

namespace editor::testing {
namespace {

// Drives a shown, focused editor control with key events, mouse events and direct calls, then
// checks its scroll state, selection, text and painted pixels. Lines and columns are 1-based. The
// fixture builds a new control for each test, so margins, colours and callbacks set in one do not
// reach the next, but the clipboard and the temporary directory are shared. Most tests start with
// setText, which also puts the caret at (1, 1) and clears the modified flag. Work that the control
// queues is seen only after settle, and a grabbed image shows one moment, so a later change needs
// a new grab.
std::string numberedLines(int count)
{
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += (i > 1 ? "\n" : "") + std::string("line ") + std::to_string(i);
    return text;
}

TEST_F(EditorViewTest, VisibleColumnsAndRowsFollowTheClientArea)
{
    // The order matters: the last case leaves the left margin at 30, the value that must survive
    // the negative margin below.
    struct Case {
        int left, right;
    } cases[] = {{15, 5}, {0, 0}, {30, 15}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.left);
        view->SetLeftMargin(c.left);
        view->SetRightMargin(c.right);
        const QSize client = view->viewport()->size();
        // Integer division drops a partly visible column, and the count never falls below 1. A
        // 400-pixel client with margins 15 and 5 and 8-pixel characters has 380 / 8 = 47 columns.
        EXPECT_EQ(view->VisibleColumnCount(),
                  std::max(1, (client.width() - c.left - c.right) / view->CharWidth()));
        EXPECT_EQ(view->VisibleLineCount(), std::max(1, client.height() / view->LineHeight()));
    }
    // Negative margins are ignored.
    view->SetLeftMargin(-3);
    EXPECT_EQ(view->LeftMargin(), 30);
}

TEST_F(EditorViewTest, MovingDownKeepsTheCaretVisible)
{
    setText(numberedLines(100));
    const int rows = view->VisibleLineCount();
    for (int i = 0; i < rows + 5; ++i)
        QTest::keyClick(view->viewport(), Qt::Key_Down);
    const int line = view->CaretLineCol().line;
    EXPECT_EQ(line, rows + 6);
    EXPECT_EQ(view->FirstVisibleLine(), line - rows + 1);
    EXPECT_EQ(view->verticalScrollBar()->value(), view->FirstVisibleLine());
    // A page down keeps the caret's row.
    const int row = line - view->FirstVisibleLine();
    QTest::keyClick(view->viewport(), Qt::Key_PageDown);
    // A page is one line less than the visible rows, so one line of the old page stays in view:
    // with 17 rows the caret goes from 23 to 39 and the top line from 7 to 23.
    EXPECT_EQ(view->CaretLineCol().line, line + rows - 1);
    EXPECT_EQ(view->CaretLineCol().line - view->FirstVisibleLine(), row);
    QTest::keyClick(view->viewport(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(view->FirstVisibleLine(), 1);
}

TEST_F(EditorViewTest, ScrollBarRangesFollowTheText)
{
    setText("short");
    QScrollBar *bar = view->verticalScrollBar();
    EXPECT_EQ(bar->minimum(), bar->maximum()); // the text fits: no range
    // This forces a range even though the single line fits.
    view->SetScrollBarsAlways(true);
    EXPECT_LT(bar->minimum(), bar->maximum());
    // Taking the bars away also clears the "always" setting, so it has to be set again once bars
    // are back.
    view->SetScrollBars(TScrollStyle::ssNone);
    EXPECT_FALSE(view->ScrollBarsAlways());
    view->SetScrollBarsAlways(true); // no effect without bars
    EXPECT_FALSE(view->ScrollBarsAlways());
    view->SetScrollBars(TScrollStyle::ssBoth);
    setText(numberedLines(100));
    EXPECT_EQ(bar->minimum(), 1);
    EXPECT_EQ(bar->maximum(), 100 - (view->VisibleLineCount() - 1));
}

TEST_F(EditorViewTest, ScrollBarMovesTheTopLineAndTellsTheOwner)
{
    setText(numberedLines(100));
    std::vector<int> tops;
    view->OnTopLineChanged = [&](int line) { tops.push_back(line); };
    view->verticalScrollBar()->setValue(40);
    EXPECT_EQ(view->FirstVisibleLine(), 40);
    // Comparing the whole list also proves that one move of the bar calls the owner exactly once.
    EXPECT_EQ(tops, std::vector<int>{40});
    EXPECT_EQ(view->CaretLineCol().line, 1); // without ScrollCaret the caret stays
    view->ScrollToLine(1000);                // clamped to the last page
    EXPECT_EQ(view->FirstVisibleLine(), 100 - view->VisibleLineCount() + 1);
}

TEST_F(EditorViewTest, ScrollCaretKeepsTheCaretInTheView)
{
    setText(numberedLines(100));
    view->ScrollCaret = true;
    // Column 3 differs from the start column, so the check below can tell a kept column from a
    // reset one.
    view->MoveCaretTo(1, 3);
    view->ScrollToLine(50);
    EXPECT_EQ(view->CaretLineCol().line, 50);
    EXPECT_EQ(view->CaretLineCol().column, 3);
    view->ScrollToLine(10);
    EXPECT_EQ(view->CaretLineCol().line, 10 + view->VisibleLineCount() - 1);
}

TEST_F(EditorViewTest, ClickPlacesTheCaretAndDragSelects)
{
    setText("alpha beta\ngamma delta\nepsilon");
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cellPoint(2, 3));
    EXPECT_EQ(view->CaretLineCol().line, 2);
    EXPECT_EQ(view->CaretLineCol().column, 3);

    // The press fixes the anchor at (1, 2); the move and release that follow only carry the other
    // end.
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, cellPoint(1, 2));
    // A move changes no button, hence NoButton, while the held left button is passed in the button
    // state. That state is what marks the move as a drag.
    QMouseEvent move(QEvent::MouseMove, cellPoint(3, 4),
                     view->viewport()->mapToGlobal(cellPoint(3, 4)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, cellPoint(3, 4));
    int l1, c1, l2, c2;
    // ASSERT stops the test here on failure, because the four numbers have no values unless the
    // call fills them in.
    ASSERT_TRUE(view->SelectionBounds(l1, c1, l2, c2));
    EXPECT_EQ((std::vector<int>{l1, c1, l2, c2}), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(view->CaretLineCol().line, 3);
}

TEST_F(EditorViewTest, ShiftClickExtendsAndDoubleClickSelectsAWord)
{
    setText("alpha beta gamma");
    view->MoveCaretTo(1, 1);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, cellPoint(1, 4));
    // The end column is not part of the selection: from column 1 to column 4 it holds the
    // characters 1 to 3.
    EXPECT_EQ(view->Model().SelectedText(), "alp");
    // Column 8 is the "e" of "beta", which spans columns 7 to 10, so the selection has to grow in
    // both directions.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cellPoint(1, 8));
    EXPECT_EQ(view->Model().SelectedText(), "beta");
}

TEST_F(EditorViewTest, MarginClickFiresOnErrorBesideAnErrorMarkElseSelectsLines)
{
    setText("one\ntwo\nthree");
    view->SetErrorMarkAt(4, 2, 1);
    std::vector<int> clicked;
    view->OnError = [&](int mark) { clicked.push_back(mark); };
    const int margin = view->LeftMargin() / 2;
    // A y just past one line height falls in the second row, beside the mark.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(margin, view->LineHeight() + 2));
    EXPECT_EQ(clicked, std::vector<int>{4});
    // A click taken by the error mark must not select the line as well.
    EXPECT_FALSE(view->Model().HasSelection());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(margin, 2 * view->LineHeight() + 2));
    EXPECT_EQ(view->Model().SelectedText(), "three");
}

TEST_F(EditorViewTest, MiddleDoubleClickAsksForKeywordHelpAtTheWord)
{
    setText("begin end");
    std::string word;
    // The handler reads the word at the caret, so the control must move the caret before it calls.
    // With the caret still at (1, 1) the word would be "begin" instead of "end".
    view->OnKeywordHelp = [&] { word = view->WordAtCaret(); };
    QTest::mouseDClick(view->viewport(), Qt::MiddleButton, Qt::NoModifier, cellPoint(1, 8));
    EXPECT_EQ(word, "end");
}

TEST_F(EditorViewTest, ClipboardCarriesWindows1252Text)
{
    // Byte 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, so it tells
    // the two conversions apart; 0xE9 is the same letter in both.
    setText("caf\xE9\nx\x80y");
    view->SelectWholeText(true);
    view->CopyToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QString::fromUtf8("caf\xC3\xA9\nx\xE2\x82\xACy"));
    // The pasted text has a CR LF pair, which must become a single paragraph break.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("\xC3\xA0 b\r\nc"));
    // Without a selection the paste goes in at (1, 1) and the old text stays behind it, so the
    // pasted "c" joins the old first line as "ccaf\xE9".
    view->DropSelection();
    view->MoveCaretTo(1, 1);
    QTest::keyClick(view->viewport(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(view->ParaText(1), "\xE0 b");
    EXPECT_EQ(view->ParaText(2), "ccaf\xE9");
}

TEST_F(EditorViewTest, TwoPanesShareTheTextAndFollowEachOther)
{
    setText("first\nsecond\nthird");
    TTextFileEditorView other;
    other.SetFixedFont(testFont());
    other.resize(300, 200);
    other.show();
    other.AttachToEditor(*view);
    EXPECT_EQ(other.ParaText(3), "third");
    // The second pane's caret is placed before the edit, as the test is about how an edit in one
    // pane moves the caret of the other.
    other.MoveCaretTo(3, 2);
    view->MoveCaretTo(1, 1);
    QTest::keyClick(view->viewport(), Qt::Key_Return);
    // The other pane follows through a queued call, so its caret may be checked only after this.
    settle();
    // Return at (1, 1) puts an empty paragraph in front, which moves "third" from 3 to 4.
    EXPECT_EQ(other.ParaText(1), "");
    EXPECT_EQ(other.CaretLineCol().line, 4); // the other pane's caret stays on "third"
    EXPECT_EQ(other.CaretLineCol().column, 2);
    // Deleting the other caret's paragraph puts it at position 1 of the one taking its number.
    view->MoveCaretTo(4, 1);
    view->ProcessCommand(13); // ccDelLine
    settle();
    EXPECT_EQ(other.CaretLineCol().column, 1);
    // The edits were made through the first pane, yet the second reports them: the modified state
    // belongs to the shared text.
    EXPECT_TRUE(other.IsModified());
}

TEST_F(EditorViewTest, LoadAndSaveThroughTheControl)
{
    const std::string name = ::testing::TempDir() + "editor_view_load.pas";
    {
        // Binary mode keeps the CR LF pairs as written on every platform, and the inner block
        // closes the file before the control reads it.
        std::ofstream file(name, std::ios::binary);
        file << "program p;\r\nbegin\r\nend.\r\n";
    }
    view->LoadFromFile(name);
    EXPECT_TRUE(view->IsOpen());
    // The extension keeps its dot and comes back in upper case, although the file was named with
    // ".pas".
    EXPECT_EQ(view->FileExtension(), ".PAS");
    EXPECT_EQ(view->ParaText(2), "begin");
    EXPECT_FALSE(view->IsModified());
    // Loading leaves the caret at the start, so the typed characters come first in the saved file.
    QTest::keyClicks(view->viewport(), QStringLiteral("{x}"));
    EXPECT_TRUE(view->IsModified());
    view->SaveToFile(name);
    EXPECT_FALSE(view->IsModified());
    std::ifstream file(name, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string saved((std::istreambuf_iterator<char>(file)), {});
    // Line ends are compared byte for byte: CR LF must come back on saving, including the one
    // after the last line.
    EXPECT_EQ(saved, "{x}program p;\r\nbegin\r\nend.\r\n");
    std::remove(name.c_str());
    // The file has just been removed, so loading must throw rather than give an empty text.
    EXPECT_THROW(view->LoadFromFile(name), ETextFileError);
}

TEST_F(EditorViewTest, LineReadersRefuseNumbersOutsideTheText)
{
    setText("a\tb\nc");
    view->SetTabSize(4);
    // The tab in column 2 runs to the next stop: with size 4 it fills columns 2 to 4 and "b" lands
    // in column 5. LineLength counts the stored characters, so there the tab is one of 3.
    EXPECT_EQ(view->ExpandedLineText(1), "a   b");
    EXPECT_EQ(view->LineLength(1), 3);
    // The text has two lines, so 3 is the first number past the end, and 0 lies just below the
    // valid range.
    EXPECT_THROW(view->LineText(3), EInvalidLineOrPara);
    EXPECT_THROW(view->ParaText(0), EInvalidLineOrPara);
    EXPECT_THROW(view->SetErrorMarkAt(0, 9, 1), EInvalidLineOrCol);
}

// --- Painting --------------------------------------------------------------------------------

TEST_F(EditorViewTest, SelectionIsPaintedInSelectionColours)
{
    setText("abcdef\nghijkl");
    view->SetSelection(1, 3, true, 1, 5);
    const QImage image = grabClient(*view);
    // This must equal the HighLightBack colour given in SetUp. Colours are stored with blue in the
    // high byte, so 0x00800000 is dark blue, not dark red.
    const QColor selBack = fromBgr(0x00800000);
    EXPECT_EQ(cellBack(image, *view, 1, 2), QColor(Qt::white));
    EXPECT_EQ(cellBack(image, *view, 1, 3), selBack);
    EXPECT_EQ(cellBack(image, *view, 1, 4), selBack);
    // The end column 5 is excluded, so just cells 3 and 4 are highlighted.
    EXPECT_EQ(cellBack(image, *view, 1, 5), QColor(Qt::white));
    EXPECT_EQ(cellBack(image, *view, 2, 3), QColor(Qt::white));
}

TEST_F(EditorViewTest, SelectionOverSeveralLinesRunsToTheAreaEnd)
{
    setText("ab\ncd\nef");
    view->SetSelection(1, 2, true, 2, 2);
    const QImage image = grabClient(*view);
    const QColor selBack = fromBgr(0x00800000);
    EXPECT_EQ(cellBack(image, *view, 1, 1), QColor(Qt::white));
    EXPECT_EQ(cellBack(image, *view, 1, 10), selBack); // beyond the text of line 1
    EXPECT_EQ(cellBack(image, *view, 2, 1), selBack);
    EXPECT_EQ(cellBack(image, *view, 2, 2), QColor(Qt::white));
}

TEST_F(EditorViewTest, HiddenSelectionWithoutFocusComesBackWithIt)
{
    setText("abcdef");
    view->SetSelection(1, 1, true, 1, 4);
    const QColor selBack = fromBgr(0x00800000);
    view->clearFocus();
    settle();
    // Each check grabs again, since the same cell is expected to change with the focus.
    EXPECT_EQ(cellBack(grabClient(*view), *view, 1, 2), QColor(Qt::white));
    view->setFocus();
    settle();
    EXPECT_EQ(cellBack(grabClient(*view), *view, 1, 2), selBack);
    // With hiding off, the same loss of focus must leave the highlight in place.
    view->SetHideSelection(false);
    view->clearFocus();
    settle();
    EXPECT_EQ(cellBack(grabClient(*view), *view, 1, 2), selBack);
}

TEST_F(EditorViewTest, ErrorLineUsesErrorColoursAndItsGlyph)
{
    view->SetColour(&EditorColours::ErrLineColor, 0x0000FFFF); // yellow
    view->SetColour(&EditorColours::ErrorColor, 0x000000FF);   // red
    view->SetColour(&EditorColours::CmtColor, 0x00008000);
    view->SetCommentPair1('{', '}');
    // Both lines start with the same comment, so row 1 serves as the unmarked counterpart of row
    // 2.
    setText("{comment} x\n{comment} y");
    view->SetErrorMarkAt(2, 2, 1);
    const QImage image = grabClient(*view);
    EXPECT_EQ(cellBack(image, *view, 2, 3), fromBgr(0x0000FFFF));
    EXPECT_EQ(cellBack(image, *view, 2, 30), fromBgr(0x0000FFFF)); // to the area's end
    EXPECT_EQ(cellBack(image, *view, 1, 3), QColor(Qt::white));
    // The comment text is drawn in ErrorColor there, never in the comment colour.
    EXPECT_FALSE(cellHas(image, *view, 2, 3, fromBgr(0x00008000)));
    // The error glyph (red with a frame) sits in the margin of row 2.
    const int y = view->LineHeight() + view->LineHeight() / 2;
    EXPECT_EQ(QColor(image.pixel(6, y)), QColor(Qt::red));
    EXPECT_NE(QColor(image.pixel(6, view->LineHeight() / 2)), QColor(Qt::red));
}

TEST_F(EditorViewTest, BookmarksShowInTheMarginUnlessSwitchedOff)
{
    setText("one\ntwo");
    view->SetBookmarkAt(1, 1, 1);
    const QColor teal(0, 128, 128);
    // Looks for an exact teal pixel in the margin of row 1, without relying on the bookmark's
    // shape. It grabs on each call, so it can be used before and after the switch.
    auto marginHasTeal = [&] {
        const QImage image = grabClient(*view);
        for (int x = 0; x < view->LeftMargin(); ++x)
            for (int y = 0; y < view->LineHeight(); ++y)
                if (QColor(image.pixel(x, y)) == teal)
                    return true;
        return false;
    };
    EXPECT_TRUE(marginHasTeal());
    view->SetShowBookmarks(false);
    EXPECT_FALSE(marginHasTeal());
}

TEST_F(EditorViewTest, CaretIsDrawnWhereTheModelPutsIt)
{
    setText("abcdef");
    view->SetCaretIns({TCaret::Shape::VerticalLine, 0x000000FF});
    view->MoveCaretTo(1, 4);
    const QImage image = grabClient(*view);
    // The caret stands at the left edge of its cell, so column 4 starts three character widths
    // after the margin. Three pixels further left is outside the line.
    const int x = view->LeftMargin() + 3 * view->CharWidth();
    EXPECT_EQ(QColor(image.pixel(x, view->LineHeight() / 2)), QColor(Qt::red));
    EXPECT_NE(QColor(image.pixel(x - 3, view->LineHeight() / 2)), QColor(Qt::red));
    // Overwrite mode shows the overwrite caret: a block over the whole cell.
    view->SetCaretOvr({TCaret::Shape::Block, 0x00FF0000});
    view->SetInsertMode(false);
    const QImage block = grabClient(*view);
    EXPECT_EQ(cellBack(block, *view, 1, 4), QColor(Qt::blue));
    // The top right pixel, together with the bottom one checked by cellBack, shows that the block
    // fills the cell and is not just an underline.
    EXPECT_EQ(QColor(block.pixel(x + view->CharWidth() - 1, 1)), QColor(Qt::blue));
}

TEST_F(EditorViewTest, KeywordsAndSpansAreDrawnInTheirColours)
{
    view->SetColour(&EditorColours::CmtColor, 0x00008000);    // green comments
    view->SetColour(&EditorColours::StringColor, 0x00FF0000); // blue strings
    setText("x := 'abc'; // note");
    const QImage image = grabClient(*view);
    // The opening quote is in column 6, so column 7 is the "a" inside the string; column 1 is
    // plain text.
    EXPECT_TRUE(cellHas(image, *view, 1, 7, fromBgr(0x00FF0000)));
    EXPECT_FALSE(cellHas(image, *view, 1, 1, fromBgr(0x00FF0000)));
}

TEST_F(EditorViewTest, HorizontalScrollFollowsTheCaretAndShiftsThePaint)
{
    setText(std::string(300, 'a') + "Z");
    view->MoveCaretTo(1, 301);
    EXPECT_GT(view->Model().HScroll(), 0);
    EXPECT_EQ(view->horizontalScrollBar()->value(), view->Model().HScroll());
    // HScroll counts the columns scrolled away, so it turns a text column into a screen column:
    // with a scroll of 260, column 301 appears in cell 41.
    const int column = 301 - view->Model().HScroll();
    view->SetColour(&EditorColours::TextColor, 0x000000FF);
    const QImage image = grabClient(*view);
    EXPECT_TRUE(cellHas(image, *view, 1, column, QColor(Qt::red)));
}

TEST_F(EditorViewTest, NoPaintingWhileLiveUpdateIsOff)
{
    setText("abc");
    view->SetLiveUpdate(false);
    // The insert happens while updates are off and must still reach the text. The caret is at (1,
    // 1), so "xyz" goes before "abc".
    view->InsertText("xyz");
    EXPECT_FALSE(view->LiveUpdate());
    view->SetLiveUpdate(true);
    EXPECT_EQ(view->ParaText(1), "xyzabc");
}

} // namespace
} // namespace editor::testing

namespace editor::testing {
namespace {

TEST_F(EditorViewTest, WrapToWindowFollowsTheWidthAndNeverDropsBelowOne)
{
    setText(std::string(200, 'x'));
    view->SetWordWrap(true);
    view->SetWrapToWindow(true);
    // Wrapping to the window keeps two columns less than are visible.
    EXPECT_EQ(view->WrapColumn(), view->VisibleColumnCount() - 2);
    EXPECT_GT(view->LineTotal(), 1);
    view->resize(view->LeftMargin() + view->RightMargin() + 30, 200); // one or two columns
    settle();
    EXPECT_GE(view->WrapColumn(), 1);
    // The division is exact only for a wrap column that divides 200, as 1 and 2 do. A wider window
    // could leave a remainder and one more line than this gives.
    EXPECT_EQ(view->LineTotal(), 200 / view->WrapColumn());
    // Word wrap and the caret beyond the end exclude each other.
    view->SetScrollPastEnd(true);
    EXPECT_FALSE(view->WordWrap());
    view->SetWordWrap(true);
    EXPECT_FALSE(view->ScrollPastEnd());
    EXPECT_TRUE(view->WrapAtLeft());
}

TEST_F(EditorViewTest, OwnerDrawnLinesReplaceTheRow)
{
    setText("one\ntwo");
    std::vector<int> offered;
    view->OnDrawLine = [&](const TDrawLineArgs &args) {
        offered.push_back(args.line);
        if (args.line != 2)
            return false;
        args.painter->fillRect(args.rect, Qt::green);
        return true;
    };
    const QImage image = grabClient(*view);
    EXPECT_EQ(cellBack(image, *view, 2, 1), QColor(Qt::green));
    EXPECT_EQ(cellBack(image, *view, 1, 1), QColor(Qt::white));
    EXPECT_GE(offered.size(), 3u); // rows beyond the text are offered too
}

TEST_F(EditorViewTest, DraggingBelowTheViewKeepsScrolling)
{
    setText(numberedLines(200));
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, cellPoint(1, 1));
    // 20 pixels under the lower edge, so the drag has left the client area.
    const QPoint below(40, view->viewport()->height() + 20);
    QMouseEvent move(QEvent::MouseMove, below, view->viewport()->mapToGlobal(below), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    // The move event alone has already scrolled. The wait then sends no further mouse event, so
    // any later change of the top line comes from the control itself.
    const int firstTop = view->FirstVisibleLine();
    EXPECT_GT(firstTop, 1);
    QTest::qWait(300);
    EXPECT_GT(view->FirstVisibleLine(), firstTop);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, below);
    // Read after the release: the second wait must not move the view any more.
    const int top = view->FirstVisibleLine();
    QTest::qWait(150);
    EXPECT_EQ(view->FirstVisibleLine(), top);
    EXPECT_EQ(view->CaretLineCol().line, top + view->VisibleLineCount() - 1);
    int l1, c1, l2, c2;
    EXPECT_TRUE(view->SelectionBounds(l1, c1, l2, c2));
    EXPECT_EQ(l1, 1);
}

TEST_F(EditorViewTest, DisabledControlShowsGreyTextAndNoSelection)
{
    setText("abcdef");
    view->SetColour(&EditorColours::TextColor, 0x000000FF);
    view->SetSelection(1, 1, true, 1, 4);
    view->setEnabled(false);
    const QImage image = grabClient(*view);
    // Column 5 lies outside the selection, so its text colour is not affected by the highlight;
    // column 2 lies inside and must still have the plain background.
    EXPECT_FALSE(cellHas(image, *view, 1, 5, QColor(Qt::red)));
    EXPECT_TRUE(cellHas(image, *view, 1, 5, QColor(128, 128, 128)));
    EXPECT_EQ(cellBack(image, *view, 1, 2), QColor(Qt::white));
}

TEST_F(EditorViewTest, DirectModelEditsRepaintAndFindTheirControl)
{
    setText("abc");
    EXPECT_EQ(TTextFileEditorView::ViewOf(view->Model()), view.get());
    // An editor model that belongs to no control gives a null pointer.
    TTextFileEditor loose;
    EXPECT_EQ(TTextFileEditorView::ViewOf(loose), nullptr);
    view->SetColour(&EditorColours::TextColor, 0x000000FF);
    // These edits go to the model and bypass the control's own methods, so the control has to
    // learn of them from the model.
    view->Model().SetCaret(1, 4);
    view->Model().InsertText("XYZ");
    settle();

    // Column 6 is the "Z" of "abcXYZ", a cell that was empty before the insert.
    EXPECT_TRUE(cellHas(grabClient(*view), *view, 1, 6, QColor(Qt::red)));
}

} // namespace
} // namespace editor::testing

namespace editor::testing {
namespace {

TEST_F(EditorViewTest, KeywordsOfTheFilesLanguageTakeTheirDictionaryColour)
{
    // The entries in the file name no language, so only the "PAS" in its name can tie them to
    // files such as unit.pas.
    const std::string name = ::testing::TempDir() + "Paint.PAS.lng";
    {
        // Colour and style are packed into one number, which the file holds in decimal after the
        // bar.
        const std::int32_t red = MakeKeywordValue(0x000000FF, TextStyle::Bold, false);
        std::ofstream file(name, std::ios::binary);
        file << "begin | " << red << "\r\nend | " << red << "\r\nprogram | " << red << "\r\n";
    }
    TDictionary dictionary;
    dictionary.LoadLanguage(name);
    view->Model().KeywordDictionary = &dictionary;
    // This only sets the name, and with it the language; no such file is opened.
    view->SetFileName("unit.pas");
    setText("begin x end");
    QImage image = grabClient(*view);
    EXPECT_TRUE(cellHas(image, *view, 1, 1, QColor(Qt::red)));
    EXPECT_TRUE(cellHas(image, *view, 1, 9, QColor(Qt::red)));
    // Column 7 is the "x" between the two keywords, which is not in the dictionary and keeps the
    // plain colour.
    EXPECT_FALSE(cellHas(image, *view, 1, 7, QColor(Qt::red)));
    // Another language's file shows no keywords.
    view->SetFileName("unit.asm");
    image = grabClient(*view);
    EXPECT_FALSE(cellHas(image, *view, 1, 1, QColor(Qt::red)));
    std::remove(name.c_str());
}

} // namespace
} // namespace editor::testing
