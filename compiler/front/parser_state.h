// The run state of the declaration and expression parsers: the constant-folding accumulator
// and its stack, the operator just matched, the string-constant table of the declarations,
// the current routine's parameter (set by the routine parser), and the number of bytes the
// generated code has pushed since the routine's entry (so that the parameter, which lies
// below them, is read at the right cell). One object per compile, a member of the session.
#pragma once

#include "compiler/core/symbol_table.h"
#include "compiler/emit/emit_context.h"
#include "compiler/front/session_messages.h"
#include "compiler/front/tokens.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lumex {

class CompileSession;

constexpr int constStackSize = 33;
constexpr int maxNesting = 100;         // operands inside one another in an expression
constexpr int maxStringConstants = 100; // texts of string constants per program
constexpr int maxStructConstants = 100; // array constants per program
constexpr int maxStructElements = 256;  // values one array-constant entry holds

struct ParserState {
    // --- Keywords ---
    // Token is the statement-keyword token of the word last read by ReadKeyword (Tok::None
    // for no keyword); Section the token of the declaration part being parsed (DEFINE, TYPE,
    // CONST, VAR, PROCEDURE, FUNCTION, ...), which the expression parsers read too.
    Tok Token = Tok::None;
    Tok Section = Tok::None;
    // Set while a constant stands where statements or a routine heading are parsed (a bound
    // of a parameter type): it is read as in a CONST part, folded and written as no code.
    bool ReadingConstant = false;

    // --- Constant folding ---
    int32_t ConstValue = 0; // value of the operand just folded
    std::array<int32_t, constStackSize> ConstStack{};
    int ConstCount = 0; // slots in use

    // --- Expression parser ---
    Tok LastOperator = Tok::None; // token of the operator word just matched
    // The type of the first factor of the current term (for IN).
    TypeCode LeftFactorType = TypeCode::None;
    bool ExprNegative = false;      // a negative literal was loaded (WRITE and conversions read it)
    Tok CurrentBuiltin = Tok::None; // the built-in function being parsed, else None
    int Nesting = 0;                // operands open around the operand being parsed

    // --- The current routine's parameter (the routine parser sets and clears it) ---
    // HasParam: a routine body with a parameter record is being compiled; Param is that
    // record (Name, Kind Variable or VarParam, TypeCode, Info1, Low, High). The parameter is
    // one byte on the stack; StackDepth counts the bytes pushed above it since the routine's
    // entry by the code written so far in the body (every push adds one, every pop takes one).
    bool HasParam = false;
    SymbolEntry Param;
    int StackDepth = 0;

    bool GetAdcWarned = false; // GETADC without the system tick has been told once

    // --- Declarations ---
    // Texts of the string constants, numbered from 1 (a string constant's value).
    std::vector<std::string> StringConsts;
    int EnumCount = 0; // enumeration types declared; a type's number is its members' Info2

    // The emitters' view of the run, made on first use (see Emitter()).
    std::unique_ptr<SessionMessages> messages;
    std::unique_ptr<EmitContext> emitContext;
};

// The emit context of the session (built once per compile from its core state and switches).
EmitContext &Emitter(CompileSession &session);

// --- The steps every parser file takes ---
// The character under the reader (the reader's Ch).
char Ch(const CompileSession &s);
// The next character, then the blanks after it passed over.
void Advance(CompileSession &s);
// W pushed (EmitPush8) and popped (EmitPopW), with the parameter's stack depth kept.
void Push8(CompileSession &s);
void PopW(CompileSession &s);

} // namespace lumex
