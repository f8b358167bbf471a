// Rows, their rotation and the tab places. Row 0 lies next to the page; each further row lies
// one tab height farther out and starts RowIndent pixels farther along the strip.
#include "components/notebook/tab_layout.h"

#include <algorithm>

namespace kit {

// Ceiling division done in integers: with 3 tabs per row, 6 pages give 5 / 3 + 1 = 2 rows and 7
// give 6 / 3 + 1 = 3.
int rowExtent(int visiblePages, int tabsPerRow)
{
    // This guard also keeps a zero tabsPerRow away from the division below.
    if (tabsPerRow <= 0 || visiblePages <= 0)
        return 1;
    return (visiblePages - 1) / tabsPerRow + 1;
}

// An empty list gives no rows at all, whereas rowExtent still answers 1; layoutTabs bridges the
// difference by counting at least one row.
std::vector<std::vector<int>> buildRows(const std::vector<int> &visibleItems, int tabsPerRow)
{
    std::vector<std::vector<int>> rows;
    // The loop advances by this amount, so a zero step would never end.
    const std::size_t perRow = static_cast<std::size_t>(std::max(1, tabsPerRow));
    for (std::size_t i = 0; i < visibleItems.size(); i += perRow) {
        // The last row may be short: 7 items at 3 per row are cut into 3, 3 and 1.
        const auto end = std::min(visibleItems.size(), i + perRow);
        rows.emplace_back(visibleItems.begin() + static_cast<std::ptrdiff_t>(i),
                          visibleItems.begin() + static_cast<std::ptrdiff_t>(end));
    }
    return rows;
}

bool bringRowToFront(std::vector<std::vector<int>> &rows, int item)
{
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (std::find(rows[r].begin(), rows[r].end(), item) == rows[r].end())
            continue;
        if (r == 0)
            return false;
        // A left rotation by r puts row r first and sends the rows before it to the end, so their
        // cyclic order survives.
        std::rotate(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(r), rows.end());
        return true;
    }
    return false;
}

namespace {

// The strip is as thick as all rows together and lies against the side named by the orientation.
FrameRect stripArea(int width, int height, const TabSettings &s, int rows)
{
    const int w = width - 1, h = height - 1, t = s.tabHeight * rows;
    FrameRect area;
    switch (s.orientation) {
    case TTabOrientation::toTop: area = {0, 0, w, t}; break;
    case TTabOrientation::toLeft: area = {0, 0, t, h}; break;
    case TTabOrientation::toBottom: area = {0, h - t, w, h}; break;
    case TTabOrientation::toRight: area = {w - t, 0, w, h}; break;
    }
    // A positive maxTabWidth caps the strip's length. The row indents come out of this length
    // later, so 3 tabs of 60 with 3 rows and an indent of 5 become (180 - 10) / 3 = 56 long.
    if (s.maxTabWidth > 0) {
        const int length = s.tabsPerRow * s.maxTabWidth;
        // On the left side the first tab sits at the bottom, so the strip is shortened from the
        // top.
        if (s.orientation == TTabOrientation::toLeft)
            area.top = std::max(area.top, area.bottom - length);
        else if (s.orientation == TTabOrientation::toRight)
            area.bottom = std::min(area.bottom, area.top + length);
        else
            area.right = std::min(area.right, area.left + length);
    }
    return area;
}

// Takes the whole control, moves the edge that touches the strip, then insets the result. At 300 x
// 200 with a top strip 50 thick the page becomes 3, 53, 298, 198.
FrameRect pageRect(int width, int height, const TabSettings &s, const FrameRect &strip)
{
    FrameRect page{0, 0, width, height};
    switch (s.orientation) {
    case TTabOrientation::toTop: page.top = strip.bottom; break;
    case TTabOrientation::toLeft: page.left = strip.right; break;
    case TTabOrientation::toBottom: page.bottom = strip.top; break;
    case TTabOrientation::toRight: page.right = strip.left; break;
    }
    return {page.left + 3, page.top + 3, page.right - 2, page.bottom - 2};
}

} // namespace

