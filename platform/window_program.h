// The batch tools keep their windows in a program of their own beside them ("Lumex32-windows"
// beside "Lumex32"), so that a run without a window never loads the window system. The batch
// program hands its whole command line over when a display is present and a window is due, and
// waits; the window program does the run itself and its exit code is the tool's.
#pragma once

#include <optional>
#include <string>

namespace kit {

// The exit code of a window program that found no window system it could open (a display that
// cannot be reached): it has done nothing, and the batch program goes on without windows.
inline constexpr int windowProgramUnavailable = 127;

// Runs <program dir>/name with this program's arguments (argv[1]...) in the same process group,
// so a stop of the tool reaches both, and returns its exit code; the window program is ended
// (SIGTERM) should this program end first. std::nullopt when the run goes
// on without windows: the window program is missing or cannot be started, ended with
// windowProgramUnavailable, or was ended by a signal other than a stop request (a display that
// an explicitly named platform cannot open aborts a Qt program). A window program ended by a
// stop request (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGKILL) ends this program by the same signal.
std::optional<int> runWindowProgram(const std::string &name, char **argv);

} // namespace kit
