// The frame of the framed controls as plain geometry: an outer bevel, a flat border and an inner
// bevel, each a pair of filled six-corner polygons (top-left and bottom-right), and the inner
// area left for the control's content. A side whose flag is off is first pushed outward by the
// band's width, so its part of the band lies outside the control and the content reaches the edge.
#pragma once

#include <array>
#include <vector>

#include "components/bars/color_table.h"

namespace kit {

enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

// Right and bottom are the coordinates one past the last pixel (0, 0, width, height is the
// whole control).
struct FrameRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const FrameRect &) const = default;
};

struct FramePoint {
    int x = 0, y = 0;
    bool operator==(const FramePoint &) const = default;
};

struct FrameBand {
    std::array<FramePoint, 6> topLeft;
    std::array<FramePoint, 6> bottomRight;
    TColor topLeftColor = clBtnHighlight;
    TColor bottomRightColor = clBtnShadow;
};

struct FrameSides {
    bool left = true, top = true, right = true, bottom = true;
};

struct FramePlan {
    std::vector<FrameBand> bands; // in painting order: outer bevel, border, inner bevel
    FrameRect inner;              // the working rectangle, filled with the background colour
};

constexpr int maxFrameWidth = 5;

// A bevel or border width held within 0..5.
int clampFrameWidth(int width);

// The colours of a bevel: raised is highlight top-left and shadow bottom-right, lowered and
// space the other way round.
void bevelColors(TBevelCut cut, TColor &topLeft, TColor &bottomRight);

// The bands and the inner area of a control of the given size.
FramePlan planFrame(int width, int height, TBevelCut bevelOut, TBevelCut bevelIn, int bevWidth,
                    int bordWidth, FrameSides sides);

// The margin both the FIFO field and the spin selector keep inside the frame: 4 % of the inner
// height (of the width when the control is not wider than high), rounded to nearest.
int contentMargin(const FrameRect &inner, bool widerThanHigh);

} // namespace kit
