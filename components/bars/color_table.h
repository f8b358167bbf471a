// TColor and the colour names the settings files use ("clRed", "clBtnFace", ...).
// A TColor is 0x00BBGGRR for a plain colour (so 0x0000FF is red); a system colour is
// 0x80000000 plus the index of a display element (button face, window text, ...), resolved by
// the widget code from the palette.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kit {

using TColor = std::int32_t;

constexpr TColor systemColorFlag = static_cast<TColor>(0x80000000u);

constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080,
                 clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080,
                 clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                 clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00, clLtGray = 0xC0C0C0,
                 clDkGray = 0x808080, clWhite = 0xFFFFFF;
constexpr TColor clNone = 0x1FFFFFFF, clDefault = 0x20000000;

// System colours: the flag plus the display element's index.
// clang-format off
enum class SystemColor {
    ScrollBar, Background, ActiveCaption, InactiveCaption, Menu, Window, WindowFrame, MenuText,
    WindowText, CaptionText, ActiveBorder, InactiveBorder, AppWorkSpace, Highlight,
    HighlightText, BtnFace, BtnShadow, GrayText, BtnText, InactiveCaptionText, BtnHighlight,
    DkShadow3D, Light3D, InfoText, InfoBk, Count
};
// clang-format on

constexpr TColor systemColor(SystemColor element)
{
    return systemColorFlag | static_cast<TColor>(element);
}

constexpr TColor clScrollBar = systemColor(SystemColor::ScrollBar);
constexpr TColor clBackground = systemColor(SystemColor::Background);
constexpr TColor clActiveCaption = systemColor(SystemColor::ActiveCaption);
constexpr TColor clInactiveCaption = systemColor(SystemColor::InactiveCaption);
constexpr TColor clMenu = systemColor(SystemColor::Menu);
constexpr TColor clWindow = systemColor(SystemColor::Window);
constexpr TColor clWindowFrame = systemColor(SystemColor::WindowFrame);
constexpr TColor clMenuText = systemColor(SystemColor::MenuText);
constexpr TColor clWindowText = systemColor(SystemColor::WindowText);
constexpr TColor clCaptionText = systemColor(SystemColor::CaptionText);
constexpr TColor clActiveBorder = systemColor(SystemColor::ActiveBorder);
constexpr TColor clInactiveBorder = systemColor(SystemColor::InactiveBorder);
constexpr TColor clAppWorkSpace = systemColor(SystemColor::AppWorkSpace);
constexpr TColor clHighlight = systemColor(SystemColor::Highlight);
constexpr TColor clHighlightText = systemColor(SystemColor::HighlightText);
constexpr TColor clBtnFace = systemColor(SystemColor::BtnFace);
constexpr TColor clBtnShadow = systemColor(SystemColor::BtnShadow);
constexpr TColor clGrayText = systemColor(SystemColor::GrayText);
constexpr TColor clBtnText = systemColor(SystemColor::BtnText);
constexpr TColor clInactiveCaptionText = systemColor(SystemColor::InactiveCaptionText);
constexpr TColor clBtnHighlight = systemColor(SystemColor::BtnHighlight);
constexpr TColor cl3DDkShadow = systemColor(SystemColor::DkShadow3D);
constexpr TColor cl3DLight = systemColor(SystemColor::Light3D);
constexpr TColor clInfoText = systemColor(SystemColor::InfoText);
constexpr TColor clInfoBk = systemColor(SystemColor::InfoBk);

constexpr bool isSystemColor(TColor color)
{
    return (static_cast<std::uint32_t>(color) & 0xFF000000u) == 0x80000000u;
}

// The colour of a name of the table, without regard to case ("clred" is clRed).
std::optional<TColor> colorFromName(std::string_view name);
// The table's name of the colour ("clRed"); empty for a colour without a name.
std::string colorName(TColor color);

} // namespace kit
