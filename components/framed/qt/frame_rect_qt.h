// FrameRect to QRect for painting: a rectangle turned inside out paints nothing.
#pragma once

#include <QRect>

#include <algorithm>

#include "components/framed/frame_geometry.h"

namespace kit {

inline QRect toQRect(const FrameRect &r)
{
    return QRect(r.left, r.top, std::max(0, r.width()), std::max(0, r.height()));
}

} // namespace kit
