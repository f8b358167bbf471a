// The text scroller widget, headless: the RAM-map set-up (no caret, vertical bar), keys and
// mouse through Qt events, the scaled scroll bar, painting of the selection, the clipboard.
#include <gtest/gtest.h>

#include <cstdio>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest/QTest>

#include "editor/widgets/text_scroller.h"
#include "platform/message_box.h"
#include "tests/support/qt/qt_test_app.h"

namespace editor {
namespace {

// The application must exist before the scroller member is made.
struct AppFirst {
    AppFirst() { kit::testing::qtTestApp(); }
};

class TextScrollerView : public testing::Test {
protected:
    // The pixel checks and mouse positions need a real size and a shown window, so each test
    // starts with a fixed size and waits until the window is exposed.
    void SetUp() override
    {
        m_scroller.resize(400, 240);
        m_scroller.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_scroller));
    }

    // The RAM-map window's list: read-only, no caret, vertical bar only.
    void ramMapSetUp()
    {
        m_scroller.SetShowCaret(false);
        m_scroller.SetReadOnly(true);
        m_scroller.SetScrollBars(ssVertical);
        m_scroller.SetShowBookmarks(false);
    }

    void fill(int count)
    {
        for (int i = 0; i < count; ++i)
            m_scroller.AddLine("line " + std::to_string(i) + "\tStart    : 007FFh");
    }

    // The middle of the cell of a line and column (counted from the top line and column).
    QPoint cell(int row, int column) const
    {
        return QPoint(m_scroller.LeftMarginPixels() + column * m_scroller.CharWidth() + 1,
                      m_scroller.TopMarginPixels() + row * m_scroller.LineHeight() +
                          m_scroller.LineHeight() / 2);
    }

    // Start line and column, then end line and column, counted from 0. The end column is the first
    // one not selected: the word "line" gives 0 and 4.
    struct Range {
        int sl = 0, sc = 0, el = 0, ec = 0;
        bool any = false;
    };
    Range selection() const
    {
        Range r;
        // SelectedRange fills the four numbers through references and its result tells whether
        // anything is selected.
        r.any = m_scroller.SelectedRange(r.sl, r.sc, r.el, r.ec);
        return r;
    }

    // Members are built in the order of their declaration, so this one has to stay above
    // m_scroller. SetUp would be too late, as it runs after the members exist.
    AppFirst m_app;
    TTextScroller m_scroller;
};

TEST_F(TextScrollerView, Defaults)
{
    EXPECT_EQ(m_scroller.BorderStyle(), bsSingle);
    EXPECT_TRUE(m_scroller.ExpandTabs());
    EXPECT_EQ(m_scroller.TabSize(), 8);
    EXPECT_EQ(m_scroller.FontSize(), 10);
    EXPECT_EQ(m_scroller.ColorText(), QColor(Qt::black));
    EXPECT_EQ(m_scroller.ColorBack(), QColor(Qt::white));
    EXPECT_EQ(m_scroller.ColorBack2(), QColor(Qt::cyan));
    EXPECT_EQ(m_scroller.MarginLeft(), 0);
    EXPECT_EQ(m_scroller.MarginTop(), 0);
    EXPECT_EQ(m_scroller.MarginCapt(), "Top Margin\tCaption");
    EXPECT_EQ(m_scroller.MargLeftColor(), QColor(192, 192, 192));
    EXPECT_EQ(m_scroller.ScrollBars(), ssBoth);
    EXPECT_TRUE(m_scroller.ShowBookmarks());
    EXPECT_TRUE(m_scroller.ShowCaret());
    EXPECT_EQ(m_scroller.Caret().Shape, csBlock);
    EXPECT_EQ(m_scroller.Caret().CaretHeight, 10);
    EXPECT_EQ(m_scroller.Caret().CaretWidth, 2);
    // The number of rows depends on the font the machine supplies, so only a lower bound can be
    // checked.
    EXPECT_GT(m_scroller.VisibleRows(), 5);
    EXPECT_EQ(m_scroller.LineCount(), 0);
}

