/*
 * Computes for a calculator that holds one input and one result, each kept at once as byte, word,
 * long and floating-point value. The input text is the source: a key edits it, readInput checks it
 * and turns it into the value of the current size and mode, and Enter joins that value to the
 * result with the operation chosen before. The align methods then carry a new value over to the
 * other sizes, so size and mode can change between steps. Keys that can fail on bad text run
 * inside a transaction, which puts the engine back when a conversion or calculation throws. A
 * separate view splits a single-precision number into sign, exponent and mantissa; it shows the
 * result until one of its own fields is edited, and goes back to the result when the input is next
 * read.
 */
#include "ide/utility/calc_engine.h"

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/message_box.h"
#include "platform/number_text.h"

namespace kovar {
namespace {

// A digit's value is its index here. Digit uses the table for decimal and binary keys too, since
// their digits are its first ones.
constexpr char hexDigits[] = "0123456789ABCDEF";

int bitsOf(CalcSize size)
{
    return size == CalcSize::Bits8 ? 8 : size == CalcSize::Bits16 ? 16 : 32;
}

// The 32-bit mask is written out because shifting a 32-bit 1 by 32 is undefined. For 8 bits the
// formula gives 256 - 1 = $FF.
std::uint32_t maskOf(CalcSize size)
{
    return size == CalcSize::Bits32 ? 0xFFFFFFFFu : (1u << bitsOf(size)) - 1;
}

// Fills from the right, four bits at a time, so short values get leading zeros and bits beyond the
// asked digits are dropped: $1234 with two digits gives "34".
std::string hexText(std::uint32_t value, int digits)
{
    std::string text(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4)
        text[static_cast<std::size_t>(i)] = hexDigits[value & 15];
    return text;
}

// Writes the full width with leading zeros, highest bit first: 5 in 8 bits gives "%00000101".
std::string binText(std::uint32_t value, int bits)
{
    std::string text = "%";
    for (int i = bits - 1; i >= 0; --i)
        text += ((value >> i) & 1) ? '1' : '0';
    return text;
}

[[noreturn]] void notAnInteger(const std::string &text)
{
    throw ECalcError("'" + text + "' is not a valid integer value");
}

// Hexadecimal digits (no "$"), at most 8; anything else is a conversion error.
std::uint32_t hexValue(const std::string &digits, const std::string &shown)
{
    // Blanks are tolerated at both ends only; one between digits is refused below. The second
    // parameter is the text the error message quotes, which may carry the "$" prefix.
    std::string_view text(digits);
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    // With eight digits at most, the shift by four below cannot push a digit out of the 32 bits.
    if (text.empty() || text.size() > 8)
        notAnInteger(shown);
    std::uint32_t value = 0;
    for (char c : text) {
        int d = -1;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        if (d < 0)
            notAnInteger(shown);
        value = value << 4 | static_cast<std::uint32_t>(d);
    }
    return value;
}

// The nearest integer (halves to even) when it lies in [low, high], else 0.
std::int64_t roundedIn(double value, std::int64_t low, std::int64_t high)
{
    // Infinity and NaN have no integer to convert to, and casting them would be undefined, so they
    // count as out of range.
    if (!std::isfinite(value))
        return 0;
    // The range is tested after rounding, so 255.4 still fits a byte as 255, while 255.5 rounds to
    // 256 and yields 0. Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    const double r = std::nearbyint(value);
    if (r < static_cast<double>(low) || r > static_cast<double>(high))
        return 0;
    return static_cast<std::int64_t>(r);
}

// The bits of the value rounded to single precision; 1.0 gives $3F800000. Values beyond the float
// range are turned into infinities by hand, because casting such a double is not defined by the
// language.
std::uint32_t singlePattern(double value)
{
    float f;
    if (std::isnan(value))
        f = std::numeric_limits<float>::quiet_NaN();
    else if (value > FLT_MAX)
        f = std::numeric_limits<float>::infinity();
    else if (value < -FLT_MAX)
        f = -std::numeric_limits<float>::infinity();
    else
        f = static_cast<float>(value);
    return std::bit_cast<std::uint32_t>(f);
}

// General format with 10 significant digits ("1", "0.1000000015", "1E20").
std::string singleText(std::uint32_t pattern)
{
    // Widening to double is exact, so the ten digits show what the single really holds: the
    // nearest single to 0.1 prints as 0.1000000015.
    const double value = std::bit_cast<float>(pattern);
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 10).ptr;
    std::string text(buffer, end);
    const auto e = text.find('e');
    if (e == std::string::npos)
        return text;
    // to_chars writes exponents as "e+20" or "e-06". The plus and the leading zeros are removed
    // and a minus is kept, which gives "E20" and "E-6".
    std::string exponent = text.substr(e + 1);
    std::string sign;
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
        if (exponent[0] == '-')
            sign = "-";
        exponent.erase(0, 1);
    }
    while (exponent.size() > 1 && exponent[0] == '0')
        exponent.erase(0, 1);
    return text.substr(0, e) + "E" + sign + exponent;
}

} // namespace

