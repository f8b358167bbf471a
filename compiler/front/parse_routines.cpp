// Routine declarations: the header with its parameter and result type, FORWARD declarations
// and their completion, and the body between the routine's entry and exit code.
#include "compiler/front/parse_routines.h"

#include "compiler/emit/program_frame.h"
#include "compiler/emit/routine_frame.h"
#include "compiler/front/compile_session.h"
#include "compiler/front/declared_names.h"
#include "compiler/front/parse_declarations.h"
#include "compiler/front/parse_expressions.h"
#include "compiler/front/parse_statements.h"
#include "compiler/front/program_header.h"
#include "compiler/front/reserved_words.h"
#include "compiler/front/session_messages.h"
#include "compiler/output/message_table.h"

namespace lumex {

namespace {

// A size or bound of a parameter type, read as a constant operand.
int32_t constantValue(CompileSession &s)
{
    s.Parser.ReadingConstant = true;
    std::string text;
    int32_t value = 0;
    ParseConstOperand(s, text, value);
    s.Parser.ReadingConstant = false;
    return value;
}

// Types a value parameter may have when given by a type word (or by a type name): the byte
// types, enumerations, strings, arrays and pointers, all passed as one byte.
bool valueParameterType(TypeCode type)
{
    return type == TypeCode::Boolean || type == TypeCode::Byte || type == TypeCode::Char ||
           type == TypeCode::Enum || type == TypeCode::EnumVar || type == TypeCode::String ||
           type == TypeCode::Array || IsPointerClass(type);
}

// "POINTER" [ "TO" type ]: Ch after POINTER.
void pointerParameter(CompileSession &s, SymbolEntry &p)
{
    p.TypeCode = TypeCode::PointerToByte;
    p.Info1 = TypeCode::Byte;
    if (Ch(s) == ')' || Ch(s) == ';')
        return;
    s.scanner.GetIdent();
    ExpectWord(s, "TO");
    s.scanner.GetIdent();
    TypeCode target = TypeToken(s.scanner.Word);
    if (target == TypeCode::None)
        target = s.Core.Symbols.TypeOfTypeName(s.scanner.Word);
    const TypeCode pointer = PointerTypeFor(target);
    if (pointer == TypeCode::None) {
        s.Error(Msg::NoPointerPossible);
        return;
    }
    p.TypeCode = pointer;
    p.Info1 = target;
}

// "STRING" [ "[" size "]" ]: Ch after STRING.
void stringParameter(CompileSession &s, SymbolEntry &p)
{
    p.TypeCode = TypeCode::String;
    p.Info1 = TypeCode::Char;
    p.Low = 0;
    p.High = maxStringSize + 1;
    if (Ch(s) != '[')
        return;
    s.scanner.ExpectChar('[');
    const int32_t size = constantValue(s);
    s.scanner.ExpectChar(']');
    if (size <= 1) {
        s.Error(Msg::StringSizeTooSmall);
        s.scanner.SkipToSemicolon();
    } else if (size > maxStringSize) {
        s.Error(Msg::StringSizeExceeds, maxStringSize);
        s.scanner.SkipToSemicolon();
    } else {
        p.High = size + 1;
    }
}

// "ARRAY" [ "[" x1 ".." x2 "]" ] "OF" elementType: Ch after ARRAY.
void arrayParameter(CompileSession &s, SymbolEntry &p)
{
    p.TypeCode = TypeCode::Array;
    p.Low = 0;
    p.High = maxArraySize;
    if (Ch(s) == '[') {
        s.scanner.ExpectChar('[');
        const int32_t low = constantValue(s);
        s.scanner.ExpectChar('.');
        s.scanner.ExpectChar('.');
        const int32_t high = constantValue(s);
        s.scanner.ExpectChar(']');
        if (high - low < 1) {
            s.Error(Msg::ArrayIndexError);
            s.scanner.SkipToSemicolon();
            return;
        }
        if (high - low > maxArraySize) {
            s.Error(Msg::ArraySizeExceeds, maxArraySize);
            s.scanner.SkipToSemicolon();
            return;
        }
        p.Low = low;
        p.High = high - low + 1;
    }
    s.scanner.GetIdent();
    ExpectWord(s, "OF");
    s.scanner.GetIdent();
    const TypeCode element = TypeToken(s.scanner.Word);
    if (element != TypeCode::Boolean && element != TypeCode::Byte && element != TypeCode::Char)
        s.TypeMismatch(TypeCode::Byte, TypeCode::Char, TypeCode::Boolean);
    p.Info1 = element;
}

// "(" ["VAR" | "CONST"] ident ":" ptype ")": Ch at "(". The record, or an empty list after an
// error that left no parameter name.
std::vector<SymbolEntry> parameterList(CompileSession &s)
{
    std::vector<SymbolEntry> list;
    s.scanner.ExpectChar('(');
    if (!IsLetter(Ch(s)))
        s.Error(Msg::LowerIdentifierExpected);
    s.scanner.GetIdent();
    SymbolEntry p;
    p.Kind = SymbolKind::Variable;
    if (s.scanner.Word == "VAR") {
        p.Kind = SymbolKind::VarParam;
        s.scanner.GetIdent();
    } else if (s.scanner.Word == "CONST") {
        s.scanner.GetIdent();
    }
    p.Name = s.scanner.Word;
    p.Active = true;
    s.scanner.ExpectChar(':');
    s.scanner.GetIdent();
    const std::string typeName = s.scanner.Word;
    TypeInfo info;
    const TypeCode word = TypeToken(typeName);
    if (word == TypeCode::None && TypeIdent(s, typeName, info)) {
        p.TypeCode = info.type;
        p.Info1 = info.info1;
        p.Info2 = static_cast<uint8_t>(info.info2);
        p.Low = info.low;
        p.High = info.high;
        // A two-byte value would leave a byte on the stack at every call.
        if (p.Kind != SymbolKind::VarParam && !valueParameterType(info.type))
            s.TypeMismatch(TypeCode::Byte, TypeCode::Boolean, TypeCode::Char);
    } else if (word == TypeCode::None) {
        s.Error(Msg::TypeExpected);
    } else {
        if (p.Kind != SymbolKind::VarParam && !valueParameterType(word))
            s.TypeMismatch(TypeCode::Byte, TypeCode::Boolean, TypeCode::Char);
        if (word == TypeCode::Pointer)
            pointerParameter(s, p);
        else if (word == TypeCode::String)
            stringParameter(s, p);
        else if (word == TypeCode::Array)
            arrayParameter(s, p);
        else
            p.TypeCode = word;
    }
    s.scanner.ExpectChar(')');
    list.push_back(p);
    return list;
}

// ":" rtype of a function: its result type (None after an error).
TypeCode resultType(CompileSession &s)
{
    s.scanner.ExpectChar(':');
    s.scanner.GetIdent();
    TypeCode type = TypeToken(s.scanner.Word);
    if (type == TypeCode::None)
        type = s.Core.Symbols.TypeOfTypeName(s.scanner.Word);
    switch (type) {
    case TypeCode::Boolean:
    case TypeCode::Byte:
    case TypeCode::Char:
    case TypeCode::Enum:
    case TypeCode::Word:
    case TypeCode::Integer: return type;
    case TypeCode::None:
    case TypeCode::String: s.Error(Msg::TypeExpected); return TypeCode::None;
    default: s.Error(Msg::OrdinalTypeExpected); return TypeCode::None;
    }
}

// Whether two parameter lists declare the same parameter.
bool sameParameters(const std::vector<SymbolEntry> &a, const std::vector<SymbolEntry> &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].Kind != b[i].Kind || a[i].TypeCode != b[i].TypeCode || a[i].Low != b[i].Low ||
            a[i].High != b[i].High)
            return false;
    }
    return true;
}

