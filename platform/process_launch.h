// Child processes for the environment's tools: started from an argument vector (never through a
// shell), in an explicit working directory, then polled, waited for or stopped by their id.
// The child gets the environment's own environment, standard input from /dev/null, inherited
// standard output and error, and a process group of its own, so stopping a tool also stops the
// programs it started. A child that has ended is reaped by the first poll or wait that sees it;
// after that its id is unknown to us (ProcessState::Unknown).
#pragma once

#include <string>
#include <vector>

namespace kit {

struct ProcessStart {
    std::string program;           // the file to execute; a name without "/" is taken as is
    std::vector<std::string> args; // the arguments after the program name (argv[1]...)
    std::string workDir;           // empty: the current directory of the caller
};

// Starts the child; its process id (above 0), or 0 on failure with the reason in *error
// (when given): a missing or non-executable program, a missing working directory, or what the
// system said.
int startProcess(const ProcessStart &start, std::string *error = nullptr);

enum class ProcessState {
    Running,   // still runs
    Exited,    // ended normally; exitCode holds its exit status
    Signalled, // ended by a signal; signal holds it
    Unknown,   // not a child of ours (never started, or already reaped)
};

struct ProcessStatus {
    ProcessState state = ProcessState::Unknown;
    int exitCode = -1;
    int signal = 0;
    bool ended() const { return state == ProcessState::Exited || state == ProcessState::Signalled; }
};

// Looks without blocking; an ended child is reaped here.
ProcessStatus pollProcess(int pid);

// Blocks until the child ends (or returns Unknown at once for an id that is not ours).
ProcessStatus waitProcess(int pid);

// Asks the child's process group to end (SIGTERM), and kills it (SIGKILL) when it still runs
// after graceMs milliseconds; reaps it. Returns how it ended.
ProcessStatus terminateProcess(int pid, int graceMs = 2000);

} // namespace kit
