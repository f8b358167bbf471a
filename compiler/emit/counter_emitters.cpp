// Increments and decrements.
#include "compiler/emit/counter_emitters.h"

#include "compiler/emit/asm_text.h"
#include "compiler/emit/bank_emitters.h"
#include "compiler/emit/emit_context.h"
#include "compiler/emit/emit_steps.h"

#include <string>

namespace lumex {

namespace {

// The 16-bit cell whose address is at FSR; with dropPointer the pointer byte itself goes.
void indirect16(EmitContext& cx, std::string_view comment, bool increment, bool dropPointer)
{
    const std::string l = cx.out.NewLocalLabel();
    EmitComment(cx, comment);
    EmitSteps(cx, {"Off", "MOVF _STKPTR, w", "MOVWF _ACCAHI"});
    if (dropPointer)
        EmitStep(cx, "INCF _ACCAHI");
    EmitSteps(cx, {"MOVF _STACK, w", "MOVWF _STKPTR", "INCF _STKPTR"});
    if (increment) {
        EmitStep(cx, "INCF _STACK");
    } else {
        EmitSteps(cx, {"DECF _STACK", "MOVLW 0FFH", "SUBWF _STACK, w"});
    }
    // Only a low byte that wrapped carries into (or borrows from) the high byte.
    cx.out.EmitXPageNearBoundary(l);
    EmitStep(cx, "BTFSS 03h, 2");
    cx.out.EmitOp("GOTO", l);
    EmitSteps(cx, {"DECF _STKPTR", increment ? "INCF _STACK" : "DECF _STACK"});
    EmitLocalLabel(cx, l);
    EmitSteps(cx, {"MOVF _ACCAHI, w", "MOVWF _STKPTR", "On"});
}

void indirect8(EmitContext& cx, std::string_view comment, bool increment, bool dropPointer)
{
    EmitComment(cx, comment);
    EmitSteps(cx, {"Off", "MOVF _STKPTR, w", "MOVWF _ACCAHI"});
    if (dropPointer)
        EmitStep(cx, "INCF _ACCAHI");
    EmitSteps(cx, {"MOVF _STACK, w", "MOVWF _STKPTR", increment ? "INCF _STACK" : "DECF _STACK",
                   "MOVF _ACCAHI, w", "MOVWF _STKPTR", "On"});
}

} // namespace

void EmitInc8(EmitContext& cx, std::string_view name, int32_t address)
{
    EmitComment(cx, "; == inc 8 ==");
    EmitBankSelect(cx, address);
    cx.out.EmitOp("INCF", HexToAsm(name));
    EmitBankRestore(cx, address);
}

void EmitInc16(EmitContext& cx, std::string_view name, int32_t address)
{
    EmitComment(cx, "; == inc 16 ==");
    const std::string n = HexToAsm(name);
    EmitBankSelect(cx, address);
    cx.out.EmitOp("INCF", n + " +1");
    EmitStep(cx, "BTFSC 03h, 2");
    cx.out.EmitOp("INCF", n);
    EmitBankRestore(cx, address);
}

void EmitDec8(EmitContext& cx, std::string_view name, int32_t address)
{
    EmitComment(cx, "; == dec 8 ==");
    EmitBankSelect(cx, address);
    cx.out.EmitOp("DECF", HexToAsm(name));
    EmitBankRestore(cx, address);
}

void EmitDec16(EmitContext& cx, std::string_view name, int32_t address)
{
    EmitComment(cx, "; == dec 16 ==");
    const std::string n = HexToAsm(name);
    EmitBankSelect(cx, address);
    cx.out.EmitOp("DECF", n + " +1");
    EmitStep(cx, "MOVLW 0FFH");
    cx.out.EmitOp("SUBWF", n + " +1, w");
    EmitStep(cx, "BTFSC 03h, 2");
    cx.out.EmitOp("DECF", n);
    EmitBankRestore(cx, address);
}

void EmitIncLocal8(EmitContext& cx)
{
    EmitComment(cx, "; == inc local 8 ==");
    EmitStep(cx, "INCF _STACK");
}

void EmitDecLocal8(EmitContext& cx)
{
    EmitComment(cx, "; == dec local 8 ==");
    EmitStep(cx, "DECF _STACK");
}

void EmitIncLocalInd8(EmitContext& cx)
{
    indirect8(cx, "; == inc local indirect 8 ==", true, false);
}

void EmitDecLocalInd8(EmitContext& cx)
{
    indirect8(cx, "; == dec local indirect 8 ==", false, false);
}

void EmitIncLocalInd16(EmitContext& cx)
{
    indirect16(cx, "; == inc local indirect 16 ==", true, false);
}

void EmitDecLocalInd16(EmitContext& cx)
{
    indirect16(cx, "; == dec local indirect 16 ==", false, false);
}

void EmitIncPtr8(EmitContext& cx)
{
    indirect8(cx, "; == inc pointered 8 ==", true, true);
}

void EmitDecPtr8(EmitContext& cx)
{
    indirect8(cx, "; == dec pointered 8 ==", false, true);
}

void EmitIncPtr16(EmitContext& cx)
{
    indirect16(cx, "; == inc pointered 16 ==", true, true);
}

void EmitDecPtr16(EmitContext& cx)
{
    indirect16(cx, "; == dec pointered 16 ==", false, true);
}

} // namespace lumex
