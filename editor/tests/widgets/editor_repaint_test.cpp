// Partial repainting: what each scroll, edit, caret move and selection change asks to paint,
// and that the window, painted piece by piece, equals a whole repaint of the same state.
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <functional>

#include "editor/tests/widgets/editor_widget_fixture.h"

namespace editor::testing {
namespace {

// Collects the regions of the paint events a widget gets.
class PaintRecorder : public QObject {
public:
    // The destructor uses the pointer again, so the widget must outlive its recorder.
    explicit PaintRecorder(QWidget *widget) : m_widget(widget) { widget->installEventFilter(this); }
    ~PaintRecorder() override { m_widget->removeEventFilter(this); }
    // A union in the widget's own coordinates: it tells where was painted, not how often or in
    // what order.
    QRegion region;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent *>(event)->region();
        // False passes the event on to the widget. True would swallow the paint and leave the old
        // pixels standing.
        return false;
    }

private:
    QWidget *m_widget;
};

// The client area as the window holds it (the pieces painted so far), not painted afresh.
QImage shownClient(TTextFileEditorView &view)
{
    settle();
    QWidget *window = view.window();
    const QPoint at = view.viewport()->mapTo(window, QPoint(0, 0));
    // Copies pixels from the screen without a paint event, so anything a partial repaint forgot is
    // still in the picture. The position is relative to the window, hence the mapTo above.
    const QPixmap shot = window->screen()->grabWindow(
        window->winId(), at.x(), at.y(), view.viewport()->width(), view.viewport()->height());
    return shot.toImage().convertToFormat(QImage::Format_RGB32);
}

// Returns 0 only for equal pictures. Pictures of different size give the area plus one, which is
// above 0 even when the first is empty. The first four differing pixels are reported as failures
// of their own; the rest are just counted.
int differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return a.width() * a.height() + 1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                if (count < 4)
                    ADD_FAILURE() << "pixel " << x << "," << y << std::hex << " shown "
                                  << a.pixel(x, y) << " whole " << b.pixel(x, y);
                ++count;
            }
    return count;
}

std::string sourceLines(int count)
{
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += (i > 1 ? "\n" : "") + std::string("  x") + std::to_string(i) +
                " := x + 1; // step " + std::string(40, 'a' + i % 26);
    return text;
}

class EditorRepaintTest : public EditorViewTest {
protected:
    // The base sets up the view, so it must run first. 200 lines are far more than the window
    // holds, which leaves room for scrolls, jumps and page downs.
    void SetUp() override
    {
        EditorViewTest::SetUp();
        setText(sourceLines(200));
    }

    // What the control asks to paint while the action runs (paints already due run first).
    QRegion paintedBy(const std::function<void()> &action)
    {
        settle();
        // Created after the first settle and gone on return, so it sees the action's paints alone.
        PaintRecorder recorder(view->viewport());
        action();
        // A widget's update() only queues its paint, so without this run of the event loop the
        // region would still be empty or incomplete.
        settle();
        return recorder.region;
    }

    int rows() const { return view->VisibleLineCount(); }
    int lh() const { return view->LineHeight(); }
    // The right edge of the last whole column, which may lie left of the viewport's edge. A margin
    // of 16 and 40 columns of 8 pixels give 336.
    int textRight() const
    {
        return view->LeftMargin() + view->VisibleColumnCount() * view->CharWidth();
    }
    // Rows first..last across the whole client width (an edited or selected line).
    QRect rowsRect(int first, int last) const
    {
        // Takes rows of the view counted from 1, not lines of the text; the two agree only while
        // the first visible line is 1. With a line height of 16, rows 3 to 4 start at y 32 and are
        // 32 high.
        return QRect(0, (first - 1) * lh(), view->viewport()->width(), (last - first + 1) * lh());
    }
    // The insert caret's bar before a line's column.
    QRect caretCell(int line, int column) const
    {
        return QRect(view->LeftMargin() +
                         (column - 1 - view->Model().HScroll()) * view->CharWidth(),
                     (line - view->FirstVisibleLine()) * lh(), 2, lh());
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(view->viewport(), k, mods);
    }
};

