// The caret of the text scroller: its shape and size, and its blinking. The scroller paints
// it itself (there is no system caret to borrow); it shows only while the scroller has the
// focus and its ShowCaret property is on.
#pragma once

#include <QPixmap>
#include <QRect>

namespace editor {

enum TtsCaretShape { csBlock, csVertLine, csHorzLine, csHalfBlock, csBitmap };
// Where a caret narrower or lower than the character cell sits inside it.
enum TtsCaretAlign { caLeft, caTop, caRight, caBottom, caCenter };

class TtsCaret {
public:
    TtsCaretShape Shape = csBlock;
    TtsCaretAlign Align = caLeft;
    QPixmap Bitmap; // the caret's picture for csBitmap
    int BitmapHotSpotX = 0;
    int BitmapHotSpotY = 0;
    int BlinkTime = 500; // milliseconds between on and off; 0 does not blink
    int CaretHeight = 10;
    int CaretWidth = 2;
    bool IsGray = false; // drawn in grey instead of inverting

    // The caret's rectangle inside a character cell whose top left is (x, y); the height is
    // cut to the cell.
    QRect Rect(int x, int y, int cellWidth, int cellHeight) const;
};

using TtsSingleCaret = TtsCaret;

} // namespace editor
