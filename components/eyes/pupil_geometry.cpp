// Pupil placement: on the pointer while it lies inside the movement ellipse, else on the
// ellipse's edge in the pointer's direction.
#include "components/eyes/pupil_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kit {

// Pure geometry for a pair of eyes sharing one control. The control's size gives the pupil radius,
// the radius gives a margin, and the margin shrinks each eye's half-axes to the ellipse in which
// the pupil's centre may move. pupilPosition() then limits the pointer to that ellipse.
int spyHeight(int width, int height) { return height > width ? width : height; }

int pupilRadius(int width, int height)
{
    return width >= 11 && height >= 11 ? (width + height) / 15 : 1;
}

int pupilMargin(int radius) { return static_cast<int>(radius * 1.175) + 2; }

namespace {

// For a 100 x 100 control the radius is 200 / 15 = 13 and the margin 15 + 2 = 17, so the half-axes
// are 49 / 2 - 17 = 7.5 and 50 - 17 = 33.
EyeShape eyeAt(int centreX, int top, int width, int height)
{
    const int margin = pupilMargin(pupilRadius(width, height));
    const int leftEyeWidth = width / 2 - 1;
    EyeShape eye;
    eye.centre = {centreX, top + height / 2};
    eye.halfAxisA = leftEyeWidth / 2.0 - margin;
    eye.halfAxisB = height / 2.0 - margin;
    return eye;
}

} // namespace

EyeShape leftEye(int left, int top, int width, int height)
{
    return eyeAt(left + width / 4, top, width, height);
}

EyeShape rightEye(int left, int top, int width, int height)
{
    return eyeAt(left + width / 2 + 1 + width / 4, top, width, height);
}

FramePoint pupilPosition(const EyeShape &eye, FramePoint pointer)
{
    const double a = eye.halfAxisA, b = eye.halfAxisB;
    // A control too small for any movement keeps the pupils still (and never divides by 0).
    if (!(a > 0) || !(b > 0))
        return eye.centre;
    const int dx = pointer.x - eye.centre.x, dy = pointer.y - eye.centre.y;
    if (dx != 0 && dy != 0) {
        // atan covers only the right half-plane, so half a turn is added for a pointer to the
        // left.
        const double phi =
            std::atan(static_cast<double>(dy) / dx) + (dx < 0 ? std::numbers::pi : 0.0);
        const double bc = b * std::cos(phi), as = a * std::sin(phi);
        // The distance from the centre to the ellipse's edge in direction phi.
        const double radius = a * b / std::sqrt(bc * bc + as * as);
        if (std::hypot(dx, dy) < radius)
            return pointer;
        return {static_cast<int>(eye.centre.x + radius * std::cos(phi)),
                static_cast<int>(eye.centre.y + radius * std::sin(phi))};
    }
    // At least one offset is 0 here, so each axis can be limited alone, without dividing by dx.
    // With centre 25, half-axis 7.5 and offset 20 the result is 32.5, truncated to 32.
    const auto axis = [](int centre, int offset, double half) {
        if (std::abs(offset) <= half)
            return centre + offset;
        return static_cast<int>(centre + (offset < 0 ? -half : half));
    };
    return {axis(eye.centre.x, dx, a), axis(eye.centre.y, dy, b)};
}

} // namespace kit
