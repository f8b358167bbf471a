// Painting of the rotated label: the caption is measured unrotated, centred by its turned
// box and drawn with the painter turned by the angle (counter-clockwise on the screen).
#include "components/version/qt/rot_label.h"

#include "components/version/rot_label_geometry.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

namespace kit {

// Draws a single caption turned by an angle, with an optional plate behind it and a 3D effect. The
// setters store a property and ask for a repaint through requestRepaint. paintEvent measures the
// caption, gets the origin and plate corners from the geometry functions, and draws plate, effect
// copies and text in that order. No measurement is kept between paints, so a new size or font
// needs no extra upkeep.
TRotLabel::TRotLabel(QWidget *parent) : QWidget(parent)
{
    resize(115, 115);
    QFont font("Arial", 16);
    font.setBold(true);
    setFont(font);
}

void TRotLabel::requestRepaint()
{
    // Counts requests, not paints: update() only queues one, and Qt merges several into a single
    // paintEvent.
    ++m_repaintRequests;
    update();
}

void TRotLabel::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    requestRepaint();
}

void TRotLabel::setRlAngle(int degrees)
{
    // The argument is compared as given, while m_angle holds the normalised value, so the same
    // direction written as another number can still ask for a repaint.
    if (degrees == m_angle)
        return;
    m_angle = NormaliseAngle(degrees);
    requestRepaint();
}

void TRotLabel::setRlStyle3D(T3DEffect style)
{
    if (style == m_style)
        return;
    m_style = style;
    requestRepaint();
}

void TRotLabel::setRlShColor(const QColor &color)
{
    if (color == m_shadowColor)
        return;
    m_shadowColor = color;
    requestRepaint();
}

void TRotLabel::setRlShOffSetH(int offset)
{
    if (offset == m_shadowH)
        return;
    m_shadowH = offset;
    // The offsets show only in the shadowed style. In the others the value is just stored, and
    // setRlStyle3D repaints when that style is chosen.
    if (m_style == T3DEffect::rlShadowed)
        requestRepaint();
}

void TRotLabel::setRlShOffSetV(int offset)
{
    if (offset == m_shadowV)
        return;
    m_shadowV = offset;
    if (m_style == T3DEffect::rlShadowed)
        requestRepaint();
}

void TRotLabel::setRlTransparent(bool transparent)
{
    if (transparent == m_transparent)
        return;
    m_transparent = transparent;
    requestRepaint();
}

void TRotLabel::setColor(const QColor &color)
{
    // Unlike the setters above, this one and setFontColor do not compare first, so every call asks
    // for a repaint.
    m_color = color;
    requestRepaint();
}

void TRotLabel::setFontColor(const QColor &color)
{
    m_fontColor = color;
    requestRepaint();
}

void TRotLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    QFontMetrics metrics(font());
    int w = metrics.horizontalAdvance(m_caption);
    int h = metrics.height();
    RotPoint origin = RotCaptionOrigin(m_angle, w, h, width(), height());

    // The plate comes first so that the text lies on top of it. The brush is cleared afterwards.
    if (!m_transparent) {
        QPolygon plate;
        for (const RotPoint &p : RotPlateCorners(m_angle, w, h, width(), height()))
            plate << QPoint(p.x, p.y);
        painter.setBrush(m_color);
        painter.drawPolygon(plate);
        painter.setBrush(Qt::NoBrush);
    }

    // The shift comes before the turn, so dx and dy are screen pixels whatever the angle, and the
    // light of the 3D styles keeps its direction. Saving and restoring the painter keeps one
    // copy's turn from adding to the next.
    auto drawCopy = [&](int dx, int dy, const QColor &color) {
        painter.save();
        painter.translate(origin.x + dx, origin.y + dy);
        painter.rotate(-m_angle); // screen y grows downward: a negative turn is counter-clockwise
        painter.setPen(color);
        // drawText takes the baseline, so the ascent moves the text down until its top edge lies
        // at the origin.
        painter.drawText(0, metrics.ascent(), m_caption);
        painter.restore();
    };
    // Raised puts white up and to the left and black down and to the right; lowered swaps them.
    switch (m_style) {
    case T3DEffect::rlRaised:
        drawCopy(-1, -1, Qt::white);
        drawCopy(1, 1, Qt::black);
        break;
    case T3DEffect::rlLowered:
        drawCopy(1, 1, Qt::white);
        drawCopy(-1, -1, Qt::black);
        break;
    case T3DEffect::rlShadowed: drawCopy(m_shadowH, m_shadowV, m_shadowColor); break;
    case T3DEffect::rlNormal: break;
    }
    // Drawn last, over the copies, so that only their shifted edges stay visible.
    drawCopy(0, 0, m_fontColor);
}

} // namespace kit
