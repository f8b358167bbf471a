// Dravik32: the assembler program. A first argument that names an existing file makes a batch
// run: assemble, write the outputs, end. Otherwise the information window is shown.
//
// Windows live in the companion program Dravik32-windows beside this one: when a display is
// present and a window is due (the information window, or the progress window of a batch run
// without "-R"), it runs with the same command line; when it cannot run (no such program, a
// display that cannot be opened) the run goes on here without windows. Without a display nothing
// is shown: the information text goes to standard output, and a named source that does not
// exist is told on standard error with exit code 2, since no window could tell it; a box of a
// batch run goes to standard error as one line.
// Exit code of a batch run: 1 when it reported an error or was aborted, 0 otherwise.
#include "assembler/asm_command_line.h"
#include "assembler/asm_driver.h"
#include "assembler/debug_file_completion.h"
#include "assembler/shell/asm_info_text.h"
#include "platform/kit_dirs.h"
#include "platform/message_box.h"

#include <cerrno>
#include <iostream>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Runs the window program with the same arguments and returns its exit code; std::nullopt when
// it cannot be started or is ended by a signal before it could run (a display that cannot be
// opened ends a Qt program that way), so the caller goes on without windows.
std::optional<int> runWithWindows(char** argv)
{
    const std::string windows = kit::programDir() + "Dravik32-windows";
    if (::access(windows.c_str(), X_OK) != 0)
        return std::nullopt;
    std::vector<char*> arguments = {const_cast<char*>(windows.c_str())};
    for (char** arg = argv + 1; *arg != nullptr; ++arg)
        arguments.push_back(*arg);
    arguments.push_back(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        ::execv(windows.c_str(), arguments.data());
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return std::nullopt;
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) != 127)
        return WEXITSTATUS(status);
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const dravik::AsmCommandLine commandLine = dravik::parseAsmCommandLine(args);
    if (kit::hasDisplay() && (!commandLine.batchRun || commandLine.showRunMsg)) {
        if (const std::optional<int> exitCode = runWithWindows(argv))
            return *exitCode;
    }

    if (!commandLine.batchRun) {
        if (!args.empty()) {
            std::cerr << "Dravik32: file not found: " << args.front() << "\n";
            return 2;
        }
        std::cout << dravik::AsmInfoText();
        return 0;
    }
    kit::setMessageBoxHandler([](const kit::MessageBoxRequest& request) {
        return kit::messageBoxToStderr(request, true);
    });
    dravik::AssemblyRun run(commandLine.options);
    const auto debugFile = dravik::createDebugFileCompletion();
    run.debugFile = debugFile.get();
    return dravik::AssembleFile(run).exitCode();
}