TabGeometry layoutTabs(int width, int height, const TabSettings &s,
                       const std::vector<std::vector<int>> &rows)
{
    TabGeometry g;
    const int n = std::max<int>(1, static_cast<int>(rows.size()));
    const int perRow = std::max(1, s.tabsPerRow);
    g.tabArea = stripArea(width, height, s, n);
    g.pageArea = pageRect(width, height, s, g.tabArea);
    const int aw = g.tabArea.width(), ah = g.tabArea.height();
    // Each row is shifted by one more indent, so the tab length must leave room for the farthest
    // shift.
    const int indents = (n - 1) * s.rowIndent;
    const bool vertical = isVerticalStrip(s.orientation);
    const int across = std::max(0, vertical ? aw / n : ah / n);               // thickness of a row
    const int along = std::max(0, ((vertical ? ah : aw) - indents) / perRow); // tab length
    const int ox = g.tabArea.left, oy = g.tabArea.top;

    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        std::vector<FrameRect> places;
        const int back = n - r - 1; // rows between this one and the strip's outer edge
        const int count = static_cast<int>(rows[r].size());
        // Only a full row of uncapped tabs stretches its last tab, which takes up the pixels lost
        // in the division. With a strip 300 wide, 2 rows, 3 tabs and an indent of 5, tabs are 98
        // long and row 0 ends at 295 instead of 294.
        const bool stretch = s.maxTabWidth == 0 && count == perRow;
        for (int k = 0; k < count; ++k) {
            FrameRect t;
            switch (s.orientation) {
            case TTabOrientation::toTop:
            case TTabOrientation::toBottom: {
                // Row 0 must touch the page, so it is the lowest row of a top strip and the
                // highest of a bottom one.
                const int y = s.orientation == TTabOrientation::toTop ? back * across : r * across;
                const int x = r * s.rowIndent + k * along;
                t = {x, y, x + along, y + across};
                if (stretch && k == count - 1)
                    t.right = aw - back * s.rowIndent;
                break;
            }
            case TTabOrientation::toLeft: {
                const int x = back * across;
                // Tabs run upwards here: with a length of 98, 3 per row and one row behind, the
                // first tab starts at 196 + 5 = 201 and the next at 103.
                const int y = (perRow - 1) * along + back * s.rowIndent - k * along;
                t = {x, y, x + across, y + along};
                if (stretch && k == count - 1)
                    t.top = back * s.rowIndent;
                break;
            }
            case TTabOrientation::toRight: {
                const int x = r * across;
                const int y = r * s.rowIndent + k * along;
                t = {x, y, x + across, y + along};
                if (stretch && k == count - 1)
                    t.bottom = ah - back * s.rowIndent;
                break;
            }
            }
            // The places so far are relative to the strip, which need not start at the control's
            // origin.
            places.push_back({t.left + ox, t.top + oy, t.right + ox, t.bottom + oy});
        }
        g.places.push_back(std::move(places));
    }
    return g;
}

int ruleTabsPerRow(int value) { return value < 1 ? 3 : value; }

void ruleCornerSize(int value, int tabHeight, int &cornerSize, int &maxTabWidth)
{
    // The upper limit keeps the corner smaller than the tab height, and the outer max wins when
    // the height is 1.
    cornerSize = tabHeight < 1 ? value : std::max(1, std::min(value, tabHeight - 1));
    if (maxTabWidth > 0)
        maxTabWidth = std::max(maxTabWidth, 2 * cornerSize + 6);
}

// cornerSize must hold the current value on entry, as it is only ever lowered. A width of 20
// allows 20 / 2 - 6 = 4, so a corner of 5 becomes 4; a width of 0 means no cap and leaves it
// alone.
void ruleMaxTabWidth(int value, int &maxTabWidth, int &cornerSize)
{
    maxTabWidth = value < 0 ? 0 : (value > 0 && value < 15 ? 15 : value);
    if (maxTabWidth > 0)
        cornerSize = std::min(cornerSize, std::max(1, maxTabWidth / 2 - 6));
}

} // namespace kit
