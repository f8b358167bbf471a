// WRITE of strings, literals and bytes to a device; READ of a device into a string.
#include "compiler/emit/device_emitters.h"

#include "compiler/core/symbol_table.h"
#include "compiler/emit/asm_text.h"
#include "compiler/emit/bank_emitters.h"
#include "compiler/emit/call_emitters.h"
#include "compiler/emit/emit_context.h"
#include "compiler/emit/emit_steps.h"
#include "compiler/emit/load_store_emitters.h"
#include "compiler/emit/stack_emitters.h"
#include "compiler/emit/string_block_emitters.h"

#include <string>

namespace lumex {

namespace {

// The character in W to the device.
void toDevice(EmitContext& cx, std::string_view device, DeviceKind kind, int32_t address)
{
    if (kind == DeviceKind::Register) {
        EmitStore8(cx, device, address);
        return;
    }
    EmitStep(cx, "Push");
    cx.out.EmitCall(device);
}

void writeStringVariable(EmitContext& cx, std::string_view device, std::string_view string,
                         DeviceKind kind, int32_t address, int32_t stringAddress)
{
    EmitComment(cx, "; == write a string to dev ==");
    const std::string name(string);
    const std::string a = cx.out.NewLocalLabel();
    const std::string b = cx.out.NewLocalLabel();
    EmitStep(cx, "Off");
    if (stringAddress >= 0)
        EmitBankSelect(cx, stringAddress);
    cx.out.EmitOp("MOVF", name + ", w");   // the length, plus one: the loop counts down first
    if (stringAddress >= 0)
        EmitBankRestore(cx, stringAddress);
    EmitSteps(cx, {"Push", "INCF _STACK"});
    cx.out.EmitOp("MOVLW", name + " +1");
    EmitStep(cx, "MOVWF _ACCALO");
    EmitLocalLabel(cx, a);
    EmitStep(cx, "DECF _STACK");
    cx.out.EmitXPageNearBoundary(b);
    EmitStep(cx, "BTFSC 03h, 2");
    cx.out.EmitOp("GOTO", b);
    EmitSteps(cx, {"MOVF _STKPTR, w", "MOVWF _ACCAHI", "MOVF _ACCALO, w", "MOVWF _STKPTR",
                   "MOVF _STACK, w", "MOVWF _ACCBHI", "MOVF _ACCAHI, w", "MOVWF _STKPTR"});
    if (kind == DeviceKind::Register) {
        EmitStep(cx, "MOVF _ACCBHI, w");
        EmitStore8(cx, device, address);
    } else {
        // Interrupts are on while the device routine runs; the pointer waits on the stack.
        EmitSteps(cx, {"MOVF _ACCALO, w", "Push", "MOVF _ACCBHI, w", "Push", "On"});
        cx.out.EmitCall(device);
        EmitSteps(cx, {"Off", "Pop", "MOVWF _ACCALO"});
    }
    EmitStep(cx, "INCF _ACCALO");
    cx.out.EmitXPageNearBoundary(a);
    cx.out.EmitOp("GOTO", a);
    EmitLocalLabel(cx, b);
    EmitSteps(cx, {"Pop", "On"});   // drops the counter
}

void writeLiteral(EmitContext& cx, std::string_view device, std::string_view text,
                  DeviceKind kind, int32_t address)
{
    EmitComment(cx, "; == write a string ==");
    const std::string label = cx.core.Strings.AddStringConst(std::string(text), true,
                                                             cx.messages);
    EmitStringTableLoop(cx, label, [&] {
        if (kind == DeviceKind::Register) {
            EmitStore8(cx, device, address);
            return;
        }
        // The loop's offset (_ACCBLO) and count (_ACCAHI) wait on the stack across the call.
        EmitSteps(cx, {"MOVWF _ACCBHI", "MOVF _ACCBLO, w", "Push", "MOVF _ACCAHI, w", "Push",
                       "MOVF _ACCBHI, w", "Push"});
        cx.out.EmitCall(device);
        EmitSteps(cx, {"Pop", "MOVWF _ACCAHI", "Pop", "MOVWF _ACCBLO"});
    });
}

} // namespace

void EmitWriteDev(EmitContext& cx, std::string_view device, std::string_view text,
                  DeviceKind kind, int32_t deviceAddress, int valueType, int32_t stringAddress)
{
    EmitComment(cx, "; == write dev ==");
    if (valueType == TypeString) {
        writeStringVariable(cx, device, text, kind, deviceAddress, stringAddress);
    } else if (text.size() >= 2) {
        writeLiteral(cx, device, text, kind, deviceAddress);
    } else if (text.size() == 1) {
        EmitComment(cx, "; == write 1 char ==");
        cx.out.EmitOp("MOVLW", CharacterOperand(static_cast<unsigned char>(text[0])));
        toDevice(cx, device, kind, deviceAddress);
    } else {
        EmitComment(cx, "; == write 1 byte ==");
        toDevice(cx, device, kind, deviceAddress);
    }
}

void EmitReadDevToString(EmitContext& cx, std::string_view device, int32_t deviceArgument,
                         DeviceKind kind, int32_t maxLength, int32_t stringAddress)
{
    EmitComment(cx, "; == read dev into string ==");
    const std::string l = cx.out.NewLocalLabel();
    const std::string s = Hex3(stringAddress);
    const std::string s1 = Hex3(stringAddress + 1);
    const std::string e = Hex3(stringAddress + maxLength - 1);   // the last character cell
    const bool withArgument = kind == DeviceKind::Routine && deviceArgument > 0;
    // The loop counts down after each character, so a count of 0 would read 256 of them:
    // it skips the loop (the count is kept in _ACCCHI for the test).
    const std::string none = cx.out.NewLocalLabel();
    EmitStep(cx, "MOVWF _ACCCHI");
    EmitStep(cx, "Push");   // the count
    EmitBankSelect(cx, stringAddress);   // a string of bank 1 (IDATA)
    cx.out.EmitOp("CLRF", s);
    EmitBankRestore(cx, stringAddress);
    cx.out.EmitOp("MOVLW", s1);
    EmitStep(cx, "Push");   // the write pointer
    EmitStep(cx, "MOVF _ACCCHI");
    cx.out.EmitXPageNearBoundary(none);
    EmitStep(cx, "BTFSC 03h, 2");
    cx.out.EmitOp("GOTO", none);
    EmitLocalLabel(cx, l);
    if (withArgument) {
        // The argument lies below the count: a copy of it is pushed for each call.
        EmitSteps(cx, {"Off", "INCF _STKPTR", "INCF _STKPTR", "MOVF _STACK, w", "DECF _STKPTR",
                       "DECF _STKPTR", "Push", "On"});
    }
    if (kind == DeviceKind::Routine)
        cx.out.EmitCall(device);
    else
        EmitLoadVar8(cx, device, deviceArgument);
    EmitStep(cx, "Off");
    EmitStrAppendConstMax(cx, e);
    EmitSteps(cx, {"INCF _STKPTR", "DECF _STACK", "MOVF _STACK, w", "DECF _STKPTR", "On",
                   "IORLW 0"});
    cx.out.EmitXPageNearBoundary(l);
    EmitStep(cx, "BTFSS 03h, 2");
    cx.out.EmitOp("GOTO", l);
    EmitLocalLabel(cx, none);
    EmitLoadConst8(cx, s1, stringAddress + 1);
    EmitPopSub8(cx);
    EmitStore8(cx, s, stringAddress);
    EmitPopNone(cx);
    if (withArgument)
        EmitPopNone(cx);
}

} // namespace lumex
