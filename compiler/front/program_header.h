// The top of the recursive-descent parser: the fixed order of a program's parts and the
// points at which the program frame is written around them.
//
//   program      = "PROGRAM" ident ";"                      (read by the driver)
//                  "DEVICE" "=" device-text ";"
//                  { "IMPORT" ident { "," ident } ";" }
//                  { "DEFINE" define-entry { define-entry } }
//                  "IMPLEMENTATION"
//                  { type-section | const-section | var-section | routine }
//                  "BEGIN" statements "END" [ ident ] "."
//   define-entry = ident "=" [ "-" ] const-operand ";"
#pragma once

namespace lumex {

class CompileSession;

// The header of the ".ASM" (source name, date and time); right after the files are opened.
void WriteAsmHeader(CompileSession &session);
// From the DEVICE line to the BEGIN of the main block.
void CompileDeclarations(CompileSession &session);
// The main block and the program end. The final "." is never consumed.
void CompileMainBlock(CompileSession &session);

// GetIdent, then Token := the word's statement-keyword token.
void ReadKeyword(CompileSession &session);
// "'W' expected" when the word last read differs from w; nothing is read.
void ExpectWord(CompileSession &session, const char *w);

} // namespace lumex
