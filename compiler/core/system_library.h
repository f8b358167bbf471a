// The system library: run-time cells, flag bits, library routines and library modules that
// the compiler knows before it reads a program. They are entered into the symbol table once,
// after FALSE, TRUE and NIL; most start invisible (inactive). IMPORT makes a module and its
// companions visible, DEFINE gives a module or parameter its value. Visibility decides what a
// program may name and which library cells get RAM (placed from the top of DATA downwards in
// table order).
#pragma once

#include "compiler/core/core_messages.h"
#include "compiler/core/symbol_table.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace lumex {

struct DeviceValues;

// Enters the preset table after FALSE, TRUE and NIL, then clears the rest of the table
// (value -1) and leaves the record count one past the last preset.
void PresetSystemSymbols(SymbolTable &table);

// IMPORT of one name.
void ImportLibModule(SymbolTable &table, const DeviceValues &device, std::string_view name,
                     CoreMessages &messages);

// DEFINE of the found, visible module or parameter `index` with `value`.
void DefineLibParam(SymbolTable &table, const DeviceValues &device, int index, int32_t value,
                    CoreMessages &messages);

// The value of a library symbol by name (-1 when it is not in the table).
int32_t LibraryValue(SymbolTable &table, std::string_view name);
// True when the named symbol exists and is visible.
bool IsVisible(SymbolTable &table, std::string_view name);
// Sets the visible flag of a named symbol (no effect when it does not exist).
void SetVisible(SymbolTable &table, std::string_view name, bool visible);

} // namespace lumex
