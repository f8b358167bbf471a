// The hand-over to a tool's window program: see window_program.h.
#include "platform/window_program.h"

#include "platform/kit_dirs.h"

#include <cerrno>
#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kit {

namespace {

bool isStopRequest(int signal)
{
    return signal == SIGINT || signal == SIGTERM || signal == SIGHUP || signal == SIGQUIT ||
           signal == SIGKILL;
}

// Ends this process by the signal that ended the window program.
[[noreturn]] void endBy(int signal)
{
    std::signal(signal, SIG_DFL);
    ::raise(signal);
    ::_exit(128 + signal); // SIGKILL cannot be raised away; neither should return
}

} // namespace

std::optional<int> runWindowProgram(const std::string &name, char **argv)
{
    const std::string program = programDir() + name;
    if (::access(program.c_str(), X_OK) != 0)
        return std::nullopt;
    std::vector<char *> arguments = {const_cast<char *>(program.c_str())};
    for (char **arg = argv + 1; *arg != nullptr; ++arg)
        arguments.push_back(*arg);
    arguments.push_back(nullptr);
    // fork rather than posix_spawn from the tool launcher: the child stays in this process group
    // and keeps standard input.
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        // The window program ends with the tool: a tool ended on its own (a timeout, a kill of
        // its id) must not leave it running on, still writing the outputs.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::_exit(windowProgramUnavailable);
        ::execv(program.c_str(), arguments.data());
        ::_exit(windowProgramUnavailable);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return std::nullopt;
    }
    if (WIFSIGNALED(status) && isStopRequest(WTERMSIG(status)))
        endBy(WTERMSIG(status));
    if (WIFEXITED(status) && WEXITSTATUS(status) != windowProgramUnavailable)
        return WEXITSTATUS(status);
    return std::nullopt;
}

} // namespace kit
