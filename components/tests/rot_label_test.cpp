// The rotated label: stored angles, centring of the caption and its plate, painting, and
// which changes repaint. Also the defaults of the version information.
#include "components/version/qt/rot_label.h"
#include "components/version/rot_label_geometry.h"
#include "components/version/vers_info.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include <cmath>

namespace kit {
namespace {

// Only the label tests call this; the geometry and the version defaults are checked without an
// application.
QApplication &app()
{
    static int argc = 1;
    static char name[] = "rot_label_test";
    static char *argv[] = {name, nullptr};
    static QApplication *instance = QApplication::instance()
                                        ? static_cast<QApplication *>(QApplication::instance())
                                        : new QApplication(argc, argv);
    return *instance;
}

// These values apply to an object on which nothing was set, so changing one of them changes what
// such an object reports.
TEST(VersInfo, Defaults)
{
    TVersInfo v;
    EXPECT_EQ(v.ResFilename, "VERSION.RES");
    EXPECT_EQ(v.VerNumFile, "0.0.0.0");
    EXPECT_EQ(v.VerNumProd, "0.0.0.0");
    EXPECT_EQ(v.VFileOS, TVos::Windows32);
    EXPECT_EQ(v.VFileType, TVft::App);
    EXPECT_TRUE(v.ProductVers.empty());
    EXPECT_EQ(v.TimeControl, 0);
}

// The remainder in C++ keeps the sign of its left side, so -90 % 360 is -90 and needs 360 added to
// become 270. Whole turns, negative ones included, must give 0 and not 360.
TEST(RotLabelGeometry, AnglesAreStoredWithin0To359)
{
    const std::pair<int, int> cases[] = {{-90, 270}, {370, 10}, {720, 0}, {360, 0},
                                         {-360, 0},  {45, 45},  {-1, 359}};
    for (auto [in, out] : cases) {
        SCOPED_TRACE(in);
        EXPECT_EQ(NormaliseAngle(in), out);
    }
}

// The middle of a 115 pixel side is 57 in integers, and half the caption is 41 / 2 = 20 by 25 / 2
// = 12. The origin is the corner where the text starts, so it turns with the angle: at 90 degrees
// it is (45, 77), and the text runs up from 77 to 37.
TEST(RotLabelGeometry, CaptionIsCentred)
{
    struct Case {
        int angle, w, h;
        RotPoint origin;
    };
    // clang-format off
    const Case cases[] = {
        {0, 41, 25, {57 - 20, 57 - 12}},
        {0, 40, 24, {37, 45}},
        {90, 40, 24, {57 - 12, 57 + 20}},   // reads upward from the lower left
        {180, 40, 24, {57 + 20, 57 + 12}},
        {270, 40, 24, {57 + 12, 57 - 20}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(RotCaptionOrigin(c.angle, c.w, c.h, 115, 115), c.origin);
    }
}

// Corners 0, 1 and 2 are top left, top right and bottom right at angle 0. The caption starts at 57
// - 20 = 37, so the plate spans 32 to 82 across. Above and below, a margin of 3 or 4 is accepted,
// which leaves room for rounding.
TEST(RotLabelGeometry, PlateReachesBeyondTheCaption)
{
    auto corners = RotPlateCorners(0, 40, 24, 115, 115);
    RotPoint origin = RotCaptionOrigin(0, 40, 24, 115, 115);
    EXPECT_EQ(corners[0].x, origin.x - 5);
    EXPECT_EQ(corners[1].x, origin.x + 40 + 5);
    EXPECT_GE(origin.y - corners[0].y, 3);
    EXPECT_LE(origin.y - corners[0].y, 4);
    EXPECT_GE(corners[2].y - (origin.y + 24), 3);
    EXPECT_LE(corners[2].y - (origin.y + 24), 4);
}

TEST(RotLabel, DefaultsAndSetters)
{
    app();
    TRotLabel label;
    EXPECT_EQ(label.size(), QSize(115, 115));
    EXPECT_EQ(label.rlStyle3D(), T3DEffect::rlRaised);
    EXPECT_EQ(label.rlShColor(), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(label.rlShOffSetH(), 5);
    EXPECT_EQ(label.rlShOffSetV(), -5);
    EXPECT_TRUE(label.rlTransparent());
    EXPECT_TRUE(label.font().bold());
    EXPECT_EQ(label.font().pointSize(), 16);
    EXPECT_EQ(label.fontColor(), QColor(Qt::red));
    // The setter normalises the angle, so the getter returns the stored value and not the one
    // passed in.
    label.setRlAngle(-90);
    EXPECT_EQ(label.rlAngle(), 270);
}

// The offsets matter only to the shadowed style. A new label is raised, so the first offset costs
// no repaint; the change of style costs one, and the next offset another.
TEST(RotLabel, ShadowOffsetsRepaintOnlyWhenShadowed)
{
    app();
    TRotLabel label;
    int before = label.repaintRequests();
    label.setRlShOffSetH(9);
    EXPECT_EQ(label.repaintRequests(), before);
    label.setRlStyle3D(T3DEffect::rlShadowed);
    EXPECT_EQ(label.repaintRequests(), before + 1);
    label.setRlShOffSetV(3);
    EXPECT_EQ(label.repaintRequests(), before + 2);
}

// The caption drawn at 90 degrees stands upright: its ink is taller than wide, centred.
TEST(RotLabel, PaintsTheCaptionTurned)
{
    app();
    TRotLabel label;
    label.setCaption("PASCAL");
    // The plain style draws the caption without the effect, so the only strongly red pixels are
    // those of the text itself.
    label.setRlStyle3D(T3DEffect::rlNormal);
    label.setRlAngle(90);
    QImage image(label.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    label.render(&image);
    // The limits start outside the 115 pixel image, so the first red pixel replaces all four. If
    // maxX is still -1 afterwards, nothing was painted.
    int minX = 1000, maxX = -1, minY = 1000, maxY = -1;
    // Tests for much red and little green, because a light background has a high red value too and
    // would otherwise count as ink.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qRed(image.pixel(x, y)) > 150 && qGreen(image.pixel(x, y)) < 100) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    ASSERT_GE(maxX, 0) << "nothing painted";
    EXPECT_GT(maxY - minY, maxX - minX);
    // The ink of the letters does not fill its text box evenly, so its middle may be up to 6
    // pixels away from the centre at 57.
    EXPECT_LE(std::abs((minX + maxX) / 2 - 57), 6);
    EXPECT_LE(std::abs((minY + maxY) / 2 - 57), 6);
}

} // namespace
} // namespace kit
