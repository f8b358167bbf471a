// The interrupt service of the program frame, from $$INT to the retfie of $_INTEX; written
// by the program end after the start-up code (the tick reload text must be set by then).
#pragma once

namespace lumex {

struct EmitContext;

void WriteInterruptService(EmitContext &cx);

} // namespace lumex
