// The five reserved-word tables and their lookups.
#include "compiler/front/reserved_words.h"

#include <array>

namespace lumex {
namespace {

constexpr std::array<ReservedWord, 10> typeWords{{
    {"BOOLEAN", 4}, {"BYTE", 5},     {"CHAR", 6},     {"WORD", 10},     {"INTEGER", 11},
    {"BIT", 14},    {"STRING", 16},  {"ARRAY", 17},   {"POINTER", 33},  {"PROCEDURE", 13},
}};

// The first eight are type casts.
constexpr std::array<ReservedWord, 22> functionWords{{
    {"BOOLEAN", 44},    {"BYTE", 45},      {"CHAR", 46},       {"WORD", 47},
    {"INTEGER", 48},    {"POINTER", 65},   {"BIT", 49},        {"STRING", 50},
    {"LO", 51},         {"HI", 52},        {"INTTOSTR", 60},   {"ABS", 53},
    {"PROCEDURE", 54},  {"ODD", 55},       {"SWAP", 64},       {"LENGTH", 56},
    {"SIZEOF", 57},     {"FLOATTOSTR", 58}, {"LONGTOSTR", 59}, {"BYTETOHEX", 62},
    {"INTTOHEX", 63},   {"BYTETOSTR", 61},
}};

constexpr std::array<ReservedWord, 14> procedureWords{{
    {"INCL", 67},       {"EXCL", 68},        {"TOGGLE", 69},   {"SETBIT", 70},
    {"INC", 71},        {"DEC", 72},         {"WRITE", 66},    {"READ", 77},
    {"ENABLEINTS", 74}, {"DISABLEINTS", 75}, {"SLEEP", 73},    {"FILLBLOCK", 78},
    {"COPYBLOCK", 79},  {"WATCHDOG", 76},
}};

constexpr std::array<ReservedWord, 11> operatorWords{{
    {"NOT", 80}, {"DIV", 81}, {"MOD", 82}, {"AND", 83}, {"OR", 84}, {"XOR", 85},
    {"SHL", 86}, {"SHR", 87}, {"ROL", 88}, {"ROR", 89}, {"IN", 90},
}};

// Searched in this order (column by column of the three-column listing).
constexpr std::array<ReservedWord, 36> statementWords{{
    {"IF", 97},        {"THEN", 99},           {"ELSE", 100},      {"ELSIF", 107},
    {"ENDIF", 105},    {"FOR", 115},           {"TO", 116},        {"DOWNTO", 117},
    {"ENDFOR", 105},   {"CASE", 98},           {"ENDCASE", 105},   {"FUNCTION", 109},
    {"WHILE", 101},    {"ENDWHILE", 105},      {"REPEAT", 103},    {"UNTIL", 105},
    {"VAR", 95},       {"BEGIN", 104},         {"END", 105},       {"DEFINE", 92},
    {"PROGRAM", 106},  {"CONST", 94},          {"PROCEDURE", 108}, {"LOOP", 110},
    {"DEVICE", 96},    {"IMPLEMENTATION", 121}, {"EXITLOOP", 112}, {"BREAK", 102},
    {"ASM", 113},      {"ENDASM", 114},        {"RETURN", 118},    {"GOTO", 122},
    {"LABEL", 123},    {"IMPORT", 119},        {"TYPE", 93},       {"ENDLOOP", 105},
}};

template <std::size_t N>
int lookUp(const std::array<ReservedWord, N>& table, std::string_view word)
{
    if (word.empty())
        return 0;
    for (const ReservedWord& row : table) {
        if (row.word == word)
            return row.token;
    }
    return 0;
}

} // namespace

std::span<const ReservedWord> TypeWords() { return typeWords; }
std::span<const ReservedWord> FunctionWords() { return functionWords; }
std::span<const ReservedWord> ProcedureWords() { return procedureWords; }
std::span<const ReservedWord> OperatorWords() { return operatorWords; }
std::span<const ReservedWord> StatementWords() { return statementWords; }

int StatementToken(std::string_view word) { return lookUp(statementWords, word); }
int TypeToken(std::string_view word) { return lookUp(typeWords, word); }
int FunctionToken(std::string_view word) { return lookUp(functionWords, word); }
int ProcedureToken(std::string_view word) { return lookUp(procedureWords, word); }
int OperatorToken(std::string_view word) { return lookUp(operatorWords, word); }
bool IsFunctionWord(std::string_view word) { return FunctionToken(word) != 0; }
bool IsProcedureWord(std::string_view word) { return ProcedureToken(word) != 0; }

bool IsReservedName(std::string_view name)
{
    return StatementToken(name) != 0 || TypeToken(name) != 0 || OperatorToken(name) != 0;
}

} // namespace lumex
