// Interrupt enable and disable sequences.
#include "compiler/emit/call_emitters.h"

#include "compiler/emit/asm_writer.h"

namespace lumex {

void EmitEnableInts(AsmWriter &out)
{
    out.EmitOp("bsf", intconGIE);
    out.EmitOp("bsf", "Flags, IntFlag");
}

void EmitDisableInts(AsmWriter &out)
{
    out.EmitOp("bcf", intconGIE);
    out.EmitOp("bcf", "Flags, IntFlag");
}

} // namespace lumex
