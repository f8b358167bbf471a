// The arithmetic of the multi-row tab strip: how many rows the visible pages need, how the rows
// turn so the chosen tab's row lies next to the page, where the tab strip, the page and every
// tab lie, and the rules that tie the tab settings together. All rectangles are in the
// notebook's client coordinates (right and bottom one past the last pixel).
#pragma once

#include <vector>

#include "components/framed/frame_geometry.h"

namespace kit {

enum class TTabOrientation { toTop, toLeft, toBottom, toRight };

constexpr bool isVerticalStrip(TTabOrientation o)
{
    return o == TTabOrientation::toLeft || o == TTabOrientation::toRight;
}

struct TabSettings {
    TTabOrientation orientation = TTabOrientation::toTop;
    int tabsPerRow = 3;
    int tabHeight = 25;
    int rowIndent = 5;
    int cornerSize = 5;
    int maxTabWidth = 0;
};

// Rows needed for a number of visible pages: 1 when tabsPerRow is 0 or no page is visible,
// else (visible - 1) / tabsPerRow + 1.
int rowExtent(int visiblePages, int tabsPerRow);

// The visible items, in order, cut into rows of tabsPerRow (row 0 lies next to the page).
std::vector<std::vector<int>> buildRows(const std::vector<int> &visibleItems, int tabsPerRow);

// Turns the rows cyclically so that the row holding item becomes row 0, the others keeping
// their cyclic order (A, B, C with an item of C chosen become C, A, B). Returns whether the rows
// moved; an item in no row leaves them as they are.
bool bringRowToFront(std::vector<std::vector<int>> &rows, int item);

struct TabGeometry {
    FrameRect tabArea;
    FrameRect pageArea;
    // One rectangle per item of each row, rows[r][k] at places[r][k].
    std::vector<std::vector<FrameRect>> places;
};

// The geometry of a control of width x height with the given rows (rows.size() rows, at least
// one). Tab sizes never go below 0.
TabGeometry layoutTabs(int width, int height, const TabSettings &settings,
                       const std::vector<std::vector<int>> &rows);

// Setter rules. Each returns the values to store; one setter never runs another's rule twice.
int ruleTabsPerRow(int value); // below 1: 3
// CornerSize: max(1, min(value, tabHeight - 1)), the value itself when tabHeight is below 1;
// a positive maxTabWidth is raised to at least 2 * corner + 6.
void ruleCornerSize(int value, int tabHeight, int &cornerSize, int &maxTabWidth);
// MaxTabWidth: 1..14 become 15, negative 0; a positive width limits cornerSize to at most
// max(1, width / 2 - 6).
void ruleMaxTabWidth(int value, int &maxTabWidth, int &cornerSize);

} // namespace kit
