// The built-in functions that stand in expressions (type casts, LO, HI, ABS, ODD, SWAP,
// LENGTH, SIZEOF, BIT) and the two device statements READ and WRITE with their items.
//
//   builtin   = castWord "(" expression ")" | "LO" "(" ... ")" | ... | "BIT" "(" bitOperand ")"
//   read      = "READ" "(" device "," stringVar [ "," count ] ")"
//   write     = "WRITE" "(" device "," item { "+" item } ")"
//   item      = literal | ("INTTOSTR" | "BYTETOSTR") "(" expr [":" width [":" (fill | decimals)]] ")"
//             | stringConst [ "[" number "]" ] | simpleExpression
#pragma once

#include "compiler/core/type_code.h"

#include <string>

namespace lumex {

class CompileSession;

// The built-in function named by the identifier just read (Ch after it), or of an enumeration
// or pointer type name used as a cast. handled: the name was one; type: the result type.
bool BuiltinFunction(CompileSession &s, const std::string &name, TypeCode expectedType,
                     TypeCode &type);

// READ and WRITE after their keyword (Ch at "("); they leave Ch after the ")". A device whose
// name is not declared at all is reported and the statement skipped to its ";".
void ReadStatement(CompileSession &s);
void WriteStatement(CompileSession &s);

} // namespace lumex
