// Folding of the binary operators in constant mode.
#include "compiler/front/constant_folding.h"

#include "compiler/output/message_table.h"

#include <limits>

namespace lumex {

namespace {

// Keeps the 32 bits and only reads them as signed, so 0x80000000 becomes -2147483648.
int32_t wrap(uint32_t v) { return static_cast<int32_t>(v); }

} // namespace

// Every sign other than '+' subtracts. 2147483647 + 1 gives -2147483648.
FoldResult FoldBinary(char sign, int32_t left, int32_t right)
{
    const uint32_t l = static_cast<uint32_t>(left);
    const uint32_t r = static_cast<uint32_t>(right);
    FoldResult f;
    f.value = sign == '+' ? wrap(l + r) : wrap(l - r);
    return f;
}

FoldResult FoldBinary(Tok op, int32_t left, int32_t right)
{
    const uint32_t l = static_cast<uint32_t>(left);
    const uint32_t r = static_cast<uint32_t>(right);
    FoldResult f;
    switch (op) {
    case Tok::Mul: f.value = wrap(l * r); break;
    case Tok::Or: f.value = wrap(l | r); break;
    case Tok::Xor: f.value = wrap(l ^ r); break;
    case Tok::And: f.value = wrap(l & r); break;
    // A C++ shift by 32 or more is undefined, so the count is masked: 33 shifts by 1, and -1 by
    // 31.
    case Tok::Shl: f.value = wrap(l << (r & 31)); break;
    // The unsigned operand brings in zero bits: -1 shifted right by 28 gives 15.
    case Tok::Shr: f.value = wrap(l >> (r & 31)); break;
    case Tok::Div:
    case Tok::Mod:
        if (right == 0) {
            f.ok = false;
            f.error = Message(Msg::DivisionByZero);
            return f;
        }
        // The one quotient that does not fit wraps; its remainder is 0.
        if (left == std::numeric_limits<int32_t>::min() && right == -1) {
            // Handled before the general case because -2147483648 / -1 overflows int32_t, which is
            // undefined in C++ for both / and %.
            f.value = op == Tok::Div ? left : 0;
            return f;
        }
        // -7 DIV 2 gives -3 and -7 MOD 2 gives -1.
        f.value = op == Tok::Div ? left / right : left % right;
        break;
    default:
        f.ok = false;
        f.error = Message(Msg::ConstExpected);
        break;
    }
    return f;
}

} // namespace lumex
