// Starting and ending the private Xvfb server.
#include "tests/support/virtual_display.h"

#include "tests/support/kit_locations.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace kit::test {

VirtualDisplay::VirtualDisplay()
{
    if (!toolOnPath("Xvfb"))
        return;
    for (int number = 70 + getpid() % 200; number < 400 && m_pid <= 0; number += 7) {
        std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        if (std::filesystem::exists(socket))
            continue;
        std::string display = ":" + std::to_string(number);
        const char *argv[] = {"Xvfb", display.c_str(), "-nolisten", "tcp", "-screen",
                              "0",    "800x600x24",    nullptr};
        pid_t pid = 0;
        if (posix_spawnp(&pid, "Xvfb", nullptr, nullptr, const_cast<char **>(argv), environ) != 0)
            return;
        for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (std::filesystem::exists(socket)) {
            m_pid = pid;
            m_display = display;
        } else {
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
