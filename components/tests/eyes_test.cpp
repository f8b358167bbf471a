// The eyes control and the wave-sound player: the size rule, the pupil placement, the pupils
// following a pointer, RepDelay's limits, the play states on a fake player and the kit's player
// without a sound program.
#include "components/eyes/play_sound.h"
#include "components/eyes/pupil_geometry.h"
#include "components/eyes/qt/spy.h"
#include "components/eyes/wave_player.h"
#include "platform/message_box.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <chrono>
#include <cmath>
#include <cstdlib>

namespace kit {
namespace {

// Made on first use and never deleted. The argument statics must live as long as the application,
// which holds references to them.
QApplication &app()
{
    static int argc = 1;
    static char name[] = "eyes_test";
    static char *argv[] = {name, nullptr};
    static QApplication *instance = QApplication::instance()
                                        ? static_cast<QApplication *>(QApplication::instance())
                                        : new QApplication(argc, argv);
    return *instance;
}

// The height is never more than the width. The radius follows the smaller side, so 10x100 and
// 100x10 both get 1, and the margin is taken from the radius.
TEST(PupilGeometry, SizesRadiusAndMargin)
{
    EXPECT_EQ(spyHeight(60, 100), 60);
    EXPECT_EQ(spyHeight(100, 60), 60);
    const struct {
        int w, h, radius, margin;
    } cases[] = {{100, 100, 13, 17}, {60, 60, 8, 11}, {10, 100, 1, 3}, {100, 10, 1, 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        EXPECT_EQ(pupilRadius(c.w, c.h), c.radius);
        EXPECT_EQ(pupilMargin(pupilRadius(c.w, c.h)), c.margin);
    }
    const EyeShape left = leftEye(0, 0, 100, 100), right = rightEye(0, 0, 100, 100);
    EXPECT_EQ(left.centre, (FramePoint{25, 50}));
    EXPECT_EQ(right.centre, (FramePoint{76, 50}));
    // The margin comes off both half axes, which leaves the pupil's centre 7.5 pixels of play
    // sideways and 33 up and down. These numbers return in the TSpy test below.
    EXPECT_DOUBLE_EQ(left.halfAxisA, 24.5 - 17);
    EXPECT_DOUBLE_EQ(left.halfAxisB, 50 - 17);
}

// Inside means within the ellipse: for (55, 53) the sum (5/20)² + (3/10)² is 0.1525, below 1, so
// the pupil sits on the pointer. Outside, it stops at the half axis, as 50 + 10 = 60 straight
// below. The straight lines are listed apart because one of the two differences is zero there.
TEST(PupilGeometry, ThePupilFollowsInsideAndStaysOnTheEdgeOutside)
{
    const EyeShape eye{{50, 50}, 20, 10};
    const struct {
        const char *name;
        FramePoint pointer, pupil;
    } cases[] = {
        {"inside", {55, 53}, {55, 53}},
        {"on the centre", {50, 50}, {50, 50}},
        {"straight below, inside", {50, 55}, {50, 55}},
        {"straight below, far", {50, 80}, {50, 60}},
        {"straight left, far", {10, 50}, {30, 50}},
        {"straight right, far", {500, 50}, {70, 50}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pupilPosition(eye, c.pointer), c.pupil);
    }
    // Far away on a diagonal: on the ellipse's edge (within the cut to whole pixels), towards
    // the pointer.
    const EyeShape big{{50, 50}, 200, 100};
    // One pointer in each quarter, so a lost sign shows up.
    for (const FramePoint far : {FramePoint{1500, 1500}, FramePoint{-1500, 1500},
                                 FramePoint{-1500, -1500}, FramePoint{1500, -900}}) {
        const FramePoint p = pupilPosition(big, far);
        const double ex = (p.x - 50) / 200.0, ey = (p.y - 50) / 100.0;
        // The sum is 1 exactly on the edge. Cutting to whole pixels costs a little: a pupil at
        // (139, 139) gives 0.445² + 0.89², about 0.99. The tolerance has to leave room for that.
        EXPECT_NEAR(ex * ex + ey * ey, 1.0, 0.03) << far.x << "," << far.y;
        EXPECT_EQ(p.x > 50, far.x > 50);
        EXPECT_EQ(p.y > 50, far.y > 50);
    }
}

// A half axis of zero or less leaves no room to move, and one such axis is enough. In a 10 by 10
// control each eye is about 5 wide, so a margin of 3 on either side uses up the whole width. The
// pointer at x = 5 is straight below the centre, where the same rule must hold.
TEST(PupilGeometry, AnEyeTooSmallToMoveKeepsItsPupilInTheCentre)
{
    for (const EyeShape eye :
         {EyeShape{{5, 5}, 0, 0}, EyeShape{{5, 5}, -1, 3}, leftEye(0, 0, 10, 10)}) {
        EXPECT_EQ(pupilPosition(eye, {100, 70}), eye.centre);
        EXPECT_EQ(pupilPosition(eye, {5, 70}), eye.centre);
    }
}

TEST(Spy, TheHeightIsCutToTheWidthAndThePupilsFollow)
{
    app();
    TSpy spy;
    EXPECT_TRUE(spy.Active());
    spy.show();
    spy.resize(60, 100);
    EXPECT_EQ(spy.size(), QSize(60, 60));
    // Both ways of sizing, resize and setBounds, must end in the same cut; a height below the
    // width is left alone, as the 60 further down shows.
    spy.setBounds(0, 0, 100, 120);
    EXPECT_EQ(spy.size(), QSize(100, 100));
    spy.setBounds(0, 0, 100, 60);
    EXPECT_EQ(spy.size(), QSize(100, 60));
    spy.setBounds(0, 0, 100, 100);
    // Until the first tick there is no pupil position, and (-1, -1) stands for that.
    EXPECT_EQ(spy.leftPupil(), QPoint(-1, -1));

    const QPoint origin = spy.mapToGlobal(QPoint(0, 0));
    // The left centre is (25, 50), so the pointer is 2 away on each axis, well within 7.5 and 33.
    // Pupils are given in screen coordinates, hence the origin added.
    QPoint pointer = origin + QPoint(27, 52); // inside the left eye's range
    spy.setPointerSource([&] { return pointer; });
    spy.tick();
    EXPECT_EQ(spy.leftPupil(), pointer);
    EXPECT_EQ(spy.pupilRadiusNow(), 13);
    pointer = origin + QPoint(76, 500); // far below the right eye
    spy.tick();
    // The right centre is (76, 50) and the half axis 33, so the pupil stops at 50 + 33 = 83.
    EXPECT_EQ(spy.rightPupil(), origin + QPoint(76, 83));
    spy.setActive(false);
    EXPECT_FALSE(spy.Active());
    // Makes the inactive control paint itself once.
    spy.grab();
}

// Writes down each request and returns at once, so the tests see what TPlaySound asked for without
// any sound or waiting.
struct FakePlayer : WavePlayer {
    std::vector<std::pair<std::string, WavePlayMode>> plays;
    int stops = 0;
    void play(const std::string &path, WavePlayMode mode) override
    {
        plays.emplace_back(path, mode);
    }
    void stop() override { ++stops; }
};

// Zero is let through unchanged because it has a meaning of its own, an endless loop. Other values
// are held within 0.3 to 120, so -1 becomes 0.3 and not 0.
TEST(PlaySound, RepDelayIsHeldWithinItsLimits)
{
    const struct {
        double in, out;
    } cases[] = {{0, 0}, {0.1, 0.3}, {-1, 0.3}, {500, 120}, {2.0, 2.0}, {0.3, 0.3}, {120, 120}};
    FakePlayer player;
    TickService service;
    TPlaySound sound(player, service);
    EXPECT_DOUBLE_EQ(sound.RepDelay(), 2.0);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.in);
        sound.setRepDelay(c.in);
        EXPECT_DOUBLE_EQ(sound.RepDelay(), c.out);
    }
}

// Both single plays are over for the caller when the setter returns: the state already reads
// psStopped, even after NoWait.
TEST(PlaySound, OnceWaitingOrNot)
{
    FakePlayer player;
    TickService service;
    TPlaySound sound(player, service);
    sound.setWaveFile("/nonexistent/none.wav");
    sound.setPlayState(tPlayState::psStartWait);
    EXPECT_EQ(sound.PlayState(), tPlayState::psStopped);
    sound.setPlayState(tPlayState::psStartExit);
    EXPECT_EQ(sound.PlayState(), tPlayState::psStopped);
    ASSERT_EQ(player.plays.size(), 2u);
    EXPECT_EQ(player.plays[0].second, WavePlayMode::Wait);
    EXPECT_EQ(player.plays[1].second, WavePlayMode::NoWait);
    EXPECT_EQ(player.plays[0].first, ""); // a missing file: the player sounds its beep
}

// The first play comes at once, and each full 36 ticks at the default delay of 2.0 bring another.
// The count is 1 + t / 36 in whole numbers: 1 at t = 35, 2 at t = 36 and 4 at t = 108.
TEST(PlaySound, ContinuousRepeatsEvery36TicksUntilStopped)
{
    FakePlayer player;
    TickService service;
    TPlaySound sound(player, service);
    sound.setPlayState(tPlayState::psContinous);
    EXPECT_EQ(player.plays.size(), 1u);
    for (int t = 1; t <= 36 * 3; ++t) {
        service.tick();
        EXPECT_EQ(player.plays.size(), 1u + t / 36) << t;
    }
    // Must both stop the player and end the repetition: the 100 ticks that follow would otherwise
    // add two plays.
    sound.setPlayState(tPlayState::psStopped);
    EXPECT_EQ(player.stops, 1);
    for (int t = 0; t < 100; ++t)
        service.tick();
    EXPECT_EQ(player.plays.size(), 4u);
}

// With a delay of 0 the player gets one Loop request and no ticks are needed. The inner block ends
// the first owner early so that its destructor can be observed.
TEST(PlaySound, NoDelayLoopsAndARunningRepetitionTurnsIntoALoop)
{
    FakePlayer player;
    TickService service;
    {
        TPlaySound sound(player, service);
        sound.setRepDelay(0);
        sound.setPlayState(tPlayState::psContinous);
        ASSERT_EQ(player.plays.size(), 1u);
        EXPECT_EQ(player.plays[0].second, WavePlayMode::Loop);
    }
    EXPECT_EQ(player.stops, 1); // the owner's end stops the loop
    player.plays.clear();
    TPlaySound sound(player, service);
    sound.setPlayState(tPlayState::psContinous);
    // The switch happens inside the setter: a second play in Loop mode is asked for with no tick
    // in between, and the state stays psContinous.
    sound.setRepDelay(0);
    ASSERT_EQ(player.plays.size(), 2u);
    EXPECT_EQ(player.plays[1].second, WavePlayMode::Loop);
    EXPECT_EQ(sound.PlayState(), tPlayState::psContinous);
}

// The variable may be unset, and a std::string must not be built from a null pointer, so a fixed
// folder steps in.
std::string shippedSound(const char *name)
{
    const char *source = std::getenv("KIT_SOURCE_DIR");
    return std::string(source ? source : "/work/main") + "/data/sounds/" + name;
}

// A duration comes back only for a file that is there and is a wave file; the text file and the
// missing one give an empty optional.
TEST(WavePlayer, TheKitsSoundsAreWaveFiles)
{
    const auto tataa = waveDurationMs(shippedSound("tataa.wav"));
    ASSERT_TRUE(tataa.has_value());
    EXPECT_NEAR(static_cast<double>(*tataa), 740, 5);
    EXPECT_TRUE(waveDurationMs(shippedSound("musica Fehler.wav")).has_value());
    EXPECT_FALSE(waveDurationMs(shippedSound("README.md")).has_value());
    EXPECT_FALSE(waveDurationMs("/nonexistent.wav").has_value());
    // The "--" ends the options, so a file name that begins with a dash is not taken for one.
    EXPECT_EQ(aplayArguments("-x.wav"), (std::vector<std::string>{"aplay", "-q", "--", "-x.wav"}));
    // The empty text means no file. TPlaySound passes it on to the player, as seen above.
    EXPECT_EQ(resolveWaveFile("no such sound.wav"), "");
    EXPECT_EQ(resolveWaveFile(""), "");
}

// Two failures are kept apart: a sound program that cannot be started is silent, while a file that
// is missing or is no wave file beeps.
TEST(WavePlayer, WithoutAPlayerNothingIsHeardAndAMissingFileBeeps)
{
    int beeps = 0;
    BeepHandler old = setBeepHandler([&] { ++beeps; });
    auto player = makeAplayWavePlayer("/nonexistent/aplay");
    const auto start = std::chrono::steady_clock::now();
    player->play(shippedSound("tataa.wav"), WavePlayMode::Wait);
    player->play(shippedSound("tataa.wav"), WavePlayMode::Loop);
    player->stop();
    EXPECT_EQ(beeps, 0);
    // Neither Wait nor Loop may hang or keep trying when the program cannot be started.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    player->play("", WavePlayMode::NoWait);
    player->play(shippedSound("README.md"), WavePlayMode::NoWait);
    EXPECT_EQ(beeps, 2);
    // The test's handler refers to the local beeps, so the old one has to be back before this
    // function ends.
    setBeepHandler(old);
}

TEST(WavePlayer, APlayerThatRunsIsWaitedForAndStopped)
{
    // "true" stands in for the sound program: it ends at once, whatever its arguments.
    auto player = makeAplayWavePlayer("true");
    player->play(shippedSound("tataa.wav"), WavePlayMode::Wait);
    player->play(shippedSound("tataa.wav"), WavePlayMode::NoWait);
    player->play(shippedSound("tataa.wav"), WavePlayMode::Loop);
    player->stop();
    // There is no result to compare; the test is passed when all the calls return, above all Wait,
    // and stop() after a Loop.
    SUCCEED();
}

} // namespace
} // namespace kit
