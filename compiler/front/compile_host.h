// What a compile needs from the program around it: the progress window, the error beep,
// the few message boxes a run can raise, and a channel for problems that no error line can
// carry (an output file that cannot be written). The batch core never shows or prints
// anything itself; the shell implements this interface, tests use the silent default.
#pragma once

#include <string>

namespace lumex {

class CompileHost {
public:
    virtual ~CompileHost() = default;

    // Progress: code 'F' (file name), 'L' (line) or 'P' (pass) with its text.
    virtual void UpdateRunMsg(char /*code*/, const std::string & /*text*/) {}
    // The system's error sound at the end of a run with errors.
    virtual void ErrorBeep() {}
    // A message box with one button; "\r" breaks its lines. The run goes on afterwards.
    virtual void ShowMessage(const std::string & /*text*/) {}
    // A problem outside the source (for example an unwritable output file), for standard error.
    virtual void ReportProblem(const std::string & /*text*/) {}
};

} // namespace lumex
