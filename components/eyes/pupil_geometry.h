// The eyes control's geometry: the size rule, the pupil radius and margin, and where a pupil
// sits for a pointer position. The pupil follows the pointer inside an ellipse around the eye's
// centre and stays on that ellipse's edge, towards the pointer, when the pointer is farther away.
#pragma once

#include "components/framed/frame_geometry.h"

namespace kit {

// A height larger than the width is cut down to the width.
int spyHeight(int width, int height);
// Pupil radius: (width + height) / 15 when both are at least 11, else 1.
int pupilRadius(int width, int height);
// Margin between pupil and eye outline: radius x 1.175 truncated, plus 2.
int pupilMargin(int radius);

struct EyeShape {
    FramePoint centre;    // screen coordinates
    double halfAxisA = 0; // horizontal half-axis of the pupil's ellipse
    double halfAxisB = 0; // vertical half-axis
};

// The two eyes of a control at (left, top) of the given size (screen coordinates).
EyeShape leftEye(int left, int top, int width, int height);
EyeShape rightEye(int left, int top, int width, int height);

// The pupil's centre for a pointer position, in whole pixels (truncated). Half-axes of 0 or less
// keep the pupil at the eye's centre.
FramePoint pupilPosition(const EyeShape &eye, FramePoint pointer);

} // namespace kit