TEST_F(EditorRepaintTest, ScrollingByALineOrAColumnPaintsOnlyWhatItUncovers)
{
    view->MoveCaretTo(3, 5);
    view->ScrollToLine(20);
    QScrollBar *v = view->verticalScrollBar();
    QScrollBar *h = view->horizontalScrollBar();
    const int cw = view->CharWidth();
    const int left = view->LeftMargin();
    // The cases run in order on one view: "column left" has a column to go back to because "column
    // right" ran before it. Each rectangle is the strip that comes into view, on the side the
    // scroll moves towards: going down uncovers the last rows, going right the last column. The
    // strips end at textRight, as beyond it there is only background.
    struct Case {
        const char *name;
        std::function<void()> action;
        QRect painted;
    } cases[] = {
        {"line down", [&] { v->triggerAction(QAbstractSlider::SliderSingleStepAdd); },
         QRect(0, (rows() - 1) * lh(), textRight(), lh())},
        {"line up", [&] { v->triggerAction(QAbstractSlider::SliderSingleStepSub); },
         QRect(0, 0, textRight(), lh())},
        {"column right", [&] { h->triggerAction(QAbstractSlider::SliderSingleStepAdd); },
         QRect(textRight() - cw, 0, cw, rows() * lh())},
        {"column left", [&] { h->triggerAction(QAbstractSlider::SliderSingleStepSub); },
         QRect(left, 0, cw, rows() * lh())},
        {"three lines down", [&] { view->ScrollToLine(view->FirstVisibleLine() + 3); },
         QRect(0, (rows() - 3) * lh(), textRight(), 3 * lh())},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int top = view->FirstVisibleLine();
        const QRegion painted = paintedBy(c.action);
        EXPECT_EQ(painted, QRegion(c.painted))
            << "top " << top << " -> " << view->FirstVisibleLine();
    }
}

TEST_F(EditorRepaintTest, WholeRepaintWhenOnePendsOrBothDirectionsChange)
{
    const QRegion whole(view->viewport()->rect());
    // A colour change asks for everything; a scroll before the paint does not narrow it.
    EXPECT_EQ(paintedBy([&] {
                  view->SetColour(&EditorColours::TextColor, 0x00000080);
                  view->ScrollToLine(5);
              }),
              whole);
    // A jump that moves both the lines and the columns.
    EXPECT_EQ(paintedBy([&] { view->MoveCaretTo(150, 70); }), whole);
    // Shows that the jump moved the columns as well as the lines; a purely vertical jump would not
    // test what is meant here.
    EXPECT_GT(view->Model().HScroll(), 0);
    // A page down right after an edit that changed every row repaints every row (the
    // partial row at the bottom is background, the margin beside it too).
    view->MoveCaretTo(150, 1);
    settle();
    const QRegion painted = paintedBy([&] {
        // All three actions run before any paint, so the page down meets the repaint of all rows
        // that Return has queued. Shifting the old pixels then would carry stale rows along.
        view->MoveCaretTo(view->FirstVisibleLine(), 1);
        key(Qt::Key_Return);
        key(Qt::Key_PageDown);
    });
    // Subtracts the painted region from the text area: nothing of the text may be missing, while
    // painting more than that is allowed.
    EXPECT_TRUE((QRegion(0, 0, textRight(), rows() * lh()) - painted).isEmpty());
}

TEST_F(EditorRepaintTest, AnEditPaintsItsLineOrFromItDownWhenLinesMove)
{
    view->MoveCaretTo(3, 4);
    settle();
    // The caret cells lie on the line too.
    EXPECT_EQ(paintedBy([&] { typeText(view->viewport(), "Q"); }).boundingRect(), rowsRect(3, 3));
    EXPECT_EQ(paintedBy([&] { key(Qt::Key_Backspace); }).boundingRect(), rowsRect(3, 3));
    // A new line moves every line below it.
    EXPECT_EQ(paintedBy([&] { key(Qt::Key_Return); }).boundingRect(), rowsRect(3, rows()));
    // An edit made on the model directly repaints the same way.
    EXPECT_EQ(paintedBy([&] { view->Model().InsertText("zz"); }).boundingRect(), rowsRect(4, 4));
}

