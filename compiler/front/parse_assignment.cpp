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
void assignOperator(CompileSession &s)
{
    // The two characters go through separate ExpectChar calls, so each one is checked on its own
    // when a destination is followed by something else.
    s.scanner.ExpectChar(':');
    s.scanner.ExpectChar('=');
}

// "[" index "]" of an array, string or EEPROM block: a byte, pushed.
void pushedIndex(CompileSession &s)
{
    s.scanner.ExpectChar('[');
    const TypeCode t = SimpleExpression(s, TypeCode::Byte);
    // The index is pushed before its type is checked, so the stack holds one index byte even after
    // a mismatch. It must stay there while the source expression is compiled, since elementStore
    // and the EEPROM block store pop it afterwards.
    Push8(s);
    if (t != TypeCode::Byte && t != TypeCode::ByteConst)
        s.TypeMismatch(TypeCode::Byte, TypeCode::ByteConst);
    s.scanner.ExpectChar(']');
}

// The type a value of an EEPROM cell is computed in.
TypeCode ramTypeOf(TypeCode type)
{
    // Expressions are evaluated in RAM types only; the EEPROM type matters again in storeValue,
    // which picks the write routine. A RAM type comes back unchanged, so callers need not test
    // first.
    switch (type) {
    case TypeCode::EepromBoolean: return TypeCode::Boolean;
    case TypeCode::EepromByte:
    case TypeCode::EepromBlock: return TypeCode::Byte;
    case TypeCode::EepromChar: return TypeCode::Char;
    case TypeCode::EepromWord: return TypeCode::Word;
    case TypeCode::EepromInteger: return TypeCode::Integer;
    default: return type;
    }
}

// The element value of an array or string store: byte elements take byte constants too.
void elementValue(CompileSession &s, TypeCode element, bool isString)
{
    // The element type is only a hint to Expression; the type it returns is what gets checked. For
    // a byte array, a ByteConst result is as good as Byte, while other element types need an exact
    // match.
    const TypeCode t = Expression(s, element);
    if (isString) {
        if (t != TypeCode::Char)
            s.Error(Msg::CharExpected);
    } else if (element == TypeCode::Byte) {
        if (t != TypeCode::Byte && t != TypeCode::ByteConst)
            s.Error(Msg::ByteExpected);
    } else if (t != element) {
        s.TypeMismatch(element);
    }
}

// Whether the source type fits the destination (the compatibility rules of assignments); on
// a misfit the message is written. storeAnyway: the store is still emitted after a misfit.
bool assignable(CompileSession &s, TypeCode d, TypeCode src, int destInfo2, bool &storeAnyway)
{
    // Most misfits still emit the store, so true is the starting value. Only an enumeration misfit
    // and a destination type with no rule here turn it off.
    storeAnyway = true;
    auto accept = [&](std::initializer_list<TypeCode> types) {
        for (TypeCode t : types) {
            if (t == src)
                return true;
        }
        return false;
    };
    switch (d) {
    case TypeCode::Boolean:
    case TypeCode::EepromBoolean:
        if (accept({TypeCode::Boolean}))
            return true;
        s.TypeMismatch(TypeCode::Boolean);
        return false;
    case TypeCode::Byte:
        if (accept({TypeCode::Byte, TypeCode::ByteConst}))
            return true;
        s.TypeMismatch(TypeCode::Byte);
        return false;
    case TypeCode::Char:
    case TypeCode::EepromChar:
        if (accept({TypeCode::Char}))
            return true;
        s.TypeMismatch(TypeCode::Char);
        return false;
    case TypeCode::Word:
        // WordConst is listed for both Word and Integer, so one 16-bit constant type fits either
        // signedness. There is no widening here: a Byte result for a Word destination is reported
        // as a mismatch.
        if (accept({TypeCode::Word, TypeCode::WordConst}))
            return true;
        s.TypeMismatch(TypeCode::Word);
        return false;
    case TypeCode::Integer:
        if (accept({TypeCode::Integer, TypeCode::WordConst}))
            return true;
        s.TypeMismatch(TypeCode::Integer);
        return false;
    case TypeCode::EepromByte:
    case TypeCode::EepromBlock:
        if (accept({TypeCode::Byte, TypeCode::ByteConst}))
            return true;
        s.TypeMismatch(TypeCode::Byte, TypeCode::ByteConst);
        return false;
    case TypeCode::EepromWord:
        if (accept({TypeCode::Word, TypeCode::WordConst}))
            return true;
        s.TypeMismatch(TypeCode::Word, TypeCode::WordConst);
        return false;
    case TypeCode::EepromInteger:
        if (accept({TypeCode::Integer, TypeCode::WordConst}))
            return true;
        s.TypeMismatch(TypeCode::Integer, TypeCode::WordConst);
        return false;
    case TypeCode::EnumVar: {
        if (accept({TypeCode::EnumVar, TypeCode::Enum}))
            return true;
        // A member of the destination's own enumeration, read last.
        SymbolTable &table = s.Core.Symbols;
        // Word still holds the last identifier the expression read, which is how a bare member
        // name is recognised. FindSymbol gives 0 for an unknown name, so that is ruled out before
        // the entry's Info2 is compared with the enumeration of the destination.
        const int i = table.FindSymbol(s.scanner.Word);
        if (i != 0 && table.entry(i).Info2 == destInfo2)
            return true;
        s.TypeMismatch(TypeCode::None);
        storeAnyway = false;
        return false;
    }
    default: break;
    }
    // Pointer types are a class rather than single cases, so they are tested after the switch. An
    // untyped Pointer, Nil or the very same pointer type fits.
    if (IsPointerClass(d)) {
        if (accept({TypeCode::Pointer, TypeCode::Nil, d}))
            return true;
        s.TypeMismatch(d);
        return false;
    }
    s.TypeMismatch(d);
    storeAnyway = false;
    return false;
}

