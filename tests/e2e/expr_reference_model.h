// A reference model of the language's arithmetic, written from the language's rules and not
// from the compiler: constant folding on signed 32-bit values, and the run-time operators on
// bytes, words (unsigned 16 bit) and integers (signed 16 bit) as the generated code computes
// them. The constant-folding tests and the programs run in gpsim both take their expected
// values from here.
#pragma once

#include <cstdint>
#include <optional>

namespace lumex::test::model {

enum class Op { Add, Sub, Mul, Div, Mod, And, Or, Xor, Shl, Shr, Rol, Ror };
enum class Rel { Eq, Ne, Lt, Le, Gt, Ge };

constexpr uint8_t True = 0xFF; // booleans are 0 and 0FFh
constexpr uint8_t False = 0x00;

// Constant folding: 32-bit two's complement that wraps; DIV truncates towards zero, MOD has
// the sign of the left operand; shifts use the count's low five bits, SHR is unsigned.
// Division by zero has no value; ROL and ROR are not constant operators.
inline std::optional<int32_t> fold(Op op, int32_t a, int32_t b)
{
    const auto ua = static_cast<uint32_t>(a);
    const auto ub = static_cast<uint32_t>(b);
    switch (op) {
    case Op::Add: return static_cast<int32_t>(ua + ub);
    case Op::Sub: return static_cast<int32_t>(ua - ub);
    case Op::Mul: return static_cast<int32_t>(ua * ub);
    case Op::And: return static_cast<int32_t>(ua & ub);
    case Op::Or: return static_cast<int32_t>(ua | ub);
    case Op::Xor: return static_cast<int32_t>(ua ^ ub);
    case Op::Shl: return static_cast<int32_t>(ua << (ub & 31));
    case Op::Shr: return static_cast<int32_t>(ua >> (ub & 31));
    case Op::Div:
    case Op::Mod: {
        if (b == 0)
            return std::nullopt;
        const int64_t q = static_cast<int64_t>(a) / b; // truncates towards zero
        const int64_t r = static_cast<int64_t>(a) - q * b;
        return static_cast<int32_t>(static_cast<uint32_t>(op == Op::Div ? q : r));
    }
    default: return std::nullopt;
    }
}

// Byte operators (unsigned): results keep 8 bits; a divisor of 0 gives the quotient 0FFh and
// the dividend as remainder; shifts by 8 or more (count and 15) give 0; rotations use the
// count and 7.
inline uint8_t byteOp(Op op, uint8_t a, uint8_t b)
{
    switch (op) {
    case Op::Add: return static_cast<uint8_t>(a + b);
    case Op::Sub: return static_cast<uint8_t>(a - b);
    case Op::Mul: return static_cast<uint8_t>(a * b);
    case Op::Div: return b == 0 ? uint8_t{0xFF} : static_cast<uint8_t>(a / b);
    case Op::Mod: return b == 0 ? a : static_cast<uint8_t>(a % b);
    case Op::And: return static_cast<uint8_t>(a & b);
    case Op::Or: return static_cast<uint8_t>(a | b);
    case Op::Xor: return static_cast<uint8_t>(a ^ b);
    case Op::Shl: return (b & 15) >= 8 ? uint8_t{0} : static_cast<uint8_t>(a << (b & 15));
    case Op::Shr: return (b & 15) >= 8 ? uint8_t{0} : static_cast<uint8_t>(a >> (b & 15));
    case Op::Rol: {
        const int n = b & 7;
        return static_cast<uint8_t>((a << n) | (a >> ((8 - n) & 7)));
    }
    case Op::Ror: {
        const int n = b & 7;
        return static_cast<uint8_t>((a >> n) | (a << ((8 - n) & 7)));
    }
    }
    return 0;
}

// Word (isSigned false) and integer (true) operators on 16 bits: addition, subtraction and
// multiplication wrap; signed DIV truncates towards zero and MOD has the dividend's sign;
// shifts by 16 or more (count and 31) give 0; rotations use the count and 15.
inline uint16_t wordOp(Op op, uint16_t a, uint16_t b, bool isSigned)
{
    switch (op) {
    case Op::Add: return static_cast<uint16_t>(a + b);
    case Op::Sub: return static_cast<uint16_t>(a - b);
    case Op::Mul: return static_cast<uint16_t>(a * b);
    case Op::Div:
    case Op::Mod: {
        if (!isSigned) {
            if (b == 0)
                return op == Op::Div ? uint16_t{0xFFFF} : a;
            return static_cast<uint16_t>(op == Op::Div ? a / b : a % b);
        }
        const int sa = static_cast<int16_t>(a);
        const int sb = static_cast<int16_t>(b);
        if (sb == 0)
            return static_cast<uint16_t>(op == Op::Div ? (sa < 0 ? 1 : -1) : sa);
        return static_cast<uint16_t>(op == Op::Div ? sa / sb : sa % sb);
    }
    case Op::And: return static_cast<uint16_t>(a & b);
    case Op::Or: return static_cast<uint16_t>(a | b);
    case Op::Xor: return static_cast<uint16_t>(a ^ b);
    case Op::Shl: return (b & 31) >= 16 ? uint16_t{0} : static_cast<uint16_t>(a << (b & 31));
    case Op::Shr: return (b & 31) >= 16 ? uint16_t{0} : static_cast<uint16_t>(a >> (b & 31));
    case Op::Rol: {
        const int n = b & 15;
        return static_cast<uint16_t>((a << n) | (a >> ((16 - n) & 15)));
    }
    case Op::Ror: {
        const int n = b & 15;
        return static_cast<uint16_t>((a >> n) | (a << ((16 - n) & 15)));
    }
    }
    return 0;
}

// A comparison as a boolean byte; signed for integers.
inline uint8_t compare(Rel rel, int32_t a, int32_t b)
{
    bool r = false;
    switch (rel) {
    case Rel::Eq: r = a == b; break;
    case Rel::Ne: r = a != b; break;
    case Rel::Lt: r = a < b; break;
    case Rel::Le: r = a <= b; break;
    case Rel::Gt: r = a > b; break;
    case Rel::Ge: r = a >= b; break;
    }
    return r ? True : False;
}
inline uint8_t compareBytes(Rel rel, uint8_t a, uint8_t b) { return compare(rel, a, b); }
inline uint8_t compareWords(Rel rel, uint16_t a, uint16_t b, bool isSigned)
{
    if (isSigned)
        return compare(rel, static_cast<int16_t>(a), static_cast<int16_t>(b));
    return compare(rel, a, b);
}

inline uint8_t negateByte(uint8_t a) { return static_cast<uint8_t>(-a); }
inline uint16_t negateWord(uint16_t a) { return static_cast<uint16_t>(-a); }
inline uint8_t swapNibbles(uint8_t a) { return static_cast<uint8_t>((a << 4) | (a >> 4)); }
inline uint16_t swapBytes(uint16_t a) { return static_cast<uint16_t>((a << 8) | (a >> 8)); }
inline uint8_t boolOf(bool b) { return b ? True : False; }

} // namespace lumex::test::model
