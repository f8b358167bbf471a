// The glyphs of the tool-bar buttons: for each button the icon-theme name of a standard action
// (freedesktop naming; empty for the kit's own actions) and the kit's own glyph, a file
// icons/<name>.svg in the shipped data, shown where the theme has no such icon.
#pragma once

#include <string_view>

namespace kovar {

struct ToolBarGlyph {
    std::string_view Button; // the button's name, "OpenBtn"
    std::string_view Theme;  // "document-open", or empty
    std::string_view Own;    // "open"
};

// The glyph of a button; nullptr for a name that is no tool-bar button.
const ToolBarGlyph *GlyphOf(std::string_view button);

} // namespace kovar
