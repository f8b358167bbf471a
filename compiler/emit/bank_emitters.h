// The members of the call, interrupt and bank family that depend on the device and the system
// constants: the switch to register bank 1 and back (always bracketed, interrupts off while
// RP0 is set, because the interrupt service runs in bank 0), the call through a procedure
// variable, and SLEEP. The plain calls and the interrupt lines are in call_emitters.h.
#pragma once

#include <cstdint>
#include <string_view>

namespace lumex {

struct EmitContext;

// Interrupts off ("bcf       0Bh, 7") around code that points FSR away from the stack top or
// selects bank 1, and back on ("BTFSC     Flags, IntFlag", "bsf       0Bh, 7") only when the
// program had enabled them. The pairs nest: inside an enclosing pair (a string assignment,
// say) the inner ones write nothing, so the interrupt service cannot run before the
// outermost restore. Every emitter writes its protection through these.
void EmitIntsOff(EmitContext &cx);
void EmitIntsRestore(EmitContext &cx);

// Interrupts off, then "bsf       3, 5              ; Bank 1".
void EmitBank1(EmitContext &cx);
// "bcf       3, 5              ; Bank 0", then interrupts restored.
void EmitBank0(EmitContext &cx);
// For a register at or above the bank-1 boundary: "; == reg is in bank 1 ==" and EmitBank1;
// otherwise nothing. Pass the register address itself (never a packed address and bit).
void EmitBankSelect(EmitContext &cx, int32_t address);
// The closing half: "; == reg was in bank 1 ==" and EmitBank0, or nothing.
void EmitBankRestore(EmitContext &cx, int32_t address);

// Calls the routine whose address the procedure variable holds (low byte at the variable,
// high byte at the next address) through $_INDCALL. variableAddress: the variable's register
// address when it may lie in bank 1 (-1: bank 0).
void EmitIndirectCall(EmitContext &cx, std::string_view variable, int32_t variableAddress = -1);
// SLEEP: the tick interrupt masked around it, the watchdog served before it.
void EmitSleep(EmitContext &cx);

} // namespace lumex
