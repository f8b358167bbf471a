// The program around one assembly, shared by Dravik32 and Dravik32-windows: progress goes to
// the progress window when there is one, the error beep and message boxes through the platform
// layer (a box goes to standard error as one line when no box may wait for a user), problems
// outside the source to standard error.
#pragma once

#include "assembler/asm_host.h"
#include "platform/message_box.h"

#include <functional>
#include <iostream>
#include <string>

namespace dravik {

class DravikHost final : public AsmHost {
public:
    // The progress window's update; empty without one (no display, or "-R").
    std::function<void(char code, const std::string &text)> progress;
    // True when no box may wait for a user: boxes go to standard error with their default
    // answer.
    bool silent = true;

    void UpdateRunMsg(char code, const std::string &text) override
    {
        if (progress)
            progress(code, text);
    }
    void ErrorBeep() override { kit::beep(); }
    void ShowMessage(const std::string &text) override
    {
        const kit::MessageBoxRequest box{text, std::string(asmBoxCaption), kit::MsgButtons::Ok,
                                         kit::MsgIcon::Error, 0};
        if (silent)
            kit::messageBoxToStderr(box, true);
        else
            kit::messageBox(box);
    }
    void ReportProblem(const std::string &text) override { std::cerr << text << "\n"; }
};

} // namespace dravik
