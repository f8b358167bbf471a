// Windows-1252 bytes to and from QString.
#include "platform/qt/windows1252.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

// Decodes single bytes to the expected UTF-16 unit and back, then sends all 256 byte values
// through both directions together. A character that Windows-1252 lacks, such as omega, turns into
// a question mark.
TEST(Windows1252, DecodesEveryByteAndEncodesBack)
{
    struct Case {
        std::string bytes;
        char16_t first;
    };
    // clang-format off
    const Case cases[] = {
        {"A", u'A'},        {"\x80", 0x20AC},  {"\x93", 0x201C}, {"\x9F", 0x0178},
        {"\x81", 0x0081},   {"\xE9", 0x00E9},  {"\xA0", 0x00A0}, {std::string(1, '\0'), 0},
    };
    // clang-format on
    for (const Case &c : cases) {
        // Goes through unsigned char so that byte 80 is traced as 128 and not as a negative
        // number.
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(c.bytes[0])));
        const QString text = fromWindows1252(c.bytes);
        ASSERT_EQ(text.size(), 1);
        EXPECT_EQ(text[0].unicode(), c.first);
        EXPECT_EQ(toWindows1252(text), c.bytes);
    }
    std::string all;
    for (int i = 0; i < 256; ++i)
        all += static_cast<char>(i);
    EXPECT_EQ(toWindows1252(fromWindows1252(all)), all);
    EXPECT_EQ(toWindows1252(QString::fromUtf8("\xE2\x82\xAC \xCE\xA9")), "\x80 ?"); // euro, omega
}

} // namespace
} // namespace kit
