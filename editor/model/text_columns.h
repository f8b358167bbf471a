// Display columns, tab stops and word wrap of one paragraph's characters.
// Columns are 1-based display columns: a tab advances to the next stop (every tabSize
// columns: 1, 1+tabSize, ...); every other byte is one column wide. Tab stops count from the
// start of each display line, so a wrapped line shows its tabs the way the painter draws them.
// Positions are 1-based character positions; offsets are 0-based. A tab size below 1 counts as 1.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace editor {

// The column just after a tab that starts at the given column.
int nextTabStop(int column, int tabSize);

// Display column of character position pos (1-based) in a display line; positions past the
// end count one column each beyond the line's last column.
int displayColumn(std::string_view line, int pos, int tabSize);

// Character position (1-based) shown at a display column: a column inside a tab gives the
// tab's position; a column past the end gives the position that far past the end.
int positionOfColumn(std::string_view line, int column, int tabSize);

// The line with every tab replaced by the blanks up to its stop.
std::string expandTabs(std::string_view line, int tabSize);

// Number of blanks and tabs at the end of the text.
int trailingBlanks(std::string_view text);

// Wrapping. A wrap column below 1 means no wrapping (one display line per paragraph).
//
// From a line start, the line may hold as many characters as fit into wrapColumn columns
// (at least one, so a tab wider than the wrap column still makes progress). When the rest of
// the paragraph does not fit, the break is searched backwards from the first character that
// does not fit down to the line's first one: a '-' breaks after itself (so a '-' right at the
// wrap column stays on the line), a blank or tab breaks before itself and the next line starts
// at the first character that is neither (the blanks stay at the end of the earlier line);
// without any of them the line is cut at the wrap column.

// Offset where the display line after the one starting at offset start begins, or -1 when
// that line runs to the end of the text. Depends only on text[start...].
int nextLineStart(std::string_view text, int start, int wrapColumn, int tabSize);

// Offsets of all display lines of a paragraph; the first is always 0.
std::vector<int> wrapParagraph(std::string_view text, int wrapColumn, int tabSize);

} // namespace editor
