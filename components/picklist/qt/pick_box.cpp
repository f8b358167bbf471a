// The numbered-button list paints through a delegate: the flat button face with its caption,
// then the item, by the owner's OnDrawItem or as plain text.
#include "components/picklist/qt/pick_box.h"

#include "components/picklist/pick_box_layout.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyledItemDelegate>

namespace kit {

// Draws each list row in two parts through a delegate that reads the box's width, captions, font
// and callback afresh at paint time. paint takes the rectangles from layoutPickItem, draws the
// face when there is one, then leaves the rest to the owner's callback or draws the text itself.
// The box's setters store their value and ask for a repaint, so a change shows at the next paint;
// a new item height also needs a new layout.
class PickBoxDelegate : public QStyledItemDelegate {
public:
    explicit PickBoxDelegate(TPickBox &box) : QStyledItemDelegate(&box), m_box(box) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(m_box.m_itemHeight);
        return size;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const QRect r = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        // QRect::right() is left + width - 1, so adding 1 gives the exclusive edges the layout
        // works with: a 100-pixel row at 0 is passed as 0..100.
        const PickItemLayout layout =
            layoutPickItem({r.left(), r.top(), r.right() + 1, r.bottom() + 1}, m_box.m_btnWidth,
                           index.row(), static_cast<int>(m_box.m_btnCapts.size()));
        // Saved around the whole row, so a pen, font or clip set by the owner's callback does not
        // leak into the next row.
        painter->save();
        if (layout.hasButton)
            paintFace(*painter, layout, index.row(), selected, option.palette);
        const QRect itemRect(layout.item.left, layout.item.top, layout.item.width(),
                             layout.item.height());
        if (m_box.m_onDrawItem) {
            // No background has been filled here; the callback has to paint the selected and the
            // normal state itself.
            m_box.m_onDrawItem(m_box, index.row(), *painter, itemRect, selected);
        } else {
            const QPalette &pal = option.palette;
            painter->fillRect(itemRect, selected ? pal.color(QPalette::Highlight)
                                                 : pal.color(QPalette::Base));
            painter->setPen(selected ? pal.color(QPalette::HighlightedText)
                                     : pal.color(QPalette::Text));
            painter->setFont(option.font);
            painter->drawText(itemRect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                              index.data(Qt::DisplayRole).toString());
        }
        painter->restore();
    }

private:
    void paintFace(QPainter &painter, const PickItemLayout &layout, int row, bool focused,
                   const QPalette &pal) const
    {
        const FrameRect &b = layout.button;
        const QRect face(b.left, b.top, b.width(), b.height());
        painter.fillRect(face, pal.color(QPalette::Button));
        // A flat face of bevel 1: light top and left, dark bottom and right; a focused face
        // (the selected item) gets a frame of its own.
        painter.setPen(pal.color(QPalette::Light));
        painter.drawLine(face.left(), face.bottom(), face.left(), face.top());
        painter.drawLine(face.left(), face.top(), face.right(), face.top());
        painter.setPen(pal.color(QPalette::Dark));
        painter.drawLine(face.right(), face.top(), face.right(), face.bottom());
        painter.drawLine(face.right(), face.bottom(), face.left(), face.bottom());
        if (focused) {
            painter.setPen(pal.color(QPalette::Shadow));
            // drawRect with a thin pen reaches one pixel past the rectangle's width, hence -2: on
            // a face covering 0..24 the frame runs 1..23, just inside the bevel.
            painter.drawRect(face.adjusted(1, 1, -2, -2));
        }
        // Guards the at(row) below, which needs a row inside the caption list.
        if (!layout.hasCaption)
            return;
        const FrameRect &c = layout.caption;
        // An item height of 1 makes the caption 1 - 4 = -3 pixels high, so negative sizes are held
        // at 0.
        const QRect clip(c.left, c.top, std::max(0, c.width()), std::max(0, c.height()));
        painter.save();
        painter.setClipRect(clip);
        painter.setFont(m_box.m_btnFont);
        painter.setPen(m_box.m_btnFontColor);
        const QFontMetrics metrics(m_box.m_btnFont);
        painter.drawText(c.left, c.top - 1 + metrics.ascent(), m_box.m_btnCapts.at(row));
        painter.restore();
    }

    TPickBox &m_box;
};

TPickBox::TPickBox(QWidget *parent) : QListWidget(parent)
{
    m_btnFont = QFont(QStringLiteral("Arial"), 8);
    setUniformItemSizes(true);
    // The view does not own its delegate; the box, passed on as QObject parent, deletes it.
    setItemDelegate(new PickBoxDelegate(*this));
}

void TPickBox::requestRepaint()
{
    ++m_repaintRequests;
    // Item views paint on their viewport, so that is what must be updated. Qt may merge several
    // updates into one paint, while the counter counts the requests.
    viewport()->update();
}

void TPickBox::setBtnFont(const QFont &font)
{
    m_btnFont = font;
    requestRepaint();
}

void TPickBox::setBtnFontColor(const QColor &color)
{
    m_btnFontColor = color;
    requestRepaint();
}

void TPickBox::setBtnWidth(int width)
{
    if (width < minPickButtonWidth)
        return;
    m_btnWidth = width;
    requestRepaint();
}

void TPickBox::setBtnCapts(const QStringList &captions)
{
    m_btnCapts = captions;
    requestRepaint();
}

void TPickBox::setOnDrawItem(TDrawItemEvent event)
{
    m_onDrawItem = std::move(event);
    requestRepaint();
}

void TPickBox::setItemHeight(int height)
{
    if (height < 1 || height == m_itemHeight)
        return;
    m_itemHeight = height;
    // Has the view ask sizeHint again; a repaint alone would keep the old row positions.
    doItemsLayout();
    requestRepaint();
}

} // namespace kit
