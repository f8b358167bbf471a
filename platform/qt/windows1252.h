// Kit text is bytes in the Windows-1252 character set; widgets need QString. These two
// functions are the only place where the bytes are decoded or encoded.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace kit {

// Every byte becomes one character: 0x80..0x9F as Windows-1252 has them (0x80 is the euro
// sign), the five bytes Windows-1252 leaves undefined as the control characters of the same value.
QString fromWindows1252(std::string_view bytes);

// Every character becomes one byte; a character Windows-1252 cannot hold becomes "?".
std::string toWindows1252(const QString &text);

} // namespace kit
