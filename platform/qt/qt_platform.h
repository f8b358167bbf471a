// The Qt side of the platform layer: a program calls installQtPlatform() right after creating
// its QApplication. It sets LC_NUMERIC to "C" (Qt takes the C locale from the environment),
// maps the fonts the kit's layouts name to installed ones, and installs the message-box and beep
// handlers: a QMessageBox (plain text) and QApplication::beep() when a display is present, the
// standard-error defaults of message_box.h otherwise.
#pragma once

#include "platform/message_box.h"

namespace kit {

void installQtPlatform();

// For a program that must not end when its display cannot be reached (a stale DISPLAY): call
// before creating the QApplication. Qt then falls back to the offscreen platform instead of
// aborting; windowSystemOpened() afterwards tells which one it got.
void allowOffscreenFallback();
// The QApplication runs on a real window system (not on the offscreen or minimal platform).
bool windowSystemOpened();

// The handlers installQtPlatform() installs, for programs that want them one by one.
MsgAnswer qtMessageBox(const MessageBoxRequest &request);
void qtBeep();

} // namespace kit
