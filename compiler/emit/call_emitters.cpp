// Interrupt enable and disable sequences.
#include "compiler/emit/call_emitters.h"

#include "compiler/emit/asm_writer.h"

namespace lumex {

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

} // namespace lumex
