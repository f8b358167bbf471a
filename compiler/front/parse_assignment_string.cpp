// String assignment: the source items joined by "+" are appended one after the other to the
// destination while the write pointer sits on the stack top and the last permitted address in
// _ACCDLO; at the end the destination's length byte is set from the final pointer. Interrupts
// stay off for the whole assignment, because the appends move FSR.
#include "compiler/front/parse_assignment.h"

#include "compiler/emit/asm_text.h"
#include "compiler/emit/bank_emitters.h"
#include "compiler/emit/indexed_emitters.h"
#include "compiler/emit/load_store_emitters.h"
#include "compiler/emit/number_text_emitters.h"
#include "compiler/emit/stack_emitters.h"
#include "compiler/emit/string_block_emitters.h"
#include "compiler/front/compile_session.h"
#include "compiler/front/parse_expressions.h"
#include "compiler/front/parse_operands.h"
#include "compiler/front/reserved_words.h"
#include "compiler/output/message_table.h"

namespace lumex {

namespace {

// The destination of the assignment.
struct StringTarget {
    std::string name;
    int32_t address = 0;
    int32_t high = 0; // maximum length + 1
    bool isParam = false;
    int baseDepth = 0; // StackDepth before the write pointer was pushed
};

// The last address a character may be written to (global destinations only).
std::string lastAddressText(const StringTarget &t) { return AsmHex(t.address + t.high - 1, 3); }

// The end limit in _ACCDLO renewed after a conversion.
void renewLimit(CompileSession &s, const StringTarget &t)
{
    EmitContext &cx = Emitter(s);
    EmitLoadConst8(cx, "", t.address + t.high - 1);
    EmitStoreAccDLo(cx);
}

// A number 0..32 after ":" (the field width).
int widthNumber(CompileSession &s)
{
    if (!IsDigit(Ch(s)) && Ch(s) != '$' && Ch(s) != '%') {
        s.Error(Msg::NumberLowerExpected);
        return 0;
    }
    int32_t value = 0;
    std::string text;
    ReadNumberLiteral(s, value, text);
    if (value < 0 || value > 32) {
        s.Error(Msg::FieldWidthExpected, 32);
        return 0;
    }
    return value;
}

// BYTETOSTR / INTTOSTR "(" expression [ ":" width [ ":" (fill | decimals) ] ] ")"
void decimalItem(CompileSession &s, const StringTarget &t, bool isWord)
{
    EmitContext &cx = Emitter(s);
    s.scanner.ExpectChar('(');
    const TypeCode type = SimpleExpression(s, isWord ? TypeCode::Word : TypeCode::Byte);
    if (!IsByteClass(type) && !IsWordClass(type))
        s.Error(Msg::OrdinalExpected);
    else if (isWord && !IsWordClass(type))
        s.TypeMismatch(TypeCode::Word, TypeCode::Integer);
    else if (!isWord && !IsByteClass(type))
        s.TypeMismatch(TypeCode::Byte, TypeCode::Char);
    int width = 0;
    int decimals = 0;
    unsigned char fill = ' ';
    if (Ch(s) == ':') {
        s.scanner.ExpectChar(':');
        width = widthNumber(s);
        if (Ch(s) == ':') {
            s.scanner.ExpectChar(':');
            int code = 0;
            if (Ch(s) == '\'' || Ch(s) == '#' || Ch(s) == '^') {
                ParseCharLiteral(s, code);
                if (code < ' ' || code > 'z')
                    s.Error(Msg::FillCharRangeExpected);
                fill = static_cast<unsigned char>(code);
            } else {
                decimals = widthNumber(s);
                if (width < decimals + 2)
                    width = decimals + 2;
            }
        }
    }
    s.scanner.ExpectChar(')');
    if (t.isParam) {
        s.Error(Msg::LocalNotPossible);
        return;
    }
    if (isWord) {
        bool isSigned = s.Parser.ExprNegative;
        if (type == TypeCode::Integer)
            isSigned = true;
        else if (type == TypeCode::Word)
            isSigned = false;
        EmitIntToStr(cx, width, fill, decimals, isSigned, lastAddressText(t));
        StackMoved(s, -1); // the value's high byte
    } else {
        EmitByteToStr(cx, width, fill, decimals, lastAddressText(t));
    }
    renewLimit(s, t);
}

// BYTETOHEX / INTTOHEX "(" expression ")"
void hexItem(CompileSession &s, const StringTarget &t, bool isWord)
{
    EmitContext &cx = Emitter(s);
    s.scanner.ExpectChar('(');
    const TypeCode type = SimpleExpression(s, isWord ? TypeCode::Word : TypeCode::Byte);
    if (isWord && !IsWordClass(type))
        s.TypeMismatch(TypeCode::Word, TypeCode::Integer);
    else if (!isWord && !IsByteClass(type))
        s.TypeMismatch(TypeCode::Byte, TypeCode::Char);
    Push8(s);
    s.scanner.ExpectChar(')');
    if (t.isParam) {
        s.Error(Msg::LocalNotPossible);
        return;
    }
    renewLimit(s, t);
    if (isWord) {
        EmitWordToHexStr(cx);
        StackMoved(s, -2);
    } else {
        EmitByteToHexStr(cx);
        StackMoved(s, -1);
    }
}

// A string constant's text, or with "[" n "]" its character n (counted from 1).
void stringConstantItem(CompileSession &s, const std::string &text)
{
    EmitContext &cx = Emitter(s);
    if (Ch(s) != '[') {
        EmitStringAssign(cx, text, StringPiece::Literal);
        return;
    }
    s.scanner.ExpectChar('[');
    std::string character;
    if (StringConstCharacter(s, text, character))
        EmitStringAssign(cx, character, StringPiece::Literal);
}

// "[" index "]" of a string source: a byte in W.
void sourceIndex(CompileSession &s)
{
    s.scanner.ExpectChar('[');
    const TypeCode t = SimpleExpression(s, TypeCode::Byte);
    if (t != TypeCode::Byte && t != TypeCode::ByteConst)
        s.TypeMismatch(TypeCode::Byte, TypeCode::ByteConst);
    s.scanner.ExpectChar(']');
}

// The current routine's string parameter as a source; it lies below the write pointer.
void parameterItem(CompileSession &s, const StringTarget &t)
{
    EmitContext &cx = Emitter(s);
    const SymbolEntry &p = s.Parser.Param;
    EmitLoadLocalAt(cx, t.baseDepth + 1);
    if (Ch(s) != '[') {
        EmitStringAssign(cx, "", StringPiece::Variable);
        return;
    }
    Push8(s);
    sourceIndex(s);
    EmitIndexChecked(cx, "", std::to_string(p.Low), true, p.High);
    EmitLoadIndexed(cx);
    EmitPopNone(cx);
    StackMoved(s, -1);
    EmitStringAssign(cx, "", StringPiece::Char);
}

// An identifier item: a function word, a string or char constant, a char or string variable
// or the string parameter. Anything else cannot be appended and is reported rather than left
// out (BYTETOSTR and INTTOSTR convert numbers).
void identifierItem(CompileSession &s, const StringTarget &t)
{
    EmitContext &cx = Emitter(s);
    s.scanner.GetIdent();
    const std::string name = s.scanner.Word;
    if (IsFunctionWord(name)) {
        switch (FunctionToken(name)) {
        case Tok::IntToStr: decimalItem(s, t, true); return;
        case Tok::ByteToStr: decimalItem(s, t, false); return;
        case Tok::IntToHex: hexItem(s, t, true); return;
        case Tok::ByteToHex: hexItem(s, t, false); return;
        default: s.Error(Msg::StringExpected); return;
        }
    }
    ParserState &p = s.Parser;
    if (p.HasParam && name == SymbolKey(p.Param.Name)) {
        if (p.Param.TypeCode == TypeCode::String)
            parameterItem(s, t);
        else
            s.Error(Msg::StringExpected);
        return;
    }
    SymbolTable &table = s.Core.Symbols;
    const int i = table.FindSymbol(name);
    if (i == 0 || !table.entry(i).Active) {
        s.UndefinedIdent(name);
        return;
    }
    const SymbolEntry &e = table.entry(i);
    if (e.Kind == SymbolKind::Constant && e.TypeCode == TypeCode::String) {
        std::string text;
        StringConstText(s, name, text);
        stringConstantItem(s, text);
        return;
    }
    if (e.Kind == SymbolKind::Constant && e.TypeCode == TypeCode::Char) {
        EmitStringAssign(cx, std::string(1, static_cast<char>(e.Value)), StringPiece::Literal);
        return;
    }
    if (e.Kind != SymbolKind::Variable) {
        s.Error(Msg::StringExpected);
        return;
    }
    if (e.TypeCode == TypeCode::Char) {
        EmitLoadVar8(cx, e.Name, e.Value);
        EmitStringAssign(cx, "", StringPiece::Char);
    } else if (e.TypeCode == TypeCode::String) {
        if (Ch(s) != '[') {
            EmitStringAssign(cx, e.Name, StringPiece::Variable);
            return;
        }
        sourceIndex(s);
        EmitIndexChecked(cx, e.Name, std::to_string(e.Low), false, e.High);
        EmitLoadIndexed(cx);
        EmitStringAssign(cx, "", StringPiece::Char);
    } else {
        s.Error(Msg::StringExpected);
    }
}

// The empty literal '': the length becomes 0 and the assignment ends.
void emptyString(CompileSession &s, const StringTarget &t)
{
    EmitContext &cx = Emitter(s);
    EmitPopNone(cx);
    StackMoved(s, -1);
    EmitLoadConst8(cx, "0", 0);
    if (t.isParam)
        StoreThroughLocal(s, t.baseDepth, false, false);
    else
        EmitStore8(cx, t.name, t.address);
    EmitIntsRestore(cx);
}

} // namespace

void StringAssignment(CompileSession &s, const std::string &name, int32_t address, int32_t high,
                      bool isParam)
{
    EmitContext &cx = Emitter(s);
    StringTarget t{name, address, high, isParam, s.Parser.StackDepth - 1};
    s.Parser.ExprNegative = false;
    EmitIntsOff(cx);
    EmitLocalAddress(cx, high - 1);
    for (;;) {
        s.scanner.SkipNewLines();
        const char c = Ch(s);
        if (c == '\'' || c == '#' || (c == '^' && IsLetter(s.reader.NextCh))) {
            const std::string text = ParseStringLiteral(s);
            if (text.empty()) {
                emptyString(s, t);
                return;
            }
            EmitStringAssign(cx, text, StringPiece::Literal);
        } else if (IsLetter(c)) {
            identifierItem(s, t);
        } else {
            s.Error(Msg::StringExpected);
            break;
        }
        if (Ch(s) != '+')
            break;
        s.reader.NextChar();
        s.scanner.SkipBlanks();
    }
    // The length byte from the final write pointer.
    if (!isParam) {
        EmitLoadConst8(cx, "", address + 1);
        EmitPopOperator(cx, StackOperator::Sub, false);
        StackMoved(s, -1);
        EmitStore8(cx, AsmHex(address, 3), address);
    } else {
        EmitPopW(cx);
        StackMoved(s, -1);
        EmitSave8(cx, false);
        EmitLoadLocalAt(cx, t.baseDepth);
        EmitStoreAccALo(cx);
        EmitRestore8(cx, false);
        Push8(s);
        s.Asm.EmitOp("INCF", "_ACCALO, w");
        EmitPopOperator(cx, StackOperator::Sub, false);
        StackMoved(s, -1);
        StoreThroughLocal(s, t.baseDepth, false, false);
    }
    EmitIntsRestore(cx);
}

} // namespace lumex
