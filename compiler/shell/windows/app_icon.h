// The tools' application icon: a small chip, drawn rather than loaded, so the tools need no
// image files.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace kit {

QPixmap ToolIconPixmap(int size = 32);
// The application's icon when one is set, else the chip.
QIcon ToolIcon();

} // namespace kit
