// INC and DEC of every kind of variable: direct 8-bit and 16-bit variables (with the bank-1
// switch), locals at the cell FSR points at, locals that hold a pointer, and a pointer on the
// stack top (dropped afterwards). 16-bit counters carry into and borrow from the high byte,
// which is stored first.
#pragma once

#include <cstdint>
#include <string_view>

namespace lumex {

struct EmitContext;

// name: the variable's assembler name ("$20" style addresses are converted).
void EmitInc8(EmitContext &cx, std::string_view name, int32_t address);
void EmitInc16(EmitContext &cx, std::string_view name, int32_t address);
void EmitDec8(EmitContext &cx, std::string_view name, int32_t address);
void EmitDec16(EmitContext &cx, std::string_view name, int32_t address);
void EmitIncLocal8(EmitContext &cx);
void EmitDecLocal8(EmitContext &cx);
// The counter at the address the local variable on the stack top holds, counted up or down,
// 8 or 16 bits (wide).
void EmitCountLocalIndirect(EmitContext &cx, bool up, bool wide);
// The counter at the address on the stack top, which is dropped afterwards.
void EmitCountThroughPointer(EmitContext &cx, bool up, bool wide);

} // namespace lumex
