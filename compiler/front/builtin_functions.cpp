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
int32_t constCastArgument(CompileSession &s, bool toEightBits, TypeCode &argType)
{
    // None stays in place on every error path, which lets the caller tell a failed argument from
    // one of the wrong type and avoid a second message.
    argType = TypeCode::None;
    const char c = Ch(s);
    // Quotes, "#" and "^" start character literals, digits, "$" and "%" start numbers; all of them
    // go through the same reader.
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
    SymbolTable &table = s.Core.Symbols;
    const int i = table.FindSymbol(name);
    // Undeclared and inactive names get the same message, and the value 0 lets folding continue.
    if (i == 0 || !table.entry(i).Active) {
        s.UndefinedIdent(name);
        return 0;
    }
    const SymbolEntry &e = table.entry(i);
    if (e.Kind == SymbolKind::Constant || e.Kind == SymbolKind::EnumValue) {
        // An enumeration value is reported as EnumVar whatever its entry holds, matching the type
        // that an enumeration cast produces.
        argType = e.Kind == SymbolKind::EnumValue ? TypeCode::EnumVar : e.TypeCode;
        return e.Value;
    }
    if (toEightBits) {
        const bool byteVar = e.Kind == SymbolKind::Variable &&
                             (e.TypeCode == TypeCode::Byte || e.TypeCode == TypeCode::Char);
        if (byteVar || e.Kind != SymbolKind::Variable)
            s.Error(Msg::WordValueExpected);
    }
    s.Error(Msg::NumberLowerExpected);
    return 0;
}

// The type the surrounding expression sees after the cast. LO and HI give a BYTE whatever they
// were applied to, an enumeration cast gives EnumVar, and a cast through a named pointer type
// falls to the default, which passes on the type belonging to that name.
TypeCode castResult(Tok token, TypeCode castType)
{
    switch (token) {
    case Tok::BooleanCast: return TypeCode::Boolean;
    case Tok::ByteCast: return TypeCode::Byte;
    case Tok::CharCast: return TypeCode::Char;
    case Tok::WordCast: return TypeCode::Word;
    case Tok::IntegerCast: return TypeCode::Integer;
    case Tok::Lo:
    case Tok::Hi: return TypeCode::Byte;
    case Tok::EnumCast: return TypeCode::EnumVar;
    case Tok::PointerCast: return TypeCode::Pointer;
    default: return castType;
    }
}

// The type requested from the expression parser for the argument. LO and HI ask for a WORD because
// they choose between two bytes; casts not listed ask for a BYTE.
TypeCode castExpected(Tok token)
{
    switch (token) {
    case Tok::BooleanCast: return TypeCode::Boolean;
    case Tok::CharCast: return TypeCode::Char;
    case Tok::WordCast:
    case Tok::Lo:
    case Tok::Hi: return TypeCode::Word;
    case Tok::IntegerCast: return TypeCode::Integer;
    default: return TypeCode::Byte;
    }
}

