// TFiFo: a one-line text field that works as a first-in-first-out character queue. Characters
// are only appended (by TextChar or typing); the oldest fall off the front at 254 characters;
// the field shows the newest characters that fit, followed by a block caret while it has the
// focus. A read-only field takes no typing, shows no caret and takes no focus (the about box's
// marquee). 80 x 30 after construction, text black on white in a lowered 1-pixel frame.
// Text is bytes in the kit's 8-bit character set (decoded for painting only).
#pragma once

#include <string>

#include "components/framed/fifo_text.h"
#include "components/framed/qt/rahmen.h"

namespace kit {

class TFiFo : public TRahmen {
    Q_OBJECT
public:
    explicit TFiFo(QWidget *parent = nullptr);

    const std::string &Text() const { return m_text.text(); }
    // Stores a differing text (a text of 254 characters or more loses its first character) and
    // redraws; OnChange is not fired.
    void setText(const std::string &text);
    // The last character, 0 when the text is empty.
    char TextChar() const { return m_text.last(); }
    // Appends one character (dropping the first one at 254) and redraws.
    void setTextChar(char c);
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);
    TColor ColTxtBack() const { return m_colTxtBack; }
    void setColTxtBack(TColor color); // redraws the text only
    TBevelCut TextBevel() const { return m_textBevel; }
    void setTextBevel(TBevelCut cut);
    // Fired after a typed character was appended.
    void setOnChange(TNotifyEvent event) { m_onChange = std::move(event); }

    // What the last paint showed: the visible tail (ending with the caret's blank) and whether
    // the caret was drawn.
    const std::string &shownText() const { return m_shown; }
    bool caretShown() const { return m_caretShown; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void redrawText();

    FifoText m_text;
    bool m_readOnly = false;
    TColor m_colTxtBack = clWhite;
    TBevelCut m_textBevel = TBevelCut::bvLowered;
    TNotifyEvent m_onChange;
    bool m_painted = false;
    std::string m_shown;
    bool m_caretShown = false;
};

} // namespace kit
