// Statements that begin with an identifier: assignments to the current routine's parameter or
// to a variable (directly, through a pointer, an element of an array, a string or the EEPROM
// block, the whole of an array or a string), calls of procedures, and the library functions
// I2COUT and I2CINP used as statements.
//
//   identifierStatement = ident [ "[" index "]" ] [ "^" ] ":=" source | ident [ "(" arg ")" ]
//   stringSource        = item { "+" item }
//   item                = literal | stringConst [ "[" n "]" ] | charVar | stringVar [ "[" i "]" ]
//                       | ("BYTETOSTR" | "INTTOSTR") "(" expr [":" width [":" fillOrPlaces]] ")"
//                       | ("BYTETOHEX" | "INTTOHEX") "(" expr ")"
#pragma once

#include "compiler/core/type_code.h"

#include <cstdint>
#include <string>

namespace lumex {

class CompileSession;

// The statement whose identifier has just been read (in Word; Ch after it).
void IdentifierStatement(CompileSession &s);

// A variable as the destination of an assignment.
struct AssignTarget {
    std::string name; // the variable's assembler name
    int32_t address = 0;
    TypeCode type = TypeCode::None;
    TypeCode info1 = TypeCode::None; // element or pointed type
    int info2 = 0;                   // the enumeration an enumeration variable belongs to
    int32_t low = 0;
    int32_t high = 0;         // element count; a string's maximum length + 1
    bool indexPushed = false; // "[" index "]" was read and the index pushed
};

// ":=" and the store (Ch after the variable, its index or its "^").
void VariableAssignment(CompileSession &s, const AssignTarget &target);

// A whole array from another array of the same shape; the destination's address is in W.
void ArrayAssignment(CompileSession &s, TypeCode elementType, int32_t low, int32_t high);

// The source items of a string assignment appended to the destination, whose first
// character's address the caller has pushed. name/address: a global destination (its length
// byte); isParam: the destination is the current routine's VAR string parameter.
void StringAssignment(CompileSession &s, const std::string &name, int32_t address, int32_t high,
                      bool isParam);

// Stores the value in the registers (16-bit with wide) where the current routine's local
// `depth` bytes below the stack top points; with viaPointer the local holds the address of a
// pointer and the value goes where that pointer points. The value's bytes are consumed.
void StoreThroughLocal(CompileSession &s, int depth, bool wide, bool viaPointer);

} // namespace lumex
