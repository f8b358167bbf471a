// Dialog frames: the kit's dialogs keep one size, as the forms they stand for did. A dialog
// whose size the user could change gets a resize handle from the window manager (a strip with
// grips along its bottom edge, for one), which a fixed-size dialog has not. Each dialog is
// also at least as wide as its title needs, so the window manager does not cut the caption.
//
// installDialogFrames() watches every dialog of the application: when one shows, its title
// changes or its layout asks for more room, it is fixed to its size (its layout's preferred
// size, or the size its code gave it), widened for its title. Qt's own file, font, colour and
// print dialogs and message boxes size themselves and are left alone, and so is a dialog that
// carries the property resizableDialog = true (a help browser, say).
#pragma once

class QSize;
class QString;
class QWidget;

namespace kit {

inline constexpr const char *resizableDialog = "kitResizableDialog";

// Room a window needs for its title in the window manager's title bar: the title's width in
// a bold font plus the frame's icon and buttons.
int titleBarWidth(const QWidget &window, const QString &title);

void installDialogFrames();

// Fixes a window to one size (widened for its title, kept on the screen), as
// installDialogFrames does for the dialogs: for the kit's other fixed-size windows.
void fixWindowSize(QWidget &window, QSize size);

} // namespace kit
