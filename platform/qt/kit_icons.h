// The kit's icons: its own glyphs are SVG files shipped in the data directory's icons/ folder
// (share/kovar32/icons/<name>.svg); standard actions take the desktop's icon theme first and
// fall back to the kit's glyph, so a desktop without an icon theme still shows every button.
#pragma once

#include <QIcon>
#include <QString>
#include <string_view>

namespace kit {

// The file of a shipped glyph: <shared data dir>/icons/<name>.svg (it need not exist).
QString shippedIconPath(std::string_view name);

// A shipped glyph; a null icon when the file is missing or cannot be drawn.
QIcon shippedIcon(std::string_view name);

// The theme's icon of that name when the desktop's theme has one (an empty name asks no
// theme), else the shipped glyph ownName.
QIcon themedIcon(std::string_view themeName, std::string_view ownName);

// The kit's own icon (a chip with a K), shown by every window of the three programs and
// installed for the desktop as "kovar32"; null when the shipped file is missing.
QIcon kitIcon();

} // namespace kit
