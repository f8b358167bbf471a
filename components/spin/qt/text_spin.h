// TTextSpin: a framed selector that shows one item of a fixed list, with two small arrow buttons
// at its right end that step to the next or previous item, repeating while a button is held when
// RepSpeed is 50 ms or more. Items are bar-field strings: the first field is shown, the second
// read as integer or colour, the third as float. Yellow text on black after construction,
// 100 x 30, frame widths 1.
#pragma once

#include <string>
#include <vector>

#include "components/framed/qt/rahmen.h"
#include "components/spin/spin_model.h"

namespace kit {

enum class TTextStyle { ttCenter, ttLeft, ttRight };

class TTextSpin : public TRahmen {
    Q_OBJECT
public:
    explicit TTextSpin(QWidget *parent = nullptr, TickService &service = TickService::instance());

    TextSpinModel &model() { return m_model; }

    const std::vector<std::string> &PosText() const { return m_model.PosText(); }
    void setPosText(const std::vector<std::string> &items);
    int Position() const { return m_model.Position(); }
    void setPosition(int position) { m_model.setPosition(position); }
    std::string PosString() const { return m_model.PosString(); }
    void setPosString(const std::string &text);
    int PosInteger() const { return m_model.PosInteger(); }
    void setPosInteger(int value);
    TColor PosColor() const { return m_model.PosColor(); }
    void setPosColor(TColor color);
    double PosFloat() const { return m_model.PosFloat(); }
    void setPosFloat(double value);
    bool Limiter() const { return m_model.Limiter(); }
    void setLimiter(bool limiter) { m_model.setLimiter(limiter); }
    int RepSpeed() const { return m_model.RepSpeed(); }
    void setRepSpeed(int milliseconds) { m_model.setRepSpeed(milliseconds); }
    TTextStyle TextAdjust() const { return m_textAdjust; }
    void setTextAdjust(TTextStyle adjust);
    TColor ColTxtBack() const { return m_colTxtBack; }
    void setColTxtBack(TColor color);
    TColor ColDisabled() const { return m_colDisabled; }
    void setColDisabled(TColor color);
    TColor FontColor() const { return m_fontColor; }
    void setFontColor(TColor color);
    // Fit the font size to the text area (setting True repaints, False does not).
    bool FontAutom() const { return m_fontAutom; }
    void setFontAutom(bool automatic);
    // After each step / when the button is released after at least one step.
    void setOnChanging(TNotifyEvent event);
    void setOnChanged(TNotifyEvent event);

    // The layout of the last paint.
    const SpinLayout &spinLayout() const { return m_layout; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void paintButton(QPainter &painter, const FrameRect &rect, bool up, bool sunken);

    TextSpinModel m_model;
    TTextStyle m_textAdjust = TTextStyle::ttCenter;
    TColor m_colTxtBack = clBlack;
    TColor m_colDisabled = 0x808080;
    TColor m_fontColor = clYellow;
    bool m_fontAutom = true;
    SpinLayout m_layout;
    TNotifyEvent m_onChanging;
    TNotifyEvent m_onChanged;
};

} // namespace kit
