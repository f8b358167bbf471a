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

#include <array>
#include <string>
#include <string_view>

namespace lumex {

class CompileSession;

// clang-format off
enum class DirectiveAction {
    Switch, Define, Data, Undef, Else, EndIf, Eeprom, IData, IfDef, IfNDef, Include,
    KitInclude, XData
};
// clang-format on

// One form of a directive: its letter, the word read after "$" (empty when the letter alone
// decides, as for the switches and {$J}) and what it does.
struct DirectiveForm {
    char letter;
    std::string_view word;
    DirectiveAction action;
};

// Columns: letter, word, action. Looked up in order.
// clang-format off
inline constexpr std::array<DirectiveForm, 16> DirectiveTable = {{
    {'W', "", DirectiveAction::Switch},      {'S', "", DirectiveAction::Switch},
    {'R', "", DirectiveAction::Switch},      {'M', "", DirectiveAction::Switch},
    {'D', "DEFINE", DirectiveAction::Define}, {'D', "DATA", DirectiveAction::Data},
    {'U', "UNDEF", DirectiveAction::Undef},  {'E', "ELSE", DirectiveAction::Else},
    {'E', "ENDIF", DirectiveAction::EndIf},  {'E', "EEPROM", DirectiveAction::Eeprom},
    {'I', "IDATA", DirectiveAction::IData},  {'I', "IFDEF", DirectiveAction::IfDef},
    {'I', "IFNDEF", DirectiveAction::IfNDef}, {'I', "I", DirectiveAction::Include},
    {'J', "", DirectiveAction::KitInclude},  {'X', "XDATA", DirectiveAction::XData},
}};
// clang-format on

// The form of a directive's letter and word; null when there is none.
const DirectiveForm *FindDirective(char letter, std::string_view word);
// True when some form has this letter (an unknown word is then a wrong compiler switch).
bool IsDirectiveLetter(char letter);

// The file an include directive names, as it will be opened; empty when there is none.
// name is the text written in the directive.
std::string FindIncludeFile(const CompileSession &session, const std::string &name, bool kitFile);

} // namespace lumex
