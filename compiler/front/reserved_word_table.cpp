// The five reserved-word tables and their lookups.
#include "compiler/front/reserved_words.h"

#include <iterator>

namespace lumex {
namespace {

// clang-format off
constexpr ReservedTypeName typeWords[] = {
    {"BOOLEAN", TypeCode::Boolean}, {"BYTE", TypeCode::Byte}, {"CHAR", TypeCode::Char},
    {"WORD", TypeCode::Word}, {"INTEGER", TypeCode::Integer}, {"BIT", TypeCode::Bit8},
    {"STRING", TypeCode::String}, {"ARRAY", TypeCode::Array}, {"POINTER", TypeCode::Pointer},
    {"PROCEDURE", TypeCode::Procedure},
};
// clang-format on
static_assert(std::size(typeWords) == 10);

// The first eight are type casts.
// clang-format off
constexpr ReservedWord functionWords[] = {
    {"BOOLEAN", Tok::BooleanCast}, {"BYTE", Tok::ByteCast}, {"CHAR", Tok::CharCast},
    {"WORD", Tok::WordCast}, {"INTEGER", Tok::IntegerCast}, {"POINTER", Tok::PointerCast},
    {"BIT", Tok::Bit}, {"STRING", Tok::String}, {"LO", Tok::Lo},
    {"HI", Tok::Hi}, {"INTTOSTR", Tok::IntToStr}, {"ABS", Tok::Abs},
    {"PROCEDURE", Tok::ProcedureValue}, {"ODD", Tok::Odd}, {"SWAP", Tok::Swap},
    {"LENGTH", Tok::Length}, {"SIZEOF", Tok::Sizeof}, {"FLOATTOSTR", Tok::FloatToStr},
    {"LONGTOSTR", Tok::LongToStr}, {"BYTETOHEX", Tok::ByteToHex}, {"INTTOHEX", Tok::IntToHex},
    {"BYTETOSTR", Tok::ByteToStr},
};
// clang-format on
static_assert(std::size(functionWords) == 22);

// clang-format off
constexpr ReservedWord procedureWords[] = {
    {"INCL", Tok::Incl}, {"EXCL", Tok::Excl}, {"TOGGLE", Tok::Toggle},
    {"SETBIT", Tok::SetBit}, {"INC", Tok::Inc}, {"DEC", Tok::Dec},
    {"WRITE", Tok::Write}, {"READ", Tok::Read}, {"ENABLEINTS", Tok::EnableInts},
    {"DISABLEINTS", Tok::DisableInts}, {"SLEEP", Tok::Sleep}, {"FILLBLOCK", Tok::FillBlock},
    {"COPYBLOCK", Tok::CopyBlock}, {"WATCHDOG", Tok::Watchdog},
};
// clang-format on
static_assert(std::size(procedureWords) == 14);

// clang-format off
constexpr ReservedWord operatorWords[] = {
    {"NOT", Tok::Not}, {"DIV", Tok::Div}, {"MOD", Tok::Mod}, {"AND", Tok::And},
    {"OR", Tok::Or}, {"XOR", Tok::Xor}, {"SHL", Tok::Shl}, {"SHR", Tok::Shr},
    {"ROL", Tok::Rol}, {"ROR", Tok::Ror}, {"IN", Tok::In},
};
// clang-format on
static_assert(std::size(operatorWords) == 11);

// Searched in this order (column by column of the three-column listing).
// clang-format off
constexpr ReservedWord statementWords[] = {
    {"IF", Tok::If}, {"THEN", Tok::Then}, {"ELSE", Tok::Else},
    {"ELSIF", Tok::Elsif}, {"ENDIF", Tok::End}, {"FOR", Tok::For},
    {"TO", Tok::To}, {"DOWNTO", Tok::DownTo}, {"ENDFOR", Tok::End},
    {"CASE", Tok::Case}, {"ENDCASE", Tok::End}, {"FUNCTION", Tok::Function},
    {"WHILE", Tok::While}, {"ENDWHILE", Tok::End}, {"REPEAT", Tok::Repeat},
    {"UNTIL", Tok::End}, {"VAR", Tok::Var}, {"BEGIN", Tok::Begin},
    {"END", Tok::End}, {"DEFINE", Tok::Define}, {"PROGRAM", Tok::Program},
    {"CONST", Tok::Const}, {"PROCEDURE", Tok::Procedure}, {"LOOP", Tok::Loop},
    {"DEVICE", Tok::Device}, {"IMPLEMENTATION", Tok::Implementation}, {"EXITLOOP", Tok::ExitLoop},
    {"BREAK", Tok::Break}, {"ASM", Tok::Asm}, {"ENDASM", Tok::EndAsm},
    {"RETURN", Tok::Return}, {"GOTO", Tok::Goto}, {"LABEL", Tok::Label},
    {"IMPORT", Tok::Import}, {"TYPE", Tok::Type}, {"ENDLOOP", Tok::End},
};
// clang-format on
static_assert(std::size(statementWords) == 36);

// The code of the first row holding the word; the zero code when none does.
template <typename Row, std::size_t N, typename Code>
Code lookUp(const Row (&table)[N], Code Row::*code, std::string_view word)
{
    // An empty word reaches this point when GetIdent met no identifier character and left Word
    // empty. No row holds an empty word, so the result is the zero code either way; the test only
    // saves the scan.
    if (!word.empty()) {
        // Words are distinct within each table, so row order does not affect the result today. A
        // duplicate row added further down would never be found.
        for (const Row &row : table) {
            // The comparison is case-sensitive and covers the whole word. GetIdent keeps at most
            // 18 characters, so a longer table entry could never match its Word; the longest now,
            // IMPLEMENTATION, has 14.
            if (row.word == word)
                return row.*code;
        }
    }
    // Callers test this value against Tok::None or TypeCode::None, so None must stay the zero
    // value in both enumerations.
    return Code{};
}

} // namespace

// The spans view constant arrays with static storage, so they stay valid for the whole run and own
// nothing.
std::span<const ReservedTypeName> TypeWords() { return typeWords; }
std::span<const ReservedWord> FunctionWords() { return functionWords; }
std::span<const ReservedWord> ProcedureWords() { return procedureWords; }
std::span<const ReservedWord> OperatorWords() { return operatorWords; }
std::span<const ReservedWord> StatementWords() { return statementWords; }

// Several words share one token: END, ENDIF, ENDFOR, ENDCASE, ENDWHILE, ENDLOOP and UNTIL all give
// Tok::End, so a caller that must tell them apart has to compare the word itself. ENDASM has its
// own token.
Tok StatementToken(std::string_view word)
{
    return lookUp(statementWords, &ReservedWord::token, word);
}
TypeCode TypeToken(std::string_view word)
{
    return lookUp(typeWords, &ReservedTypeName::typeCode, word);
}
// The same word can give different codes by table: PROCEDURE is Tok::ProcedureValue here,
// Tok::Procedure in StatementToken and TypeCode::Procedure in TypeToken. The caller must therefore
// choose the lookup by where the word stands.
Tok FunctionToken(std::string_view word)
{
    return lookUp(functionWords, &ReservedWord::token, word);
}
Tok ProcedureToken(std::string_view word)
{
    return lookUp(procedureWords, &ReservedWord::token, word);
}
Tok OperatorToken(std::string_view word)
{
    return lookUp(operatorWords, &ReservedWord::token, word);
}
// True also for words that are type names, such as BYTE, so a true result does not mean that the
// name may be declared.
bool IsFunctionWord(std::string_view word) { return FunctionToken(word) != Tok::None; }
bool IsProcedureWord(std::string_view word) { return ProcedureToken(word) != Tok::None; }

bool IsReservedName(std::string_view name)
{
    // The function and procedure tables are left out on purpose of the result: LENGTH misses all
    // three lookups and gives false. Nine function words, such as BYTE and STRING, are also type
    // names and stay reserved through TypeToken. An empty name gives false.
    return StatementToken(name) != Tok::None || TypeToken(name) != TypeCode::None ||
           OperatorToken(name) != Tok::None;
}

} // namespace lumex
