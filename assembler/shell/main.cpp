// Dravik32: the assembler program. A first argument that names an existing file makes a batch
// run: assemble, write the outputs, end. Otherwise the information window is shown.
//
// Windows live in the companion program Dravik32-windows beside this one: when a display is
// present and a window is due (the information window, or the progress window of a batch run
// without "-R"), the command line is handed over to it unchanged. Without a display nothing
// is shown: the information text goes to standard output, and a named source that does not
// exist is told on standard error with exit code 2, since no window could tell it.
// Exit code of a batch run: 1 when it reported an error or was aborted, 0 otherwise.
#include "assembler/asm_command_line.h"
#include "assembler/asm_driver.h"
#include "assembler/debug_file_completion.h"
#include "assembler/shell/asm_info_text.h"
#include "platform/kit_dirs.h"
#include "platform/message_box.h"

#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Replaces this process by the window program; returns only when that cannot be started.
void handOverToWindows(char** argv)
{
    const std::string windows = kit::programDir() + "Dravik32-windows";
    if (::access(windows.c_str(), X_OK) != 0)
        return;
    std::vector<char*> arguments(argv, argv + 1);
    arguments[0] = const_cast<char*>(windows.c_str());
    for (char** arg = argv + 1; *arg != nullptr; ++arg)
        arguments.push_back(*arg);
    arguments.push_back(nullptr);
    ::execv(windows.c_str(), arguments.data());
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const dravik::AsmCommandLine commandLine = dravik::parseAsmCommandLine(args);
    if (kit::hasDisplay() && (!commandLine.batchRun || commandLine.showRunMsg))
        handOverToWindows(argv);

    if (!commandLine.batchRun) {
        if (!args.empty()) {
            std::cerr << "Dravik32: file not found: " << args.front() << "\n";
            return 2;
        }
        std::cout << dravik::AsmInfoText();
        return 0;
    }
    dravik::AssemblyRun run(commandLine.options);
    const auto debugFile = dravik::createDebugFileCompletion();
    run.debugFile = debugFile.get();
    return dravik::AssembleFile(run).exitCode();
}
