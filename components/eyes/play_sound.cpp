// The wave-sound player's states and its repetition on the tick service.
#include "components/eyes/play_sound.h"

#include <cmath>

namespace kit {

// Drives a wave player from a play state and uses a tick client for repetition. setPlayState()
// starts or stops both; while psContinous holds with a delay, onTick() plays the file and sets the
// next interval. The file name is resolved at each play, so a new name takes effect at the next
// repetition. The tick callback holds a weak reference to a life flag, so a call after destruction
// does nothing.
TPlaySound::TPlaySound(WavePlayer &player, TickService &service)
    : m_player(player), m_service(service)
{
    std::weak_ptr<bool> alive = m_alive;
    m_clientId = m_service.AddTickClient([this, alive] {
        if (auto still = alive.lock(); still && *still)
            onTick();
    });
}

TPlaySound::~TPlaySound()
{
    // A repeating or looping sound would outlive its owner otherwise.
    if (m_state == tPlayState::psContinous)
        m_player.stop();
    *m_alive = false;
    m_service.RemoveTickClient(m_clientId);
}

// Rounds to whole milliseconds: 0.3 gives 300 and the upper limit of 120 gives 120000.
std::uint32_t TPlaySound::repeatMilliseconds() const
{
    return static_cast<std::uint32_t>(std::lround(m_repDelay * 1000));
}

void TPlaySound::playNow(WavePlayMode mode) { m_player.play(resolveWaveFile(m_waveFile), mode); }

void TPlaySound::setPlayState(tPlayState state)
{
    // The one-shot states fall back to psStopped, so they can be assigned again at once;
    // psContinous must be stopped before it can be restarted.
    if (state == m_state)
        return;
    switch (state) {
    case tPlayState::psStartWait:
        m_service.StopTickClient(m_clientId);
        // Set before playing so that PlayState() reads psStartWait while the call waits.
        m_state = state;
        playNow(WavePlayMode::Wait);
        m_state = tPlayState::psStopped;
        break;
    case tPlayState::psStartExit:
        m_service.StopTickClient(m_clientId);
        playNow(WavePlayMode::NoWait);
        m_state = tPlayState::psStopped;
        break;
    case tPlayState::psContinous:
        m_state = state;
        if (m_repDelay == 0) {
            m_service.StopTickClient(m_clientId);
            playNow(WavePlayMode::Loop);
        } else {
            // The first play is immediate; the interval only spaces the repetitions.
            playNow(WavePlayMode::NoWait);
            m_service.SetTickInterval(m_clientId, repeatMilliseconds());
        }
        break;
    case tPlayState::psStopped:
        m_service.StopTickClient(m_clientId);
        m_player.stop();
        m_state = state;
        break;
    }
}

void TPlaySound::onTick()
{
    playNow(WavePlayMode::NoWait);
    if (m_state != tPlayState::psContinous)
        m_service.StopTickClient(m_clientId);
    else
        m_service.SetTickInterval(m_clientId, repeatMilliseconds());
}

void TPlaySound::setRepDelay(double seconds)
{
    if (seconds == 0) {
        m_repDelay = 0;
        // Must be read before the client is stopped, since it tells whether a repetition was
        // running.
        const bool repeating = m_service.isEnabled(m_clientId);
        m_service.StopTickClient(m_clientId);
        // A running repetition goes on as a loop rather than falling silent.
        if (repeating && m_state == tPlayState::psContinous)
            playNow(WavePlayMode::Loop);
        return;
    }
    // Negative values also end up at 0.3.
    m_repDelay = seconds < 0.3 ? 0.3 : (seconds > 120 ? 120 : seconds);
}

} // namespace kit
