// What the environment's display-free code asks when it has something to tell: a modal
// message box and its answer, and the error sound. The main window shows them; tests and runs
// nobody watches answer from a script (scripted_messages.h). Each area's host interface builds
// on this one, so the main window answers it once for all of them.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/message_box.h"

namespace kovar {

class MessageHost {
public:
    virtual ~MessageHost() = default;

    // Shows the box (text with "\r" line breaks, caption, buttons, icon) and returns the
    // button chosen.
    virtual kit::MsgAnswer ShowMessage(const kit::MessageBoxRequest &box) = 0;
    // The same box from its parts.
    kit::MsgAnswer ShowMessage(std::string text, std::string_view caption, kit::MsgButtons buttons,
                               kit::MsgIcon icon)
    {
        return ShowMessage(
            kit::MessageBoxRequest{std::move(text), std::string(caption), buttons, icon, 0});
    }
    // The system's "something happened" sound (an error, a clean build step).
    virtual void Beep() = 0;
};

} // namespace kovar
