// Calls of user and library routines: the one argument of a routine is parsed, type-tested
// and pushed onto the expression stack, then the routine is called. A procedure drops its
// argument on exit; a function with a parameter drops it in its RETURN and leaves its value
// in the working registers. SOUND, I2COUT and I2CINP have argument lists of their own.
//
//   call      = ident [ "(" argument ")" ]
//   argument  = expression                      (value parameter)
//             | variable [ "^" ]                (VAR parameter: the variable's address)
#pragma once

#include "compiler/core/type_code.h"

namespace lumex {

class CompileSession;

// A procedure statement; symbol is the procedure's entry, Ch after its name.
void ProcedureCall(CompileSession &s, int symbol);

// A function's argument and, with call set, the call (Ch after its name). The result is the
// argument's type after the adjustments of the type test (None without a parameter record, and
// None with noCall set: then nothing but the argument is compiled). I2COUT and I2CINP are compiled
// whole and give boolean.
TypeCode FunctionCall(CompileSession &s, int symbol, bool noCall, bool call);
// A function called inside an expression (Ch after its name): the call, and the result type
// (boolean for I2COUT and I2CINP, the function's own type for the others).
TypeCode FunctionCallInExpression(CompileSession &s, int symbol);

// SOUND "(" port "," bit "," frequency "," duration ")"
void SoundCall(CompileSession &s);
// I2COUT "(" device "," address [ "," data ] ")"
void I2cOutCall(CompileSession &s);
// I2CINP "(" device "," target ")"
void I2cInpCall(CompileSession &s);

} // namespace lumex
