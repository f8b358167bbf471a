// Child processes through posix_spawn: see process_launch.h.
#include "platform/process_launch.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Turns a program path and argument list into a child process, then reports on that child by its
// pid alone. No table of children is kept, so the system's record of the unreaped child is the
// only state between calls. startProcess yields the pid; polling, waiting and terminating all go
// through waitFor, which hands a collected wait status to statusOf. Once a call has returned an
// ended status, the caller must drop the pid, since the system may give it to another process.
extern char **environ;

namespace kit {

namespace {

void setError(std::string *error, std::string text)
{
    if (error)
        *error = std::move(text);
}

ProcessStatus statusOf(int waitStatus)
{
    ProcessStatus status;
    // An exit with code 3 gives {Exited, 3, 0}; a death by SIGKILL gives {Signalled, -1, 9}.
    if (WIFEXITED(waitStatus)) {
        status.state = ProcessState::Exited;
        status.exitCode = WEXITSTATUS(waitStatus);
    } else if (WIFSIGNALED(waitStatus)) {
        status.state = ProcessState::Signalled;
        status.signal = WTERMSIG(waitStatus);
    }
    return status;
}

ProcessStatus waitFor(int pid, int options)
{
    // waitpid reads 0 and negative ids as "any child" of some group, so letting them through could
    // reap a child that another caller still tracks.
    if (pid <= 0)
        return {};
    int waitStatus = 0;
    pid_t got;
    // A signal handled during a blocking wait makes waitpid fail with EINTR although the child
    // still runs, so the call is repeated.
    do {
        got = ::waitpid(pid, &waitStatus, options);
    } while (got < 0 && errno == EINTR);
    // Zero comes back only under WNOHANG: the child exists but has not ended yet.
    if (got == 0)
        return {ProcessState::Running, -1, 0};
    if (got < 0)
        return {};
    return statusOf(waitStatus);
}

// Releases the spawn objects on every path out of startProcess.
struct SpawnObjects {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    SpawnObjects()
    {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attr);
    }
    ~SpawnObjects()
    {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attr);
    }
};

} // namespace

int startProcess(const ProcessStart &start, std::string *error)
{
    if (start.program.empty()) {
        setError(error, "no program named");
        return 0;
    }
    struct stat info {};
    // The regular-file test also turns away directories, which the X_OK test below would accept as
    // searchable.
    if (::stat(start.program.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        setError(error, "not found");
        return 0;
    }
    if (::access(start.program.c_str(), X_OK) != 0) {
        setError(error, "not executable");
        return 0;
    }
    if (!start.workDir.empty()) {
        struct stat dir {};
        if (::stat(start.workDir.c_str(), &dir) != 0 || !S_ISDIR(dir.st_mode)) {
            setError(error, "working directory not found");
            return 0;
        }
    }

    SpawnObjects spawn;
    posix_spawn_file_actions_addopen(&spawn.actions, 0, "/dev/null", O_RDONLY, 0);
    if (!start.workDir.empty())
        posix_spawn_file_actions_addchdir_np(&spawn.actions, start.workDir.c_str());

    // A group of its own (so a stop reaches the tool's own children), no signal blocked or
    // ignored that the IDE may have blocked or ignored for itself.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int sig : {SIGPIPE, SIGINT, SIGTERM, SIGCHLD, SIGHUP, SIGQUIT})
        sigaddset(&defaults, sig);
    posix_spawnattr_setsigmask(&spawn.attr, &none);
    posix_spawnattr_setsigdefault(&spawn.attr, &defaults);
    posix_spawnattr_setpgroup(&spawn.attr, 0);
    // Each attribute set above counts only if its flag is given here. Process group 0 makes the
    // child's pid its group id, which terminateProcess relies on when it signals -pid.
    const short flags = POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    posix_spawnattr_setflags(&spawn.attr, flags);

    std::vector<char *> argv;
    // Two more slots than arguments: the program name in front and the null pointer that ends the
    // list. The entries point into the strings of start, which outlive the spawn call.
    argv.reserve(start.args.size() + 2);
    argv.push_back(const_cast<char *>(start.program.c_str()));
    for (const std::string &arg : start.args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, start.program.c_str(), &spawn.actions, &spawn.attr,
                                 argv.data(), environ);
    // posix_spawn returns the error number itself, so the reason is taken from rc and not from
    // errno.
    if (rc != 0) {
        setError(error, std::strerror(rc));
        return 0;
    }
    return static_cast<int>(pid);
}

ProcessStatus pollProcess(int pid) { return waitFor(pid, WNOHANG); }

ProcessStatus waitProcess(int pid) { return waitFor(pid, 0); }

ProcessStatus terminateProcess(int pid, int graceMs)
{
    // Polling first keeps signals away from ids that are not running children: a pid of 0 or
    // below, or one already reaped, returns here before kill is reached.
    ProcessStatus status = pollProcess(pid);
    if (status.state != ProcessState::Running)
        return status;
    // The child leads its own group; signal the group, and the child alone should it have
    // left it.
    ::kill(-pid, SIGTERM);
    ::kill(pid, SIGTERM);
    // A graceMs of 0 or less skips the loop, so SIGKILL follows SIGTERM at once.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(graceMs);
    while (std::chrono::steady_clock::now() < deadline) {
        status = pollProcess(pid);
        if (status.state != ProcessState::Running)
            return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(-pid, SIGKILL);
    ::kill(pid, SIGKILL);
    // A child that ended after the last poll stays unreaped until this wait, which then reports
    // its own exit status and not the SIGKILL.
    return waitProcess(pid);
}

} // namespace kit