TEST_F(TextScrollerView, ShiftArrowSelectsNothingWithoutCaretButTheMouseDoes)
{
    ramMapSetUp();
    fill(50);
    // With no caret to move, the key scrolls instead: the top line goes from 0 to 1 and Shift has
    // nothing to extend.
    QTest::keyClick(&m_scroller, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_FALSE(selection().any);
    EXPECT_EQ(m_scroller.TopLine(), 1);

    QWidget *view = m_scroller.viewport();
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, cell(1, 2));
    // The event is built by hand to carry the left button as held during the move, which is what
    // makes it a drag for the view.
    QMouseEvent move(QEvent::MouseMove, cell(3, 5), view->mapToGlobal(cell(3, 5)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, cell(3, 5));
    const Range r = selection();
    EXPECT_TRUE(r.any);
    EXPECT_EQ(r.sl, 2);
    EXPECT_EQ(r.sc, 2);
    EXPECT_EQ(r.el, 4);
    EXPECT_EQ(r.ec, 5);

    QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, cell(0, 1));
    EXPECT_EQ(selection().sc, 0);
    EXPECT_EQ(selection().ec, 4) << "the word 'line'";
    EXPECT_FALSE(m_scroller.OverWrite()) << "read-only: a double click keeps insert mode";

    // The next line dropped the selection and kept the view.
    QSignalSpy topChanged(&m_scroller, &TTextScroller::OnTopLineChanged);
    m_scroller.AddLine("more");
    EXPECT_FALSE(selection().any);
    EXPECT_EQ(m_scroller.TopLine(), 1);
    EXPECT_EQ(topChanged.count(), 0);
}