// "(" argument ")" of the casts, LO and HI.
TypeCode cast(CompileSession &s, Tok token, TypeCode castType)
{
    s.scanner.ExpectChar('(');
    // Settled before the argument is read, since it depends on the cast alone; both the folding
    // path and the code path return it.
    const TypeCode result = castResult(token, castType);
    if (IsConstMode(s) && token != Tok::PointerCast && token != Tok::PointerTypeCast) {
        const bool toEight = token == Tok::BooleanCast || token == Tok::ByteCast ||
                             token == Tok::CharCast || token == Tok::EnumCast;
        TypeCode argType = TypeCode::None;
        int32_t v = constCastArgument(s, toEight, argType);
        if (token == Tok::Hi) {
            // The type None means the argument was already reported, so no second error is raised
            // for it.
            if (!IsWordClass(argType) && argType != TypeCode::None)
                s.Error(Msg::WordOrIntegerExpected);
            // HI of $1234 gives $12; LO takes the last branch below and gives $34.
            v = (v >> 8) & 0xFF;
        } else if (token == Tok::BooleanCast) {
            // Only the low byte decides, and true is stored as -1: 5 becomes -1, while 256 has a
            // low byte of 0 and becomes 0.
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
    const TypeCode t = Expression(s, castExpected(token));
    EmitContext &cx = Emitter(s);
    if (token == Tok::Hi) {
        // A 16-bit value has its high byte on the run-time stack. Popping it into W replaces the
        // low byte, which is the wanted result, and the tracked depth drops by one. An 8-bit
        // argument has no such byte, so it is refused and nothing is popped.
        if (IsWordClass(t)) {
            EmitPopW(cx);
            StackMoved(s, -1);
        } else {
            s.Error(Msg::WordValueExpected);
        }
    } else if (token == Tok::WordCast || token == Tok::IntegerCast) {
        // Every 8-bit value is widened, a variable of an enumeration type too.
        if (t == TypeCode::Boolean || t == TypeCode::Byte || t == TypeCode::Char ||
            t == TypeCode::ByteConst || t == TypeCode::EnumVar || t == TypeCode::Enum ||
            IsPointerClass(t))
            WidenTo16(s);
    } else {
        // Narrowing comes before the Boolean step, so the low byte alone decides at run time just
        // as it does when folding.
        if (IsWordClass(t))
            NarrowTo8(s);
        if (token == Tok::BooleanCast)
            EmitMakeBool(cx);
    }
    s.scanner.ExpectChar(')');
    return result;
}

// Returns the argument's own type, so the width and stack use of the value do not change. A
// run-time WORD is accepted without any code, since an unsigned value is already its own absolute
// value.
TypeCode absFunction(CompileSession &s)
{
    s.scanner.ExpectChar('(');
    const TypeCode t = SimpleExpression(s, TypeCode::None);
    if (IsConstMode(s)) {
        // The value is folded in place: -5 becomes 5. Other constant types are reported and keep
        // their value.
        if (t == TypeCode::Byte || t == TypeCode::Word || t == TypeCode::Integer)
            s.Parser.ConstValue =
                s.Parser.ConstValue < 0 ? -s.Parser.ConstValue : s.Parser.ConstValue;
        else
            s.Error(Msg::NumberLowerExpected);
    } else if (t == TypeCode::Byte) {
        EmitAbs8(Emitter(s));
    } else if (t == TypeCode::Integer) {
        EmitAbs16(Emitter(s));
    } else if (t != TypeCode::Word) {
        s.Error(Msg::NumberLowerExpected);
    }
    s.scanner.ExpectChar(')');
    return t;
}

// Asks for an INTEGER but accepts either width, and its result is a Boolean in both cases.
TypeCode oddFunction(CompileSession &s)
{
    s.scanner.ExpectChar('(');
    const TypeCode t = SimpleExpression(s, TypeCode::Integer);
    if (IsConstMode(s)) {
        if (t == TypeCode::Byte || t == TypeCode::Word || t == TypeCode::Integer)
            s.Parser.ConstValue &= 1;
        else
            s.Error(Msg::NumberLowerExpected);
    } else if (IsByteClass(t)) {
        EmitOdd8(Emitter(s));
    } else if (IsWordClass(t)) {
        EmitOdd16(Emitter(s));
        // The 16-bit argument had a byte on the stack and the Boolean result has none, so the
        // tracked depth is lowered to match.
        StackMoved(s, -1);
    } else {
        s.Error(Msg::VariableOrExpressionExpected);
    }
    s.scanner.ExpectChar(')');
    return TypeCode::Boolean;
}

// True when the identifier at Ch is a variable or the current parameter (nothing consumed).
bool variableAhead(CompileSession &s)
{
    if (!IsLetter(Ch(s)))
        return false;
    const SourcePos start = s.reader.SavePos();
    s.scanner.GetIdent();
    const std::string name = s.scanner.Word;
    // The position is restored before the name is judged, so Factor can read the same identifier
    // again whatever the answer is.
    s.reader.SetSourcePos(start);
    // The current parameter is tested before the table, so it hides a global of the same name. Its
    // name goes through SymbolKey to get the spelling that the scanner's word has.
    if (s.Parser.HasParam && name == SymbolKey(s.Parser.Param.Name))
        return true;
    const int i = s.Core.Symbols.FindSymbol(name);
    return i != 0 && s.Core.Symbols.entry(i).Kind == SymbolKind::Variable &&
           s.Core.Symbols.entry(i).Active;
}

// Accepts only a variable and loads it with Factor rather than a full expression, so an operator
// after the name is not taken as part of the argument. The result has the type of the variable,
// and so the same width.
TypeCode swapFunction(CompileSession &s)
{
    s.scanner.ExpectChar('(');
    if (!variableAhead(s)) {
        s.Error(Msg::VariableExpected);
        // Error recovery moves to the ")" so that the rest of the statement can be parsed; ";" and
        // the end of the line are limits in case it is missing.
        while (Ch(s) != ')' && Ch(s) != ';' && Ch(s) != SourceReader::CR)
            s.reader.NextChar();
        s.scanner.ExpectChar(')');
        return TypeCode::None;
    }
    const TypeCode t = Factor(s, TypeCode::None);
    if (t == TypeCode::Byte || t == TypeCode::Char)
        EmitSwap8(Emitter(s));
    else if (t == TypeCode::Word || t == TypeCode::Integer)
        EmitSwap16(Emitter(s));
    else
        s.TypeMismatch(TypeCode::Byte, TypeCode::Word, TypeCode::Integer);
    s.scanner.ExpectChar(')');
    return t;
}

// What LENGTH and SIZEOF are applied to: the parameter, a symbol, or nothing usable.
struct SizeArgument {
    bool isParam = false;
    // Points into the symbol table or at the parser's current parameter and owns nothing, so it
    // must be used before either of them changes. Null means there is nothing to measure.
    const SymbolEntry *entry = nullptr;
    std::string name;
};

SizeArgument sizeArgument(CompileSession &s)
{
    SizeArgument a;
    if (!IsLetter(Ch(s)))
        return a;
    s.scanner.GetIdent();
    a.name = s.scanner.Word;
    // The parameter is looked up first, as in variableAhead, so that SWAP, LENGTH and SIZEOF agree
    // on which symbol a shared name means.
    if (s.Parser.HasParam && a.name == SymbolKey(s.Parser.Param.Name)) {
        a.isParam = true;
        a.entry = &s.Parser.Param;
        return a;
    }
    const int i = s.Core.Symbols.FindSymbol(a.name);
    // A declared but inactive symbol leaves the entry null without a message here; the caller's
    // own check then reports it.
    if (i != 0 && s.Core.Symbols.entry(i).Active)
        a.entry = &s.Core.Symbols.entry(i);
    else if (i == 0)
        s.UndefinedIdent(a.name);
    return a;
}

void skipLine(CompileSession &s)
{
    // Stops on the carriage return without consuming it, so the line end is still there for the
    // next reader.
    while (Ch(s) != SourceReader::CR)
        s.reader.NextChar();
}

// Gives the length of a string. A constant's length is known from its text in both modes, while a
// variable has two answers: its capacity in a constant part and its current length at run time.
TypeCode lengthFunction(CompileSession &s)
{
    s.scanner.ExpectChar('(');
    const bool inConst = InConstPart(s);
    // Inside a VAR section the call is refused and the rest of the line dropped, so one misplaced
    // call does not cause a run of further errors.
    if (s.Parser.Section == Tok::Var) {
        s.Error(Msg::TypeStringExpected);
        skipLine(s);
        return TypeCode::Byte;
    }
    const SizeArgument a = sizeArgument(s);
    const SymbolEntry *e = a.entry;
    std::string text;
    // StringConstText also fills the text used below, and it runs only after the entry has proved
    // to be a string constant.
    const bool stringConst = e && !a.isParam && e->Kind == SymbolKind::Constant &&
                             e->TypeCode == TypeCode::String && StringConstText(s, a.name, text);
    const bool stringVar =
        e && e->TypeCode == TypeCode::String &&
        (a.isParam || e->Kind == SymbolKind::Variable || e->Kind == SymbolKind::Type);
    if (!stringConst && !stringVar) {
        s.Error(Msg::StringExpected);
    } else if (inConst) {
        // The constant 'ABC' gives 3. For a variable or type, High includes the length byte, so a
        // High of 11 gives 10, the most characters it can hold.
        s.Parser.ConstValue = stringConst ? static_cast<int32_t>(text.size()) : e->High - 1;
    } else {
        EmitContext &cx = Emitter(s);
        if (stringConst) {
            EmitLoadConst8(cx, "", static_cast<int32_t>(text.size()));
        } else if (a.isParam) {
            // A string parameter is an address on the run-time stack, found through the current
            // depth. The address is loaded first, then the byte it points to, which is the
            // string's length byte.
            EmitLoadLocalAt(cx, s.Parser.StackDepth);
            EmitLoadPtr8(cx);
        } else {
            // The length byte is the first cell of the string, so the variable's own address is
            // enough.
            EmitLoadVarInd8(cx, a.name, e->Value);
        }
    }
    s.scanner.ExpectChar(')');
    return TypeCode::Byte;
}

// The size in bytes of a value of the type, or -1 (bit types -2).
int32_t sizeOfType(const SymbolEntry &e)
{
    // The two negative results are kept apart so that SIZEOF can give bit types their own message.
    const TypeCode t = e.TypeCode;
    switch (t) {
    case TypeCode::Boolean:
    case TypeCode::Byte:
    case TypeCode::Char:
    case TypeCode::EnumVar:
    case TypeCode::Enum:
    case TypeCode::EepromBoolean:
    case TypeCode::EepromByte:
    case TypeCode::EepromChar: return 1;
    case TypeCode::Word:
    case TypeCode::Integer:
    case TypeCode::EepromWord:
    case TypeCode::EepromInteger: return 2;
    case TypeCode::String:
    case TypeCode::Array:
    // High is the full cell count, so a string of 10 characters has size 11 with its length byte.
    case TypeCode::EepromBlock: return e.High;
    case TypeCode::Bit8:
    case TypeCode::Bit16: return -2;
    default: break;
    }
    // A pointer occupies a single byte whatever it points to.
    if (IsPointerClass(t))
        return 1;
    return -1;
}

// Measures a parameter, variable or type without emitting any access to it; the only code is the
// load of the finished number.
TypeCode sizeofFunction(CompileSession &s)
{
    s.scanner.ExpectChar('(');
    if (s.Parser.Section == Tok::Var) {
        s.Error(Msg::TypeExpected);
        skipLine(s);
        return TypeCode::ByteConst;
    }
    const SizeArgument a = sizeArgument(s);
    const SymbolEntry *e = a.entry;
    // Starting at -1 sends missing arguments, constants and routines to the general error below
    // without separate tests.
    int32_t size = -1;
    if (e && (a.isParam || e->Kind == SymbolKind::Variable || e->Kind == SymbolKind::Type))
        size = sizeOfType(*e);
    // This test must come before the one for negative sizes, which would otherwise catch -2 as
    // well.
    if (size == -2)
        s.Error(Msg::TypeBitHasNoSize);
    else if (size < 0)
        s.Error(Msg::VariableOrExpressionExpected);
    else if (InConstPart(s))
        s.Parser.ConstValue = size;
    else
        EmitLoadConst8(Emitter(s), "", size);
    s.scanner.ExpectChar(')');
    return TypeCode::ByteConst;
}

TypeCode bitFunction(CompileSession &s)
{
    s.scanner.ExpectChar('(');
    const BitOperand b = ParseBitOperand(s);
    s.scanner.ExpectChar(')');
    // Checked after the operand and its ")" have been read, so the parser continues behind the
    // call even though a bit cannot be tested in a constant.
    if (IsConstMode(s)) {
        s.Error(Msg::ConstExpected);
        return TypeCode::Boolean;
    }
    EmitContext &cx = Emitter(s);
    // With a fixed bit number, address and bit are already packed into one operand. With a
    // variable one, the emitter needs the operand's name and address and the bit is selected at
    // run time.
    if (!b.variableBit) {
        if (b.type == TypeCode::Bit16)
            EmitBitTest16(cx, b.packed);
        else
            EmitBitTest8(cx, b.packed);
    } else if (b.type == TypeCode::Bit16) {
        EmitBitTestX16(cx, b.name, b.address);
    } else {
        EmitBitTestX8(cx, b.name, b.address);
    }
    return TypeCode::Boolean;
}

// Keeps the current built-in for the operand readers while one is parsed.
class BuiltinScope {
public:
    BuiltinScope(ParserState &p, Tok token) : m_p(p), m_saved(p.CurrentBuiltin)
    {
        p.CurrentBuiltin = token;
    }
    // Restores the earlier value instead of clearing it, so in LO(ABS(x)) the built-in is Lo again
    // once ABS is finished. As a destructor it also runs when an exception leaves the parse.
    ~BuiltinScope() { m_p.CurrentBuiltin = m_saved; }
    // A copy would restore the saved token a second time, possibly in the middle of another
    // built-in.
    BuiltinScope(const BuiltinScope &) = delete;
    BuiltinScope &operator=(const BuiltinScope &) = delete;

private:
    ParserState &m_p;
    Tok m_saved;
};

} // namespace

// Picks the handler for a name. False means the caller should go on treating it as an ordinary
// identifier, and nothing has been consumed by then. True means the call was handled, even if
// errors were reported inside it.
bool BuiltinFunction(CompileSession &s, const std::string &name, TypeCode /*expectedType*/,
                     TypeCode &type)
{
    Tok token = FunctionToken(name);
    TypeCode castType = TypeCode::None;
    if (token == Tok::None) {
        // A declared enumeration or pointer type name followed by "(" is a cast.
        const TypeCode t = s.Core.Symbols.TypeOfTypeName(name);
        // The parenthesis is what makes a type name a cast. Built-in words skip this test, and
        // their handlers report a missing "(" themselves.
        if (Ch(s) != '(')
            return false;
        if (t == TypeCode::Enum)
            token = Tok::EnumCast;
        else if (IsPointerClass(t))
            token = Tok::PointerTypeCast;
        else
            return false;
        // Carries the named type through to the cast, where a pointer cast returns it as its
        // result.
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
    // FunctionToken also knows words that are not handled here, such as INTTOSTR; they are left to
    // other parsers.
    default: return false;
    }
}

} // namespace lumex
