// TPickBox: a list box that draws a small numbered button face at the left of every item; the
// caption of item i's button is line i of BtnCapts (an item past the last line gets an empty
// face). An item not wider than BtnWidth gets no face. The item itself is drawn by OnDrawItem
// when set, otherwise as its text on the selection or normal background.
// Items are the QListWidget's; BtnFont is Arial 8 pt red, BtnWidth 25, BtnCapts one line "Btn1".
#pragma once

#include <QFont>
#include <QListWidget>
#include <QStringList>
#include <QStyle>

#include <functional>

namespace kit {

class TPickBox : public QListWidget {
    Q_OBJECT
public:
    // The owner-draw event for the item part: index, the painter, the item's rectangle (right of
    // the face) and whether the item is selected.
    using TDrawItemEvent = std::function<void(TPickBox &sender, int index, QPainter &painter,
                                              const QRect &rect, bool selected)>;

    explicit TPickBox(QWidget *parent = nullptr);

    QFont BtnFont() const { return m_btnFont; }
    void setBtnFont(const QFont &font); // font and colour of the button captions
    QColor btnFontColor() const { return m_btnFontColor; }
    void setBtnFontColor(const QColor &color);
    int BtnWidth() const { return m_btnWidth; }
    void setBtnWidth(int width); // values below 6 are ignored
    QStringList BtnCapts() const { return m_btnCapts; }
    void setBtnCapts(const QStringList &captions);
    void setOnDrawItem(TDrawItemEvent event);

    // The fixed height of every item, in pixels.
    int ItemHeight() const { return m_itemHeight; }
    void setItemHeight(int height);

    // Number of repaints asked for since construction (for tests of the repaint rules).
    int repaintRequests() const { return m_repaintRequests; }

private:
    friend class PickBoxDelegate;
    void requestRepaint();

    QFont m_btnFont;
    QColor m_btnFontColor{Qt::red};
    int m_btnWidth = 25;
    QStringList m_btnCapts{QStringLiteral("Btn1")};
    TDrawItemEvent m_onDrawItem;
    int m_itemHeight = 16;
    int m_repaintRequests = 0;
};

} // namespace kit
