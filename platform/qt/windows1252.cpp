// Windows-1252: Latin-1 apart from the 32 bytes 0x80..0x9F.
#include "platform/qt/windows1252.h"

#include <array>

namespace kit {
namespace {

// The characters of the bytes 0x80..0x9F; undefined bytes keep their own value.
constexpr std::array<char16_t, 32> highControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98..9F
};

} // namespace

// Converts both ways through the one table: decoding indexes it by byte, encoding searches it by
// character. Its entries are all different, so any byte string survives decoding and encoding
// again unchanged.
QString fromWindows1252(std::string_view bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char byte : bytes) {
        // Where char is signed, bytes from 0x80 up are negative and would miss the range test
        // without this cast.
        const auto code = static_cast<unsigned char>(byte);
        if (code >= 0x80 && code <= 0x9F)
            text += QChar(highControls[code - 0x80]);
        else
            text += QChar(static_cast<char16_t>(code));
    }
    return text;
}

std::string toWindows1252(const QString &text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        // Codes 0x80 to 0x9F are left to the search: U+0081 is found at index 1 and gives 0x81,
        // U+2019 at index 18 gives 0x92, while U+0080 has no entry and becomes "?".
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
            bytes += static_cast<char>(code);
            continue;
        }
        char byte = '?';
        for (std::size_t i = 0; i < highControls.size(); ++i) {
            if (highControls[i] == code) {
                byte = static_cast<char>(0x80 + i);
                break;
            }
        }
        bytes += byte;
    }
    return bytes;
}

} // namespace kit
