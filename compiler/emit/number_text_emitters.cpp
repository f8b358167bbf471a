// Inline decimal conversion of bytes and words to text or to a device.
//
// The value is cut into D digits (3 for a byte, 5 for a word) by dividing by 100 and 10, or
// by 10000, 1000, 100 and 10; each quotient is one digit, the remainder goes on the stack for
// the next step. With `decimals` below D the point follows the digit that leaves that many
// places; with `decimals` of D or more the text is "0." and extra zeros, then all D digits.
// The field is filled from the left: first a counted loop for the places the number can never
// occupy, then, per leading zero, one fill character when the field reaches its position.
#include "compiler/emit/number_text_emitters.h"

#include "compiler/emit/asm_text.h"
#include "compiler/emit/call_emitters.h"
#include "compiler/emit/emit_context.h"
#include "compiler/emit/load_store_emitters.h"
#include "compiler/emit/stack_emitters.h"
#include "compiler/emit/string_block_emitters.h"

#include <string>

namespace lumex {

namespace {

enum class Target { String, Device };

class DecimalText {
public:
    DecimalText(EmitContext &cx, bool word, int width, unsigned char fill, int decimals,
                bool isSigned)
        : m_cx(cx), m_word(word), m_digits(word ? 5 : 3), m_width(width),
          m_fill(fill >= 32 ? Hex3(fill) : "020h"), m_decimals(decimals < 0 ? 0 : decimals),
          m_signed(word && isSigned)
    {}

    void toString(std::string_view lastAddress)
    {
        m_target = Target::String;
        m_bound = std::string(lastAddress);
        // The write pointer under the value goes to _TICKVAR1; its cell stays for the end.
        if (m_word) {
            m_cx.out.EmitOp("MOVWF", "_ACCBLO");
            EmitPopW(m_cx);
            m_cx.out.EmitOp("MOVWF", "_ACCBHI");
            m_cx.out.EmitMove(stackCell, "_TICKVAR1");
            m_cx.out.EmitOp("MOVF", "_ACCBHI, w");
            EmitPush8(m_cx);
            m_cx.out.EmitOp("MOVF", "_ACCBLO, w");
        } else {
            m_cx.out.EmitOp("MOVWF", "_ACCBLO");
            m_cx.out.EmitMove(stackCell, "_TICKVAR1");
            m_cx.out.EmitOp("MOVF", "_ACCBLO, w");
            EmitPush8(m_cx);
        }
        body();
        m_cx.out.EmitMove("_TICKVAR1", stackCell);
    }

    void toDevice(std::string_view device, DeviceKind kind, int32_t address)
    {
        m_target = Target::Device;
        m_device = std::string(device);
        m_kind = kind;
        m_address = address;
        if (!m_word)
            EmitPush8(m_cx);
        body();
    }

private:
    // For a word: the value is high byte on the stack, low byte in W; a byte is on the stack.
    void body()
    {
        m_cx.out.EmitOp("bcf", "Flags, _NEGATIVE");
        if (m_signed) {
            m_cx.out.EmitOp("BTFSC", stackSign);
            m_cx.out.EmitOp("bsf", "Flags, _NEGATIVE");
            EmitAbs16(m_cx);
        }
        if (m_word) {
            EmitSetSigned(m_cx, false); // the digits come from an unsigned division
            EmitPush8(m_cx);            // the whole value is the next left operand
        }
        m_cx.out.EmitOp("bsf", "Flags, _POINT"); // only zeros met so far
        leadingFill();
        const bool pointFirst = m_decimals >= m_digits;
        if (pointFirst) {
            sign();
            appendConstant("030h");
            appendConstant("02Eh");
            for (int i = m_digits; i < m_decimals; ++i)
                appendConstant("030h");
        }
        static constexpr int byteDivisors[] = {100, 10};
        static constexpr int wordDivisors[] = {10000, 1000, 100, 10};
        const int *divisors = m_word ? wordDivisors : byteDivisors;
        for (int i = 1; i <= m_digits; ++i) {
            if (i < m_digits) {
                divide(divisors[i - 1]);
            } else {
                EmitPopW(m_cx); // the last remainder: units
                m_cx.out.EmitOp("MOVWF", "_ACCBLO");
            }
            const int integerDigits = m_digits - m_decimals;
            if (!pointFirst && i < integerDigits)
                leadingDigit(i, integerDigits);
            else
                writtenDigit();
            if (!pointFirst && m_decimals > 0 && i == integerDigits)
                appendConstant("02Eh");
        }
    }

