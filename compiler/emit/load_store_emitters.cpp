// Constant, accumulator, direct, indirect and local loads and stores.
#include "compiler/emit/load_store_emitters.h"

#include "compiler/emit/asm_text.h"
#include "compiler/emit/bank_emitters.h"
#include "compiler/emit/emit_context.h"
#include "compiler/emit/stack_emitters.h"

#include <string>

namespace lumex {

namespace {

// The 16-bit value at FSR, high byte first, into _ACCBHI and _ACCBLO; FSR is left on the low
// byte.
void readWordAtFsr(EmitContext &cx)
{
    cx.out.EmitMove(stackCell, "_ACCBHI");
    cx.out.EmitOp("INCF", "_STKPTR");
    cx.out.EmitMove(stackCell, "_ACCBLO");
}

// The cells high and low stored at FSR as a 16-bit value, high byte first; FSR is left on the
// low byte.
void writeWordAtFsr(EmitContext &cx, std::string_view high, std::string_view low)
{
    cx.out.EmitMove(high, stackCell);
    cx.out.EmitOp("INCF", "_STKPTR");
    cx.out.EmitMove(low, stackCell);
}

// _ACCBHI and _ACCBLO as the 16-bit result: the high byte pushed, the low byte in W.
void wordResult(EmitContext &cx)
{
    cx.out.EmitOp("MOVF", "_ACCBHI, w");
    EmitPush8(cx);
    cx.out.EmitOp("MOVF", "_ACCBLO, w");
}

std::string literalText(std::string_view text, int32_t value, int digits)
{
    return text.empty() ? AsmHex(value, digits) : HexToAsm(text);
}

// With interrupts off, FSR on the address in W; with `pointer` the address is a pointer
// variable's (var^var^), read once more, and W first takes the stack top. The stack pointer
// is kept in _ACCAHI.
void pointAtLoadAddress(EmitContext &cx, std::string_view comment, bool pointer)
{
    cx.out.AsmLine(comment);
    EmitIntsOff(cx);
    if (pointer)
        EmitLoadLocal(cx);
    cx.out.EmitOp("MOVWF", "_ACCALO");
    cx.out.EmitMove("_STKPTR", "_ACCAHI");
    cx.out.EmitMove("_ACCALO", "_STKPTR");
    if (pointer)
        cx.out.EmitMove(stackCell, "_STKPTR");
}

// The byte at the address in _ACCBHI into W (and _ACCALO) through FSR; the stack pointer is
// kept in _ACCAHI. Interrupts are the caller's.
void loadByteAtAccBHi(EmitContext &cx)
{
    cx.out.EmitMove("_STKPTR", "_ACCAHI");
    cx.out.EmitMove("_ACCBHI", "_STKPTR");
    cx.out.EmitMove(stackCell, "_ACCALO");
    cx.out.EmitMove("_ACCAHI", "_STKPTR");
    cx.out.EmitOp("MOVF", "_ACCALO, w");
}

// The byte or word at the address in W (see pointAtLoadAddress).
void loadPointed8(EmitContext &cx, std::string_view comment, bool pointer)
{
    pointAtLoadAddress(cx, comment, pointer);
    cx.out.EmitMove(stackCell, "_ACCALO");
    cx.out.EmitMove("_ACCAHI", "_STKPTR");
    EmitIntsRestore(cx);
    cx.out.EmitOp("MOVF", "_ACCALO, w");
}

void loadPointed16(EmitContext &cx, std::string_view comment, bool pointer)
{
    pointAtLoadAddress(cx, comment, pointer);
    readWordAtFsr(cx);
    cx.out.EmitMove("_ACCAHI", "_STKPTR");
    wordResult(cx);
    EmitIntsRestore(cx);
}

// The byte in W (a word: its high byte below it on the stack) stored at the address the local
// variable on the stack top holds; with `pointer` that address is a pointer's, read once more.
void storeLocalIndirect8(EmitContext &cx, std::string_view comment, bool pointer)
{
    cx.out.AsmLine(comment);
    EmitIntsOff(cx);
    cx.out.EmitOp("MOVWF", "_ACCALO");
    cx.out.EmitMove(stackCell, "_ACCBHI");
    cx.out.EmitMove("_STKPTR", "_ACCAHI");
    cx.out.EmitMove("_ACCBHI", "_STKPTR");
    if (pointer)
        cx.out.EmitMove(stackCell, "_STKPTR");
    cx.out.EmitMove("_ACCALO", stackCell);
    cx.out.EmitMove("_ACCAHI", "_STKPTR");
    EmitIntsRestore(cx);
}

void storeLocalIndirect16(EmitContext &cx, std::string_view comment, bool pointer)
{
    cx.out.AsmLine(comment);
    EmitIntsOff(cx);
    cx.out.EmitOp("MOVWF", "_ACCALO");
    EmitPopW(cx);
    cx.out.EmitOp("MOVWF", "_ACCAHI");
    cx.out.EmitMove(stackCell, "_ACCBHI");
    cx.out.EmitMove("_STKPTR", "_ACCBLO");
    cx.out.EmitMove("_ACCBHI", "_STKPTR");
    if (pointer)
        cx.out.EmitMove(stackCell, "_STKPTR");
    writeWordAtFsr(cx, "_ACCAHI", "_ACCALO");
    cx.out.EmitMove("_ACCBLO", "_STKPTR");
    EmitIntsRestore(cx);
}

// MOVF pointer, w; a pointer variable of bank 1 is read with the bank switch around it.
void loadPointer(EmitContext &cx, std::string_view pointer, int32_t address)
{
    if (address >= 0)
        EmitBankSelect(cx, address);
    cx.out.EmitOp("MOVF", std::string(pointer) + ", w");
    if (address >= 0)
        EmitBankRestore(cx, address);
}

} // namespace

void EmitLoadConst8(EmitContext &cx, std::string_view text, int32_t value)
{
    cx.out.AsmLine("; == load const 8 ==");
    cx.out.EmitOp("MOVLW", literalText(text, value, 3));
}

void EmitLoadConst16(EmitContext &cx, std::string_view text, int32_t value)
{
    cx.out.AsmLine("; == load const16 ==");
    // The assembler keeps the low 8 bits of a literal: the stack gets the high byte.
    const std::string t = literalText(text, value, 5);
    cx.out.EmitOp("MOVLW", t + " SHR 8");
    EmitPush8(cx);
    cx.out.EmitOp("MOVLW", t);
}

void EmitLoadAccAHi(EmitContext &cx) { cx.out.EmitOp("MOVF", "_ACCAHI, w"); }
void EmitLoadAccALo(EmitContext &cx) { cx.out.EmitOp("MOVF", "_ACCALO, w"); }
void EmitLoadAccBHi(EmitContext &cx) { cx.out.EmitOp("MOVF", "_ACCBHI, w"); }
void EmitLoadAccBLo(EmitContext &cx) { cx.out.EmitOp("MOVF", "_ACCBLO, w"); }
void EmitLoadAccCHi(EmitContext &cx) { cx.out.EmitOp("MOVF", "_ACCCHI, w"); }
void EmitLoadAccCLo(EmitContext &cx) { cx.out.EmitOp("MOVF", "_ACCCLO, w"); }
void EmitLoadAccDHi(EmitContext &cx) { cx.out.EmitOp("MOVF", "_ACCDHI, w"); }
void EmitLoadAccDLo(EmitContext &cx) { cx.out.EmitOp("MOVF", "_ACCDLO, w"); }
void EmitStoreAccAHi(EmitContext &cx) { cx.out.EmitOp("MOVWF", "_ACCAHI"); }
void EmitStoreAccALo(EmitContext &cx) { cx.out.EmitOp("MOVWF", "_ACCALO"); }
void EmitStoreAccBHi(EmitContext &cx) { cx.out.EmitOp("MOVWF", "_ACCBHI"); }
void EmitStoreAccBLo(EmitContext &cx) { cx.out.EmitOp("MOVWF", "_ACCBLO"); }
void EmitStoreAccCHi(EmitContext &cx) { cx.out.EmitOp("MOVWF", "_ACCCHI"); }
void EmitStoreAccCLo(EmitContext &cx) { cx.out.EmitOp("MOVWF", "_ACCCLO"); }
void EmitStoreAccDHi(EmitContext &cx) { cx.out.EmitOp("MOVWF", "_ACCDHI"); }
void EmitStoreAccDLo(EmitContext &cx) { cx.out.EmitOp("MOVWF", "_ACCDLO"); }
void EmitStoreI2CAdr(EmitContext &cx) { cx.out.EmitOp("MOVWF", "_I2CADR"); }
void EmitSetWaitLcd(EmitContext &cx) { cx.out.EmitOp("BSF", "FLAGS, _WAITLCD"); }
void EmitClearWaitLcd(EmitContext &cx) { cx.out.EmitOp("BCF", "FLAGS, _WAITLCD"); }

void EmitLoadVar8(EmitContext &cx, std::string_view name, int32_t address)
{
    cx.out.AsmLine("; == load var ==");
    EmitBankSelect(cx, address);
    cx.out.EmitOp("MOVF", std::string(name) + ", w");
    EmitBankRestore(cx, address);
}

void EmitLoadVar16(EmitContext &cx, std::string_view name, int32_t address)
{
    cx.out.AsmLine("; == load var16 ==");
    EmitBankSelect(cx, address);
    cx.out.EmitOp("MOVF", std::string(name) + ", w");
    EmitPush8(cx);
    cx.out.EmitOp("MOVF", std::string(name) + "+1, w");
    EmitBankRestore(cx, address);
}

void EmitStore8(EmitContext &cx, std::string_view name, int32_t address)
{
    cx.out.AsmLine("; == store ==");
    EmitBankSelect(cx, address);
    cx.out.EmitOp("MOVWF", name);
    EmitBankRestore(cx, address);
}

void EmitStore16(EmitContext &cx, std::string_view name, int32_t address)
{
    cx.out.AsmLine("; == store 16 ==");
    EmitBankSelect(cx, address);
    cx.out.EmitOp("MOVWF", std::string(name) + "+1");
    EmitPopW(cx);
    cx.out.EmitOp("MOVWF", name);
    EmitBankRestore(cx, address);
}

void EmitStoreProcAddr(EmitContext &cx, std::string_view routine, std::string_view variable,
                       int32_t variableAddress)
{
    cx.out.AsmLine("; == store Adr of a procedure ==");
    if (variableAddress >= 0)
        EmitBankSelect(cx, variableAddress);
    cx.out.EmitOp("MOVLW", routine);
    cx.out.EmitOp("MOVWF", variable);
    cx.out.EmitOp("MOVLW", std::string(routine) + " SHR 8");
    cx.out.EmitOp("MOVWF", std::string(variable) + " +1");
    if (variableAddress >= 0)
        EmitBankRestore(cx, variableAddress);
}

void EmitLoadVarInd8(EmitContext &cx, std::string_view addressText, int32_t address)
{
    cx.out.AsmLine("; == loadvar ind 8 ==");
    EmitIntsOff(cx);
    cx.out.EmitMove("_STKPTR", "_ACCAHI");
    cx.out.EmitOp("MOVLW", literalText(addressText, address, 3));
    cx.out.EmitOp("MOVWF", "_STKPTR");
    cx.out.EmitMove(stackCell, "_ACCALO");
    cx.out.EmitMove("_ACCAHI", "_STKPTR");
    cx.out.EmitOp("MOVF", "_ACCALO, w");
    EmitIntsRestore(cx);
}

void EmitLoadIndexed(EmitContext &cx)
{
    cx.out.AsmLine("; == loadvar string/array[x] ==");
    cx.out.EmitOp("MOVWF", "_ACCBHI");
    EmitIntsOff(cx);
    loadByteAtAccBHi(cx);
    EmitIntsRestore(cx);
}

void EmitLoadPtr8(EmitContext &cx) { loadPointed8(cx, "; == var^ ind ==", false); }

void EmitLoadPtrPtr8(EmitContext &cx) { loadPointed8(cx, "; == var^var^ ind ==", true); }

void EmitLoadPtr16(EmitContext &cx) { loadPointed16(cx, "; == var^ ind16 ==", false); }

void EmitLoadPtrPtr16(EmitContext &cx) { loadPointed16(cx, "; == var^var^ ind16 ==", true); }

void EmitStoreInd8(EmitContext &cx, std::string_view pointer, int32_t pointerAddress)
{
    cx.out.AsmLine("; == store ind ==");
    EmitIntsOff(cx);
    cx.out.EmitOp("MOVWF", "_ACCALO");
    cx.out.EmitMove("_STKPTR", "_ACCAHI");
    loadPointer(cx, pointer, pointerAddress);
    cx.out.EmitOp("MOVWF", "_STKPTR");
    cx.out.EmitMove("_ACCALO", stackCell);
    cx.out.EmitMove("_ACCAHI", "_STKPTR");
    EmitIntsRestore(cx);
}

void EmitStoreInd16(EmitContext &cx, std::string_view pointer, int32_t pointerAddress)
{
    cx.out.AsmLine("; == store ind 16 ==");
    EmitIntsOff(cx);
    cx.out.EmitOp("MOVWF", "_ACCALO");
    EmitPopW(cx);
    cx.out.EmitOp("MOVWF", "_ACCAHI");
    cx.out.EmitMove("_STKPTR", "_ACCBHI");
    loadPointer(cx, pointer, pointerAddress);
    cx.out.EmitOp("MOVWF", "_STKPTR");
    writeWordAtFsr(cx, "_ACCAHI", "_ACCALO");
    cx.out.EmitMove("_ACCBHI", "_STKPTR");
    EmitIntsRestore(cx);
}

void EmitStoreLocal(EmitContext &cx)
{
    cx.out.AsmLine("; == store local ==");
    cx.out.EmitOp("MOVWF", stackCell);
}

void EmitLoadLocal(EmitContext &cx)
{
    cx.out.AsmLine("; == load local var ==");
    cx.out.EmitOp("MOVF", stackToW);
}

void EmitLoadLocalInd8(EmitContext &cx)
{
    cx.out.AsmLine("; == load ind local var8 ==");
    EmitIntsOff(cx);
    cx.out.EmitMove(stackCell, "_ACCBHI");
    loadByteAtAccBHi(cx);
    EmitIntsRestore(cx);
}

void EmitLoadLocalInd16(EmitContext &cx)
{
    cx.out.AsmLine("; == load ind local var16 ==");
    EmitIntsOff(cx);
    cx.out.EmitMove(stackCell, "_ACCALO");
    cx.out.EmitMove("_STKPTR", "_ACCAHI");
    cx.out.EmitMove("_ACCALO", "_STKPTR");
    readWordAtFsr(cx);
    cx.out.EmitMove("_ACCAHI", "_STKPTR");
    wordResult(cx);
    EmitIntsRestore(cx);
}

void EmitStoreLocalIndirect(EmitContext &cx, bool wide, bool viaPointer)
{
    if (wide)
        storeLocalIndirect16(
            cx, viaPointer ? "; == store local ptr^ ind16 ==" : "; == store local ind16 ==",
            viaPointer);
    else
        storeLocalIndirect8(
            cx,
            viaPointer ? "; == store local ptr^ ind8 ==" : "; == store local ind8 ==", viaPointer);
}

namespace {

// FSR moved up to the cell `depth` bytes below the top, the access, FSR moved back; the
// interrupt service would push onto the live bytes above it, so interrupts stay off.
void accessLocalAt(EmitContext &cx, int depth, std::string_view mnemonic, std::string_view operands)
{
    EmitIntsOff(cx);
    for (int i = 0; i < depth; ++i)
        cx.out.EmitOp("INCF", "_STKPTR");
    cx.out.EmitOp(mnemonic, operands);
    for (int i = 0; i < depth; ++i)
        cx.out.EmitOp("DECF", "_STKPTR");
    EmitIntsRestore(cx);
}

} // namespace

void EmitLoadLocalAt(EmitContext &cx, int depth)
{
    if (depth <= 0) {
        EmitLoadLocal(cx);
        return;
    }
    cx.out.AsmLine("; == load local var ==");
    accessLocalAt(cx, depth, "MOVF", stackToW);
}

void EmitStoreLocalAt(EmitContext &cx, int depth)
{
    if (depth <= 0) {
        EmitStoreLocal(cx);
        return;
    }
    cx.out.AsmLine("; == store local ==");
    accessLocalAt(cx, depth, "MOVWF", stackCell);
}

} // namespace lumex
