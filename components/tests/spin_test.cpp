// The spin selector: positions with and without the limiter, stepping and its events, the repeat
// on the tick service, the field reads and look-ups, the font fitting, and the widget's buttons.
#include "components/spin/qt/text_spin.h"
#include "components/spin/spin_model.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>

namespace kit {
namespace {

// Checks the spin selector at two levels. Most tests use TextSpinModel alone, with a local
// TickService ticked by hand for the repeat, so neither a display nor real time is involved. The
// free functions for font fitting and layout are called with plain numbers. The last test needs
// the QApplication made here: it paints a real TTextSpin, takes the button rectangles from its
// layout and sends mouse clicks into them. The application is created on first use and reused if
// one exists, as a process may hold only one.
QApplication &app()
{
    // QApplication keeps references to argc and argv, so they must live as long as it does; hence
    // the statics.
    static int argc = 1;
    static char name[] = "spin_test";
    static char *argv[] = {name, nullptr};
    static QApplication *instance = QApplication::instance()
                                        ? static_cast<QApplication *>(QApplication::instance())
                                        : new QApplication(argc, argv);
    return *instance;
}

// Fields are split by '|': the text, then the integer. There is no third field, so PosFloat reads
// 0. The integer 10 sits at position 2.
const std::vector<std::string> points = {"8 pts|8", "9 pts|9", "10 pts|10", "11 pts|11",
                                         "12 pts|12"};

TEST(SpinModel, PositionsWrapOrStopAtTheEnds)
{
    const struct {
        // Of six items, the limiter turns 7 into 5 and -1 into 0, while without it 6 wraps to 0
        // and -1 to 5. An empty list gives 0 either way.
        int count;
        bool limiter;
        int value, position;
    } cases[] = {{6, true, 7, 5},  {6, true, -1, 0}, {6, false, 6, 0}, {6, false, -1, 5},
                 {6, false, 3, 3}, {0, false, 4, 0}, {0, true, -1, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " " << c.limiter << " " << c.value);
        TickService service;
        TextSpinModel spin(service);
        spin.setPosText(std::vector<std::string>(c.count, "x|1|2"));
        spin.setLimiter(c.limiter);
        spin.setPosition(c.value);
        EXPECT_EQ(spin.Position(), c.position);
    }
}

TEST(SpinModel, StartsWithItsSixItems)
{
    TickService service;
    TextSpinModel spin(service);
    ASSERT_EQ(spin.PosText().size(), 6u);
    EXPECT_EQ(spin.PosString(), "1 usec");
    EXPECT_EQ(spin.PosInteger(), 23);
    EXPECT_DOUBLE_EQ(spin.PosFloat(), 1e-6);
    spin.setPosition(4);
    EXPECT_EQ(spin.PosColor(), clGreen);
    EXPECT_TRUE(spin.setPosColor(clRed));
    EXPECT_EQ(spin.Position(), 5);
    // The look-up searches the whole list, not just onwards from the current position: it goes
    // from 5 back to 3.
    EXPECT_TRUE(spin.setPosFloat(0.001));
    EXPECT_EQ(spin.Position(), 3);
}

TEST(SpinModel, LookUpsSelectTheFirstMatchOrKeepThePosition)
{
    TickService service;
    TextSpinModel spin(service);
    spin.setPosText(points);
    EXPECT_TRUE(spin.setPosInteger(10));
    EXPECT_EQ(spin.Position(), 2);
    EXPECT_FALSE(spin.setPosInteger(99));
    EXPECT_EQ(spin.Position(), 2);
    EXPECT_TRUE(spin.setPosString("12 pts"));
    EXPECT_EQ(spin.Position(), 4);
    EXPECT_FALSE(spin.setPosString("12 PTS")); // texts compare exactly
    EXPECT_DOUBLE_EQ(spin.PosFloat(), 0.0);    // no third field
    spin.setPosText({"a", "b"});               // a shorter list keeps the position inside
    EXPECT_EQ(spin.Position(), 1);
    EXPECT_EQ(spin.PosString(), "b");
    spin.setPosText({});
    EXPECT_EQ(spin.PosString(), "");
    EXPECT_EQ(spin.PosInteger(), 0);
    EXPECT_FALSE(spin.step(SpinButton::Up));
}

TEST(SpinModel, PressingStepsAndReleasingTells)
{
    const struct {
        const char *name;
        bool limiter;
        int start;
        SpinButton button;
        int after, changing, changed;
    } cases[] = {
        {"limiter at the end", true, 4, SpinButton::Up, 4, 0, 0},
        {"limiter at the start", true, 0, SpinButton::Down, 0, 0, 0},
        {"wrap to the first", false, 4, SpinButton::Up, 0, 1, 1},
        {"wrap to the last", false, 0, SpinButton::Down, 4, 1, 1},
        {"plain step", true, 2, SpinButton::Down, 1, 1, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TickService service;
        TextSpinModel spin(service);
        spin.setPosText(points);
        spin.setLimiter(c.limiter);
        spin.setPosition(c.start);
        // One string records both events, so their order is checked as well as their number: "gd"
        // for a step, empty when the limiter blocks the press.
        std::string order;
        spin.setOnChanging([&] { order += "g"; });
        spin.setOnChanged([&] { order += "d"; });
        spin.press(c.button);
        EXPECT_EQ(spin.Position(), c.after);
        spin.release();
        EXPECT_EQ(order, std::string(c.changing, 'g') + std::string(c.changed, 'd'));
    }
}

// Ticks until the next step while the button is held; -1 when none within 100 ticks.
int ticksToNextStep(TickService &service, TextSpinModel &spin)
{
    // Compares positions instead of counting events, so the list must be long enough that a step
    // cannot land on the same item.
    const int start = spin.Position();
    for (int t = 1; t <= 100; ++t) {
        service.tick();
        if (spin.Position() != start)
            return t;
    }
    return -1;
}

TEST(SpinModel, HoldingAButtonRepeats)
{
    const struct {
        int repSpeed;
        // Ticks to the first repeat and between later ones. The first wait is 9 for both working
        // speeds; 2100 then repeats every 2 ticks, faster than 200 with 4, and values of 49 and 0
        // never repeat.
        int first, then;
    } cases[] = {{200, 9, 4}, {2100, 9, 2}, {49, -1, -1}, {0, -1, -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.repSpeed);
        TickService service;
        TextSpinModel spin(service);
        // Fifty items keep the few steps taken here away from the end of the list.
        spin.setPosText(std::vector<std::string>(50, "x"));
        spin.setRepSpeed(c.repSpeed);
        spin.setPainted(true);
        int changing = 0;
        spin.setOnChanging([&] { ++changing; });
        spin.press(SpinButton::Up);
        EXPECT_EQ(spin.Position(), 1);
        EXPECT_EQ(ticksToNextStep(service, spin), c.first);
        if (c.first > 0) {
            EXPECT_EQ(ticksToNextStep(service, spin), c.then);
            EXPECT_EQ(ticksToNextStep(service, spin), c.then);
            // One from the press itself and three from the repeats.
            EXPECT_EQ(changing, 4);
        }
        spin.release();
        EXPECT_EQ(ticksToNextStep(service, spin), -1);
    }
}

TEST(SpinModel, FontFittingEnds)
{
    // Integer division: 14 points measure 18 pixels, 15 measure 20.
    const auto pixels = [](int pts) { return pts * 4 / 3; };
    const struct {
        // The start value does not change the answer: a height of 20 gives 14 from 9 as well as
        // from 40. The result never drops below 1 point, even for height 0.
        int height, start, points;
    } cases[] = {{0, 9, 1}, {1, 9, 1}, {2, 9, 2}, {200, 9, 137}, {20, 9, 14}, {20, 40, 14}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.height);
        EXPECT_EQ(fitFontPoints(c.height, c.start, pixels), c.points);
    }
}

TEST(SpinModel, LayoutPutsTheButtonsAtTheRightEnd)
{
    // A margin of 1 leaves 3 to 97 across and 3 to 27 down. The buttons take the right 18 pixels
    // and meet at 15, half way; the text stops 3 pixels before them.
    const SpinLayout layout = layoutSpin({2, 2, 98, 28});
    EXPECT_EQ(layout.margin, 1);
    // The extra parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ(layout.up, (FrameRect{79, 3, 97, 15}));
    EXPECT_EQ(layout.down, (FrameRect{79, 15, 97, 27}));
    EXPECT_EQ(layout.text, (FrameRect{3, 3, 76, 27}));
}

TEST(TextSpin, TheArrowButtonsStepAndTell)
{
    app();
    // Nothing ticks this service, so a click gives just the step of its press and no repeat.
    TickService service;
    TTextSpin spin(nullptr, service);
    spin.setPosText(points);
    spin.setPosInteger(9);
    EXPECT_EQ(spin.Position(), 1);
    spin.grab(); // the first paint fixes the layout
    const FrameRect up = spin.spinLayout().up, down = spin.spinLayout().down;
    int changed = 0;
    spin.setOnChanged([&](QWidget &) { ++changed; });
    QTest::mouseClick(&spin, Qt::LeftButton, {}, QPoint((up.left + up.right) / 2, up.top + 2));
    EXPECT_EQ(spin.PosString(), "10 pts");
    QTest::mouseClick(&spin, Qt::LeftButton, {},
                      QPoint((down.left + down.right) / 2, down.bottom - 2));
    QTest::mouseClick(&spin, Qt::LeftButton, {},
                      QPoint((down.left + down.right) / 2, down.bottom - 2));
    // From position 1 the clicks lead to 2, 1 and 0, which is "8 pts", with one changed event
    // each.
    EXPECT_EQ(spin.PosInteger(), 8);
    EXPECT_EQ(changed, 3);
    spin.setEnabled(false);
    QTest::mouseClick(&spin, Qt::LeftButton, {}, QPoint((up.left + up.right) / 2, up.top + 2));
    EXPECT_EQ(spin.PosInteger(), 8);
    const FrameRect text = spin.spinLayout().text;
    spin.setEnabled(true);
    QImage image = spin.grab().toImage();
    // Samples the background just inside the corner of the text area; a fresh grab is needed after
    // each change of the enabled state.
    EXPECT_EQ(image.pixelColor(text.left + 1, text.top + 1), QColor(Qt::black));
    spin.setEnabled(false);
    image = spin.grab().toImage();
    EXPECT_EQ(image.pixelColor(text.left + 1, text.top + 1), QColor(0x80, 0x80, 0x80));
    spin.setPosText({});
    spin.grab(); // an empty list paints no text and no trouble
}

} // namespace
} // namespace kit
