// The data EEPROM (16C84): the EEPROM address is in W; EEADR 09h, EEDATA 08h, EECON1 088h and
// EECON2 089h are written as numbers. 16-bit values are kept high byte first, as in RAM. Every
// access waits for a write in progress to end; a write runs the 55h/0AAh unlock sequence in
// bank 1 with interrupts off.
#pragma once

namespace lumex {

struct EmitContext;

void EmitEepromWait(EmitContext &cx);
// With range checks on: an access (of `width` bytes) that reaches beyond the last EEPROM cell
// calls RUNTIMEERR with 1.
void EmitEepromRangeCheck(EmitContext &cx, int width = 1);
void EmitReadEeprom8(EmitContext &cx);
void EmitReadEeprom16(EmitContext &cx);
void EmitWriteEeprom8(EmitContext &cx);  // value on the stack top, address in W
void EmitWriteEeprom16(EmitContext &cx); // 16-bit value on the stack, address in W

} // namespace lumex
