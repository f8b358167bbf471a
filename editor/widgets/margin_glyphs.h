// The pictures of the editor's left margin: ten bookmark glyphs side by side in one strip,
// and the error-mark glyph with the mark's digit.
#pragma once

#include <QPixmap>

namespace editor {

constexpr int glyphWidth = 12;
constexpr int glyphHeight = 16;

// Ten glyphs of glyphWidth x glyphHeight, glyph n from x = n * glyphWidth.
const QPixmap &BookmarkGlyphs();
// The 12 x 16 glyph of error mark n: a raised red box with the digit in yellow.
QPixmap ErrorGlyph(int n);

} // namespace editor
