// Message boxes and beeps without a display: standard error and the box's default answer.
#include "platform/message_box.h"
#include "platform/tests/scratch_dir.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

// Covers message boxes and beeps in a process that may have no display. A request goes to the
// installed handler, if there is one, and the handler's answer is returned. Without handler and
// display, the text goes to standard error and the default button supplies the answer. Handlers
// are shared by the whole process, so the tests clear them again.
TEST(MessageBox, DisplayNeedsAServerAndARealPlatform)
{
    struct Case {
        // In these three fields nullptr means unset. An empty DISPLAY counts the same as an unset
        // one.
        const char *display;
        const char *wayland;
        // The part before a colon decides, so "offscreen:fontengine=freetype" is still offscreen
        // and rules out a display even with DISPLAY set.
        const char *platform;
        bool expected;
    };
    // clang-format off
    constexpr Case cases[] = {
        {nullptr, nullptr, nullptr, false},
        {"", nullptr, nullptr, false},
        {":0", nullptr, nullptr, true},
        {nullptr, "wayland-0", nullptr, true},
        {":0", nullptr, "xcb", true},
        {":0", nullptr, "offscreen", false},
        {":0", nullptr, "minimal", false},
        {":0", nullptr, "offscreen:fontengine=freetype", false},
    };
    // clang-format on
    for (const Case &c : cases) {
        // A std::string cannot be built from a null pointer, so "-" marks an unset variable in the
        // label.
        SCOPED_TRACE(std::string(c.display ? c.display : "-") + "/" +
                     (c.platform ? c.platform : "-"));
        test::ScopedEnv d("DISPLAY", c.display);
        test::ScopedEnv w("WAYLAND_DISPLAY", c.wayland);
        test::ScopedEnv p("QT_QPA_PLATFORM", c.platform);
        EXPECT_EQ(hasDisplay(), c.expected);
    }
}

TEST(MessageBox, DefaultAnswerIsTheDefaultButton)
{
    struct Case {
        MsgButtons buttons;
        // Counts from 0 in the order of the buttons. An index outside the set falls back to the
        // first button: 2 with YesNo gives Yes, and -1 with RetryCancel gives Retry.
        int defaultButton;
        MsgAnswer answer;
    };
    // clang-format off
    constexpr Case cases[] = {
        {MsgButtons::Ok, 0, MsgAnswer::Ok},
        {MsgButtons::OkCancel, 1, MsgAnswer::Cancel},
        {MsgButtons::YesNo, 0, MsgAnswer::Yes},
        {MsgButtons::YesNo, 1, MsgAnswer::No},
        {MsgButtons::YesNo, 2, MsgAnswer::Yes},   // no third button: the first
        {MsgButtons::YesNoCancel, 2, MsgAnswer::Cancel},
        {MsgButtons::AbortRetryIgnore, 1, MsgAnswer::Retry},
        {MsgButtons::RetryCancel, -1, MsgAnswer::Retry},
    };
    // clang-format on
    for (const Case &c : cases) {
        // Packs the row into one number for the failure message, with the button set in the tens
        // and the index added.
        SCOPED_TRACE(static_cast<int>(c.buttons) * 10 + c.defaultButton);
        MessageBoxRequest request;
        request.buttons = c.buttons;
        request.defaultButton = c.defaultButton;
        EXPECT_EQ(defaultAnswer(request), c.answer);
    }
}

TEST(MessageBox, WithoutAHandlerGoesToStandardError)
{
    // Clears any handler first, as an installed one would take the message instead.
    setMessageBoxHandler({});
    testing::internal::CaptureStderr();
    const MsgAnswer answer = messageBox("File not found:\rx.pas\r\nsecond", "Lumex32",
                                        MsgButtons::YesNo, MsgIcon::Question, 1);
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, MsgAnswer::No);
    // A lone CR and a CR LF pair each become one line feed. The caption goes in front and a line
    // feed closes the message.
    EXPECT_EQ(written, "Lumex32: File not found:\nx.pas\nsecond\n");
}

TEST(MessageBox, OneLineFormJoinsTheLines)
{
    // The blank before the break is not doubled: ": \rx" becomes ": x". A CR LF pair likewise
    // gives one blank.
    EXPECT_EQ(messageOneLine("File not found: \rx.coa"), "File not found: x.coa");
    EXPECT_EQ(messageOneLine("Error in\r\ncommand\nline"), "Error in command line");
    EXPECT_EQ(messageOneLine("plain"), "plain");
    testing::internal::CaptureStderr();
    // The second argument selects the one-line form.
    messageBoxToStderr({"File not found: \rhand.coa", "Dravik32"}, true);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Dravik32: File not found: hand.coa\n");
}

TEST(MessageBox, InstalledHandlerIsUsedAndCanBeRemoved)
{
    MessageBoxRequest seen;
    // The lambda holds a reference to seen, so it must be removed before this test returns.
    const MessageBoxHandler old = setMessageBoxHandler([&](const MessageBoxRequest &request) {
        seen = request;
        return MsgAnswer::Cancel;
    });
    EXPECT_FALSE(old);
    // The default button would have answered Ok, so Cancel proves that the handler's answer is
    // passed on.
    EXPECT_EQ(messageBox("text", "cap", MsgButtons::OkCancel), MsgAnswer::Cancel);
    EXPECT_EQ(seen.text, "text");
    EXPECT_EQ(seen.caption, "cap");
    // Installing returns the handler being replaced, here the lambda from above, so the result is
    // not empty.
    EXPECT_TRUE(setMessageBoxHandler({}));

    int beeps = 0;
    setBeepHandler([&] { ++beeps; });
    beep();
    EXPECT_EQ(beeps, 1);
    // Also ends the use of the local counter, which the handler refers to.
    setBeepHandler({});
    test::ScopedEnv noDisplay("DISPLAY", nullptr);
    test::ScopedEnv noWayland("WAYLAND_DISPLAY", nullptr);
    testing::internal::CaptureStderr();
    beep();
    // With no handler and no display a beep is dropped silently, unlike a message, which still
    // reaches standard error.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
} // namespace kit
