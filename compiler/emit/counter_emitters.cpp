// Increments and decrements.
#include "compiler/emit/counter_emitters.h"

#include "compiler/emit/asm_text.h"
#include "compiler/emit/bank_emitters.h"
#include "compiler/emit/emit_context.h"

#include <string>

namespace lumex {

namespace {

// The 16-bit cell whose address is at FSR; with dropPointer the pointer byte itself goes.
void indirect16(EmitContext &cx, std::string_view comment, bool increment, bool dropPointer)
{
    const std::string l = cx.out.NewLocalLabel();
    cx.out.AsmLine(comment);
    EmitIntsOff(cx);
    cx.out.EmitMove("_STKPTR", "_ACCAHI");
    if (dropPointer)
        cx.out.EmitOp("INCF", "_ACCAHI");
    cx.out.EmitMove(stackCell, "_STKPTR");
    cx.out.EmitOp("INCF", "_STKPTR");
    if (increment) {
        cx.out.EmitOp("INCF", stackCell);
    } else {
        cx.out.EmitOp("DECF", stackCell);
        cx.out.EmitOp("MOVLW", "0FFH");
        cx.out.EmitOp("SUBWF", stackToW);
    }
    // Only a low byte that wrapped carries into (or borrows from) the high byte.
    cx.out.EmitSkipJump("BTFSS", statusZ, l);
    cx.out.EmitOp("DECF", "_STKPTR");
    cx.out.EmitOp(increment ? "INCF" : "DECF", stackCell);
    cx.out.EmitLabel(l, false);
    cx.out.EmitMove("_ACCAHI", "_STKPTR");
    EmitIntsRestore(cx);
}

void indirect8(EmitContext &cx, std::string_view comment, bool increment, bool dropPointer)
{
    cx.out.AsmLine(comment);
    EmitIntsOff(cx);
    cx.out.EmitMove("_STKPTR", "_ACCAHI");
    if (dropPointer)
        cx.out.EmitOp("INCF", "_ACCAHI");
    cx.out.EmitMove(stackCell, "_STKPTR");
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

void EmitInc16(EmitContext &cx, std::string_view name, int32_t address)
{
    cx.out.AsmLine("; == inc 16 ==");
    const std::string n = HexToAsm(name);
    EmitBankSelect(cx, address);
    cx.out.EmitOp("INCF", n + " +1");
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
    cx.out.EmitOp("DECF", n + " +1");
    cx.out.EmitOp("MOVLW", "0FFH");
    cx.out.EmitOp("SUBWF", n + " +1, w");
    cx.out.EmitOp("BTFSC", statusZ);
    cx.out.EmitOp("DECF", n);
    EmitBankRestore(cx, address);
}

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
    if (wide)
        indirect16(cx, up ? "; == inc local indirect 16 ==" : "; == dec local indirect 16 ==", up,
                   false);
    else
        indirect8(cx, up ? "; == inc local indirect 8 ==" : "; == dec local indirect 8 ==", up,
                  false);
}

void EmitCountThroughPointer(EmitContext &cx, bool up, bool wide)
{
    if (wide)
        indirect16(cx, up ? "; == inc pointered 16 ==" : "; == dec pointered 16 ==", up, true);
    else
        indirect8(cx, up ? "; == inc pointered 8 ==" : "; == dec pointered 8 ==", up, true);
}

} // namespace lumex
