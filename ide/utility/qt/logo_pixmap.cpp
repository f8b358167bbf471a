/*
 * Paints two square pictures whose measures follow from the size asked for, on a transparent
 * ground for the logo and a white one for the rings.
 */
#include "ide/utility/qt/logo_pixmap.h"

#include <QFont>
#include <QPainter>

namespace kovar {

QPixmap KovarLogo(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const int pin = size / 10;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x80, 0x80, 0x80));
    // Each leg runs the full height, and the body painted afterwards leaves only its ends visible.
    // At size 64 the legs are 6 wide and start at 12, 22, 33 and 44.
    for (int i = 0; i < 4; ++i) { // the chip's legs
        const int x = size / 5 + i * size / 6;
        p.drawRect(x, 0, pin, size);
    }
    p.setBrush(QColor(0x20, 0x20, 0x20));
    p.drawRoundedRect(QRectF(size * 0.12, size * 0.12, size * 0.76, size * 0.76), 4, 4);
    QFont font("Arial", 10, QFont::Bold);
    font.setPixelSize(size / 2);
    p.setFont(font);
    p.setPen(Qt::red);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, "K");
    return pixmap;
}

QPixmap HiddenPicture(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 6; ++i) {
        p.setPen(QPen(QColor::fromHsv(i * 60, 200, 230), size / 20));
        // The largest radius is 0.45 of the size, so the outer ring stays inside the picture.
        p.drawEllipse(QPointF(size / 2.0, size / 2.0), size * (0.1 + i * 0.07),
                      size * (0.1 + i * 0.07));
    }
    return pixmap;
}

} // namespace kovar
