// Operands of expressions and the literal, number, variable and bit readers.
#include "compiler/front/parse_operands.h"

#include "compiler/emit/asm_text.h"
#include "compiler/emit/eeprom_emitters.h"
#include "compiler/emit/indexed_emitters.h"
#include "compiler/emit/load_store_emitters.h"
#include "compiler/emit/stack_emitters.h"
#include "compiler/front/builtin_functions.h"
#include "compiler/front/compile_session.h"
#include "compiler/front/declared_names.h"
#include "compiler/front/parse_calls.h"
#include "compiler/front/parse_expressions.h"
#include "compiler/front/reserved_words.h"
#include "compiler/output/message_table.h"

namespace lumex {

namespace {

// These three characters open a piece of a character or string literal: quoted text, a # code or a
// ^ control letter. Since ^ also marks a dereference after a name, this test belongs only where a
// literal may begin.
bool isPieceStart(const CompileSession &s)
{
    const char c = Ch(s);
    return c == '\'' || c == '#' || c == '^';
}

// The type a pointer type points to (the plain POINTER points to byte).
TypeCode pointedType(TypeCode pointerType)
{
    switch (pointerType) {
    case TypeCode::Pointer:
    case TypeCode::PointerToByte: return TypeCode::Byte;
    case TypeCode::PointerToBoolean: return TypeCode::Boolean;
    case TypeCode::PointerToChar: return TypeCode::Char;
    case TypeCode::PointerToWord: return TypeCode::Word;
    case TypeCode::PointerToInteger: return TypeCode::Integer;
    // A procedure address dereferences to a 16-bit value, so isWidePointed has to list it as well.
    case TypeCode::ProcAddress: return TypeCode::Word;
    case TypeCode::PointerToArray: return TypeCode::Array;
    case TypeCode::PointerToString: return TypeCode::String;
    case TypeCode::PointerToEnum: return TypeCode::EnumVar;
    default: return TypeCode::None;
    }
}

// Tells whether a load through the pointer leaves a 16-bit value, whose high byte takes a stack
// byte that the caller must book with StackMoved. The three types here are exactly those that
// pointedType maps to Word or Integer; the two functions must be changed together.
bool isWidePointed(TypeCode pointerType)
{
    return pointerType == TypeCode::PointerToWord || pointerType == TypeCode::PointerToInteger ||
           pointerType == TypeCode::ProcAddress;
}

std::string decimal(int32_t v) { return std::to_string(v); }

// "[" index "]" with Ch at "[": the index in W as a byte.
void byteIndex(CompileSession &s)
{
    Advance(s);
    const TypeCode t = SimpleExpression(s, TypeCode::Byte);
    // Besides words, this reports Char and Boolean indexes too. The parse still goes on to the
    // closing bracket after the error.
    if (t != TypeCode::Byte && t != TypeCode::ByteConst)
        s.TypeMismatch(TypeCode::Byte, TypeCode::ByteConst);
    s.scanner.ExpectChar(']');
}

// The cell of the parameter read into W from below whatever was pushed since the entry.
void loadParamCell(CompileSession &s) { EmitLoadLocalAt(Emitter(s), s.Parser.StackDepth); }

// Loads a parameter from its stack cell. The cell of a value parameter holds the value, that of a
// VAR parameter the address of the value, so the latter takes one more indirection. At depth 0 the
// cell is the stack top and the combined indirect emitters can reach through it; at any other
// depth the cell is first read at its offset and then followed.
TypeCode parameterOperand(CompileSession &s)
{
    ParserState &p = s.Parser;
    EmitContext &cx = Emitter(s);
    const SymbolEntry &param = p.Param;
    const TypeCode type = param.TypeCode;
    const bool isVar = param.Kind == SymbolKind::VarParam;
    // Taken once on purpose: StackMoved changes StackDepth further down, while the tests on depth
    // must keep describing the state at entry so that the push and the pop below stay paired.
    const int depth = p.StackDepth;
    if (type == TypeCode::String || type == TypeCode::Array) {
        if (Ch(s) == '[') {
            // The base address must be the stack top while the element address is formed.
            if (depth > 0) {
                loadParamCell(s);
                EmitPush8(cx);
                StackMoved(s, 1);
            }
            byteIndex(s);
            EmitIndexChecked(cx, "", decimal(param.Low), true, param.High);
            // Drops the extra copy of the base address under the same test that pushed it.
            // StackDepth must be back at its entry value here, or later parameter reads would use
            // a wrong offset.
            if (depth > 0) {
                EmitPopNone(cx);
                StackMoved(s, -1);
            }
            EmitLoadIndexed(cx);
            // For an array the element type stands in Info1; a string has Char elements and needs
            // no such entry.
            return type == TypeCode::String ? TypeCode::Char : param.Info1;
        }
        // A whole string or array parameter is an operand only inside these four builtins. They
        // get the content of the cell, which is the base address, typed as Byte; anywhere else the
        // bare name is a type mismatch.
        const Tok b = p.CurrentBuiltin;
        if (b == Tok::Length || b == Tok::Sizeof || b == Tok::FillBlock || b == Tok::CopyBlock) {
            loadParamCell(s);
            return TypeCode::Byte;
        }
        s.Error(Msg::TypeMissmatch);
        return TypeCode::None;
    }
    if (Ch(s) == '^') {
        // The ^ is consumed before the type is checked, so after an error the parser resumes
        // behind it.
        Advance(s);
        const TypeCode pointed = pointedType(type);
        if (!IsPointerClass(type) || pointed == TypeCode::None) {
            s.Error(Msg::PointerExpected);
            return TypeCode::None;
        }
        // A string or array does not fit the registers, so dereferencing such a pointer stops at
        // the address, which is the pointer's own value. A value parameter has it in the cell; a
        // VAR parameter needs one indirection to get it. The address is 8 bits wide, so StackDepth
        // stays as it is.
        if (pointed == TypeCode::String || pointed == TypeCode::Array) {
            if (isVar && depth == 0)
                EmitLoadLocalInd8(cx);
            else if (isVar) {
                loadParamCell(s);
                EmitLoadPtr8(cx);
            } else {
                loadParamCell(s);
            }
            return pointed;
        }
        const bool wide = isWidePointed(type);
        // A VAR parameter that is a pointer needs two steps: cell to pointer, pointer to value.
        // For a VAR PointerToWord at depth 2 the cell is read, EmitLoadPtr8 fetches the pointer,
        // EmitLoadPtr16 fetches the word, and StackDepth then becomes 3.
        if (isVar && depth == 0) {
            wide ? EmitLoadPtrPtr16(cx) : EmitLoadPtrPtr8(cx);
        } else {
            loadParamCell(s);
            if (isVar)
                EmitLoadPtr8(cx);
            wide ? EmitLoadPtr16(cx) : EmitLoadPtr8(cx);
        }
        if (wide)
            StackMoved(s, 1);
        return pointed;
    }
    if (!isVar) {
        loadParamCell(s);
        return type;
    }
    const bool wide = type == TypeCode::Word || type == TypeCode::Integer;
    if (depth == 0) {
        wide ? EmitLoadLocalInd16(cx) : EmitLoadLocalInd8(cx);
    } else {
        loadParamCell(s);
        wide ? EmitLoadPtr16(cx) : EmitLoadPtr8(cx);
    }
    // Booked after the load, because loadParamCell works out its offset from the depth before the
    // high byte is pushed.
    if (wide)
        StackMoved(s, 1);
    return type;
}

// A constant name used as an operand (the entry just read).
TypeCode constantOperand(CompileSession &s, const SymbolEntry &e, TypeCode expected)
{
    // The misplaced ^ is reported and skipped, and the constant is then used as if it had not been
    // there.
    if (Ch(s) == '^') {
        s.Error(Msg::VarPointerExpected);
        Advance(s);
    }
    // In constant mode the entry's Value is the result. For a string constant that is not text but
    // its slot number in StringConsts, which StringConstText resolves.
    if (IsConstMode(s)) {
        s.Parser.ConstValue = e.Value;
        return e.TypeCode;
    }
    EmitContext &cx = Emitter(s);
    // An element of a string or array constant is read first: a word expected around it
    // (WORD(tab[i])) must not turn the name into a 16-bit literal before its index.
    const bool indexable = e.TypeCode == TypeCode::String || e.TypeCode == TypeCode::Array;
    const bool element = indexable && Ch(s) == '[';
    // The high byte of the 16-bit literal lies on the stack, hence the StackMoved. The returned
    // type is WordConst whatever the declared type of the constant, so the caller sees the width
    // that was really loaded.
    if (IsWordClass(expected) && !element) {
        EmitLoadConst16(cx, e.Name, e.Value);
        StackMoved(s, 1);
        return TypeCode::WordConst;
    }
    // The index goes into W first and the member load then uses it. A string constant is handed to
    // the emitter as its text, an array constant by its name and Value.
    if (e.TypeCode == TypeCode::String && Ch(s) == '[') {
        byteIndex(s);
        std::string text;
        StringConstText(s, e.Name, text);
        EmitLoadConstMember(cx, text, TypeCode::String, 0);
        return TypeCode::Char;
    }
    if (e.TypeCode == TypeCode::Array && Ch(s) == '[') {
        byteIndex(s);
        EmitLoadConstMember(cx, e.Name, TypeCode::Array, e.Value);
        return e.Info1;
    }
    EmitLoadConst8(cx, e.Name, e.Value);
    return e.TypeCode;
}

// A variable of the symbol table used as an operand.
TypeCode variableOperand(CompileSession &s, const VarRef &v)
{
    // Yields the address of the variable, not its content. identifierOperand has already reported
    // that a constant was expected, so this merely lets the parse continue.
    if (IsConstMode(s)) {
        s.Parser.ConstValue = v.address;
        return v.result;
    }
    EmitContext &cx = Emitter(s);
    const TypeCode type = v.result;
    if (IsPointerClass(type) && Ch(s) == '^') {
        Advance(s);
        // One level of indirection is supported; a second ^ is reported and skipped.
        if (Ch(s) == '^') {
            s.Error(Msg::PointerExpected);
            Advance(s);
        }
        const TypeCode pointed = pointedType(type);
        EmitLoadVar8(cx, v.name, v.address);
        // A pointer to a string or array is left as the address in W, as there is no single value
        // to fetch.
        if (pointed == TypeCode::String || pointed == TypeCode::Array || pointed == TypeCode::None)
            return pointed;
        if (isWidePointed(type)) {
            EmitLoadPtr16(cx);
            StackMoved(s, 1);
        } else {
            EmitLoadPtr8(cx);
        }
        return pointed;
    }
    switch (type) {
    case TypeCode::Boolean:
    case TypeCode::Byte:
    case TypeCode::Char:
    case TypeCode::EnumVar: EmitLoadVar8(cx, v.name, v.address); return type;
    case TypeCode::Word:
    case TypeCode::Integer:
        EmitLoadVar16(cx, v.name, v.address);
        StackMoved(s, 1);
        return type;
    case TypeCode::String:
    case TypeCode::Array:
        // Without an index the name stands for the start address of the string or array, loaded as
        // an 8-bit constant.
        if (Ch(s) != '[') {
            EmitLoadConst8(cx, v.name, v.address);
            return type;
        }
        // The index must be in W before EmitIndexChecked forms the element address from the name
        // and the declared bounds; EmitLoadIndexed then fetches the element through that address.
        byteIndex(s);
        EmitIndexChecked(cx, v.name, decimal(v.low), false, v.high);
        EmitLoadIndexed(cx);
        return type == TypeCode::String ? TypeCode::Char : v.info1;
    case TypeCode::EepromBoolean:
    case TypeCode::EepromByte:
    case TypeCode::EepromChar:
        // The EEPROM address is loaded into W first and the read emitter replaces it with the
        // cell's content. The type is translated to its plain counterpart, so the expression rules
        // above need not know where the value came from.
        EmitLoadConst8(cx, v.name, v.address);
        EmitReadEeprom8(cx);
        return type == TypeCode::EepromBoolean ? TypeCode::Boolean
               : type == TypeCode::EepromByte  ? TypeCode::Byte
                                               : TypeCode::Char;
    case TypeCode::EepromWord:
    case TypeCode::EepromInteger:
        EmitLoadConst8(cx, v.name, v.address);
        EmitReadEeprom16(cx);
        StackMoved(s, 1);
        return type == TypeCode::EepromWord ? TypeCode::Word : TypeCode::Integer;
    case TypeCode::EepromBlock:
        // Here the index expression itself supplies the EEPROM address, so a bare name without
        // brackets is an error.
        if (Ch(s) == '[')
            byteIndex(s);
        else
            s.Error(Msg::QuotedExpected, '[');
        EmitReadEeprom8(cx);
        return TypeCode::Byte;
    default: break;
    }
    // A pointer without ^ gives its own value, an address. For other types left over from the
    // switch no code is written, and the type goes back for the caller to judge.
    if (IsPointerClass(type))
        EmitLoadVar8(cx, v.name, v.address);
    return type;
}

// An identifier operand (the identifier at Ch).
TypeCode identifierOperand(CompileSession &s, TypeCode expected)
{
    // Kept because ParseVariableRef reads the identifier itself; the source is set back to this
    // point before it is called.
    const SourcePos start = s.reader.SavePos();
    s.scanner.GetIdent();
    const std::string name = s.scanner.Word;
    ParserState &p = s.Parser;
    // The order of the lookups is the scope rule: the routine's parameter hides a builtin function
    // of the same name, and a builtin comes before the symbol table.
    if (p.HasParam && name == SymbolKey(p.Param.Name))
        return parameterOperand(s);
    TypeCode builtinType = TypeCode::None;
    if (BuiltinFunction(s, name, expected, builtinType))
        return builtinType;
    SessionMessages messages(s);
    CheckReservedName(messages, name);
    SymbolTable &table = s.Core.Symbols;
    const int i = table.FindSymbol(name);
    // Index 0 means the name was not found. An inactive entry exists in the table but counts as
    // undefined here.
    if (i != 0 && !table.entry(i).Active) {
        s.UndefinedIdent(name);
        return TypeCode::None;
    }
    if (i != 0) {
        const SymbolEntry &e = table.entry(i);
        if (e.Kind == SymbolKind::Function) {
            // A call needs code, so it is accepted once statements have begun. Before that the
            // declared result type is still returned, which lets the surrounding type checks go on
            // after the error.
            if (s.Statements.StatementsBegun)
                return FunctionCallInExpression(s, i);
            s.Error(Msg::FunctionCallsUnsupported);
            return e.TypeCode;
        }
        if (e.Kind == SymbolKind::EnumValue) {
            if (IsConstMode(s)) {
                p.ConstValue = e.Value;
            } else if (IsWordClass(expected)) {
                EmitLoadConst16(Emitter(s), e.Name, e.Value);
                StackMoved(s, 1);
            } else {
                EmitLoadConst8(Emitter(s), e.Name, e.Value);
            }
            return TypeCode::EnumVar;
        }
        if (e.Kind == SymbolKind::Constant)
            return constantOperand(s, e, expected);
    }
    // No return here: the reference is still parsed, so the source moves past the name and any
    // index or ^ that variableOperand handles is treated the same way in both modes' callers.
    if (IsConstMode(s))
        s.Error(Msg::ConstExpected);
    s.reader.SetSourcePos(start);
    const VarRef v = ParseVariableRef(s, expected);
    if (!v.found)
        return TypeCode::None;
    return variableOperand(s, v);
}

// Counts one operand level while it is parsed.
class NestingScope {
public:
    // The count is raised here and lowered in the destructor, so the many early returns of Factor
    // cannot leave it too high.
    explicit NestingScope(int &depth) : m_depth(depth) { ++m_depth; }
    ~NestingScope() { --m_depth; }
    // A copy would lower the same counter a second time when destroyed.
    NestingScope(const NestingScope &) = delete;
    NestingScope &operator=(const NestingScope &) = delete;

private:
    int &m_depth;
};

} // namespace

// Gives the type of "@name" for a variable of the given type. Enum and EnumVar share one pointer
// type, which pointedType turns back into EnumVar. Types without a case, such as pointers and
// EEPROM variables, give None.
TypeCode PointerTypeOf(TypeCode typeCode)
{
    switch (typeCode) {
    case TypeCode::Boolean: return TypeCode::PointerToBoolean;
    case TypeCode::Byte: return TypeCode::PointerToByte;
    case TypeCode::Char: return TypeCode::PointerToChar;
    case TypeCode::EnumVar:
    case TypeCode::Enum: return TypeCode::PointerToEnum;
    case TypeCode::Word: return TypeCode::PointerToWord;
    case TypeCode::Integer: return TypeCode::PointerToInteger;
    case TypeCode::String: return TypeCode::PointerToString;
    case TypeCode::Array: return TypeCode::PointerToArray;
    default: return TypeCode::None;
    }
}

// Reads a decimal, $hexadecimal or %binary number in two stages: first the whole text is
// collected, then it is checked and converted. A malformed number is therefore consumed completely
// and reported once. On return, value and text are filled even if the result is false.
bool ReadNumberLiteral(CompileSession &s, int32_t &value, std::string &text)
{
    SourceReader &r = s.reader;
    const char first = r.Ch;
    text.clear();
    value = 0;
    int base = 10;
    if (first == '$' || first == '%') {
        base = first == '$' ? 16 : 2;
        text = first;
        r.NextChar();
        // Takes every identifier character, not just valid digits, so "$1G" is one illegal number
        // instead of $1 followed by a stray name.
        while (IsIdentChar(r.Ch)) {
            text += r.Ch;
            r.NextChar();
        }
    } else {
        while (IsDigit(r.Ch)) {
            text += r.Ch;
            r.NextChar();
        }
    }
    s.scanner.SkipBlanks();
    const std::size_t digitsFrom = base == 10 ? 0 : 1;
    // A prefix without digits fails here: for a lone "$" the size is 1 and digitsFrom is 1 as
    // well.
    bool good = text.size() > digitsFrom;
    // Unsigned, so a number that is too long wraps modulo 2^32 without undefined behaviour. For
    // "$1F" v goes 1, then 1 * 16 + 15 = 31. "$FFFFFFFF" ends as -1 once it is cast to int32_t.
    uint32_t v = 0;
    for (std::size_t i = digitsFrom; i < text.size() && good; ++i) {
        const char c = UpperCase(text[i]);
        int d = -1;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        if (d < 0 || d >= base)
            good = false;
        else
            v = v * static_cast<uint32_t>(base) + static_cast<uint32_t>(d);
    }
    if (text.empty()) {
        s.Error(Msg::NumberExpected);
        // Callers may hand the text on to an emitter, so it is not left empty.
        text = "0";
        return false;
    }
    if (!good)
        s.Error(Msg::IllegalNumber, text);
    value = static_cast<int32_t>(v);
    // The text is rewritten in hexadecimal, so users of it see two notations, decimal and $, and
    // no % form.
    if (base == 2)
        text = "$" + HexDigits(value, 3);
    return good;
}

// Joins pieces into one string: quoted text, # with a number or constant name, and ^ with a
// letter. Pieces may touch or be linked by "+". For example 'A'#13 + 'B' gives the three
// characters 65, 13, 66.
std::string ParseStringLiteral(CompileSession &s)
{
    SourceReader &r = s.reader;
    std::string text;
    for (;;) {
        if (r.Ch == '\'') {
            r.NextChar();
            // Stopping at the line end keeps a missing quote from swallowing the following lines.
            while (r.Ch != '\'' && r.Ch != SourceReader::CR) {
                text += r.Ch;
                r.NextChar();
            }
            if (r.Ch == '\'')
                r.NextChar();
            else
                s.Error(Msg::QuoteExpected);
        } else if (r.Ch == '#') {
            r.NextChar();
            int32_t code = 0;
            if (IsDigit(r.Ch)) {
                while (IsDigit(r.Ch)) {
                    code = code * 10 + (r.Ch - '0');
                    // The cap keeps a long run of digits from overflowing code, while 100000 still
                    // fails the range check below.
                    if (code > 100000)
                        code = 100000;
                    r.NextChar();
                }
            } else if (IsLetter(r.Ch)) {
                std::string name;
                while (IsIdentChar(r.Ch)) {
                    // Characters beyond maxNameLength are consumed but not stored, so the name
                    // looked up is cut to that length.
                    if (name.size() < maxNameLength)
                        name += UpperCase(r.Ch);
                    r.NextChar();
                }
                const int i = s.Core.Symbols.FindSymbol(name);
                if (i == 0 || !s.Core.Symbols.entry(i).Active) {
                    s.UndefinedIdent(name);
                    s.scanner.SkipBlanks();
                    return {};
                }
                if (s.Core.Symbols.entry(i).Kind != SymbolKind::Constant)
                    s.Error(Msg::ConstantExpected);
                code = s.Core.Symbols.entry(i).Value;
            } else {
                s.Error(Msg::CharConstRangeExpected);
            }
            // After the error the code is reduced to its low byte, so 300 adds character 44 and
            // the parse continues.
            if (code < 0 || code > 255)
                s.Error(Msg::CharConstRangeExpected);
            text += static_cast<char>(code & 0xFF);
        } else if (r.Ch == '^') {
            r.NextChar();
            if (!IsLetter(r.Ch)) {
                s.Error(Msg::CharacterConstantExpected);
            } else {
                const char letter = UpperCase(r.Ch);
                r.NextChar();
                if (IsIdentChar(r.Ch))
                    s.Error(Msg::ControlCharExpected, letter);
                // Maps A to 1, B to 2 and so on: ^M is 77 - 64 = 13. Another identifier character
                // directly behind the letter, as in ^MX, is reported above.
                text += static_cast<char>(letter - 64);
            }
        } else {
            break;
        }
        // Remembers the end of the piece, because a following "+" may belong to the expression. In
        // 'A' + x no piece follows the plus, so the source is set back and the operator is left
        // for the caller. Pieces separated by blanks without a plus are not joined.
        const SourcePos afterPiece = r.SavePos();
        if (isPieceStart(s))
            continue;
        s.scanner.SkipBlanks();
        if (r.Ch == '+') {
            r.NextChar();
            s.scanner.SkipBlanks();
            if (isPieceStart(s))
                continue;
        }
        r.SetSourcePos(afterPiece);
        break;
    }
    s.scanner.SkipBlanks();
    return text;
}

// Returns false with nothing consumed if no literal starts here. Otherwise the literal is read in
// full and the result is true even after an error: a longer text yields its first character, an
// empty one yields 0. The unsigned cast keeps codes 128 to 255 positive.
bool ParseCharLiteral(CompileSession &s, int &code)
{
    if (!isPieceStart(s))
        return false;
    const std::string text = ParseStringLiteral(s);
    if (text.size() != 1)
        s.Error(Msg::CharConstantExpected);
    code = text.empty() ? 0 : static_cast<unsigned char>(text[0]);
    return true;
}

// Reads a single constant operand, namely a character, a number, a constant or enum name, or "@"
// with a variable or procedure, and writes no code. The caller gets value, type and assembler text
// and decides how to use them. After a wrong kind of name the fields are still filled; unknown is
// set for names that cannot be resolved.
ConstOperand ParseNumberOrConst(CompileSession &s)
{
    ConstOperand c;
    s.scanner.SkipNewLines();
    if (isPieceStart(s)) {
        int code = 0;
        ParseCharLiteral(s, code);
        c.type = TypeCode::Char;
        c.value = code;
        c.text = "$" + HexDigits(code, 3);
        return c;
    }
    const char first = Ch(s);
    if (IsDigit(first) || first == '$' || first == '%') {
        ReadNumberLiteral(s, c.value, c.text);
        // The type follows from the size: 200 is a ByteConst, 300 a Word, and a literal that
        // wrapped to a negative value, such as $FFFFFFFF, an Integer.
        if (c.value < 0)
            c.type = TypeCode::Integer;
        else
            c.type = c.value < 256 ? TypeCode::ByteConst : TypeCode::Word;
        return c;
    }
    bool at = false;
    if (first == '@') {
        at = true;
        Advance(s);
    }
    s.scanner.GetIdent();
    const std::string name = s.scanner.Word;
    c.text = name;
    c.isName = true;
    SymbolTable &table = s.Core.Symbols;
    const int i = table.FindSymbol(name);
    if (i == 0 || !table.entry(i).Active) {
        s.UndefinedIdent(name);
        c.unknown = true;
        return c;
    }
    const SymbolEntry &e = table.entry(i);
    c.value = e.Value;
    switch (e.Kind) {
    case SymbolKind::Constant:
    case SymbolKind::EnumValue:
        if (at)
            s.Error(Msg::ConstHasNoAddress, name);
        if (Ch(s) == '^') {
            s.Error(Msg::VarPointerExpected);
            Advance(s);
        }
        c.type = e.Kind == SymbolKind::EnumValue ? TypeCode::EnumVar : e.TypeCode;
        break;
    // A variable is constant only through its address, hence the demand for "@". Value is that
    // address, and the type is the pointer type matching the variable.
    case SymbolKind::Variable:
        if (!at)
            s.Error(Msg::ConstantExpected);
        c.type = PointerTypeOf(e.TypeCode);
        break;
    case SymbolKind::Procedure:
        if (!at)
            s.Error(Msg::AddressOfExpected, name);
        c.type = TypeCode::ProcAddress;
        break;
    default:
        s.UndefinedIdent(name);
        c.unknown = true;
        c.value = 0;
        break;
    }
    return c;
}

// Resolves a name to a variable or to the current parameter without writing code; an index or ^
// behind it is left for the caller. Check found before using the other fields. Literals are
// consumed and reported so that the parse can continue after them.
VarRef ParseVariableRef(CompileSession &s, TypeCode askedType)
{
    VarRef v;
    s.scanner.SkipNewLines();
    const char first = Ch(s);
    if (IsDigit(first) || first == '$' || first == '%') {
        s.Error(Msg::VarExpected);
        int32_t value = 0;
        std::string text;
        ReadNumberLiteral(s, value, text);
        return v;
    }
    if (first == '\'') {
        s.Error(Msg::VarExpected);
        const std::string text = ParseStringLiteral(s);
        // The literal's type is passed back although found stays false.
        v.result = text.size() == 1 ? TypeCode::Char : TypeCode::String;
        return v;
    }
    s.scanner.GetIdent();
    v.name = s.scanner.Word;
    ParserState &p = s.Parser;
    if (p.HasParam && v.name == SymbolKey(p.Param.Name)) {
        // A parameter lives on the stack and has no fixed address or table index, so address and
        // symbol are left unset. Result just separates VAR parameters (Pointer) from value
        // parameters (Any); the declared type is in paramType.
        v.result = p.Param.Kind == SymbolKind::VarParam ? TypeCode::Pointer : TypeCode::Any;
        v.paramKind = p.Param.Kind;
        v.paramType = p.Param.TypeCode;
        v.info1 = p.Param.Info1;
        v.low = p.Param.Low;
        v.high = p.Param.High;
        v.found = true;
        return v;
    }
    SessionMessages messages(s);
    CheckReservedName(messages, v.name);
    SymbolTable &table = s.Core.Symbols;
    const int i = table.FindSymbol(v.name);
    if (i == 0 || table.entry(i).Kind != SymbolKind::Variable || !table.entry(i).Active) {
        // The asked type affects nothing but the wording of the error.
        s.Error(IsPointerClass(askedType) ? Msg::PointerExpected : Msg::VarExpected);
        return v;
    }
    const SymbolEntry &e = table.entry(i);
    v.result = e.TypeCode;
    v.address = e.Value;
    v.info1 = e.Info1;
    v.low = e.Low;
    v.high = e.High;
    v.symbol = i;
    v.found = true;
    return v;
}

// Reads "variable, bit" or the name of a declared bit variable. The packed form holds the address
// in the upper 16 bits and the bit number below: address 5 with bit 3 is 5 * 65536 + 3 = 327683.
BitOperand ParseBitOperand(CompileSession &s)
{
    BitOperand b;
    b.type = TypeCode::Bit8;
    s.scanner.SkipNewLines();
    if (IsDigit(Ch(s)) || Ch(s) == '$' || Ch(s) == '%') {
        s.Error(Msg::VarExpected);
        int32_t value = 0;
        std::string text;
        ReadNumberLiteral(s, value, text);
        return b;
    }
    s.scanner.GetIdent();
    b.name = s.scanner.Word;
    SymbolTable &table = s.Core.Symbols;
    const int i = table.FindSymbol(b.name);
    if (i == 0 || table.entry(i).Kind != SymbolKind::Variable || !table.entry(i).Active) {
        s.Error(Msg::VariableExpected);
        return b;
    }
    const SymbolEntry &e = table.entry(i);
    switch (e.TypeCode) {
    case TypeCode::Byte:
    case TypeCode::Char: b.type = TypeCode::Bit8; break;
    case TypeCode::Word:
    case TypeCode::Integer: b.type = TypeCode::Bit16; break;
    case TypeCode::Bit8:
    case TypeCode::Bit16:
        b.type = e.TypeCode;
        b.packed = e.Value;
        b.address = e.Value >> 16;
        // A declared bit variable already contains its bit number, so no comma and bit are read.
        return b;
    default: s.TypeMismatch(TypeCode::Byte, TypeCode::Word, TypeCode::Integer); break;
    }
    b.address = e.Value;
    // The shift is done unsigned so that a large address cannot overflow a signed value. The bit
    // part stays 0 until a constant bit is added.
    b.packed = static_cast<int32_t>(static_cast<uint32_t>(e.Value) << 16);
    if (Ch(s) != ',')
        s.FatalError(Msg::Canceled);
    s.scanner.ExpectChar(',');
    // A number or constant name directly followed by ")" or "," is a constant bit.
    const SourcePos start = s.reader.SavePos();
    bool constant = false;
    int32_t bit = 0;
    std::string text;
    if (IsDigit(Ch(s)) || Ch(s) == '$' || Ch(s) == '%') {
        constant = ReadNumberLiteral(s, bit, text);
    } else if (IsLetter(Ch(s))) {
        s.scanner.GetIdent();
        const int c = table.FindSymbol(s.scanner.Word);
        if (c != 0 && table.entry(c).Kind == SymbolKind::Constant && table.entry(c).Active) {
            constant = true;
            bit = table.entry(c).Value;
            text = std::to_string(bit);
        }
    }
    // The look at the next character separates "3)" from "3+i)". In the second case the number is
    // only the start of an expression, so the source is set back and the whole is parsed again.
    if (constant && (Ch(s) == ')' || Ch(s) == ',')) {
        const int limit = b.type == TypeCode::Bit8 ? 7 : 15;
        if (bit < 0 || bit > limit) {
            s.Error(Msg::BitAdrAbove, text, limit);
            // Both limits, 7 and 15, are also bit masks. A bit 9 on a byte becomes 1 after the
            // error and so cannot spill into the address part of packed.
            bit &= limit;
        }
        b.packed += bit;
        return b;
    }
    s.reader.SetSourcePos(start);
    // A bit known only at run time is computed by the code written here. packed then holds just
    // the address, and variableBit tells the caller to take the bit number from the expression's
    // result.
    const TypeCode t = SimpleExpression(s, TypeCode::ByteConst);
    if (t != TypeCode::Byte && t != TypeCode::ByteConst)
        s.Error(Msg::ByteExpected);
    b.variableBit = true;
    return b;
}

// Looks up the text of a string constant. The entry's Value is a slot counted from 1, so slot 1 is
// texts[0]. On false, for another kind of name or a slot out of range, text is left as the caller
// set it.
bool StringConstText(CompileSession &s, const std::string &name, std::string &text)
{
    SymbolTable &table = s.Core.Symbols;
    const int i = table.FindSymbol(name);
    if (i == 0 || table.entry(i).Kind != SymbolKind::Constant ||
        table.entry(i).TypeCode != TypeCode::String)
        return false;
    const int slot = table.entry(i).Value;
    const auto &texts = s.Parser.StringConsts;
    if (slot < 1 || slot > static_cast<int>(texts.size()))
        return false;
    text = texts[slot - 1];
    return true;
}

// Reads "position]" with the opening bracket already consumed. Positions count from 1, so position
// 2 of ABC gives B. The position must be a literal number; on false, character is not set.
bool StringConstCharacter(CompileSession &s, const std::string &text, std::string &character)
{
    if (!IsDigit(Ch(s)) && Ch(s) != '$' && Ch(s) != '%') {
        s.Error(Msg::NumberLowerExpected);
        s.scanner.ExpectChar(']');
        return false;
    }
    int32_t position = 0;
    std::string number;
    ReadNumberLiteral(s, position, number);
    s.scanner.ExpectChar(']');
    // Position 0 would be the length, which is no character of the text.
    if (position < 1 || position > static_cast<int32_t>(text.size())) {
        s.Error(Msg::PointerNotInString);
        return false;
    }
    character = text.substr(static_cast<std::size_t>(position - 1), 1);
    return true;
}

TypeCode ParseTypeName(CompileSession &s)
{
    s.scanner.SkipNewLines();
    if (Ch(s) == '.')
        s.FatalError(Msg::UnexpectedEndOfFile);
    // Nothing is consumed here, whereas an unknown name further down has been read by the time the
    // result is known.
    if (!IsLetter(Ch(s)))
        return TypeCode::None;
    s.scanner.GetIdent();
    // The built-in type words are tried first, so a declared type cannot replace one of them.
    const TypeCode t = TypeToken(s.scanner.Word);
    if (t != TypeCode::None)
        return t;
    return s.Core.Symbols.TypeOfTypeName(s.scanner.Word);
}

// Parses one operand, chosen by its first character, and returns its type. Parentheses lead back
// to Expression with the same expected type, so the wanted width also reaches literals inside
// them.
TypeCode Factor(CompileSession &s, TypeCode expected)
{
    // Operands inside operands (parentheses, casts, indexes) may span lines; their depth is
    // bounded so that no source can exhaust the parser's own stack.
    ParserState &p = s.Parser;
    if (p.Nesting >= maxNesting)
        s.FatalError(Msg::ExpressionTooComplex);
    NestingScope nesting(p.Nesting);
    s.scanner.SkipNewLines();
    const char c = Ch(s);
    if (c == '(') {
        Advance(s);
        const TypeCode t = Expression(s, expected);
        s.scanner.ExpectChar(')');
        return t;
    }
    if (c == '\'' || c == '#' || c == '^') {
        int code = 0;
        ParseCharLiteral(s, code);
        if (IsConstMode(s))
            p.ConstValue = code;
        else
            EmitLoadConst8(Emitter(s), "", code);
        return TypeCode::Char;
    }
    if (c == '@') {
        const ConstOperand op = ParseNumberOrConst(s);
        if (IsConstMode(s))
            p.ConstValue = op.value;
        else
            EmitLoadConst8(Emitter(s), op.text, op.value);
        return op.type;
    }
    if (IsDigit(c) || c == '$' || c == '%') {
        int32_t value = 0;
        std::string text;
        ReadNumberLiteral(s, value, text);
        if (Ch(s) == '^') {
            s.Error(Msg::ConstExpected);
            Advance(s);
        }
        // Constant mode has no register width to choose, so a number is typed Integer whatever its
        // size.
        if (IsConstMode(s)) {
            p.ConstValue = value;
            return TypeCode::Integer;
        }
        if (value < 0)
            p.ExprNegative = true;
        // Either a word is wanted or the value needs its second byte. 300 is $12C, and $12C &
        // $FF00 = $100, so it is loaded as 16 bits even where a byte is expected; 200 there stays
        // a ByteConst in W.
        if (IsWordClass(expected) || (value & 0xFF00) != 0) {
            EmitLoadConst16(Emitter(s), text, value);
            StackMoved(s, 1);
            return TypeCode::WordConst;
        }
        EmitLoadConst8(Emitter(s), text, value);
        return TypeCode::ByteConst;
    }
    if (IsLetter(c))
        return identifierOperand(s, expected);
    // The offending character is not consumed; the caller receives None and sees it next.
    s.Error(Msg::VariableOrExpressionExpected);
    return TypeCode::None;
}

} // namespace lumex
