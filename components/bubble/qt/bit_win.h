// TBitWin: shows a small borderless text window (a bubble) near the pointer after the pointer has
// rested over the parent control for ShowDelay milliseconds; each time it asks OnShow what to
// show and where (without a handler that says "show" nothing is shown). A click, a key or a
// pointer movement removes it; leaving the parent's area or a key or click fires OnHide.
// It polls the pointer while the application is active (a 50 ms timer standing in for the
// application's idle time) and watches the application's input through an event filter.
// A "^M" in the text is a line break.
#pragma once

#include <QFont>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>

#include "components/bars/color_table.h"
#include "components/bubble/bubble_logic.h"

namespace kit {

// The bubble window itself: a frameless tool-tip window that never takes the focus.
class TCustomBitWin : public QWidget {
    Q_OBJECT
public:
    TCustomBitWin();

    const std::string &Info() const { return m_info; }
    void setInfo(const std::string &info); // "^M" becomes CR LF; resizes and places
    void setPlace(FramePoint at, TbsOriginH originH, TbsOriginV originV, int offSetX, int offSetY);
    void setColor(TColor color);
    void setTextFont(const QFont &font, const QColor &color);
    int lineHeight() const { return m_lineHeight; }
    int averageCharWidth() const { return m_averageCharWidth; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void measureFont(int extra);
    void updateGeometryFromText();

    std::string m_info = "Hallo";
    FramePoint m_at;
    TbsOriginH m_originH = TbsOriginH::bwhLeft;
    TbsOriginV m_originV = TbsOriginV::bwvTop;
    int m_offSetX = 0;
    int m_offSetY = 0;
    TColor m_color = 0x80FFFF;
    QColor m_textColor;
    int m_lineHeight = 15;
    int m_averageCharWidth = 6;
};

class TBitWin : public QObject {
    Q_OBJECT
public:
    // position: the pointer in the parent's client coordinates (the handler may move it);
    // info: the text to show (starts as Info()); show: set to true to show the bubble.
    using TBitWinEvent =
        std::function<void(TBitWin &sender, QPoint &position, std::string &info, bool &show)>;
    using TNotifyEvent = std::function<void(TBitWin &sender)>;

    explicit TBitWin(QObject *owner = nullptr);
    ~TBitWin() override;

    // The control over which the bubble works (the Parent of the original component).
    QWidget *ParentControl() const { return m_parentControl; }
    void setParentControl(QWidget *control);
    QFont Font() const { return m_font; } // MS Sans Serif 8 pt after construction
    void setFont(const QFont &font);
    TColor FontColor() const { return m_fontColor; }
    void setFontColor(TColor color); // clInfoText after construction
    TColor Color() const { return m_color; }
    void setColor(TColor color); // 0x80FFFF after construction
    std::string Info() const { return m_window->Info(); }
    void setInfo(const std::string &info);
    int ShowDelay() const { return m_showDelay; }
    void setShowDelay(int milliseconds); // held within 60..10000
    bool Hide() const { return m_hide; }
    void setHide(bool hide); // True also hides a shown bubble
    int OffSetX() const { return m_offSetX; }
    void setOffSetX(int offset); // held within -50..50
    int OffSetY() const { return m_offSetY; }
    void setOffSetY(int offset); // held within -20..20, positive up
    TbsOriginH OriginHor() const { return m_originH; }
    void setOriginHor(TbsOriginH origin);
    TbsOriginV OriginVert() const { return m_originV; }
    void setOriginVert(TbsOriginV origin);
    void setOnShow(TBitWinEvent event) { m_onShow = std::move(event); }
    void setOnHide(TNotifyEvent event) { m_onHide = std::move(event); }

    TCustomBitWin &window() { return *m_window; }
    bool bubbleShown() const;

    // Tests: where the pointer is (global coordinates) and whether the application counts as
    // active; one idle pass now.
    void setPointerSource(std::function<QPoint()> source) { m_pointer = std::move(source); }
    void setActiveSource(std::function<bool()> source) { m_active = std::move(source); }
    void idle();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void act(BubbleTracker::Action action);
    void hideBubble(bool notify);

    QPointer<QWidget> m_parentControl;
    TCustomBitWin *m_window;
    BubbleTracker m_tracker;
    QTimer m_poll;
    QTimer m_delay;
    QFont m_font;
    TColor m_fontColor = clInfoText;
    TColor m_color = 0x80FFFF;
    int m_showDelay = 2000;
    bool m_hide = false;
    int m_offSetX = 0;
    int m_offSetY = 0;
    TbsOriginH m_originH = TbsOriginH::bwhLeft;
    TbsOriginV m_originV = TbsOriginV::bwvTop;
    TBitWinEvent m_onShow;
    TNotifyEvent m_onHide;
    std::function<QPoint()> m_pointer;
    std::function<bool()> m_active;
};

} // namespace kit
