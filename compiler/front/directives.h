// Compiler directives "{$...}", met by the scanner while it skips comments:
//   {$W+} {$S+} {$R+} {$M+} (and "-")   switches: unused-name warnings, stack check,
//                                       range check, routine name after END
//   {$DEFINE n} {$UNDEF n} {$IFDEF n} {$IFNDEF n} {$ELSE} {$ENDIF}   conditional text
//   {$DATA} {$IDATA} {$XDATA} {$EEPROM}  the memory area of following variables
//   {$I name}  an include file (relative names: the current directory, then the source's)
//   {$J name}  an include file of the kit (the per-user kit directory, then the shipped one)
// The letter after "$" is compared exactly (upper case); the word after it is read as an
// identifier. Conditionals do not nest: the first ELSE or ENDIF met in skipped text acts.
// Scanner::CompilerDirective (in directives.cpp) carries them out.
#pragma once

#include <string>

namespace lumex {

class CompileSession;

// The file an include directive names, as it will be opened; empty when there is none.
// name is the text written in the directive.
std::string FindIncludeFile(const CompileSession& session, const std::string& name,
                            bool kitFile);

} // namespace lumex
