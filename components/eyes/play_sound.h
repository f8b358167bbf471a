// TPlaySound plays a wave file once (waiting or not) or repeatedly. Assigning PlayState starts
// or stops: psStartWait plays and waits, then reads psStopped again; psStartExit starts playing
// and reads psStopped; psContinous repeats the file every RepDelay seconds (through the tick
// service) or, with RepDelay 0, loops it; psStopped stops any sound. Nothing is ever reported.
#pragma once

#include <memory>
#include <string>

#include "components/eyes/wave_player.h"
#include "components/ticks/tick_service.h"

namespace kit {

enum class tPlayState { psStopped, psStartWait, psStartExit, psContinous };

class TPlaySound {
public:
    static constexpr double defaultRepDelay = 2.0;

    explicit TPlaySound(WavePlayer &player = systemWavePlayer(),
                        TickService &service = TickService::instance());
    ~TPlaySound(); // stops a sound that still repeats or loops, removes its tick client
    TPlaySound(const TPlaySound &) = delete;
    TPlaySound &operator=(const TPlaySound &) = delete;

    // The file: an absolute path, or a name looked up in the kit's sounds directory.
    const std::string &WaveFile() const { return m_waveFile; }
    void setWaveFile(const std::string &name) { m_waveFile = name; }
    tPlayState PlayState() const { return m_state; }
    void setPlayState(tPlayState state); // acts only when the state changes
    double RepDelay() const { return m_repDelay; }
    // 0 stores 0 (and while repeating switches to looping); below 0.3 stores 0.3; above 120
    // stores 120.
    void setRepDelay(double seconds);

private:
    void onTick();
    void playNow(WavePlayMode mode);
    std::uint32_t repeatMilliseconds() const;

    WavePlayer &m_player;
    TickService &m_service;
    std::string m_waveFile;
    tPlayState m_state = tPlayState::psStopped;
    double m_repDelay = defaultRepDelay;
    int m_clientId = -1;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace kit
