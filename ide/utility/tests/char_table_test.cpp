// The character table's cells and code texts.
#include "ide/utility/char_table.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

TEST(CharTableTest, CellsAndTexts)
{
    struct Case {
        int column, row, code;
        const char *hex;
    };
    // clang-format off
    const Case cases[] = {
        {0, 0, 32, "$20"}, {31, 0, 63, "$3F"}, {0, 6, 224, "$E0"}, {31, 6, 255, "$FF"},
        {1, 3, 129, "$81"}, {32, 0, 0, "$00"}, {0, 7, 0, "$00"}, {-1, 0, 0, "$00"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(CharCodeOfCell(c.column, c.row), c.code);
        EXPECT_EQ(CharHexText(c.code), c.hex);
    }
    EXPECT_EQ(CharDecText(224), "224");
}

} // namespace
} // namespace kovar
