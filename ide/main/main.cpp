// Kovar32: the environment's program. Creates the application (title "Zarvo Kovar32", the
// kit's icon, the locale-free number format), keeps the program to one instance per user,
// creates the main window with the project service and the utility windows, and runs the
// message loop. An exception that escapes an event handler shows a message box and the program
// goes on.
//
// Test hook: with KOVAR32_TEST_QUIT_AFTER_STARTUP=1 in the environment the main window closes
// itself as soon as its start-up has run, and the project dialog is not shown (it would wait
// for a user); tests start the program offscreen with it to see it start and end.
#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "components/instance/double_inst.h"
#include "components/instance/qt/local_instance_channel.h"
#include "ide/app/qt/app_look.h"
#include "ide/app/qt/kovar_forms.h"
#include "ide/app/qt/main_form.h"
#include "ide/projects/project_service.h"
#include "platform/message_box.h"
#include "platform/qt/qt_platform.h"

namespace {

class KovarApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception &error) {
            kit::messageBox(error.what(), "Zarvo Kovar32", kit::MsgButtons::Ok,
                            kit::MsgIcon::Error);
        } catch (...) {
            kit::messageBox("Unknown error", "Zarvo Kovar32", kit::MsgButtons::Ok,
                            kit::MsgIcon::Error);
        }
        return false;
    }
};

bool quitAfterStartup()
{
    const char *value = std::getenv("KOVAR32_TEST_QUIT_AFTER_STARTUP");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

} // namespace

int main(int argc, char **argv)
{
    KovarApplication app(argc, argv);
    kit::installQtPlatform();
    kovar::SetUpApplicationLook();

    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);

    kit::LocalInstanceChannel channel;
    kit::TDoubleInst doubleInst(channel);
    doubleInst.SwitchToPrev = true;
    doubleInst.ShowInfo = true;
    doubleInst.Title = "Kovar32";
    doubleInst.Args = args;
    if (doubleInst.Loaded())
        return 0;

    try {
        const bool testRun = quitAfterStartup();
        kovar::NoProjectDialogs noDialogs; // a test run shows no project dialog
        kovar::TKovarForms forms(testRun ? &noDialogs : nullptr);
        kovar::TMainForm &mainForm = forms.MainForm();
        QObject::connect(
            &channel, &kit::LocalInstanceChannel::activationRequested, &mainForm,
            [&mainForm](const std::vector<std::string> &) { kit::raiseWindow(mainForm); });
        mainForm.SetCommandLine(args);
        if (testRun)
            mainForm.OnStarted = [&mainForm] {
                QTimer::singleShot(0, &mainForm, [&mainForm] { mainForm.close(); });
            };
        mainForm.show();
        return app.exec();
    } catch (const std::exception &error) {
        kit::messageBox(error.what(), "Zarvo Kovar32", kit::MsgButtons::Ok, kit::MsgIcon::Error);
        return 1;
    }
}
