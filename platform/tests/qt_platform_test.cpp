// The Qt handlers: a real QMessageBox when a display is present, standard error without one.
#include "platform/qt/dialog_frames.h"
#include "platform/qt/qt_platform.h"
#include "platform/tests/scratch_dir.h"
#include "platform/tests/suite_app.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <clocale>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace kit {
namespace {

// Runs the installed message box and beep handlers against one offscreen QApplication that the
// whole suite shares. answerBox makes the environment look as if a display were present, queues
// the answer and then calls messageBox, which runs the box until the queued function clicks a
// button or presses a key. Tests that skip answerBox see the behaviour without a display.
class QtPlatformTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The application comes first because Qt takes over the locale of the environment while it
        // is constructed. The test of LC_NUMERIC checks what is in force after both calls.
        test::SuiteApp::create();
        installQtPlatform();
    }
    static void TearDownTestSuite()
    {
        // The handlers are taken out before the application is deleted, so no later message box or
        // beep is sent to Qt code that has lost its application.
        setMessageBoxHandler({});
        setBeepHandler({});
        test::SuiteApp::destroy();
    }

    // Shows the box "with a display" (the offscreen platform draws it) and lets act() answer it.
    static MsgAnswer answerBox(const MessageBoxRequest &request,
                               std::function<void(QMessageBox &)> act, QString *shownText = nullptr)
    {
        test::ScopedEnv display("DISPLAY", ":0");
        test::ScopedEnv platform("QT_QPA_PLATFORM", "xcb"); // only what hasDisplay() reads
        // The timer fires only once an event loop runs, and that loop is the box's own. It must be
        // queued before messageBox is called, as that call does not return until the box is
        // answered.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // On failure this leaves only the lambda, not the test, and act is not called.
            ASSERT_NE(box, nullptr);
            if (shownText != nullptr)
                *shownText = box->text();
            // As plain text, a part such as <x.pas> is shown literally and not taken for a tag.
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            act(*box);
        });
        return messageBox(request);
    }
};

// Converts the QPushButton pointer to the type that QMessageBox::button returns, so that both
// sides of a comparison have the same type.
QAbstractButton *defaultOf(QMessageBox &box) { return box.defaultButton(); }

