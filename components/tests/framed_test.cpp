// The framed base and the FIFO field: frame widths and bands, the queue's capacity, the part of
// the text that fits, and the field's typing, read-only state and caret.
#include "components/framed/fifo_text.h"
#include "components/framed/frame_geometry.h"
#include "components/framed/qt/fifo.h"
#include "components/framed/qt/rahmen.h"
#include "components/framed/qt/tcolor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>

namespace kit {
namespace {

// Shared by the tests that need widgets. Qt allows one application per process and refers to argc
// and argv for its whole life, hence the statics.
QApplication &app()
{
    static int argc = 1;
    static char name[] = "framed_test";
    static char *argv[] = {name, nullptr};
    static QApplication *instance = QApplication::instance()
                                        ? static_cast<QApplication *>(QApplication::instance())
                                        : new QApplication(argc, argv);
    return *instance;
}

// The free function and the setters of both widths must agree: too large a value becomes 5 and a
// negative one 0, and the getter returns the held value.
TEST(FrameGeometry, WidthsAreHeldWithin0To5)
{
    const struct {
        int in, out;
    } cases[] = {{9, 5}, {-1, 0}, {0, 0}, {3, 3}, {5, 5}, {6, 5}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(clampFrameWidth(c.in), c.out);
    }
    app();
    TRahmen frame;
    frame.setBevWidth(9);
    EXPECT_EQ(frame.BevWidth(), 5);
    frame.setBordWidth(-1);
    EXPECT_EQ(frame.BordWidth(), 0);
}

// Each bevel that is not bvNone takes the bevel width and the border takes its own, each as one
// band. In the second case that is 2 + 2 + 2 = 6 on every side and three bands; in the third the
// bevel width of 2 counts for nothing because both bevels are off. A side switched off takes no
// room, so with the first flag false the left edge stays at 0. The bands are still planned when
// all sides are off.
TEST(FrameGeometry, BandsShrinkTheInnerArea)
{
    const struct {
        TBevelCut out, in;
        int bev, bord;
        FrameSides sides;
        FrameRect inner;
        std::size_t bands;
    } cases[] = {
        {TBevelCut::bvRaised, TBevelCut::bvNone, 2, 2, {}, {4, 4, 196, 96}, 2},
        {TBevelCut::bvRaised, TBevelCut::bvLowered, 2, 2, {}, {6, 6, 194, 94}, 3},
        {TBevelCut::bvNone, TBevelCut::bvNone, 2, 0, {}, {0, 0, 200, 100}, 0},
        {TBevelCut::bvRaised,
         TBevelCut::bvRaised,
         5,
         5,
         {false, false, false, false},
         {0, 0, 200, 100},
         3},
        {TBevelCut::bvRaised,
         TBevelCut::bvNone,
         2,
         2,
         {false, true, true, true},
         {0, 4, 196, 96},
         2},
    };
    for (const auto &c : cases) {
        const FramePlan plan = planFrame(200, 100, c.out, c.in, c.bev, c.bord, c.sides);
        EXPECT_EQ(plan.inner, c.inner);
        EXPECT_EQ(plan.bands.size(), c.bands);
    }
}

// Bands run from the outside in, so index 0 is the outer raised bevel and index 1 the lowered one
// within it.
TEST(FrameGeometry, RaisedIsLightTopLeftLoweredTheOtherWay)
{
    const FramePlan raised = planFrame(50, 50, TBevelCut::bvRaised, TBevelCut::bvLowered, 2, 0, {});
    ASSERT_EQ(raised.bands.size(), 2u);
    EXPECT_EQ(raised.bands[0].topLeftColor, clBtnHighlight);
    EXPECT_EQ(raised.bands[0].bottomRightColor, clBtnShadow);
    EXPECT_EQ(raised.bands[1].topLeftColor, clBtnShadow);
    EXPECT_EQ(raised.bands[1].bottomRightColor, clBtnHighlight);
    // The light part is one L-shaped polygon along the top and left sides. It is cut slantwise at
    // the two far corners, from (50, 0) to (48, 2) and from (2, 48) to (0, 50), where the other
    // colour's part meets it.
    const FramePoint topLeft[] = {{0, 0}, {50, 0}, {48, 2}, {2, 2}, {2, 48}, {0, 50}};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(raised.bands[0].topLeft[i], topLeft[i]);
}

// Bevels are set as well, to show that they paint nothing once their sides are off. Three corners
// and the middle are looked at, because a band left over would show at the edge first.
TEST(FrameGeometry, SidesOffLetTheFillCoverTheControl)
{
    app();
    TRahmen frame;
    frame.resize(40, 20);
    frame.setBevelIn(TBevelCut::bvRaised);
    frame.setBordLeft(false);
    frame.setBordTop(false);
    frame.setBordRight(false);
    frame.setBordBottom(false);
    frame.setColBgnd(clRed);
    const QImage image = frame.grab().toImage();
    for (const QPoint p : {QPoint(0, 0), QPoint(39, 19), QPoint(20, 10), QPoint(0, 19)})
        EXPECT_EQ(image.pixelColor(p), QColor(255, 0, 0)) << p.x() << "," << p.y();
    EXPECT_EQ(frame.workingRect(), (FrameRect{0, 0, 40, 20}));
}

// The first three calls set what a new frame already has, and so must cost nothing. Requests are
// counted instead of paint events because Qt merges several updates into one painting.
TEST(FrameGeometry, EverySetterRepaintsOnlyOnAChange)
{
    app();
    TRahmen frame;
    const int before = frame.repaintRequests();
    frame.setBevelOut(TBevelCut::bvRaised);
    frame.setBevWidth(2);
    frame.setColBgnd(clBtnFace);
    EXPECT_EQ(frame.repaintRequests(), before);
    frame.setBevelOut(TBevelCut::bvLowered);
    frame.setBordTop(false);
    EXPECT_EQ(frame.repaintRequests(), before + 2);
}

TEST(FifoText, KeepsTheNewest254Characters)
{
    FifoText fifo;
    // An empty queue answers with NUL, so a caller need not ask for the size first.
    EXPECT_EQ(fifo.last(), '\0');
    // The letters start at 'a' and go round, so after one more character the front must be 'b':
    // the oldest was dropped, not the newest.
    for (int i = 0; i < 254; ++i)
        fifo.append(static_cast<char>('a' + i % 26));
    EXPECT_EQ(fifo.text().size(), 254u);
    fifo.append('!');
    EXPECT_EQ(fifo.text().size(), 254u);
    EXPECT_EQ(fifo.text().front(), 'b');
    EXPECT_EQ(fifo.last(), '!');
}

// Assigning does not cut down to the capacity as appending does. A text of 254 or more loses one
// character and keeps the rest, so 300 leaves 299, while 253 stays whole.
TEST(FifoText, AssigningDropsAtMostOneCharacter)
{
    const struct {
        std::size_t length, kept;
    } cases[] = {{300, 299}, {254, 253}, {253, 253}, {0, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.length);
        FifoText fifo;
        fifo.assign(std::string(c.length, 'x'));
        EXPECT_EQ(fifo.text().size(), c.kept);
    }
    FifoText fifo;
    // Built from a count, because the literal "\0" would be taken as an empty text.
    fifo.assign(std::string(1, '\0'));
    fifo.dropLoneNul();
    EXPECT_TRUE(fifo.text().empty());
}

// The blank for the caret is part of the width. With 10 per character, 35 holds three: "ef" and
// the blank. If not even the blank fits, or the width is negative, nothing is shown.
TEST(FifoText, ShowsTheTailThatFitsWithTheCaretBlank)
{
    // A fixed measure in place of a font, so the results do not depend on the machine.
    const auto tenEach = [](std::string_view s) { return static_cast<int>(s.size()) * 10; };
    const struct {
        const char *text;
        int width;
        const char *shown;
    } cases[] = {
        {"abcdef", 35, "ef "}, {"abcdef", 100, "abcdef "}, {"", 10, " "},
        {"abc", 0, ""},        {"abc", -20, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(visibleTail(c.text, c.width, tenEach), c.shown);
    }
}

// The event belongs to typing alone: three keys give three calls, and neither setText nor
// setTextChar is meant to look like the user.
TEST(FiFoField, TypingAppendsAndTellsTheOwner)
{
    app();
    TFiFo field;
    int changes = 0;
    field.setOnChange([&](QWidget &) { ++changes; });
    QTest::keyClicks(&field, "ab");
    QTest::keyClick(&field, Qt::Key_Backspace); // typed as a character, never deletes
    EXPECT_EQ(field.Text(), std::string("ab\b"));
    EXPECT_EQ(changes, 3);
    field.setText("xyz"); // not a typed character: no change event
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(field.TextChar(), 'z');
    // Appends to the text although TextChar() only reads the last character; it does not replace
    // the 'z'.
    field.setTextChar('!');
    EXPECT_EQ(field.Text(), "xyz!");
}

// Read-only shuts out the keyboard but not the program, so setTextChar still puts its character
// in.
TEST(FiFoField, ReadOnlyTakesNoTypingNoFocusAndShowsNoCaret)
{
    app();
    TFiFo field;
    field.setReadOnly(true);
    QTest::keyClicks(&field, "ab");
    EXPECT_TRUE(field.Text().empty());
    EXPECT_EQ(field.focusPolicy(), Qt::NoFocus);
    field.setTextChar('m');
    // Painting works out the shown text and the caret, so it has to come before they are asked
    // for. The blank stays at the end even without a caret.
    field.grab();
    EXPECT_FALSE(field.caretShown());
    EXPECT_EQ(field.shownText(), "m ");
}

TEST(FiFoField, ALongTextShowsItsLastCharacters)
{
    app();
    TFiFo field;
    field.setText(std::string(100, 'a') + "XYZ");
    field.grab();
    const std::string &shown = field.shownText();
    // Stops the test here if the text is too short, since size() - 4 below is unsigned and would
    // wrap round to a huge number.
    ASSERT_GE(shown.size(), 4u);
    EXPECT_LT(shown.size(), 100u);
    // The fourth character is the blank kept for the caret.
    EXPECT_EQ(shown.substr(shown.size() - 4), "XYZ ");
}

TEST(FiFoField, FocusShowsTheCaret)
{
    app();
    TFiFo field;
    field.show();
    field.activateWindow();
    field.setFocus();
    // Some platforms never give a window the focus; the test is then skipped, not failed.
    if (!QTest::qWaitForWindowActive(&field) || !field.hasFocus())
        GTEST_SKIP() << "no focus on this platform";
    field.setText("ab");
    field.grab();
    EXPECT_TRUE(field.caretShown());
    field.clearFocus();
    // The caret state is that of the last painting, so the loss of focus needs a new one.
    field.grab();
    EXPECT_FALSE(field.caretShown());
}

// Red is in the lowest byte and blue in the highest: 0x0000FF is pure red and 0x800000 a dark
// blue. System colours such as clBtnFace carry no such value and are looked up in the palette
// given, here its Button role.
TEST(TColorMapping, PlainColoursAreBgr)
{
    app();
    EXPECT_EQ(toQColor(0x0000FF, QPalette()), QColor(255, 0, 0));
    EXPECT_EQ(toQColor(0x800000, QPalette()), QColor(0, 0, 128));
    EXPECT_EQ(fromQColor(QColor(255, 255, 0)), clYellow);
    QPalette palette;
    palette.setColor(QPalette::Button, QColor(1, 2, 3));
    EXPECT_EQ(toQColor(clBtnFace, palette), QColor(1, 2, 3));
}

} // namespace
} // namespace kit
