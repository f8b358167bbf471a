// The language's reserved words: five constant tables (type names, built-in functions,
// built-in procedures, operators, statement keywords), each row a word and the token number
// the parser switches on. Lookups compare the scanner's upper-case word exactly, in table order.
#pragma once

#include <span>
#include <string_view>

namespace lumex {

struct ReservedWord {
    std::string_view word;
    int token;
};

// Tokens the parser tests by number. Every word that ends a statement sequence (END, ENDIF,
// ENDFOR, ENDCASE, ENDWHILE, ENDLOOP, UNTIL) shares TokEnd; the parser tells them apart by word.
constexpr int TokDefine = 92;
constexpr int TokType = 93;
constexpr int TokConst = 94;
constexpr int TokVar = 95;
constexpr int TokDevice = 96;
constexpr int TokBegin = 104;
constexpr int TokEnd = 105;
constexpr int TokProgram = 106;
constexpr int TokProcedure = 108;
constexpr int TokFunction = 109;
constexpr int TokImport = 119;
constexpr int TokImplementation = 121;

// The token of the word in that table, or 0 (also 0 for the empty word).
int StatementToken(std::string_view word);
int TypeToken(std::string_view word);
int FunctionToken(std::string_view word);
int ProcedureToken(std::string_view word);
int OperatorToken(std::string_view word);
bool IsFunctionWord(std::string_view word);
bool IsProcedureWord(std::string_view word);

// The tables themselves, in lookup order (for listings such as the help's word pages).
std::span<const ReservedWord> TypeWords();
std::span<const ReservedWord> FunctionWords();
std::span<const ReservedWord> ProcedureWords();
std::span<const ReservedWord> OperatorWords();
std::span<const ReservedWord> StatementWords();

// True when the name may not be declared: a statement keyword, a type name or an operator.
// Names of built-in functions and procedures may be declared.
bool IsReservedName(std::string_view name);

} // namespace lumex
