// The splash window and the about box: construction, the blinking product name, the marquee
// driven by ticks, the picture panel and the sounds, and closing.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QTimer>

#include "components/eyes/qt/spy.h"
#include "components/framed/qt/fifo.h"
#include "components/ticks/tick_service.h"
#include "components/version/qt/rot_label.h"
#include "ide/utility/qt/mdi_about.h"
#include "ide/utility/qt/signon.h"
#include "tests/support/qt/qt_test_app.h"

namespace kovar {
namespace {

// Stands in for the sound output: keeps the path of each sound in the order of the calls and drops
// the play mode, so the tests need no audio device.
class RecordingPlayer : public kit::WavePlayer {
public:
    void play(const std::string &path, kit::WavePlayMode) override { played.push_back(path); }
    void stop() override {}
    std::vector<std::string> played;
};

// Calls the timeout handler directly instead of waiting for real timeouts, which makes the count
// exact. show() delivers the show event at once, so the counter and the timer can be checked right
// after it.
TEST(SignonTest, BlinksTenTimesThenStops)
{
    kit::testing::qtTestApp();
    TSignon signon;
    signon.SetRevision("Rev 2.2");
    signon.show();
    EXPECT_EQ(signon.RevLabel()->text(), "Rev 2.2");
    EXPECT_TRUE(signon.Timer1()->isActive());
    EXPECT_EQ(signon.Timer1()->interval(), 500);
    EXPECT_EQ(signon.BlinkCount(), 10);
    const auto first = signon.RotLabel1()->rlStyle3D();
    signon.Timer1Timer();
    EXPECT_NE(signon.RotLabel1()->rlStyle3D(), first);
    // With the call above this makes ten swaps; an even number brings back the first style.
    for (int i = 0; i < 9; ++i)
        signon.Timer1Timer();
    EXPECT_EQ(signon.RotLabel1()->rlStyle3D(), first); // ten changes
    EXPECT_TRUE(signon.Timer1()->isActive());
    // The counter is already 0 here, so this call stops the timer without another swap.
    signon.Timer1Timer();
    EXPECT_FALSE(signon.Timer1()->isActive());
}

TEST(SignonTest, ClosedByTheMainWindowsTimer)
{
    kit::testing::qtTestApp();
    TSignon signon;
    signon.show();
    // The window is also the context object, so the shot is dropped if the window is destroyed
    // first.
    QTimer::singleShot(50, &signon, [&] {
        if (signon.isVisible())
            signon.close();
    });
    // Waiting runs the event loop, without which the shot could not arrive; 2000 ms is only the
    // upper limit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !signon.isVisible(); }, 2000));
}

TEST(MdiAboutTest, MarqueeRestartsAtEachShowing)
{
    kit::testing::qtTestApp();
    RecordingPlayer player;
    TMdiAbout about(nullptr, player);
    about.SetProductVers("Rev 2.2");
    EXPECT_EQ(about.windowTitle(), "Zarvo Computers Kovar");
    about.show();
    EXPECT_EQ(about.RevLabel()->text(), "Rev 2.2");
    EXPECT_EQ(about.FiFo()->Text(), marqueeStart);
    EXPECT_EQ(about.SmartTimer().TimerMode(), kit::TTimerMode::tmTicking);
    EXPECT_TRUE(about.Spy()->Active());
    EXPECT_EQ(std::string(marqueeLoop).size(), 34u);

    // Each call adds one character. The loop text has 34, so 36 calls use it once and go two
    // further: the position goes from 1 to 3 and the text ends with the loop's first two
    // characters.
    for (int i = 0; i < 36; ++i)
        about.SmartTimerTimerEvent();
    // The interval is 1000 after a show and 300 once the text is moving.
    EXPECT_EQ(about.SmartTimer().Time(), 300);
    EXPECT_EQ(about.MarqueePosition(), 3); // round the loop once and two more
    const std::string loop = marqueeLoop;
    EXPECT_EQ(about.FiFo()->Text(), marqueeStart + loop + loop.substr(0, 2));

    about.accept();
    EXPECT_EQ(about.SmartTimer().TimerMode(), kit::TTimerMode::tmStopped);
    EXPECT_FALSE(about.Spy()->Active());

    // The same object is shown again, so position, text and first interval must all be reset and
    // not continue from the earlier run.
    about.show();
    EXPECT_EQ(about.MarqueePosition(), 1);
    EXPECT_EQ(about.FiFo()->Text(), marqueeStart);
    EXPECT_EQ(about.SmartTimer().Time(), 1000);
    about.reject();
}

TEST(MdiAboutTest, TicksOfTheServiceDriveTheMarquee)
{
    kit::testing::qtTestApp();
    RecordingPlayer player;
    TMdiAbout about(nullptr, player);
    about.show();
    // 40 ticks of 55 ms are 2200 ms, well past the first interval of 1000 ms. Only some movement
    // is asserted, not an exact position.
    for (int i = 0; i < 40; ++i) // over two seconds of 55 ms ticks
        kit::TickService::instance().tick();
    EXPECT_GT(about.MarqueePosition(), 1);
    about.accept();
}

TEST(MdiAboutTest, PicturePanelAndSounds)
{
    kit::testing::qtTestApp();
    RecordingPlayer player;
    TMdiAbout about(nullptr, player);
    about.show();
    // isHidden() tells the panel's own state, whatever the visibility of its parents; each double
    // click flips it.
    EXPECT_TRUE(about.Panel()->isHidden());
    QTest::mouseDClick(about.Image1(), Qt::LeftButton);
    EXPECT_FALSE(about.Panel()->isHidden());
    QTest::mouseDClick(about.Image1(), Qt::LeftButton);
    EXPECT_TRUE(about.Panel()->isHidden());

    about.Image2Click();
    about.SpyClick();
    // The kit ships both sounds; each click starts one without waiting.
    ASSERT_EQ(player.played.size(), 2u);
    // Only the file name is looked for, since the directory in front of it depends on the
    // installation.
    EXPECT_NE(player.played[0].find("tataa.wav"), std::string::npos) << player.played[0];
    EXPECT_NE(player.played[1].find("musica Fehler.wav"), std::string::npos) << player.played[1];
    about.reject();
}

} // namespace
} // namespace kovar