    // Quotient (this digit) into _ACCBLO, the remainder pushed as the next left operand.
    void divide(int divisor)
    {
        if (!m_word) {
            m_cx.out.EmitOp("MOVLW", std::to_string(divisor));
            EmitPopOperator(m_cx, StackOperator::Div, false);
            m_cx.out.EmitOp("MOVWF", "_ACCBLO");
            m_cx.out.EmitOp("MOVF", "_ACCAHI, w");
            EmitPush8(m_cx);
            return;
        }
        const std::string d = std::to_string(divisor);
        m_cx.out.EmitOp("MOVLW", d + " SHR 8");
        EmitPush8(m_cx);
        m_cx.out.EmitOp("MOVLW", d);
        EmitPopOperator(m_cx, StackOperator::Div, true);
        m_cx.out.EmitOp("MOVWF", "_ACCBLO");
        EmitPopNone(m_cx); // the quotient's high byte is 0
        if (divisor == 10) {
            m_cx.out.EmitOp("MOVF", "_ACCCLO, w");
            EmitPush8(m_cx);
        } else {
            m_cx.out.EmitOp("MOVF", "_ACCCHI, w");
            EmitPush8(m_cx);
            m_cx.out.EmitOp("MOVF", "_ACCCLO, w");
            EmitPush8(m_cx);
        }
    }

    // The places the number can never occupy: width minus digits, point and "0.".
    void leadingFill()
    {
        const int places =
            m_decimals >= m_digits ? 2 + m_decimals : m_digits + (m_decimals > 0 ? 1 : 0);
        const int count = m_width - places;
        if (count <= 0)
            return;
        const std::string counter = m_word ? "_ACCCLO" : "_ACCDLO";
        const std::string loop = m_cx.out.NewLocalLabel();
        const std::string done = m_cx.out.NewLocalLabel();
        m_cx.out.EmitOp("MOVLW", Hex3(count));
        m_cx.out.EmitOp("MOVWF", counter);
        if (m_signed) {
            m_cx.out.EmitOp("BTFSC", "Flags, _NEGATIVE"); // the sign takes one place
            m_cx.out.EmitOp("DECF", counter);
        }
        m_cx.out.EmitLabel(loop, false);
        m_cx.out.EmitOp("MOVF", counter);
        m_cx.out.EmitSkipJump("BTFSC", statusZ, done);
        if (m_target == Target::Device && m_kind == DeviceKind::Routine) {
            // The device routine may use the counter cell: it waits on the stack.
            m_cx.out.EmitOp("MOVF", counter + ", w");
            EmitPush8(m_cx);
            m_cx.out.EmitOp("MOVLW", m_fill);
            append();
            EmitPopW(m_cx);
            m_cx.out.EmitOp("MOVWF", counter);
        } else {
            m_cx.out.EmitOp("MOVLW", m_fill);
            append();
        }
        m_cx.out.EmitOp("DECF", counter);
        m_cx.out.EmitSkipJump("BTFSS", statusZ, loop);
        m_cx.out.EmitLabel(done, false);
    }

