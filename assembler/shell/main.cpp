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
#include "assembler/shell/dravik_host.h"
#include "platform/window_program.h"

#include <iostream>
#include <optional>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const dravik::AsmCommandLine commandLine = dravik::parseAsmCommandLine(args);
    if (kit::hasDisplay() && (!commandLine.batchRun || commandLine.showRunMsg)) {
        if (const std::optional<int> exitCode = kit::runWindowProgram("Dravik32-windows", argv))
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
    dravik::DravikHost host; // silent: a box goes to standard error as one line
    dravik::AssemblyRun run(commandLine.options);
    run.host = &host;
    const auto debugFile = dravik::createDebugFileCompletion();
    run.debugFile = debugFile.get();
    return dravik::AssembleFile(run).exitCode();
}
