// Folding of the binary operators in constant mode.
#include "compiler/front/constant_folding.h"

#include "compiler/front/parser_state.h"
#include "compiler/output/message_table.h"

#include <limits>

namespace lumex {

namespace {

int32_t wrap(uint32_t v) { return static_cast<int32_t>(v); }

} // namespace

FoldResult FoldBinary(int op, int32_t left, int32_t right)
{
    const uint32_t l = static_cast<uint32_t>(left);
    const uint32_t r = static_cast<uint32_t>(right);
    FoldResult f;
    switch (op) {
    case '+': f.value = wrap(l + r); break;
    case '-': f.value = wrap(l - r); break;
    case TokMul: f.value = wrap(l * r); break;
    case TokOr: f.value = wrap(l | r); break;
    case TokXor: f.value = wrap(l ^ r); break;
    case TokAnd: f.value = wrap(l & r); break;
    case TokShl: f.value = wrap(l << (r & 31)); break;
    case TokShr: f.value = wrap(l >> (r & 31)); break;
    case TokDiv:
    case TokMod:
        if (right == 0) {
            f.ok = false;
            f.error = Message(Msg::DivisionByZero);
            return f;
        }
        // The one quotient that does not fit wraps; its remainder is 0.
        if (left == std::numeric_limits<int32_t>::min() && right == -1) {
            f.value = op == TokDiv ? left : 0;
            return f;
        }
        f.value = op == TokDiv ? left / right : left % right;
        break;
    default:
        f.ok = false;
        f.error = Message(Msg::ConstExpected);
        break;
    }
    return f;
}

} // namespace lumex
