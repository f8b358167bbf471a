/*
 * Grabs a picture of the widget and compares the lightness of the middle pixel on each side with
 * that of the palette's window colour.
 */
#include "tests/support/qt/frame_sides.h"

#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

namespace kit::testing {

bool framedOnAllSides(QWidget &widget)
{
    const QImage image = widget.grab().toImage();
    // A picture under 3 pixels either way has no interior between its edges, so it counts as
    // unframed.
    if (image.width() < 3 || image.height() < 3)
        return false;
    const int background = widget.palette().color(QPalette::Window).lightness();
    // The middle pixel of each side (corners may be rounded by the style).
    const QPoint sides[] = {{image.width() / 2, 0},
                            {image.width() / 2, image.height() - 1},
                            {0, image.height() / 2},
                            {image.width() - 1, image.height() / 2}};
    // One side as light as the background, or lighter, is enough to fail.
    for (const QPoint &at : sides)
        if (image.pixelColor(at).lightness() >= background)
            return false;
    return true;
}

} // namespace kit::testing