// The routine's entry in the symbol table (a new one, or the FORWARD one being completed).
int enterRoutine(CompileSession &s, const std::string &name, SymbolKind kind, TypeCode type,
                 int32_t value, bool reported)
{
    SymbolTable &table = s.Core.Symbols;
    if (reported) {
        // The duplicate is reported already; the entry is made without a second message.
        if (table.enter(name, kind, type, value, TypeCode::None, 0, s.reader.LineNumber) ==
            SymbolTable::EnterResult::Full)
            s.FatalError(Msg::SymbolTableFull);
    } else {
        SessionMessages messages(s);
        EnterSymbol(table, messages, s.reader.LineNumber, name, kind, type, value);
    }
    return table.SymbolCount;
}

// The body: "BEGIN" statements "END" [ident] ";" with the routine's entry and exit code.
void routineBody(CompileSession &s, const std::string &name, SymbolKind kind, TypeCode type,
                 const std::vector<SymbolEntry> &params)
{
    CoreState &core = s.Core;
    SessionMessages messages(s);
    const bool isFunction = kind == SymbolKind::Function;
    if (isFunction)
        EmitFuncEntry(s.Asm, core.Routine, name);
    else
        EmitProcEntry(s.Asm, core.Routine, name);
    s.AppendMarker(DebugKind::SourceLine);
    ExpectWord(s, "BEGIN");
    s.BlockContext = s.Parser.Section == Tok::Function ? Block::Function : Block::Procedure;
    s.Statements.CurrentRoutine = name;
    s.Statements.ResultType = isFunction ? type : TypeCode::None;
    ParserState &p = s.Parser;
    p.HasParam = !params.empty();
    p.Param = params.empty() ? SymbolEntry{} : params.front();
    p.StackDepth = 0;

    StatementSequence(s, BranchMark::None, LoopMark::None);

    s.BlockContext = Block::None;
    p.HasParam = false;
    p.StackDepth = 0;
    s.Statements.CurrentRoutine.clear();
    s.Statements.ResultType = TypeCode::None;
    ExpectWord(s, "END");
    if (isFunction)
        EmitFuncEnd(s.Asm, core.Routine, messages);
    else
        EmitProcEnd(s.Asm, core.Routine, !params.empty());
    if (s.EndNameSwitch) {
        ReadKeyword(s);
        ExpectWord(s, name.c_str());
    } else if (Ch(s) != ';') {
        ReadKeyword(s);
        if (s.scanner.Word != name)
            s.Error(Msg::RoutineNameOrSemicolonExpected, name);
    }
    s.scanner.ExpectChar(';');
    ReadKeyword(s);
    s.Parser.Section = s.Parser.Token;
}

} // namespace