// procedure variable ":=" "@" name
void procedureVariableStore(CompileSession &s, const AssignTarget &t)
{
    s.scanner.ExpectChar('@');
    s.scanner.GetIdent();
    const std::string name = s.scanner.Word;
    SymbolTable &table = s.Core.Symbols;
    const int i = table.FindSymbol(name);
    if (i == 0)
        return;
    const SymbolEntry &e = table.entry(i);
    if (e.Kind != SymbolKind::Procedure) {
        s.Error(Msg::ProcedureExpected);
        return;
    }
    // A call through a procedure variable is emitted from the variable's name alone, with no
    // argument, so a procedure that takes a parameter is refused as a source.
    if (!e.Params.empty()) {
        s.Error(Msg::ProcedureWithoutParameterExpected);
        return;
    }
    EmitStoreProcAddr(Emitter(s), e.Name, t.name);
}

// An element of an array or string whose index was pushed.
void elementStore(CompileSession &s, const AssignTarget &t)
{
    EmitContext &cx = Emitter(s);
    const bool isString = t.type == TypeCode::String;
    elementValue(s, isString ? TypeCode::Char : t.info1, isString);
    // The value is in W and the index lies on the stack from before the value was compiled. The
    // value is saved first because PopW brings the index into W, where the index check works on it
    // before the indexed store.
    EmitSave8(cx, false);
    PopW(s);
    EmitIndexChecked(cx, t.name, std::to_string(t.low), false, t.high);
    // For a string, high is the maximum length plus 1, so high - 1 is the maximum length: a string
    // of at most 10 characters has high 11 and passes 10.
    EmitStoreIndexed(cx, t.type, t.address, t.high - 1);
}

