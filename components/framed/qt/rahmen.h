// TRahmen: the base of the framed controls. It paints an outer bevel, a flat border, an inner
// bevel (each side switchable) and fills the inner area with ColBgnd, which stays as the working
// rectangle for the derived controls' content. 200 x 100 and Arial after construction.
// Every setter stores a changed value and repaints; the widths are held within 0..5.
#pragma once

#include <QWidget>

#include <functional>

#include "components/bars/color_table.h"
#include "components/framed/frame_geometry.h"

class QPainter;

namespace kit {

class TRahmen : public QWidget {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QWidget &sender)>;

    explicit TRahmen(QWidget *parent = nullptr);

    TBevelCut BevelOut() const { return m_bevelOut; }
    void setBevelOut(TBevelCut cut);
    TBevelCut BevelIn() const { return m_bevelIn; }
    void setBevelIn(TBevelCut cut);
    int BevWidth() const { return m_bevWidth; }
    void setBevWidth(int width);
    int BordWidth() const { return m_bordWidth; }
    void setBordWidth(int width);
    bool BordLeft() const { return m_sides.left; }
    void setBordLeft(bool on);
    bool BordTop() const { return m_sides.top; }
    void setBordTop(bool on);
    bool BordRight() const { return m_sides.right; }
    void setBordRight(bool on);
    bool BordBottom() const { return m_sides.bottom; }
    void setBordBottom(bool on);
    TColor ColBgnd() const { return m_colBgnd; }
    void setColBgnd(TColor color);
    // Fired by the derived controls after they have painted.
    void setOnRepaint(TNotifyEvent event) { m_onRepaint = std::move(event); }

    // The inner area left after the last paint (the whole client area before the first one).
    FrameRect workingRect() const { return m_working; }

    // Number of repaints asked for since construction (for tests of the repaint rules).
    int repaintRequests() const { return m_repaintRequests; }

protected:
    void paintEvent(QPaintEvent *event) override;
    // Paints the frame and the inner fill, stores and returns the working rectangle.
    FrameRect paintFrame(QPainter &painter);
    void requestRepaint();
    void fireRepaint();

private:
    TBevelCut m_bevelOut = TBevelCut::bvRaised;
    TBevelCut m_bevelIn = TBevelCut::bvNone;
    int m_bevWidth = 2;
    int m_bordWidth = 2;
    FrameSides m_sides;
    TColor m_colBgnd = clBtnFace;
    TNotifyEvent m_onRepaint;
    FrameRect m_working;
    int m_repaintRequests = 0;
};

} // namespace kit
