// Push and pop, unary and binary operators, comparisons and their boolean results.
#include "compiler/emit/stack_emitters.h"

#include "compiler/emit/asm_text.h"
#include "compiler/emit/bank_emitters.h"
#include "compiler/emit/call_emitters.h"
#include "compiler/emit/emit_context.h"

#include <string>

namespace lumex {

namespace {

// The comment line, the call of the routine, its used flag.
void libraryOperator(EmitContext& cx, std::string_view comment, std::string_view routine,
                     bool& used)
{
    cx.out.AsmLine(comment);
    used = true;
    cx.out.EmitCall(routine);
}

// FSR below the lowest stack address calls RUNTIMEERR with 0; the program goes on.
void stackCheck(EmitContext& cx)
{
    cx.out.AsmLine("; == Stack check ==");
    const std::string l = cx.out.NewLocalLabel();
    const int32_t lowest = cx.core.Map.StackTop - cx.core.Consts.StackSize + 1;
    cx.out.EmitOp("MOVLW", Hex3(lowest));
    cx.out.EmitOp("SUBWF", "_STKPTR, w");
    cx.out.EmitSkipJump("BTFSC", "03h, 0", l);
    // A push inside a bank-1 access (a 16-bit load) calls RUNTIMEERR in bank 0, where the
    // program's variables are.
    if (cx.bank1Selected)
        cx.out.EmitSelectBank0();
    cx.out.EmitOp("MOVLW", "0h");
    cx.out.EmitCall("RunTimeErr");
    if (cx.bank1Selected)
        cx.out.EmitSelectBank1();
    cx.out.EmitLabel(l, false);
}

// MOVLW first, then the skip on one flag to L, MOVLW second, label L.
void flagToBool(EmitContext& cx, std::string_view comment, std::string_view first,
                std::string_view skip, std::string_view flag, std::string_view second)
{
    cx.out.AsmLine(comment);
    const std::string l = cx.out.NewLocalLabel();
    cx.out.EmitOp("MOVLW", first);
    cx.out.EmitSkipJump(skip, flag, l);
    cx.out.EmitOp("MOVLW", second);
    cx.out.EmitLabel(l, false);
}

} // namespace

void EmitPush8(EmitContext& cx)
{
    cx.out.AsmLine("; == push 8 ==");
    cx.out.EmitPushW();
    if (cx.stackChecks())
        stackCheck(cx);
}

void EmitPush16(EmitContext& cx)
{
    cx.out.AsmLine("; == push 16 ==");
    EmitPush8(cx);
}

void EmitPushNone(EmitContext& cx)
{
    cx.out.AsmLine("; == push none ==");
    cx.out.EmitOp("DECF", "_STKPTR");
}

void EmitPopW(EmitContext& cx)
{
    cx.out.EmitPopW();
}

void EmitPopNone(EmitContext& cx)
{
    cx.out.AsmLine("; == pop none ==");
    cx.out.EmitOp("INCF", "_STKPTR");
}

void EmitClear8(EmitContext& cx)
{
    cx.out.AsmLine("; >>> CLEAR 8 <<<");
    cx.out.EmitOp("CLRW");
}

void EmitSave8(EmitContext& cx, bool interruptsOff)
{
    cx.out.AsmLine("; >>> Save 8 <<<");
    if (interruptsOff)
        EmitIntsOff(cx);
    cx.out.EmitOp("MOVWF", "_ACCAHI");
}

void EmitRestore8(EmitContext& cx, bool interruptsOn)
{
    cx.out.AsmLine("; >>> Restore <<<");
    cx.out.EmitOp("MOVF", "_ACCAHI, w");
    if (interruptsOn)
        EmitIntsRestore(cx);
}

void EmitAbs8(EmitContext& cx)
{
    cx.out.AsmLine("; == ABSbyte ==");
    const std::string l = cx.out.NewLocalLabel();
    cx.out.EmitOp("MOVWF", "_ACCAHI");
    cx.out.EmitSkipJump("BTFSS", "_ACCAHI, 7", l);
    EmitNegate8(cx);
    cx.out.EmitLabel(l, false);
}

void EmitAbs16(EmitContext& cx)
{
    cx.out.AsmLine("; == ABS 16 ==");
    const std::string l = cx.out.NewLocalLabel();
    cx.out.EmitSkipJump("BTFSS", "_STACK, 7", l);
    EmitNegate16(cx);
    cx.out.EmitLabel(l, false);
}

void EmitMakeBool(EmitContext& cx)
{
    cx.out.AsmLine("; == make bool ==");
    const std::string l = cx.out.NewLocalLabel();
    cx.out.EmitOp("IORLW", "0");
    cx.out.EmitOp("BTFSS", "03h, 2");
    cx.out.EmitOp("MOVLW", "0FFh");
    cx.out.EmitLabel(l, false);
}

void EmitNegate8(EmitContext& cx)
{
    cx.out.AsmLine("; == negate ==");
    cx.out.EmitOp("SUBLW", "0");
}

void EmitNegate16(EmitContext& cx)
{
    libraryOperator(cx, "; == negate 16 ==", "_NEG16", cx.library.NEG16);
}

void EmitNot8(EmitContext& cx)
{
    cx.out.AsmLine("; == not it ==");
    cx.out.EmitOp("MOVWF", "_ACCAHI");
    cx.out.EmitOp("COMF", "_ACCAHI, w");
}

void EmitNot16(EmitContext& cx)
{
    cx.out.AsmLine("; == not it 16 ==");
    EmitNot8(cx);
    cx.out.EmitOp("COMF", "_STACK");
}

void EmitSetSigned(EmitContext& cx, bool isSigned)
{
    cx.out.AsmLine("; == set signed ==");
    cx.out.EmitOp(isSigned ? "bsf" : "bcf", "Flags, _SIGN");
}

void EmitPopAdd8(EmitContext& cx)
{
    cx.out.AsmLine("; == pop add ==");
    cx.out.EmitOp("ADDWF", "_STACK, w");
    cx.out.EmitOp("INCF", "_STKPTR");
}

void EmitPopSub8(EmitContext& cx)
{
    cx.out.AsmLine("; == pop sub ==");
    cx.out.EmitOp("SUBWF", "_STACK, w");
    cx.out.EmitOp("INCF", "_STKPTR");
}

void EmitPopAnd8(EmitContext& cx)
{
    cx.out.AsmLine("; == pop and ==");
    cx.out.EmitOp("ANDWF", "_STACK, w");
    cx.out.EmitOp("INCF", "_STKPTR");
}

void EmitPopOr8(EmitContext& cx)
{
    cx.out.AsmLine("; == pop or ==");
    cx.out.EmitOp("IORWF", "_STACK, w");
    cx.out.EmitOp("INCF", "_STKPTR");
}

void EmitPopXor8(EmitContext& cx)
{
    cx.out.AsmLine("; == pop xor ==");
    cx.out.EmitOp("XORWF", "_STACK, w");
    cx.out.EmitOp("INCF", "_STKPTR");
}

void EmitPopAdd16(EmitContext& cx)
{
    libraryOperator(cx, "; == pop add 16 ==", "_ADD16", cx.library.ADD16);
}

void EmitPopSub16(EmitContext& cx)
{
    cx.out.AsmLine("; == pop sub 16 ==");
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
    cx.out.EmitOp("MOVF", "_ACCAHI, w");
}

void EmitPopMod16(EmitContext& cx)
{
    libraryOperator(cx, "; == pop mod 16 ==", "_DIV16", cx.library.DIV16);
    cx.out.EmitOp("movf", "_ACCcHI, w");
    cx.out.EmitOp("movwf", "_STACK");
    cx.out.EmitOp("movf", "_ACCcLO, w");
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
    cx.out.AsmLine("; == pop ror 16 ==");
    cx.library.ROR16 = true;
    cx.out.EmitCall("_ROR16");
}

void EmitPopRol8(EmitContext& cx)
{
    libraryOperator(cx, "; == pop rol ==", "_ROL8", cx.library.ROL8);
}

void EmitPopRol16(EmitContext& cx)
{
    cx.out.AsmLine("; == pop rol 16 ==");
    cx.library.ROL16 = true;
    cx.out.EmitCall("_ROL16");
}

void EmitComp8(EmitContext& cx)
{
    cx.out.AsmLine("; == comp 8 ==");
    cx.out.EmitOp("SUBWF", "_STACK, w");
}

void EmitPopComp8(EmitContext& cx)
{
    cx.out.AsmLine("; == pop comp 8 ==");
    // The increment changes Z; IORLW sets it again from the difference, C stays.
    cx.out.EmitOp("SUBWF", "_STACK, w");
    cx.out.EmitOp("INCF", "_STKPTR");
    cx.out.EmitOp("IORLW", "00");
}

void EmitPopComp16(EmitContext& cx, bool isSigned)
{
    cx.out.AsmLine("; == pop comp 16 ==");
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
    cx.out.EmitOp("MOVWF", "_ACCALO");
    cx.out.EmitPopW();
    cx.out.EmitOp("MOVWF", "_ACCAHI");
    cx.out.EmitPopW();
    cx.out.EmitOp("MOVWF", "_ACCBLO");
    cx.out.EmitPopW();
    cx.out.EmitOp("MOVWF", "_ACCBHI");
    cx.out.EmitOp("MOVF", "_ACCAHI, w");
    cx.out.EmitOp("SUBWF", "_ACCBHI, w");
    // Differing high bytes decide; equal ones leave it to the low bytes.
    cx.out.EmitSkipJump("BTFSS", "03h, 2", l);
    cx.out.EmitOp("MOVF", "_ACCALO, w");
    cx.out.EmitOp("SUBWF", "_ACCBLO, w");
    cx.out.EmitLabel(l, false);
}

void EmitSetEq(EmitContext& cx)
{
    flagToBool(cx, "; == set equ ==", "0FFh", "BTFSC", "03h, 2", "00");
}

void EmitSetNe(EmitContext& cx)
{
    flagToBool(cx, "; == set ne ==", "0FFh", "BTFSS", "03h, 2", "00");
}

void EmitSetGt(EmitContext& cx)
{
    cx.out.AsmLine("; == set gt ==");
    const std::string l = cx.out.NewLocalLabel();
    cx.out.EmitOp("MOVLW", "00");
    cx.out.EmitSkipJump("BTFSC", "03h, 2", l);
    cx.out.EmitOp("BTFSS", "03h, 0");
    cx.out.EmitOp("GOTO", l);
    cx.out.EmitOp("MOVLW", "0FFh");
    cx.out.EmitLabel(l, false);
}

void EmitSetLt(EmitContext& cx)
{
    flagToBool(cx, "; == set lt ==", "00", "BTFSC", "03h, 0", "0FFh");
}

void EmitSetLe(EmitContext& cx)
{
    cx.out.AsmLine("; == set le ==");
    const std::string l = cx.out.NewLocalLabel();
    cx.out.EmitOp("MOVLW", "0FFh");
    cx.out.EmitSkipJump("BTFSC", "03h, 2", l);
    cx.out.EmitOp("BTFSS", "03h, 0");
    cx.out.EmitOp("GOTO", l);
    cx.out.EmitOp("MOVLW", "00");
    cx.out.EmitLabel(l, false);
}

void EmitSetGe(EmitContext& cx)
{
    cx.out.AsmLine("; == set ge ==");
    const std::string l = cx.out.NewLocalLabel();
    cx.out.EmitXPageNearBoundary(l);
    cx.out.EmitOp("MOVLW", "0FFh");
    cx.out.EmitOp("BTFSC", "03h, 0");
    cx.out.EmitOp("GOTO", l);
    cx.out.EmitOp("MOVLW", "00");
    cx.out.EmitLabel(l, false);
}

} // namespace lumex
