// Running the set-up's tools: the ten tool buttons, command chains, process slots, waiting.
//
// A button runs its slot's command or chain. A chain is a list of steps separated by "|":
// "|d" (d a digit 1..9) runs the whole command of slot d-1 in that slot (one level deep, the
// command is not split again); any other step runs in the button's own slot. After each step
// of a button that checks errors, changed files are reloaded and the error file is read; the
// chain stops at the first step whose run listed errors, or whose tool failed (could not
// start, ended by a signal, was stopped, or exited with a code other than 0 without listing
// an error). "No errors found" is told once, after the last step; a step that names no
// program is reported by its own tool's title ("Error\rAssembler\rnot specified").
//
// Each slot remembers its child process. Starting a tool in a slot whose process still runs
// asks first. A waited tool is waited for through a ToolWaiter, which keeps the window painted
// and lets the user stop a tool that hangs; a tool that is not waited for runs on and only its
// slot remembers it.
//
// Tools start from an argument vector, never a shell, in the project directory. A program
// named without a directory is looked for in the project directory, then in the program
// directories (the kit's own programs beside the environment); the search path is not used.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ide/tools/placeholders.h"
#include "ide/tools/tools_host.h"
#include "ide/tools/tools_state.h"
#include "platform/process_launch.h"

namespace kovar {

class TErrorList;

// How a waited tool is waited for.
class ToolWaiter {
public:
    virtual ~ToolWaiter() = default;
    // Returns once the child pid has ended (reaped) or the user stopped it (then the child is
    // terminated and reaped before returning, and stopped is set).
    virtual kit::ProcessStatus WaitForTool(int pid, const std::string &title, bool &stopped) = 0;
};

// Without a display: polls the child every 20 ms, calling Idle between polls; a true result of
// ShouldStop terminates the child.
class PollingToolWaiter : public ToolWaiter {
public:
    kit::ProcessStatus WaitForTool(int pid, const std::string &title, bool &stopped) override;
    std::function<void()> Idle;
    std::function<bool()> ShouldStop;
};

enum class ExecOutcome {
    Refused, // the slot's process still runs and the user did not agree to start another
    Failed,  // the child could not be started ("Execution of ... failed" was shown)
    Running, // started and not waited for
    Ended,   // started and waited for until it ended
    Stopped, // waited for and stopped by the user
};

struct ExecResult {
    ExecOutcome Outcome = ExecOutcome::Failed;
    kit::ProcessStatus Status; // how a waited child ended
};

class TToolRunner {
public:
    TToolRunner(ToolsState &state, ToolsHost &host, TErrorList &errors);

    // The waiter for waited tools (not owned; null: a PollingToolWaiter of the runner's own).
    void SetWaiter(ToolWaiter *waiter) { m_waiter = waiter; }
    // Where a program named without a directory is looked for after the project directory.
    // Default: the directory of the running program.
    void SetProgramDirs(std::vector<std::string> dirs) { m_programDirs = std::move(dirs); }

    // A tool button (slot 0..9) pressed: the button's rules (titles, editor needed, error
    // check, the beep after a clean build step), then SetupTool.
    void ToolButtonClick(int slot);

    // Runs the slot's command or chain (see above).
    void SetupTool(int slot, const std::string &title, bool checkErrors);

    // The command split and expanded for the active editor, the project and its main file.
    ToolCommand ExtendString(std::string_view command) const;
    // The error-file template expanded (every placeholder but "%Proj").
    std::string ExtendFName(std::string_view templ) const;

    // True when the program is named and exists as an executable file; otherwise the error
    // beep and "Error\r<title>\rnot specified" or "Error\r<name>\rnot found".
    bool CheckForTools(const std::string &title, const std::string &program);
    // The file a program name stands for (see above); empty when there is none.
    std::string ResolveProgram(const std::string &program) const;

    // Starts one child process in a slot (a relative program name is resolved as by
    // ResolveProgram), with "-R" added for the compiler and the assembler slots when their
    // progress window is switched off.
    ExecResult ExecTool(int slot, const std::string &program, bool wait,
                        std::vector<std::string> parameters);

    // Runs the set-up's application wizard with the main file and the project name as
    // arguments (each left out when empty) and waits for it.
    void RunAppWizard(const std::string &mainFile, const std::string &projectName);

    // Frees the slots whose processes have ended (call now and then, e.g. from a timer: reaps
    // tools that were not waited for, so none lingers as a zombie). The tool being waited for
    // is left to its waiter, also when this runs from the waiter's event loop.
    void ReapEndedTools();
    // True while a waited tool runs (the main window refuses to close meanwhile).
    bool Busy() const { return m_busy; }
    // The tools' working directory: the project directory, else the current directory.
    std::string WorkDir() const;

private:
    struct ChainStep {
        int slot = 0;
        std::string command;
    };
    bool nextStep(std::string &chain, int buttonSlot, ChainStep &step);
    bool freeSlot(int slot); // false when the user keeps the running process
    void errorBox(const std::string &text);
    kit::ProcessStatus waitFor(int pid, const std::string &title, bool &stopped);

    ToolsState &m_state;
    ToolsHost &m_host;
    TErrorList &m_errors;
    ToolWaiter *m_waiter = nullptr;
    PollingToolWaiter m_pollingWaiter;
    std::vector<std::string> m_programDirs;
    std::vector<int> m_orphans; // processes a slot let go while they still ran
    int m_waitedPid = 0;        // the child a waiter is waiting for, 0 when none
    bool m_busy = false;
    bool m_chainFailed = false; // the last SetupTool did not end cleanly
};

} // namespace kovar
