// Runs a dialog's command so that an exception never crosses a Qt event handler: it is shown
// in a message box, as the application's default handler would, and the dialog goes on.
#pragma once

#include <QAbstractButton>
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

// Runs a dialog's command, guarded, whenever the button is clicked.
template <typename Dialog>
void connectGuarded(QAbstractButton *button, Dialog *dialog, void (Dialog::*command)())
{
    QObject::connect(button, &QAbstractButton::clicked, dialog,
                     [dialog, command] { guarded([dialog, command] { (dialog->*command)(); }); });
}

} // namespace kovar
