// Message boxes and beeps: the installed handlers and the display-free defaults.
#include "platform/message_box.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace kit {
namespace {

// Routes message boxes and beeps to replaceable handlers kept in one process-wide, mutex-guarded
// object, and falls back to standard error while none is installed. messageBox() and beep() copy
// the handler under the lock and call it after releasing it. The fallback box normalises or
// flattens line breaks, prints caption and text, and answers with the request's default button, so
// the caller gets an answer without waiting for a user.
struct Handlers {
    std::mutex mutex;
    MessageBoxHandler box;
    BeepHandler beep;
};

Handlers &handlers()
{
    // Built on first use, so a handler can be installed even while other static objects are still
    // being set up.
    static Handlers instance;
    return instance;
}

// The answers of each button set, in the order the buttons appear.
// clang-format off
constexpr std::array<std::array<MsgAnswer, 3>, 6> buttonAnswers = {{
    {MsgAnswer::Ok, MsgAnswer::None, MsgAnswer::None},          // Ok
    {MsgAnswer::Ok, MsgAnswer::Cancel, MsgAnswer::None},        // OkCancel
    {MsgAnswer::Abort, MsgAnswer::Retry, MsgAnswer::Ignore},    // AbortRetryIgnore
    {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel},         // YesNoCancel
    {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::None},           // YesNo
    {MsgAnswer::Retry, MsgAnswer::Cancel, MsgAnswer::None},     // RetryCancel
}};
// clang-format on

} // namespace

bool hasDisplay()
{
    const char *display = std::getenv("DISPLAY");
    const char *wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable set to an empty string counts as unset.
    const bool named =
        (display != nullptr && *display != '\0') || (wayland != nullptr && *wayland != '\0');
    if (!named)
        return false;
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    if (platform == nullptr)
        return true;
    const std::string_view name(platform);
    // Only the start is compared, so a platform name followed by options, as in "offscreen:...",
    // matches too.
    return name.substr(0, 9) != "offscreen" && name.substr(0, 7) != "minimal";
}

MsgAnswer defaultAnswer(const MessageBoxRequest &request)
{
    // The enum value picks the row, so the table must keep the order of MsgButtons.
    const auto &answers = buttonAnswers[static_cast<std::size_t>(request.buttons)];
    const int index = request.defaultButton;
    // Index 2 of YesNo hits a None filler and gives Yes, just as -1 or 3 would.
    if (index < 0 || index >= 3 || answers[static_cast<std::size_t>(index)] == MsgAnswer::None)
        return answers[0];
    return answers[static_cast<std::size_t>(index)];
}

std::string messageLines(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            result += '\n';
            // Skips the "\n" of a pair, so "a\r\nb" yields one break while "\r\r" yields two.
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

std::string messageOneLine(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (const char c : messageLines(text)) {
        if (c != '\n')
            result += c;
        else if (!result.empty() && result.back() != ' ')
            result += ' ';
    }
    return result;
}

MsgAnswer messageBoxToStderr(const MessageBoxRequest &request, bool oneLine)
{
    std::string line;
    if (!request.caption.empty())
        line = request.caption + ": ";
    line += oneLine ? messageOneLine(request.text) : messageLines(request.text);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    return defaultAnswer(request);
}

MsgAnswer messageBox(const MessageBoxRequest &request)
{
    MessageBoxHandler handler;
    {
        std::lock_guard lock(handlers().mutex);
        handler = handlers().box;
    }
    // The lock is released by now, so a handler may itself open a box or swap handlers without a
    // deadlock on the non-recursive mutex.
    return handler ? handler(request) : messageBoxToStderr(request);
}

MsgAnswer messageBox(std::string_view text, std::string_view caption, MsgButtons buttons,
                     MsgIcon icon, int defaultButton)
{
    MessageBoxRequest request;
    request.text = text;
    request.caption = caption;
    request.buttons = buttons;
    request.icon = icon;
    request.defaultButton = defaultButton;
    return messageBox(request);
}

MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler)
{
    std::lock_guard lock(handlers().mutex);
    // After the swap the parameter holds the previous handler, ready to be returned.
    std::swap(handlers().box, handler);
    return handler;
}

void beepToStderr()
{
    if (!hasDisplay())
        return;
    std::fputc('\a', stderr);
    std::fflush(stderr);
}

void beep()
{
    BeepHandler handler;
    {
        std::lock_guard lock(handlers().mutex);
        handler = handlers().beep;
    }
    if (handler)
        handler();
    else
        beepToStderr();
}

BeepHandler setBeepHandler(BeepHandler handler)
{
    std::lock_guard lock(handlers().mutex);
    std::swap(handlers().beep, handler);
    return handler;
}

} // namespace kit
