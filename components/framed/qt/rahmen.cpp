// Painting of the framed base: bands as filled polygons without outline, then the inner fill.
#include "components/framed/qt/rahmen.h"

#include "components/framed/qt/tcolor.h"

#include <QPainter>
#include <QPolygon>

namespace kit {

// Keeps the frame's settings and paints them. Each setter compares, stores and calls
// requestRepaint(); paintFrame() later turns the settings into a plan with planFrame(), fills its
// bands and keeps the inner area in m_working. A derived control calls paintFrame() first in its
// own paintEvent(), draws into the rectangle returned and ends with fireRepaint(). Until the first
// paint m_working is the full size set here.
TRahmen::TRahmen(QWidget *parent) : QWidget(parent)
{
    resize(200, 100);
    setFont(QFont(QStringLiteral("Arial")));
    m_working = {0, 0, width(), height()};
}

// Counts requests and not paints, as Qt may merge several updates into one paint event.
void TRahmen::requestRepaint()
{
    ++m_repaintRequests;
    update();
}

void TRahmen::fireRepaint()
{
    if (m_onRepaint)
        m_onRepaint(*this);
}

void TRahmen::setBevelOut(TBevelCut cut)
{
    if (cut == m_bevelOut)
        return;
    m_bevelOut = cut;
    requestRepaint();
}

void TRahmen::setBevelIn(TBevelCut cut)
{
    if (cut == m_bevelIn)
        return;
    m_bevelIn = cut;
    requestRepaint();
}

void TRahmen::setBevWidth(int width)
{
    // Clamped before the comparison, so setting 9 while 5 is stored changes nothing and asks for
    // no repaint.
    width = clampFrameWidth(width);
    if (width == m_bevWidth)
        return;
    m_bevWidth = width;
    requestRepaint();
}

void TRahmen::setBordWidth(int width)
{
    width = clampFrameWidth(width);
    if (width == m_bordWidth)
        return;
    m_bordWidth = width;
    requestRepaint();
}

// Switching a side off moves its part of all bands outside the control, so the inner area reaches
// that edge. The other three sides work the same way.
void TRahmen::setBordLeft(bool on)
{
    if (on == m_sides.left)
        return;
    m_sides.left = on;
    requestRepaint();
}

void TRahmen::setBordTop(bool on)
{
    if (on == m_sides.top)
        return;
    m_sides.top = on;
    requestRepaint();
}

void TRahmen::setBordRight(bool on)
{
    if (on == m_sides.right)
        return;
    m_sides.right = on;
    requestRepaint();
}

void TRahmen::setBordBottom(bool on)
{
    if (on == m_sides.bottom)
        return;
    m_sides.bottom = on;
    requestRepaint();
}

void TRahmen::setColBgnd(TColor color)
{
    if (color == m_colBgnd)
        return;
    m_colBgnd = color;
    requestRepaint();
}

namespace {

QPolygon polygonOf(const std::array<FramePoint, 6> &points)
{
    QPolygon polygon;
    for (const FramePoint &p : points)
        polygon << QPoint(p.x, p.y);
    return polygon;
}

} // namespace

// Computes the plan afresh from the current size, so a resize needs no handling of its own.
FrameRect TRahmen::paintFrame(QPainter &painter)
{
    const FramePlan plan =
        planFrame(width(), height(), m_bevelOut, m_bevelIn, m_bevWidth, m_bordWidth, m_sides);
    painter.save();
    // A pen would add an outline that reaches past the band's edge; the fill alone keeps to the
    // band's width.
    painter.setPen(Qt::NoPen);
    // Painted in plan order, from the outside in.
    for (const FrameBand &band : plan.bands) {
        painter.setBrush(toQColor(band.topLeftColor, palette()));
        painter.drawPolygon(polygonOf(band.topLeft));
        painter.setBrush(toQColor(band.bottomRightColor, palette()));
        painter.drawPolygon(polygonOf(band.bottomRight));
    }
    const FrameRect &r = plan.inner;
    // In a control smaller than its frame the inner area turns inside out; nothing is filled then,
    // but the rectangle is still stored and returned.
    if (r.width() > 0 && r.height() > 0)
        painter.fillRect(QRect(r.left, r.top, r.width(), r.height()),
                         toQColor(m_colBgnd, palette()));
    // Gives the caller back its own pen and brush before it draws the content.
    painter.restore();
    m_working = r;
    return r;
}

// Paints the frame only and does not call fireRepaint(); that is left to derived controls.
void TRahmen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintFrame(painter);
}

} // namespace kit
