// Playing wave files. WavePlayer is what TPlaySound asks for; the kit's player starts the
// system's "aplay" (an argument vector, never a shell) with its output discarded. Without aplay
// nothing is heard and nothing is reported; a file that does not exist or is no wave file gives
// the system's "something happened" sound (platform beep) instead. Playing never blocks except
// when asked to wait, and then at most for the file's length plus a second.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {

enum class WavePlayMode { Wait, NoWait, Loop };

class WavePlayer {
public:
    virtual ~WavePlayer() = default;
    // Plays a file (already resolved to a path); stops what plays first.
    virtual void play(const std::string &path, WavePlayMode mode) = 0;
    virtual void stop() = 0;
};

// The length of a RIFF/WAVE file in milliseconds; nothing when the file is no such file.
std::optional<std::int64_t> waveDurationMs(const std::string &path);

// The path a wave file name stands for: an absolute name as it is; another name in the sounds
// directory beside the program (per-user, then shipped), else beside the program. Empty when
// no such file exists.
std::string resolveWaveFile(const std::string &name);

// The arguments the kit's player starts for a file.
std::vector<std::string> aplayArguments(const std::string &path);

// The kit's player (one per program).
WavePlayer &systemWavePlayer();
std::unique_ptr<WavePlayer> makeAplayWavePlayer(std::string program = "aplay");

} // namespace kit