TEST_F(EditorRepaintTest, CaretAndSelectionPaintOnlyTheCellsAndLinesInvolved)
{
    view->MoveCaretTo(2, 3);
    settle();
    const QRect before = caretCell(2, 3);
    const QRegion moved = paintedBy([&] { key(Qt::Key_Right); });
    // Compares the exact region, not its bounds: two narrow bars, the old cell and the new one,
    // and nothing of the text between or beside them.
    EXPECT_EQ(moved, QRegion(before) + QRegion(caretCell(2, 4)));
    struct Case {
        const char *name;
        Qt::Key key;
        QRect painted;
    } cases[] = {
        {"down from line 2", Qt::Key_Down, rowsRect(2, 3)},
        {"down again", Qt::Key_Down, rowsRect(3, 4)},
        {"right on line 4", Qt::Key_Right, rowsRect(4, 4)},
        {"back up", Qt::Key_Up, rowsRect(3, 4)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(paintedBy([&] { key(c.key, Qt::ShiftModifier); }).boundingRect(), c.painted);
    }
    // Dropping the selection repaints its lines.
    EXPECT_EQ(paintedBy([&] { key(Qt::Key_Left); }).boundingRect(), rowsRect(2, 3));
    // A mark repaints the lines from the one it leaves to the one it goes to.
    view->SetBookmarkAt(1, 6, 1);
    settle();
    EXPECT_EQ(paintedBy([&] { view->SetBookmarkAt(1, 8, 1); }), QRegion(rowsRect(6, 8)));
}

TEST_F(EditorRepaintTest, TheBlinkingCaretPaintsOnlyItsCell)
{
    QApplication::setCursorFlashTime(100); // a phase every 50 ms
    view->MoveCaretTo(4, 7);               // restarts the blinking
    settle();
    // 120 ms hold two phase changes of 50 ms, so the caret is painted at least once on a machine
    // that keeps time.
    const QRegion painted = paintedBy([] { QTest::qWait(120); });
    EXPECT_FALSE(painted.isEmpty());
    EXPECT_EQ(painted, QRegion(caretCell(4, 7)));
    // Hold the caret in its phase: a blink between the two pictures would differ by itself.
    for (QTimer *timer : view->findChildren<QTimer *>())
        timer->stop();
    EXPECT_EQ(differingPixels(shownClient(*view), grabClient(*view)), 0);
}

TEST_F(EditorRepaintTest, PiecewisePaintingEqualsAWholeRepaint)
{
    view->SetFileName("unit.pas");
    // Comments need a colour of their own: typing "{" then changes the look of lines below that
    // were not edited, and a forgotten repaint there becomes visible.
    view->SetColour(&EditorColours::CmtColor, 0x00008000);
    view->SetShowBookmarks(true);
    view->SetShowErrormarks(true);
    QScrollBar *v = view->verticalScrollBar();
    QScrollBar *h = view->horizontalScrollBar();
    // The steps share one view and build on each other: typing over the selection needs the
    // selection made earlier, and "undo" takes back the deleted line. Moving or removing a step
    // changes what the later ones test.
    struct Step {
        const char *name;
        std::function<void()> action;
    } steps[] = {
        {"line down", [&] { v->triggerAction(QAbstractSlider::SliderSingleStepAdd); }},
        {"two lines down",
         [&] {
             // Two scrolls in one turn: the second comes before the strip uncovered by the first
             // is painted, so that strip has to move along with the pixels.
             v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
             v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
         }},
        {"caret into the view", [&] { view->MoveCaretTo(6, 8); }},
        {"typing", [&] { typeText(view->viewport(), "abc"); }},
        {"new line", [&] { key(Qt::Key_Return); }},
        {"joining lines", [&] { key(Qt::Key_Backspace); }},
        {"opening a comment", [&] { typeText(view->viewport(), "{"); }},
        {"selecting down",
         [&] {
             key(Qt::Key_Down, Qt::ShiftModifier);
             key(Qt::Key_Down, Qt::ShiftModifier);
             key(Qt::Key_End, Qt::ShiftModifier);
         }},
        {"scroll with a selection",
         [&] { v->triggerAction(QAbstractSlider::SliderSingleStepSub); }},
        {"typing over the selection", [&] { typeText(view->viewport(), "}"); }},
        {"columns right",
         [&] {
             // The same for columns, and it leaves the following step a column to go back to.
             h->triggerAction(QAbstractSlider::SliderSingleStepAdd);
             h->triggerAction(QAbstractSlider::SliderSingleStepAdd);
         }},
        {"column left", [&] { h->triggerAction(QAbstractSlider::SliderSingleStepSub); }},
        {"marks",
         [&] {
             view->SetBookmarkAtCaret(3);
             // Counted from the first visible line, so the mark is in the third row and is carried
             // along when the next step scrolls.
             view->SetErrorMarkAt(0, view->FirstVisibleLine() + 2, 1);
         }},
        {"marks scrolled a line", [&] { v->triggerAction(QAbstractSlider::SliderSingleStepAdd); }},
        {"deleting a line", [&] { view->ProcessCommand(13); }}, // ccDelLine
        {"undo", [&] { view->Undo(); }},
        {"caret right after a scroll",
         [&] {
             // The caret's old bar is shifted with the pixels before the caret moves on. Clearing
             // it at its place from before the scroll would leave a stray bar behind.
             h->triggerAction(QAbstractSlider::SliderSingleStepSub);
             key(Qt::Key_Right);
         }},
        {"page down", [&] { key(Qt::Key_PageDown); }},
        {"scroll then type",
         [&] {
             // An edit on top of a scroll that is not painted yet: both the uncovered row and the
             // caret's line must end up right.
             v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
             typeText(view->viewport(), "q");
         }},
        {"to the end", [&] { key(Qt::Key_End, Qt::ControlModifier); }},
        {"inserting several lines", [&] { view->InsertText("one\ntwo {\nthree } four"); }},
        {"undoing them", [&] { view->Undo(); }},
        {"selecting everything", [&] { view->SelectWholeText(false); }},
        {"dropping the selection", [&] { view->DropSelection(); }},
        {"dragging a selection below the view",
         [&] {
             // The press lands in the middle of the first row, 30 pixels right of the margin, so
             // the drag runs over the whole height of the view.
             QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                               QPoint(view->LeftMargin() + 30, lh() / 2));
             const QPoint below(40, view->viewport()->height() + 20);
             QMouseEvent move(QEvent::MouseMove, below, view->viewport()->mapToGlobal(below),
                              Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(view->viewport(), &move);
             QTest::qWait(200); // the selection grows line by line
             // Ends the drag, so the selection has stopped growing when the two pictures are
             // taken.
             QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, below);
         }},
        {"another language", [&] { view->SetFileName("unit.asm"); }},
        {"the language back", [&] { view->SetFileName("unit.pas"); }},
        {"a wider margin", [&] { view->SetLeftMargin(24); }},
        {"a larger font",
         [&] {
             QFont font = testFont();
             // Line height and character width follow the font, so rows and columns all fall on
             // new places and old pixels cannot be reused.
             font.setPixelSize(16);
             view->SetFixedFont(font);
         }},
        {"word wrap",
         [&] {
             view->SetWordWrap(true);
             // Brings the caret to the second visible line, so that the typing of the next step is
             // in view.
             view->MoveCaretTo(view->FirstVisibleLine() + 1, 3);
         }},
        {"typing that wraps anew", [&] { typeText(view->viewport(), "wrap me again "); }},
        {"a new text",
         [&] {
             // The text is replaced on the model directly, and Changed() follows on the view
             // before the pictures are compared.
             view->Model().NewText();
             view->Changed();
         }},
        {"focus away and back",
         [&] {
             view->clearFocus();
             // Paints the state without focus before the focus returns; without this the two
             // changes could merge into one paint and the way through the unfocused look would go
             // untested.
             settle();
             view->setFocus();
         }},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.action();
        // Kept in a variable so that the screen is read before the whole repaint is made for
        // comparison.
        const QImage shown = shownClient(*view);
        EXPECT_EQ(differingPixels(shown, grabClient(*view)), 0);
    }
}

