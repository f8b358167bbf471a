// TSmartTimer: mode changes become client changes on the tick service.
#include "components/ticks/smart_timer.h"

#include <algorithm>

namespace kit {

// Maps each timer mode onto at most one client of the tick service. SetTimerMode registers a
// client whose callback leads to onTick, onTick runs the event and ends an iterate run, and
// dropClient gives the client up. They share m_clientId, which is -1 while no client is held.
// Stopping only disables the client, so its id stays held until the next start or the destructor,
// and the service must outlive the timer.
TSmartTimer::TSmartTimer(TickService &service) : m_service(service) {}

TSmartTimer::~TSmartTimer()
{
    *m_alive = false;
    dropClient();
}

void TSmartTimer::dropClient()
{
    if (m_clientId < 0)
        return;
    m_service.StopTickClient(m_clientId);
    m_service.RemoveTickClient(m_clientId);
    m_clientId = -1;
}

void TSmartTimer::SetTime(std::int64_t milliseconds)
{
    // The clamp works on 64 bits before the narrowing cast: 70000 becomes 65535 and -5 becomes 50.
    const auto time =
        static_cast<std::uint16_t>(std::clamp<std::int64_t>(milliseconds, minimumTime, 65535));
    if (time == m_time)
        return;
    m_time = time;
    if (m_clientId >= 0 && m_mode == TTimerMode::tmTicking)
        m_service.SetTickInterval(m_clientId, m_time);
}

void TSmartTimer::SetTimerMode(TTimerMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    // The callback holds only a weak reference and tests the flag before it touches this, because
    // the service may still hold a copy of the callback when the timer is gone.
    const std::weak_ptr<bool> alive = m_alive;
    auto method = [this, alive] {
        if (const auto flag = alive.lock(); flag && *flag)
            onTick();
    };
    switch (mode) {
    case TTimerMode::tmStopped:
        if (m_clientId >= 0)
            m_service.StopTickClient(m_clientId);
        break;
    case TTimerMode::tmTicking:
    case TTimerMode::tmIterate:
        // A start takes a fresh client, since a periodic and a blinking record differ in kind;
        // this also frees the one a stop left disabled.
        dropClient();
        m_clientId = m_service.AddTickClient(method);
        m_service.SetTickInterval(m_clientId, m_time);
        break;
    case TTimerMode::tmBlinking:
        dropClient();
        m_clientId = m_service.AddBlinkClient(method);
        break;
    }
}

void TSmartTimer::onTick()
{
    // The event may destroy this timer: keep the flag that says whether it still lives.
    const std::shared_ptr<bool> alive = m_alive;
    // Counted before the event, so with Cycles 3 the handler reads 2, 1 and then 0.
    if (m_mode == TTimerMode::tmIterate)
        --m_cycles;
    if (m_timerEvent) {
        // The event runs from a copy because the handler may replace m_timerEvent or destroy the
        // timer that owns it.
        const TTimerEvent event = m_timerEvent;
        event(*this, m_service.blinkState());
        if (!*alive)
            return;
    }
    // Mode and count are read again here because the handler may have changed either, for example
    // by raising Cycles to prolong the run.
    if (m_mode == TTimerMode::tmIterate && m_cycles < 1) {
        m_cycles = 0;
        if (m_clientId >= 0)
            m_service.StopTickClient(m_clientId);
        m_mode = TTimerMode::tmStopped;
    }
}

} // namespace kit
