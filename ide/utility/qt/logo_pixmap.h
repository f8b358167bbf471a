// The pictures of the splash window and the about box, drawn at run time (no image files).
#pragma once

#include <QPixmap>

namespace kovar {

QPixmap KovarLogo(int size);     // the product logo: a "K" on a chip
QPixmap HiddenPicture(int size); // the about box's hidden picture

} // namespace kovar
