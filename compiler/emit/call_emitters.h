// The interrupt enable and disable sequences of the ENABLE and DISABLE statements (GIE is
// INTCON bit 7; the system flag IntFlag records that the program enabled interrupts, so
// protected sequences only re-enable what the program had enabled). The calls with their page
// handling and the protected interrupt-off sequences are the writer's (asm_writer.h).
#pragma once

namespace lumex {

class AsmWriter;

void EmitEnableInts(AsmWriter &out);
void EmitDisableInts(AsmWriter &out);

} // namespace lumex
