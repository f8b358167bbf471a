// The tools' application icon: the kit's shipped icon (platform/qt/kit_icons.h), or a small
// chip drawn here when the shipped file is missing.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace kit {

QPixmap ToolIconPixmap(int size = 32);
// The application's icon when one is set, else the kit's icon, else the chip.
QIcon ToolIcon();

} // namespace kit
