// Child processes: argument vector without a shell, working directory, poll, wait, stop.
#include "platform/process_launch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/tests/scratch_dir.h"

namespace kit {
namespace {

using test::ScratchDir;

// Starts real children from small shell scripts in a scratch directory and judges them by their
// status and by the files they leave. A started child is ended through waitProcess or
// terminateProcess, and two of the tests then check that pollProcess no longer knows its id.
// readAll fetches what a script wrote beside itself.
std::string readAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string script(const ScratchDir &dir, const std::string &name, const std::string &body)
{
    const std::string path = dir.file(name);
    // The temporary stream closes at the end of this statement. Linux refuses to execute a file
    // that is still open for writing, so it has to be closed before the script is started.
    std::ofstream(path) << "#!/bin/sh\n" << body;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

TEST(ProcessLaunch, ArgumentsReachTheChildVerbatimInItsDirectory)
{
    ScratchDir dir;
    std::filesystem::create_directory(dir.file("work dir"));
    // The script writes next to itself by way of $0, which holds its full path, so its records
    // land in the same place whatever the working directory is.
    const std::string tool = script(dir, "tool",
                                    "pwd > \"$0.cwd\"\nfor a; do printf '%s\\n' "
                                    "\"$a\"; done > \"$0.args\"\nexit 3\n");
    // A shell would alter each of these: split at the space, run the two touch commands, strip the
    // quotes, lose the empty argument and expand the star.
    const std::vector<std::string> args = {"a b", "x;touch pwned", "$(touch pwned2)", "'q'", "",
                                           "*"};
    const int pid = startProcess({tool, args, dir.file("work dir")});
    ASSERT_GT(pid, 0);
    const ProcessStatus status = waitProcess(pid);
    EXPECT_EQ(status.state, ProcessState::Exited);
    EXPECT_EQ(status.exitCode, 3);
    EXPECT_EQ(readAll(tool + ".args"), "a b\nx;touch pwned\n$(touch pwned2)\n'q'\n\n*\n");
    EXPECT_EQ(readAll(tool + ".cwd"), dir.file("work dir") + "\n");
    // The child ran in this directory, so a touch run by a shell would have left its file here.
    EXPECT_FALSE(std::filesystem::exists(dir.file("work dir/pwned")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("work dir/pwned2")));
    // Reaped: the id is no longer ours.
    EXPECT_EQ(pollProcess(pid).state, ProcessState::Unknown);
}

TEST(ProcessLaunch, FailuresToStart)
{
    ScratchDir dir;
    std::string error;
    EXPECT_EQ(startProcess({dir.file("missing"), {}, ""}, &error), 0);
    EXPECT_EQ(error, "not found");
    const std::string plain = dir.file("plain");
    std::ofstream(plain) << "#!/bin/sh\n";
    // The file exists but has no execute bit, which separates this error from a missing file.
    std::filesystem::permissions(plain, std::filesystem::perms::owner_read |
                                            std::filesystem::perms::owner_write);
    EXPECT_EQ(startProcess({plain, {}, ""}, &error), 0);
    EXPECT_EQ(error, "not executable");
    const std::string tool = script(dir, "ok", "exit 0\n");
    // The tool itself can run, so only the directory can be the cause of the failure.
    EXPECT_EQ(startProcess({tool, {}, dir.file("no such dir")}, &error), 0);
    EXPECT_EQ(error, "working directory not found");
    EXPECT_EQ(startProcess({dir.path(), {}, ""}, &error), 0); // a directory
    EXPECT_EQ(pollProcess(0).state, ProcessState::Unknown);
}

TEST(ProcessLaunch, PollSeesARunningChildAndTerminateStopsIt)
{
    ScratchDir dir;
    const std::string tool = script(dir, "sleeper", "sleep 30\n");
    const int pid = startProcess({tool, {}, ""});
    ASSERT_GT(pid, 0);
    EXPECT_EQ(pollProcess(pid).state, ProcessState::Running);
    const auto start = std::chrono::steady_clock::now();
    const ProcessStatus status = terminateProcess(pid, 2000);
    EXPECT_TRUE(status.ended());
    // Well below the 30 seconds of the sleep, so the child was stopped and not waited out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(pollProcess(pid).state, ProcessState::Unknown);
}

TEST(ProcessLaunch, AChildIgnoringTermIsKilled)
{
    ScratchDir dir;
    const std::string tool =
        script(dir, "stubborn", "trap '' TERM\n: > \"$0.ready\"\nwhile :; do sleep 1; done\n");
    const int pid = startProcess({tool, {}, ""});
    ASSERT_GT(pid, 0);
    // Waits at most 500 times 10 ms, about 5 seconds. The script creates the file after setting
    // its trap; a TERM sent earlier would end it with that signal and not with 9.
    for (int i = 0; i < 500 && !std::filesystem::exists(tool + ".ready"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10)); // until the trap is set
    const ProcessStatus status = terminateProcess(pid, 200);
    EXPECT_EQ(status.state, ProcessState::Signalled);
    // Signal 9 is SIGKILL, which a process cannot trap or ignore.
    EXPECT_EQ(status.signal, 9);
}

} // namespace
} // namespace kit