const char *CalcOpName(CalcOp op)
{
    // Indexed by the number of the CalcOp value, so the names must stay in the order of that
    // enumeration.
    static constexpr const char *names[] = {"none", "rol", "shr", "shl", "xor", "or",
                                            "and",  "div", "sub", "mod", "mul", "add"};
    return names[static_cast<int>(op)];
}

// Fills the single-precision view from the starting result, so its texts are there before the
// first key.
TCalcEngine::TCalcEngine() { showResults(); }

std::string TCalcEngine::InputFormName() const
{
    static constexpr const char *names[] = {"hex", "dec", "bin", "float"};
    return names[static_cast<int>(m_mode)];
}

// The keys that make sense in the current mode: the highest digit, whether the point works, and
// whether the bitwise operations do. Digit, Point, Not and Swap check this themselves and ignore a
// key that is off.
CalcKeys TCalcEngine::EnabledKeys() const
{
    switch (m_mode) {
    case CalcMode::Hex: return {15, false, true};
    case CalcMode::Dec: return {9, false, true};
    case CalcMode::Bin: return {1, false, true};
    case CalcMode::Float: break;
    }
    return {9, true, false};
}

// --- Patterns of the current size --------------------------------------------------------------

std::uint32_t TCalcEngine::inputPattern() const
{
    switch (m_size) {
    case CalcSize::Bits8: return m_inByte;
    // The cast to an unsigned word stops sign extension: -1 must come out as $0000FFFF, not
    // $FFFFFFFF, or the upper bits would disturb shifts and tests on the pattern.
    case CalcSize::Bits16: return static_cast<std::uint16_t>(m_inWord);
    case CalcSize::Bits32: break;
    }
    return static_cast<std::uint32_t>(m_inLong);
}

std::uint32_t TCalcEngine::resultPattern() const
{
    switch (m_size) {
    case CalcSize::Bits8: return m_resByte;
    case CalcSize::Bits16: return static_cast<std::uint16_t>(m_resWord);
    case CalcSize::Bits32: break;
    }
    return static_cast<std::uint32_t>(m_resLong);
}

// Cuts the pattern to the current size and stores it in that size's variable alone. The other
// sizes keep their old values until alignInputs runs.
void TCalcEngine::setInputOfSize(std::uint32_t pattern)
{
    switch (m_size) {
    case CalcSize::Bits8: m_inByte = static_cast<std::uint8_t>(pattern); break;
    case CalcSize::Bits16: m_inWord = static_cast<std::int16_t>(pattern); break;
    case CalcSize::Bits32: m_inLong = static_cast<std::int32_t>(pattern); break;
    }
}

// As with the input, only the variable of the current size changes; alignResults must follow
// before another size is shown.
void TCalcEngine::setResultPattern(std::uint32_t pattern)
{
    switch (m_size) {
    case CalcSize::Bits8: m_resByte = static_cast<std::uint8_t>(pattern); break;
    case CalcSize::Bits16: m_resWord = static_cast<std::int16_t>(pattern); break;
    case CalcSize::Bits32: m_resLong = static_cast<std::int32_t>(pattern); break;
    }
}

// --- Texts -------------------------------------------------------------------------------------

std::string TCalcEngine::HexResult() const
{
    switch (m_size) {
    case CalcSize::Bits8: return "$" + hexText(m_resByte, 2);
    case CalcSize::Bits16:
        // A negative word shows the eight digits of its 32-bit form.
        return "$" +
               hexText(static_cast<std::uint32_t>(std::int32_t{m_resWord}), m_resWord < 0 ? 8 : 4);
    case CalcSize::Bits32: break;
    }
    return "$" + hexText(static_cast<std::uint32_t>(m_resLong), 8);
}

