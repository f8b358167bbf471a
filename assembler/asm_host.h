// What an assembly run needs from the program around it: the progress window, the error beep,
// the message box a run can raise, and a channel for problems that no error line can carry (an
// error file that cannot be written). The batch core never shows or prints anything itself;
// the programs implement this interface, tests record through it.
#pragma once

#include <string>
#include <string_view>

namespace dravik {

// The caption of the assembler's message boxes.
inline constexpr std::string_view asmBoxCaption = "Dravik32";

class AsmHost {
public:
    virtual ~AsmHost() = default;

    // ShowAsmProgress: code 'F' (file name), 'P' (pass) or 'L' (line) with its text.
    virtual void UpdateRunMsg(char code, const std::string &text) = 0;
    // The system's error sound at the end of a run with errors.
    virtual void ErrorBeep() = 0;
    // A message box with one button; "\r" breaks its lines. The run goes on afterwards.
    virtual void ShowMessage(const std::string &text) = 0;
    // One line for standard error: a problem outside the source, or an error line that has no
    // error file to go to.
    virtual void ReportProblem(const std::string &text) = 0;
};

// The host of a run that nobody watches (the default of AssemblyRun): no progress and no
// sound; message boxes and problems go to standard error.
class UnwatchedAsmHost final : public AsmHost {
public:
    void UpdateRunMsg(char code, const std::string &text) override;
    void ErrorBeep() override;
    void ShowMessage(const std::string &text) override;
    void ReportProblem(const std::string &text) override;
};

} // namespace dravik
