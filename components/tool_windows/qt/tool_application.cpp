// The window program's application object: see tool_application.h.
#include "components/tool_windows/qt/tool_application.h"

#include "components/ticks/qt/tick_timer.h"
#include "components/tool_windows/qt/app_icon.h"
#include "platform/qt/qt_platform.h"

namespace kit {

// Starts a tool's window program in a fixed order: the fallback set-up, the QApplication, and
// then, only if a window system opened, the platform layer, the look and the tick timer.
void SetUpToolLook(const QString &title)
{
    QApplication::setApplicationName(title);
    QApplication::setWindowIcon(ToolIcon());
}

// Called from the initializer of m_app, the one place that runs before QApplication is built. It
// returns the caller's argc itself because QApplication keeps the reference.
int &ToolApplication::prepared(int &argc)
{
    allowOffscreenFallback();
    return argc;
}

ToolApplication::ToolApplication(int &argc, char **argv, const QString &title)
    : m_app(prepared(argc), argv)
{
    m_opened = windowSystemOpened();
    if (!m_opened)
        return;
    installQtPlatform();
    SetUpToolLook(title);
    startTickTimer();
}

} // namespace kit
