// How Kovar32 looks on the desktop, set once after the application object exists: the program's
// name without a display name (Qt would append a display name to every window title, which
// then read "Zarvo Kovar32 [...] — Zarvo Kovar32"), the kit's icon for every window and editor
// window, and dialogs of one size (platform/qt/dialog_frames.h).
#pragma once

namespace kovar {

void SetUpApplicationLook();

} // namespace kovar
