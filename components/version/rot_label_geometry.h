// The geometry of the rotated label, free of any toolkit: the stored angle and where the
// caption and its background plate go for a caption of w x h pixels centred on a control.
// Angles are degrees counter-clockwise; products are truncated toward zero.
#pragma once

#include <array>

namespace kit {

struct RotPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const RotPoint &, const RotPoint &) = default;
};

// The angle stored modulo 360 within 0..359 (-90 gives 270, 370 gives 10).
int NormaliseAngle(int degrees);

// The caption's origin (top-left of its unrotated box, turned with it) that centres the
// rotated caption on a control of width x height.
RotPoint RotCaptionOrigin(int angle, int w, int h, int width, int height);

// The corners of the background plate (the caption's box grown by 10 x 7), in drawing order.
std::array<RotPoint, 4> RotPlateCorners(int angle, int w, int h, int width, int height);

} // namespace kit
