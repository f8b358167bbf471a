// Lumex32-windows: the part of Lumex32 that shows windows. Lumex32 hands its command line over
// to this program when a display is present and a window is due: the information window (no
// source, or one that does not exist) or the progress window (a batch run without "-R"), whose
// compile then runs here with its message boxes on the display. A display that cannot be opened
// ends this program at once with windowProgramUnavailable, and Lumex32 runs without windows.
#include "compiler/shell/lumex_host.h"
#include "compiler/shell/lumex_info.h"
#include "compiler/shell/windows/lumex_form.h"
#include "components/tool_windows/qt/run_msg.h"
#include "components/tool_windows/qt/tool_application.h"
#include "platform/window_program.h"

#include <string>
#include <vector>

namespace {

QString text(std::string_view s)
{
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

int run(int argc, char **argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const lumex::RunRequest request = lumex::ReadCommandLine(args);
    kit::ToolApplication app(argc, argv, text(lumex::lumexApplicationTitle));
    if (!app.opened())
        return kit::windowProgramUnavailable;

    lumex::LumexHost host;
    switch (request.mode) {
    case lumex::RunMode::Information:
    case lumex::RunMode::MissingSource: {
        lumex::TForm1 form;
        form.show();
        return app.exec();
    }
    case lumex::RunMode::Batch: {
        kit::TRunMsg runMsg(text(lumex::compilerProductVersion));
        runMsg.ShowAndWaitForPaint();
        host.silent = false;
        host.progress = [&runMsg](char code, const std::string &update) {
            runMsg.UpdateRunMsg(code, QString::fromStdString(update));
        };
        return lumex::CompileWith(request.sourceName, host);
    }
    case lumex::RunMode::SilentBatch: break;
    }
    return lumex::CompileWith(request.sourceName, host);
}

} // namespace

int main(int argc, char **argv) { return lumex::RunMain(run, argc, argv); }
