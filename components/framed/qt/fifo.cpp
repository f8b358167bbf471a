// The FIFO field: the frame of the base, a text area with an optional 1-pixel frame, the newest
// characters that fit and a block caret over the trailing blank while the field has the focus.
#include "components/framed/qt/fifo.h"

#include "components/framed/qt/tcolor.h"
#include "platform/qt/windows1252.h"

#include <QFocusEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>

#include <cstdlib>

namespace kit {

// Edits and paints the character queue. Typing and the setters change m_text and ask for a redraw;
// paintEvent() then lays frame, text frame, text and caret over one another, each inside the area
// the step before left. It records the visible tail and the caret state in m_shown and
// m_caretShown. Text stays in 8-bit form and is converted only for measuring and drawing. Focus
// matters because the caret depends on it, so gaining or losing it redraws the field.
TFiFo::TFiFo(QWidget *parent) : TRahmen(parent)
{
    resize(80, 30);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    setFocusPolicy(Qt::TabFocus); // a click takes the focus by hand (see mousePressEvent)
}

// Before the first paint there is nothing to refresh, as that paint shows the current state
// anyway. Unlike requestRepaint(), this leaves the base's repaint counter alone.
void TFiFo::redrawText()
{
    if (m_painted)
        update();
}

void TFiFo::setText(const std::string &text)
{
    if (m_text.assign(text))
        redrawText();
}

void TFiFo::setTextChar(char c)
{
    m_text.append(c);
    redrawText();
}

void TFiFo::setReadOnly(bool readOnly)
{
    if (readOnly == m_readOnly)
        return;
    m_readOnly = readOnly;
    // A read-only field takes no focus, by click or tab.
    setFocusPolicy(readOnly ? Qt::NoFocus : Qt::TabFocus);
    // m_readOnly is already set, so focusOutEvent() skips its redraw; the call below removes the
    // caret.
    if (readOnly && hasFocus())
        clearFocus();
    redrawText();
}

void TFiFo::setColTxtBack(TColor color)
{
    if (color == m_colTxtBack)
        return;
    m_colTxtBack = color;
    redrawText();
}

void TFiFo::setTextBevel(TBevelCut cut)
{
    if (cut == m_textBevel)
        return;
    m_textBevel = cut;
    requestRepaint();
}

void TFiFo::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    FrameRect inner = paintFrame(painter);
    // Applied again on every paint, so a focus policy set from outside does not last on a
    // read-only field.
    if (m_readOnly)
        setFocusPolicy(Qt::NoFocus);
    m_painted = true;
    painter.setFont(font());

    const int margin = contentMargin(inner, width() > height());
    FrameRect area = inner;
    // A text background in the button colour gets no margin, and the text area then fills the
    // whole inner area.
    if (m_colTxtBack != clBtnFace)
        area = {area.left + margin, area.top + margin, area.right - margin, area.bottom - margin};

    if (m_textBevel != TBevelCut::bvNone) {
        TColor topLeft, bottomRight;
        // On white the frame uses black and shadow in place of highlight and shadow. bvSpace is
        // coloured like bvLowered.
        if (m_colTxtBack == clWhite) {
            topLeft = m_textBevel == TBevelCut::bvRaised ? clBtnShadow : clBlack;
            bottomRight = m_textBevel == TBevelCut::bvRaised ? clBlack : clBtnShadow;
        } else {
            bevelColors(m_textBevel, topLeft, bottomRight);
        }
        // Right and bottom lie one past the last pixel, so the lines are drawn one pixel further
        // in.
        const int l = area.left, t = area.top, r = area.right - 1, b = area.bottom - 1;
        painter.setPen(toQColor(topLeft, palette()));
        painter.drawLine(l, b, l, t);
        painter.drawLine(l, t, r, t);
        painter.setPen(toQColor(bottomRight, palette()));
        painter.drawLine(r, t, r, b);
        painter.drawLine(r, b, l, b);
        area = {area.left + 1, area.top + 1, area.right - 1, area.bottom - 1};
    }

    const QFontMetrics metrics(font());
    const int fontHeight = std::abs(QFontInfo(font()).pixelSize());
    const int x = area.left + 1;
    // Puts the top of the text two thirds of the font height above the middle, plus one pixel. An
    // area from 6 with height 18 and a 12-pixel font gives 6 + 9 - 8 + 1 = 8.
    const int top = area.top + area.height() / 2 - (2 * fontHeight) / 3 + 1;
    // Painting changes the stored text here: after it, Text() is empty where it held a single
    // character 0.
    m_text.dropLoneNul();

    const QRect textRect(area.left, area.top, std::max(0, area.width()),
                         std::max(0, area.height()));
    const auto widthOf = [&metrics](std::string_view s) {
        return metrics.horizontalAdvance(fromWindows1252(s));
    };
    // Measured with the same font and conversion as the drawing, so that the characters dropped
    // match what is painted.
    m_shown = visibleTail(m_text.text(), area.width(), widthOf);
    painter.fillRect(textRect, toQColor(m_colTxtBack, palette()));
    painter.setClipRect(textRect);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(x, top + metrics.ascent(), fromWindows1252(m_shown));

    // The check for an empty text also protects the size() - 1 below, since visibleTail() returns
    // nothing when not even the blank fits.
    m_caretShown = hasFocus() && !m_readOnly && !m_shown.empty();
    if (m_caretShown) {
        // The caret spans the trailing blank: from the width without the last character to the
        // width with it.
        const int caretLeft = x + widthOf(std::string_view(m_shown).substr(0, m_shown.size() - 1));
        const int caretRight = x + widthOf(m_shown);
        // XOR with white inverts the pixels under the caret, so it shows on any text background.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(QRect(caretLeft, area.top, caretRight - caretLeft, area.height()),
                         Qt::white);
    }
    // The painter is ended before the handler runs, so that the handler may open its own painter
    // on this widget.
    painter.end();
    fireRepaint();
}

void TFiFo::keyPressEvent(QKeyEvent *event)
{
    // Keys without text, such as the arrows, go to the base; control characters that arrive as
    // text are appended like letters.
    if (m_readOnly || event->text().isEmpty()) {
        TRahmen::keyPressEvent(event);
        return;
    }
    for (char c : toWindows1252(event->text())) {
        setTextChar(c);
        // Fired once per character, after the append, so the handler already finds it in Text().
        if (m_onChange)
            m_onChange(*this);
    }
}

void TFiFo::mousePressEvent(QMouseEvent *event)
{
    TRahmen::mousePressEvent(event);
    // The tab-only policy gives no focus on a click, so it is set here, except when the field is
    // read-only.
    if (!m_readOnly && !hasFocus())
        setFocus(Qt::MouseFocusReason);
}

void TFiFo::focusInEvent(QFocusEvent *event)
{
    TRahmen::focusInEvent(event);
    if (!m_readOnly)
        redrawText();
}

void TFiFo::focusOutEvent(QFocusEvent *event)
{
    TRahmen::focusOutEvent(event);
    if (!m_readOnly)
        redrawText();
}

} // namespace kit
