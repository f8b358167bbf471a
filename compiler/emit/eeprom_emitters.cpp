// Data EEPROM reads and writes.
#include "compiler/emit/eeprom_emitters.h"

#include "compiler/emit/asm_text.h"
#include "compiler/emit/bank_emitters.h"
#include "compiler/emit/bit_set_emitters.h"
#include "compiler/emit/call_emitters.h"
#include "compiler/emit/emit_context.h"
#include "compiler/emit/stack_emitters.h"

#include <string>

namespace lumex {

namespace {

// Needs bank 1 selected and bit 2 of 088h (write enable) already set by the caller. The chip
// accepts the write only when 55h, 0AAh and the set of bit 1 follow each other directly, so no
// instruction may come between them. Overwrites W.
void unlockAndWrite(EmitContext &cx)
{
    cx.out.EmitOp("MOVLW", "055h");
    cx.out.EmitOp("MOVWF", "089h");
    cx.out.EmitOp("MOVLW", "0AAh");
    cx.out.EmitOp("MOVWF", "089h");
    cx.out.EmitOp("bsf", "088h, 1");
}

// Expects the cell address in 09h already. The read is started in bank 1, but the data register is
// in bank 0, hence the switch back before W is loaded.
void readCell(EmitContext &cx)
{
    EmitBank1(cx);
    cx.out.EmitOp("bsf", "88h, 0");
    EmitBank0(cx);
    cx.out.EmitOp("MOVF", "08, w");
}

} // namespace

// The address stays in W across the loop: callers store W to 09h only afterwards, so nothing
// written here may change W. Ends with bank 0 selected.
void EmitEepromWait(EmitContext &cx)
{
    const std::string l1 = cx.out.NewLocalLabel();
    const std::string l2 = cx.out.NewLocalLabel();
    cx.out.EmitLabel(l1, false);
    // A write can keep the loop turning for a long time, so the watchdog is cleared on each pass.
    if (cx.core.Device.WatchdogOn)
        EmitClrWdt(cx);
    EmitBank1(cx);
    cx.out.EmitSkipJump("BTFSS", "088h, 1", l2); // WR clear: no write in progress
    EmitBank0(cx);
    cx.out.EmitOp("NOP");
    cx.out.EmitJump(l1);
    cx.out.EmitLabel(l2, false);
    EmitBank0(cx);
}

void EmitEepromRangeCheck(EmitContext &cx, int width)
{
    if (!cx.rangeChecks())
        return;
    cx.out.AsmLine("; == Range check ==");
    const std::string l = cx.out.NewLocalLabel();
    // SUBLW overwrites W, so the address is parked here.
    cx.out.EmitOp("MOVWF", "_ACCBHI");
    // The last address the access may start at: a word needs its second cell inside too.
    cx.out.EmitOp("SUBLW", Hex3(cx.core.Device.EepromEnd - (width - 1)));
    // Carry set means no borrow. With a last cell of 3Fh and width 2 the limit is 3Eh: address 3Eh
    // passes, 3Fh borrows and reports error 1.
    cx.out.EmitSkipJump("BTFSC", statusC, l);
    cx.out.EmitOp("MOVLW", "01h");
    cx.out.EmitCall("RunTimeErr");
    cx.out.EmitLabel(l, false);
    cx.out.EmitOp("MOVF", "_ACCBHI, w");
}

void EmitReadEeprom8(EmitContext &cx)
{
    cx.out.AsmLine("; == read EEprom 8 ==");
    EmitEepromRangeCheck(cx);
    EmitEepromWait(cx);
    cx.out.EmitOp("MOVWF", "09h");
    readCell(cx);
}

void EmitReadEeprom16(EmitContext &cx)
{
    cx.out.AsmLine("; == read EEprom 16 ==");
    EmitEepromRangeCheck(cx, 2);
    EmitEepromWait(cx);
    cx.out.EmitOp("MOVWF", "09h");
    readCell(cx);
    // The high byte goes on the stack and the low byte from the next cell stays in W.
    EmitPush8(cx);
    cx.out.EmitOp("INCF", "09h");
    readCell(cx);
}

void EmitWriteEeprom8(EmitContext &cx)
{
    cx.out.AsmLine("; == write EEprom 8 ==");
    EmitEepromRangeCheck(cx);
    EmitEepromWait(cx);
    cx.out.EmitOp("MOVWF", "09h");
    // The pop overwrites W, so the address has to be in 09h before it.
    EmitPopW(cx);
    cx.out.EmitOp("MOVWF", "008h");
    EmitBank1(cx);
    cx.out.EmitOp("bsf", "088h, 2");
    unlockAndWrite(cx);
    cx.out.EmitOp("bcf", "088h, 2");
    EmitBank0(cx);
}

void EmitWriteEeprom16(EmitContext &cx)
{
    cx.out.AsmLine("; == write EEprom 16 ==");
    EmitEepromRangeCheck(cx, 2);
    EmitEepromWait(cx);
    // The low byte (stack top) goes to address + 1 first, then the high byte to the address.
    cx.out.EmitOp("MOVWF", "009h");
    cx.out.EmitOp("INCF", "009h");
    EmitPopW(cx);
    cx.out.EmitOp("MOVWF", "008h");
    EmitBank1(cx);
    cx.out.EmitOp("bsf", "088h, 2");
    unlockAndWrite(cx);
    // The second byte may be set up only when the first write has ended. The wait also brings back
    // bank 0, where 008h and 009h are reached. Write enable stays set for both bytes.
    EmitEepromWait(cx);
    EmitPopW(cx);
    cx.out.EmitOp("MOVWF", "008h");
    cx.out.EmitOp("DECF", "009h");
    EmitBank1(cx);
    unlockAndWrite(cx);
    cx.out.EmitOp("bcf", "088h, 2");
    EmitBank0(cx);
}

} // namespace lumex
