// Tool buttons, command chains, process slots and waiting (see tool_runner.h).
#include "ide/tools/tool_runner.h"

#include <chrono>
#include <thread>

#include "components/bars/bar_fields.h"
#include "ide/tools/error_list.h"
#include "ide/tools/tool_table.h"
#include "platform/file_names.h"
#include "platform/kit_dirs.h"
#include "platform/number_text.h"

namespace kovar {

namespace {

// WaitForTool calls ShouldStop and Idle once per interval, so this also bounds how soon a stop is
// noticed. Without the pause the loop would keep a processor busy for the whole run.
constexpr auto pollInterval = std::chrono::milliseconds(20);

// Disables the tool bar for one command and enables it again on every way out.
class ToolBarGuard {
public:
    // The flag is set before the host is called, so anything the host sets off from there already
    // finds the runner busy. Both references must outlive the guard.
    ToolBarGuard(ToolsHost &host, bool &busy) : m_host(host), m_busy(busy)
    {
        m_busy = true;
        m_host.SetToolBarEnabled(false);
    }
    ~ToolBarGuard()
    {
        // Undone in the opposite way: the flag falls last, so a command set off while the bar is
        // being enabled is still refused.
        m_host.SetToolBarEnabled(true);
        m_busy = false;
    }
    // A copy would run the destructor a second time and enable the bar while the command still
    // runs.
    ToolBarGuard(const ToolBarGuard &) = delete;
    ToolBarGuard &operator=(const ToolBarGuard &) = delete;

private:
    ToolsHost &m_host;
    bool &m_busy;
};

// Ties the busy cursor to a scope, so ExecTool can return early after a failed start without
// leaving the cursor on.
class BusyCursor {
public:
    explicit BusyCursor(ToolsHost &host) : m_host(host) { m_host.SetBusyCursor(true); }
    ~BusyCursor() { m_host.SetBusyCursor(false); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

private:
    ToolsHost &m_host;
};

// Chains count slots from 1, so '1' to '9' mean slots 0 to 8 and '0' is an error.
bool isDigit1To9(char c) { return c >= '1' && c <= '9'; }

} // namespace

// Blocks until the tool has ended or is stopped. The process is polled before ShouldStop is asked,
// so a tool that has already ended gives its real status and is not reported as stopped.
kit::ProcessStatus PollingToolWaiter::WaitForTool(int pid, const std::string & /*title*/,
                                                  bool &stopped)
{
    stopped = false;
    while (true) {
        const kit::ProcessStatus status = kit::pollProcess(pid);
        if (status.state != kit::ProcessState::Running)
            return status;
        // Both callbacks are optional. After a stop the status is that of the terminated process;
        // callers must look at stopped first.
        if (ShouldStop && ShouldStop()) {
            stopped = true;
            return kit::terminateProcess(pid);
        }
        // Idle may run any code, ReapEndedTools included. That one skips the waited process, so
        // the exit status is still there for the next poll.
        if (Idle)
            Idle();
        std::this_thread::sleep_for(pollInterval);
    }
}

// The three references are kept, so their objects must outlive the runner. The look-up starts with
// the kit's program directory alone, until SetProgramDirs replaces the list.
TToolRunner::TToolRunner(ToolsState &state, ToolsHost &host, TErrorList &errors)
    : m_state(state), m_host(host), m_errors(errors), m_programDirs{kit::programDir()}
{}

void TToolRunner::errorBox(const std::string &text)
{
    m_host.ShowMessage(text, boxCaption, kit::MsgButtons::Ok, kit::MsgIcon::Error);
}

// Serves both as the base for relative program names and as the child's working directory, so a
// command and its relative arguments are looked up from the same place.
std::string TToolRunner::WorkDir() const
{
    if (!m_state.ProjectDir.empty() && kit::directoryExists(m_state.ProjectDir))
        return kit::expandFileName(m_state.ProjectDir);
    return kit::expandFileName("");
}

// The placeholder values are collected on each call, so every step of a chain sees the state of
// that moment. The kovar:: is needed: inside the class the plain name finds this member, which
// hides the free function.
ToolCommand TToolRunner::ExtendString(std::string_view command) const
{
    return kovar::ExtendString(command, MakePlaceholderValues(m_state, m_host));
}

std::string TToolRunner::ExtendFName(std::string_view templ) const
{
    return kovar::ExtendFName(templ, MakePlaceholderValues(m_state, m_host));
}

// Gives the file to start, or an empty string when there is none. "bin/lumex" is looked for only
// under the working directory, "lumex" there first and then in the program directories.
std::string TToolRunner::ResolveProgram(const std::string &program) const
{
    if (program.empty())
        return {};
    const std::string name = kit::toSystemPath(program);
    std::vector<std::string> candidates;
    if (kit::isAbsolutePath(name)) {
        candidates.push_back(name);
    } else {
        // The project's directory comes first, so a program there wins over one of the same name
        // in the program directories.
        candidates.push_back(kit::expandFileName(name, WorkDir()));
        // The kit's own programs lie beside the environment; a bare name may mean one.
        if (name.find('/') == std::string::npos)
            for (const std::string &dir : m_programDirs)
                if (!dir.empty())
                    candidates.push_back(kit::expandFileName(name, dir));
    }
    for (const std::string &candidate : candidates) {
        // The name found is returned, not the candidate: its letters may differ in case from those
        // in the command, and the start needs the name as it is on disk.
        const std::string found = kit::findFileCaseInsensitive(candidate);
        if (!found.empty())
            return found;
    }
    return {};
}

// Only tells whether a file is there. One that exists but cannot be executed passes here and is
// reported by ExecTool when the start fails.
bool TToolRunner::CheckForTools(const std::string &title, const std::string &program)
{
    if (program.empty()) {
        m_host.Beep();
        errorBox("Error\r" + title + "\rnot specified");
        return false;
    }
    if (ResolveProgram(program).empty()) {
        m_host.Beep();
        errorBox("Error\r" + kit::extractFileName(program) + "\rnot found");
        return false;
    }
    return true;
}

// True when the slot may take a new process. Answering anything but Yes leaves the slot and its
// process as they were.
bool TToolRunner::freeSlot(int slot)
{
    ToolProcess &process = m_state.ToolProcesses[slot];
    if (process.ProcessId == 0)
        return true;
    const int pid = process.ProcessId;
    // This poll also reaps a process that has ended, so its id can simply be cleared below. The
    // exit code of such a tool is not looked at.
    if (kit::pollProcess(pid).state == kit::ProcessState::Running) {
        const std::string text =
            m_state.Tools[slot].Title + "\rProcess is still running!\rStart a new on?";
        const kit::MsgAnswer answer =
            m_host.ShowMessage(text, boxCaption, kit::MsgButtons::YesNo, kit::MsgIcon::Warning);
        if (answer != kit::MsgAnswer::Yes)
            return false;
        // The old process runs on unattended; it is still reaped when it ends.
        m_orphans.push_back(pid);
    }
    process.ProcessId = 0;
    return true;
}

kit::ProcessStatus TToolRunner::waitFor(int pid, const std::string &title, bool &stopped)
{
    // With no waiter set, the runner's own polling one is used. The earlier m_waitedPid is put
    // back afterwards, not zero, so a wait begun from within another leaves the outer child
    // protected too.
    ToolWaiter &waiter = m_waiter ? *m_waiter : m_pollingWaiter;
    // The waiter keeps the event loop running, so a timer may reap meanwhile: the waited
    // child is left to the waiter, which needs its exit status.
    const int outer = m_waitedPid;
    m_waitedPid = pid;
    const kit::ProcessStatus status = waiter.WaitForTool(pid, title, stopped);
    m_waitedPid = outer;
    return status;
}

ExecResult TToolRunner::ExecTool(int slot, const std::string &program, bool wait,
                                 std::vector<std::string> parameters)
{
    ExecResult result;
    if (slot < 0 || slot >= toolSlots)
        return result;
    // Comes before everything else, so a refused start saves no files and leaves the error panel
    // showing.
    if (!freeSlot(slot)) {
        result.Outcome = ExecOutcome::Refused;
        return result;
    }
    m_errors.HideErrorPanel();
    // The tool reads its sources from disk, so the editors have to be saved before it starts.
    if (m_state.Options.AutoSave)
        m_host.SaveEditorFiles();

    BusyCursor cursor(m_host);
    // "-R" is added when the show option that belongs to the slot is off: with ShowCompile false
    // the compiler gets it as its last argument. Slots tied to neither option never get it here.
    const DashROption dashR = toolSlotTable[slot].DashR;
    if ((dashR == DashROption::ShowCompile && !m_state.Options.ShowCompile) ||
        (dashR == DashROption::ShowAssemble && !m_state.Options.ShowAssemble))
        parameters.push_back("-R");

    // A relative name means the file in the project directory (or beside the environment).
    const std::string resolved = ResolveProgram(program);
    std::string error;
    const int pid = kit::startProcess(
        {resolved.empty() ? program : resolved, std::move(parameters), WorkDir()}, &error);
    // No process was started, and freeSlot has already cleared the slot, so there is nothing to
    // undo.
    if (pid == 0) {
        errorBox("Execution of\r" + kit::extractFileName(program) + "\rfailed");
        result.Outcome = ExecOutcome::Failed;
        m_host.FocusMainWindow();
        return result;
    }
    // Stored before the wait, so that code run by the waiter can see which process holds the slot.
    m_state.ToolProcesses[slot].ProcessId = pid;
    if (wait) {
        bool stopped = false;
        result.Status = waitFor(pid, m_state.Tools[slot].Title, stopped);
        result.Outcome = stopped ? ExecOutcome::Stopped : ExecOutcome::Ended;
        m_state.ToolProcesses[slot].ProcessId = 0;
    } else {
        // A tool that has already ended gives its slot back at once. Otherwise the id stays until
        // ReapEndedTools or the next freeSlot finds the process ended.
        result.Status = kit::pollProcess(pid);
        result.Outcome = ExecOutcome::Running;
        if (result.Status.state != kit::ProcessState::Running)
            m_state.ToolProcesses[slot].ProcessId = 0;
    }
    m_host.FocusMainWindow();
    return result;
}

// One step of a chain: "|d" runs slot d-1's whole command there, anything else up to the
// next "|" runs in the button's slot. False at the end of the chain or after a bad "|".
bool TToolRunner::nextStep(std::string &chain, int buttonSlot, ChainStep &step)
{
    // Each call takes one step off the front. "|2|7" gives slot 1 and leaves "|7", then gives slot
    // 6 and leaves nothing. "bin/quiet |7" gives "bin/quiet" in the button's slot, then slot 6.
    const std::size_t start = chain.find_first_not_of(" \t");
    if (start == std::string::npos) {
        chain.clear();
        return false;
    }
    chain.erase(0, start);
    if (chain.front() == '|') {
        // The length is tested first because a lone "|" has no second character. The message shows
        // the button's whole command, since the front of chain may already be used up.
        if (chain.size() < 2 || !isDigit1To9(chain[1])) {
            errorBox("Error in " + m_state.Tools[buttonSlot].Command);
            chain.clear();
            return false;
        }
        step.slot = chain[1] - '1';
        // Taken whole and not split again, so a chain cannot call itself endlessly: "|1" on the
        // first button yields the text "|1", which is then looked up as a program.
        step.command = m_state.Tools[step.slot].Command;
        chain.erase(0, 2);
        return true;
    }
    const std::size_t bar = chain.find('|');
    step.slot = buttonSlot;
    step.command = chain.substr(0, bar);
    kit::TrimBlanks(step.command);
    // The bar itself stays, as the next call needs it to recognise a slot step. In "bin/lumex a |"
    // the program therefore runs before the lone bar is reported.
    chain.erase(0, bar == std::string::npos ? chain.size() : bar);
    return true;
}

void TToolRunner::SetupTool(int slot, const std::string &title, bool checkErrors)
{
    m_chainFailed = false;
    if (slot < 0 || slot >= toolSlots || m_busy)
        return;
    {
        // The guard lives in its own block, so the tool bar is enabled again before the closing
        // date check and focus change.
        ToolBarGuard toolBar(m_host, m_busy);
        // A copy, because nextStep uses it up while the slot's command must stay whole.
        std::string chain = m_state.Tools[slot].Command;
        // The button's own setting holds for the whole chain: a step borrowed by "|2" is waited
        // for if the button's slot says so, whatever the compiler's slot says.
        const bool wait = m_state.Tools[slot].Wait;
        ChainStep step;
        while (nextStep(chain, slot, step)) {
            const ToolCommand command = ExtendString(step.command);
            // A step taken from another slot is named by its tool when it names no program.
            const std::string stepTitle =
                step.slot == slot ? title : std::string(toolSlotTable[step.slot].Title);
            // Success is told once, after the chain's last step.
            const bool lastStep = chain.find_first_not_of(" \t") == std::string::npos;
            // Leaves the function, not just the loop, so the date check and focus change at the
            // end are skipped when no program was named or found.
            if (!CheckForTools(stepTitle, command.Program)) {
                m_chainFailed = true;
                return;
            }
            const ExecResult run =
                ExecTool(step.slot, ResolveProgram(command.Program), wait, command.Parameters);
            if (run.Outcome == ExecOutcome::Refused)
                continue; // nothing ran: the old error file says nothing about this step
            if (run.Outcome == ExecOutcome::Failed || run.Outcome == ExecOutcome::Stopped) {
                m_chainFailed = true; // a step that did not run to its end stops the chain
                break;
            }
            if (!checkErrors)
                continue;
            m_host.CheckFileDates(true);
            // A tool that is still running has no exit code yet and is not counted as failed.
            const bool failed =
                run.Outcome == ExecOutcome::Ended &&
                (run.Status.state == kit::ProcessState::Signalled || run.Status.exitCode > 0);
            // The second argument allows the message of success. In "|2|7" it is false after the
            // compiler and true after the assembler, unless that one failed. A true result ends
            // the chain.
            if (m_errors.CheckForErrors(title, !failed && lastStep)) {
                // The step's slot is stored, not the button's: an error from the compiler in a
                // make of "|2|7" gives 1, not 0.
                m_state.LastErrorTool = static_cast<std::uint8_t>(step.slot);
                m_chainFailed = true;
                break;
            }
            // A build step that failed without listing an error must not pass as clean.
            if (failed && m_errors.Count() == 0) {
                const std::string how =
                    run.Status.state == kit::ProcessState::Signalled
                        ? "ended by signal " + kit::intToText(run.Status.signal)
                        : "ended with exit code " + kit::intToText(run.Status.exitCode);
                errorBox(title + "\r" + how);
                m_state.LastErrorTool = static_cast<std::uint8_t>(step.slot);
                m_chainFailed = true;
                break;
            }
        }
    }
    m_host.CheckFileDates(false);
    m_host.FocusMainWindow();
}

void TToolRunner::ToolButtonClick(int slot)
{
    // The busy test is needed here as well as in SetupTool, which resets m_chainFailed before it
    // makes its own. A click during a run must not touch the result of that run.
    if (slot < 0 || slot >= toolSlots || m_busy)
        return;
    const ToolSlotInfo &info = toolSlotTable[slot];
    if (info.NeedsEditor && !m_host.HaveEditor())
        return;
    SetupTool(slot, std::string(info.Title), info.ChecksErrors);
    // CheckForTools has already beeped for a missing program and has set off m_chainFailed, so no
    // second beep follows.
    if (info.BeepsWhenClean && !m_chainFailed && m_state.CurrentError < 0)
        m_host.Beep();
}

// Runs outside the tool slots and always waits, so no slot is freed or filled. How the wizard
// ended is not looked at; only a failed start is reported.
void TToolRunner::RunAppWizard(const std::string &mainFile, const std::string &projectName)
{
    if (m_busy)
        return;
    BusyCursor cursor(m_host);
    // Set by hand because the tool bar is left alone; clicks are turned away by this flag. It is
    // cleared only at the end, so a return added in between would block every later tool.
    m_busy = true;
    ToolCommand command = kovar::ExtendString(m_state.AppWizCmd, PlaceholderValues{});
    // The project name goes along only with a main file; alone it would land in the place where
    // the wizard gets the file.
    if (!mainFile.empty()) {
        command.Parameters.push_back(mainFile);
        if (!projectName.empty())
            command.Parameters.push_back(projectName);
    }
    // A program that is not found resolves to an empty name, so its start fails and gives the same
    // message as any other failed start.
    const int pid =
        kit::startProcess({ResolveProgram(command.Program), command.Parameters, WorkDir()});
    if (pid == 0) {
        errorBox("Execution of\rApplication Wizzard\rfailed");
    } else {
        bool stopped = false;
        waitFor(pid, "Application Wizzard", stopped);
    }
    m_busy = false;
    m_host.FocusMainWindow();
}

void TToolRunner::ReapEndedTools()
{
    // The id is cleared as soon as the poll has reaped the process, because the system may then
    // give the same number to another one.
    for (ToolProcess &process : m_state.ToolProcesses)
        if (process.ProcessId != 0 && process.ProcessId != m_waitedPid &&
            kit::pollProcess(process.ProcessId).state != kit::ProcessState::Running)
            process.ProcessId = 0;
    // Processes let go by freeSlot are in no slot any more, so this list is the only way left to
    // reap them.
    std::erase_if(m_orphans, [](int pid) {
        return kit::pollProcess(pid).state != kit::ProcessState::Running;
    });
}

} // namespace kovar
