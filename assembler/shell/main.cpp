// Dravik32: the assembler program. A first argument that names an existing file makes a batch
// run: assemble, write the outputs, end (with the progress window when a display is present
// and "-R" is not given). Otherwise the information window is shown; without a display its
// text goes to standard output instead, and a named source that does not exist is told on
// standard error with exit code 2, since no window could tell it.
// Exit code of a batch run: 1 when it reported an error or was aborted, 0 otherwise.
#include "assembler/asm_command_line.h"
#include "assembler/asm_driver.h"
#include "assembler/asm_version.h"
#include "assembler/shell/asm_main_form.h"
#include "assembler/shell/asm_progress.h"
#include "compiler/shell/windows/app_icon.h"
#include "components/ticks/qt/tick_timer.h"
#include "platform/message_box.h"
#include "platform/qt/qt_platform.h"

#include <QApplication>

#include <iostream>
#include <string>
#include <vector>

namespace {

int runInformationMode(int argc, char** argv, const std::vector<std::string>& args)
{
    if (!kit::hasDisplay()) {
        if (!args.empty()) {
            std::cerr << "Dravik32: file not found: " << args.front() << "\n";
            return 2;
        }
        std::cout << dravik::AsmInfoText();
        return 0;
    }
    QApplication app(argc, argv);
    kit::installQtPlatform();
    QApplication::setApplicationDisplayName(QString::fromLatin1(dravik::asmApplicationTitle.data()));
    QApplication::setWindowIcon(kit::ToolIcon());
    kit::startTickTimer();
    dravik::TForm1 form;
    form.show();
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const dravik::AsmCommandLine commandLine = dravik::parseAsmCommandLine(args);
    if (!commandLine.batchRun)
        return runInformationMode(argc, argv, args);

    dravik::AssemblyRun run(commandLine.options);
    dravik::AsmProgress progress(argc, argv, commandLine.showRunMsg && kit::hasDisplay());
    run.progress = [&progress](char code, const std::string& text) { progress.show(code, text); };
    return dravik::AssembleFile(run).exitCode();
}