std::string TCalcEngine::DecResult() const
{
    switch (m_size) {
    case CalcSize::Bits8: return kit::intToText(m_resByte);
    case CalcSize::Bits16: return kit::intToText(m_resWord);
    case CalcSize::Bits32: break;
    }
    return kit::intToText(m_resLong);
}

// Works from the pattern, so negative values appear in two's complement at the width of the size:
// a word of -1 shows sixteen ones.
std::string TCalcEngine::BinResult() const { return binText(resultPattern(), bitsOf(m_size)); }

std::string TCalcEngine::FloatResult() const { return kit::floatToText(m_resFloat); }

std::string TCalcEngine::ResultOfInputForm() const
{
    switch (m_mode) {
    case CalcMode::Hex: return HexResult();
    case CalcMode::Dec: return DecResult();
    case CalcMode::Bin: return BinResult();
    case CalcMode::Float: break;
    }
    return FloatResult();
}

// The empty input still carries its prefix in hex and binary. readInput skips the first character
// in those modes without looking at it, so a text without the prefix would lose a digit.
std::string TCalcEngine::clearedInput() const
{
    switch (m_mode) {
    case CalcMode::Hex: return "$";
    case CalcMode::Bin: return "%";
    case CalcMode::Dec:
    case CalcMode::Float: break;
    }
    return {};
}

std::string TCalcEngine::inputTextOfValue() const
{
    switch (m_mode) {
    case CalcMode::Float: return kit::floatToText(m_inFloat);
    case CalcMode::Bin: return binText(inputPattern(), bitsOf(m_size));
    case CalcMode::Dec:
        if (m_size == CalcSize::Bits8)
            return kit::intToText(m_inByte);
        return kit::intToText(m_size == CalcSize::Bits16 ? m_inWord : m_inLong);
    case CalcMode::Hex: break;
    }
    if (m_size == CalcSize::Bits8)
        return "$" + hexText(m_inByte, 2);
    // A negative word is written with eight digits, as in HexResult. When the text is read back,
    // readInput cuts it to the last four, so "$FFFFFFFE" becomes "$FFFE" with the same value.
    if (m_size == CalcSize::Bits16)
        return "$" +
               hexText(static_cast<std::uint32_t>(std::int32_t{m_inWord}), m_inWord < 0 ? 8 : 4);
    return "$" + hexText(static_cast<std::uint32_t>(m_inLong), 8);
}

// --- Reading the input -------------------------------------------------------------------------

void TCalcEngine::readInput()
{
    // Reading may shorten m_input before an error is thrown, and nothing here undoes that. Callers
    // therefore run it inside a transaction.
    const int bits = bitsOf(m_size);
    switch (m_mode) {
    case CalcMode::Hex: {
        std::string digits = m_input.size() > 1 ? m_input.substr(1) : std::string();
        const auto keep = static_cast<std::size_t>(bits / 4);
        // Typing into a full hex field scrolls it: in 8 bits "$12" followed by 3 becomes "$23".
        if (digits.size() > keep) { // the oldest digits go
            digits.erase(0, digits.size() - keep);
            m_input = "$" + digits;
        }
        const std::uint32_t value = digits.empty() ? 0 : hexValue(digits, m_input);
        setInputOfSize(value);
        break;
    }
    case CalcMode::Dec: {
        // An empty text counts as 0, so clearing the last digit is no error.
        const std::string text = m_input.empty() ? "0" : m_input;
        const auto value = kit::parseInt(text);
        if (!value)
            notAnInteger(m_input);
        // The value is cut to the size while the text stays as typed: 300 in 8 bits is stored as
        // 44.
        setInputOfSize(static_cast<std::uint32_t>(*value));
        break;
    }
    case CalcMode::Bin: {
        // One character more than the bits, for the "%". Unlike hex, a full binary field keeps its
        // first digits and drops what comes after them, with a beep.
        const auto limit = static_cast<std::size_t>(bits + 1);
        if (m_input.size() > limit) {
            kit::beep();
            m_input.resize(limit);
        }
        std::uint32_t value = 0;
        for (std::size_t i = 1; i < m_input.size(); ++i) {
            const char c = m_input[i];
            if (c != '0' && c != '1') {
                // A character other than 0 or 1 is not an error here: the value becomes all ones
                // at the current size.
                value = 0xFFFFFFFFu;
                break;
            }
            value = value << 1 | (c == '1' ? 1u : 0u);
        }
        setInputOfSize(value);
        break;
    }
    case CalcMode::Float: {
        if (m_input.size() > 30) {
            kit::beep();
            m_input.resize(30);
        }
        double value = 0;
        if (!m_input.empty()) {
            const auto parsed = kit::parseFloat(m_input);
            if (!parsed)
                throw ECalcError("'" + m_input + "' is not a valid floating point value");
            value = *parsed;
        }
        m_inFloat = value;
        // The integer inputs are filled from the float right away, so a change to an integer mode
        // finds them ready. A value outside a size's range gives 0 there: 300 leaves the byte 0
        // and the word 300.
        m_inByte = static_cast<std::uint8_t>(roundedIn(value, 0, 255));
        m_inWord = static_cast<std::int16_t>(roundedIn(value, -32768, 32767));
        m_inLong =
            static_cast<std::int32_t>(roundedIn(value, std::numeric_limits<std::int32_t>::min(),
                                                std::numeric_limits<std::int32_t>::max()));
        // Returns before the step below, which would overwrite the exact float with a rounded
        // integer.
        showResults();
        return;
    }
    }
    // The float input follows the integer one of the current size.
    switch (m_size) {
    case CalcSize::Bits8: m_inFloat = m_inByte; break;
    case CalcSize::Bits16: m_inFloat = m_inWord; break;
    case CalcSize::Bits32: m_inFloat = m_inLong; break;
    }
    showResults();
}

