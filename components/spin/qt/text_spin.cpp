// The spin selector's painting (frame, arrow buttons, sunken text area, fitted text) and mouse.
#include "components/spin/qt/text_spin.h"

#include "components/framed/qt/frame_rect_qt.h"
#include "components/framed/qt/tcolor.h"
#include "platform/qt/windows1252.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

namespace kit {

// Puts a TextSpinModel on screen and feeds it the mouse. paintEvent computes the layout from the
// frame's inner area and keeps it; mousePressEvent tests the pointer against that stored layout
// and passes the press to the model. Steps made by the press or by a later tick come back through
// the model's callbacks, which repaint the widget and call the owner's handlers. The handlers are
// looked up at call time, so they may be set or replaced after construction.
TTextSpin::TTextSpin(QWidget *parent, TickService &service) : TRahmen(parent), m_model(service)
{
    setBordWidth(1);
    setBevWidth(1);
    resize(100, 30);
    m_model.setOnPositionChanged([this] { update(); });
    m_model.setOnChanging([this] {
        if (m_onChanging)
            m_onChanging(*this);
    });
    m_model.setOnChanged([this] {
        if (m_onChanged)
            m_onChanged(*this);
    });
}

void TTextSpin::setPosText(const std::vector<std::string> &items)
{
    m_model.setPosText(items);
    requestRepaint();
}

void TTextSpin::setPosString(const std::string &text)
{
    // The model's result is dropped: a text that no item has leaves the position as it was.
    m_model.setPosString(text);
    update();
}

void TTextSpin::setPosInteger(int value)
{
    m_model.setPosInteger(value);
    update();
}

void TTextSpin::setPosColor(TColor color)
{
    m_model.setPosColor(color);
    update();
}

void TTextSpin::setPosFloat(double value)
{
    m_model.setPosFloat(value);
    update();
}

void TTextSpin::setTextAdjust(TTextStyle adjust)
{
    m_textAdjust = adjust;
    update();
}

void TTextSpin::setColTxtBack(TColor color)
{
    m_colTxtBack = color;
    update();
}

void TTextSpin::setColDisabled(TColor color)
{
    m_colDisabled = color;
    requestRepaint();
}

void TTextSpin::setFontColor(TColor color)
{
    m_fontColor = color;
    update();
}

void TTextSpin::setFontAutom(bool automatic)
{
    // Switching off leaves the fitted size on screen until something else causes a paint.
    m_fontAutom = automatic;
    if (automatic)
        requestRepaint();
}

void TTextSpin::setOnChanging(TNotifyEvent event) { m_onChanging = std::move(event); }

void TTextSpin::setOnChanged(TNotifyEvent event) { m_onChanged = std::move(event); }

void TTextSpin::paintButton(QPainter &painter, const FrameRect &r, bool up, bool sunken)
{
    const QRect box = toQRect(r);
    if (box.width() < 3 || box.height() < 3)
        return;
    painter.setPen(Qt::black);
    painter.setBrush(palette().color(QPalette::Button));
    // The pen's outline reaches one pixel past the rectangle's width and height, so -1 keeps it
    // inside the box.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    const QRect in = box.adjusted(1, 1, -2, -2);
    const QColor light = toQColor(clBtnHighlight, palette());
    const QColor dark = toQColor(clBtnShadow, palette());
    // Light and dark trade places between the two edge pairs, which makes a held button look
    // pressed in.
    painter.setPen(sunken ? dark : light);
    painter.drawLine(in.topLeft(), in.topRight());
    painter.drawLine(in.topLeft(), in.bottomLeft());
    painter.setPen(sunken ? light : dark);
    painter.drawLine(in.bottomLeft(), in.bottomRight());
    painter.drawLine(in.topRight(), in.bottomRight());
    // The arrow: base a fifth of the height from one edge, from a quarter to three quarters of
    // the width, its tip a fifth from the other edge.
    const int w = box.width(), h = box.height();
    const int left = box.left() + w / 4, right = box.left() + 3 * w / 4;
    // A 20 x 15 box at 0,0 gives left 5, right 15, near 3, far 14 - 3 = 11 and mid 10; the up
    // arrow has its base at 11 and its tip at 3.
    const int near = box.top() + h / 5, far = box.bottom() - h / 5;
    const int mid = box.left() + w / 2;
    QPolygon arrow;
    if (up)
        arrow << QPoint(left, far) << QPoint(right, far) << QPoint(mid, near);
    else
        arrow << QPoint(left, near) << QPoint(right, near) << QPoint(mid, far);
    const QColor fill = isEnabled() ? QColor(Qt::black) : dark;
    painter.setPen(fill);
    painter.setBrush(fill);
    painter.drawPolygon(arrow);
}

void TTextSpin::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const FrameRect inner = paintFrame(painter);
    // The model ignores repeat ticks until this has been set.
    m_model.setPainted(true);
    // Kept for mousePressEvent, so hits are judged by the buttons as last drawn.
    m_layout = layoutSpin(inner);

