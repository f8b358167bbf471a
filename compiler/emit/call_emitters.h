// Calls with the program-page handling around them, and the interrupt enable and disable
// sequences (GIE is INTCON bit 7; the system flag IntFlag records that the program enabled
// interrupts, so protected sequences only re-enable what the program had enabled).
#pragma once

#include <string_view>

namespace lumex {

class AsmWriter;

// "CALL      name"; with page handling "XPAGE     name" before and "XPAGE     $" after it.
void EmitCall(AsmWriter& out, std::string_view name);
// The same lines, for run-time routines and device procedures.
void EmitLibCall(AsmWriter& out, std::string_view name);
void EmitEnableInts(AsmWriter& out);
void EmitDisableInts(AsmWriter& out);
// GIE off / GIE back on only when the program had enabled interrupts.
void EmitIntsOff(AsmWriter& out);
void EmitIntsRestore(AsmWriter& out);

} // namespace lumex
