// System colours map to the palette roles that play the same part on this desktop.
#include "components/framed/qt/tcolor.h"

namespace kit {

// Converts a TColor to a QColor and back. A plain colour is unpacked byte by byte and ignores the
// palette; a system colour is looked up in the palette by its low byte, so its result follows the
// palette passed in. The way back yields a plain colour, so a system colour does not survive a
// round trip.
QColor toQColor(TColor color, const QPalette &palette)
{
    if (!isSystemColor(color)) {
        // Red is the lowest byte: 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF.
        const auto value = static_cast<std::uint32_t>(color);
        return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
    }
    switch (static_cast<SystemColor>(color & 0xFF)) {
    case SystemColor::BtnFace:
    case SystemColor::Menu:
    case SystemColor::ScrollBar: return palette.color(QPalette::Button);
    case SystemColor::BtnShadow:
    case SystemColor::GrayText: return palette.color(QPalette::Dark);
    case SystemColor::BtnHighlight:
    case SystemColor::Light3D: return palette.color(QPalette::Light);
    case SystemColor::DkShadow3D:
    case SystemColor::WindowFrame: return palette.color(QPalette::Shadow);
    case SystemColor::BtnText:
    case SystemColor::MenuText: return palette.color(QPalette::ButtonText);
    case SystemColor::Window: return palette.color(QPalette::Base);
    case SystemColor::WindowText:
    case SystemColor::CaptionText: return palette.color(QPalette::Text);
    case SystemColor::Highlight:
    case SystemColor::ActiveCaption: return palette.color(QPalette::Highlight);
    case SystemColor::HighlightText: return palette.color(QPalette::HighlightedText);
    case SystemColor::InfoText: return palette.color(QPalette::ToolTipText);
    case SystemColor::InfoBk: return palette.color(QPalette::ToolTipBase);
    // A system index without a case of its own is shown as the window background.
    default: return palette.color(QPalette::Window);
    }
}

TColor fromQColor(const QColor &color)
{
    // Red 255, green 128, blue 0 becomes 0x000080FF.
    return static_cast<TColor>(color.red() | (color.green() << 8) | (color.blue() << 16));
}

} // namespace kit
