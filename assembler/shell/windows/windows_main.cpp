// Dravik32-windows: the part of Dravik32 that shows windows. Dravik32 hands its command line
// over to this program when a display is present and a window is due: the information window
// (no usable source) or the progress window (a batch run without "-R"). Runs without a window
// never load the window system at all, which keeps a batch run as quick as the assembly.
#include "assembler/asm_command_line.h"
#include "assembler/asm_driver.h"
#include "assembler/debug_file_completion.h"
#include "assembler/asm_version.h"
#include "assembler/shell/windows/asm_main_form.h"
#include "assembler/shell/windows/asm_progress.h"
#include "components/tool_windows/qt/app_icon.h"
#include "components/ticks/qt/tick_timer.h"
#include "platform/qt/qt_platform.h"

#include <QApplication>

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const dravik::AsmCommandLine commandLine = dravik::parseAsmCommandLine(args);
    if (!commandLine.batchRun) {
        QApplication app(argc, argv);
        kit::installQtPlatform();
        QApplication::setApplicationDisplayName(
            QString::fromLatin1(dravik::asmApplicationTitle.data()));
        QApplication::setWindowIcon(kit::ToolIcon());
        kit::startTickTimer();
        dravik::TForm1 form;
        form.show();
        return app.exec();
    }
    dravik::AssemblyRun run(commandLine.options);
    const auto debugFile = dravik::createDebugFileCompletion();
    run.debugFile = debugFile.get();
    dravik::AsmProgress progress(argc, argv, commandLine.showRunMsg);
    run.progress = [&progress](char code, const std::string& text) { progress.show(code, text); };
    return dravik::AssembleFile(run).exitCode();
}
