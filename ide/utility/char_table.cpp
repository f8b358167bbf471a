/*
 * Turns grid cells into character codes and codes into decimal or hex text, with plain functions
 * that keep no state.
 */
#include "ide/utility/char_table.h"

#include "platform/number_text.h"

namespace kovar {

int CharCodeOfCell(int column, int row)
{
    if (column < 0 || column >= charTableColumns || row < 0 || row >= charTableRows)
        return 0;
    return 32 + charTableColumns * row + column;
}

std::string CharDecText(int code) { return kit::intToText(code); }

std::string CharHexText(int code)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    // The mask keeps both digit indexes within 0..15: 224 is 0xE0, giving 'E' then '0'.
    const unsigned byte = static_cast<unsigned>(code) & 0xFF;
    return std::string("$") + digits[byte >> 4] + digits[byte & 15];
}

} // namespace kovar
