// Loads and stores of one value between W (and the expression stack) and its home: a literal,
// a RAM variable addressed directly (with the bank-1 switch when it lies in bank 1), a cell
// reached through FSR (constant address, index, pointer, pointer to pointer), a local or
// parameter at the cell FSR points at. 16-bit variables are stored high byte first; a
// procedure variable holds its routine's low address byte first. Every sequence that points
// FSR away from the stack top runs with interrupts off and puts FSR back.
//
// Names are the variables' assembler names (EQU names) or absolute addresses already in
// assembler form; addresses are passed separately for the bank decision.
#pragma once

#include <cstdint>
#include <string_view>

namespace lumex {

struct EmitContext;

// --- Constants ---
// text: the source literal ("$1F" is converted, decimal and names stay); empty: value as "0FFh".
void EmitLoadConst8(EmitContext &cx, std::string_view text, int32_t value);
// MOVLW t SHR 8, push, MOVLW t (empty text: value as "0FFFFh").
void EmitLoadConst16(EmitContext &cx, std::string_view text, int32_t value);

// --- Accumulator bytes (one instruction each, no comment line) ---
void EmitLoadAccAHi(EmitContext &cx);
void EmitLoadAccALo(EmitContext &cx);
void EmitLoadAccBHi(EmitContext &cx);
void EmitLoadAccBLo(EmitContext &cx);
void EmitLoadAccCHi(EmitContext &cx);
void EmitLoadAccCLo(EmitContext &cx);
void EmitLoadAccDHi(EmitContext &cx);
void EmitLoadAccDLo(EmitContext &cx);
void EmitStoreAccAHi(EmitContext &cx);
void EmitStoreAccALo(EmitContext &cx);
void EmitStoreAccBHi(EmitContext &cx);
void EmitStoreAccBLo(EmitContext &cx);
void EmitStoreAccCHi(EmitContext &cx);
void EmitStoreAccCLo(EmitContext &cx);
void EmitStoreAccDHi(EmitContext &cx);
void EmitStoreAccDLo(EmitContext &cx);
void EmitStoreI2CAdr(EmitContext &cx);
void EmitSetWaitLcd(EmitContext &cx);
void EmitClearWaitLcd(EmitContext &cx);

// --- Direct variables (name text, register address) ---
void EmitLoadVar8(EmitContext &cx, std::string_view name, int32_t address);
void EmitLoadVar16(EmitContext &cx, std::string_view name, int32_t address);
void EmitStore8(EmitContext &cx, std::string_view name, int32_t address);
void EmitStore16(EmitContext &cx, std::string_view name, int32_t address);
// The routine's address into a procedure variable, low byte first. variableAddress: the
// variable's register address when it may lie in bank 1 (-1: bank 0 assumed, as for every
// variable of the DATA area).
void EmitStoreProcAddr(EmitContext &cx, std::string_view routine, std::string_view variable,
                       int32_t variableAddress = -1);

// --- Through FSR ---
// The byte at a constant address (text converted, or the value when the text is empty).
void EmitLoadVarInd8(EmitContext &cx, std::string_view addressText, int32_t address);
void EmitLoadIndexed(EmitContext &cx); // W: element address -> W: element
void EmitLoadPtr8(EmitContext &cx);    // W: pointer -> W: the byte it points at
void EmitLoadPtrPtr8(EmitContext &cx); // the local holds the address of a pointer
void EmitLoadPtr16(EmitContext &cx);   // W: pointer -> the 16-bit value
void EmitLoadPtrPtr16(EmitContext &cx);
// W (or the 16-bit value) where the pointer variable points; pointerAddress as for
// EmitStoreProcAddr (a pointer of bank 1 is read with the bank switch).
void EmitStoreInd8(EmitContext &cx, std::string_view pointer, int32_t pointerAddress = -1);
void EmitStoreInd16(EmitContext &cx, std::string_view pointer, int32_t pointerAddress = -1);

// --- Locals and parameters: the cell FSR points at ---
void EmitStoreLocal(EmitContext &cx);
void EmitLoadLocal(EmitContext &cx);
void EmitLoadLocalInd8(EmitContext &cx); // the local holds a pointer
void EmitLoadLocalInd16(EmitContext &cx);
// W (wide: and the byte below it) stored at the address the local on the stack top holds;
// viaPointer: the local holds the address of a pointer, which is read once more.
void EmitStoreLocalIndirect(EmitContext &cx, bool wide, bool viaPointer);

// A local or parameter that lies `depth` bytes below the stack top (depth bytes were pushed
// after it). Depth 0 is EmitLoadLocal / EmitStoreLocal itself; a deeper cell is reached by
// moving FSR up and back with interrupts off.
void EmitLoadLocalAt(EmitContext &cx, int depth);
void EmitStoreLocalAt(EmitContext &cx, int depth);

} // namespace lumex
