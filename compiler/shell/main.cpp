// Lumex32: the compiler program. "Lumex32 source [-R]" compiles the source (with the
// progress window when a display is present and "-R" is not given); without a source it
// shows the information window, or prints its text when there is no display.
// Exit code: 1 when the run reported an error or was aborted, 0 otherwise; 2 for a named
// source that does not exist when no display is present.
#include "compiler/front/compile_driver.h"
#include "components/tool_windows/qt/app_icon.h"
#include "compiler/shell/windows/lumex_form.h"
#include "components/tool_windows/qt/run_msg.h"
#include "components/ticks/qt/tick_timer.h"
#include "platform/message_box.h"
#include "platform/qt/qt_platform.h"

#include <QApplication>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace {

// The program around the compile: progress window, beep, boxes and problems on stderr.
class LumexHost : public lumex::CompileHost {
public:
    // ShowProgress: progress updates reach the window; they are dropped while it is clear.
    bool ShowProgress = true;
    kit::TRunMsg* runMsg = nullptr;
    bool silent = false;  // no box may wait for a user

    void UpdateRunMsg(char code, const std::string& text) override
    {
        if (ShowProgress && runMsg)
            runMsg->UpdateRunMsg(code, QString::fromStdString(text));
    }
    void ErrorBeep() override { kit::beep(); }
    void ShowMessage(const std::string& text) override
    {
        kit::MessageBoxRequest box{text, "Zarvo PIC compiler", kit::MsgButtons::Ok,
                                   kit::MsgIcon::Error, 0};
        if (silent)
            kit::messageBoxToStderr(box);
        else
            kit::messageBox(box);
    }
    void ReportProblem(const std::string& text) override
    {
        std::fprintf(stderr, "Lumex32: %s\n", text.c_str());
    }
};

int compile(const std::string& sourceName, LumexHost& host)
{
    lumex::CompileSession session(sourceName, &host);
    return lumex::Compile(session);
}

// The run without any window: the information text on standard output, boxes on standard
// error.
int runHeadless(const lumex::RunRequest& request, LumexHost& host)
{
    host.silent = true;
    host.ShowProgress = false;
    switch (request.mode) {
    case lumex::RunMode::Information:
        std::fputs(lumex::LumexInfoText().c_str(), stdout);
        return 0;
    case lumex::RunMode::MissingSource:
        std::fprintf(stderr, "Lumex32: file not found: %s\n", request.sourceName.c_str());
        return 2;
    case lumex::RunMode::Batch:
    case lumex::RunMode::SilentBatch:
        break;
    }
    return compile(request.sourceName, host);
}

// A display that cannot be reached (a stale DISPLAY) must not end the program: Qt then
// falls back to the offscreen platform and the run goes on as without a display.
void allowFallbackPlatform()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
                                   ? "xcb;offscreen"
                                   : "wayland;xcb;offscreen");
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    lumex::RunRequest request = lumex::ReadCommandLine(args);
    LumexHost host;
    try {
        if (!kit::hasDisplay())
            return runHeadless(request, host);

        allowFallbackPlatform();
        QApplication app(argc, argv);
        QString platform = QGuiApplication::platformName();
        if (platform == "offscreen" || platform == "minimal")
            return runHeadless(request, host);
        kit::installQtPlatform();
        QApplication::setApplicationDisplayName("Zarvo PIC compiler");
        QApplication::setWindowIcon(kit::ToolIcon());
        kit::startTickTimer();
        kit::TVersInfo version = lumex::LumexVersInfo();

        switch (request.mode) {
        case lumex::RunMode::Information:
        case lumex::RunMode::MissingSource: {
            lumex::TForm1 form;
            form.show();
            return app.exec();
        }
        case lumex::RunMode::Batch: {
            kit::TRunMsg runMsg(QString::fromStdString(version.ProductVers));
            runMsg.ShowAndWaitForPaint();
            host.runMsg = &runMsg;
            return compile(request.sourceName, host);
        }
        case lumex::RunMode::SilentBatch:
            host.ShowProgress = false;
            host.silent = true;
            return compile(request.sourceName, host);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Lumex32: %s\n", e.what());
        return 1;
    }
    return 0;
}
