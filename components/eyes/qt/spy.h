// TSpy: a pair of eyes whose pupils follow the mouse pointer anywhere on the screen (polled every
// 100 ms while Active). 100 x 100 after construction; a height larger than the width is cut to
// the width. White eyes with a navy outline and black pupils.
#pragma once

#include <QPoint>
#include <QTimer>
#include <QWidget>

#include <functional>

#include "components/bars/color_table.h"
#include "components/eyes/pupil_geometry.h"

namespace kit {

class TSpy : public QWidget {
    Q_OBJECT
public:
    explicit TSpy(QWidget *parent = nullptr);

    bool Active() const { return m_timer.isActive(); }
    void setActive(bool active);
    TColor EyeColor() const { return m_eyeColor; }
    void setEyeColor(TColor color);
    TColor BordColor() const { return m_bordColor; }
    void setBordColor(TColor color);
    TColor PupilColor() const { return m_pupilColor; }
    void setPupilColor(TColor color);
    // Sets the size with the height cut to the width.
    void setBounds(int left, int top, int width, int height);

    int pupilRadiusNow() const { return m_radius; }
    // The pupils of the last move in screen coordinates ((-1, -1) before the first one).
    QPoint leftPupil() const { return m_leftPupil; }
    QPoint rightPupil() const { return m_rightPupil; }

    // Tests: where the pointer is (global coordinates); one timer tick now.
    void setPointerSource(std::function<QPoint()> source) { m_pointer = std::move(source); }
    void tick();

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void requestRepaint();
    void movePupils(QPoint pointer);

    QTimer m_timer;
    TColor m_eyeColor = 0xFFFFFF;
    TColor m_bordColor = 0x800000;
    TColor m_pupilColor = 0;
    int m_radius = 1;
    QPoint m_lastTick{-1, -1};
    QPoint m_leftPupil{-1, -1};
    QPoint m_rightPupil{-1, -1};
    bool m_cutting = false;
    std::function<QPoint()> m_pointer;
};

} // namespace kit
