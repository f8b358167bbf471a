/*
 * Hands out the process's QApplication, reusing an existing one or creating it once.
 */
#include "tests/support/qt/qt_test_app.h"

#include <QApplication>

#include <clocale>

namespace kit::testing {

QApplication &qtTestApp()
{
    // QApplication keeps referring to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "kit-widget-test";
    static char *argv[] = {name, nullptr};
    if (auto *existing = qobject_cast<QApplication *>(QApplication::instance()))
        return *existing;
    static QApplication *app = new QApplication(argc, argv);
    // This must follow the construction, because on Unix QApplication sets the locale from the
    // environment.
    std::setlocale(LC_NUMERIC, "C"); // numbers are written with "." whatever the locale
    return *app;
}

} // namespace kit::testing
