// The built-in functions of expressions: the type casts, LO and HI, ABS, ODD, SWAP, LENGTH,
// SIZEOF and BIT. Each runs in code mode (loads and one emitter step) or folds in constant mode.
#include "compiler/front/builtin_functions.h"

#include "compiler/emit/bit_set_emitters.h"
#include "compiler/emit/load_store_emitters.h"
#include "compiler/emit/stack_emitters.h"
#include "compiler/front/compile_session.h"
#include "compiler/front/parse_expressions.h"
#include "compiler/front/parse_operands.h"
#include "compiler/front/reserved_words.h"
#include "compiler/output/message_table.h"

#include <cstdlib>

namespace lumex {

namespace {

// The argument of a cast in constant mode: a number, a character literal or a constant name
// between the parentheses (Ch after "(").
int32_t constCastArgument(CompileSession& s, bool toEightBits, int& argType)
{
    argType = 0;
    const char c = Ch(s);
    if (c == '\'' || c == '#' || c == '^' || IsDigit(c) || c == '$' || c == '%') {
        const ConstOperand op = ParseNumberOrConst(s);
        argType = op.type;
        return op.value;
    }
    if (!IsLetter(c)) {
        s.Error(Msg::NumberLowerExpected);
        return 0;
    }
    s.scanner.GetIdent();
    const std::string name = s.scanner.Word;
    SymbolTable& table = s.Core.Symbols;
    const int i = table.FindSymbol(name);
    if (i == 0 || !table.entry(i).Active) {
        s.UndefinedIdent(name);
        return 0;
    }
    const SymbolEntry& e = table.entry(i);
    if (e.Kind == SymbolKind::Constant || e.Kind == SymbolKind::EnumValue) {
        argType = e.Kind == SymbolKind::EnumValue ? TypeEnumVar : e.TypeCode;
        return e.Value;
    }
    if (toEightBits) {
        const bool byteVar = e.Kind == SymbolKind::Variable
                             && (e.TypeCode == TypeByte || e.TypeCode == TypeChar);
        if (byteVar || e.Kind != SymbolKind::Variable)
            s.Error(Msg::WordValueExpected);
    }
    s.Error(Msg::NumberLowerExpected);
    return 0;
}

int castResult(Tok token, int castType)
{
    switch (token) {
    case Tok::BooleanCast: return TypeBoolean;
    case Tok::ByteCast: return TypeByte;
    case Tok::CharCast: return TypeChar;
    case Tok::WordCast: return TypeWord;
    case Tok::IntegerCast: return TypeInteger;
    case Tok::Lo:
    case Tok::Hi: return TypeByte;
    case Tok::EnumCast: return TypeEnumVar;
    case Tok::PointerCast: return TypePointer;
    default: return castType;
    }
}

int castExpected(Tok token)
{
    switch (token) {
    case Tok::BooleanCast: return TypeBoolean;
    case Tok::CharCast: return TypeChar;
    case Tok::WordCast:
    case Tok::Lo:
    case Tok::Hi: return TypeWord;
    case Tok::IntegerCast: return TypeInteger;
    default: return TypeByte;
    }
}

// "(" argument ")" of the casts, LO and HI.
int cast(CompileSession& s, Tok token, int castType)
{
    s.scanner.ExpectChar('(');
    const int result = castResult(token, castType);
    if (IsConstMode(s) && token != Tok::PointerCast && token != Tok::PointerTypeCast) {
        const bool toEight = token == Tok::BooleanCast || token == Tok::ByteCast
                             || token == Tok::CharCast || token == Tok::EnumCast;
        int argType = 0;
        int32_t v = constCastArgument(s, toEight, argType);
        if (token == Tok::Hi) {
            if (!IsWordClass(argType) && argType != 0)
                s.Error(Msg::WordOrIntegerExpected);
            v = (v >> 8) & 0xFF;
        } else if (token == Tok::BooleanCast) {
            v &= 0xFF;
            if (v > 0)
                v = -1;
        } else if (token != Tok::WordCast && token != Tok::IntegerCast) {
            v &= 0xFF;
        }
        s.Parser.ConstValue = v;
        s.scanner.ExpectChar(')');
        return result;
    }
    const int t = Expression(s, castExpected(token));
    EmitContext& cx = Emitter(s);
    if (token == Tok::Hi) {
        if (IsWordClass(t)) {
            EmitPopW(cx);
            StackMoved(s, -1);
        } else {
            s.Error(Msg::WordValueExpected);
        }
    } else if (token == Tok::WordCast || token == Tok::IntegerCast) {
        // Every 8-bit value is widened, a variable of an enumeration type too.
        if (t == TypeBoolean || t == TypeByte || t == TypeChar || t == TypeByteConst
            || t == TypeEnumVar || t == TypeEnum || IsPointerClass(t))
            WidenTo16(s);
    } else {
        if (IsWordClass(t))
            NarrowTo8(s);
        if (token == Tok::BooleanCast)
            EmitMakeBool(cx);
    }
    s.scanner.ExpectChar(')');
    return result;
}

int absFunction(CompileSession& s)
{
    s.scanner.ExpectChar('(');
    const int t = SimpleExpression(s, 0);
    if (IsConstMode(s)) {
        if (t == TypeByte || t == TypeWord || t == TypeInteger)
            s.Parser.ConstValue = s.Parser.ConstValue < 0 ? -s.Parser.ConstValue
                                                          : s.Parser.ConstValue;
        else
            s.Error(Msg::NumberLowerExpected);
    } else if (t == TypeByte) {
        EmitAbs8(Emitter(s));
    } else if (t == TypeInteger) {
        EmitAbs16(Emitter(s));
    } else if (t != TypeWord) {
        s.Error(Msg::NumberLowerExpected);
    }
    s.scanner.ExpectChar(')');
    return t;
}

int oddFunction(CompileSession& s)
{
    s.scanner.ExpectChar('(');
    const int t = SimpleExpression(s, TypeInteger);
    if (IsConstMode(s)) {
        if (t == TypeByte || t == TypeWord || t == TypeInteger)
            s.Parser.ConstValue &= 1;
        else
            s.Error(Msg::NumberLowerExpected);
    } else if (IsByteClass(t)) {
        EmitOdd8(Emitter(s));
    } else if (IsWordClass(t)) {
        EmitOdd16(Emitter(s));
        StackMoved(s, -1);
    } else {
        s.Error(Msg::VariableOrExpressionExpected);
    }
    s.scanner.ExpectChar(')');
    return TypeBoolean;
}

// True when the identifier at Ch is a variable or the current parameter (nothing consumed).
bool variableAhead(CompileSession& s)
{
    if (!IsLetter(Ch(s)))
        return false;
    const SourcePos start = s.reader.SavePos();
    s.scanner.GetIdent();
    const std::string name = s.scanner.Word;
    s.reader.SetSourcePos(start);
    if (s.Parser.HasParam && name == SymbolKey(s.Parser.Param.Name))
        return true;
    const int i = s.Core.Symbols.FindSymbol(name);
    return i != 0 && s.Core.Symbols.entry(i).Kind == SymbolKind::Variable
           && s.Core.Symbols.entry(i).Active;
}

int swapFunction(CompileSession& s)
{
    s.scanner.ExpectChar('(');
    if (!variableAhead(s)) {
        s.Error(Msg::VariableExpected);
        while (Ch(s) != ')' && Ch(s) != ';' && Ch(s) != SourceReader::CR)
            s.reader.NextChar();
        s.scanner.ExpectChar(')');
        return 0;
    }
    const int t = Factor(s, 0);
    if (t == TypeByte || t == TypeChar)
        EmitSwap8(Emitter(s));
    else if (t == TypeWord || t == TypeInteger)
        EmitSwap16(Emitter(s));
    else
        s.TypeMismatch(TypeByte, TypeWord, TypeInteger);
    s.scanner.ExpectChar(')');
    return t;
}

// What LENGTH and SIZEOF are applied to: the parameter, a symbol, or nothing usable.
struct SizeArgument {
    bool isParam = false;
    const SymbolEntry* entry = nullptr;
    std::string name;
};

SizeArgument sizeArgument(CompileSession& s)
{
    SizeArgument a;
    if (!IsLetter(Ch(s)))
        return a;
    s.scanner.GetIdent();
    a.name = s.scanner.Word;
    if (s.Parser.HasParam && a.name == SymbolKey(s.Parser.Param.Name)) {
        a.isParam = true;
        a.entry = &s.Parser.Param;
        return a;
    }
    const int i = s.Core.Symbols.FindSymbol(a.name);
    if (i != 0 && s.Core.Symbols.entry(i).Active)
        a.entry = &s.Core.Symbols.entry(i);
    else if (i == 0)
        s.UndefinedIdent(a.name);
    return a;
}

void skipLine(CompileSession& s)
{
    while (Ch(s) != SourceReader::CR)
        s.reader.NextChar();
}

int lengthFunction(CompileSession& s)
{
    s.scanner.ExpectChar('(');
    const bool inConst = InConstPart(s);
    if (s.Parser.Section == Tok::Var) {
        s.Error(Msg::TypeStringExpected);
        skipLine(s);
        return TypeByte;
    }
    const SizeArgument a = sizeArgument(s);
    const SymbolEntry* e = a.entry;
    std::string text;
    const bool stringConst = e && !a.isParam && e->Kind == SymbolKind::Constant
                             && e->TypeCode == TypeString && StringConstText(s, a.name, text);
    const bool stringVar =
        e && e->TypeCode == TypeString
        && (a.isParam || e->Kind == SymbolKind::Variable || e->Kind == SymbolKind::Type);
    if (!stringConst && !stringVar) {
        s.Error(Msg::StringExpected);
    } else if (inConst) {
        s.Parser.ConstValue = stringConst ? static_cast<int32_t>(text.size()) : e->High - 1;
    } else {
        EmitContext& cx = Emitter(s);
        if (stringConst) {
            EmitLoadConst8(cx, "", static_cast<int32_t>(text.size()));
        } else if (a.isParam) {
            EmitLoadLocalAt(cx, s.Parser.StackDepth);
            EmitLoadPtr8(cx);
        } else {
            EmitLoadVarInd8(cx, a.name, e->Value);
        }
    }
    s.scanner.ExpectChar(')');
    return TypeByte;
}

// The size in bytes of a value of the type, or -1 (bit types -2).
int32_t sizeOfType(const SymbolEntry& e)
{
    const int t = e.TypeCode;
    switch (t) {
    case TypeBoolean:
    case TypeByte:
    case TypeChar:
    case TypeEnumVar:
    case TypeEnum:
    case TypeEepromBoolean:
    case TypeEepromByte:
    case TypeEepromChar: return 1;
    case TypeWord:
    case TypeInteger:
    case TypeEepromWord:
    case TypeEepromInteger: return 2;
    case TypeString:
    case TypeArray:
    case TypeEepromBlock: return e.High;
    case TypeBit8:
    case TypeBit16: return -2;
    default: break;
    }
    if (IsPointerClass(t))
        return 1;
    return -1;
}

int sizeofFunction(CompileSession& s)
{
    s.scanner.ExpectChar('(');
    if (s.Parser.Section == Tok::Var) {
        s.Error(Msg::TypeExpected);
        skipLine(s);
        return TypeByteConst;
    }
    const SizeArgument a = sizeArgument(s);
    const SymbolEntry* e = a.entry;
    int32_t size = -1;
    if (e && (a.isParam || e->Kind == SymbolKind::Variable || e->Kind == SymbolKind::Type))
        size = sizeOfType(*e);
    if (size == -2)
        s.Error(Msg::TypeBitHasNoSize);
    else if (size < 0)
        s.Error(Msg::VariableOrExpressionExpected);
    else if (InConstPart(s))
        s.Parser.ConstValue = size;
    else
        EmitLoadConst8(Emitter(s), "", size);
    s.scanner.ExpectChar(')');
    return TypeByteConst;
}

int bitFunction(CompileSession& s)
{
    s.scanner.ExpectChar('(');
    const BitOperand b = ParseBitOperand(s);
    s.scanner.ExpectChar(')');
    if (IsConstMode(s)) {
        s.Error(Msg::ConstExpected);
        return TypeBoolean;
    }
    EmitContext& cx = Emitter(s);
    if (!b.variableBit) {
        if (b.type == TypeBit16)
            EmitBitTest16(cx, b.packed);
        else
            EmitBitTest8(cx, b.packed);
    } else if (b.type == TypeBit16) {
        EmitBitTestX16(cx, b.name, b.address);
    } else {
        EmitBitTestX8(cx, b.name, b.address);
    }
    return TypeBoolean;
}

// Keeps the current built-in for the operand readers while one is parsed.
class BuiltinScope {
public:
    BuiltinScope(ParserState& p, Tok token) : m_p(p), m_saved(p.CurrentBuiltin)
    {
        p.CurrentBuiltin = token;
    }
    ~BuiltinScope() { m_p.CurrentBuiltin = m_saved; }
    BuiltinScope(const BuiltinScope&) = delete;
    BuiltinScope& operator=(const BuiltinScope&) = delete;

private:
    ParserState& m_p;
    Tok m_saved;
};

} // namespace

bool BuiltinFunction(CompileSession& s, const std::string& name, int /*expectedType*/,
                     int& type)
{
    Tok token = FunctionToken(name);
    int castType = 0;
    if (token == Tok::None) {
        // A declared enumeration or pointer type name followed by "(" is a cast.
        const int t = s.Core.Symbols.TypeOfTypeName(name);
        if (Ch(s) != '(')
            return false;
        if (t == TypeEnum)
            token = Tok::EnumCast;
        else if (IsPointerClass(t))
            token = Tok::PointerTypeCast;
        else
            return false;
        castType = t;
    }
    BuiltinScope scope(s.Parser, token);
    switch (token) {
    case Tok::BooleanCast:
    case Tok::ByteCast:
    case Tok::CharCast:
    case Tok::WordCast:
    case Tok::IntegerCast:
    case Tok::Lo:
    case Tok::Hi:
    case Tok::PointerCast:
    case Tok::EnumCast:
    case Tok::PointerTypeCast: type = cast(s, token, castType); return true;
    case Tok::Abs: type = absFunction(s); return true;
    case Tok::Odd: type = oddFunction(s); return true;
    case Tok::Swap: type = swapFunction(s); return true;
    case Tok::Length: type = lengthFunction(s); return true;
    case Tok::Sizeof: type = sizeofFunction(s); return true;
    case Tok::Bit: type = bitFunction(s); return true;
    default: return false;
    }
}

} // namespace lumex
