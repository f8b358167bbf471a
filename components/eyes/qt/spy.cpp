// The eyes: two ellipses painted from the control's size and two pupils placed from the pointer
// at each 100 ms tick (only when the pointer moved).
#include "components/eyes/qt/spy.h"

#include "components/framed/qt/tcolor.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

namespace kit {

// Paints two eyes and lets their pupils follow the pointer by polling, so it works outside the
// control too. Each timer tick compares the pointer with the last one seen and, if it moved,
// computes both pupils in screen coordinates and asks for a repaint. Changes of colour, size or
// activity go through requestRepaint(), which discards the pupils until a tick places them again.
TSpy::TSpy(QWidget *parent) : QWidget(parent)
{
    resize(100, 100);
    m_radius = pupilRadius(width(), height());
    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, &TSpy::tick);
    m_timer.start();
}

void TSpy::requestRepaint()
{
    // Any change forgets the pupils drawn; the next tick places them again.
    m_leftPupil = m_rightPupil = m_lastTick = QPoint(-1, -1);
    m_radius = pupilRadius(width(), height());
    update();
}

// With the timer stopped no tick places the pupils again, so an inactive control shows empty eyes.
void TSpy::setActive(bool active)
{
    if (active)
        m_timer.start();
    else
        m_timer.stop();
    requestRepaint();
}

void TSpy::setEyeColor(TColor color)
{
    // Leaving early keeps the pupils from being dropped for a colour that is already set.
    if (color == m_eyeColor)
        return;
    m_eyeColor = color;
    requestRepaint();
}

void TSpy::setBordColor(TColor color)
{
    if (color == m_bordColor)
        return;
    m_bordColor = color;
    requestRepaint();
}

void TSpy::setPupilColor(TColor color)
{
    if (color == m_pupilColor)
        return;
    m_pupilColor = color;
    requestRepaint();
}

void TSpy::setBounds(int left, int top, int width, int height)
{
    setGeometry(left, top, width, spyHeight(width, height));
}

void TSpy::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_cutting && height() > width()) {
        // resize() can deliver a nested resizeEvent before it returns; the flag keeps that one
        // from cutting again.
        m_cutting = true;
        resize(width(), width());
        m_cutting = false;
    }
    requestRepaint();
}

void TSpy::tick()
{
    const QPoint pointer = m_pointer ? m_pointer() : QCursor::pos();
    if (pointer == m_lastTick)
        return;
    movePupils(pointer);
    m_lastTick = pointer;
}

void TSpy::movePupils(QPoint pointer)
{
    // The eyes are computed in screen coordinates to match the pointer; painting maps the pupils
    // back to the widget.
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    const FramePoint p{pointer.x(), pointer.y()};
    const FramePoint l = pupilPosition(leftEye(origin.x(), origin.y(), width(), height()), p);
    const FramePoint r = pupilPosition(rightEye(origin.x(), origin.y(), width(), height()), p);
    m_leftPupil = QPoint(l.x, l.y);
    m_rightPupil = QPoint(r.x, r.y);
    update();
}

void TSpy::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(toQColor(m_bordColor, palette()), 1));
    painter.setBrush(toQColor(m_eyeColor, palette()));
    const int w = width(), h = height();
    // The corner points are inclusive: at width 100 the eyes span columns 0 to 49 and 51 to 99,
    // leaving column 50 between them.
    painter.drawEllipse(QRect(QPoint(0, 0), QPoint(w / 2 - 1, h - 1)));
    painter.drawEllipse(QRect(QPoint(w / 2 + 1, 0), QPoint(w - 1, h - 1)));
    if (m_leftPupil.x() < 0 && m_rightPupil.x() < 0)
        return;
    const QColor pupil = toQColor(m_pupilColor, palette());
    painter.setPen(pupil);
    painter.setBrush(pupil);
    for (const QPoint &p : {m_leftPupil, m_rightPupil})
        painter.drawEllipse(mapFromGlobal(p), m_radius, m_radius);
}

void TSpy::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // A press that is dragged out of the control and released there does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace kit
