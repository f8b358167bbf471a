// The run-time library of a program: the routines its code calls, written once as assembly
// text after the interrupt service, and the list of them for the end banner.
//
// The delays are always written; the operator, block, conversion, sound and I2C routines when
// their used flag is set; the LCD, switch-port, A/D and serial routines when the program
// configured the module. The constant tables that follow the library are not written here.
#pragma once

#include "compiler/core/library_usage.h"
#include "compiler/rtl/library_config.h"

#include <string>
#include <vector>

namespace lumex {

class AsmWriter;

// A blank line, "; ============ Library ============", a blank line, then every routine the
// program needs, in the fixed library order.
void EmitLibrary(AsmWriter &out, const LibraryUsage &used, const LibraryConfig &config);

// The comment lines of the end banner's "Imported Library Routines" list, one per routine
// used, in the banner's order ("; Convert to hex string HexStr", ...).
std::vector<std::string> ImportedLibraryLines(const LibraryUsage &used);

} // namespace lumex
