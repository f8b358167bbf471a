// Runs a command of a window so that no exception leaves the event handler: a failure is shown
// in a message box (as the application's default handler would) and the program goes on.
#pragma once

#include <exception>
#include <string>

#include "platform/message_box.h"

namespace kovar {

template <typename F>
bool guardedCall(F &&action)
{
    try {
        action();
        return true;
    } catch (const std::exception &e) {
        kit::messageBox(e.what(), "Kovar32", kit::MsgButtons::Ok, kit::MsgIcon::Error);
    }
    return false;
}

} // namespace kovar
