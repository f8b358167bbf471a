// The TYPE, CONST and VAR sections. Every name is entered into the symbol table when its
// declaration is read; a variable gets its address at once from the allocation counter of the
// current memory area (DATA, IDATA, XDATA or the data EEPROM) and its EQU line is written.
//
//   typeEntry  = ident {"," ident} "=" ( "(" ident {"," ident} ")" | type ) ";"
//   varEntry   = varName {"," varName} ":" type ";"
//   varName    = ident [ "[" constOperand "]" | "[" "@" ident "," constOperand "]" ]
//   constEntry = ident "=" ["-"] (literal | constOperand) ";"
//              | ident ["[" constOperand "]"] ":" type "=" ["-"] value ";"
//              | ident ":" "ARRAY" "[" c ".." c "]" "OF" type "=" "(" value {"," value} ")" ";"
//   type       = "BOOLEAN" | "BYTE" | "CHAR" | "WORD" | "INTEGER" | "BIT" | "PROCEDURE"
//              | "STRING" ["[" n "]"] | "ARRAY" "[" c ".." c "]" "OF" type
//              | "POINTER" ["TO" type] | typeName
#pragma once

#include "compiler/core/type_code.h"

#include <cstdint>
#include <string>

namespace lumex {

class CompileSession;

constexpr int maxStringSize = 32; // characters of a STRING variable
constexpr int maxArraySize = 32;  // x2 - x1 of an ARRAY variable

// One entry of a CONST or VAR section (by Section); a keyword ends the section
// (Section := Token) and nothing else is read.
void DeclEntry(CompileSession &s);
// One entry of a TYPE section; a keyword ends the section likewise.
void TypeEntry(CompileSession &s);

// The entries after their first name, which has been read.
void VarDecl(CompileSession &s, const std::string &firstName);
void ConstDecl(CompileSession &s, const std::string &name);

// The value of an untyped constant after "=": type, value and the text for its EQU line.
// unknown: an unknown name made it unusable (the rest of the entry is to be skipped).
struct SimpleConst {
    TypeCode type = TypeCode::None;
    int32_t value = 0;
    std::string text;
    bool unknown = false;
    bool notStored = false; // a string constant that found the table full
};
SimpleConst ParseSimpleConst(CompileSession &s);

// One constant operand with its assembly text and value; the result is its type. unknown is
// set for a name that is no usable symbol (text "x", value 0).
TypeCode ParseConstOperand(CompileSession &s, std::string &text, int32_t &value,
                           bool *unknown = nullptr);

// The data of a TYPE entry named `name`: false when it is none.
struct TypeInfo {
    TypeCode type = TypeCode::None;
    TypeCode info1 = TypeCode::None;
    int info2 = 0;
    int32_t high = 0;
    int32_t low = 0;
};
bool TypeIdent(CompileSession &s, const std::string &name, TypeInfo &info);

// The pointer type for a target type (PointerToByte for Byte, ... PointerToEnum for Enum), or
// None when no pointer to it is possible.
TypeCode PointerTypeFor(TypeCode targetType);

} // namespace lumex
