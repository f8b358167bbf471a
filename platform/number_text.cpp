// Locale-free number and date text on std::from_chars / std::to_chars.
#include "platform/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <system_error>

namespace kit {
namespace {

// Converts integers, floating-point numbers and dates to and from text, and times to text, without
// consulting the locale. The parsers trim outer blanks, check the whole text against the accepted
// form and give nullopt for a bad form or range; textToInt() and textToFloat() turn that into a
// default. splitInteger() does the shared scan for both integer parsers, which then apply their
// own range rules. floatToText() lays out the digits and exponent from roundTo15Digits() in plain
// or exponent form.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Sign, then decimal digits or "$" and hex digits; the magnitude and the base are returned.
bool splitInteger(std::string_view text, bool &negative, std::string_view &digits, int &base)
{
    text = trimBlanks(text);
    negative = false;
    // The sign comes before the "$": "-$10" is minus 16, while "$-10" fails the digit check.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    base = 10;
    if (!text.empty() && text.front() == '$') {
        base = 16;
        text.remove_prefix(1);
    }
    // Rejects "", "-" and "$", which hold no digits.
    if (text.empty())
        return false;
    for (const char c : text) {
        if (base == 16 ? !isHexDigit(c) : !isDigit(c))
            return false;
    }
    digits = text;
    return true;
}

// "d.ddddddddddddddE±xx" with 15 significant digits, split into digits and exponent.
void roundTo15Digits(double magnitude, std::string &digits, int &exponent)
{
    // The form has at most 21 characters, as in "1.00000000000000e-300", so the buffer cannot run
    // short.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 14);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');
    digits.clear();
    for (const char c : text.substr(0, e)) {
        if (c != '.')
            digits += c;
    }
    // from_chars() rejects a leading "+", so it is stepped over. 1500 is written
    // "1.50000000000000e+03", giving exponent 3 and, once the end zeros go, digits "15".
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                    exponent);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
}

} // namespace

std::string intToText(std::int64_t value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string hexToText(std::uint64_t value, int minDigits)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    char buffer[16];
    int count = 0;
    // Runs at least once, so 0 gives "0". Digits come out lowest first and are reversed below. 255
    // with minDigits 4 gives "00FF"; a longer number is never cut.
    do {
        buffer[count++] = digits[value & 0xF];
        value >>= 4;
    } while (value != 0);
    std::string text(minDigits > count ? static_cast<std::size_t>(minDigits - count) : 0, '0');
    while (count > 0)
        text += buffer[--count];
    return text;
}

std::optional<std::int64_t> parseInt64(std::string_view text)
{
    bool negative = false;
    std::string_view digits;
    int base = 10;
    if (!splitInteger(text, negative, digits, base))
        return std::nullopt;
    std::uint64_t magnitude = 0;
    const auto result =
        std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
    // The digits were already checked, so a failure here means the number needs more than 64 bits.
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size())
        return std::nullopt;
    if (base == 16) {
        // Hexadecimal text is a bit pattern: all 64 bits may be used.
        const auto bits = static_cast<std::int64_t>(magnitude);
        // Negation is done unsigned, where it wraps: "-$1" gives -1, as does "$FFFFFFFFFFFFFFFF".
        return negative ? static_cast<std::int64_t>(0 - magnitude) : bits;
    }
    constexpr std::uint64_t limit = std::uint64_t(std::numeric_limits<std::int64_t>::max());
    // The negative range reaches one further: 9223372036854775808 is accepted only with a minus
    // sign.
    if (magnitude > limit + (negative ? 1 : 0))
        return std::nullopt;
    const auto value = static_cast<std::int64_t>(magnitude);
    return negative ? static_cast<std::int64_t>(0 - magnitude) : value;
}

std::optional<std::int32_t> parseInt(std::string_view text)
{
    bool negative = false;
    std::string_view digits;
    int base = 10;
    if (!splitInteger(text, negative, digits, base))
        return std::nullopt;
    std::uint64_t magnitude = 0;
    const auto result =
        std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size())
        return std::nullopt;
    if (base == 16) {
        // Any 32-bit pattern is taken: "$FFFFFFFF" gives -1, while "$100000000" is refused.
        if (magnitude > 0xFFFFFFFFu)
            return std::nullopt;
        auto bits = static_cast<std::uint32_t>(magnitude);
        if (negative)
            bits = 0u - bits;
        return static_cast<std::int32_t>(bits);
    }
    if (magnitude > 2147483647u + (negative ? 1u : 0u))
        return std::nullopt;
    // Held in 64 bits so that 2147483648 can be negated before it is narrowed to the lowest 32-bit
    // value.
    const auto value = static_cast<std::int64_t>(magnitude);
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::int32_t textToInt(std::string_view text, std::int32_t defaultValue)
{
    return parseInt(text).value_or(defaultValue);
}