// Puts the result into the single-precision view, replacing what the SetSingle methods left there.
// The fields show the result rounded to single precision, but the text is that of the double
// itself.
void TCalcEngine::showResults()
{
    showSinglePattern(singlePattern(m_resFloat));
    m_single.Float = FloatResult();
}

// --- Operations --------------------------------------------------------------------------------

namespace {

// Runs an operation on a copy-back basis: when it throws, the engine is as it was.
template <typename Engine, typename F>
void transaction(Engine &engine, F &&operation)
{
    // The copy covers the whole engine, texts and pending operation included. A plain return from
    // the operation is no failure and keeps its changes; only an exception brings the copy back.
    Engine saved = engine;
    try {
        operation();
    } catch (...) {
        engine = std::move(saved);
        throw;
    }
}

} // namespace

// Joins result and input with the pending operation, the result being the left operand. It only
// writes the variable of the current size, or the float, so Enter calls alignResults afterwards.
void TCalcEngine::applyPending()
{
    if (m_mode == CalcMode::Float) {
        double r = m_resFloat;
        switch (m_pendingOp) {
        case CalcOp::Add: r = m_resFloat + m_inFloat; break;
        case CalcOp::Sub: r = m_resFloat - m_inFloat; break;
        case CalcOp::Mul: r = m_resFloat * m_inFloat; break;
        case CalcOp::Div:
            if (m_inFloat == 0)
                throw ECalcError("Floating point division by zero");
            r = m_resFloat / m_inFloat;
            break;
        default: // none, and the integer operations, which floats do not have
            r = m_inFloat;
            break;
        }
        // Checked before the result is stored. The limit is that of a double, so a value such as
        // 1E300 is kept although the single-precision view shows it as infinity.
        if (!std::isfinite(r))
            throw ECalcError("Floating point overflow");
        m_resFloat = r;
        return;
    }
    // Integers are calculated on unsigned patterns and cut to the size at the end. Add, subtract
    // and multiply need no care for signs, as the low bits come out the same: 200 + 100 in 8 bits
    // gives 300, cut to 44.
    const int bits = bitsOf(m_size);
    const std::uint32_t mask = maskOf(m_size);
    const std::uint32_t r = resultPattern();
    const std::uint32_t in = inputPattern();
    std::uint32_t out = r;
    switch (m_pendingOp) {
    case CalcOp::None: out = in; break;
    case CalcOp::Add: out = r + in; break;
    case CalcOp::Sub: out = r - in; break;
    case CalcOp::Mul: out = static_cast<std::uint32_t>(std::uint64_t{r} * in); break;
    case CalcOp::Div:
    case CalcOp::Mod: {
        if (in == 0)
            throw ECalcError("Division by zero");
        const bool div = m_pendingOp == CalcOp::Div;
        // Bytes are unsigned, words and longs signed, and for division that matters: $FE / 2 is
        // 127 as a byte, while the word $FFFE is -2 and gives -1. Signed quotients are cut toward
        // zero, so -7 / 2 is -3 with remainder -1.
        if (m_size == CalcSize::Bits8) {
            out = div ? r / in : r % in;
        } else {
            const std::int64_t a = m_size == CalcSize::Bits16 ? std::int64_t{std::int16_t(r)}
                                                              : std::int64_t{std::int32_t(r)};
            const std::int64_t b = m_size == CalcSize::Bits16 ? std::int64_t{std::int16_t(in)}
                                                              : std::int64_t{std::int32_t(in)};
            // In 64 bits the smallest value divided by -1 does not trap; its quotient is cut
            // back to the size like any other result.
            out = static_cast<std::uint32_t>(div ? a / b : a % b);
        }
        break;
    }
    case CalcOp::And: out = r & in; break;
    case CalcOp::Or: out = r | in; break;
    case CalcOp::Xor: out = r ^ in; break;
    case CalcOp::Shl:
        // Only the low five bits of the count are used, so a shift by 32 leaves the value as it
        // is. A count from the size up to 31 shifts out everything: a byte shifted by 9 gives 0.
        out = static_cast<std::uint32_t>((std::uint64_t{r} << (in & 31)) & mask);
        break;
    // Zeros come in from the left for negative values too: the word $FFFE shifted by 1 gives
    // $7FFF.
    case CalcOp::Shr: out = (r & mask) >> (in & 31); break;
    case CalcOp::Rol: {
        // The sizes are powers of two, so the mask takes the count modulo the size. A count of 0
        // is handled apart, because the right shift by the full 32 bits would be undefined. In 8
        // bits, $81 rolled by 1 gives $103, and the final mask leaves $03.
        const int n = static_cast<int>(in & static_cast<std::uint32_t>(bits - 1));
        out = n == 0 ? r : (r << n) | ((r & mask) >> (bits - n));
        break;
    }
    }
    setResultPattern(out & mask);
}

