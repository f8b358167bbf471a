// The information bubble without a display: the limits of its settings, how its text splits into
// lines, its size and place, and the tracker that decides from the pointer when the bubble is
// offered and when it goes. The tracker is fed by polling (idle()) and by the input the
// application sees (input()); a delay timer of ShowDelay only reports delayElapsed().
#pragma once

#include <string>
#include <vector>

#include "components/framed/frame_geometry.h"

namespace kit {

enum class TbsOriginH { bwhLeft, bwhCenter, bwhRight };
enum class TbsOriginV { bwvTop, bwvCenter, bwvBottom };

int clampShowDelay(int milliseconds); // 60..10000
int clampOffSetX(int offset);         // -50..50
int clampOffSetY(int offset);         // -20..20 (positive: up)

// In a text of more than two characters every two-character "^M" becomes CR LF. Returns
// whether the text changed.
bool expandLineMarks(std::string &info);
// The lines of a text: CR LF separates them in a text of more than two characters.
std::vector<std::string> bubbleLines(const std::string &info);

// The bubble's rectangle for a size and the position (x, y) given by OnShow.
FrameRect placeBubble(FramePoint at, int width, int height, TbsOriginH originH, TbsOriginV originV,
                      int offSetX, int offSetY);
// The width of several lines from the longest one: (longest + 4) x average width + 2, at least 10.
int multiLineWidth(int longestLine, int averageCharWidth);

class BubbleTracker {
public:
    enum class Action {
        None,
        Hide,       // hide the shown bubble (the pointer moved); OnHide is not fired
        HideNotify, // hide the shown bubble and fire OnHide
        StartTimer, // start the delay timer with ShowDelay
        Offer,      // ask OnShow what to show
    };

    // One idle pass: whether the pointer is over the parent's client area and where it is.
    Action idle(bool inside, FramePoint pointer);
    // A click, key or similar input reached the application.
    Action input();
    // The delay timer ticked.
    void delayElapsed() { m_elapsed = true; }
    // Whether the bubble is shown now (after an Offer the caller says what it did).
    void setShown(bool shown) { m_shown = shown; }
    // Hide was switched on: forget the bubble and stop the timer.
    void reset();

    bool shown() const { return m_shown; }
    bool timerRunning() const { return m_timerRunning; }
    FramePoint lastPointer() const { return m_last; }

private:
    FramePoint m_last{-1, -1};
    bool m_timerRunning = false;
    bool m_elapsed = false;
    bool m_armed = false;
    bool m_shown = false;
};

} // namespace kit
