// The three constant sections written after the run-time library: string tables (of the
// string constants the code reads), array tables and _StructInit, which stores the initial
// values of variables declared with one.
#pragma once

#include "compiler/core/constant_data.h"

#include <vector>

namespace lumex {

class AsmWriter;
class SymbolTable;

// The three constant sections, in order: string tables, array tables, _StructInit.
void WriteConstantSections(AsmWriter &out, const StringTable &strings,
                           const std::vector<StructConst> &structs, const SymbolTable &symbols);

} // namespace lumex
