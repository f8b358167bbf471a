// Numbers, symbols and operand expressions, shared by passes 1 and 2.
//
//   operand = [ "+" | "-" ] term ( { ("+" | "-") term } | "SHL" count | "SHR" count )
//   term    = "$" | "'" char "'" | digits [ "B" | "H" ] | name
//
// No blanks may stand before a "+" or "-" that continues the operand, there are no
// parentheses and no precedence. Arithmetic wraps at 32 bits; SHR shifts without sign.
#pragma once

#include "assembler/asm_line.h"
#include "assembler/asm_messages.h"
#include "assembler/item_table.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace dravik {

// Thrown for a decimal or hexadecimal number beyond 32 bits; the driver reports it as an
// error line and ends the run.
struct NumberOutOfRange {};

// What a term may refer to: the symbols made so far and the value of "$" (the location
// counter in pass 1, the item's own address in pass 2).
struct SymbolContext {
    const ItemTable &items;
    std::int32_t dollar = 0;
};

// ParseAsmNumber: the value of one token, or false when it is no number and no known symbol.
// Numbers begin with a digit; the last byte gives the base (a digit: decimal, "B": binary,
// "H": hexadecimal), so 0FFH is a number and FFH a name.
bool parseAsmNumber(std::string_view token, const SymbolContext &context, std::int32_t &value);

// One operand as EvalAsmExpression leaves it.
struct AsmOperand {
    bool resolved = false;
    std::int32_t value = 0;
    // The operand's raw text (leading blanks skipped, up to "," or ";" or the end) whenever a
    // term was read, resolved or not; empty when the operand is missing. Callers test it for
    // "is there an operand" and keep it as the pending text of an unresolved operand.
    std::string text;
};

// EvalAsmExpression: reads one operand at the scan position and moves past it (and past the
// "," that ends it, except after a shift). `report` receives the errors found on the way
// (a shift without count); the caller knows the line and reads the scan position.
AsmOperand evalAsmExpression(AsmLine &line, const SymbolContext &context,
                             const std::function<void(AsmMessage)> &report);

} // namespace dravik
