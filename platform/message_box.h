// Message boxes and beeps with the kit's no-display policy.
// Core code asks through messageBox() and beep() and never names a toolkit. The default handlers
// work without a display: a box is written to standard error and answers with its default
// button; a beep is a bell character on standard error when a display is present, else nothing.
// A Qt program installs real handlers (platform/qt/qt_platform.h), which show a QMessageBox when
// a display is present and fall back to the default handlers otherwise.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kit {

// True when a window can be shown: DISPLAY or WAYLAND_DISPLAY is set and QT_QPA_PLATFORM does
// not name the offscreen or minimal platform.
bool hasDisplay();

enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgAnswer { None, Ok, Cancel, Abort, Retry, Ignore, Yes, No };

// One box. The text uses "\r" (or "\r\n", "\n") as line break and may hold "\t"; handlers show it
// as plain text, never as markup.
struct MessageBoxRequest {
    std::string text;
    std::string caption;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    int defaultButton = 0; // 0-based index into the buttons ("Yes" is 0 of YesNo)
};

// The answer of the box's default button (out-of-range index: the first button).
MsgAnswer defaultAnswer(const MessageBoxRequest &request);

// The text with every "\r\n" and lone "\r" turned into "\n".
std::string messageLines(std::string_view text);

// Shows the box through the installed handler and returns the answer.
MsgAnswer messageBox(const MessageBoxRequest &request);
MsgAnswer messageBox(std::string_view text, std::string_view caption,
                     MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None,
                     int defaultButton = 0);

// The text on one line: each line break becomes one blank (none after a blank, as in
// "File not found: \r" + name).
std::string messageOneLine(std::string_view text);

// The default handler: writes "caption: text" (line breaks as "\n", or with oneLine the text
// on one line) and a line end to standard error and returns defaultAnswer(request).
MsgAnswer messageBoxToStderr(const MessageBoxRequest &request, bool oneLine = false);

using MessageBoxHandler = std::function<MsgAnswer(const MessageBoxRequest &)>;
// Installs a handler (an empty one restores the default) and returns the one it replaces.
MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler);

// The system's "something happened" sound.
void beep();
void beepToStderr(); // the default: a bell on standard error with a display, else nothing
using BeepHandler = std::function<void()>;
BeepHandler setBeepHandler(BeepHandler handler);

} // namespace kit
