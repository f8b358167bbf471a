// Calls and interrupt enable/disable sequences.
#include "compiler/emit/call_emitters.h"

#include "compiler/emit/asm_writer.h"

namespace lumex {

void EmitCall(AsmWriter& out, std::string_view name)
{
    // A CALL takes bit 11 of its target from PCLATH and the return does not restore it, so the
    // page of the target is selected before and the current page again after the call.
    out.EmitXPage(name);
    out.EmitOp("CALL", name);
    out.EmitXPage("$");
}

void EmitLibCall(AsmWriter& out, std::string_view name)
{
    EmitCall(out, name);
}

void EmitEnableInts(AsmWriter& out)
{
    out.EmitOp("bsf", "0Bh, 7");
    out.EmitOp("bsf", "Flags, IntFlag");
}

void EmitDisableInts(AsmWriter& out)
{
    out.EmitOp("bcf", "0Bh, 7");
    out.EmitOp("bcf", "Flags, IntFlag");
}

void EmitIntsOff(AsmWriter& out)
{
    out.EmitOp("bcf", "0Bh, 7");
}

void EmitIntsRestore(AsmWriter& out)
{
    out.EmitOp("BTFSC", "Flags, IntFlag");
    out.EmitOp("bsf", "0Bh, 7");
}

} // namespace lumex
