// Text forms of the ".ASM" file.
#include "compiler/emit/asm_text.h"

#include "platform/number_text.h"

namespace lumex {

std::string PadToTab(std::string_view text)
{
    std::string out(text);
    if (out.size() >= 60)
        return out;
    // The division finds the last stop at or before the end and the +1 moves past it, so at least
    // one blank always follows: 5 characters pad to 12, and exactly 12 pad to 24.
    const std::size_t stop = (out.size() / 12 + 1) * 12;
    out.append(stop - out.size(), ' ');
    return out;
}

std::string HexToAsm(std::string_view text)
{
    if (text.empty() || text.front() != '$')
        return std::string(text);
    std::string digits(text.substr(1));
    // The assembler would read a number starting with a letter as a name, hence the leading 0. A
    // lone "$" also gets one and becomes "0h".
    if (digits.empty() || digits.front() < '0' || digits.front() > '9')
        digits.insert(digits.begin(), '0');
    return digits + "h";
}

std::string Hex3(int64_t value) { return AsmHex(value, 3); }

std::string HexDigits(int64_t value, int digits)
{
    // A negative value is written as its 32-bit two's complement.
    return kit::hexToText(value < 0 ? static_cast<uint32_t>(value) : static_cast<uint64_t>(value),
                          digits);
}

std::string AsmHex(int64_t value, int digits)
{
    std::string out = HexDigits(value, digits);
    // Letters sort after '9' in ASCII, so this one comparison detects A to F. AsmHex(255, 2) gives
    // "FF" and then "0FFh".
    if (out.front() > '9')
        out.insert(out.begin(), '0');
    return out + "h";
}

std::string InstrText(std::string_view mnemonic, std::string_view operands)
{
    std::string out(mnemonic);
    if (operands.empty())
        return out;
    if (out.size() < 10)
        out.append(10 - out.size(), ' ');
    out.append(operands);
    return out;
}

} // namespace lumex
