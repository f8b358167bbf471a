// The step notation of the emitters.
#include "compiler/emit/emit_steps.h"

#include "compiler/emit/asm_text.h"
#include "compiler/emit/bank_emitters.h"
#include "compiler/emit/emit_context.h"
#include "compiler/emit/stack_emitters.h"

namespace lumex {

// The four words match exactly, case included; any other text is taken as an instruction and not
// checked.
void EmitStep(EmitContext& cx, std::string_view step)
{
    if (step == "Off") {
        EmitIntsOff(cx);
    } else if (step == "On") {
        EmitIntsRestore(cx);
    } else if (step == "Push") {
        EmitPush8(cx);
    } else if (step == "Pop") {
        EmitPopW(cx);
    } else {
        // Only the first blank splits: "MOVF _ACCAHI, w" gives the mnemonic "MOVF" and the operand
        // "_ACCAHI, w". A step without a blank goes out as a bare instruction.
        const std::size_t blank = step.find(' ');
        if (blank == std::string_view::npos)
            cx.out.EmitInstr(step);
        else
            cx.out.EmitOp(step.substr(0, blank), step.substr(blank + 1));
    }
}

// Steps are written in list order. Off and On change the nesting depth held in cx, so they must
// balance.
void EmitSteps(EmitContext& cx, std::initializer_list<std::string_view> steps)
{
    for (std::string_view step : steps)
        EmitStep(cx, step);
}

void EmitComment(EmitContext& cx, std::string_view text)
{
    cx.out.AsmLine(text);
}

void EmitLocalLabel(EmitContext& cx, std::string_view label)
{
    cx.out.EmitLabel(label, false);
}

std::string Hex3(int64_t value)
{
    return AsmHex(value, 3);
}

std::string Hex5(int64_t value)
{
    return AsmHex(value, 5);
}

} // namespace lumex