    // A digit left of the point that is not the last one there: a zero met while only zeros
    // came before becomes a fill character when the field reaches its position.
    void leadingDigit(int i, int integerDigits)
    {
        const int position = integerDigits - i + 1 + (m_decimals > 0 ? m_decimals + 1 : 0);
        const std::string write = m_cx.out.NewLocalLabel();
        const std::string next = m_cx.out.NewLocalLabel();
        m_cx.out.EmitOp("MOVF", "_ACCBLO, w");
        m_cx.out.EmitOp("IORLW", "0");
        m_cx.out.EmitSkipJump("BTFSS", statusZ, write);
        m_cx.out.EmitSkipJump("BTFSS", "Flags, _POINT", write);
        if (m_width >= position) {
            if (m_signed && m_width == position) {
                // A pending minus sign takes this place.
                m_cx.out.EmitSkipJump("BTFSC", "Flags, _NEGATIVE", next);
            }
            appendConstant(m_fill);
        }
        m_cx.out.EmitJump(next);
        m_cx.out.EmitLabel(write, false);
        writtenDigit();
        m_cx.out.EmitLabel(next, false);
    }

    void writtenDigit()
    {
        m_cx.out.EmitOp("bcf", "Flags, _POINT");
        if (m_signed && m_target == Target::Device && m_kind == DeviceKind::Routine) {
            // The device routine may use _ACCBLO: the digit waits on the stack.
            m_cx.out.EmitOp("MOVF", "_ACCBLO, w");
            EmitPush8(m_cx);
            sign();
            EmitPopW(m_cx);
            m_cx.out.EmitOp("MOVWF", "_ACCBLO");
        } else {
            sign();
        }
        m_cx.out.EmitOp("MOVF", "_ACCBLO, w");
        m_cx.out.EmitOp("IORLW", "30h");
        append();
    }

    // The minus sign of a negative value, once.
    void sign()
    {
        if (!m_signed)
            return;
        const std::string skip = m_cx.out.NewLocalLabel();
        m_cx.out.EmitSkipJump("BTFSS", "Flags, _NEGATIVE", skip);
        m_cx.out.EmitOp("bcf", "Flags, _NEGATIVE");
        appendConstant("2Dh");
        m_cx.out.EmitLabel(skip, false);
    }

    void appendConstant(const std::string &character)
    {
        m_cx.out.EmitOp("MOVLW", character);
        append();
    }

    // The character in W to the string or the device.
    void append()
    {
        if (m_target == Target::String) {
            EmitConvAppend(m_cx, m_bound);
        } else if (m_kind == DeviceKind::Register) {
            EmitStore8(m_cx, m_device, m_address);
        } else {
            EmitPush8(m_cx);
            m_cx.out.EmitCall(m_device);
        }
    }

    EmitContext &m_cx;
    bool m_word;
    int m_digits;
    int m_width;
    std::string m_fill;
    int m_decimals;
    bool m_signed;
    Target m_target = Target::String;
    std::string m_bound;
    std::string m_device;
    DeviceKind m_kind = DeviceKind::Routine;
    int32_t m_address = 0;
};

} // namespace

void EmitByteToStr(EmitContext &cx, int width, unsigned char fill, int decimals,
                   std::string_view lastAddress)
{
    cx.out.AsmLine("; == convert byte to string ==");
    DecimalText(cx, false, width, fill, decimals, false).toString(lastAddress);
}

void EmitIntToStr(EmitContext &cx, int width, unsigned char fill, int decimals, bool isSigned,
                  std::string_view lastAddress)
{
    cx.out.AsmLine("; == write to string ==");
    DecimalText(cx, true, width, fill, decimals, isSigned).toString(lastAddress);
}

void EmitWriteDevByte(EmitContext &cx, std::string_view device, DeviceKind kind,
                      int32_t deviceAddress, int width, unsigned char fill, int decimals)
{
    cx.out.AsmLine("; == write st dev ==");
    DecimalText(cx, false, width, fill, decimals, false).toDevice(device, kind, deviceAddress);
}

void EmitWriteDevInt(EmitContext &cx, std::string_view device, DeviceKind kind,
                     int32_t deviceAddress, int width, unsigned char fill, int decimals,
                     bool isSigned)
{
    cx.out.AsmLine("; == write st dev ==");
    DecimalText(cx, true, width, fill, decimals, isSigned).toDevice(device, kind, deviceAddress);
}

} // namespace lumex
