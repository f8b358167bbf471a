// Where the numbered-button list draws one item: a button face of BtnWidth pixels at the left
// of the item (only when the item is wider than that), the caption of the button inside it, and
// the item itself to the right of the face.
#pragma once

#include "components/framed/frame_geometry.h"

namespace kit {

constexpr int minPickButtonWidth = 6;

struct PickItemLayout {
    bool hasButton = false;
    FrameRect button;        // the face
    FrameRect caption;       // the face's inner area (bevel 1) less 1 pixel all round
    bool hasCaption = false; // the item has a caption line
    FrameRect item;          // where the item's own text goes
};

// index: the item's index; captionCount: the number of caption lines.
PickItemLayout layoutPickItem(const FrameRect &itemRect, int btnWidth, int index, int captionCount);

} // namespace kit
