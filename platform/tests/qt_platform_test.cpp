// The Qt handlers: without a display they behave like the standard-error defaults.
#include "platform/qt/qt_platform.h"
#include "platform/tests/scratch_dir.h"

#include <QApplication>
#include <clocale>
#include <memory>
#include <gtest/gtest.h>

namespace kit {
namespace {

TEST(QtPlatform, OffscreenBoxesGoToStandardError)
{
    test::ScopedEnv platform("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "qt_platform_test";
    char *argv[] = {name, nullptr};
    std::unique_ptr<QApplication> app;
    if (QCoreApplication::instance() == nullptr)
        app = std::make_unique<QApplication>(argc, argv);
    installQtPlatform();
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    testing::internal::CaptureStderr();
    const MsgAnswer answer =
        messageBox("Overwrite <b>x</b>?", "Kovar32", MsgButtons::YesNoCancel, MsgIcon::Warning, 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Kovar32: Overwrite <b>x</b>?\n");
    EXPECT_EQ(answer, MsgAnswer::Cancel);
    beep();  // no display: nothing to hear, nothing to crash
    setMessageBoxHandler({});
    setBeepHandler({});
}

} // namespace
} // namespace kit
