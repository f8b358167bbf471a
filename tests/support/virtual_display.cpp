// Starting and ending the private Xvfb server.
#include "tests/support/virtual_display.h"

#include "tests/support/kit_locations.h"
#include "tests/support/temp_dir.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace kit::test {

namespace {

// The server that holds the display's lock file (Xvfb writes its process id into it), or -1.
pid_t lockHolder(const std::string &lockFile)
{
    const std::string text = readFileBytes(lockFile);
    const std::size_t digits = text.find_first_of("0123456789");
    return digits == std::string::npos
               ? -1
               : static_cast<pid_t>(std::strtol(text.c_str() + digits, nullptr, 10));
}

} // namespace

VirtualDisplay::VirtualDisplay()
{
    if (!toolOnPath("Xvfb"))
        return;
    for (int number = 70 + getpid() % 200; number < 400 && m_pid <= 0; number += 7) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        const std::string lockFile = "/tmp/.X" + std::to_string(number) + "-lock";
        if (std::filesystem::exists(socket) || std::filesystem::exists(lockFile))
            continue;
        std::string display = ":" + std::to_string(number);
        const char *argv[] = {"Xvfb", display.c_str(), "-nolisten", "tcp", "-screen",
                              "0",    "800x600x24",    nullptr};
        pid_t pid = 0;
        if (posix_spawnp(&pid, "Xvfb", nullptr, nullptr, const_cast<char **>(argv), environ) != 0)
            return;
        // The display is ours once the socket is there and the lock names our server: a test
        // started at the same moment may have picked the same number, and its server's socket
        // must not pass for ours (ours lost the lock and ends).
        const auto ready = [&] {
            return std::filesystem::exists(socket) && lockHolder(lockFile) == pid;
        };
        bool ended = false;
        for (int i = 0; i < 100 && !ready() && !ended; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            ended = waitpid(pid, nullptr, WNOHANG) == pid;
        }
        if (!ended && ready()) {
            m_pid = pid;
            m_display = display;
        } else if (!ended) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
}

VirtualDisplay::~VirtualDisplay()
{
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
}

} // namespace kit::test
