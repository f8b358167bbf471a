// runProgram: fork and exec with three pipes, a poll loop that feeds standard input and drains
// the outputs, and a deadline after which the child's process group is killed.
#include "tests/support/run_program.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kit::test {

namespace {

// Close-on-exec keeps these descriptors out of the started program; the copies dup2 makes in
// runChild do not carry the flag and stay open.
struct Pipe {
    int read = -1;
    int write = -1;
    bool open()
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return false;
        read = fds[0];
        write = fds[1];
        return true;
    }
};

// Resetting to -1 makes a second call harmless and tells the poll loop that this end is finished.
void closeFd(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Runs in the forked child and never returns. A failed chdir or exec sends errno through the
// status pipe, then leaves with _exit, which skips the parent's atexit handlers; the test main
// registers one that deletes the kit directory.
[[noreturn]] void runChild(const ProgramRun &run, Pipe &in, Pipe &out, Pipe &err, Pipe &status)
{
    ::setpgid(0, 0);
    // Without input text the program reads from /dev/null and meets end of file at once.
    if (run.stdinText.empty()) {
        int devNull = ::open("/dev/null", O_RDONLY);
        ::dup2(devNull, STDIN_FILENO);
    } else {
        ::dup2(in.read, STDIN_FILENO);
    }
    ::dup2(out.write, STDOUT_FILENO);
    ::dup2(err.write, STDERR_FILENO);
    // An entry without a value removes the variable. This happens before execvp, so a changed PATH
    // also governs the search for the program.
    for (const auto &[name, value] : run.environment) {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
    if (!run.workDir.empty() && ::chdir(run.workDir.c_str()) != 0) {
        // errno is saved first because the write may change it.
        int code = errno;
        (void)!::write(status.write, &code, sizeof code);
        ::_exit(127);
    }
    // The pointers refer to the strings in run, and execvp needs the closing null.
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(run.program.c_str()));
    for (const std::string &arg : run.args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    ::execvp(run.program.c_str(), argv.data());
    int code = errno;
    (void)!::write(status.write, &code, sizeof code);
    ::_exit(127);
}

} // namespace

// Starts the program, learns whether exec worked, exchanges data until both outputs close, then
// reaps the child. The timeout covers the last two phases together.
ProgramResult runProgram(const ProgramRun &run)
{
    ProgramResult result;
    Pipe in, out, err, status;
    if (!in.open() || !out.open() || !err.open() || !status.open()) {
        result.err = "cannot create pipes";
        return result;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        result.err = "cannot fork";
        return result;
    }
    if (pid == 0)
        runChild(run, in, out, err, status);

    ::setpgid(pid, pid);
    // The parent must drop its copies of the write ends, or its reads would never see end of file.
    closeFd(in.read);
    closeFd(out.write);
    closeFd(err.write);
    closeFd(status.write);
    // Non-blocking input keeps a large text from stalling the parent while the child itself waits
    // for its output to be drained.
    if (run.stdinText.empty())
        closeFd(in.write);
    else
        ::fcntl(in.write, F_SETFL, O_NONBLOCK);

    // This read blocks until the child execs or fails. A successful exec closes the pipe and gives
    // 0 bytes; a whole int is the errno of a failure.
    int execError = 0;
    const bool execFailed = ::read(status.read, &execError, sizeof execError) == sizeof execError;
    closeFd(status.read);
    result.started = !execFailed;
    if (execFailed)
        result.err = std::string("cannot start ") + run.program + ": " + std::strerror(execError);

    const auto deadline = std::chrono::steady_clock::now() + run.timeout;
    std::size_t written = 0;
    char buffer[65536];
    while (out.read >= 0 || err.read >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // The kill addresses the child's process group, so helpers it started, which may hold the
        // pipes open, go too.
        if (left.count() <= 0) {
            result.timedOut = true;
            ::kill(-pid, SIGKILL);
            break;
        }
        pollfd fds[3];
        int count = 0;
        if (out.read >= 0)
            fds[count++] = {out.read, POLLIN, 0};
        if (err.read >= 0)
            fds[count++] = {err.read, POLLIN, 0};
        // Closed ends are left out of the poll set, which is therefore rebuilt on each pass.
        if (in.write >= 0)
            fds[count++] = {in.write, POLLOUT, 0};
        const int ready =
            ::poll(fds, count, static_cast<int>(std::min<long long>(left.count(), 200)));
        if (ready < 0 && errno != EINTR)
            break;
        // After an interrupted poll the revents are still 0, so this loop does nothing and the
        // next pass tries again.
        for (int i = 0; i < count; ++i) {
            if (fds[i].revents == 0)
                continue;
            if (fds[i].fd == in.write) {
                const ssize_t n = ::write(in.write, run.stdinText.data() + written,
                                          run.stdinText.size() - written);
                // A write may take only part of the text; written marks where the next one
                // resumes. Closing the pipe afterwards gives the child its end of file.
                if (n > 0)
                    written += static_cast<std::size_t>(n);
                if (n < 0 || written == run.stdinText.size())
                    closeFd(in.write);
                continue;
            }
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            // The target is chosen before the descriptor is closed, as closing resets the value
            // compared here.
            std::string &target = fds[i].fd == out.read ? result.out : result.err;
            if (n > 0) {
                target.append(buffer, static_cast<std::size_t>(n));
            } else {
                closeFd(fds[i].fd == out.read ? out.read : err.read);
            }
        }
    }
    // A child still waiting for input now sees end of file.
    closeFd(in.write);
    closeFd(out.read);
    closeFd(err.read);

    int waitStatus = 0;
    // The outputs are closed; a child that closed them and still runs is waited for until
    // the deadline, then killed.
    while (true) {
        // After a timeout above, the child may not be reapable yet; the deadline has passed, so
        // the branch below kills again and waits for it.
        const pid_t done = ::waitpid(pid, &waitStatus, WNOHANG);
        if (done == pid)
            break;
        if (done < 0 && errno != EINTR)
            return result;
        if (std::chrono::steady_clock::now() >= deadline) {
            result.timedOut = true;
            ::kill(-pid, SIGKILL);
            ::waitpid(pid, &waitStatus, 0);
            break;
        }
        ::usleep(2000);
    }
    if (WIFEXITED(waitStatus)) {
        result.exitCode = WEXITSTATUS(waitStatus);
    } else if (WIFSIGNALED(waitStatus)) {
        result.signal = WTERMSIG(waitStatus);
    }
    // A timeout overrides the exit status, even if the child ended by itself in the meantime.
    if (result.timedOut)
        result.exitCode = -1;
    return result;
}

// Short form for runs that need neither input text nor environment changes.
ProgramResult runProgram(const std::string &program, const std::vector<std::string> &args,
                         const std::string &workDir, std::chrono::milliseconds timeout)
{
    ProgramRun run;
    run.program = program;
    run.args = args;
    run.workDir = workDir;
    run.timeout = timeout;
    return runProgram(run);
}

std::vector<std::pair<std::string, std::optional<std::string>>> noDisplayEnvironment()
{
    // An empty optional makes runChild unset the variable.
    return {{"DISPLAY", std::nullopt},
            {"WAYLAND_DISPLAY", std::nullopt},
            {"QT_QPA_PLATFORM", std::string("offscreen")}};
}

} // namespace kit::test