// Carries the new result to the other forms, so the next step may use another size or mode. In
// integer modes a smaller size takes the low bits, so the word 300 gives the byte 44.
void TCalcEngine::alignResults()
{
    // A float result does not depend on the chosen size, so it is sent past the byte and word
    // cases, which would overwrite it with an old integer.
    switch (m_mode == CalcMode::Float ? CalcSize::Bits32 : m_size) {
    case CalcSize::Bits8:
        m_resWord = m_resByte;
        m_resLong = m_resByte;
        m_resFloat = m_resByte;
        return;
    case CalcSize::Bits16:
        m_resByte = static_cast<std::uint8_t>(m_resWord);
        m_resLong = m_resWord;
        m_resFloat = m_resWord;
        return;
    case CalcSize::Bits32: break;
    }
    if (m_mode == CalcMode::Float) {
        // From a float, a form that cannot hold the rounded value becomes 0 instead of taking low
        // bits: 300.0 gives the byte 0.
        m_resByte = static_cast<std::uint8_t>(roundedIn(m_resFloat, 0, 255));
        m_resWord = static_cast<std::int16_t>(roundedIn(m_resFloat, -32768, 32767));
        m_resLong = static_cast<std::int32_t>(roundedIn(m_resFloat,
                                                        std::numeric_limits<std::int32_t>::min(),
                                                        std::numeric_limits<std::int32_t>::max()));
        return;
    }
    m_resWord = static_cast<std::int16_t>(m_resLong);
    m_resByte = static_cast<std::uint8_t>(m_resLong);
    m_resFloat = m_resLong;
}

// Called after a key has changed the input value rather than its text. The new text is written
// from the value and read again, so text and value agree and the digit limits hold.
void TCalcEngine::retypeInput()
{
    alignInputs();
    m_input = inputTextOfValue();
    readInput();
}

// The counterpart of alignResults for the input. readInput in an integer mode sets only the
// current size and the float, so the remaining sizes are brought into line here.
void TCalcEngine::alignInputs()
{
    if (m_mode == CalcMode::Float) {
        m_inByte = static_cast<std::uint8_t>(roundedIn(m_inFloat, 0, 255));
        m_inWord = static_cast<std::int16_t>(roundedIn(m_inFloat, -32768, 32767));
        m_inLong =
            static_cast<std::int32_t>(roundedIn(m_inFloat, std::numeric_limits<std::int32_t>::min(),
                                                std::numeric_limits<std::int32_t>::max()));
        return;
    }
    switch (m_size) {
    case CalcSize::Bits8:
        m_inWord = m_inByte;
        m_inLong = m_inByte;
        m_inFloat = m_inByte;
        break;
    case CalcSize::Bits16:
        m_inByte = static_cast<std::uint8_t>(m_inWord);
        m_inLong = m_inWord;
        m_inFloat = m_inWord;
        break;
    case CalcSize::Bits32:
        m_inWord = static_cast<std::int16_t>(m_inLong);
        m_inByte = static_cast<std::uint8_t>(m_inLong);
        m_inFloat = m_inLong;
        break;
    }
}

