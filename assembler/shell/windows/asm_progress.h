// ShowAsmProgress for the program: with a progress window the text goes into the window's
// label ('F' file name, 'P' pass, 'L' line; any other code beeps). Without one (no display,
// or "-R") it does nothing. The window and its application object exist only in the first
// case, so a run without display never touches the window system.
#pragma once

#include <memory>
#include <string>

class QApplication;

namespace kit {
class TRunMsg;
}

namespace dravik {

class AsmProgress {
public:
    AsmProgress(int& argc, char** argv, bool showWindow);
    ~AsmProgress();

    void show(char code, const std::string& text);
    kit::TRunMsg* window() const { return m_window.get(); }

private:
    std::unique_ptr<QApplication> m_app;
    std::unique_ptr<kit::TRunMsg> m_window;
};

} // namespace dravik
