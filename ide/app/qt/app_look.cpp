/*
 * Gives the application its name, desktop file name and icon, then installs the dialog frames; a
 * null kit icon leaves the window icon unset.
 */
#include "ide/app/qt/app_look.h"

#include <QApplication>

#include "platform/qt/dialog_frames.h"
#include "platform/qt/kit_icons.h"

namespace kovar {

void SetUpApplicationLook()
{
    QApplication::setApplicationName(QStringLiteral("Zarvo Kovar32"));
    QApplication::setDesktopFileName(QStringLiteral("kovar32"));
    const QIcon icon = kit::kitIcon();
    if (!icon.isNull())
        QApplication::setWindowIcon(icon);
    kit::installDialogFrames();
}

} // namespace kovar