// The text is read again under the new digit limit, so the value comes from what was typed and not
// from the old size's number. The results are already aligned and need no work.
void TCalcEngine::SetSize(CalcSize size)
{
    transaction(*this, [&] {
        m_size = size;
        readInput();
    });
}

void TCalcEngine::SetMode(CalcMode mode)
{
    transaction(*this, [&] {
        // The mode goes first because the text is written in its form. From float 2.5 to hex in 8
        // bits, the byte is already 2 and the text becomes "$02".
        m_mode = mode;
        m_input = inputTextOfValue();
        if (mode == CalcMode::Float)
            m_pendingOp = CalcOp::Add; // adding is what a float calculation starts with
        readInput();
    });
}

void TCalcEngine::Digit(int value)
{
    if (value < 0 || value > EnabledKeys().LastDigit)
        return;
    // The digit is added first and judged by readInput; if the longer text cannot be read, the
    // transaction takes the digit away again.
    transaction(*this, [&] {
        m_input += hexDigits[value];
        readInput();
    });
}

void TCalcEngine::Point()
{
    if (!EnabledKeys().Point)
        return;
    transaction(*this, [&] {
        m_input += '.';
        readInput();
    });
}

void TCalcEngine::ClearChar()
{
    transaction(*this, [&] {
        // The "$" or "%" must stay, so in hex and binary a text of one character already counts as
        // empty.
        const bool prefixed = m_mode == CalcMode::Hex || m_mode == CalcMode::Bin;
        if (m_input.size() <= (prefixed ? 1u : 0u)) {
            kit::beep();
        } else {
            m_input.pop_back();
        }
        readInput();
    });
}

// Needs no transaction, since no text is converted. Mode and size stay, and the cleared text keeps
// the prefix of the mode.
void TCalcEngine::ClearAll()
{
    m_input = clearedInput();
    m_inByte = m_resByte = 0;
    m_inWord = m_resWord = 0;
    m_inLong = m_resLong = 0;
    m_inFloat = m_resFloat = 0;
    showResults();
}

// The order matters: the operand is read before it is used, the other result forms follow the new
// result, and the view is refreshed last because readInput has just filled it with the old one.
void TCalcEngine::Enter()
{
    transaction(*this, [&] {
        readInput();
        applyPending();
        m_input = clearedInput();
        alignResults();
        m_pendingOp = CalcOp::None;
        showResults();
    });
}

// Enter first finishes the operation chosen earlier, so calculation runs strictly left to right: 5
// add 3 mul 2 Enter gives 16. The new operation is set afterwards because Enter resets it to none;
// when Enter throws, the earlier one stays pending.
void TCalcEngine::Operation(CalcOp op)
{
    Enter();
    m_pendingOp = op;
}

void TCalcEngine::Neg()
{
    transaction(*this, [&] {
        readInput();
        if (m_mode == CalcMode::Float)
            m_inFloat = -m_inFloat;
        else
            setInputOfSize((0u - inputPattern()) & maskOf(m_size));
        retypeInput();
    });
}

void TCalcEngine::Not()
{
    if (!EnabledKeys().Bitwise)
        return;
    transaction(*this, [&] {
        readInput();
        setInputOfSize(~inputPattern() & maskOf(m_size));
        retypeInput();
    });
}

void TCalcEngine::Swap()
{
    if (!EnabledKeys().Bitwise)
        return;
    transaction(*this, [&] {
        readInput();
        const std::uint32_t v = inputPattern();
        std::uint32_t s = 0;
        // Exchanges the two halves of the value: $12 becomes $21, $1234 becomes $3412 and
        // $12345678 becomes $56781234.
        switch (m_size) {
        case CalcSize::Bits8: s = ((v & 0x0F) << 4) | ((v >> 4) & 0x0F); break;
        case CalcSize::Bits16: s = ((v & 0xFF) << 8) | ((v >> 8) & 0xFF); break;
        case CalcSize::Bits32: s = (v << 16) | (v >> 16); break;
        }
        setInputOfSize(s);
        retypeInput();
    });
}

