// The start of a tool's window program (Lumex32-windows, Dravik32-windows): the application
// object on the display, or the word that there is none to be had.
#pragma once

#include <QApplication>
#include <QString>

namespace kit {

// The look of a window program: the tool's title as the application's name (the about
// window's stand-in product name), no display name (Qt would append it to every window's
// title), and the tools' icon.
void SetUpToolLook(const QString &title);

class ToolApplication {
public:
    // Opens the display (falling back to the offscreen platform when it cannot be reached).
    // On a real window system it installs the Qt platform layer, sets up the look
    // (SetUpToolLook) and starts the tick timer.
    ToolApplication(int &argc, char **argv, const QString &title);

    // False when no window system could be opened: the program then ends at once with
    // windowProgramUnavailable (platform/window_program.h), having done nothing.
    bool opened() const { return m_opened; }

    int exec() { return m_app.exec(); }

private:
    static int &prepared(int &argc); // runs the fallback set-up before m_app is built
    QApplication m_app;
    bool m_opened = false;
};

} // namespace kit
