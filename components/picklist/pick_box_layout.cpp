// The numbered-button list's item layout.
#include "components/picklist/pick_box_layout.h"

namespace kit {

// Cuts one item rectangle into button face, caption area and text area, with right and bottom
// edges exclusive; an item no wider than the button keeps its whole rectangle for text.
PickItemLayout layoutPickItem(const FrameRect &itemRect, int btnWidth, int index, int captionCount)
{
    PickItemLayout layout;
    layout.item = itemRect;
    if (itemRect.width() <= btnWidth)
        return layout;
    layout.hasButton = true;
    layout.button = {itemRect.left, itemRect.top, itemRect.left + btnWidth, itemRect.bottom};
    const FrameRect inner{layout.button.left + 1, layout.button.top + 1, layout.button.right - 1,
                          layout.button.bottom - 1};
    layout.caption = {inner.left + 1, inner.top + 1, inner.right - 1, inner.bottom - 1};
    layout.hasCaption = index >= 0 && index < captionCount;
    // Left 0 and width 25 put the face at 0..25 and the text at 26, one pixel apart.
    layout.item.left = itemRect.left + btnWidth + 1;
    return layout;
}

} // namespace kit
