// The programmer's calculator without its window: 8-bit (unsigned), 16- and 32-bit (signed)
// integers or doubles, input typed as hexadecimal, decimal, binary or floating-point text, one
// pending operation applied per Enter, the result in all four forms, and the IEEE single view
// of the result that can be edited field by field.
//
// Every operation either completes or throws ECalcError (conversion errors, division by zero,
// float overflow) and then leaves the values as they were before it; the window shows the
// message. Integer arithmetic is done on unsigned patterns of the size, so nothing overflows.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace kovar {

class ECalcError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class CalcSize { Bits8 = 0, Bits16 = 1, Bits32 = 2 };
enum class CalcMode { Hex = 0, Dec = 1, Bin = 2, Float = 3 };
// The pending operations, numbered as the calculator's modes.
enum class CalcOp { None, Rol, Shr, Shl, Xor, Or, And, Div, Sub, Mod, Mul, Add };

const char *CalcOpName(CalcOp op); // "none", "rol", ... "add"

// The keys that are enabled in a mode.
struct CalcKeys {
    int LastDigit = 15;  // digits 0..LastDigit
    bool Point = false;  // "."
    bool Bitwise = true; // AND, OR, XOR, NOT, SWP, MOD, SHL, SHR, ROL
};

// The single-precision view's fields.
struct SingleView {
    std::string Sign;  // " +" or " -"
    std::string Exp;   // 2 upper-case hex digits
    std::string Mant;  // 6
    std::string Long;  // 8
    std::string Float; // the number's text
};

class TCalcEngine {
public:
    TCalcEngine();

    CalcSize Size() const { return m_size; }
    CalcMode Mode() const { return m_mode; }
    CalcOp PendingOp() const { return m_pendingOp; }
    const std::string &InputText() const { return m_input; }
    std::string InputFormName() const; // "hex", "dec", "bin", "float"
    CalcKeys EnabledKeys() const;

    // The result in its four forms ("$0000", "0", "%0000000000000000", "0").
    std::string HexResult() const;
    std::string DecResult() const;
    std::string BinResult() const;
    std::string FloatResult() const;
    // The result panel of the current input form (what Copy and Paste take).
    std::string ResultOfInputForm() const;

    std::uint8_t InByte() const { return m_inByte; }
    std::int16_t InWord() const { return m_inWord; }
    std::int32_t InLong() const { return m_inLong; }
    double InFloat() const { return m_inFloat; }
    std::uint8_t ResByte() const { return m_resByte; }
    std::int16_t ResWord() const { return m_resWord; }
    std::int32_t ResLong() const { return m_resLong; }
    double ResFloat() const { return m_resFloat; }

    // Keys and buttons. Each beep the calculator gives goes through kit::beep().
    void SetSize(CalcSize size);
    // The input text becomes the input's text in the new form; float arms ADD.
    void SetMode(CalcMode mode);
    void Digit(int value); // 0..15
    void Point();
    void ClearChar(); // CLR: the last character
    void ClearAll();  // "Clr all"
    void Enter();
    void Operation(CalcOp op); // Enter, then op is pending
    void Neg();
    void Not();
    void Swap();
    void Sqr();

    // The single-precision view: set from a number's text (what the result display does), or
    // edited through one field (the other fields follow).
    const SingleView &Single() const { return m_single; }
    void SetSingleFromText(const std::string &floatText);
    void SetSingleExp(const std::string &hex);
    void SetSingleMant(const std::string &hex);
    void ToggleSingleSign();
    void SetSingleLong(const std::string &hex);

private:
    void readInput();
    void showResults();
    void applyPending();
    void alignResults();
    void alignInputs();
    // After a key changed the input value: the other sizes follow and it reads as typed.
    void retypeInput();
    void setInputOfSize(std::uint32_t pattern);
    std::uint32_t inputPattern() const;
    std::uint32_t resultPattern() const;
    void setResultPattern(std::uint32_t pattern);
    std::string clearedInput() const;
    std::string inputTextOfValue() const;
    void showSinglePattern(std::uint32_t pattern);
    std::uint32_t singlePatternOfFields() const;

    CalcSize m_size = CalcSize::Bits16;
    CalcMode m_mode = CalcMode::Hex;
    CalcOp m_pendingOp = CalcOp::None;
    std::string m_input = "$";
    std::uint8_t m_inByte = 0;
    std::int16_t m_inWord = 0;
    std::int32_t m_inLong = 0;
    double m_inFloat = 0;
    std::uint8_t m_resByte = 0;
    std::int16_t m_resWord = 0;
    std::int32_t m_resLong = 0;
    double m_resFloat = 0;
    SingleView m_single;
};

} // namespace kovar
