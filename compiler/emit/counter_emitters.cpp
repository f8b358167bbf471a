// Increments and decrements.
#include "compiler/emit/counter_emitters.h"

#include "compiler/emit/asm_text.h"
#include "compiler/emit/bank_emitters.h"
#include "compiler/emit/emit_context.h"

#include <string>

namespace lumex {

namespace {

// The 16-bit cell at FSR counted: its low byte (at FSR + 1), and its high byte when the low
// byte wrapped. FSR moves; the caller restores it.
void countWordAtFsr(EmitContext &cx, bool increment)
{
    const std::string l = cx.out.NewLocalLabel();
    // The high byte comes first in memory, so the low byte is one address up.
    cx.out.EmitOp("INCF", "_STKPTR");
    if (increment) {
        // INCF sets Z exactly when 0FFh wraps to 0, so no separate comparison is needed.
        cx.out.EmitOp("INCF", stackCell);
    } else {
        cx.out.EmitOp("DECF", stackCell);
        // DECF sets Z on reaching 0, not on wrapping, so a borrow is found by comparing with 0FFh.
        // 0100h gives low byte 0FFh and borrows, ending as 00FFh; 0001h gives 0 and does not.
        cx.out.EmitOp("MOVLW", "0FFH");
        cx.out.EmitOp("SUBWF", stackToW);
    }
    // Only a low byte that wrapped carries into (or borrows from) the high byte.
    cx.out.EmitSkipJump("BTFSS", statusZ, l);
    // Moves back to the high byte only after the test, since DECF changes Z itself. FSR therefore
    // ends at either byte, depending on the path.
    cx.out.EmitOp("DECF", "_STKPTR");
    cx.out.EmitOp(increment ? "INCF" : "DECF", stackCell);
    cx.out.EmitLabel(l, false);
}

// The 8- or 16-bit (wide) cell whose address is at FSR; with dropPointer the pointer byte
// itself goes.
void countIndirect(EmitContext &cx, std::string_view comment, bool increment, bool dropPointer,
                   bool wide)
{
    cx.out.AsmLine(comment);
    EmitIntsOff(cx);
    cx.out.EmitMove("_STKPTR", "_ACCAHI");
    // Raising the saved copy pops the pointer byte: the final restore sets FSR one higher, without
    // an extra step on the live stack pointer.
    if (dropPointer)
        cx.out.EmitOp("INCF", "_ACCAHI");
    // FSR is loaded from the cell it points to, so its old value must already be saved.
    cx.out.EmitMove(stackCell, "_STKPTR");
    if (wide)
        countWordAtFsr(cx, increment);
    else
        cx.out.EmitOp(increment ? "INCF" : "DECF", stackCell);
    cx.out.EmitMove("_ACCAHI", "_STKPTR");
    EmitIntsRestore(cx);
}

} // namespace

void EmitInc8(EmitContext &cx, std::string_view name, int32_t address)
{
    cx.out.AsmLine("; == inc 8 ==");
    EmitBankSelect(cx, address);
    cx.out.EmitOp("INCF", HexToAsm(name));
    EmitBankRestore(cx, address);
}

// One bank selection, made from the high byte's address, covers both bytes, so they must lie in
// the same bank.
void EmitInc16(EmitContext &cx, std::string_view name, int32_t address)
{
    cx.out.AsmLine("; == inc 16 ==");
    const std::string n = HexToAsm(name);
    EmitBankSelect(cx, address);
    cx.out.EmitOp("INCF", n + " +1");
    // Skips the high byte unless the low byte wrapped: 01FFh becomes 0200h.
    cx.out.EmitOp("BTFSC", statusZ);
    cx.out.EmitOp("INCF", n);
    EmitBankRestore(cx, address);
}

void EmitDec8(EmitContext &cx, std::string_view name, int32_t address)
{
    cx.out.AsmLine("; == dec 8 ==");
    EmitBankSelect(cx, address);
    cx.out.EmitOp("DECF", HexToAsm(name));
    EmitBankRestore(cx, address);
}

void EmitDec16(EmitContext &cx, std::string_view name, int32_t address)
{
    cx.out.AsmLine("; == dec 16 ==");
    const std::string n = HexToAsm(name);
    EmitBankSelect(cx, address);
    // The low byte is decremented first and then compared with 0FFh to detect the borrow: 0200h
    // becomes 01FFh. The comparison overwrites W.
    cx.out.EmitOp("DECF", n + " +1");
    cx.out.EmitOp("MOVLW", "0FFH");
    cx.out.EmitOp("SUBWF", n + " +1, w");
    cx.out.EmitOp("BTFSC", statusZ);
    cx.out.EmitOp("DECF", n);
    EmitBankRestore(cx, address);
}

// The operand is the cell FSR already points to. FSR does not move, so interrupts can stay on.
void EmitIncLocal8(EmitContext &cx)
{
    cx.out.AsmLine("; == inc local 8 ==");
    cx.out.EmitOp("INCF", stackCell);
}

void EmitDecLocal8(EmitContext &cx)
{
    cx.out.AsmLine("; == dec local 8 ==");
    cx.out.EmitOp("DECF", stackCell);
}

void EmitCountLocalIndirect(EmitContext &cx, bool up, bool wide)
{
    const std::string_view comment =
        wide ? (up ? "; == inc local indirect 16 ==" : "; == dec local indirect 16 ==")
             : (up ? "; == inc local indirect 8 ==" : "; == dec local indirect 8 ==");
    // The pointer byte stays on the stack, so FSR returns to exactly where it was.
    countIndirect(cx, comment, up, false, wide);
}

void EmitCountThroughPointer(EmitContext &cx, bool up, bool wide)
{
    const std::string_view comment =
        wide ? (up ? "; == inc pointered 16 ==" : "; == dec pointered 16 ==")
             : (up ? "; == inc pointered 8 ==" : "; == dec pointered 8 ==");
    // Here the pointer byte is consumed, leaving the stack one byte shorter.
    countIndirect(cx, comment, up, true, wide);
}

} // namespace lumex
