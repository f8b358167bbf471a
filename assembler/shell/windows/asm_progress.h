// ShowAsmProgress for the window program: the text goes into the progress window's label ('F'
// file name, 'P' pass, 'L' line; any other code beeps). The window is the tools' shared
// TRunMsg with the assembler's caption and action text; it is shown, and painted, when made.
#pragma once

#include <memory>
#include <string>

namespace kit {
class TRunMsg;
}

namespace dravik {

class AsmProgress {
public:
    AsmProgress(); // needs the application object
    ~AsmProgress();

    void show(char code, const std::string &text);
    kit::TRunMsg *window() const { return m_window.get(); }

private:
    std::unique_ptr<kit::TRunMsg> m_window;
};

} // namespace dravik
