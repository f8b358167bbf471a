// Where the scroller's caret sits in a character cell.
#include "editor/widgets/text_scroller_caret.h"

#include <algorithm>

namespace editor {

QRect TtsCaret::Rect(int x, int y, int cellWidth, int cellHeight) const
{
    int width = cellWidth;
    int height = std::clamp(CaretHeight, 1, std::max(1, cellHeight));
    switch (Shape) {
    case csBlock: break;
    case csVertLine: width = std::clamp(CaretWidth, 1, std::max(1, cellWidth)); break;
    case csHorzLine: height = std::clamp(CaretWidth, 1, std::max(1, cellHeight)); break;
    case csHalfBlock: height = std::max(1, cellHeight / 2); break;
    case csBitmap:
        if (!Bitmap.isNull())
            return QRect(x - BitmapHotSpotX, y - BitmapHotSpotY, Bitmap.width(), Bitmap.height());
        break;
    }
    int left = x;
    int top = y;
    switch (Align) {
    case caLeft:
    case caTop: break;
    case caRight: left = x + cellWidth - width; break;
    case caBottom: top = y + cellHeight - height; break;
    case caCenter:
        left = x + (cellWidth - width) / 2;
        top = y + (cellHeight - height) / 2;
        break;
    }
    // A line along the bottom and the half block always sit at the cell's foot.
    if (Shape == csHorzLine || Shape == csHalfBlock)
        top = y + cellHeight - height;
    return QRect(left, top, width, height);
}

} // namespace editor
