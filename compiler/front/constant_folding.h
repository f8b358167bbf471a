// The arithmetic of constant expressions: signed 32-bit values that wrap on overflow (computed
// on unsigned values, so no case is undefined). Division and remainder by zero give no value
// and an error text instead of failing.
#pragma once

#include "compiler/front/tokens.h"

#include <cstdint>
#include <string>

namespace lumex {

struct FoldResult {
    bool ok = true;
    int32_t value = 0;
    std::string error; // the message when !ok ("division by zero")
};

// left op right for the operator tokens OR, XOR, AND, "*", DIV, MOD, SHL and SHR. DIV
// truncates towards zero, MOD takes the sign of the left operand; SHL and SHR shift by
// (right and 31), SHR without sign.
FoldResult FoldBinary(Tok op, int32_t left, int32_t right);
// left + right or left - right (sign '+' or '-'), wrapping.
FoldResult FoldBinary(char sign, int32_t left, int32_t right);

} // namespace lumex
