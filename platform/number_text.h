// Locale-free conversion between numbers and text, and the kit's date text.
// Whatever the C or Qt locale says, the decimal separator is "." and dates read "dd.mm.yy".
// Every conversion of the kit goes through these helpers (never printf, strtod or iostreams
// with a locale).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kit {

// Decimal text of the value ("-12").
std::string intToText(std::int64_t value);

// Upper-case hexadecimal text of the value with at least minDigits digits, zeros in front, no
// prefix or suffix: (10, 3) "00A", (0x1F, 1) "1F", (0, 0) "0".
std::string hexToText(std::uint64_t value, int minDigits);

// Integer text: optional blanks, an optional sign, then decimal digits or "$" and hexadecimal
// digits, then optional blanks ("42", "-7", "$1F", " 7 "). Decimal text must fit in 32 bits;
// hexadecimal text may use all 32 bits and gives their two's-complement value ("$FFFFFFFF" is -1).
// Anything else ("", "abc", "0x10", "3e9", "12.5", "99999999999") fails.
std::optional<std::int32_t> parseInt(std::string_view text);
std::int32_t textToInt(std::string_view text, std::int32_t defaultValue);

// The same rules over 64 bits (hexadecimal up to 16 digits).
std::optional<std::int64_t> parseInt64(std::string_view text);

// Decimal floating-point text: optional blanks, optional sign, digits with an optional "."
// (at least one digit), optional exponent "E" or "e" with optional sign and digits, optional
// blanks ("12.7", "-3.9", "1e3", ".5", "5."). Fails for anything else, including "inf", "nan",
// hexadecimal forms, "," and values out of the double range.
std::optional<double> parseFloat(std::string_view text);
double textToFloat(std::string_view text, double defaultValue);

// General float format: at most 15 significant digits, trailing zeros and a needless "."
// removed; scientific notation ("1E20", "9E-6", "-1.5E-7": mantissa, "E", exponent without "+"
// or leading zeros) when the value has more than 15 digits before the point or is smaller than
// 0.00001 in magnitude. 0 gives "0"; infinities "INF"/"-INF", not-a-number "NAN".
std::string floatToText(double value);

// Fixed notation with the given number of decimals (rounded, "." separator): (2.5, 2) "2.50".
std::string floatToFixed(double value, int decimals);

// A calendar date and a time of day (local time).
struct Date {
    int year = 0;  // full year, 2026
    int month = 0; // 1..12
    int day = 0;   // 1..31
    friend bool operator==(const Date &, const Date &) = default;
};
struct TimeOfDay {
    int hour = 0;   // 0..23
    int minute = 0; // 0..59
    int second = 0; // 0..59
    friend bool operator==(const TimeOfDay &, const TimeOfDay &) = default;
};

Date today();
TimeOfDay timeNow();

// "dd.mm.yy": two digits each, the year's last two digits ("05.03.26").
std::string dateToText(const Date &date);

// Reads "d.m.yy" or "d.m.yyyy" (one or two digits for day and month, blanks around allowed).
// A two-digit year yy means 20yy when yy < 70, else 19yy. Fails for an impossible date
// ("31.02.26") or any other text.
std::optional<Date> parseDate(std::string_view text);

// "hh:mm:ss" with two digits each.
std::string timeToText(const TimeOfDay &time);

} // namespace kit
