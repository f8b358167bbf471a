// The character table's cells: 32 columns and 7 rows holding the codes 32 to 255, row by row,
// and the texts shown for a selected code. Characters are Windows-1252 bytes, the kit's text.
#pragma once

#include <string>

namespace kovar {

inline constexpr int charTableColumns = 32;
inline constexpr int charTableRows = 7;

// The code in cell (column, row): 32 + 32 * row + column; 0 outside the grid.
int CharCodeOfCell(int column, int row);
std::string CharDecText(int code); // "224"
std::string CharHexText(int code); // "$E0"

} // namespace kovar
