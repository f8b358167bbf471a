// The spin selector without a display: a fixed list of bar-field items ("10 msec | clGreen |
// 0.01": shown text, integer or colour, float), the shown item, stepping up (next) and down
// (previous) with or without wrapping, and the repeat while an arrow button is held, driven by
// the tick service: one step at the press, the next after 500 ms, then every RepSpeed mod 2001 ms.
// An empty list is allowed: Position is then 0 and nothing is shown or stepped.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "components/bars/color_table.h"
#include "components/framed/frame_geometry.h"
#include "components/ticks/tick_service.h"

namespace kit {

enum class SpinButton { None, Up, Down };

class TextSpinModel {
public:
    using TNotifyEvent = std::function<void()>;
    static constexpr int repeatStartMilliseconds = 500;
    static constexpr int minimumRepSpeed = 50;

    explicit TextSpinModel(TickService &service = TickService::instance());
    ~TextSpinModel(); // removes its tick client
    TextSpinModel(const TextSpinModel &) = delete;
    TextSpinModel &operator=(const TextSpinModel &) = delete;

    // The six items of a new selector ("1 usec | 23 | 1e-6" ... "100 msec | clRed | 0.1").
    static std::vector<std::string> defaultItems();

    const std::vector<std::string> &PosText() const { return m_items; }
    // Copies the items; Position is held within the new list.
    void setPosText(const std::vector<std::string> &items);
    int Position() const { return m_position; }
    // With Limiter values past the ends become the last index or 0; without it values at or
    // above the count become 0 and negative ones the last index. Returns whether it changed.
    bool setPosition(int position);
    bool Limiter() const { return m_limiter; }
    void setLimiter(bool limiter) { m_limiter = limiter; }
    int RepSpeed() const { return m_repSpeed; }
    void setRepSpeed(int milliseconds) { m_repSpeed = milliseconds; }

    // Fields of the shown item (empty or 0 when the list is empty).
    std::string PosString() const;
    int PosInteger() const;
    TColor PosColor() const;
    double PosFloat() const;
    // Select the first item whose field equals the value; without one Position stays.
    // Each returns whether an item was found.
    bool setPosString(const std::string &text);
    bool setPosInteger(int value);
    bool setPosColor(TColor color);
    bool setPosFloat(double value);

    // One step up (next) or down (previous); false when the limiter stops it.
    bool step(SpinButton direction);

    // Mouse on an arrow button: a press steps once (firing onChanging) and starts the repeat
    // when RepSpeed is at least 50; the release stops it and fires onChanged after a step.
    void press(SpinButton button);
    void release();
    SpinButton pressed() const { return m_pressed; }
    void setOnChanging(TNotifyEvent event) { m_onChanging = std::move(event); }
    void setOnChanged(TNotifyEvent event) { m_onChanged = std::move(event); }
    // The repeat runs only once the control has been painted (the widget says so).
    void setPainted(bool painted) { m_painted = painted; }
    // Called after every change of Position (the widget redraws its text).
    void setOnPositionChanged(TNotifyEvent event) { m_onPositionChanged = std::move(event); }

private:
    void onTick();
    void stepped();
    void selectWhere(const std::function<bool(const std::string &)> &match, bool &found);

    TickService &m_service;
    std::vector<std::string> m_items;
    int m_position = 0;
    bool m_limiter = false;
    int m_repSpeed = 0;
    SpinButton m_pressed = SpinButton::None;
    bool m_changed = false;
    bool m_painted = false;
    int m_clientId = -1;
    TNotifyEvent m_onChanging;
    TNotifyEvent m_onChanged;
    TNotifyEvent m_onPositionChanged;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Where the selector draws: the text area and the two arrow buttons at its right end.
struct SpinLayout {
    int margin = 0;
    FrameRect text;
    FrameRect up;
    FrameRect down;
};
SpinLayout layoutSpin(const FrameRect &inner);

// The font size that fits a text area of height h: from the start size, grow one point while h
// exceeds round(1.1 x pixel height), or shrink one point while h is below it; held within
// 1..200 points so a collapsed control cannot loop for ever.
int fitFontPoints(int areaHeight, int startPoints, const std::function<int(int)> &pixelHeight);

} // namespace kit