TEST_F(EditorRepaintTest, TheOtherPaneOfASplitFollowsPiecewise)
{
    TTextFileEditorView other;
    other.SetFixedFont(testFont());
    other.resize(300, 200);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    // From here on both widgets show one text, each with its own size and scroll position.
    other.AttachToEditor(*view);
    // Gives the panes different first lines, so a row number computed for one would be wrong for
    // the other.
    other.ScrollToLine(5);
    settle();
    struct Step {
        const char *name;
        std::function<void()> action;
    } steps[] = {
        {"typing in a line both show",
         [&] {
             view->MoveCaretTo(7, 3);
             typeText(view->viewport(), "xyz");
         }},
        {"a new line above the other's top",
         [&] {
             view->MoveCaretTo(2, 1);
             key(Qt::Key_Return);
         }},
        {"a line deleted in view",
         [&] {
             view->MoveCaretTo(8, 1);
             view->ProcessCommand(13);
         }},
        {"the other scrolls", [&] { other.ScrollToLine(other.FirstVisibleLine() + 1); }},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.action();
        settle();
        // Both panes are compared after each step, since an edit made through one must be painted
        // in both, while a scroll of one must leave the other as it was.
        EXPECT_EQ(differingPixels(shownClient(other), grabClient(other)), 0);
        EXPECT_EQ(differingPixels(shownClient(*view), grabClient(*view)), 0);
    }
}

} // namespace
} // namespace editor::testing
