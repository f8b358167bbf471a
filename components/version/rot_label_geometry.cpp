// Angle normalisation and the centring of the rotated caption.
#include "components/version/rot_label_geometry.h"

#include <cmath>
#include <numbers>

namespace kit {

namespace {

struct Turn {
    double c;
    double s;
};

Turn turnOf(int angle)
{
    double radians = angle * std::numbers::pi / 180.0;
    return {std::cos(radians), std::sin(radians)};
}

int T(double value) { return int(std::trunc(value)); }

} // namespace

// In C++ the remainder keeps the sign of its left operand: -450 % 360 is -90, which the second
// step lifts to 270.
int NormaliseAngle(int degrees)
{
    int angle = degrees % 360;
    return angle < 0 ? angle + 360 : angle;
}

// Half the box, turned by the angle, is subtracted from the control's centre. A 100 x 20 caption
// at 90 degrees on a 115 x 115 control has centre (57, 57) and origin (57 - 0 - 10, 57 + 50 - 0) =
// (47, 107).
RotPoint RotCaptionOrigin(int angle, int w, int h, int width, int height)
{
    Turn t = turnOf(angle);
    int cx = width / 2;
    int cy = height / 2;
    return {cx - T(w / 2.0 * t.c) - T(h / 2.0 * t.s), cy + T(w / 2.0 * t.s) - T(h / 2.0 * t.c)};
}

std::array<RotPoint, 4> RotPlateCorners(int angle, int w, int h, int width, int height)
{
    Turn t = turnOf(angle);
    int cx = width / 2;
    int cy = height / 2;
    // The plate shares the caption's centre, so the growth is split: 5 pixels left and right, 3.5
    // above and below.
    double hw = (w + 10) / 2.0;
    double hh = (h + 7) / 2.0;
    // clang-format off
    return {{
        {cx - T(hw * t.c) - T(hh * t.s), cy + T(hw * t.s) - T(hh * t.c)},
        {cx + T(hw * t.c) - T(hh * t.s), cy - T(hw * t.s) - T(hh * t.c)},
        {cx + T(hw * t.c) + T(hh * t.s), cy - T(hw * t.s) + T(hh * t.c)},
        {cx - T(hw * t.c) + T(hh * t.s), cy + T(hw * t.s) + T(hh * t.c)},
    }};
    // clang-format on
}

} // namespace kit
