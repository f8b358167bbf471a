// Lumex32: the compiler program. "Lumex32 source [-R]" compiles the source (with the
// progress window when a display is present and "-R" is not given); without a source it
// shows the information window, or prints its text when there is no display.
//
// Windows live in the companion program Lumex32-windows beside this one: when a display is
// present and a window is due (the progress window, or the information window for a missing
// source or none), it runs with the same command line; when it cannot run (no such program, a
// display that cannot be opened) the run goes on here without windows. This program never
// loads the window system, so a run without a window starts at once.
// Exit code: 1 when the run reported an error or was aborted, 0 otherwise; 2 for a named
// source that does not exist when no window can tell it.
#include "compiler/shell/lumex_host.h"
#include "compiler/shell/lumex_info.h"
#include "platform/message_box.h"
#include "platform/window_program.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

int run(int argc, char **argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const lumex::RunRequest request = lumex::ReadCommandLine(args);
    if (request.mode != lumex::RunMode::SilentBatch && kit::hasDisplay()) {
        if (const std::optional<int> exitCode = kit::runWindowProgram("Lumex32-windows", argv))
            return *exitCode;
    }

    switch (request.mode) {
    case lumex::RunMode::Information: std::fputs(lumex::LumexInfoText().c_str(), stdout); return 0;
    case lumex::RunMode::MissingSource:
        std::fprintf(stderr, "Lumex32: file not found: %s\n", request.sourceName.c_str());
        return 2;
    case lumex::RunMode::Batch:
    case lumex::RunMode::SilentBatch: break;
    }
    lumex::LumexHost host;
    return lumex::CompileWith(request.sourceName, host);
}

} // namespace

int main(int argc, char **argv) { return lumex::RunMain(run, argc, argv); }
