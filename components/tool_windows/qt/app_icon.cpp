// A dark chip body with pins on two sides.
#include "components/tool_windows/qt/app_icon.h"

#include <QApplication>
#include <QPainter>

#include "platform/qt/kit_icons.h"

namespace kit {

QPixmap ToolIconPixmap(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    int pin = size / 8;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC0, 0xC0, 0xC0));
    for (int i = 0; i < 4; ++i) {
        int y = size / 5 + i * (size / 5);
        p.drawRect(0, y, pin + 1, pin / 2 + 1);
        p.drawRect(size - pin - 1, y, pin + 1, pin / 2 + 1);
    }
    p.setBrush(QColor(0x20, 0x20, 0x30));
    p.drawRoundedRect(pin, size / 10, size - 2 * pin, size - size / 5, 2, 2);
    return pixmap;
}

QIcon ToolIcon()
{
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = kit::kitIcon(); // the kit's shipped icon, shared with Kovar32
    return icon.isNull() ? QIcon(ToolIconPixmap()) : icon;
}

} // namespace kit
