// Constant, accumulator, direct, indirect and local loads and stores.
#include "compiler/emit/load_store_emitters.h"

#include "compiler/emit/asm_text.h"
#include "compiler/emit/bank_emitters.h"
#include "compiler/emit/emit_context.h"
#include "compiler/emit/emit_steps.h"

#include <string>

namespace lumex {

namespace {

std::string literalText(std::string_view text, int32_t value, int digits)
{
    return text.empty() ? AsmHex(value, digits) : HexToAsm(text);
}

// MOVF pointer, w; a pointer variable of bank 1 is read with the bank switch around it.
void loadPointer(EmitContext& cx, std::string_view pointer, int32_t address)
{
    if (address >= 0)
        EmitBankSelect(cx, address);
    cx.out.EmitOp("MOVF", std::string(pointer) + ", w");
    if (address >= 0)
        EmitBankRestore(cx, address);
}

} // namespace

void EmitLoadConst8(EmitContext& cx, std::string_view text, int32_t value)
{
    EmitComment(cx, "; == load const 8 ==");
    cx.out.EmitOp("MOVLW", literalText(text, value, 3));
}

void EmitLoadConst16(EmitContext& cx, std::string_view text, int32_t value)
{
    EmitComment(cx, "; == load const16 ==");
    // The assembler keeps the low 8 bits of a literal: the stack gets the high byte.
    const std::string t = literalText(text, value, 5);
    cx.out.EmitOp("MOVLW", t + " SHR 8");
    EmitStep(cx, "Push");
    cx.out.EmitOp("MOVLW", t);
}

void EmitLoadAccAHi(EmitContext& cx) { EmitStep(cx, "MOVF _ACCAHI, w"); }
void EmitLoadAccALo(EmitContext& cx) { EmitStep(cx, "MOVF _ACCALO, w"); }
void EmitLoadAccBHi(EmitContext& cx) { EmitStep(cx, "MOVF _ACCBHI, w"); }
void EmitLoadAccBLo(EmitContext& cx) { EmitStep(cx, "MOVF _ACCBLO, w"); }
void EmitLoadAccCHi(EmitContext& cx) { EmitStep(cx, "MOVF _ACCCHI, w"); }
void EmitLoadAccCLo(EmitContext& cx) { EmitStep(cx, "MOVF _ACCCLO, w"); }
void EmitLoadAccDHi(EmitContext& cx) { EmitStep(cx, "MOVF _ACCDHI, w"); }
void EmitLoadAccDLo(EmitContext& cx) { EmitStep(cx, "MOVF _ACCDLO, w"); }
void EmitStoreAccAHi(EmitContext& cx) { EmitStep(cx, "MOVWF _ACCAHI"); }
void EmitStoreAccALo(EmitContext& cx) { EmitStep(cx, "MOVWF _ACCALO"); }
void EmitStoreAccBHi(EmitContext& cx) { EmitStep(cx, "MOVWF _ACCBHI"); }
void EmitStoreAccBLo(EmitContext& cx) { EmitStep(cx, "MOVWF _ACCBLO"); }
void EmitStoreAccCHi(EmitContext& cx) { EmitStep(cx, "MOVWF _ACCCHI"); }
void EmitStoreAccCLo(EmitContext& cx) { EmitStep(cx, "MOVWF _ACCCLO"); }
void EmitStoreAccDHi(EmitContext& cx) { EmitStep(cx, "MOVWF _ACCDHI"); }
void EmitStoreAccDLo(EmitContext& cx) { EmitStep(cx, "MOVWF _ACCDLO"); }
void EmitStoreI2CAdr(EmitContext& cx) { EmitStep(cx, "MOVWF _I2CADR"); }
void EmitSetWaitLcd(EmitContext& cx) { EmitStep(cx, "BSF FLAGS, _WAITLCD"); }
void EmitClearWaitLcd(EmitContext& cx) { EmitStep(cx, "BCF FLAGS, _WAITLCD"); }

void EmitLoadVar8(EmitContext& cx, std::string_view name, int32_t address)
{
    EmitComment(cx, "; == load var ==");
    EmitBankSelect(cx, address);
    cx.out.EmitOp("MOVF", std::string(name) + ", w");
    EmitBankRestore(cx, address);
}

void EmitLoadVar16(EmitContext& cx, std::string_view name, int32_t address)
{
    EmitComment(cx, "; == load var16 ==");
    EmitBankSelect(cx, address);
    cx.out.EmitOp("MOVF", std::string(name) + ", w");
    EmitStep(cx, "Push");
    cx.out.EmitOp("MOVF", std::string(name) + "+1, w");
    EmitBankRestore(cx, address);
}

void EmitStore8(EmitContext& cx, std::string_view name, int32_t address)
{
    EmitComment(cx, "; == store ==");
    EmitBankSelect(cx, address);
    cx.out.EmitOp("MOVWF", name);
    EmitBankRestore(cx, address);
}

void EmitStore16(EmitContext& cx, std::string_view name, int32_t address)
{
    EmitComment(cx, "; == store 16 ==");
    EmitBankSelect(cx, address);
    cx.out.EmitOp("MOVWF", std::string(name) + "+1");
    EmitStep(cx, "Pop");
    cx.out.EmitOp("MOVWF", name);
    EmitBankRestore(cx, address);
}

void EmitStoreProcAddr(EmitContext& cx, std::string_view routine, std::string_view variable,
                       int32_t variableAddress)
{
    EmitComment(cx, "; == store Adr of a procedure ==");
    if (variableAddress >= 0)
        EmitBankSelect(cx, variableAddress);
    cx.out.EmitOp("MOVLW", routine);
    cx.out.EmitOp("MOVWF", variable);
    cx.out.EmitOp("MOVLW", std::string(routine) + " SHR 8");
    cx.out.EmitOp("MOVWF", std::string(variable) + " +1");
    if (variableAddress >= 0)
        EmitBankRestore(cx, variableAddress);
}

void EmitLoadVarInd8(EmitContext& cx, std::string_view addressText, int32_t address)
{
    EmitComment(cx, "; == loadvar ind 8 ==");
    EmitSteps(cx, {"Off", "MOVF _STKPTR, w", "MOVWF _ACCAHI"});
    cx.out.EmitOp("MOVLW", literalText(addressText, address, 3));
    EmitSteps(cx, {"MOVWF _STKPTR", "MOVF _STACK, w", "MOVWF _ACCALO", "MOVF _ACCAHI, w",
                   "MOVWF _STKPTR", "MOVF _ACCALO, w", "On"});
}

void EmitLoadIndexed(EmitContext& cx)
{
    EmitComment(cx, "; == loadvar string/array[x] ==");
    EmitSteps(cx, {"MOVWF _ACCBHI", "Off", "MOVF _STKPTR, w", "MOVWF _ACCAHI", "MOVF _ACCBHI, w",
                   "MOVWF _STKPTR", "MOVF _STACK, w", "MOVWF _ACCALO", "MOVF _ACCAHI, w",
                   "MOVWF _STKPTR", "MOVF _ACCALO, w", "On"});
}

void EmitLoadPtr8(EmitContext& cx)
{
    EmitComment(cx, "; == var^ ind ==");
    EmitSteps(cx, {"Off", "MOVWF _ACCALO", "MOVF _STKPTR, w", "MOVWF _ACCAHI", "MOVF _ACCALO, w",
                   "MOVWF _STKPTR", "MOVF _STACK, w", "MOVWF _ACCALO", "MOVF _ACCAHI, w",
                   "MOVWF _STKPTR", "On", "MOVF _ACCALO, w"});
}

void EmitLoadPtrPtr8(EmitContext& cx)
{
    EmitComment(cx, "; == var^var^ ind ==");
    EmitStep(cx, "Off");
    EmitLoadLocal(cx);
    EmitSteps(cx, {"MOVWF _ACCALO", "MOVF _STKPTR, w", "MOVWF _ACCAHI", "MOVF _ACCALO, w",
                   "MOVWF _STKPTR", "MOVF _STACK, w", "MOVWF _STKPTR", "MOVF _STACK, w",
                   "MOVWF _ACCALO", "MOVF _ACCAHI, w", "MOVWF _STKPTR", "On",
                   "MOVF _ACCALO, w"});
}

void EmitLoadPtr16(EmitContext& cx)
{
    EmitComment(cx, "; == var^ ind16 ==");
    EmitSteps(cx, {"Off", "MOVWF _ACCALO", "MOVF _STKPTR, w", "MOVWF _ACCAHI", "MOVF _ACCALO, w",
                   "MOVWF _STKPTR", "MOVF _STACK, w", "MOVWF _ACCBHI", "INCF _STKPTR",
                   "MOVF _STACK, w", "MOVWF _ACCBLO", "MOVF _ACCAHI, w", "MOVWF _STKPTR",
                   "MOVF _ACCBHI, w", "Push", "MOVF _ACCBLO, w", "On"});
}

void EmitLoadPtrPtr16(EmitContext& cx)
{
    EmitComment(cx, "; == var^var^ ind16 ==");
    EmitStep(cx, "Off");
    EmitLoadLocal(cx);
    EmitSteps(cx, {"MOVWF _ACCALO", "MOVF _STKPTR, w", "MOVWF _ACCAHI", "MOVF _ACCALO, w",
                   "MOVWF _STKPTR", "MOVF _STACK, w", "MOVWF _STKPTR", "MOVF _STACK, w",
                   "MOVWF _ACCBHI", "INCF _STKPTR", "MOVF _STACK, w", "MOVWF _ACCBLO",
                   "MOVF _ACCAHI, w", "MOVWF _STKPTR", "MOVF _ACCBHI, w", "Push",
                   "MOVF _ACCBLO, w", "On"});
}

void EmitStoreInd8(EmitContext& cx, std::string_view pointer, int32_t pointerAddress)
{
    EmitComment(cx, "; == store ind ==");
    EmitSteps(cx, {"Off", "MOVWF _ACCALO", "MOVF _STKPTR, w", "MOVWF _ACCAHI"});
    loadPointer(cx, pointer, pointerAddress);
    EmitSteps(cx, {"MOVWF _STKPTR", "MOVF _ACCALO, w", "MOVWF _STACK", "MOVF _ACCAHI, w",
                   "MOVWF _STKPTR", "On"});
}

void EmitStoreInd16(EmitContext& cx, std::string_view pointer, int32_t pointerAddress)
{
    EmitComment(cx, "; == store ind 16 ==");
    EmitSteps(cx, {"Off", "MOVWF _ACCALO", "Pop", "MOVWF _ACCAHI", "MOVF _STKPTR, w",
                   "MOVWF _ACCBHI"});
    loadPointer(cx, pointer, pointerAddress);
    EmitSteps(cx, {"MOVWF _STKPTR", "MOVF _ACCAHI, w", "MOVWF _STACK", "INCF _STKPTR",
                   "MOVF _ACCALO, w", "MOVWF _STACK", "MOVF _ACCBHI, w", "MOVWF _STKPTR",
                   "On"});
}

void EmitStoreLocal(EmitContext& cx)
{
    EmitComment(cx, "; == store local ==");
    EmitStep(cx, "MOVWF _STACK");
}

void EmitLoadLocal(EmitContext& cx)
{
    EmitComment(cx, "; == load local var ==");
    EmitStep(cx, "MOVF _STACK, w");
}

void EmitLoadLocalInd8(EmitContext& cx)
{
    EmitComment(cx, "; == load ind local var8 ==");
    EmitSteps(cx, {"Off", "MOVF _STACK, w", "MOVWF _ACCBHI", "MOVF _STKPTR, w", "MOVWF _ACCAHI",
                   "MOVF _ACCBHI, w", "MOVWF _STKPTR", "MOVF _STACK, w", "MOVWF _ACCALO",
                   "MOVF _ACCAHI, w", "MOVWF _STKPTR", "MOVF _ACCALO, w", "On"});
}

void EmitLoadLocalInd16(EmitContext& cx)
{
    EmitComment(cx, "; == load ind local var16 ==");
    EmitSteps(cx, {"Off", "MOVF _STACK, w", "MOVWF _ACCALO", "MOVF _STKPTR, w", "MOVWF _ACCAHI",
                   "MOVF _ACCALO, w", "MOVWF _STKPTR", "MOVF _STACK, w", "MOVWF _ACCBHI",
                   "INCF _STKPTR", "MOVF _STACK, w", "MOVWF _ACCBLO", "MOVF _ACCAHI, w",
                   "MOVWF _STKPTR", "MOVF _ACCBHI, w", "Push", "MOVF _ACCBLO, w", "On"});
}

void EmitStoreLocalInd8(EmitContext& cx)
{
    EmitComment(cx, "; == store local ind8 ==");
    EmitSteps(cx, {"Off", "MOVWF _ACCALO", "MOVF _STACK, w", "MOVWF _ACCBHI", "MOVF _STKPTR, w",
                   "MOVWF _ACCAHI", "MOVF _ACCBHI, w", "MOVWF _STKPTR", "MOVF _ACCALO, w",
                   "MOVWF _STACK", "MOVF _ACCAHI, w", "MOVWF _STKPTR", "On"});
}

void EmitStoreLocalPtr8(EmitContext& cx)
{
    EmitComment(cx, "; == store local ptr^ ind8 ==");
    EmitSteps(cx, {"Off", "MOVWF _ACCALO", "MOVF _STACK, w", "MOVWF _ACCBHI", "MOVF _STKPTR, w",
                   "MOVWF _ACCAHI", "MOVF _ACCBHI, w", "MOVWF _STKPTR", "MOVF _STACK, w",
                   "MOVWF _STKPTR", "MOVF _ACCALO, w", "MOVWF _STACK", "MOVF _ACCAHI, w",
                   "MOVWF _STKPTR", "On"});
}

void EmitStoreLocalInd16(EmitContext& cx)
{
    EmitComment(cx, "; == store local ind16 ==");
    EmitSteps(cx, {"Off", "MOVWF _ACCALO", "Pop", "MOVWF _ACCAHI", "MOVF _STACK, w",
                   "MOVWF _ACCBHI", "MOVF _STKPTR, w", "MOVWF _ACCBLO", "MOVF _ACCBHI, w",
                   "MOVWF _STKPTR", "MOVF _ACCAHI, w", "MOVWF _STACK", "INCF _STKPTR",
                   "MOVF _ACCALO, w", "MOVWF _STACK", "MOVF _ACCBLO, w", "MOVWF _STKPTR",
                   "On"});
}

void EmitStoreLocalPtr16(EmitContext& cx)
{
    EmitComment(cx, "; == store local ptr^ ind16 ==");
    EmitSteps(cx, {"Off", "MOVWF _ACCALO", "Pop", "MOVWF _ACCAHI", "MOVF _STACK, w",
                   "MOVWF _ACCBHI", "MOVF _STKPTR, w", "MOVWF _ACCBLO", "MOVF _ACCBHI, w",
                   "MOVWF _STKPTR", "MOVF _STACK, w", "MOVWF _STKPTR", "MOVF _ACCAHI, w",
                   "MOVWF _STACK", "INCF _STKPTR", "MOVF _ACCALO, w", "MOVWF _STACK",
                   "MOVF _ACCBLO, w", "MOVWF _STKPTR", "On"});
}

namespace {

// FSR moved up to the cell `depth` bytes below the top, the access, FSR moved back; the
// interrupt service would push onto the live bytes above it, so interrupts stay off.
void accessLocalAt(EmitContext& cx, int depth, std::string_view access)
{
    EmitStep(cx, "Off");
    for (int i = 0; i < depth; ++i)
        EmitStep(cx, "INCF _STKPTR");
    EmitStep(cx, access);
    for (int i = 0; i < depth; ++i)
        EmitStep(cx, "DECF _STKPTR");
    EmitStep(cx, "On");
}

} // namespace

void EmitLoadLocalAt(EmitContext& cx, int depth)
{
    if (depth <= 0) {
        EmitLoadLocal(cx);
        return;
    }
    EmitComment(cx, "; == load local var ==");
    accessLocalAt(cx, depth, "MOVF _STACK, w");
}

void EmitStoreLocalAt(EmitContext& cx, int depth)
{
    if (depth <= 0) {
        EmitStoreLocal(cx);
        return;
    }
    EmitComment(cx, "; == store local ==");
    accessLocalAt(cx, depth, "MOVWF _STACK");
}

} // namespace lumex