TEST_F(QtPlatformTest, SetsTheNumericLocaleToC)
{
    // A null locale name only asks for the current setting and changes nothing.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

TEST_F(QtPlatformTest, WithoutADisplayBoxesGoToStandardError)
{
    testing::internal::CaptureStderr();
    // Default buttons are counted from 0, so 2 is Cancel in Yes, No, Cancel. The answer comes back
    // without anyone being asked.
    const MsgAnswer answer =
        messageBox("Overwrite <b>x</b>?", "Kovar32", MsgButtons::YesNoCancel, MsgIcon::Warning, 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Kovar32: Overwrite <b>x</b>?\n");
    EXPECT_EQ(answer, MsgAnswer::Cancel);
    beep(); // nothing to hear, nothing to crash
}

TEST_F(QtPlatformTest, WithADisplayShowsARealBox)
{
    MessageBoxRequest request;
    // The lone carriage return must come out as a line feed, and the byte 80 as the euro sign it
    // stands for in Windows-1252. The expected text below spells that sign in UTF-8.
    request.text = "Save changes to <x.pas>?\rLine two \x80";
    request.caption = "Kovar32";
    request.buttons = MsgButtons::YesNoCancel;
    request.icon = MsgIcon::Question;
    request.defaultButton = 1;
    QString shown;
    const MsgAnswer clicked = answerBox(
        request,
        [](QMessageBox &box) {
            EXPECT_EQ(box.standardButtons(),
                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            EXPECT_EQ(defaultOf(box), box.button(QMessageBox::No));
            EXPECT_EQ(box.icon(), QMessageBox::Question);
            box.button(QMessageBox::Yes)->click();
        },
        &shown);
    EXPECT_EQ(clicked, MsgAnswer::Yes);
    EXPECT_EQ(shown, QString::fromUtf8("Save changes to <x.pas>?\nLine two \xE2\x82\xAC"));

    // The same request is shown again. Escape has to give Cancel although the default button is
    // No.
    const MsgAnswer escaped =
        answerBox(request, [](QMessageBox &box) { QTest::keyClick(&box, Qt::Key_Escape); });
    EXPECT_EQ(escaped, MsgAnswer::Cancel);

    request.buttons = MsgButtons::AbortRetryIgnore;
    // Counted from 0, button 2 of Abort, Retry, Ignore is Ignore.
    request.defaultButton = 2;
    const MsgAnswer entered = answerBox(request, [](QMessageBox &box) {
        EXPECT_EQ(defaultOf(box), box.button(QMessageBox::Ignore));
        box.defaultButton()->click();
    });
    EXPECT_EQ(entered, MsgAnswer::Ignore);
}

TEST_F(QtPlatformTest, EachKindOfBoxShowsItsIconAndIsWideEnoughForItsTitle)
{
    struct Case {
        MsgIcon icon;
        QMessageBox::Icon shown;
    };
    // clang-format off
    const Case cases[] = {
        {MsgIcon::Question, QMessageBox::Question},
        {MsgIcon::Warning, QMessageBox::Warning},
        {MsgIcon::Error, QMessageBox::Critical},
        {MsgIcon::Information, QMessageBox::Information},
        {MsgIcon::None, QMessageBox::NoIcon},
    };
    // clang-format on
    for (const Case &c : cases) {
        MessageBoxRequest request;
        request.text = "?"; // a short text: the title decides the width
        request.caption = "Zarvo Kovar32 Programmers Calculator";
        request.buttons = MsgButtons::YesNo;
        request.icon = c.icon;
        answerBox(request, [&](QMessageBox &box) {
            EXPECT_EQ(box.icon(), c.shown);
            // Both sides are truth values: the pixmap must be missing exactly when the box has no
            // icon.
            EXPECT_EQ(box.iconPixmap().isNull(), c.shown == QMessageBox::NoIcon);
            // A box sized by its one-character text alone could be narrower than this long title
            // and cut it off.
            EXPECT_GE(box.width(), titleBarWidth(box, box.windowTitle()));
            box.button(QMessageBox::No)->click();
        });
    }
    // Without a caption the box shows the program's name, which must fit as well.
    MessageBoxRequest untitled;
    // Only the text is set, and the default set of buttons must contain Ok for the click below to
    // work.
    untitled.text = "?";
    answerBox(untitled, [](QMessageBox &box) {
        EXPECT_GE(box.width(), titleBarWidth(box, QGuiApplication::applicationDisplayName()));
        box.button(QMessageBox::Ok)->click();
    });
}

TEST_F(QtPlatformTest, OffscreenFallbackFollowsTheNamedPlatforms)
{
    // The list names platforms in the order in which Qt tries them, so offscreen belongs at the
    // end. Wayland goes before xcb when WAYLAND_DISPLAY is set. A null entry means that the
    // variable is unset.
    struct Case {
        const char *wayland; // WAYLAND_DISPLAY
        const char *before;  // QT_QPA_PLATFORM
        const char *after;
    };
    // clang-format off
    const Case cases[] = {
        {nullptr, nullptr, "xcb;offscreen"},
        {"wayland-0", nullptr, "wayland;xcb;offscreen"},
        {nullptr, "xcb", "xcb;offscreen"},             // a named platform keeps its place
        {nullptr, "xcb;offscreen", "xcb;offscreen"},   // already there: unchanged
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.before ? c.before : "(unset)");
        test::ScopedEnv wayland("WAYLAND_DISPLAY", c.wayland);
        // The guard lasts for one row, so it also undoes the value that allowOffscreenFallback
        // writes, and the next row starts fresh.
        test::ScopedEnv platform("QT_QPA_PLATFORM", c.before);
        allowOffscreenFallback();
        EXPECT_STREQ(std::getenv("QT_QPA_PLATFORM"), c.after);
    }
    EXPECT_FALSE(windowSystemOpened()); // the tests' application runs offscreen
}

} // namespace
} // namespace kit
