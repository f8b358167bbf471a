// WRITE of strings, literals and bytes to a device; READ of a device into a string.
#include "compiler/emit/device_emitters.h"

#include "compiler/core/symbol_table.h"
#include "compiler/emit/asm_text.h"
#include "compiler/emit/bank_emitters.h"
#include "compiler/emit/call_emitters.h"
#include "compiler/emit/emit_context.h"
#include "compiler/emit/load_store_emitters.h"
#include "compiler/emit/stack_emitters.h"
#include "compiler/emit/string_block_emitters.h"

#include <string>

namespace lumex {

namespace {

// The character in W to the device.
void toDevice(EmitContext &cx, std::string_view device, DeviceKind kind, int32_t address)
{
    if (kind == DeviceKind::Register) {
        EmitStore8(cx, device, address);
        return;
    }
    EmitPush8(cx);
    cx.out.EmitCall(device);
}

void writeStringVariable(EmitContext &cx, std::string_view device, std::string_view string,
                         DeviceKind kind, int32_t address, int32_t stringAddress)
{
    cx.out.AsmLine("; == write a string to dev ==");
    const std::string name(string);
    const std::string a = cx.out.NewLocalLabel();
    const std::string b = cx.out.NewLocalLabel();
    EmitIntsOff(cx);
    if (stringAddress >= 0)
        EmitBankSelect(cx, stringAddress);
    cx.out.EmitOp("MOVF", name + ", w"); // the length, plus one: the loop counts down first
    if (stringAddress >= 0)
        EmitBankRestore(cx, stringAddress);
    EmitPush8(cx);
    cx.out.EmitOp("INCF", stackCell);
    cx.out.EmitOp("MOVLW", name + " +1");
    cx.out.EmitOp("MOVWF", "_ACCALO");
    cx.out.EmitLabel(a, false);
    cx.out.EmitOp("DECF", stackCell);
    cx.out.EmitSkipJump("BTFSC", statusZ, b);
    cx.out.EmitMove("_STKPTR", "_ACCAHI");
    cx.out.EmitMove("_ACCALO", "_STKPTR");
    cx.out.EmitMove(stackCell, "_ACCBHI");
    cx.out.EmitMove("_ACCAHI", "_STKPTR");
    if (kind == DeviceKind::Register) {
        cx.out.EmitOp("MOVF", "_ACCBHI, w");
        EmitStore8(cx, device, address);
    } else {
        // Interrupts are on while the device routine runs; the pointer waits on the stack.
        cx.out.EmitOp("MOVF", "_ACCALO, w");
        EmitPush8(cx);
        cx.out.EmitOp("MOVF", "_ACCBHI, w");
        EmitPush8(cx);
        EmitIntsRestore(cx);
        cx.out.EmitCall(device);
        EmitIntsOff(cx);
        EmitPopW(cx);
        cx.out.EmitOp("MOVWF", "_ACCALO");
    }
    cx.out.EmitOp("INCF", "_ACCALO");
    cx.out.EmitJump(a);
    cx.out.EmitLabel(b, false);
    EmitPopW(cx);
    EmitIntsRestore(cx); // drops the counter
}

void writeLiteral(EmitContext &cx, std::string_view device, std::string_view text, DeviceKind kind,
                  int32_t address)
{
    cx.out.AsmLine("; == write a string ==");
    const std::string label = cx.core.Strings.AddStringConst(std::string(text), true, cx.messages);
    EmitStringTableLoop(cx, label, [&] {
        if (kind == DeviceKind::Register) {
            EmitStore8(cx, device, address);
            return;
        }
        // The loop's offset (_ACCBLO) and count (_ACCAHI) wait on the stack across the call.
        cx.out.EmitOp("MOVWF", "_ACCBHI");
        cx.out.EmitOp("MOVF", "_ACCBLO, w");
        EmitPush8(cx);
        cx.out.EmitOp("MOVF", "_ACCAHI, w");
        EmitPush8(cx);
        cx.out.EmitOp("MOVF", "_ACCBHI, w");
        EmitPush8(cx);
        cx.out.EmitCall(device);
        EmitPopW(cx);
        cx.out.EmitOp("MOVWF", "_ACCAHI");
        EmitPopW(cx);
        cx.out.EmitOp("MOVWF", "_ACCBLO");
    });
}

} // namespace

void EmitWriteDev(EmitContext &cx, std::string_view device, std::string_view text, DeviceKind kind,
                  int32_t deviceAddress, TypeCode valueType, int32_t stringAddress)
{
    cx.out.AsmLine("; == write dev ==");
    if (valueType == TypeCode::String) {
        writeStringVariable(cx, device, text, kind, deviceAddress, stringAddress);
    } else if (text.size() >= 2) {
        writeLiteral(cx, device, text, kind, deviceAddress);
    } else if (text.size() == 1) {
        cx.out.AsmLine("; == write 1 char ==");
        cx.out.EmitOp("MOVLW", CharacterOperand(static_cast<unsigned char>(text[0])));
        toDevice(cx, device, kind, deviceAddress);
    } else {
        cx.out.AsmLine("; == write 1 byte ==");
        toDevice(cx, device, kind, deviceAddress);
    }
}

void EmitReadDevToString(EmitContext &cx, std::string_view device, int32_t deviceArgument,
                         DeviceKind kind, int32_t maxLength, int32_t stringAddress)
{
    cx.out.AsmLine("; == read dev into string ==");
    const std::string l = cx.out.NewLocalLabel();
    const std::string s = Hex3(stringAddress);
    const std::string s1 = Hex3(stringAddress + 1);
    const std::string e = Hex3(stringAddress + maxLength - 1); // the last character cell
    const bool withArgument = kind == DeviceKind::Routine && deviceArgument > 0;
    // The loop counts down after each character, so a count of 0 would read 256 of them:
    // it skips the loop (the count is kept in _ACCCHI for the test).
    const std::string none = cx.out.NewLocalLabel();
    cx.out.EmitOp("MOVWF", "_ACCCHI");
    EmitPush8(cx);                     // the count
    EmitBankSelect(cx, stringAddress); // a string of bank 1 (IDATA)
    cx.out.EmitOp("CLRF", s);
    EmitBankRestore(cx, stringAddress);
    cx.out.EmitOp("MOVLW", s1);
    EmitPush8(cx); // the write pointer
    cx.out.EmitOp("MOVF", "_ACCCHI");
    cx.out.EmitSkipJump("BTFSC", statusZ, none);
    cx.out.EmitLabel(l, false);
    if (withArgument) {
        // The argument lies below the count: a copy of it is pushed for each call.
        EmitIntsOff(cx);
        cx.out.EmitOp("INCF", "_STKPTR");
        cx.out.EmitOp("INCF", "_STKPTR");
        cx.out.EmitOp("MOVF", stackToW);
        cx.out.EmitOp("DECF", "_STKPTR");
        cx.out.EmitOp("DECF", "_STKPTR");
        EmitPush8(cx);
        EmitIntsRestore(cx);
    }
    if (kind == DeviceKind::Routine)
        cx.out.EmitCall(device);
    else
        EmitLoadVar8(cx, device, deviceArgument);
    EmitIntsOff(cx);
    EmitStrAppendConstMax(cx, e);
    cx.out.EmitOp("INCF", "_STKPTR");
    cx.out.EmitOp("DECF", stackCell);
    cx.out.EmitOp("MOVF", stackToW);
    cx.out.EmitOp("DECF", "_STKPTR");
    EmitIntsRestore(cx);
    cx.out.EmitOp("IORLW", "0");
    cx.out.EmitSkipJump("BTFSS", statusZ, l);
    cx.out.EmitLabel(none, false);
    EmitLoadConst8(cx, s1, stringAddress + 1);
    EmitPopOperator(cx, StackOperator::Sub, false);
    EmitStore8(cx, s, stringAddress);
    EmitPopNone(cx);
    if (withArgument)
        EmitPopNone(cx);
}

} // namespace lumex
