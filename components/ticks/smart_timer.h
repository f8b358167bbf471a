// TSmartTimer: a timer component on the tick service. Its event fires on each of its ticks with
// the service's blink state. Modes: stopped; ticking (every Time ms); blinking (once in every 7
// ticks, at the phase its client was given); iterate (Cycles events every Time ms, then stopped).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "components/ticks/tick_service.h"

namespace kit {

enum class TTimerMode { tmStopped, tmTicking, tmBlinking, tmIterate };

class TSmartTimer {
public:
    using TTimerEvent = std::function<void(TSmartTimer &sender, bool blinkHigh)>;
    static constexpr std::uint16_t minimumTime = 50;

    explicit TSmartTimer(TickService &service = TickService::instance());
    ~TSmartTimer(); // removes its client
    TSmartTimer(const TSmartTimer &) = delete;
    TSmartTimer &operator=(const TSmartTimer &) = delete;

    void SetTimerEvent(TTimerEvent event) { m_timerEvent = std::move(event); }

    std::uint16_t Time() const { return m_time; }
    // Stores the value within 50..65535 ms (a larger value stays 65535 instead of wrapping).
    // While ticking the new period applies at once; in the other modes at the next SetTimerMode.
    void SetTime(std::int64_t milliseconds);

    TTimerMode TimerMode() const { return m_mode; }
    // Starts or stops the timer; nothing happens when the mode does not change.
    void SetTimerMode(TTimerMode mode);

    // The number of events in tmIterate, counted down as they fire (1 after construction).
    std::int32_t Cycles() const { return m_cycles; }
    void SetCycles(std::int32_t cycles) { m_cycles = cycles; }

    int clientId() const { return m_clientId; } // -1 when the timer has no client

private:
    void onTick();
    void dropClient();

    TickService &m_service;
    TTimerEvent m_timerEvent;
    std::uint16_t m_time = minimumTime;
    TTimerMode m_mode = TTimerMode::tmStopped;
    std::int32_t m_cycles = 1;
    int m_clientId = -1;
    // Set to false on destruction so a tick already under way never reaches a dead timer.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace kit
