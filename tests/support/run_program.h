// Running a program from a test: an argument vector (never a shell), an optional working
// directory, environment changes and standard input, and a timeout after which the program
// and its children are killed. Standard output and standard error are captured whole.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kit::test {

struct ProgramRun {
    std::string program;           // a path, or a name looked up on PATH
    std::vector<std::string> args; // the arguments after the program name
    std::string workDir;           // empty: the test's current directory
    std::chrono::milliseconds timeout{30000};
    std::string stdinText; // empty: standard input is /dev/null
    // Variables to set (a value) or to remove (std::nullopt) in the child's environment.
    std::vector<std::pair<std::string, std::optional<std::string>>> environment;
};

struct ProgramResult {
    bool started = false;  // false when the program could not be executed at all
    bool timedOut = false; // killed after the timeout
    int exitCode = -1;     // the exit status; -1 when it ended by a signal or never ran
    int signal = 0;        // the signal that ended it, 0 when it exited
    std::string out;       // everything written to standard output
    std::string err;       // everything written to standard error (or why it did not start)

    bool ok() const { return started && !timedOut && exitCode == 0; }
};

ProgramResult runProgram(const ProgramRun &run);

// Shorthand for the common case.
ProgramResult runProgram(const std::string &program, const std::vector<std::string> &args,
                         const std::string &workDir = {},
                         std::chrono::milliseconds timeout = std::chrono::milliseconds(30000));

// The environment change that makes a program of the kit run without a display: DISPLAY and
// WAYLAND_DISPLAY removed, QT_QPA_PLATFORM=offscreen.
std::vector<std::pair<std::string, std::optional<std::string>>> noDisplayEnvironment();

} // namespace kit::test