TEST_F(TextScrollerView, TheVerticalBarIsScaledToAtMost16384Steps)
{
    ramMapSetUp();
    fill(40000);
    const int rows = m_scroller.VisibleRows();
    // 40000 lines are more than the bar's steps, so one step stands for Factor lines. The helper
    // is asked for the numbers because they depend on the row count.
    const ScrollRange range = VerticalScrollRange(40000, rows);
    ASSERT_GT(range.Factor, 1);
    QScrollBar *bar = m_scroller.verticalScrollBar();
    EXPECT_EQ(bar->maximum(), range.Maximum);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(m_scroller.TopLine(), 1) << "an arrow moves one line, not one step";
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(m_scroller.TopLine(), 1 + rows);
    bar->setValue(100);
    EXPECT_EQ(m_scroller.TopLine(), 100 * range.Factor);
    bar->setValue(bar->maximum());
    // At the last step the top line is 40000 - rows, whatever the maximum times Factor would give.
    EXPECT_EQ(m_scroller.TopLine(), 40000 - rows) << "the end shows the last line";
    QTest::keyClick(&m_scroller, Qt::Key_Home);
    EXPECT_EQ(m_scroller.TopLine(), 0);
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(TextScrollerView, SelectionIsPaintedInTheHighlightColours)
{
    ramMapSetUp();
    m_scroller.SetColorHBack(QColor(0, 0, 128));
    m_scroller.SetColorBack(QColor(255, 255, 255));
    fill(5);
    m_scroller.Model().SetSelection({1, 2}, {1, 6});
    m_scroller.viewport()->repaint();
    const QImage image = m_scroller.viewport()->grab().toImage();
    const auto colourAt = [&](int row, int column) {
        const QPoint p = cell(row, column);
        // The pixel is taken one below the top of the row and not from its middle, where the
        // strokes of a letter could hide the background.
        return QColor(
            image.pixel(p.x(), m_scroller.TopMarginPixels() + row * m_scroller.LineHeight() + 1));
    };
    EXPECT_EQ(colourAt(1, 3), QColor(0, 0, 128));
    EXPECT_EQ(colourAt(1, 8), QColor(255, 255, 255));
    EXPECT_EQ(colourAt(2, 3), QColor(255, 255, 255));
}

TEST_F(TextScrollerView, MarginsAndBookmarks)
{
    m_scroller.SetMarginLeft(3);
    // The width is at least three characters and comes out even, so the exact value is not fixed
    // here.
    EXPECT_EQ(m_scroller.LeftMarginPixels() % 2, 0);
    EXPECT_GE(m_scroller.LeftMarginPixels(), 3 * m_scroller.CharWidth());
    m_scroller.SetMarginTop(1);
    EXPECT_EQ(m_scroller.TopMarginPixels(), m_scroller.LineHeight() + 2);
    fill(30);

    // A click in the left margin selects the whole line.
    QWidget *view = m_scroller.viewport();
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(2, cell(2, 0).y()));
    Range r = selection();
    EXPECT_TRUE(r.any);
    EXPECT_EQ(r.sl, 2);
    EXPECT_EQ(r.sc, 0);
    EXPECT_EQ(r.el, 3);
    EXPECT_EQ(r.ec, 0);

    // Ctrl+Shift+3 sets bookmark 3 at the last mouse place, Ctrl+3 goes there.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, cell(5, 4));
    // Moves the caret away from the clicked place, so that a bookmark at {5, 4} proves the mouse
    // place was used and not the caret.
    QTest::keyClick(&m_scroller, Qt::Key_Down);
    QTest::keyClick(&m_scroller, Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(m_scroller.Model().Bookmark(3), (ScrollPlace{5, 4}));
    QTest::keyClick(&m_scroller, Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(m_scroller.Model().CaretPlace(), (ScrollPlace{5, 4}));
    // The bookmark's symbol shows in the margin of its row, and only there.
    const QImage image = m_scroller.viewport()->grab().toImage();
    // Looks for one pixel in the row's part of the margin that differs from the margin colour, so
    // it needs no knowledge of the symbol's shape.
    const auto marked = [&](int row) {
        const int top = m_scroller.TopMarginPixels() + row * m_scroller.LineHeight();
        for (int y = top; y < top + m_scroller.LineHeight(); ++y)
            for (int x = 0; x < m_scroller.LeftMarginPixels(); ++x)
                if (QColor(image.pixel(x, y)) != m_scroller.MargLeftColor())
                    return true;
        return false;
    };
    // The image has view rows while the bookmark has a line number, so the top line is taken off
    // first.
    EXPECT_TRUE(marked(5 - m_scroller.TopLine()));
    EXPECT_FALSE(marked(4 - m_scroller.TopLine()));
    m_scroller.SetShowBookmarks(false);
    m_scroller.viewport()->repaint();
}

TEST_F(TextScrollerView, CaretKeysSelectAndCopy)
{
    fill(3);
    // From column 0 this goes to the start of the next word: over "line" and the blank, which
    // makes 5 columns.
    QTest::keyClick(&m_scroller, Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
    Range r = selection();
    EXPECT_TRUE(r.any);
    EXPECT_EQ(r.ec, 5);
    QTest::keyClick(&m_scroller, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&m_scroller, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "line 0  Start    : 007FFh\r\nline ");
}

TEST_F(TextScrollerView, TypingBeeps)
{
    int beeps = 0;
    // The handler refers to the local counter, so the old one has to be put back before the test
    // ends.
    const kit::BeepHandler old = kit::setBeepHandler([&] { ++beeps; });
    fill(2);
    QTest::keyClick(&m_scroller, Qt::Key_A);
    QTest::keyClick(&m_scroller, Qt::Key_Tab);
    QTest::keyClick(&m_scroller, Qt::Key_Backspace);
    kit::setBeepHandler(old);
    // The three keys give one beep between them, and none of them adds or removes a line.
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(m_scroller.LineCount(), 2);
}

TEST_F(TextScrollerView, IntegHeightCutsToWholeLines)
{
    // Five and a half rows and some pixels, a height not chosen to fit whole rows.
    m_scroller.resize(400, 5 * m_scroller.LineHeight() + m_scroller.LineHeight() / 2 + 20);
    m_scroller.SetIntegHeight(true);
    // Lets pending resize events run before the height is read.
    QApplication::processEvents();
    EXPECT_EQ((m_scroller.viewport()->height() - m_scroller.TopMarginPixels()) %
                  m_scroller.LineHeight(),
              0);
}

TEST_F(TextScrollerView, FontSizeChangesTheMetrics)
{
    QSignalSpy fontChanged(&m_scroller, &TTextScroller::OnFontChange);
    const int height = m_scroller.LineHeight();
    m_scroller.SetFontSize(20);
    EXPECT_GT(m_scroller.LineHeight(), height);
    EXPECT_EQ(fontChanged.count(), 1);
}

TEST_F(TextScrollerView, OverwriteModeReplacesCharactersAndBytes)
{
    fill(2);
    QSignalSpy textChanged(&m_scroller, &TTextScroller::OnTextChange);
    // The control is writable here, as ramMapSetUp was not called, so the double click turns on
    // overwrite mode. It also moves the caret, which is why the caret is set back to {0, 0} below.
    QTest::mouseDClick(m_scroller.viewport(), Qt::LeftButton, Qt::NoModifier, cell(0, 1));
    ASSERT_TRUE(m_scroller.OverWrite()) << "a double click in a writable control";
    m_scroller.Model().SetCaret({0, 0});
    QTest::keyClicks(&m_scroller, "LI");
    EXPECT_EQ(m_scroller.Model().LineText(0).substr(0, 4), "LIne");
    ASSERT_EQ(textChanged.count(), 2);
    EXPECT_EQ(textChanged.at(1).at(0).toInt(), 0);
    EXPECT_EQ(textChanged.at(1).at(1).value<char>(), 'I');
    EXPECT_EQ(textChanged.at(1).at(2).toInt(), 1);
    QTest::keyClick(&m_scroller, Qt::Key_Escape);
    EXPECT_FALSE(m_scroller.OverWrite());

    m_scroller.SetHexMode(true);
    EXPECT_EQ(m_scroller.LineCount(), 16);
    QSignalSpy hexChanged(&m_scroller, &TTextScroller::OnHexChange);
    m_scroller.SetOverWrite(true);
    m_scroller.Model().SetCaret({1, 7});
    QTest::keyClicks(&m_scroller, "9f");
    ASSERT_EQ(hexChanged.count(), 2);
    EXPECT_EQ(hexChanged.at(1).at(0).toInt(), 16);
    EXPECT_EQ(hexChanged.at(1).at(1).toInt(), 0x9F);
    EXPECT_EQ(m_scroller.Model().HexBuffer()[16], 0x9F);
}

TEST_F(TextScrollerView, FileModeTellsAMissingFile)
{
    std::string told;
    // The test's handler answers at once, where a real message box would wait for a user. It
    // refers to the local string, so it is removed right after use.
    const kit::MessageBoxHandler old =
        kit::setMessageBoxHandler([&](const kit::MessageBoxRequest &request) {
            told = request.text;
            return kit::MsgAnswer::Ok;
        });
    m_scroller.SetFileName("/no/such/file.txt");
    m_scroller.SetIsOpen(true);
    kit::setMessageBoxHandler(old);
    EXPECT_EQ(told, "File\r/no/such/file.txt\r not found");
    EXPECT_FALSE(m_scroller.IsOpen());

    const std::string name = testing::TempDir() + "/scroller_view_file.txt";
    // Binary mode writes CR LF as it stands on any platform.
    FILE *file = std::fopen(name.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("first\r\nsecond", file);
    std::fclose(file);
    m_scroller.SetFileName(name);
    m_scroller.SetIsOpen(true);
    EXPECT_TRUE(m_scroller.IsOpen());
    // The second line has no line end and counts all the same.
    EXPECT_EQ(m_scroller.LineCount(), 2);
    m_scroller.SetIsOpen(false);
    EXPECT_EQ(m_scroller.LineCount(), 0);
    std::remove(name.c_str());
}

} // namespace
} // namespace editor
