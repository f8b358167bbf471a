// The expression stack: W and the parameter stack below _STKTOP (FSR points at the top byte).
// An 8-bit value travels in W; a 16-bit value has its high byte on the stack top and its low
// byte in W. A binary operator finds the left operand on the stack and the right one in W,
// pops the left one and leaves the result in W (16-bit: high byte on the stack top). The
// comparisons leave Z (equal) and C (left >= right) for the flag-to-boolean emitters.
// Emitters that call a run-time routine set its used flag.
#pragma once

namespace lumex {

struct EmitContext;

// --- Push and pop ---
// "; == push 8 ==", DECF _STKPTR, MOVWF _STACK, then the stack check when it is on (the check
// changes W and the flags; callers load W again after a push).
void EmitPush8(EmitContext &cx);
// "; == push 16 ==" and the whole of EmitPush8 (the high byte is already on the stack).
void EmitPush16(EmitContext &cx);
void EmitPushNone(EmitContext &cx); // reserves one byte
void EmitPopW(EmitContext &cx);     // no comment line
void EmitPopNone(EmitContext &cx);  // drops one byte

// --- Unary operations ---
void EmitClear8(EmitContext &cx);
void EmitSave8(EmitContext &cx, bool interruptsOff);
void EmitRestore8(EmitContext &cx, bool interruptsOn);
void EmitAbs8(EmitContext &cx);
void EmitAbs16(EmitContext &cx);
void EmitMakeBool(EmitContext &cx);
void EmitNegate8(EmitContext &cx);
void EmitNegate16(EmitContext &cx);
void EmitNot8(EmitContext &cx);
void EmitNot16(EmitContext &cx);
void EmitSetSigned(EmitContext &cx, bool isSigned);

// --- Binary operators ---
// The operators of the expression stack, on bytes or (wide) on 16-bit values.
enum class StackOperator { Add, Sub, And, Or, Xor, Mul, Div, Mod, Shl, Shr, Rol, Ror };
// The left operand popped and combined with the right one, the result in W (wide: its high
// byte on the stack top); SUB is left minus right, DIV and MOD are unsigned (EmitSetSigned
// makes the 16-bit ones signed). ADD, SUB and the logical operators on bytes are written in
// place; the others call their run-time routine.
void EmitPopOperator(EmitContext &cx, StackOperator op, bool wide);

// --- Comparisons and flags to boolean (0 false, 0FFh true) ---
void EmitComp8(EmitContext &cx); // the left operand stays on the stack
void EmitPopComp8(EmitContext &cx);
void EmitPopComp16(EmitContext &cx, bool isSigned);
void EmitSetEq(EmitContext &cx);
void EmitSetNe(EmitContext &cx);
void EmitSetGt(EmitContext &cx);
void EmitSetLt(EmitContext &cx);
void EmitSetLe(EmitContext &cx);
void EmitSetGe(EmitContext &cx);

} // namespace lumex
