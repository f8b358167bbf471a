// The QApplication of one test suite of the platform tests (which cannot use tests/support,
// as that builds on this layer): made offscreen for the suite unless another test of the
// program owns one already, and deleted after the suite when it made it.
#pragma once

#include <QApplication>
#include <cstdlib>

namespace kit::test {

class SuiteApp {
public:
    static void create()
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        if (QCoreApplication::instance() == nullptr) {
            static int argc = 1;
            static char name[] = "platform_tests";
            static char *argv[] = {name, nullptr};
            app() = new QApplication(argc, argv);
        }
    }
    static void destroy()
    {
        delete app();
        app() = nullptr;
    }

private:
    static QApplication *&app()
    {
        static QApplication *made = nullptr;
        return made;
    }
};

} // namespace kit::test
