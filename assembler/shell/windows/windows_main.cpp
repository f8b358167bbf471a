// Dravik32-windows: the part of Dravik32 that shows windows. Dravik32 hands its command line
// over to this program when a display is present and a window is due: the information window
// (no usable source) or the progress window (a batch run without "-R"), whose assembly then
// runs here. A display that cannot be opened ends this program at once with
// windowProgramUnavailable, and Dravik32 runs without windows.
#include "assembler/asm_command_line.h"
#include "assembler/asm_driver.h"
#include "assembler/asm_version.h"
#include "assembler/debug_file_completion.h"
#include "assembler/shell/dravik_host.h"
#include "assembler/shell/windows/asm_main_form.h"
#include "assembler/shell/windows/asm_progress.h"
#include "components/tool_windows/qt/tool_application.h"
#include "platform/window_program.h"

#include <optional>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const dravik::AsmCommandLine commandLine = dravik::parseAsmCommandLine(args);
    kit::ToolApplication app(argc, argv, QString::fromLatin1(dravik::asmApplicationTitle.data()));
    if (!app.opened())
        return kit::windowProgramUnavailable;
    if (!commandLine.batchRun) {
        dravik::TForm1 form;
        form.show();
        return app.exec();
    }
    dravik::AssemblyRun run(commandLine.options);
    const auto debugFile = dravik::createDebugFileCompletion();
    run.debugFile = debugFile.get();
    dravik::DravikHost host;
    host.silent = false;
    run.host = &host;
    std::optional<dravik::AsmProgress> progress;
    if (commandLine.showRunMsg) {
        progress.emplace();
        host.progress = [&progress](char code, const std::string &text) {
            progress->show(code, text);
        };
    }
    return dravik::AssembleFile(run).exitCode();
}
