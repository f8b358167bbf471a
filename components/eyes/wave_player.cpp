// The kit's wave player: "aplay" started through posix_spawnp with an argument vector and its
// output sent to /dev/null. Children are reaped on every call; a looping sound is restarted by a
// tick client of its own when its child has ended.
#include "components/eyes/wave_player.h"

#include "components/ticks/tick_service.h"
#include "platform/kit_dirs.h"
#include "platform/message_box.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Measures, finds and plays wave files through a child process. play() first calls stop(), reads
// the file's length with waveDurationMs() and starts a child with spawn(). A waited-for child
// stays local to play(), while the others go into m_children, which reap() and stop() empty. For a
// loop, m_loopPath holds the file and loopTick() starts the next child once the list is empty. An
// empty m_loopPath means that nothing is to be repeated.
extern char **environ;

namespace kit {

namespace {

// Reads through unsigned char so that a byte of 128 or more is not sign-extended: 10 B1 02 00
// (hex) gives 176400. The top byte is widened before its shift to keep it out of an int's sign
// bit.
std::uint32_t little32(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return u[0] | (u[1] << 8) | (u[2] << 16) | (static_cast<std::uint32_t>(u[3]) << 24);
}

} // namespace

std::optional<std::int64_t> waveDurationMs(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    char header[12];
    if (!in.read(header, 12) || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, "WAVE", 4) != 0)
        return std::nullopt;
    std::uint32_t byteRate = 0;
    // The limit ends the search in a file made of endless small chunks.
    for (int chunks = 0; chunks < 64; ++chunks) {
        char chunk[8];
        if (!in.read(chunk, 8))
            return std::nullopt;
        const std::uint32_t size = little32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            char fmt[16];
            if (size < 16 || !in.read(fmt, 16))
                return std::nullopt;
            // The byte rate must be known before the data chunk turns up; a file with the two in
            // the other order gives nothing.
            byteRate = little32(fmt + 8);
            // Skips what is left of the chunk, plus the pad byte that RIFF puts after an odd size.
            // A size of 18 leaves 2 bytes to skip.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (byteRate == 0)
                return std::nullopt;
            // Widened before the multiplication, since size * 1000 would overflow 32 bits from
            // about 4.3 MB on. 352800 bytes at 176400 bytes a second give 2000 ms.
            return static_cast<std::int64_t>(size) * 1000 / byteRate;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return std::nullopt;
}

std::string resolveWaveFile(const std::string &name)
{
    if (name.empty())
        return {};
    // An unreadable absolute name gives an empty path and is not looked for elsewhere; play()
    // answers an empty path with the beep.
    if (name.front() == '/')
        return ::access(name.c_str(), R_OK) == 0 ? name : std::string();
    std::string found = findBesideProgram("sounds/" + name);
    return found.empty() ? findBesideProgram(name) : found;
}

std::vector<std::string> aplayArguments(const std::string &path)
{
    // The "--" ends the options, so a path that begins with a dash is still taken as a file.
    return {"aplay", "-q", "--", path};
}

namespace {

class AplayWavePlayer : public WavePlayer {
public:
    explicit AplayWavePlayer(std::string program) : m_program(std::move(program))
    {
        // The service must outlive a player kept in a static (the system's player).
        TickService::instance();
    }
    // The tick client's callback holds this, so it has to be removed before the members go.
    ~AplayWavePlayer() override
    {
        stop();
        if (m_loopClient >= 0)
            TickService::instance().RemoveTickClient(m_loopClient);
    }

    void play(const std::string &path, WavePlayMode mode) override
    {
        // Comes before the file is checked, so even an unplayable file silences what was playing.
        stop();
        const auto duration = path.empty() ? std::nullopt : waveDurationMs(path);
        if (!duration) {
            beep(); // the system's sound for a file that cannot be played
            return;
        }
        const pid_t pid = spawn(path);
        if (pid <= 0)
            return; // no player here: nothing is heard, nothing is said
        if (mode == WavePlayMode::Wait) {
            // The limit is the length plus a second, held within 1 to 30 seconds: 2500 ms waits at
            // most 3500, and 45000 ms is cut to 30000.
            waitAtMost(pid, std::clamp<std::int64_t>(*duration + 1000, 1000, 30000));
            return;
        }
        // Listed before the loop client starts, so that its first tick finds a running child and
        // does not start a second one.
        m_children.push_back(pid);
        if (mode == WavePlayMode::Loop) {
            m_loopPath = path;
            startLoopClient();
        }
    }

    void stop() override
    {
        // Cleared first, as loopTick() starts nothing without a path.
        m_loopPath.clear();
        if (m_loopClient >= 0)
            TickService::instance().StopTickClient(m_loopClient);
        for (pid_t pid : m_children) {
            ::kill(pid, SIGTERM);
            // Each child gets half a second to obey SIGTERM; after that waitAtMost() kills it.
            // Either way it is reaped here.
            waitAtMost(pid, 500);
        }
        m_children.clear();
    }

private:
    pid_t spawn(const std::string &path)
    {
        reap();
        const std::vector<std::string> args = aplayArguments(path);
        std::vector<char *> argv;
        // The program given to the constructor takes the place of the first argument, which is why
        // the loop below starts at 1. The pointers lead into m_program and args, and both outlive
        // the spawn call.
        argv.push_back(const_cast<char *>(m_program.c_str()));
        for (std::size_t i = 1; i < args.size(); ++i)
            argv.push_back(const_cast<char *>(args[i].c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        for (int fd = 0; fd <= 2; ++fd)
            posix_spawn_file_actions_addopen(&actions, fd, "/dev/null",
                                             fd == 0 ? O_RDONLY : O_WRONLY, 0);
        pid_t pid = 0;
        const int failed =
            posix_spawnp(&pid, m_program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // posix_spawnp returns an error number and not -1, so a failure is turned into 0, which
        // callers test for.
        return failed ? 0 : pid;
    }

    // Waits for a child for at most the given time, then ends it.
    static void waitAtMost(pid_t pid, std::int64_t milliseconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (std::chrono::steady_clock::now() < end) {
            // Not 0 means that the child has been reaped or that there is no such child to wait
            // for; both end the wait.
            if (::waitpid(pid, nullptr, WNOHANG) != 0)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }

    void reap()
    {
        // An error from waitpid also drops the pid, so a child reaped elsewhere cannot stay listed
        // and hold up the loop.
        std::erase_if(m_children, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
    }

    void startLoopClient()
    {
        TickService &service = TickService::instance();
        // The client is added once and its id kept; later loops only set its interval again after
        // stop() has halted it.
        if (m_loopClient < 0)
            m_loopClient = service.AddTickClient([this] { loopTick(); });
        service.SetTickInterval(m_loopClient, TickService::tickMilliseconds);
    }

    void loopTick()
    {
        reap();
        // The sound starts again on the first tick after its child has ended. If the start fails,
        // the list stays empty and the next tick tries again.
        if (!m_loopPath.empty() && m_children.empty())
            if (const pid_t pid = spawn(m_loopPath); pid > 0)
                m_children.push_back(pid);
    }

    std::string m_program;
    std::vector<pid_t> m_children;
    std::string m_loopPath;
    int m_loopClient = -1;
};

} // namespace

std::unique_ptr<WavePlayer> makeAplayWavePlayer(std::string program)
{
    return std::make_unique<AplayWavePlayer>(std::move(program));
}

WavePlayer &systemWavePlayer()
{
    static std::unique_ptr<WavePlayer> player = makeAplayWavePlayer();
    return *player;
}

} // namespace kit
