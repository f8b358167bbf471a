// Procedure and function declarations: each is compiled at once into an assembly routine.
// A routine has at most one parameter and no local declarations; its parameter is the only
// local name (the operand parser tests it before the symbol table). A routine declared FORWARD
// gets its body later under the same header.
//
//   routine   = ("PROCEDURE" | "FUNCTION") ident [ "(" ["VAR" | "CONST"] ident ":" ptype ")" ]
//               [ ":" rtype ] ";" ( "FORWARD" ";" | "BEGIN" statements "END" [ident] ";" )
//   ptype     = typeWord | typeName | "STRING" ["[" n "]"]
//             | "ARRAY" ["[" x1 ".." x2 "]"] "OF" elementType | "POINTER" ["TO" type]
//   rtype     = "BOOLEAN" | "BYTE" | "CHAR" | "WORD" | "INTEGER" | enumerationTypeName
//
// The result type is required for a function and not read for a procedure. A value parameter
// is one byte on the expression stack (boolean, byte, char, enumeration, pointer, or the
// address of a string or array); a VAR parameter holds the address of its variable.
#pragma once

namespace lumex {

class CompileSession;

// One declaration, with Section Tok::Procedure or Tok::Function and Token = Section; returns
// with the next keyword in Token and Section.
void RoutineDecl(CompileSession &s);

} // namespace lumex
