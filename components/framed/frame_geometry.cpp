// Frame bands as polygons: each band is drawn on the current rectangle, which then shrinks by
// the band's width; sides switched off are pushed outward first so they end where they began.
#include "components/framed/frame_geometry.h"

#include <algorithm>
#include <cmath>

namespace kit {

// Works out the frame without painting. planFrame() passes one rectangle through bandOn() for each
// band, outer bevel, border, inner bevel, and what remains is the inner area, from which
// contentMargin() takes its share. The order matters, since every band starts where the one before
// it ended. Widths pass through the clamp here first, so 9 counts as 5 and -1 as 0.
int clampFrameWidth(int width) { return std::clamp(width, 0, maxFrameWidth); }

void bevelColors(TBevelCut cut, TColor &topLeft, TColor &bottomRight)
{
    if (cut == TBevelCut::bvRaised) {
        topLeft = clBtnHighlight;
        bottomRight = clBtnShadow;
    } else {
        topLeft = clBtnShadow;
        bottomRight = clBtnHighlight;
    }
}

namespace {

// Changes the caller's rectangle. With the left side off and w = 2, a left edge of 0 moves to -2,
// the band covers -2 to 0 and the edge ends at 0 again.
FrameBand bandOn(FrameRect &rect, int w, const FrameSides &sides)
{
    if (!sides.left)
        rect.left -= w;
    if (!sides.top)
        rect.top -= w;
    if (!sides.right)
        rect.right += w;
    if (!sides.bottom)
        rect.bottom += w;
    const int l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    FrameBand band;
    // Each polygon is an L of two sides, cut diagonally at the two corners where the colours meet.
    band.topLeft = {{{l, t}, {r, t}, {r - w, t + w}, {l + w, t + w}, {l + w, b - w}, {l, b}}};
    band.bottomRight = {{{r, b}, {r, t}, {r - w, t + w}, {r - w, b - w}, {l + w, b - w}, {l, b}}};
    rect = {l + w, t + w, r - w, b - w};
    return band;
}

} // namespace

FramePlan planFrame(int width, int height, TBevelCut bevelOut, TBevelCut bevelIn, int bevWidth,
                    int bordWidth, FrameSides sides)
{
    FramePlan plan;
    FrameRect rect{0, 0, width, height};
    bevWidth = clampFrameWidth(bevWidth);
    bordWidth = clampFrameWidth(bordWidth);
    if (bevelOut != TBevelCut::bvNone) {
        FrameBand band = bandOn(rect, bevWidth, sides);
        bevelColors(bevelOut, band.topLeftColor, band.bottomRightColor);
        plan.bands.push_back(band);
    }
    // A border of width 0 adds no band, whereas a bevel is left out only for bvNone.
    if (bordWidth > 0) {
        FrameBand band = bandOn(rect, bordWidth, sides);
        band.topLeftColor = band.bottomRightColor = clBtnFace;
        plan.bands.push_back(band);
    }
    if (bevelIn != TBevelCut::bvNone) {
        FrameBand band = bandOn(rect, bevWidth, sides);
        bevelColors(bevelIn, band.topLeftColor, band.bottomRightColor);
        plan.bands.push_back(band);
    }
    // For 200 x 100 with an outer bevel of 2, a border of 2 and no inner bevel this is (4, 4, 196,
    // 96).
    plan.inner = rect;
    return plan;
}

int contentMargin(const FrameRect &inner, bool widerThanHigh)
{
    const int base = widerThanHigh ? inner.height() : inner.width();
    // An inner height of 92 gives 3.68, so a margin of 4; a height of 22 gives 0.88, so 1.
    return static_cast<int>(std::lround(0.04 * base));
}

} // namespace kit
