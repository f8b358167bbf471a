// Single bits and small sets (INCL, EXCL, TOGGLE, the bit test, SETBIT), ODD and SWAP, and
// CLRWDT. A set is an 8-bit or 16-bit RAM variable; 16-bit variables are stored high byte
// first, so bits 0..7 lie at address + 1 and bits 8..15 at the address.
//
// Constant-bit forms take the packed operand of a bit: address * 65536 + bit number (the
// symbol table's value of a bit variable). Variable-bit forms ("X") take the bit number in W
// and build a one-bit mask in _ACCAHI with a counted rotate loop.
#pragma once

#include <cstdint>
#include <string_view>

namespace lumex {

struct EmitContext;

void EmitIncl8(EmitContext &cx, int32_t packedBit);
void EmitIncl16(EmitContext &cx, int32_t packedBit);
void EmitExcl8(EmitContext &cx, int32_t packedBit);
void EmitExcl16(EmitContext &cx, int32_t packedBit);
void EmitToggle8(EmitContext &cx, int32_t packedBit);
void EmitToggle16(EmitContext &cx, int32_t packedBit);
// Result 0 or 0FFh in W.
void EmitBitTest8(EmitContext &cx, int32_t packedBit);
void EmitBitTest16(EmitContext &cx, int32_t packedBit);

// Bit number in W; name: the variable's assembler name, address: its register address.
void EmitInclX8(EmitContext &cx, std::string_view name, int32_t address);
void EmitInclX16(EmitContext &cx, std::string_view name, int32_t address);
void EmitExclX8(EmitContext &cx, std::string_view name, int32_t address);
void EmitExclX16(EmitContext &cx, std::string_view name, int32_t address);
void EmitToggleX8(EmitContext &cx, std::string_view name, int32_t address);
void EmitToggleX16(EmitContext &cx, std::string_view name, int32_t address);
void EmitBitTestX8(EmitContext &cx, std::string_view name, int32_t address);
void EmitBitTestX16(EmitContext &cx, std::string_view name, int32_t address);

// SETBIT: the bit is set when the value in W is not 0, else cleared. The X forms find the bit
// number on the stack top (popped).
void EmitBitSetReset8(EmitContext &cx, int32_t packedBit);
void EmitBitSetReset16(EmitContext &cx, int32_t packedBit);
void EmitBitSetResetX8(EmitContext &cx, std::string_view name, int32_t address);
void EmitBitSetResetX16(EmitContext &cx, std::string_view name, int32_t address);

// ODD: 0FFh for an odd value, 0 for an even one, in W. The 16-bit form drops the high byte;
// the 8-bit form leaves the stack as it is.
void EmitOdd8(EmitContext &cx);
void EmitOdd16(EmitContext &cx);
// SWAP: the nibbles of W; the two bytes of a 16-bit value.
void EmitSwap8(EmitContext &cx);
void EmitSwap16(EmitContext &cx);

void EmitClrWdt(EmitContext &cx);

} // namespace lumex
