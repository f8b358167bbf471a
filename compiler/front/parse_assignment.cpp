// Identifier statements: the dispatch by the identifier's symbol, assignments to the routine's
// parameter and to variables, and whole-array copies. String assignment is in
// parse_assignment_string.cpp.
#include "compiler/front/parse_assignment.h"

#include "compiler/emit/bank_emitters.h"
#include "compiler/emit/counter_emitters.h"
#include "compiler/emit/eeprom_emitters.h"
#include "compiler/emit/indexed_emitters.h"
#include "compiler/emit/load_store_emitters.h"
#include "compiler/emit/stack_emitters.h"
#include "compiler/emit/string_block_emitters.h"
#include "compiler/front/compile_session.h"
#include "compiler/front/declared_names.h"
#include "compiler/front/parse_calls.h"
#include "compiler/front/parse_expressions.h"
#include "compiler/front/parse_operands.h"
#include "compiler/front/session_messages.h"
#include "compiler/output/message_table.h"

namespace lumex {

namespace {

// ":" and "=" of an assignment.
void assignOperator(CompileSession& s)
{
    s.scanner.ExpectChar(':');
    s.scanner.ExpectChar('=');
}

// "[" index "]" of an array, string or EEPROM block: a byte, pushed.
void pushedIndex(CompileSession& s)
{
    s.scanner.ExpectChar('[');
    const int t = SimpleExpression(s, TypeByte);
    Push8(s);
    if (t != TypeByte && t != TypeByteConst)
        s.TypeMismatch(TypeByte, TypeByteConst, 0);
    s.scanner.ExpectChar(']');
}

// The type a value of an EEPROM cell is computed in.
int ramTypeOf(int type)
{
    switch (type) {
    case TypeEepromBoolean: return TypeBoolean;
    case TypeEepromByte:
    case TypeEepromBlock: return TypeByte;
    case TypeEepromChar: return TypeChar;
    case TypeEepromWord: return TypeWord;
    case TypeEepromInteger: return TypeInteger;
    default: return type;
    }
}

// The element value of an array or string store: byte elements take byte constants too.
void elementValue(CompileSession& s, int element, bool isString)
{
    const int t = Expression(s, element);
    if (isString) {
        if (t != TypeChar)
            s.Error(Msg::CharExpected);
    } else if (element == TypeByte) {
        if (t != TypeByte && t != TypeByteConst)
            s.Error(Msg::ByteExpected);
    } else if (t != element) {
        s.TypeMismatch(element, 0, 0);
    }
}

// Whether the source type fits the destination (the compatibility rules of assignments); on
// a misfit the message is written. storeAnyway: the store is still emitted after a misfit.
bool assignable(CompileSession& s, int d, int src, int destInfo2, bool& storeAnyway)
{
    storeAnyway = true;
    auto accept = [&](std::initializer_list<int> types) {
        for (int t : types) {
            if (t == src)
                return true;
        }
        return false;
    };
    switch (d) {
    case TypeBoolean:
    case TypeEepromBoolean:
        if (accept({TypeBoolean})) return true;
        s.TypeMismatch(TypeBoolean, 0, 0);
        return false;
    case TypeByte:
        if (accept({TypeByte, TypeByteConst})) return true;
        s.TypeMismatch(TypeByte, 0, 0);
        return false;
    case TypeChar:
    case TypeEepromChar:
        if (accept({TypeChar})) return true;
        s.TypeMismatch(TypeChar, 0, 0);
        return false;
    case TypeWord:
        if (accept({TypeWord, TypeWordConst})) return true;
        s.TypeMismatch(TypeWord, 0, 0);
        return false;
    case TypeInteger:
        if (accept({TypeInteger, TypeWordConst})) return true;
        s.TypeMismatch(TypeInteger, 0, 0);
        return false;
    case TypeEepromByte:
    case TypeEepromBlock:
        if (accept({TypeByte, TypeByteConst})) return true;
        s.TypeMismatch(TypeByte, TypeByteConst, 0);
        return false;
    case TypeEepromWord:
        if (accept({TypeWord, TypeWordConst})) return true;
        s.TypeMismatch(TypeWord, TypeWordConst, 0);
        return false;
    case TypeEepromInteger:
        if (accept({TypeInteger, TypeWordConst})) return true;
        s.TypeMismatch(TypeInteger, TypeWordConst, 0);
        return false;
    case TypeEnumVar: {
        if (accept({TypeEnumVar, TypeEnum}))
            return true;
        // A member of the destination's own enumeration, read last.
        SymbolTable& table = s.Core.Symbols;
        const int i = table.FindSymbol(s.scanner.Word);
        if (i != 0 && table.entry(i).Info2 == destInfo2)
            return true;
        s.TypeMismatch(0, 0, 0);
        storeAnyway = false;
        return false;
    }
    default:
        break;
    }
    if (IsPointerClass(d)) {
        if (accept({TypePointer, TypeNil, d})) return true;
        s.TypeMismatch(d, 0, 0);
        return false;
    }
    s.TypeMismatch(d, 0, 0);
    storeAnyway = false;
    return false;
}

// procedure variable ":=" "@" name
void procedureVariableStore(CompileSession& s, const AssignTarget& t)
{
    s.scanner.ExpectChar('@');
    s.scanner.GetIdent();
    const std::string name = s.scanner.Word;
    SymbolTable& table = s.Core.Symbols;
    const int i = table.FindSymbol(name);
    if (i == 0)
        return;
    const SymbolEntry& e = table.entry(i);
    if (e.Kind != SymbolKind::Procedure) {
        s.Error(Msg::ProcedureExpected);
        return;
    }
    if (!e.Params.empty()) {
        s.Error(Msg::ProcedureWithoutParameterExpected);
        return;
    }
    EmitStoreProcAddr(Emitter(s), e.Name, t.name);
}

// An element of an array or string whose index was pushed.
void elementStore(CompileSession& s, const AssignTarget& t)
{
    EmitContext& cx = Emitter(s);
    const bool isString = t.type == TypeString;
    elementValue(s, isString ? TypeChar : t.info1, isString);
    EmitSave8(cx, false);
    PopW(s);
    EmitIndexChecked(cx, t.name, std::to_string(t.low), false, t.high);
    EmitStoreIndexed(cx, t.type, t.address, t.high - 1);
}

// The store of a value (in the registers) into a variable by its type.
void storeValue(CompileSession& s, const AssignTarget& t, int d, bool viaPointer)
{
    EmitContext& cx = Emitter(s);
    switch (d) {
    case TypeBoolean:
    case TypeByte:
    case TypeChar:
    case TypeEnumVar:
        if (viaPointer)
            EmitStoreInd8(cx, t.name);
        else
            EmitStore8(cx, t.name, t.address);
        return;
    case TypeWord:
    case TypeInteger:
        if (viaPointer)
            EmitStoreInd16(cx, t.name);
        else
            EmitStore16(cx, t.name, t.address);
        return;
    case TypeEepromBoolean:
    case TypeEepromByte:
    case TypeEepromChar:
        Push8(s);
        EmitLoadConst8(cx, t.name, t.address);
        EmitWriteEeprom8(cx);
        return;
    case TypeEepromWord:
    case TypeEepromInteger:
        Push8(s);
        EmitLoadConst8(cx, t.name, t.address);
        EmitWriteEeprom16(cx);
        return;
    case TypeEepromBlock:
        // value parked, the pushed index popped and parked, value pushed, index into W
        EmitStoreAccAHi(cx);
        PopW(s);
        EmitStoreAccALo(cx);
        EmitLoadAccAHi(cx);
        Push8(s);
        EmitLoadAccALo(cx);
        EmitWriteEeprom8(cx);
        return;
    default:
        if (IsPointerClass(d))
            EmitStore8(cx, t.name, t.address);
        return;
    }
}

// --- The routine's parameter as the destination ---

// "[" index "]" ":=" element of a VAR string or array parameter.
void parameterElementStore(CompileSession& s, const SymbolEntry& p)
{
    EmitContext& cx = Emitter(s);
    const int depth = s.Parser.StackDepth;
    // The array's address must be the stack top while the element address is formed.
    if (depth > 0) {
        EmitLoadLocalAt(cx, depth);
        Push8(s);
    }
    s.scanner.ExpectChar('[');
    const int it = SimpleExpression(s, TypeByte);
    if (it != TypeByte && it != TypeChar && it != TypeByteConst)
        s.TypeMismatch(TypeByte, TypeByteConst, 0);
    s.scanner.ExpectChar(']');
    EmitIndexChecked(cx, "", std::to_string(p.Low), true, p.High);
    if (depth > 0) {
        // The element address replaces the copied base.
        EmitStoreLocal(cx);
    } else {
        Push8(s);
    }
    assignOperator(s);
    const bool isString = p.TypeCode == TypeString;
    elementValue(s, isString ? TypeChar : p.Info1, isString);
    EmitSave8(cx, true);
    PopW(s);
    // The length byte of a parameter string lies at a run-time address: stored unchecked.
    EmitStoreIndexed(cx, TypeArray, 0, 0);
}

// Whether a parameter of type pt takes a value of type src.
bool parameterAccepts(int pt, int src)
{
    switch (pt) {
    case TypeBoolean: return src == TypeBoolean;
    case TypeByte: return src == TypeByte || src == TypeByteConst;
    case TypeChar: return src == TypeChar;
    case TypeWord: return src == TypeWord || src == TypeWordConst;
    case TypeInteger: return src == TypeInteger || src == TypeWordConst;
    default: break;
    }
    if (IsPointerClass(pt))
        return src == TypePointer || src == pt;
    return src == pt;
}

void parameterAssignment(CompileSession& s)
{
    EmitContext& cx = Emitter(s);
    const SymbolEntry p = s.Parser.Param;
    const int pt = p.TypeCode;
    const bool isVar = p.Kind == SymbolKind::VarParam;
    const bool structured = pt == TypeString || pt == TypeArray;
    const int depth = s.Parser.StackDepth;
    if (isVar && structured && Ch(s) == '[') {
        parameterElementStore(s, p);
        return;
    }
    if (isVar && pt == TypeString) {
        assignOperator(s);
        EmitLoadLocalAt(cx, depth);
        Push8(s);
        EmitInc8(cx, "_STACK", 0);   // past the length byte
        StringAssignment(s, p.Name, 0, p.High, true);
        return;
    }
    if (isVar && pt == TypeArray) {
        assignOperator(s);
        EmitLoadLocalAt(cx, depth);
        ArrayAssignment(s, p.Info1, p.Low, p.High);
        return;
    }
    if (Ch(s) == ':') {
        assignOperator(s);
        const int src = Expression(s, pt);
        if (!parameterAccepts(pt, src))
            s.TypeMismatch(pt, 0, 0);
        const bool wide = pt == TypeWord || pt == TypeInteger;
        if (!isVar)
            EmitStoreLocalAt(cx, depth);
        else
            StoreThroughLocal(s, depth, wide, false);
        return;
    }
    if (structured) {
        s.Error(Msg::IsNotAVar, p.Name);
        s.scanner.SkipToSemicolon();
        return;
    }
    if (IsPointerClass(pt) && Ch(s) == '^') {
        s.scanner.ExpectChar('^');
        assignOperator(s);
        const int pointed = p.Info1;
        if (Expression(s, pointed) != pointed)
            s.TypeMismatch(pointed, 0, 0);
        const bool wide = pointed == TypeWord || pointed == TypeInteger;
        // A VAR parameter holds the address of the pointer, a value parameter the pointer.
        StoreThroughLocal(s, depth, wide, isVar);
        return;
    }
    s.Error(Msg::VarExpected);
    s.reader.NextChar();
    s.scanner.SkipBlanks();
    if (Ch(s) == ':')
        s.scanner.ExpectChar(':');
    if (Ch(s) == '=')
        s.scanner.ExpectChar('=');
    Expression(s, TypeByte);
}

} // namespace

void StoreThroughLocal(CompileSession& s, int depth, bool wide, bool viaPointer)
{
    EmitContext& cx = Emitter(s);
    if (depth == 0) {
        EmitStoreLocalIndirect(cx, wide, viaPointer);
        return;
    }
    // The local lies below other bytes: its address is fetched into a scratch cell and the
    // value stored through it.
    Push8(s);
    EmitLoadLocalAt(cx, depth + (wide ? 2 : 1));
    if (viaPointer)
        EmitLoadPtr8(cx);
    EmitStoreAccBLo(cx);
    PopW(s);
    if (wide) {
        EmitStoreInd16(cx, "_ACCBLO");
        StackMoved(s, -1);
    } else {
        EmitStoreInd8(cx, "_ACCBLO");
    }
}

void IdentifierStatement(CompileSession& s)
{
    const std::string name = s.scanner.Word;
    ParserState& p = s.Parser;
    const int depth = p.StackDepth;
    if (p.HasParam && name == SymbolKey(p.Param.Name)) {
        parameterAssignment(s);
        p.StackDepth = depth;
        return;
    }
    {
        SessionMessages messages(s);
        CheckReservedName(messages, name);
    }
    SymbolTable& table = s.Core.Symbols;
    const int i = table.FindSymbol(name);
    if (i == 0 || !table.entry(i).Active) {
        s.UndefinedIdent(name);
        s.scanner.SkipToSemicolon();
        return;
    }
    const SymbolEntry e = table.entry(i);
    switch (e.Kind) {
    case SymbolKind::Variable: {
        EmitContext& cx = Emitter(s);
        AssignTarget t{e.Name, e.Value, e.TypeCode, e.Info1, e.Info2, e.Low, e.High, false};
        if (e.TypeCode == TypeString || e.TypeCode == TypeArray
            || e.TypeCode == TypeEepromBlock) {
            if (Ch(s) == '[') {
                pushedIndex(s);
                t.indexPushed = true;
            } else if (e.TypeCode == TypeString) {
                EmitLoadConst8(cx, "", e.Value + 1);
                Push8(s);
            } else if (e.TypeCode == TypeArray) {
                EmitLoadConst8(cx, e.Name, e.Value);
            } else {
                s.Error(Msg::QuotedExpected, '[');
            }
        }
        VariableAssignment(s, t);
        break;
    }
    case SymbolKind::Constant:
        s.Error(Msg::VarExpected);
        s.scanner.SkipToSemicolon();
        break;
    case SymbolKind::Procedure:
        ProcedureCall(s, i);
        break;
    case SymbolKind::Function:
        if (FunctionCall(s, i, true, true) == 0)
            s.Error(Msg::AssignmentExpected);
        break;
    default:
        s.Error(Msg::IllegalDestination, name);
        s.scanner.SkipToSemicolon();
        break;
    }
    p.StackDepth = depth;
}

void VariableAssignment(CompileSession& s, const AssignTarget& t)
{
    if (Ch(s) != ':' && Ch(s) != '^') {
        if (t.type == TypeProcedure && Ch(s) == ';') {
            EmitIndirectCall(Emitter(s), t.name);
        } else if (Ch(s) != ';') {
            // Anything but ":=" behind a variable ("i = 1"): one message, and the rest of the
            // statement is passed over, so the ";" check after it finds its ";".
            s.ExpectedButFound("':='");
            s.scanner.SkipToSemicolon();
        }
        return;
    }
    int d = t.type;
    bool viaPointer = false;
    if (Ch(s) == '^') {
        s.scanner.ExpectChar('^');
        if (IsPointerClass(d)) {
            viaPointer = true;
            d = t.info1;
        } else {
            s.Error(Msg::VarExpected);
        }
    }
    assignOperator(s);
    if (!viaPointer) {
        if (d == TypeProcedure) {
            procedureVariableStore(s, t);
            return;
        }
        if ((d == TypeString || d == TypeArray) && t.indexPushed) {
            elementStore(s, t);
            return;
        }
        if (d == TypeArray) {
            ArrayAssignment(s, t.info1, t.low, t.high);
            return;
        }
        if (d == TypeString) {
            StringAssignment(s, t.name, t.address, t.high, false);
            return;
        }
    }
    const int src = Expression(s, ramTypeOf(d));
    bool storeAnyway = true;
    assignable(s, d, src, t.info2, storeAnyway);
    if (storeAnyway)
        storeValue(s, t, d, viaPointer);
}

void ArrayAssignment(CompileSession& s, int elementType, int32_t low, int32_t high)
{
    EmitContext& cx = Emitter(s);
    s.scanner.GetIdent();
    const std::string name = s.scanner.Word;
    ParserState& p = s.Parser;
    const bool fromParam = p.HasParam && name == SymbolKey(p.Param.Name);
    SymbolEntry source;
    if (fromParam) {
        source = p.Param;
    } else {
        SymbolTable& table = s.Core.Symbols;
        const int i = table.FindSymbol(name);
        if (i == 0 || !table.entry(i).Active) {
            s.UndefinedIdent(name);
            return;
        }
        source = table.entry(i);
    }
    if (source.TypeCode != TypeArray) {
        s.Error(Msg::ArrayExpected);
        return;
    }
    if (source.Info1 != elementType) {
        s.TypeMismatch(elementType, 0, 0);
        return;
    }
    if (source.Low != low || source.High != high) {
        s.Error(Msg::TypeMissmatch);
        return;
    }
    if (!fromParam && source.Kind == SymbolKind::Constant) {
        EmitCopyConstArray(cx, source.Name, source.Value, high);
        return;
    }
    EmitStoreAccBHi(cx);
    if (fromParam)
        EmitLoadLocalAt(cx, p.StackDepth);
    else
        EmitLoadConst8(cx, source.Name, source.Value);
    EmitStoreAccBLo(cx);
    EmitLoadConst8(cx, std::to_string(high), high);
    EmitCopyBlock(cx);
}

} // namespace lumex
