// TColor to QColor: a plain colour is 0x00BBGGRR; a system colour is taken from the widget's
// palette (button face, shadow, highlight, window text, info text, ...).
#pragma once

#include <QColor>
#include <QPalette>

#include "components/bars/color_table.h"

namespace kit {

QColor toQColor(TColor color, const QPalette &palette);
// A plain colour of the TColor form (the alpha channel is dropped).
TColor fromQColor(const QColor &color);

} // namespace kit
