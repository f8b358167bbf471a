// Bar-field strings and bit strings.
#include "components/bars/bar_fields.h"

#include "platform/number_text.h"

namespace kit {
namespace {

// Cuts a text at its bars and turns the pieces into strings, integers, colours or floating-point
// numbers, and writes integers as binary digits. The public field routines share one helper that
// finds and trims a field and reports whether it exists. A missing or unreadable number becomes 0
// and a missing string stays empty. The binary routines share another helper and differ only in
// width.
std::string trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return std::string(text);
}

// Field 0, 1 or 2; nothing when the text has fewer "|" than the field needs.
bool field(std::string_view text, int index, std::string &out)
{
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) {
        const std::size_t bar = text.find('|', start);
        // Returning early leaves out untouched, which is why SecondBarField gives an empty string
        // here.
        if (bar == std::string_view::npos)
            return false;
        start = bar + 1;
    }
    const std::size_t end = text.find('|', start);
    // For field 1 of "1 usec | 23 | 1e-6" start is 8 and end is 12, so " 23 " is cut out and
    // trimmed to "23". Without a closing bar the rest of the text is taken.
    out = trimmed(text.substr(start, end == std::string_view::npos ? text.npos : end - start));
    return true;
}

std::string bits(std::uint32_t value, int count)
{
    std::string result(static_cast<std::size_t>(count), '0');
    for (int i = 0; i < count; ++i) {
        // Position 0 tests the highest bit: with count 8, the value 5 gives "00000101". The count
        // must not exceed 32, the width of the mask.
        if (value & (1u << (count - 1 - i)))
            result[static_cast<std::size_t>(i)] = '1';
    }
    return result;
}

} // namespace

std::string FirstBarField(std::string_view text)
{
    std::string result;
    field(text, 0, result);
    return result;
}

std::string SecondBarField(std::string_view text)
{
    std::string result;
    field(text, 1, result);
    return result;
}

std::int32_t BarFieldInt(std::string_view text)
{
    std::string second;
    if (!field(text, 1, second))
        return 0;
    return textToInt(second, 0);
}

TColor BarFieldColor(std::string_view text)
{
    std::string second;
    if (!field(text, 1, second))
        return 0;
    // Names are tried first; a number such as "23" matches none and goes on to the conversion.
    if (const auto color = colorFromName(second))
        return *color;
    return textToInt(second, 0);
}

double BarFieldFloat(std::string_view text)
{
    std::string third;
    if (!field(text, 2, third) || third.empty())
        return 0;
    // The kit's decimal separator is ".": a decimal comma is taken as well (the first one).
    if (const std::size_t comma = third.find(','); comma != std::string::npos)
        third[comma] = '.';
    return textToFloat(third, 0);
}

std::string TrimBlanks(std::string &text)
{
    // The trimmed copy is complete before the assignment, so text is not overwritten while it is
    // being read.
    text = trimmed(text);
    return text;
}

std::string ByteToBin(std::uint8_t value) { return bits(value, 8); }

std::string WordToBin(std::uint16_t value) { return bits(value, 16); }

std::string LongToBin(std::uint32_t value) { return bits(value, 32); }

} // namespace kit
