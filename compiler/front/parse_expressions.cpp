// The operator levels of the expression parser, lowest binding first. Each binary operator in
// code mode: the left value is in the registers, it is pushed, the right operand is parsed and
// one pop-and-operate step leaves the result in the registers. In constant mode the same
// steps fold into ConstValue through the constant stack.
#include "compiler/front/parse_expressions.h"

#include "compiler/emit/asm_text.h"
#include "compiler/emit/case_emitters.h"
#include "compiler/emit/load_store_emitters.h"
#include "compiler/emit/stack_emitters.h"
#include "compiler/front/compile_session.h"
#include "compiler/front/constant_folding.h"
#include "compiler/front/parse_operands.h"
#include "compiler/front/reserved_words.h"
#include "compiler/output/message_table.h"

namespace lumex {

namespace {

ParserState &ps(CompileSession &s) { return s.Parser; }

// The left operand of an operator: onto the constant stack or the software stack.
void pushLeft(CompileSession &s, bool wide)
{
    if (IsConstMode(s)) {
        PushConst(s);
        return;
    }
    if (wide)
        EmitPush16(Emitter(s));
    else
        EmitPush8(Emitter(s));
    StackMoved(s, 1);
}

// ConstValue := popped left op ConstValue (op a token or '+' / '-'); a failed fold reports
// its message.
template <typename Operator>
void foldWithLeft(CompileSession &s, Operator op)
{
    const int32_t left = PopConst(s);
    const FoldResult r = FoldBinary(op, left, ps(s).ConstValue);
    if (!r.ok)
        s.Error(r.error);
    ps(s).ConstValue = r.value;
}

// A binary pop-and-operate step; a 16-bit step pops the left value's two bytes and the right
// value's high byte and leaves the result's high byte (net two), an 8-bit step pops one.
void popOperate(CompileSession &s, StackOperator op, bool wide)
{
    EmitPopOperator(Emitter(s), op, wide);
    StackMoved(s, wide ? -2 : -1);
}

// Right operand brought to the width of the operation (code mode): an 8-bit value of a
// 16-bit operation is widened, a 16-bit value of an 8-bit one loses its high byte.
void matchWidth(CompileSession &s, TypeCode type, bool wide)
{
    if (IsConstMode(s))
        return;
    const bool isWide = IsWordClass(type);
    if (wide && !isWide && type != TypeCode::None)
        WidenTo16(s);
    else if (!wide && isWide)
        NarrowTo8(s);
}

TypeCode negation(CompileSession &s, TypeCode expected);
TypeCode relation(CompileSession &s, TypeCode expected);

// conjunction = negation { "AND" negation }
TypeCode conjunction(CompileSession &s, TypeCode expected)
{
    TypeCode type = negation(s, expected);
    while (MatchOperatorWord(s, "AND")) {
        const TypeCode left = type;
        const bool wide = IsWordClass(left);
        pushLeft(s, wide);
        const TypeCode right = negation(s, left);
        type = left;
        if (IsByteClass(left) && IsWordClass(right)) {
            s.TypeMismatch(TypeCode::None);
            type = TypeCode::None;
        }
        if (IsConstMode(s)) {
            foldWithLeft(s, Tok::And);
        } else {
            matchWidth(s, right, wide);
            popOperate(s, StackOperator::And, wide);
        }
    }
    return type;
}

// negation = [ "NOT" ] relation
TypeCode negation(CompileSession &s, TypeCode expected)
{
    if (!MatchOperatorWord(s, "NOT"))
        return relation(s, expected);
    const TypeCode type = relation(s, expected);
    if (IsConstMode(s)) {
        ps(s).ConstValue = ~ps(s).ConstValue;
        return type;
    }
    // The width is the operand's own (the expected type only when the operand has none): a
    // NOT of a byte stays one byte even where a word is expected, and a condition parsed
    // without an expected type keeps its NOT.
    const TypeCode width = (type != TypeCode::None) ? type : expected;
    if (IsWordClass(width))
        EmitNot16(Emitter(s));
    else if ((width >= TypeCode::Boolean && width <= TypeCode::ByteConst) ||
             width == TypeCode::EnumVar)
        EmitNot8(Emitter(s));
    return type;
}

// The right side of a relation may stand for the left type: byte takes byte constants, char
// byte constants, word and integer word constants, pointers bytes, byte constants and NIL.
bool comparable(TypeCode left, TypeCode right)
{
    if (left == right)
        return true;
    switch (left) {
    case TypeCode::Byte: return right == TypeCode::ByteConst;
    case TypeCode::Char: return right == TypeCode::ByteConst;
    case TypeCode::Word: return right == TypeCode::WordConst;
    case TypeCode::Integer: return right == TypeCode::WordConst;
    default: break;
    }
    if (IsPointerClass(left))
        return right == TypeCode::Byte || right == TypeCode::ByteConst || right == TypeCode::Nil;
    return false;
}

void comparisonMismatch(CompileSession &s, TypeCode left)
{
    switch (left) {
    case TypeCode::Byte:
    case TypeCode::Char:
    case TypeCode::Word:
    case TypeCode::Integer: s.TypeMismatch(left); return;
    default: break;
    }
    if (IsPointerClass(left))
        s.TypeMismatch(left);
    else
        s.TypeMismatch(TypeCode::None);
}

// relation = simpleExpression [ ("=" | "<>" | "<" | "<=" | ">" | ">=") simpleExpression ]
TypeCode relation(CompileSession &s, TypeCode expected)
{
    const TypeCode left = SimpleExpression(s, expected);
    const char c = Ch(s);
    if (c != '=' && c != '<' && c != '>')
        return left;
    std::string op(1, c);
    s.reader.NextChar();
    if ((c == '<' && (Ch(s) == '>' || Ch(s) == '=')) || (c == '>' && Ch(s) == '=')) {
        op += Ch(s);
        s.reader.NextChar();
    }
    s.scanner.SkipBlanks();
    if (IsConstMode(s)) {
        s.Error(Msg::ConstExpected);
        if (op == "<=" || op == "<>")
            s.Error(Msg::ConstExpected);
    }
    Push8(s);
    TypeCode right = SimpleExpression(s, left);
    if (!comparable(left, right))
        comparisonMismatch(s, left);
    else
        right = left;
    EmitContext &cx = Emitter(s);
    if (IsWordClass(left)) {
        if (!IsWordClass(right) && right != TypeCode::None)
            WidenTo16(s);
        EmitPopComp16(cx, left == TypeCode::Integer);
        StackMoved(s, -3);
    } else {
        if (IsWordClass(right))
            NarrowTo8(s);
        EmitPopComp8(cx);
        StackMoved(s, -1);
    }
    if (op == "=")
        EmitSetEq(cx);
    else if (op == "<>")
        EmitSetNe(cx);
    else if (op == "<")
        EmitSetLt(cx);
    else if (op == "<=")
        EmitSetLe(cx);
    else if (op == ">")
        EmitSetGt(cx);
    else
        EmitSetGe(cx);
    return TypeCode::Boolean;
}

// One item of a set constructor: a constant or a character literal, its text for the
// comparison. False when the item was no character and no constant could be read.
struct SetItem {
    std::string text;
    int32_t value = 0;
};

SetItem setItem(CompileSession &s)
{
    SetItem item;
    const TypeCode left = ps(s).LeftFactorType;
    if (Ch(s) == '-') {
        s.TypeMismatch(left);
        s.reader.NextChar();
        s.scanner.SkipBlanks();
    }
    if (Ch(s) == '\'' || Ch(s) == '#' || (Ch(s) == '^' && IsLetter(s.reader.NextCh))) {
        int code = 0;
        ParseCharLiteral(s, code);
        if (left != TypeCode::Char)
            s.Error(Msg::CharExpected);
        item.value = code;
        item.text = "$" + HexDigits(code, 3);
        return item;
    }
    const ConstOperand c = ParseNumberOrConst(s);
    if (left == TypeCode::Byte && c.type != TypeCode::Byte && c.type != TypeCode::ByteConst)
        s.TypeMismatch(TypeCode::Byte);
    item.value = c.value;
    item.text = c.text;
    return item;
}

// setConstructor = "[" [ item [".." item] { "," item [".." item] } ] "]"
void setConstructor(CompileSession &s)
{
    EmitContext &cx = Emitter(s);
    s.scanner.ExpectChar('[');
    if (Ch(s) == ']') {
        s.reader.NextChar();
        s.scanner.SkipBlanks();
        EmitPopW(cx);
        StackMoved(s, -1);
        EmitLoadConst8(cx, "FALSE", 0);
        return;
    }
    const std::string label = s.Asm.NewLocalLabel();
    for (;;) {
        const SetItem low = setItem(s);
        if (Ch(s) == '.' && s.reader.NextCh == '.') {
            s.reader.NextChar();
            s.reader.NextChar();
            s.scanner.SkipBlanks();
            const SetItem high = setItem(s);
            if (low.value >= high.value)
                s.Error(Msg::BoundsNotAscending, low.text, high.text);
            EmitEnumCompareRange(cx, low.text, high.text, label);
        } else {
            EmitEnumCompare(cx, low.text, label);
        }
        if (Ch(s) != ',')
            break;
        s.reader.NextChar();
        s.scanner.SkipBlanks();
    }
    s.scanner.ExpectChar(']');
    EmitEnumFinish(cx, label);
    StackMoved(s, -1);
}

// Skips a set constructor without reading its items (IN in constant mode).
void skipSetConstructor(CompileSession &s)
{
    s.scanner.SkipBlanks();
    if (Ch(s) != '[')
        return;
    while (Ch(s) != ']' && Ch(s) != ';' && Ch(s) != SourceReader::CR)
        s.reader.NextChar();
    if (Ch(s) == ']')
        s.reader.NextChar();
    s.scanner.SkipBlanks();
}

struct TermResult {
    TypeCode type = TypeCode::None; // the term's type
    // What its multiplicative operators return (None: at most one factor, no IN).
    TypeCode mulType = TypeCode::None;
    bool wide = false; // the value in the registers has 16 bits
};

// The registers brought to the width of the type the level reports, so that every caller
// finds a 16-bit value exactly when the type is of the word class.
void normalize(CompileSession &s, bool valueWide, TypeCode type)
{
    if (IsConstMode(s) || type == TypeCode::None || IsWordClass(type) == valueWide)
        return;
    if (valueWide)
        NarrowTo8(s);
    else
        WidenTo16(s);
}

bool matchMulOperator(CompileSession &s)
{
    if (Ch(s) == '*') {
        s.reader.NextChar();
        s.scanner.SkipBlanks();
        ps(s).LastOperator = Tok::Mul;
        return true;
    }
    for (const char *w : {"DIV", "MOD", "SHL", "SHR", "ROL", "ROR", "IN"}) {
        if (MatchOperatorWord(s, w))
            return true;
    }
    return false;
}

void mulTypeCheck(CompileSession &s, TypeCode result, TypeCode previous)
{
    if (result == TypeCode::Boolean) {
        if (previous != TypeCode::Boolean)
            s.TypeMismatch(TypeCode::Boolean);
    } else if (IsByteClass(result)) {
        if (IsWordClass(previous))
            s.TypeMismatch(TypeCode::Word, TypeCode::Integer);
    } else if (IsWordClass(result)) {
        if (IsByteClass(previous))
            s.TypeMismatch(TypeCode::Byte, TypeCode::Char);
    } else {
        s.TypeMismatch(TypeCode::None);
    }
}

// The code step of *, DIV and MOD at the width of widthType. The 16-bit step is signed for an
// integer width and also when an operand is an integer, so that WORD(i DIV 7) divides -1000
// as a signed value.
void arithmeticStep(CompileSession &s, Tok op, TypeCode widthType, bool integerOperand)
{
    EmitContext &cx = Emitter(s);
    const bool wide = widthType == TypeCode::Word || widthType == TypeCode::Integer;
    if (wide)
        EmitSetSigned(cx, widthType == TypeCode::Integer || integerOperand);
    if (op == Tok::Mul)
        popOperate(s, StackOperator::Mul, wide);
    else if (op == Tok::Div)
        popOperate(s, StackOperator::Div, wide);
    else
        popOperate(s, StackOperator::Mod, wide);
}

void shiftStep(CompileSession &s, Tok op, bool wide)
{
    // The count is one byte in W; a 16-bit step pops the left value's two bytes and leaves
    // the result's high byte, an 8-bit step pops the left byte.
    StackOperator shift = StackOperator::Ror;
    switch (op) {
    case Tok::Shl: shift = StackOperator::Shl; break;
    case Tok::Shr: shift = StackOperator::Shr; break;
    case Tok::Rol: shift = StackOperator::Rol; break;
    default: break;
    }
    EmitPopOperator(Emitter(s), shift, wide);
    StackMoved(s, -1);
}

// mulOps after the first factor (of type first), with the width type of the term.
TermResult mulOps(CompileSession &s, TypeCode first, TypeCode widthType)
{
    TermResult term;
    term.type = first;
    const bool constMode = IsConstMode(s);
    std::vector<TypeCode> results;
    Tok lastOp = Tok::None;
    // Width and type of the value now in the registers.
    bool valueWide = IsWordClass(first);
    TypeCode leftType = first;
    while (matchMulOperator(s)) {
        const Tok op = ps(s).LastOperator;
        lastOp = op;
        TypeCode result = TypeCode::None;
        if (op == Tok::In) {
            if (constMode) {
                skipSetConstructor(s);
                continue;
            }
            if (valueWide) {
                s.TypeMismatch(TypeCode::Byte, TypeCode::Char);
                NarrowTo8(s);
                valueWide = false;
            }
            Push8(s);
            setConstructor(s);
            result = TypeCode::Boolean;
            valueWide = false;
        } else if (op == Tok::Mul || op == Tok::Div || op == Tok::Mod) {
            const bool wide = widthType == TypeCode::Word || widthType == TypeCode::Integer;
            if (constMode) {
                PushConst(s);
                result = Factor(s, widthType);
                foldWithLeft(s, op);
            } else {
                if (wide != valueWide)
                    wide ? WidenTo16(s) : NarrowTo8(s);
                Push8(s);
                result = Factor(s, widthType);
                matchWidth(s, result, wide);
                arithmeticStep(s, op, widthType,
                               leftType == TypeCode::Integer || result == TypeCode::Integer);
                valueWide = wide;
            }
        } else {
            const bool wide = IsWordClass(widthType);
            if (constMode) {
                PushConst(s);
                const TypeCode count = Factor(s, TypeCode::Byte);
                (void)count;
                if (op == Tok::Rol || op == Tok::Ror) {
                    s.Error(Msg::ConstExpected);
                    PopConst(s);
                } else {
                    foldWithLeft(s, op);
                }
            } else {
                if (wide != valueWide)
                    wide ? WidenTo16(s) : NarrowTo8(s);
                Push8(s);
                const TypeCode count = Factor(s, TypeCode::Byte);
                if (count != TypeCode::Byte && count != TypeCode::ByteConst)
                    s.Error(Msg::ByteOrConstExpected);
                matchWidth(s, count, false);
                shiftStep(s, op, wide);
                valueWide = wide;
            }
            result = widthType;
        }
        if (!constMode && !results.empty())
            mulTypeCheck(s, result, results.back());
        results.push_back(result);
        leftType = result;
    }
    term.wide = valueWide;
    if (constMode)
        return term;
    if (results.size() >= 2)
        term.type = results[results.size() - 2];
    if (lastOp == Tok::In) {
        term.type = TypeCode::Boolean;
        term.mulType = TypeCode::Boolean;
    } else if (results.size() >= 2) {
        term.mulType = term.type;
    }
    return term;
}

// signedFactor = [ "+" | "-" ] factor
TypeCode signedFactor(CompileSession &s, TypeCode expected)
{
    if (Ch(s) == '+') {
        s.reader.NextChar();
        s.scanner.SkipBlanks();
        return Factor(s, expected);
    }
    if (Ch(s) != '-')
        return Factor(s, expected);
    s.reader.NextChar();
    s.scanner.SkipBlanks();
    ParserState &p = ps(s);
    const char c = Ch(s);
    if (IsDigit(c) || c == '$' || c == '%') {
        int32_t value = 0;
        std::string text;
        ReadNumberLiteral(s, value, text);
        p.ExprNegative = true;
        if (IsConstMode(s)) {
            p.ConstValue = static_cast<int32_t>(0u - static_cast<uint32_t>(value));
            return TypeCode::None;
        }
        EmitContext &cx = Emitter(s);
        if (IsWordClass(expected)) {
            EmitLoadConst16(cx, "-" + text, -value);
            StackMoved(s, 1);
            return TypeCode::WordConst;
        }
        EmitLoadConst8(cx, "-" + text, -value);
        return TypeCode::ByteConst;
    }
    const TypeCode type = Factor(s, expected);
    p.ExprNegative = !p.ExprNegative;
    if (IsConstMode(s)) {
        p.ConstValue = static_cast<int32_t>(0u - static_cast<uint32_t>(p.ConstValue));
        return type;
    }
    // The operand's own width decides (-i of an integer negates both bytes whatever the
    // caller expects); the expected type only for an operand without a type.
    if (IsWordClass(type != TypeCode::None ? type : expected))
        EmitNegate16(Emitter(s));
    else
        EmitNegate8(Emitter(s));
    return type;
}

// A term after "+" or "-": additionally checks what its operators return against its
// first factor.
TypeCode mulTerm(CompileSession &s, TypeCode expected)
{
    const TypeCode first = Factor(s, expected);
    ps(s).LeftFactorType = first;
    const TermResult term = mulOps(s, first, expected);
    normalize(s, term.wide, term.type);
    const TypeCode m = term.mulType;
    if (!IsConstMode(s) && m != TypeCode::None) {
        if ((m == TypeCode::Byte || m == TypeCode::Char) &&
            (first == TypeCode::Word || first == TypeCode::Integer))
            s.TypeMismatch(TypeCode::Word, TypeCode::Integer);
        else if ((m == TypeCode::Word || m == TypeCode::Integer) &&
                 (first == TypeCode::Byte || first == TypeCode::Char))
            s.TypeMismatch(TypeCode::Byte, TypeCode::Char);
        else if (m != TypeCode::Byte && m != TypeCode::Char && m != TypeCode::Word &&
                 m != TypeCode::Integer)
            s.TypeMismatch(TypeCode::None);
    }
    return term.type;
}

void additiveCheck(CompileSession &s, TypeCode first, TypeCode right)
{
    if (IsConstMode(s)) {
        if (!IsOrdinalType(right))
            s.Error(Msg::OrdinalExpected);
        return;
    }
    if (IsPointerClass(first)) {
        if (right != TypeCode::Byte && right != TypeCode::ByteConst && right != first)
            s.TypeMismatch(first, TypeCode::Pointer);
        return;
    }
    // A word constant first (a literal loaded as 16 bits because a word is expected, as in
    // WORD(10 + b)) takes a byte operand, which is widened to it.
    if (IsByteClass(right) && first == TypeCode::WordConst)
        return;
    if (IsByteClass(right) && IsWordClass(first))
        s.TypeMismatch(TypeCode::Word, TypeCode::Integer);
    else if (IsWordClass(right) && IsByteClass(first))
        s.TypeMismatch(TypeCode::Byte, TypeCode::Char);
    else if (!(IsByteClass(right) && IsByteClass(first)) &&
             !(IsWordClass(right) && IsWordClass(first)))
        s.TypeMismatch(TypeCode::None);
}

} // namespace

bool IsConstMode(const CompileSession &s)
{
    const Tok section = s.Parser.Section;
    return InConstPart(s) || section == Tok::Define || section == Tok::Type || section == Tok::Var;
}

bool InConstPart(const CompileSession &s)
{
    return s.Parser.Section == Tok::Const || s.Parser.ReadingConstant;
}

void StackMoved(CompileSession &s, int n) { s.Parser.StackDepth += n; }

void WidenTo16(CompileSession &s)
{
    EmitContext &cx = Emitter(s);
    EmitSave8(cx, false);
    EmitClear8(cx);
    EmitPush8(cx);
    EmitRestore8(cx, false);
    StackMoved(s, 1);
}

void NarrowTo8(CompileSession &s)
{
    EmitPopNone(Emitter(s));
    StackMoved(s, -1);
}

bool MatchOperatorWord(CompileSession &s, std::string_view word)
{
    SourceReader &r = s.reader;
    if (!IsLetter(r.Ch))
        return false;
    const SourcePos start = r.SavePos();
    std::string read;
    while (IsIdentChar(r.Ch)) {
        read += UpperCase(r.Ch);
        r.NextChar();
    }
    if (read != word) {
        r.SetSourcePos(start);
        return false;
    }
    s.Parser.LastOperator = OperatorToken(word);
    s.scanner.SkipBlanks();
    return true;
}

void PushConst(CompileSession &s)
{
    ParserState &p = s.Parser;
    if (p.ConstCount >= constStackSize) {
        s.Error(Msg::ExpressionTooComplex);
        return;
    }
    p.ConstStack[p.ConstCount++] = p.ConstValue;
}

int32_t PopConst(CompileSession &s)
{
    ParserState &p = s.Parser;
    if (p.ConstCount <= 0)
        return 0;
    return p.ConstStack[--p.ConstCount];
}

void ResetConstState(CompileSession &s)
{
    s.Parser.ConstValue = 0;
    s.Parser.ConstCount = 0;
}

TypeCode Expression(CompileSession &s, TypeCode expected)
{
    TypeCode type = conjunction(s, expected);
    for (;;) {
        const bool isOr = MatchOperatorWord(s, "OR");
        if (!isOr && !MatchOperatorWord(s, "XOR"))
            break;
        const Tok op = s.Parser.LastOperator;
        const TypeCode left = type;
        const bool wide = IsWordClass(left);
        pushLeft(s, wide);
        const TypeCode right = conjunction(s, left);
        if (IsByteClass(left) && !IsByteClass(right))
            s.TypeMismatch(TypeCode::Byte, TypeCode::Char);
        else if (IsWordClass(left) && !IsWordClass(right))
            s.TypeMismatch(TypeCode::Word, TypeCode::Integer);
        if (IsConstMode(s)) {
            foldWithLeft(s, op);
        } else {
            matchWidth(s, right, wide);
            if (op == Tok::Or)
                popOperate(s, StackOperator::Or, wide);
            else
                popOperate(s, StackOperator::Xor, wide);
        }
        type = right;
    }
    return type;
}

TypeCode SimpleExpression(CompileSession &s, TypeCode expected)
{
    const TypeCode firstFactor = signedFactor(s, expected);
    s.Parser.LeftFactorType = firstFactor;
    if (Ch(s) == '^') {
        s.Error(Msg::SemicolonExpected);
        s.reader.NextChar();
        s.scanner.SkipBlanks();
    }
    const TermResult term = mulOps(s, firstFactor, expected);
    const TypeCode first = term.type;
    normalize(s, term.wide, first);
    const bool wide = IsWordClass(first);
    while (Ch(s) == '+' || Ch(s) == '-') {
        const char op = Ch(s) == '+' ? '+' : '-';
        s.reader.NextChar();
        s.scanner.SkipBlanks();
        if (IsConstMode(s))
            PushConst(s);
        else
            Push8(s);
        const TypeCode right = mulTerm(s, first);
        additiveCheck(s, first, right);
        if (IsConstMode(s)) {
            foldWithLeft(s, op);
        } else {
            matchWidth(s, right, wide);
            if (op == '+')
                popOperate(s, StackOperator::Add, wide);
            else
                popOperate(s, StackOperator::Sub, wide);
        }
    }
    return first;
}

} // namespace lumex