    paintButton(painter, m_layout.up, true, m_model.pressed() == SpinButton::Up);
    paintButton(painter, m_layout.down, false, m_model.pressed() == SpinButton::Down);

    const QRect text = toQRect(m_layout.text);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(toQColor(clBtnShadow, palette()));
    const QRect edge = text.adjusted(-1, -1, 0, 0);
    painter.drawLine(edge.topLeft(), edge.topRight());
    painter.drawLine(edge.topLeft(), edge.bottomLeft());
    painter.setPen(toQColor(clBtnHighlight, palette()));
    painter.drawLine(edge.bottomLeft(), edge.bottomRight());
    painter.drawLine(edge.topRight(), edge.bottomRight());

    QFont f = font();
    const int h = text.height();
    if (m_fontAutom && h > 0) {
        const auto pixelHeight = [&f](int points) {
            QFont probe = f;
            probe.setPointSize(points);
            return QFontInfo(probe).pixelSize();
        };
        // pointSize() is -1 for a font sized in pixels; the search then starts from 9.
        f.setPointSize(fitFontPoints(h, f.pointSize() > 0 ? f.pointSize() : 9, pixelHeight));
    }
    painter.setFont(f);
    const QFontMetrics metrics(f);
    const int pixel = QFontInfo(f).pixelSize();
    // Centres by two thirds of the pixel size: area top 0, height 24 and pixel size 18 give 0 - 12
    // + 12 = 0. drawText wants a baseline, so the ascent is added there.
    const int top = text.top() - (2 * pixel) / 3 + h / 2;

    painter.fillRect(text, toQColor(isEnabled() ? m_colTxtBack : m_colDisabled, palette()));
    // With an empty list Position is 0 and the size is 0, so just the background is drawn.
    if (m_model.Position() < static_cast<int>(m_model.PosText().size())) {
        const QString shown = fromWindows1252(m_model.PosString());
        const int width = metrics.horizontalAdvance(shown);
        // A text 20 wide in an area of 60 starts at -10 + 30 = 20; one 80 wide starts at -10 and
        // the clip cuts both ends.
        int x = text.left() - width / 2 + text.width() / 2;
        if (m_textAdjust == TTextStyle::ttLeft)
            x = text.left() + 2;
        else if (m_textAdjust == TTextStyle::ttRight)
            x = text.left() + text.width() - width - 1;
        painter.setClipRect(text);
        painter.setPen(toQColor(m_fontColor, palette()));
        painter.drawText(x, top + metrics.ascent(), shown);
    }
    // Ended by hand so that no painter is active on the widget when fireRepaint runs.
    painter.end();
    fireRepaint();
}

void TTextSpin::mousePressEvent(QMouseEvent *event)
{
    TRahmen::mousePressEvent(event);
    if (!isEnabled() || event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    const auto inside = [&p](const FrameRect &r) {
        // Right and bottom are exclusive, so the row where the two buttons meet belongs to the
        // lower one alone.
        return p.x() >= r.left && p.x() < r.right && p.y() >= r.top && p.y() < r.bottom;
    };
    if (inside(m_layout.up))
        m_model.press(SpinButton::Up);
    else if (inside(m_layout.down))
        m_model.press(SpinButton::Down);
    // Needed even if the limiter refused the step, because the button must still be drawn pressed.
    update();
}

void TTextSpin::mouseReleaseEvent(QMouseEvent *event)
{
    TRahmen::mouseReleaseEvent(event);
    // Qt sends the release to the widget that took the press, so the repeat also stops when the
    // pointer has left the arrow.
    m_model.release();
    update();
}

void TTextSpin::changeEvent(QEvent *event)
{
    TRahmen::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        requestRepaint();
}

} // namespace kit
