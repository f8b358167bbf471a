// The Qt timer that drives a tick service.
#include "components/ticks/qt/tick_timer.h"

#include <QApplication>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace kit {
namespace {

TEST(TickTimer, DeliversTicksWhileTheEventLoopRuns)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int argc = 1;
    char name[] = "tick_timer_test";
    char *argv[] = {name, nullptr};
    // Another test of this program may own the application object already.
    std::unique_ptr<QApplication> app;
    if (QCoreApplication::instance() == nullptr)
        app = std::make_unique<QApplication>(argc, argv);
    TickService service;
    int calls = 0;
    const int id = service.AddTickClient([&] { ++calls; });
    service.SetTickInterval(id, 50);
    TickTimer timer(service);
    timer.start();
    EXPECT_TRUE(timer.isActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls >= 2; }, 10000));
    timer.stop();
    const int stopped = calls;
    QTest::qWait(200);
    EXPECT_EQ(calls, stopped);
}

} // namespace
} // namespace kit
