// Bar-field strings: up to three fields separated by "|", as in "1 usec | 23 | 1e-6": what a
// user sees, a value (an integer or a colour) and a floating-point value. Fields are cut at the
// first and second "|"; text after a third "|" belongs to no field. Every field is trimmed of
// space characters (only the blank; tabs stay). No routine throws: a failed conversion gives 0.
// The bit-string routines give base-2 digits, most significant bit first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "components/bars/color_table.h"

namespace kit {

std::string FirstBarField(std::string_view text);  // the whole text trimmed when it has no "|"
std::string SecondBarField(std::string_view text); // empty when the text has no "|"
// The second field as an integer (decimal or "$" hexadecimal); 0 when missing or not converting.
std::int32_t BarFieldInt(std::string_view text);
// The second field as a colour name of the colour table or an integer as BarFieldInt; 0 (black)
// when missing or not converting.
TColor BarFieldColor(std::string_view text);
// The third field as a decimal number; the first "," becomes "." before converting (so "2,5" is
// 2.5 and "1,234,5" fails). 0 when there is no second "|", the field is empty or does not convert.
double BarFieldFloat(std::string_view text);

// Deletes the leading and trailing blanks in place and returns the trimmed text.
std::string TrimBlanks(std::string &text);

std::string ByteToBin(std::uint8_t value);  // 8 characters
std::string WordToBin(std::uint16_t value); // 16 characters
std::string LongToBin(std::uint32_t value); // 32 characters

} // namespace kit
