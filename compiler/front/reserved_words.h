// The language's reserved words: five constant tables (type names, built-in functions,
// built-in procedures, operators, statement keywords), each row a word and the token (for type
// names the type code) the parser switches on. Lookups compare the scanner's upper-case word
// exactly, in table order.
#pragma once

#include "compiler/core/type_code.h"

#include "compiler/front/tokens.h"

#include <span>
#include <string_view>

namespace lumex {

struct ReservedWord {
    std::string_view word;
    Tok token;
};

struct ReservedTypeName {
    std::string_view word;
    TypeCode typeCode;
};

// The token of the word in that table, or Tok::None (also for the empty word).
Tok StatementToken(std::string_view word);
Tok FunctionToken(std::string_view word);
Tok ProcedureToken(std::string_view word);
Tok OperatorToken(std::string_view word);
// The type code of a type name, or TypeCode::None.
TypeCode TypeToken(std::string_view word);
bool IsFunctionWord(std::string_view word);
bool IsProcedureWord(std::string_view word);

// The tables themselves, in lookup order (for listings such as the help's word pages).
std::span<const ReservedTypeName> TypeWords();
std::span<const ReservedWord> FunctionWords();
std::span<const ReservedWord> ProcedureWords();
std::span<const ReservedWord> OperatorWords();
std::span<const ReservedWord> StatementWords();

// True when the name may not be declared: a statement keyword, a type name or an operator.
// Names of built-in functions and procedures may be declared.
bool IsReservedName(std::string_view name);

} // namespace lumex
