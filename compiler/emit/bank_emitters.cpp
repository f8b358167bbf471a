// Bank switches, the indirect call and SLEEP.
#include "compiler/emit/bank_emitters.h"

#include "compiler/emit/bit_set_emitters.h"
#include "compiler/emit/call_emitters.h"
#include "compiler/emit/emit_context.h"

#include <string>

namespace lumex {

void EmitIntsOff(EmitContext &cx)
{
    if (cx.interruptsOffDepth++ == 0)
        cx.out.EmitIntsOff();
}

void EmitIntsRestore(EmitContext &cx)
{
    // A restore without an enclosing off (depth already 0) is written as it stands.
    if (cx.interruptsOffDepth > 0 && --cx.interruptsOffDepth > 0)
        return;
    cx.out.EmitIntsRestore();
}

void EmitBank1(EmitContext &cx)
{
    EmitIntsOff(cx);
    cx.out.EmitSelectBank1();
    cx.bank1Selected = true;
}

void EmitBank0(EmitContext &cx)
{
    cx.out.EmitSelectBank0();
    cx.bank1Selected = false;
    EmitIntsRestore(cx);
}

void EmitBankSelect(EmitContext &cx, int32_t address)
{
    if (!cx.inBank1(address))
        return;
    cx.out.AsmLine("; == reg is in bank 1 ==");
    EmitBank1(cx);
}

void EmitBankRestore(EmitContext &cx, int32_t address)
{
    if (!cx.inBank1(address))
        return;
    cx.out.AsmLine("; == reg was in bank 1 ==");
    EmitBank0(cx);
}

void EmitIndirectCall(EmitContext &cx, std::string_view variable, int32_t variableAddress)
{
    const std::string name(variable);
    // A variable of bank 1 is read in bank 1; _ACCAHI is written in bank 0.
    const bool select = variableAddress >= 0;
    if (select)
        EmitBankSelect(cx, variableAddress);
    cx.out.EmitOp("MOVF", name + ", w");
    if (select)
        EmitBankRestore(cx, variableAddress);
    cx.out.EmitOp("MOVWF", "_ACCAHI");
    if (select)
        EmitBankSelect(cx, variableAddress);
    cx.out.EmitOp("MOVF", name + " +1, w");
    if (select)
        EmitBankRestore(cx, variableAddress);
    cx.out.EmitCall("$_INDCALL");
}

void EmitSleep(EmitContext &cx)
{
    // The tick would wake the device at once, so its interrupt is masked while sleeping.
    const bool tick = cx.core.Consts.SysTick >= 1;
    if (tick)
        cx.out.EmitOp("bcf", intconT0IE);
    if (cx.core.Device.WatchdogOn)
        EmitClrWdt(cx);
    cx.out.EmitInstr("sleep");
    cx.out.EmitInstr("nop");
    cx.out.EmitInstr("nop");
    if (tick)
        cx.out.EmitOp("bsf", intconT0IE);
}

} // namespace lumex
