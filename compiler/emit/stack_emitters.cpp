// Push and pop, unary and binary operators, comparisons and their boolean results.
#include "compiler/emit/stack_emitters.h"

#include "compiler/emit/call_emitters.h"
#include "compiler/emit/emit_context.h"
#include "compiler/emit/emit_steps.h"

#include <string>

namespace lumex {

namespace {

// The comment line, the call of the routine, its used flag.
void libraryOperator(EmitContext& cx, std::string_view comment, std::string_view routine,
                     bool& used)
{
    EmitComment(cx, comment);
    used = true;
    cx.out.EmitCall(routine);
}

// FSR below the lowest stack address calls RUNTIMEERR with 0; the program goes on.
void stackCheck(EmitContext& cx)
{
    EmitComment(cx, "; == Stack check ==");
    const std::string l = cx.out.NewLocalLabel();
    const int32_t lowest = cx.core.Map.StackTop - cx.core.Consts.StackSize + 1;
    cx.out.EmitOp("MOVLW", Hex3(lowest));
    EmitStep(cx, "SUBWF _STKPTR, w");
    cx.out.EmitXPageNearBoundary(l);
    EmitStep(cx, "BTFSC 03h, 0");
    cx.out.EmitOp("GOTO", l);
    // A push inside a bank-1 access (a 16-bit load) calls RUNTIMEERR in bank 0, where the
    // program's variables are.
    if (cx.bank1Selected)
        cx.out.EmitSelectBank0();
    EmitStep(cx, "MOVLW 0h");
    cx.out.EmitCall("RunTimeErr");
    if (cx.bank1Selected)
        cx.out.EmitSelectBank1();
    EmitLocalLabel(cx, l);
}

// MOVLW first, then the skip on one flag to L, MOVLW second, label L.
void flagToBool(EmitContext& cx, std::string_view comment, std::string_view first,
                std::string_view test, std::string_view second)
{
    EmitComment(cx, comment);
    const std::string l = cx.out.NewLocalLabel();
    cx.out.EmitOp("MOVLW", first);
    cx.out.EmitXPageNearBoundary(l);
    EmitStep(cx, test);
    cx.out.EmitOp("GOTO", l);
    cx.out.EmitOp("MOVLW", second);
    EmitLocalLabel(cx, l);
}

} // namespace

void EmitPush8(EmitContext& cx)
{
    EmitComment(cx, "; == push 8 ==");
    EmitSteps(cx, {"DECF _STKPTR", "MOVWF _STACK"});
    if (cx.stackChecks())
        stackCheck(cx);
}

void EmitPush16(EmitContext& cx)
{
    EmitComment(cx, "; == push 16 ==");
    EmitPush8(cx);
}

void EmitPushNone(EmitContext& cx)
{
    EmitComment(cx, "; == push none ==");
    EmitStep(cx, "DECF _STKPTR");
}

void EmitPopW(EmitContext& cx)
{
    EmitSteps(cx, {"MOVF _STACK, w", "INCF _STKPTR"});
}

void EmitPopNone(EmitContext& cx)
{
    EmitComment(cx, "; == pop none ==");
    EmitStep(cx, "INCF _STKPTR");
}

void EmitClear8(EmitContext& cx)
{
    EmitComment(cx, "; >>> CLEAR 8 <<<");
    EmitStep(cx, "CLRW");
}

void EmitSave8(EmitContext& cx, bool interruptsOff)
{
    EmitComment(cx, "; >>> Save 8 <<<");
    if (interruptsOff)
        EmitStep(cx, "Off");
    EmitStep(cx, "MOVWF _ACCAHI");
}

void EmitRestore8(EmitContext& cx, bool interruptsOn)
{
    EmitComment(cx, "; >>> Restore <<<");
    EmitStep(cx, "MOVF _ACCAHI, w");
    if (interruptsOn)
        EmitStep(cx, "On");
}

void EmitAbs8(EmitContext& cx)
{
    EmitComment(cx, "; == ABSbyte ==");
    const std::string l = cx.out.NewLocalLabel();
    EmitStep(cx, "MOVWF _ACCAHI");
    cx.out.EmitXPageNearBoundary(l);
    EmitStep(cx, "BTFSS _ACCAHI, 7");
    cx.out.EmitOp("GOTO", l);
    EmitNegate8(cx);
    EmitLocalLabel(cx, l);
}

void EmitAbs16(EmitContext& cx)
{
    EmitComment(cx, "; == ABS 16 ==");
    const std::string l = cx.out.NewLocalLabel();
    cx.out.EmitXPageNearBoundary(l);
    EmitStep(cx, "BTFSS _STACK, 7");
    cx.out.EmitOp("GOTO", l);
    EmitNegate16(cx);
    EmitLocalLabel(cx, l);
}

void EmitMakeBool(EmitContext& cx)
{
    EmitComment(cx, "; == make bool ==");
    const std::string l = cx.out.NewLocalLabel();
    EmitSteps(cx, {"IORLW 0", "BTFSS 03h, 2", "MOVLW 0FFh"});
    EmitLocalLabel(cx, l);
}

void EmitNegate8(EmitContext& cx)
{
    EmitComment(cx, "; == negate ==");
    EmitStep(cx, "SUBLW 0");
}

void EmitNegate16(EmitContext& cx)
{
    libraryOperator(cx, "; == negate 16 ==", "_NEG16", cx.library.NEG16);
}

void EmitNot8(EmitContext& cx)
{
    EmitComment(cx, "; == not it ==");
    EmitSteps(cx, {"MOVWF _ACCAHI", "COMF _ACCAHI, w"});
}

void EmitNot16(EmitContext& cx)
{
    EmitComment(cx, "; == not it 16 ==");
    EmitNot8(cx);
    EmitStep(cx, "COMF _STACK");
}

void EmitSetSigned(EmitContext& cx, bool isSigned)
{
    EmitComment(cx, "; == set signed ==");
    EmitStep(cx, isSigned ? "bsf Flags, _SIGN" : "bcf Flags, _SIGN");
}

void EmitPopAdd8(EmitContext& cx)
{
    EmitComment(cx, "; == pop add ==");
    EmitSteps(cx, {"ADDWF _STACK, w", "INCF _STKPTR"});
}

void EmitPopSub8(EmitContext& cx)
{
    EmitComment(cx, "; == pop sub ==");
    EmitSteps(cx, {"SUBWF _STACK, w", "INCF _STKPTR"});
}

void EmitPopAnd8(EmitContext& cx)
{
    EmitComment(cx, "; == pop and ==");
    EmitSteps(cx, {"ANDWF _STACK, w", "INCF _STKPTR"});
}

void EmitPopOr8(EmitContext& cx)
{
    EmitComment(cx, "; == pop or ==");
    EmitSteps(cx, {"IORWF _STACK, w", "INCF _STKPTR"});
}

void EmitPopXor8(EmitContext& cx)
{
    EmitComment(cx, "; == pop xor ==");
    EmitSteps(cx, {"XORWF _STACK, w", "INCF _STKPTR"});
}

void EmitPopAdd16(EmitContext& cx)
{
    libraryOperator(cx, "; == pop add 16 ==", "_ADD16", cx.library.ADD16);
}

void EmitPopSub16(EmitContext& cx)
{
    EmitComment(cx, "; == pop sub 16 ==");
    EmitNegate16(cx);
    cx.library.ADD16 = true;
    cx.out.EmitCall("_ADD16");
}

void EmitPopMul8(EmitContext& cx)
{
    libraryOperator(cx, "; == pop mul 8 == ", "_MUL8", cx.library.MUL8);
}

void EmitPopMul16(EmitContext& cx)
{
    libraryOperator(cx, "; == pop mul 16 ==", "_MUL16", cx.library.MUL16);
}

void EmitPopDiv8(EmitContext& cx)
{
    libraryOperator(cx, "; == pop div 8 ==", "_DIV8", cx.library.DIV8);
}

void EmitPopDiv16(EmitContext& cx)
{
    libraryOperator(cx, "; == pop div 16 ==", "_DIV16", cx.library.DIV16);
}

void EmitPopMod8(EmitContext& cx)
{
    libraryOperator(cx, "; == pop mod 8 ==", "_DIV8", cx.library.DIV8);
    EmitStep(cx, "MOVF _ACCAHI, w");
}

void EmitPopMod16(EmitContext& cx)
{
    libraryOperator(cx, "; == pop mod 16 ==", "_DIV16", cx.library.DIV16);
    EmitSteps(cx, {"movf _ACCcHI, w", "movwf _STACK", "movf _ACCcLO, w"});
}

void EmitPopAnd16(EmitContext& cx)
{
    libraryOperator(cx, "; == pop and 16 ==", "_AND16", cx.library.AND16);
}

void EmitPopOr16(EmitContext& cx)
{
    libraryOperator(cx, "; == pop or 16 ==", "_OR16", cx.library.OR16);
}

void EmitPopXor16(EmitContext& cx)
{
    libraryOperator(cx, "; == pop xor 16 ==", "_XOR16", cx.library.XOR16);
}

void EmitPopShl8(EmitContext& cx)
{
    libraryOperator(cx, "; == pop shl  ==", "_SHL8", cx.library.SHL8);
}

void EmitPopShl16(EmitContext& cx)
{
    libraryOperator(cx, "; == pop shl 16 ==", "_SHL16", cx.library.SHL16);
}

void EmitPopShr8(EmitContext& cx)
{
    libraryOperator(cx, "; == pop shr ==", "_SHR8", cx.library.SHR8);
}

void EmitPopShr16(EmitContext& cx)
{
    libraryOperator(cx, "; == pop shr 16 ==", "_SHR16", cx.library.SHR16);
}

void EmitPopRor8(EmitContext& cx)
{
    libraryOperator(cx, "; == pop ror ==", "_ROR8", cx.library.ROR8);
}

void EmitPopRor16(EmitContext& cx)
{
    EmitComment(cx, "; == pop ror 16 ==");
    cx.library.ROR16 = true;
    cx.out.EmitCall("_ROR16");
}

void EmitPopRol8(EmitContext& cx)
{
    libraryOperator(cx, "; == pop rol ==", "_ROL8", cx.library.ROL8);
}

void EmitPopRol16(EmitContext& cx)
{
    EmitComment(cx, "; == pop rol 16 ==");
    cx.library.ROL16 = true;
    cx.out.EmitCall("_ROL16");
}

void EmitComp8(EmitContext& cx)
{
    EmitComment(cx, "; == comp 8 ==");
    EmitStep(cx, "SUBWF _STACK, w");
}

void EmitPopComp8(EmitContext& cx)
{
    EmitComment(cx, "; == pop comp 8 ==");
    // The increment changes Z; IORLW sets it again from the difference, C stays.
    EmitSteps(cx, {"SUBWF _STACK, w", "INCF _STKPTR", "IORLW 00"});
}

void EmitPopComp16(EmitContext& cx, bool isSigned)
{
    EmitComment(cx, "; == pop comp 16 ==");
    if (isSigned) {
        EmitSetSigned(cx, true);
        cx.library.ADD16 = true;
        cx.library.COMP16 = true;
        EmitNegate16(cx);
        cx.out.EmitCall("_ADD16");
        cx.out.EmitCall("_COMP16");
        return;
    }
    const std::string l = cx.out.NewLocalLabel();
    EmitSteps(cx, {"MOVWF _ACCALO",
                   "MOVF _STACK, w", "INCF _STKPTR", "MOVWF _ACCAHI",
                   "MOVF _STACK, w", "INCF _STKPTR", "MOVWF _ACCBLO",
                   "MOVF _STACK, w", "INCF _STKPTR", "MOVWF _ACCBHI",
                   "MOVF _ACCAHI, w", "SUBWF _ACCBHI, w"});
    // Differing high bytes decide; equal ones leave it to the low bytes.
    cx.out.EmitXPageNearBoundary(l);
    EmitStep(cx, "BTFSS 03h, 2");
    cx.out.EmitOp("GOTO", l);
    EmitSteps(cx, {"MOVF _ACCALO, w", "SUBWF _ACCBLO, w"});
    EmitLocalLabel(cx, l);
}

void EmitSetEq(EmitContext& cx)
{
    flagToBool(cx, "; == set equ ==", "0FFh", "BTFSC 03h, 2", "00");
}

void EmitSetNe(EmitContext& cx)
{
    flagToBool(cx, "; == set ne ==", "0FFh", "BTFSS 03h, 2", "00");
}

void EmitSetGt(EmitContext& cx)
{
    EmitComment(cx, "; == set gt ==");
    const std::string l = cx.out.NewLocalLabel();
    cx.out.EmitOp("MOVLW", "00");
    cx.out.EmitXPageNearBoundary(l);
    EmitStep(cx, "BTFSC 03h, 2");
    cx.out.EmitOp("GOTO", l);
    EmitStep(cx, "BTFSS 03h, 0");
    cx.out.EmitOp("GOTO", l);
    cx.out.EmitOp("MOVLW", "0FFh");
    EmitLocalLabel(cx, l);
}

void EmitSetLt(EmitContext& cx)
{
    flagToBool(cx, "; == set lt ==", "00", "BTFSC 03h, 0", "0FFh");
}

void EmitSetLe(EmitContext& cx)
{
    EmitComment(cx, "; == set le ==");
    const std::string l = cx.out.NewLocalLabel();
    cx.out.EmitOp("MOVLW", "0FFh");
    cx.out.EmitXPageNearBoundary(l);
    EmitStep(cx, "BTFSC 03h, 2");
    cx.out.EmitOp("GOTO", l);
    EmitStep(cx, "BTFSS 03h, 0");
    cx.out.EmitOp("GOTO", l);
    cx.out.EmitOp("MOVLW", "00");
    EmitLocalLabel(cx, l);
}

void EmitSetGe(EmitContext& cx)
{
    EmitComment(cx, "; == set ge ==");
    const std::string l = cx.out.NewLocalLabel();
    cx.out.EmitXPageNearBoundary(l);
    cx.out.EmitOp("MOVLW", "0FFh");
    EmitStep(cx, "BTFSC 03h, 0");
    cx.out.EmitOp("GOTO", l);
    cx.out.EmitOp("MOVLW", "00");
    EmitLocalLabel(cx, l);
}

} // namespace lumex
