// A small notation for the fixed sequences of the emitters: each step is an instruction text
// with one blank after the mnemonic ("MOVF _ACCAHI, w"), written as an instruction line with
// the mnemonic padded to 10 characters, or one of the words Off (interrupts off), On (the
// restoring pair), Push (the push emitter) and Pop (the stack top popped into W).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace lumex {

struct EmitContext;

void EmitStep(EmitContext& cx, std::string_view step);
void EmitSteps(EmitContext& cx, std::initializer_list<std::string_view> steps);
// The comment line that introduces a piece of code ("; == load var ==").
void EmitComment(EmitContext& cx, std::string_view text);
// A label line without a debug event (local labels of the emitters).
void EmitLocalLabel(EmitContext& cx, std::string_view label);

// The text of a byte value or data address, "0FFh"; of a 16-bit constant, "0FFFFh".
std::string Hex3(int64_t value);
std::string Hex5(int64_t value);

} // namespace lumex
