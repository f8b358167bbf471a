// The program around one compile, shared by Lumex32 and Lumex32-windows: progress goes to the
// progress window when there is one, the error beep and message boxes through the platform
// layer (a box goes to standard error when no box may wait for a user), problems outside the
// source to standard error.
#pragma once

#include "compiler/front/compile_driver.h"
#include "compiler/shell/lumex_info.h"
#include "platform/message_box.h"

#include <cstdio>
#include <exception>
#include <functional>
#include <string>

namespace lumex {

class LumexHost : public CompileHost {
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
        const kit::MessageBoxRequest box{text, std::string(lumexApplicationTitle),
                                         kit::MsgButtons::Ok, kit::MsgIcon::Error, 0};
        if (silent)
            kit::messageBoxToStderr(box);
        else
            kit::messageBox(box);
    }
    void ReportProblem(const std::string &text) override
    {
        std::fprintf(stderr, "Lumex32: %s\n", text.c_str());
    }
};

// One compile of sourceName; its exit code.
inline int CompileWith(const std::string &sourceName, LumexHost &host)
{
    CompileSession session(sourceName, &host);
    return Compile(session);
}

// The main of both programs: run(argc, argv), with an exception that escapes it told on
// standard error and exit code 1.
inline int RunMain(int (*run)(int, char **), int argc, char **argv)
{
    try {
        return run(argc, argv);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "Lumex32: %s\n", e.what());
        return 1;
    }
}

} // namespace lumex
