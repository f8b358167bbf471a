// EQU lines: the compiler assigns every RAM address itself and tells it to the assembler as an
// EQU symbol; constants are EQU symbols too. These lines start in column 1, their fields
// padded to the tab stops.
#pragma once

#include "compiler/core/type_code.h"

#include <cstdint>
#include <string>

namespace lumex {

class AsmWriter;
class CoreMessages;
class StringTable;
struct CoreState;

// "NAME        EQU         20h         ; var byte" (the address text may be a "$" literal).
void EmitVarEqu(AsmWriter &out, const std::string &name, TypeCode typeCode,
                const std::string &addressText);

// Byte, word and character constants as EQU lines ("; const"); an array constant as a comment
// line ("; const Array", its table label is its name); any other type is a string constant:
// entered into the string table and written as a comment line with its text.
void EmitConstEqu(AsmWriter &out, StringTable &strings, CoreMessages &messages,
                  const std::string &name, TypeCode typeCode, const std::string &valueText);

// Warns (error file and a comment block in the ".ASM") when a variable fixed at `address`
// lies outside the device memory, on the stack or on the system cells (VarAddressWarning of
// memory_map.h); at most one warning.
void CheckVarAddress(AsmWriter &out, const CoreState &core, CoreMessages &messages, bool eepromArea,
                     const std::string &addressText, int32_t address);

} // namespace lumex
