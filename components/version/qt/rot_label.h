// TRotLabel: a label that draws its caption centred on the control at any angle, with an
// optional raised, lowered or shadowed look and an optional background plate in its Color.
// Transparent and 115 x 115 after construction, caption in Arial bold 16 pt, red.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace kit {

enum class T3DEffect { rlNormal, rlLowered, rlRaised, rlShadowed };

class TRotLabel : public QWidget {
    Q_OBJECT
public:
    explicit TRotLabel(QWidget *parent = nullptr);

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);

    // Degrees counter-clockwise, stored as 0..359.
    int rlAngle() const { return m_angle; }
    void setRlAngle(int degrees);
    T3DEffect rlStyle3D() const { return m_style; }
    void setRlStyle3D(T3DEffect style);
    QColor rlShColor() const { return m_shadowColor; }
    void setRlShColor(const QColor &color);
    // Offsets of the shadow copy; a change repaints only while the style is rlShadowed.
    int rlShOffSetH() const { return m_shadowH; }
    void setRlShOffSetH(int offset);
    int rlShOffSetV() const { return m_shadowV; }
    void setRlShOffSetV(int offset);
    // Without transparency a plate in Color() is drawn behind the caption.
    bool rlTransparent() const { return m_transparent; }
    void setRlTransparent(bool transparent);
    QColor Color() const { return m_color; }
    void setColor(const QColor &color);
    QColor fontColor() const { return m_fontColor; }
    void setFontColor(const QColor &color);

    // Number of repaints asked for since construction (for tests of the repaint rules).
    int repaintRequests() const { return m_repaintRequests; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void requestRepaint();

    QString m_caption;
    int m_angle = 0;
    T3DEffect m_style = T3DEffect::rlRaised;
    QColor m_shadowColor{0x80, 0x80, 0x80};
    int m_shadowH = 5;
    int m_shadowV = -5;
    bool m_transparent = true;
    QColor m_color{Qt::lightGray};
    QColor m_fontColor{Qt::red};
    int m_repaintRequests = 0;
};

} // namespace kit
