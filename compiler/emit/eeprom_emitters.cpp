// Data EEPROM reads and writes.
#include "compiler/emit/eeprom_emitters.h"

#include "compiler/emit/bank_emitters.h"
#include "compiler/emit/bit_set_emitters.h"
#include "compiler/emit/call_emitters.h"
#include "compiler/emit/emit_context.h"
#include "compiler/emit/emit_steps.h"

#include <string>

namespace lumex {

namespace {

void unlockAndWrite(EmitContext& cx)
{
    EmitSteps(cx, {"MOVLW 055h", "MOVWF 089h", "MOVLW 0AAh", "MOVWF 089h", "bsf 088h, 1"});
}

void readCell(EmitContext& cx)
{
    EmitBank1(cx);
    EmitStep(cx, "bsf 88h, 0");
    EmitBank0(cx);
    EmitStep(cx, "MOVF 08, w");
}

} // namespace

void EmitEepromWait(EmitContext& cx)
{
    const std::string l1 = cx.out.NewLocalLabel();
    const std::string l2 = cx.out.NewLocalLabel();
    EmitLocalLabel(cx, l1);
    if (cx.core.Device.WatchdogOn)
        EmitClrWdt(cx);
    EmitBank1(cx);
    cx.out.EmitXPageNearBoundary(l2);
    EmitStep(cx, "BTFSS 088h, 1");   // WR clear: no write in progress
    cx.out.EmitOp("GOTO", l2);
    EmitBank0(cx);
    EmitStep(cx, "NOP");
    cx.out.EmitXPageNearBoundary(l1);
    cx.out.EmitOp("GOTO", l1);
    EmitLocalLabel(cx, l2);
    EmitBank0(cx);
}

void EmitEepromRangeCheck(EmitContext& cx, int width)
{
    if (!cx.rangeChecks())
        return;
    EmitComment(cx, "; == Range check ==");
    const std::string l = cx.out.NewLocalLabel();
    EmitStep(cx, "MOVWF _ACCBHI");
    // The last address the access may start at: a word needs its second cell inside too.
    cx.out.EmitOp("SUBLW", Hex3(cx.core.Device.EepromEnd - (width - 1)));
    cx.out.EmitXPageNearBoundary(l);
    EmitStep(cx, "BTFSC 03h, 0");
    cx.out.EmitOp("GOTO", l);
    EmitStep(cx, "MOVLW 01h");
    cx.out.EmitCall("RunTimeErr");
    EmitLocalLabel(cx, l);
    EmitStep(cx, "MOVF _ACCBHI, w");
}

void EmitReadEeprom8(EmitContext& cx)
{
    EmitComment(cx, "; == read EEprom 8 ==");
    EmitEepromRangeCheck(cx);
    EmitEepromWait(cx);
    EmitStep(cx, "MOVWF 09h");
    readCell(cx);
}

void EmitReadEeprom16(EmitContext& cx)
{
    EmitComment(cx, "; == read EEprom 16 ==");
    EmitEepromRangeCheck(cx, 2);
    EmitEepromWait(cx);
    EmitStep(cx, "MOVWF 09h");
    readCell(cx);
    EmitSteps(cx, {"Push", "INCF 09h"});
    readCell(cx);
}

void EmitWriteEeprom8(EmitContext& cx)
{
    EmitComment(cx, "; == write EEprom 8 ==");
    EmitEepromRangeCheck(cx);
    EmitEepromWait(cx);
    EmitSteps(cx, {"MOVWF 09h", "Pop", "MOVWF 008h"});
    EmitBank1(cx);
    EmitStep(cx, "bsf 088h, 2");
    unlockAndWrite(cx);
    EmitStep(cx, "bcf 088h, 2");
    EmitBank0(cx);
}

void EmitWriteEeprom16(EmitContext& cx)
{
    EmitComment(cx, "; == write EEprom 16 ==");
    EmitEepromRangeCheck(cx, 2);
    EmitEepromWait(cx);
    // The low byte (stack top) goes to address + 1 first, then the high byte to the address.
    EmitSteps(cx, {"MOVWF 009h", "INCF 009h", "Pop", "MOVWF 008h"});
    EmitBank1(cx);
    EmitStep(cx, "bsf 088h, 2");
    unlockAndWrite(cx);
    EmitEepromWait(cx);
    EmitSteps(cx, {"Pop", "MOVWF 008h", "DECF 009h"});
    EmitBank1(cx);
    unlockAndWrite(cx);
    EmitStep(cx, "bcf 088h, 2");
    EmitBank0(cx);
}

} // namespace lumex