void RoutineDecl(CompileSession &s)
{
    CoreState &core = s.Core;
    WriteDataUsage(s.Asm, core);
    ReadKeyword(s);
    if (s.Parser.Token != Tok::None) {
        s.Parser.Section = s.Parser.Token;
        return;
    }
    s.Parser.Token = s.Parser.Section;
    const std::string name = s.scanner.Word;
    {
        SessionMessages messages(s);
        CheckReservedName(messages, name);
    }
    const SymbolKind kind =
        s.Parser.Section == Tok::Function ? SymbolKind::Function : SymbolKind::Procedure;

    // A routine of that name declared FORWARD is completed; any other name is a duplicate.
    SymbolTable &table = core.Symbols;
    int forward = 0;
    bool duplicate = false;
    if (const int i = table.FindSymbol(name); i != 0) {
        const SymbolEntry &e = table.entry(i);
        if (e.Value < 0 && (e.Kind == SymbolKind::Procedure || e.Kind == SymbolKind::Function)) {
            forward = i;
        } else {
            s.Error(Msg::DuplicateName, name);
            duplicate = true;
        }
    }

    std::vector<SymbolEntry> params;
    if (Ch(s) == '(')
        params = parameterList(s);
    const TypeCode type = kind == SymbolKind::Function ? resultType(s) : TypeCode::None;

    s.DebugRecords.AddDebugSymbol(
        name, kind == SymbolKind::Function ? DebugKind::Function : DebugKind::Procedure,
        typeNumber(type), 0);
    s.scanner.ExpectChar(';');
    ReadKeyword(s);

    if (s.scanner.Word == "FORWARD") {
        s.DebugRecords.DropLastDebugRecord();
        s.scanner.ExpectChar(';');
        if (forward != 0) {
            s.Error(Msg::DuplicateName, name);
        } else {
            const int entry = enterRoutine(s, name, kind, type, -1, duplicate);
            table.entry(entry).Params = params;
        }
        ReadKeyword(s);
        s.Parser.Section = s.Parser.Token;
        return;
    }

    int entry = forward;
    if (forward != 0) {
        SymbolEntry &e = table.entry(forward);
        if (e.Kind != kind || e.TypeCode != type || !sameParameters(e.Params, params))
            s.Error(Msg::ForwardMismatch, name);
        e.Value = 0;
    } else {
        entry = enterRoutine(s, name, kind, type, 0, duplicate);
    }
    SymbolEntry &e = table.entry(entry);
    e.Params = params;
    // The generated code calls these two itself: they are never unused.
    if (name == "RUNTIMEERR" || name == "INTERRUPT")
        e.Referenced = true;
    routineBody(s, name, kind, type, params);
}

} // namespace lumex
