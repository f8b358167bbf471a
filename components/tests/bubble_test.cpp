// The information bubble: its limits, lines and place, the tracker's decisions from the pointer,
// and the bubble shown over a parent after the delay and hidden by movement, leaving and keys.
#include "components/bubble/bubble_logic.h"
#include "components/bubble/qt/bit_win.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

namespace kit {
namespace {

// The statics last to the end of the process because QApplication keeps references to argc and
// argv. An instance that already exists is taken over, since Qt allows one per process.
QApplication &app()
{
    static int argc = 1;
    static char name[] = "bubble_test";
    static char *argv[] = {name, nullptr};
    static QApplication *instance = QApplication::instance()
                                        ? static_cast<QApplication *>(QApplication::instance())
                                        : new QApplication(argc, argv);
    return *instance;
}

// The delay is held within 60 to 10000, the horizontal offset within 50 either way and the
// vertical one within 20. The setters must store the held value, so a wild setting is read back
// already cut: 20 comes back as 60.
TEST(BubbleLogic, SettingsAreHeldWithinTheirLimits)
{
    EXPECT_EQ(clampShowDelay(20), 60);
    EXPECT_EQ(clampShowDelay(20000), 10000);
    EXPECT_EQ(clampShowDelay(1000), 1000);
    EXPECT_EQ(clampOffSetX(80), 50);
    EXPECT_EQ(clampOffSetX(-80), -50);
    EXPECT_EQ(clampOffSetY(-30), -20);
    EXPECT_EQ(clampOffSetY(30), 20);
    // A widget needs the QApplication first, while the pure functions above do not.
    app();
    TBitWin bubble;
    EXPECT_EQ(bubble.ShowDelay(), 2000);
    EXPECT_EQ(bubble.Info(), "Hallo");
    EXPECT_EQ(bubble.Color(), 0x80FFFF);
    bubble.setShowDelay(20);
    bubble.setOffSetX(80);
    bubble.setOffSetY(-30);
    EXPECT_EQ(bubble.ShowDelay(), 60);
    EXPECT_EQ(bubble.OffSetX(), 50);
    EXPECT_EQ(bubble.OffSetY(), -20);
}

// The mark ^M turns into CR LF only in a text longer than two characters, so a text that is just
// "^M" stays as it is and counts as one line. A break at the very end opens one more, empty line:
// "x^My^M" gives three.
TEST(BubbleLogic, CaretMBreaksLinesInTextsOfMoreThanTwoCharacters)
{
    const struct {
        const char *in, *stored;
        std::size_t lines;
    } cases[] = {{"a^Mb", "a\r\nb", 2},
                 {"^M", "^M", 1},
                 {"one", "one", 1},
                 {"x^My^M", "x\r\ny\r\n", 3},
                 {"a\r\nb^Mc", "a\r\nb\r\nc", 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.in);
        std::string info = c.in;
        expandLineMarks(info);
        EXPECT_EQ(info, c.stored);
        EXPECT_EQ(bubbleLines(info).size(), c.lines);
    }
    app();
    TBitWin bubble;
    bubble.setInfo("a^Mb");
    EXPECT_EQ(bubble.Info(), "a\r\nb");
    // The window is as high as its lines and nothing more, so an added margin would fail here.
    EXPECT_EQ(bubble.window().height(), 2 * bubble.window().lineHeight());
}

// The origin names the edge of the bubble that lies on the given point. For bwhRight and bwvTop
// with offsets 5 and 8, left is 100 - 40 + 5 = 65 and top is 50 - 8 = 42: a positive horizontal
// offset moves right, a positive vertical one moves up.
TEST(BubbleLogic, PlaceFollowsTheOriginAndOffsets)
{
    const struct {
        TbsOriginH h;
        TbsOriginV v;
        int offX, offY;
        FrameRect place;
    } cases[] = {
        {TbsOriginH::bwhLeft, TbsOriginV::bwvTop, 0, 0, {100, 50, 140, 70}},
        {TbsOriginH::bwhLeft, TbsOriginV::bwvBottom, 0, 0, {100, 30, 140, 50}},
        {TbsOriginH::bwhCenter, TbsOriginV::bwvCenter, 0, 0, {80, 40, 120, 60}},
        {TbsOriginH::bwhRight, TbsOriginV::bwvTop, 5, 8, {65, 42, 105, 62}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(placeBubble({100, 50}, 40, 20, c.h, c.v, c.offX, c.offY), c.place);
    EXPECT_EQ(multiLineWidth(10, 6), 86);
    EXPECT_EQ(multiLineWidth(0, 1), 10);
}

// Each call hands the tracker one observation and gets back what the caller must do; the tracker
// itself shows nothing. The steps build on each other, so their order matters.
TEST(BubbleTracker, OffersAfterRestAndHidesOnMovementLeavingAndInput)
{
    using A = BubbleTracker::Action;
    BubbleTracker t;
    EXPECT_EQ(t.idle(true, {5, 5}), A::None); // first sight: remembered
    EXPECT_EQ(t.idle(true, {5, 5}), A::StartTimer);
    EXPECT_EQ(t.idle(true, {5, 5}), A::None); // the delay has not passed
    t.delayElapsed();
    EXPECT_EQ(t.idle(true, {5, 5}), A::Offer);
    // The caller reports back whether the offer led to a bubble. The next movement gives Hide only
    // because of this call.
    t.setShown(true);
    EXPECT_EQ(t.idle(true, {5, 5}), A::None); // nothing more until the pointer moves
    EXPECT_EQ(t.idle(true, {6, 5}), A::Hide); // one pixel hides it
    EXPECT_FALSE(t.timerRunning());
    t.delayElapsed(); // a stale tick counts for nothing
    // The call that hid the bubble also took in the new position, so no further first-sight round
    // is needed here.
    EXPECT_EQ(t.idle(true, {6, 5}), A::StartTimer);
    EXPECT_EQ(t.idle(true, {6, 5}), A::None); // a whole new delay first
    t.delayElapsed();
    EXPECT_EQ(t.idle(true, {6, 5}), A::Offer);
    t.setShown(true);
    // Leaving the parent asks for a notice to the owner, whereas movement inside it gave the plain
    // Hide.
    EXPECT_EQ(t.idle(false, {600, 5}), A::HideNotify);
    EXPECT_EQ(t.idle(false, {600, 5}), A::None);
    EXPECT_EQ(t.input(), A::None); // nothing shown
    // Coming back to the spot it left starts the delay at once.
    EXPECT_EQ(t.idle(true, {6, 5}), A::StartTimer);
    t.delayElapsed();
    EXPECT_EQ(t.idle(true, {6, 5}), A::Offer);
    t.setShown(true);
    // Input clears the shown state by itself, with no setShown(false) from the caller.
    EXPECT_EQ(t.input(), A::HideNotify);
    EXPECT_FALSE(t.shown());
}

struct BubbleFixture : testing::Test {
    // Members are initialised in the order of declaration, so this one has to stay above parent
    // and bubble.
    QApplication &application = app(); // before any widget
    QWidget parent;
    TBitWin bubble;
    QPoint pointer;
    int shows = 0, hides = 0;
    bool answer = true;
    BubbleFixture()
    {
        parent.resize(300, 200);
        parent.show();
        bubble.setParentControl(&parent);
        // The lowest delay allowed, to keep the tests short.
        bubble.setShowDelay(60);
        // The test moves this member instead of the real cursor; it is read anew at each call.
        bubble.setPointerSource([this] { return pointer; });
        bubble.setActiveSource([] { return true; });
        // Position, text and the decision come in by reference, and the owner may change all
        // three. Here the place is moved 10 down, from (40, 30) to (40, 40) within the parent.
        bubble.setOnShow([this](TBitWin &, QPoint &position, std::string &info, bool &show) {
            ++shows;
            info = "f(a, b)";
            position += QPoint(0, 10);
            show = answer;
        });
        bubble.setOnHide([this](TBitWin &) { ++hides; });
        pointer = parent.mapToGlobal(QPoint(40, 30));
    }
    // Runs the event loop while waiting, so the timers can fire. It gives false after two seconds
    // without a bubble.
    bool waitShown()
    {
        return QTest::qWaitFor([this] { return bubble.bubbleShown(); }, 2000);
    }
};

TEST_F(BubbleFixture, ShowsAfterTheDelayWhereTheOwnerSays)
{
    bubble.setOriginVert(TbsOriginV::bwvBottom);
    ASSERT_TRUE(waitShown());
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(bubble.Info(), "f(a, b)");
    const QPoint at = parent.mapToGlobal(QPoint(40, 40));
    EXPECT_EQ(bubble.window().geometry().left(), at.x());
    // QRect::bottom() is the last row inside the rectangle, one less than the edge, hence the 1
    // added.
    EXPECT_EQ(bubble.window().geometry().bottom() + 1, at.y());
    // More than three delays long, so a repeated offer would be counted.
    QTest::qWait(200);
    EXPECT_EQ(shows, 1); // at rest nothing more is offered
}

TEST_F(BubbleFixture, MovingOnePixelHidesWithoutTellingLeavingTells)
{
    ASSERT_TRUE(waitShown());
    pointer += QPoint(1, 0);
    // Called directly so that the result can be checked at once, without waiting for the bubble's
    // own timing.
    bubble.idle();
    EXPECT_FALSE(bubble.bubbleShown());
    EXPECT_EQ(hides, 0);
    ASSERT_TRUE(waitShown());
    EXPECT_EQ(shows, 2);
    // The parent is 300 wide, so 400 lies outside it.
    pointer = parent.mapToGlobal(QPoint(400, 30));
    bubble.idle();
    EXPECT_FALSE(bubble.bubbleShown());
    EXPECT_EQ(hides, 1);
}

TEST_F(BubbleFixture, AKeyHidesAndTells)
{
    ASSERT_TRUE(waitShown());
    // The key goes to the parent, not to the bubble, which therefore has to notice its parent's
    // input.
    QTest::keyClick(&parent, Qt::Key_A);
    EXPECT_FALSE(bubble.bubbleShown());
    EXPECT_GE(hides, 1);
}

TEST_F(BubbleFixture, NothingIsShownUnlessTheOwnerSaysSoOrWhileHidden)
{
    answer = false;
    // Waits for the question to the owner, not for a bubble, since the answer is no.
    EXPECT_TRUE(QTest::qWaitFor([this] { return shows == 1; }, 2000));
    QTest::qWait(150);
    EXPECT_FALSE(bubble.bubbleShown());
    answer = true;
    bubble.setHide(true);
    // Movement would otherwise lead to a new offer; while Hide is set the owner is not even asked,
    // and shows stays at 1.
    pointer += QPoint(3, 3);
    QTest::qWait(200);
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(bubble.Hide());
}

} // namespace
} // namespace kit