std::optional<double> parseFloat(std::string_view text)
{
    text = trimBlanks(text);
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    const std::size_t mantissaStart = i;
    std::size_t digitCount = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        ++digitCount;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++digitCount;
        }
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, "." and "-" do not.
    // "INF" and "NAN" also stop here.
    if (digitCount == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        const std::size_t exponentStart = i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        // An exponent mark needs digits, so "1e" and "1e+" are refused.
        if (i == exponentStart)
            return std::nullopt;
    }
    // Trailing text, as in "1.5 V", refuses the whole number instead of being ignored.
    if (i != text.size())
        return std::nullopt;
    // from_chars takes no "+" and no leading "." form issues; give it a clean copy.
    std::string clean;
    // At least one digit was found, so front() is valid. "-2" keeps its sign and "+2" loses it.
    if (text.front() == '-')
        clean += '-';
    clean.append(text.substr(mantissaStart));
    double value = 0;
    const auto result = std::from_chars(clean.data(), clean.data() + clean.size(), value,
                                        std::chars_format::general);
    // A number too large for a double, such as 1e999, ends here.
    if (result.ec != std::errc() || result.ptr != clean.data() + clean.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

double textToFloat(std::string_view text, double defaultValue)
{
    return parseFloat(text).value_or(defaultValue);
}

std::string floatToText(double value)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (value == 0)
        return "0";
    std::string digits;
    int exponent = 0;
    roundTo15Digits(std::fabs(value), digits, exponent);
    std::string result = value < 0 ? "-" : "";
    // Plain form covers exponents -5 to 14: 0.00001 stays plain, 0.000001 becomes "1E-6" and 1e15
    // becomes "1E15".
    if (exponent >= 15 || exponent < -5) {
        result += digits[0];
        if (digits.size() > 1) {
            result += '.';
            result.append(digits, 1);
        }
        result += 'E';
        result += intToText(exponent);
        return result;
    }
    if (exponent < 0) {
        result += "0.";
        // 0.0123 has exponent -2 and digits "123", so one zero goes between the point and the
        // digits.
        result.append(static_cast<std::size_t>(-exponent - 1), '0');
        result += digits;
        return result;
    }
    // Count of digits before the point. 1500 has digits "15" and whole 4, so two zeros are
    // appended; 12.5 has "125" and whole 2, so the point follows "12".
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole) {
        result += digits;
        result.append(whole - digits.size(), '0');
    } else {
        result.append(digits, 0, whole);
        result += '.';
        result.append(digits, whole);
    }
    return result;
}

std::string floatToFixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return floatToText(value);
    if (decimals < 0)
        decimals = 0;
    char buffer[512];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // Fails when so many decimals are asked for that the text outgrows the buffer; the 15-digit
    // form is returned instead.
    if (result.ec != std::errc())
        return floatToText(value);
    return std::string(buffer, result.ptr);
}

Date today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r() fills the caller's own tm, so threads share no result buffer. Its years count
    // from 1900 and its months from 0.
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

TimeOfDay timeNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_hour, local.tm_min, local.tm_sec};
}

std::string dateToText(const Date &date)
{
    char buffer[32];
    // The year keeps two digits, 2024 giving "24". Adding 100 before the second remainder keeps a
    // negative year from printing a minus: -1 gives "99".
    std::snprintf(buffer, sizeof buffer, "%02d.%02d.%02d", date.day % 100, date.month % 100,
                  ((date.year % 100) + 100) % 100);
    return buffer;
}

std::optional<Date> parseDate(std::string_view text)
{
    text = trimBlanks(text);
    int parts[3] = {0, 0, 0};
    std::size_t lengths[3] = {0, 0, 0};
    std::size_t part = 0;
    for (const char c : text) {
        if (c == '.') {
            // A third dot returns before part could index past the three-element arrays.
            if (++part > 2)
                return std::nullopt;
            continue;
        }
        // At most four digits per part, so the running number cannot overflow.
        if (!isDigit(c) || lengths[part] >= 4)
            return std::nullopt;
        parts[part] = parts[part] * 10 + (c - '0');
        ++lengths[part];
    }
    // "1.2.24" and "01.02.2024" pass; "1.2.024" and "1.2" do not.
    if (part != 2 || lengths[0] == 0 || lengths[0] > 2 || lengths[1] == 0 || lengths[1] > 2 ||
        (lengths[2] != 2 && lengths[2] != 4))
        return std::nullopt;
    Date date{parts[2], parts[1], parts[0]};
    // 69 becomes 2069 and 70 becomes 1970, so text from dateToText() gives back the same year only
    // for 1970 to 2069.
    if (lengths[2] == 2)
        date.year += date.year < 70 ? 2000 : 1900;
    static constexpr int daysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (date.month < 1 || date.month > 12 || date.day < 1)
        return std::nullopt;
    // 2000 is a leap year and 1900 is not, so 29.02.1900 is refused below.
    const bool leap = (date.year % 4 == 0 && date.year % 100 != 0) || date.year % 400 == 0;
    const int days = daysInMonth[date.month - 1] + (date.month == 2 && leap ? 1 : 0);
    if (date.day > days)
        return std::nullopt;
    return date;
}

std::string timeToText(const TimeOfDay &time)
{
    char buffer[32];
    // The remainders hold each field below 100; 7, 5 and 9 give "07:05:09".
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", time.hour % 100, time.minute % 100,
                  time.second % 100);
    return buffer;
}

} // namespace kit
