// Numbers, symbols and operand expressions; see asm_expression.h.
#include "assembler/asm_expression.h"

namespace dravik {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Lower-case letters yield -1, because getToken has already upper-cased unquoted text. Callers
// must test for -1 before converting, since convertDigits does not.
int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Decimal and hexadecimal digits are converted with a range check: decimal up to 2147483647,
// hexadecimal up to FFFFFFFF (read as a 32-bit pattern).
std::int32_t convertDigits(std::string_view digits, int base)
{
    // The limit is tested after each digit, so the 64-bit value is at most FFFFFFFFh times 16 plus
    // 15 and cannot overflow itself, however long the digit string is.
    const std::uint64_t limit = base == 10 ? 0x7FFFFFFFull : 0xFFFFFFFFull;
    std::uint64_t value = 0;
    for (char c : digits) {
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(hexValue(c));
        if (value > limit)
            throw NumberOutOfRange{};
    }
    // Going through the unsigned type keeps the bit pattern: FFFFFFFFH becomes -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// Adds or subtracts as unsigned numbers, where wrapping is defined; signed overflow would be
// undefined behaviour.
std::int32_t wrapAdd(std::int32_t a, std::int32_t b, bool subtract)
{
    const std::uint32_t ua = static_cast<std::uint32_t>(a);
    const std::uint32_t ub = static_cast<std::uint32_t>(b);
    return static_cast<std::int32_t>(subtract ? ua - ub : ua + ub);
}

} // namespace

bool parseAsmNumber(std::string_view token, const SymbolContext &context, std::int32_t &value)
{
    if (token.empty())
        return false;
    if (token == "$") {
        value = context.dollar;
        return true;
    }
    // A quoted token must be exactly apostrophe, byte, apostrophe: 'A' gives 65. The unsigned cast
    // keeps bytes above 127 positive.
    if (token.front() == '\'') {
        if (token.size() != 3 || token.back() != '\'')
            return false;
        value = static_cast<unsigned char>(token[1]);
        return true;
    }
    // The last byte is tested for the base before the body is checked, so 10B is binary 2, while
    // 10BH ends in "H" and is hexadecimal 267.
    if (isDigit(token.front())) {
        const char last = token.back();
        const std::string_view body = token.substr(0, token.size() - 1);
        if (isDigit(last)) {
            for (char c : token)
                if (!isDigit(c))
                    return false;
            value = convertDigits(token, 10);
            return true;
        }
        // Binary digits are shifted in without a range check; past 32 digits the leading ones drop
        // out.
        if (last == 'B') {
            std::uint32_t bits = 0;
            for (char c : body) {
                if (c != '0' && c != '1')
                    return false;
                bits = (bits << 1) | static_cast<std::uint32_t>(c - '0');
            }
            value = static_cast<std::int32_t>(bits);
            return true;
        }
        if (last == 'H') {
            for (char c : body)
                if (hexValue(c) < 0)
                    return false;
            value = convertDigits(body, 16);
            return true;
        }
        return false;
    }
    const AsmItem *symbol = context.items.findSymbol(token);
    if (symbol == nullptr)
        return false;
    // A constant stands for its value, any other symbol for its address.
    value = symbol->kind == kindConstant ? symbol->value : symbol->address;
    return true;
}

// The start offset is kept so that the raw text can be cut out, and the operand skipped, wherever
// evaluation stops. A missing operand returns unresolved with empty text; a failed one returns
// unresolved with its text.
AsmOperand evalAsmExpression(AsmLine &line, const SymbolContext &context,
                             const std::function<void(AsmMessage)> &report)
{
    AsmOperand operand;
    const std::size_t start = line.offset();
    // An operand that cannot be resolved now keeps its raw text and the scan moves past it.
    auto unresolved = [&]() {
        operand.resolved = false;
        line.skipOperand(start);
        return operand;
    };

    line.skipBlanks();
    bool negate = false;
    if (line.current() == '+') {
        line.advance();
    } else if (line.current() == '-') {
        negate = true;
        line.advance();
    }
    std::string token;
    if (!line.getToken(token))
        return operand;
    // The text is taken before the term is looked up and includes the sign, so pass 2 can evaluate
    // the whole operand again from it.
    operand.text = line.rawOperand(start);
    std::int32_t term = 0;
    if (!parseAsmNumber(token, context, term))
        return unresolved();
    operand.value = negate ? wrapAdd(0, term, true) : term;

    line.skipBlanks();
    if (line.atEnd() || line.current() == ';') {
        operand.resolved = true;
        return operand;
    }
    if (line.current() == '+' || line.current() == '-') {
        // Terms are applied strictly from left to right: 10-3+2 is 9. An operator without a term
        // after it leaves the operand unresolved with its text set.
        while (line.current() == '+' || line.current() == '-') {
            const bool subtract = line.current() == '-';
            line.advance();
            if (!line.getToken(token))
                return operand;
            if (!parseAsmNumber(token, context, term))
                return unresolved();
            operand.value = wrapAdd(operand.value, term, subtract);
        }
        if (line.current() == ',')
            line.advance();
        operand.resolved = true;
        return operand;
    }
    // A shift is recognised where its operator stands at the scan position. (Searching the
    // line for the first "SHR " would find it inside a name such as PUSHR and miss the real
    // operator.)
    const bool shiftLeft = line.startsWithAt("SHL ");
    if (shiftLeft || line.startsWithAt("SHR ")) {
        line.getToken(token);
        if (!line.getToken(token)) {
            report(AsmMessage::AddressOrExpression);
            return operand;
        }
        if (!parseAsmNumber(token, context, term))
            return unresolved();
        // The count is reduced to 0..31, because shifting a 32-bit value by 32 or more is
        // undefined; a count of 33 shifts by 1. For example, 1 SHL 4 gives 16.
        const unsigned count = static_cast<unsigned>(term) & 31u;
        const std::uint32_t bits = static_cast<std::uint32_t>(operand.value);
        operand.value = static_cast<std::int32_t>(shiftLeft ? bits << count : bits >> count);
        operand.resolved = true;
        return operand;
    }
    if (line.current() == ',') {
        line.advance();
        operand.resolved = true;
        return operand;
    }
    return unresolved();
}

} // namespace dravik
