// The bubble's limits, lines, place and the pointer tracker.
#include "components/bubble/bubble_logic.h"

#include <algorithm>

namespace kit {

// Holds the bubble's decisions apart from any window. The free functions are pure arithmetic and
// text handling: limits for settings, splitting on CR LF and placing a rectangle around an anchor
// point. BubbleTracker is a small state machine: a still pointer leads to StartTimer,
// delayElapsed() then lets one Offer through, and movement, input or leaving the area ends a shown
// bubble. It only returns actions, so the caller must carry them out and report a shown bubble
// through setShown().
int clampShowDelay(int milliseconds) { return std::clamp(milliseconds, 60, 10000); }

int clampOffSetX(int offset) { return std::clamp(offset, -50, 50); }

int clampOffSetY(int offset) { return std::clamp(offset, -20, 20); }

bool expandLineMarks(std::string &info)
{
    if (info.size() <= 2)
        return false;
    bool changed = false;
    // Searching again from the same place ends, because the inserted CR LF cannot form a new mark.
    for (std::size_t at = info.find("^M"); at != std::string::npos; at = info.find("^M", at)) {
        info.replace(at, 2, "\r\n");
        changed = true;
    }
    return changed;
}

std::vector<std::string> bubbleLines(const std::string &info)
{
    if (info.size() <= 2)
        return {info};
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at = info.find("\r\n"); at != std::string::npos;
         at = info.find("\r\n", start)) {
        lines.push_back(info.substr(start, at - start));
        start = at + 2;
    }
    // The rest after the last break is added even when empty, so "ab" followed by CR LF gives two
    // lines.
    lines.push_back(info.substr(start));
    return lines;
}

FrameRect placeBubble(FramePoint at, int width, int height, TbsOriginH originH, TbsOriginV originV,
                      int offSetX, int offSetY)
{
    int left = at.x + offSetX;
    if (originH == TbsOriginH::bwhCenter)
        left -= width / 2;
    else if (originH == TbsOriginH::bwhRight)
        left -= width;
    // Screen y grows downwards, so subtracting makes a positive offset lift the bubble.
    int top = at.y - offSetY;
    if (originV == TbsOriginV::bwvCenter)
        top -= height / 2;
    else if (originV == TbsOriginV::bwvBottom)
        top -= height;
    return {left, top, left + width, top + height};
}

int multiLineWidth(int longestLine, int averageCharWidth)
{
    return std::max(10, (longestLine + 4) * averageCharWidth + 2);
}

BubbleTracker::Action BubbleTracker::idle(bool inside, FramePoint pointer)
{
    if (!inside)
        return input(); // leaving the area hides the bubble as a key or click does
    // Movement only clears the timer state; the delay starts on the next pass that finds the
    // pointer at the same spot.
    if (pointer != m_last) {
        m_last = pointer;
        m_timerRunning = false;
        m_elapsed = false;
        if (!m_shown)
            return Action::None;
        m_shown = false;
        return Action::Hide;
    }
    if (!m_timerRunning) {
        m_timerRunning = true;
        m_elapsed = false;
        m_armed = true;
        return Action::StartTimer;
    }
    // Disarming allows one offer per rest, even if the timer goes on ticking or the offer was
    // declined.
    if (m_elapsed && m_armed) {
        m_armed = false;
        return Action::Offer;
    }
    return Action::None;
}

BubbleTracker::Action BubbleTracker::input()
{
    if (!m_shown)
        return Action::None;
    m_shown = false;
    m_timerRunning = false;
    m_elapsed = false;
    return Action::HideNotify;
}

void BubbleTracker::reset()
{
    m_shown = false;
    m_timerRunning = false;
    m_elapsed = false;
    m_armed = false;
}

} // namespace kit
