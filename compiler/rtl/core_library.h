// The run-time library of one compile: its configuration taken from the run's state (system
// constants, device, the RXBUFF and TXBUFF values) and the call the program end makes after
// the interrupt service, before the constant tables.
#pragma once

#include "compiler/rtl/library_config.h"

namespace lumex {

class AsmWriter;
struct CoreState;

LibraryConfig LibraryConfigFor(CoreState &core);

// Writes the library for the compile's used flags into the compile's ".ASM" writer.
void WriteRunTimeLibrary(AsmWriter &out, CoreState &core);

} // namespace lumex
