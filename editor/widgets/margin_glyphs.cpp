/*
 * Paints the pictures for the editor's left margin in code, so no image files are needed. The
 * bookmark strip is built once, on first use, and shared from then on, while an error glyph is
 * painted anew for each call.
 */
#include "editor/widgets/margin_glyphs.h"

#include <QFont>
#include <QPainter>

namespace editor {
namespace {

QFont glyphFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// The dark lines are drawn after the light ones, so the two corners they share, bottom left and
// top right, end up dark.
void drawFrame(QPainter &painter, const QRect &box, const QColor &light, const QColor &dark)
{
    // Two pixels of raised frame: light top and left, dark bottom and right.
    for (int i = 0; i < 2; ++i) {
        const QRect r = box.adjusted(i, i, -i, -i);
        painter.setPen(light);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(dark);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    }
}

} // namespace

const QPixmap &BookmarkGlyphs()
{
    static const QPixmap strip = [] {
        QPixmap pixmap(glyphWidth * 10, glyphHeight);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setFont(glyphFont());
        for (int n = 0; n < 10; ++n) {
            const QRect box(n * glyphWidth, 0, glyphWidth, glyphHeight);
            // The fill leaves one transparent row above and below, so 14 of the 16 rows are
            // coloured.
            painter.fillRect(box.adjusted(0, 1, 0, -1), QColor(0, 128, 128));
            painter.setPen(Qt::white);
            painter.drawText(box, Qt::AlignCenter, QString::number(n));
        }
        return pixmap;
    }();
    return strip;
}

QPixmap ErrorGlyph(int n)
{
    QPixmap pixmap(glyphWidth, glyphHeight);
    pixmap.fill(Qt::red);
    QPainter painter(&pixmap);
    drawFrame(painter, pixmap.rect(), QColor(192, 192, 192), QColor(128, 128, 128));
    painter.setFont(glyphFont());
    painter.setPen(Qt::yellow);
    // Only the last digit fits the box: mark 12 shows as 2.
    painter.drawText(QRect(4, 1, glyphWidth - 4, glyphHeight - 2), Qt::AlignLeft | Qt::AlignTop,
                     QString(QChar('0' + n % 10)));
    return pixmap;
}

} // namespace editor
