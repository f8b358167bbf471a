// The bottom of the expression parser: one operand (Factor) with the load of its value, and the
// readers the whole compiler shares: string and character literals, numbers with their radix
// prefixes, constant names and the address operator "@", variable references, variable-and-bit
// pairs and type names.
//
//   factor   = "(" expression ")" | parameter | charLiteral | "@" ident | number
//            | builtinFunction | functionCall | enumMember | constant [ "[" index "]" ]
//            | variable [ "^" ] [ "[" index "]" ]
//   literal  = piece { ["+"] piece },  piece = "'" chars "'" | "#" (number | const) | "^" letter
//   number   = digits | "$" hexdigits | "%" binarydigits | "^" letter
#pragma once

#include "compiler/core/symbol_table.h"

#include <cstdint>
#include <string>

namespace lumex {

class CompileSession;

// One operand (see the rule above); the type code of its value.
TypeCode Factor(CompileSession &s, TypeCode expectedType);

// A literal of quoted runs, "#" codes and "^" control characters, joined directly or with
// "+". When what follows a "+" is no piece, the reader goes back before the "+", so it
// belongs to the surrounding expression. Ch must be "'", "#" or "^".
std::string ParseStringLiteral(CompileSession &s);
// When Ch is "'", "#" or "^": reads a literal that must hold one character ("char constant
// expected" otherwise) and returns true with its code.
bool ParseCharLiteral(CompileSession &s, int &code);

// A constant operand: a number, a character literal, a constant, an enumeration member, or
// "@" and a variable or procedure. text is the form to write into the assembly text (the
// source text of decimal and "$" numbers, "$" and three digits for "%" numbers and
// characters, the name of a symbol). unknown: the name was no usable symbol (value 0).
struct ConstOperand {
    TypeCode type = TypeCode::None;
    int32_t value = 0;
    std::string text;
    bool unknown = false;
    bool isName = false; // a symbol's name (not a number or literal)
};
ConstOperand ParseNumberOrConst(CompileSession &s);

// A variable for load, store and the built-ins. result: the variable's type; for the current
// routine's parameter Any (a value parameter) or Pointer (a VAR parameter), with its kind in
// paramKind and its type in paramType (None for every other operand). address: a variable's
// Value. found: a variable or the parameter was read.
struct VarRef {
    TypeCode result = TypeCode::None;
    SymbolKind paramKind = SymbolKind::None;
    TypeCode paramType = TypeCode::None;
    int32_t address = 0;
    std::string name;
    TypeCode info1 = TypeCode::None;
    int32_t low = 0;
    int32_t high = 0;
    int symbol = 0; // the symbol-table entry, 0 for the parameter or nothing
    bool found = false;
};
VarRef ParseVariableRef(CompileSession &s, TypeCode askedType);

// A bit operand: a variable "," bit number, or a bit variable. type: Bit8 (bit of a byte) or
// Bit16 (bit of a word); packed: address * 65536 + bit for a constant bit; variableBit: the bit
// number is left in W by a simple expression (packed then holds the address * 65536).
struct BitOperand {
    TypeCode type = TypeCode::None;
    int32_t packed = 0;
    bool variableBit = false;
    std::string name;    // the variable's assembler name
    int32_t address = 0; // the variable's register address
};
BitOperand ParseBitOperand(CompileSession &s);

// The text of a string constant of that name.
bool StringConstText(CompileSession &s, const std::string &name, std::string &text);
// The character a string constant's text has at the position "[n]" names, counted from 1 (Ch
// after the "["): false after "number expected" or "[pointer] is not in string".
bool StringConstCharacter(CompileSession &s, const std::string &text, std::string &character);

// The type of a type word (BOOLEAN .. PROCEDURE) or of a declared type name, or None
// (nothing is read when Ch cannot start an identifier). A "." is "Unexpected end of file".
TypeCode ParseTypeName(CompileSession &s);

// A number at Ch (a digit, "$" or "%"): its value and its assembly text. A digit that does
// not belong to the radix gives "Illegal number : " + the text.
bool ReadNumberLiteral(CompileSession &s, int32_t &value, std::string &text);

// The pointer type of a variable of that type (PointerToBoolean for Boolean, ...; others None).
TypeCode PointerTypeOf(TypeCode typeCode);

} // namespace lumex
