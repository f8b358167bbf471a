// The expression parser: one pass of recursive descent without a tree. In code mode every
// level writes its code at once through the expression-stack emitters and leaves the value in
// the working registers (W; a 16-bit value with its high byte on the stack top); in constant
// mode (inside a DEFINE, TYPE, CONST or VAR section) nothing is written and the value is
// folded into ConstValue. Every level returns the type of its value (None after an error).
//
//   expression       = conjunction { ("OR" | "XOR") conjunction }
//   conjunction      = negation { "AND" negation }
//   negation         = [ "NOT" ] relation
//   relation         = simpleExpression [ relop simpleExpression ]
//   simpleExpression = signedFactor mulOps { ("+" | "-") factor mulOps }
//   mulOps           = { ("*" | "DIV" | "MOD" | "SHL" | "SHR" | "ROL" | "ROR") factor
//                      | "IN" setConstructor }
//
// The expected type handed to each level decides the width of literals, of NOT and unary
// minus, and of the multiplicative operators (not the operand types).
#pragma once

#include "compiler/core/type_code.h"

#include <cstdint>
#include <string_view>

namespace lumex {

class CompileSession;

// True while the parser is inside a DEFINE, TYPE, CONST or VAR section or reads a constant
// elsewhere (ReadingConstant); read at each step.
bool IsConstMode(const CompileSession &s);
// True inside a CONST part or while a constant is read elsewhere.
bool InConstPart(const CompileSession &s);

// A full expression; the result is in the working registers (code mode) or ConstValue.
TypeCode Expression(CompileSession &s, TypeCode expectedType);
// The additive level only (array and EEPROM indexes, constant readers of declarations).
TypeCode SimpleExpression(CompileSession &s, TypeCode expectedType);

// Whether the next input is the operator word (a whole identifier, so ANDX is no AND); on
// success the word is consumed and LastOperator set; otherwise nothing is consumed.
bool MatchOperatorWord(CompileSession &s, std::string_view word);

// The constant stack of the folding (33 slots). A push beyond the last slot is the error
// "expression too complex" and keeps the value out; a pop of an empty stack gives 0.
void PushConst(CompileSession &s);
int32_t PopConst(CompileSession &s);
// ConstValue and the constant stack emptied before a constant expression.
void ResetConstState(CompileSession &s);

// Type classes of the expression rules.
constexpr bool IsByteClass(TypeCode t) { return t >= TypeCode::Byte && t <= TypeCode::ByteConst; }
constexpr bool IsWordClass(TypeCode t) { return t >= TypeCode::Word && t <= TypeCode::WordConst; }
constexpr bool IsPointerClass(TypeCode t)
{
    return t >= TypeCode::Pointer && t <= TypeCode::PointerToEnum;
}
constexpr bool IsOrdinalType(TypeCode t) { return t >= TypeCode::Boolean && t <= TypeCode::Array; }

// Stack bookkeeping of code that leaves a value in the registers: a 16-bit value holds one
// stack byte. Widen: an 8-bit value in W becomes 16 bits (high byte 0); Narrow drops the high
// byte of a 16-bit value. Both keep StackDepth in step.
void WidenTo16(CompileSession &s);
void NarrowTo8(CompileSession &s);
// Adds n (may be negative) to the bytes pushed since the routine's entry.
void StackMoved(CompileSession &s, int n);

} // namespace lumex
