// Runs a dialog's command so that an exception never crosses a Qt event handler: it is shown
// in a message box, as the application's default handler would, and the dialog goes on.
#pragma once

#include <exception>
#include <utility>

#include "platform/message_box.h"

namespace kovar {

template <typename F>
void guarded(F &&command)
{
    try {
        std::forward<F>(command)();
    } catch (const std::exception &e) {
        kit::messageBox(e.what(), "", kit::MsgButtons::Ok, kit::MsgIcon::Error);
    }
}

} // namespace kovar