// The store of a value (in the registers) into a variable by its type.
void storeValue(CompileSession &s, const AssignTarget &t, TypeCode d, bool viaPointer)
{
    EmitContext &cx = Emitter(s);
    switch (d) {
    case TypeCode::Boolean:
    case TypeCode::Byte:
    case TypeCode::Char:
    case TypeCode::EnumVar:
        // With viaPointer, t.name is the pointer variable, and the value goes to the cell it
        // points to; t.address is then not used, because the target is known only at run time.
        if (viaPointer)
            EmitStoreInd8(cx, t.name);
        else
            EmitStore8(cx, t.name, t.address);
        return;
    case TypeCode::Word:
    case TypeCode::Integer:
        if (viaPointer)
            EmitStoreInd16(cx, t.name);
        else
            EmitStore16(cx, t.name, t.address);
        return;
    case TypeCode::EepromBoolean:
    case TypeCode::EepromByte:
    case TypeCode::EepromChar:
        // The EEPROM write takes the value from the stack and the cell address from W, so the
        // value must be pushed before the address constant overwrites W.
        Push8(s);
        EmitLoadConst8(cx, t.name, t.address);
        EmitWriteEeprom8(cx);
        return;
    case TypeCode::EepromWord:
    case TypeCode::EepromInteger:
        // A 16-bit value already has its high byte on the stack and its low byte in W. This push
        // puts both on the stack, freeing W for the address.
        Push8(s);
        EmitLoadConst8(cx, t.name, t.address);
        EmitWriteEeprom16(cx);
        return;
    case TypeCode::EepromBlock:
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
void parameterElementStore(CompileSession &s, const SymbolEntry &p)
{
    EmitContext &cx = Emitter(s);
    const int depth = s.Parser.StackDepth;
    // The array's address must be the stack top while the element address is formed.
    if (depth > 0) {
        // With depth above 0 other bytes cover the parameter, so its address is copied to the top,
        // where the checked index is added to it. With depth 0 the parameter is itself the top.
        EmitLoadLocalAt(cx, depth);
        Push8(s);
    }
    s.scanner.ExpectChar('[');
    const TypeCode it = SimpleExpression(s, TypeCode::Byte);
    if (it != TypeCode::Byte && it != TypeCode::Char && it != TypeCode::ByteConst)
        s.TypeMismatch(TypeCode::Byte, TypeCode::ByteConst);
    s.scanner.ExpectChar(']');
    EmitIndexChecked(cx, "", std::to_string(p.Low), true, p.High);
    if (depth > 0) {
        // The element address replaces the copied base.
        EmitStoreLocal(cx);
    } else {
        // At depth 0 the stack top is the parameter itself, which later statements still need, so
        // the element address is pushed above it instead of overwriting it.
        Push8(s);
    }
    assignOperator(s);
    const bool isString = p.TypeCode == TypeCode::String;
    elementValue(s, isString ? TypeCode::Char : p.Info1, isString);
    EmitSave8(cx, true);
    PopW(s);
    // The length byte of a parameter string lies at a run-time address: stored unchecked.
    EmitStoreIndexed(cx, TypeCode::Array, 0, 0);
}

// Whether a parameter of type pt takes a value of type src.
bool parameterAccepts(TypeCode pt, TypeCode src)
{
    switch (pt) {
    case TypeCode::Boolean: return src == TypeCode::Boolean;
    case TypeCode::Byte: return src == TypeCode::Byte || src == TypeCode::ByteConst;
    case TypeCode::Char: return src == TypeCode::Char;
    case TypeCode::Word: return src == TypeCode::Word || src == TypeCode::WordConst;
    case TypeCode::Integer: return src == TypeCode::Integer || src == TypeCode::WordConst;
    default: break;
    }
    if (IsPointerClass(pt))
        return src == TypeCode::Pointer || src == pt;
    return src == pt;
}

// Every form of the destination is tried in turn, the VAR string and array forms first because
// their stack cell holds an address and they have their own copy routines. What remains is a plain
// store, a store through "^", or an error that still reads past the source.
void parameterAssignment(CompileSession &s)
{
    EmitContext &cx = Emitter(s);
    const SymbolEntry p = s.Parser.Param;
    const TypeCode pt = p.TypeCode;
    const bool isVar = p.Kind == SymbolKind::VarParam;
    const bool structured = pt == TypeCode::String || pt == TypeCode::Array;
    // The depth is taken before the source is compiled. The later stores use it as the parameter's
    // distance from the stack top without the value's own bytes.
    const int depth = s.Parser.StackDepth;
    if (isVar && structured && Ch(s) == '[') {
        parameterElementStore(s, p);
        return;
    }
    if (isVar && pt == TypeCode::String) {
        assignOperator(s);
        EmitLoadLocalAt(cx, depth);
        Push8(s);
        EmitInc8(cx, "_STACK", 0); // past the length byte
        StringAssignment(s, p.Name, 0, p.High, true);
        return;
    }
    if (isVar && pt == TypeCode::Array) {
        assignOperator(s);
        // ArrayAssignment expects the destination address in W. A VAR parameter's stack cell holds
        // exactly that address, so loading the cell is enough.
        EmitLoadLocalAt(cx, depth);
        ArrayAssignment(s, p.Info1, p.Low, p.High);
        return;
    }
    if (Ch(s) == ':') {
        assignOperator(s);
        const TypeCode src = Expression(s, pt);
        if (!parameterAccepts(pt, src))
            s.TypeMismatch(pt);
        // A value parameter is overwritten on the stack itself. A VAR parameter's cell holds an
        // address, so the value has to be stored through it, and the width decides how many bytes
        // go there.
        const bool wide = pt == TypeCode::Word || pt == TypeCode::Integer;
        if (!isVar)
            EmitStoreLocalAt(cx, depth);
        else
            StoreThroughLocal(s, depth, wide, false);
        return;
    }
    // VAR strings and arrays have returned above, so this is a value parameter of such a type,
    // followed by something other than ":".
    if (structured) {
        s.Error(Msg::IsNotAVar, p.Name);
        s.scanner.SkipToSemicolon();
        return;
    }
    if (IsPointerClass(pt) && Ch(s) == '^') {
        s.scanner.ExpectChar('^');
        assignOperator(s);
        const TypeCode pointed = p.Info1;
        if (Expression(s, pointed) != pointed)
            s.TypeMismatch(pointed);
        const bool wide = pointed == TypeCode::Word || pointed == TypeCode::Integer;
        // A VAR parameter holds the address of the pointer, a value parameter the pointer.
        StoreThroughLocal(s, depth, wide, isVar);
        return;
    }
    // After the message the statement is still read, to keep the scanner in step. For "p^ := 5"
    // with p not a pointer, NextChar passes the "^", the ":" and "=" are taken if present, and
    // Expression reads the 5.
    s.Error(Msg::VarExpected);
    s.reader.NextChar();
    s.scanner.SkipBlanks();
    if (Ch(s) == ':')
        s.scanner.ExpectChar(':');
    if (Ch(s) == '=')
        s.scanner.ExpectChar('=');
    Expression(s, TypeCode::Byte);
}

} // namespace

// At depth 0 the local is the stack top and a direct emitter does the work. Otherwise the target
// address is worked out while the value waits on the stack, then the value is popped and stored.
void StoreThroughLocal(CompileSession &s, int depth, bool wide, bool viaPointer)
{
    EmitContext &cx = Emitter(s);
    if (depth == 0) {
        EmitStoreLocalIndirect(cx, wide, viaPointer);
        return;
    }
    // The local lies below other bytes: its address is fetched into a scratch cell and the
    // value stored through it.
    Push8(s);
    // The push has put the value's bytes between the top and the local: one for a byte, two for a
    // 16-bit value, whose high byte was already on the stack. With depth 3 a word's local is
    // therefore read at 5.
    EmitLoadLocalAt(cx, depth + (wide ? 2 : 1));
    if (viaPointer)
        EmitLoadPtr8(cx);
    // The address has to leave W before PopW brings the value's low byte back into it.
    EmitStoreAccBLo(cx);
    PopW(s);
    if (wide) {
        EmitStoreInd16(cx, "_ACCBLO");
        // The 16-bit store takes the high byte off the stack in the emitted code, so the
        // compile-time depth is lowered to match.
        StackMoved(s, -1);
    } else {
        EmitStoreInd8(cx, "_ACCBLO");
    }
}

// The routine's parameter is looked up before the symbol table, so it hides a global of the same
// name. Otherwise the symbol's kind picks the path, and a variable gets its address or index
// prepared before VariableAssignment reads the operator.
void IdentifierStatement(CompileSession &s)
{
    // A copy is kept because reading an index, an argument or a source overwrites Word.
    const std::string name = s.scanner.Word;
    ParserState &p = s.Parser;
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
    SymbolTable &table = s.Core.Symbols;
    const int i = table.FindSymbol(name);
    // An entry that exists but is not Active counts as undefined. Skipping to the semicolon keeps
    // the rest of the statement from raising further messages.
    if (i == 0 || !table.entry(i).Active) {
        s.UndefinedIdent(name);
        s.scanner.SkipToSemicolon();
        return;
    }
    const SymbolEntry e = table.entry(i);
    switch (e.Kind) {
    case SymbolKind::Variable: {
        EmitContext &cx = Emitter(s);
        AssignTarget t{e.Name, e.Value, e.TypeCode, e.Info1, e.Info2, e.Low, e.High, false};
        if (e.TypeCode == TypeCode::String || e.TypeCode == TypeCode::Array ||
            e.TypeCode == TypeCode::EepromBlock) {
            if (Ch(s) == '[') {
                pushedIndex(s);
                t.indexPushed = true;
            } else if (e.TypeCode == TypeCode::String) {
                // The length byte is at the string's address and the characters start one above
                // it, so a string at 32 has 33 pushed. StringAssignment uses that pushed byte as
                // its write pointer.
                EmitLoadConst8(cx, "", e.Value + 1);
                Push8(s);
            } else if (e.TypeCode == TypeCode::Array) {
                // The address of a whole array is left in W, not pushed; no code may be emitted
                // between here and ArrayAssignment that changes W.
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
    case SymbolKind::Procedure: ProcedureCall(s, i); break;
    case SymbolKind::Function:
        // A result type of None means that the function could not stand as a statement, so an
        // assignment is asked for.
        if (FunctionCall(s, i, true, true) == TypeCode::None)
            s.Error(Msg::AssignmentExpected);
        break;
    default:
        s.Error(Msg::IllegalDestination, name);
        s.scanner.SkipToSemicolon();
        break;
    }
    // The compile-time depth returns to its value at the start of the statement, so an error path
    // that left pushes unbalanced cannot shift the stack offsets of the next statement.
    p.StackDepth = depth;
}

// A bare procedure variable followed by ";" is a call. Otherwise "^" is resolved first, then ":="
// is read, and the types with their own source syntax branch off before the general path of
// expression, type check and store.
void VariableAssignment(CompileSession &s, const AssignTarget &t)
{
    if (Ch(s) != ':' && Ch(s) != '^') {
        if (t.type == TypeCode::Procedure && Ch(s) == ';') {
            EmitIndirectCall(Emitter(s), t.name);
        } else if (Ch(s) != ';') {
            // Anything but ":=" behind a variable ("i = 1"): one message, and the rest of the
            // statement is passed over, so the ";" check after it finds its ";".
            s.ExpectedButFound("':='");
            s.scanner.SkipToSemicolon();
        }
        return;
    }
    TypeCode d = t.type;
    bool viaPointer = false;
    if (Ch(s) == '^') {
        s.scanner.ExpectChar('^');
        if (IsPointerClass(d)) {
            viaPointer = true;
            // From here on d is the pointed type, so the source is checked against what the
            // pointer points to, while t still describes the pointer itself.
            d = t.info1;
        } else {
            s.Error(Msg::VarExpected);
        }
    }
    assignOperator(s);
    if (!viaPointer) {
        if (d == TypeCode::Procedure) {
            procedureVariableStore(s, t);
            return;
        }
        // An indexed element must be tested before the whole-array and whole-string cases, which
        // look at the type alone and would read the source as a complete array or string.
        if ((d == TypeCode::String || d == TypeCode::Array) && t.indexPushed) {
            elementStore(s, t);
            return;
        }
        if (d == TypeCode::Array) {
            ArrayAssignment(s, t.info1, t.low, t.high);
            return;
        }
        if (d == TypeCode::String) {
            StringAssignment(s, t.name, t.address, t.high, false);
            return;
        }
    }
    const TypeCode src = Expression(s, ramTypeOf(d));
    bool storeAnyway = true;
    // The return value is not needed, since the message has been written by then; storeAnyway
    // alone decides. A Word assigned to a Byte is reported and still stored, a wrong enumeration
    // member is reported only.
    assignable(s, d, src, t.info2, storeAnyway);
    if (storeAnyway)
        storeValue(s, t, d, viaPointer);
}

// The source must be a single array name, either the routine's parameter or an active symbol. All
// checks come before the first emitted instruction, so a rejected source leaves no partial copy in
// the output.
void ArrayAssignment(CompileSession &s, TypeCode elementType, int32_t low, int32_t high)
{
    EmitContext &cx = Emitter(s);
    s.scanner.GetIdent();
    const std::string name = s.scanner.Word;
    ParserState &p = s.Parser;
    const bool fromParam = p.HasParam && name == SymbolKey(p.Param.Name);
    SymbolEntry source;
    if (fromParam) {
        source = p.Param;
    } else {
        SymbolTable &table = s.Core.Symbols;
        const int i = table.FindSymbol(name);
        if (i == 0 || !table.entry(i).Active) {
            s.UndefinedIdent(name);
            return;
        }
        source = table.entry(i);
    }
    if (source.TypeCode != TypeCode::Array) {
        s.Error(Msg::ArrayExpected);
        return;
    }
    if (source.Info1 != elementType) {
        s.TypeMismatch(elementType);
        return;
    }
    // Both bounds must agree, not just the element count.
    if (source.Low != low || source.High != high) {
        s.Error(Msg::TypeMissmatch);
        return;
    }
    // A constant array has its own copy routine. The parameter is excluded first because its entry
    // comes from the parser state, not from the symbol table.
    if (!fromParam && source.Kind == SymbolKind::Constant) {
        EmitCopyConstArray(cx, source.Name, source.Value, high);
        return;
    }
    // The destination address is moved out of W before the source address is loaded there.
    // EmitCopyBlock then finds the destination in the _ACCB high cell, the source in the low cell
    // and the count in W.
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