// Takes the square root, not the square, of the input. Integer roots are rounded to the nearest
// whole number: 7 gives 3 and 10 gives 3.
void TCalcEngine::Sqr()
{
    transaction(*this, [&] {
        readInput();
        if (m_mode == CalcMode::Float) {
            if (m_inFloat < 0) {
                kit::beep();
                return;
            }
            m_inFloat = std::sqrt(m_inFloat);
        } else {
            const std::uint32_t v = inputPattern();
            // Bytes are unsigned, so their top bit is no sign and 200 has the root 14. The return
            // leaves only the lambda, and the input stays as it was read.
            if (m_size != CalcSize::Bits8 && (v >> (bitsOf(m_size) - 1)) != 0) {
                kit::beep(); // a negative value has no root
                return;
            }
            setInputOfSize(static_cast<std::uint32_t>(std::nearbyint(std::sqrt(double(v)))));
        }
        retypeInput();
    });
}

// --- The single-precision view -----------------------------------------------------------------

void TCalcEngine::showSinglePattern(std::uint32_t pattern)
{
    // The sign comes from the sign bit itself, so -0 and a negative NaN keep it.
    m_single.Sign = (pattern >> 31) ? " -" : " +";
    // The exponent is shown as stored, with its bias, and the mantissa without its implied leading
    // 1: 1.5 is $3FC00000, which gives "7F" and "400000". The caller sets the Float text, as it
    // may differ from the pattern.
    m_single.Exp = hexText((pattern >> 23) & 0xFF, 2);
    m_single.Mant = hexText(pattern & 0x7FFFFF, 6);
    m_single.Long = hexText(pattern, 8);
}

std::uint32_t TCalcEngine::singlePatternOfFields() const
{
    // Surplus high bits are masked off so that one field cannot spill into the next: an exponent
    // of "1FF" counts as $FF. A field that is not hex throws.
    const std::uint32_t exp = hexValue(m_single.Exp, m_single.Exp) & 0xFF;
    const std::uint32_t mant = hexValue(m_single.Mant, m_single.Mant) & 0x7FFFFF;
    const std::uint32_t sign = m_single.Sign == " -" ? 0x80000000u : 0;
    return sign | exp << 23 | mant;
}

void TCalcEngine::SetSingleFromText(const std::string &floatText)
{
    // The text is checked before anything changes, so no transaction is needed. It is kept as
    // typed, while the other fields show the nearest single.
    const auto value = kit::parseFloat(floatText);
    if (!value)
        throw ECalcError("'" + floatText + "' is not a valid floating point value");
    showSinglePattern(singlePattern(*value));
    m_single.Float = floatText;
}

// Stores the typed text, builds the pattern from the three fields and writes them back in full
// width, so "7f" becomes "7F". Input and result are not touched.
void TCalcEngine::SetSingleExp(const std::string &hex)
{
    transaction(*this, [&] {
        m_single.Exp = hex;
        const std::uint32_t pattern = singlePatternOfFields();
        showSinglePattern(pattern);
        m_single.Float = singleText(pattern);
    });
}

// Works like SetSingleExp. Only the low 23 bits count, so "FFFFFF" is shown as "7FFFFF".
void TCalcEngine::SetSingleMant(const std::string &hex)
{
    transaction(*this, [&] {
        m_single.Mant = hex;
        const std::uint32_t pattern = singlePatternOfFields();
        showSinglePattern(pattern);
        m_single.Float = singleText(pattern);
    });
}

void TCalcEngine::ToggleSingleSign()
{
    transaction(*this, [&] {
        // The sign is compared as text, blank included, so it must be exactly one of these two
        // forms. Going through the bits lets zero and NaN change sign as well.
        m_single.Sign = m_single.Sign == " -" ? " +" : " -";
        const std::uint32_t pattern = singlePatternOfFields();
        showSinglePattern(pattern);
        m_single.Float = singleText(pattern);
    });
}

void TCalcEngine::SetSingleLong(const std::string &hex)
{
    transaction(*this, [&] {
        // The whole pattern comes from one text and the other fields from it: "3F800000" gives "
        // +", "7F", "000000" and the text "1".
        const std::uint32_t pattern = hexValue(hex, hex);
        showSinglePattern(pattern);
        m_single.Float = singleText(pattern);
    });
}

} // namespace kovar
