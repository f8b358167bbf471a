// The colour-name table: one row per name, looked up without regard to case.
#include "components/bars/color_table.h"
#include "platform/ascii_text.h"

#include <array>

namespace kit {
namespace {

// Translates between colour names and colour values, using one constant table for both directions.
// Each lookup scans the rows from the top and stops at the first match. An unknown name gives no
// value, and a colour without a row gives an empty string, so callers can tell a miss from a hit.
struct ColorRow {
    std::string_view name;
    TColor color;
};

// name                  colour
// clang-format off
constexpr std::array<ColorRow, 45> colorRows = {{
    {"clBlack", clBlack},
    {"clMaroon", clMaroon},
    {"clGreen", clGreen},
    {"clOlive", clOlive},
    {"clNavy", clNavy},
    {"clPurple", clPurple},
    {"clTeal", clTeal},
    {"clGray", clGray},
    {"clSilver", clSilver},
    {"clRed", clRed},
    {"clLime", clLime},
    {"clYellow", clYellow},
    {"clBlue", clBlue},
    {"clFuchsia", clFuchsia},
    {"clAqua", clAqua},
    {"clLtGray", clLtGray},
    {"clDkGray", clDkGray},
    {"clWhite", clWhite},
    {"clScrollBar", clScrollBar},
    {"clBackground", clBackground},
    {"clActiveCaption", clActiveCaption},
    {"clInactiveCaption", clInactiveCaption},
    {"clMenu", clMenu},
    {"clWindow", clWindow},
    {"clWindowFrame", clWindowFrame},
    {"clMenuText", clMenuText},
    {"clWindowText", clWindowText},
    {"clCaptionText", clCaptionText},
    {"clActiveBorder", clActiveBorder},
    {"clInactiveBorder", clInactiveBorder},
    {"clAppWorkSpace", clAppWorkSpace},
    {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText},
    {"clBtnFace", clBtnFace},
    {"clBtnShadow", clBtnShadow},
    {"clGrayText", clGrayText},
    {"clBtnText", clBtnText},
    {"clInactiveCaptionText", clInactiveCaptionText},
    {"clBtnHighlight", clBtnHighlight},
    {"cl3DDkShadow", cl3DDkShadow},
    {"cl3DLight", cl3DLight},
    {"clInfoText", clInfoText},
    {"clInfoBk", clInfoBk},
    {"clNone", clNone},
    {"clDefault", clDefault},
}};
// clang-format on

} // namespace

// The name is compared as it comes, without trimming; BarFieldColor passes a field whose blanks
// are already gone.
std::optional<TColor> colorFromName(std::string_view name)
{
    for (const ColorRow &row : colorRows) {
        if (equalsNoCase(row.name, name))
            return row.color;
    }
    // No value rather than 0, because 0 is itself a colour, black. BarFieldColor relies on the
    // difference: on a miss it goes on to read the text as a number.
    return std::nullopt;
}

std::string colorName(TColor color)
{
    for (const ColorRow &row : colorRows) {
        // If two names share a value, the row listed first supplies the name, so a colour read by
        // its later name comes back under the earlier one.
        if (row.color == color)
            return std::string(row.name);
    }
    return {};
}

} // namespace kit
