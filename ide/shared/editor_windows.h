// The places of the main window and its editor windows, as the project file keeps them.
#pragma once

#include <string>

namespace kovar {

struct WindowBounds {
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

// One open editor window, in the frame's window order.
struct EditorWindowInfo {
    std::string FileName;
    int TopLine = 1;
    WindowBounds Bounds;
    bool Active = false;
};

} // namespace kovar
