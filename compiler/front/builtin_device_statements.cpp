// READ and WRITE: a string read from a device, and items written to a device. A device is a
// byte or char variable (a port register) or a routine: WRITE calls a procedure with one byte
// parameter per character, READ calls a function that returns one.
#include "compiler/emit/device_emitters.h"
#include "compiler/emit/load_store_emitters.h"
#include "compiler/emit/number_text_emitters.h"
#include "compiler/emit/stack_emitters.h"
#include "compiler/front/builtin_functions.h"
#include "compiler/front/compile_session.h"
#include "compiler/front/parse_expressions.h"
#include "compiler/front/parse_operands.h"
#include "compiler/front/reserved_words.h"
#include "compiler/output/message_table.h"

namespace lumex {

namespace {

// Parses the two device statements and emits their code while reading, with no intermediate tree.
// WriteStatement resolves the device into a Device record and hands it to writeItem for each item;
// writeItem picks literal, conversion, string constant or expression by looking at the next
// character or word. ReadStatement resolves its device itself, loads the count last and ends in a
// single emitter call. Both tell StackMoved about values left on or taken from the run-time stack,
// because later operand offsets depend on that depth.
constexpr int maxFieldWidth = 32;

// The resolved target that every item of one WRITE shares. The address is filled in only for a
// register; for a routine it stays 0 and the name identifies what is called.
struct Device {
    std::string name;
    DeviceKind kind = DeviceKind::Register;
    int32_t address = 0;
};

// Skips to the ")" that closes the item (nested parentheses counted), not past ";".
void skipItem(CompileSession &s)
{
    // The two callers enter at different places. After a rejected INTTOSTR argument the opening
    // parenthesis is already consumed, so depth is 0 and the scan stops on the closing one without
    // taking it. After a rejected function name Ch is still at its "(", so depth rises to 1 and
    // the matching ")" is consumed too. The end of the line also stops the scan.
    int depth = 0;
    while (Ch(s) != ';' && Ch(s) != SourceReader::CR) {
        if (Ch(s) == '(')
            ++depth;
        if (Ch(s) == ')') {
            if (depth == 0)
                break;
            if (--depth == 0) {
                Advance(s);
                break;
            }
        }
        s.reader.NextChar();
    }
}

// A field width 0..32 after ":" (Ch after the ":").
int fieldNumber(CompileSession &s)
{
    // The check comes first so that a missing number gives its own message and the value 0, with
    // nothing consumed. The range is not tested here; the caller does that for the width.
    if (!IsDigit(Ch(s)) && Ch(s) != '$' && Ch(s) != '%') {
        s.Error(Msg::NumberLowerExpected);
        return 0;
    }
    int32_t value = 0;
    std::string text;
    ReadNumberLiteral(s, value, text);
    return value;
}

// INTTOSTR or BYTETOSTR "(" expression [":" width [":" fill | ":" decimals]] ")".
void numberItem(CompileSession &s, const Device &d, Tok token)
{
    s.scanner.ExpectChar('(');
    const bool isInt = token == Tok::IntToStr;
    const TypeCode t = SimpleExpression(s, isInt ? TypeCode::Word : TypeCode::Byte);
    // Anything that is neither 8 nor 16 bits wide has no text form here, so the item is dropped
    // before any conversion code is emitted. A value of the wrong width is only reported, and
    // parsing goes on to find further errors.
    if (!IsByteClass(t) && !IsWordClass(t)) {
        s.Error(Msg::OrdinalExpected);
        skipItem(s);
        return;
    }
    if (isInt && !IsWordClass(t))
        s.TypeMismatch(TypeCode::Word, TypeCode::Integer);
    if (!isInt && !IsByteClass(t))
        s.TypeMismatch(TypeCode::Byte, TypeCode::Char);
    int width = 0;
    int decimals = 0;
    unsigned char fill = ' ';
    if (Ch(s) == ':') {
        Advance(s);
        width = fieldNumber(s);
        // A width out of range is reported and replaced by 0, so the emitter never sees it.
        if (width < 0 || width > maxFieldWidth) {
            s.Error(Msg::FieldWidthExpected, maxFieldWidth);
            width = 0;
        }
        if (Ch(s) == ':') {
            Advance(s);
            int code = 0;
            // After the second ":" a character literal means a fill character and a number means
            // decimals, so one item cannot give both. The fill stays a blank when decimals are
            // given.
            if (ParseCharLiteral(s, code)) {
                // The error does not stop the parse; the character is still stored so that the
                // rest of the item is read normally.
                if (code < ' ' || code > 'z')
                    s.Error(Msg::FillCharRangeExpected);
                fill = static_cast<unsigned char>(code);
            } else {
                decimals = fieldNumber(s);
                // The field is widened to at least two more than the decimals: ":3:2" becomes
                // width 4, while ":8:2" keeps 8.
                if (width < decimals + 2)
                    width = decimals + 2;
            }
        }
    }
    s.scanner.ExpectChar(')');
    EmitContext &cx = Emitter(s);
    if (isInt) {
        // INTEGER is signed and WORD is not; for the remaining types, such as constants, the sign
        // comes from the flag the expression parser left behind.
        const bool isSigned = t == TypeCode::Integer ? true
                              : t == TypeCode::Word  ? false
                                                     : s.Parser.ExprNegative;
        EmitWriteDevInt(cx, d.name, d.kind, d.address, width, fill, decimals, isSigned);
        // A 16-bit value has one byte on the run-time stack, which the conversion uses up, so the
        // tracked depth drops by one. A value that was wrongly 8 bits wide never pushed that byte.
        if (IsWordClass(t))
            StackMoved(s, -1);
    } else {
        EmitWriteDevByte(cx, d.name, d.kind, d.address, width, fill, decimals);
    }
}

// A string constant's text, or with "[" number "]" its character at that position (from 1).
void stringConstItem(CompileSession &s, const Device &d, const std::string &text)
{
    EmitContext &cx = Emitter(s);
    if (Ch(s) != '[') {
        EmitWriteDev(cx, d.name, text, d.kind, d.address, TypeCode::None);
        return;
    }
    Advance(s);
    std::string character;
    // When no character can be taken from the constant, the item ends without emitting anything.
    if (!StringConstCharacter(s, text, character))
        return;
    EmitWriteDev(cx, d.name, character, d.kind, d.address, TypeCode::None);
}

// Emits the code for one item, trying the forms in a fixed order: literal, conversion function,
// string constant, then general expression. The identifier has to be read to tell these apart, so
// the start position is saved first and restored if the expression parser must see the name again.
void writeItem(CompileSession &s, const Device &d)
{
    EmitContext &cx = Emitter(s);
    // An item may begin on a new line after the "," or the "+".
    s.scanner.SkipNewLines();
    if (Ch(s) == '\'' || Ch(s) == '#' || Ch(s) == '^') {
        EmitWriteDev(cx, d.name, ParseStringLiteral(s), d.kind, d.address, TypeCode::None);
        return;
    }
    const SourcePos start = s.reader.SavePos();
    std::string variable;
    if (IsLetter(Ch(s))) {
        s.scanner.GetIdent();
        const std::string word = s.scanner.Word;
        const Tok token = FunctionToken(word);
        if (token == Tok::IntToStr || token == Tok::ByteToStr) {
            numberItem(s, d, token);
            return;
        }
        // These conversions are recognised only to give a clear message; left to the expression
        // parser, they would be treated as ordinary names.
        if (token == Tok::FloatToStr || token == Tok::LongToStr || token == Tok::ByteToHex ||
            token == Tok::IntToHex) {
            s.Error(Msg::StringExpected);
            skipItem(s);
            return;
        }
        std::string text;
        if (StringConstText(s, word, text)) {
            stringConstItem(s, d, text);
            return;
        }
        // The name is kept although the text is rewound, because a string variable is passed to
        // the emitter by name once the expression has shown its type.
        variable = word;
        s.reader.SetSourcePos(start);
    }
    const TypeCode t = SimpleExpression(s, TypeCode::None);
    if (IsByteClass(t)) {
        EmitWriteDev(cx, d.name, "", d.kind, d.address, TypeCode::None);
    } else if (t == TypeCode::String && !variable.empty()) {
        EmitWriteDev(cx, d.name, variable, d.kind, d.address, TypeCode::String);
    } else {
        // A 16-bit result is an error here, but it is still narrowed so that its stacked byte does
        // not upset the depth for the items that follow.
        if (IsWordClass(t))
            NarrowTo8(s);
        s.TypeMismatch(TypeCode::ByteConst, TypeCode::Byte, TypeCode::Char);
    }
}

} // namespace

// writeStatement = "WRITE" "(" device "," item { "+" item } ")"
void WriteStatement(CompileSession &s)
{
    s.scanner.ExpectChar('(');
    s.scanner.GetIdent();
    Device d;
    d.name = s.scanner.Word;
    SymbolTable &table = s.Core.Symbols;
    const int i = table.FindSymbol(d.name);
    // Index 0 means the name is not in the table. Without a device no item can be compiled, so the
    // whole statement is skipped; the other device errors below are reported and parsing
    // continues.
    if (i == 0) {
        s.UndefinedIdent(d.name);
        s.scanner.SkipToSemicolon();
        return;
    }
    const SymbolEntry &e = table.entry(i);
    if (!e.Active)
        s.UndefinedIdent(d.name);
    if (e.Kind == SymbolKind::Variable) {
        if (e.TypeCode != TypeCode::Byte && e.TypeCode != TypeCode::Char)
            s.Error(Msg::ByteOrCharVarExpected);
        d.kind = DeviceKind::Register;
        d.address = e.Value;
    } else if (e.Kind == SymbolKind::Procedure) {
        // Only the first parameter is inspected, and it must be a BYTE or CHAR variable parameter
        // entry, since each character is handed over as one byte.
        const bool oneByte =
            !e.Params.empty() && e.Params[0].Kind == SymbolKind::Variable &&
            (e.Params[0].TypeCode == TypeCode::Byte || e.Params[0].TypeCode == TypeCode::Char);
        if (!oneByte)
            s.Error(Msg::ProcedureNeedsOneParam, d.name);
        d.kind = DeviceKind::Routine;
    } else {
        s.Error(Msg::VariableOrProcedureExpected);
    }
    s.scanner.ExpectChar(',');
    // Cleared before the first item so that a sign left by an earlier statement cannot make
    // numberItem treat an unsigned value as signed.
    s.Parser.ExprNegative = false;
    writeItem(s, d);
    while (Ch(s) == '+') {
        Advance(s);
        writeItem(s, d);
    }
    s.scanner.ExpectChar(')');
}

// readStatement = "READ" "(" device "," stringVar [ "," count ] ")"
void ReadStatement(CompileSession &s)
{
    EmitContext &cx = Emitter(s);
    s.scanner.ExpectChar('(');
    s.scanner.GetIdent();
    const std::string device = s.scanner.Word;
    SymbolTable &table = s.Core.Symbols;
    const int i = table.FindSymbol(device);
    if (i == 0) {
        // Nothing of the statement can be compiled without its device.
        s.UndefinedIdent(device);
        s.scanner.SkipToSemicolon();
        return;
    }
    const SymbolEntry e = table.entry(i);
    DeviceKind kind = DeviceKind::Register;
    // Its meaning depends on the kind: the address for a register, or 1 for a routine whose byte
    // argument was pushed and 0 for one without.
    int32_t argument = 0;
    bool pushed = false;
    if (e.Kind == SymbolKind::Function) {
        kind = DeviceKind::Routine;
        if (!e.Params.empty()) {
            // The function's one argument, pushed once; the emitter passes a copy per call.
            s.scanner.ExpectChar('(');
            const TypeCode t = Expression(s, TypeCode::Byte);
            s.scanner.ExpectChar(')');
            if (t == TypeCode::Byte || t == TypeCode::ByteConst)
                argument = 1;
            else
                s.Error(Msg::ConstExpected);
            if (IsWordClass(t))
                NarrowTo8(s);
            EmitPush8(cx);
            // The pushed byte stays on the stack while the count is compiled, so the depth must
            // include it or operands found relative to the stack would be read one cell off.
            StackMoved(s, 1);
            pushed = true;
        }
    } else if (e.Kind == SymbolKind::Variable) {
        if (e.TypeCode != TypeCode::Byte && e.TypeCode != TypeCode::Char)
            s.Error(Msg::ByteOrCharVarExpected);
        argument = e.Value;
    } else {
        s.Error(Msg::VariableOrFunctionExpected);
    }
    s.scanner.ExpectChar(',');
    s.scanner.GetIdent();
    const int j = table.FindSymbol(s.scanner.Word);
    const bool isString = j != 0 && table.entry(j).Kind == SymbolKind::Variable &&
                          table.entry(j).TypeCode == TypeCode::String;
    if (!isString)
        s.Error(Msg::StringVarExpected);
    // An unknown name gives an empty entry, so the default count below can still be worked out and
    // the statement parsed to its end.
    const SymbolEntry target = j != 0 ? table.entry(j) : SymbolEntry{};
    if (Ch(s) == ',') {
        Advance(s);
        const TypeCode t = SimpleExpression(s, TypeCode::Byte);
        if (t != TypeCode::Byte && t != TypeCode::ByteConst)
            s.Error(Msg::ByteExpected);
        if (IsWordClass(t))
            NarrowTo8(s);
    } else {
        // Without a count the string is filled up to its maximum length; one more character
        // would only wait for the device and be dropped.
        EmitLoadConst8(cx, "", target.High > 0 ? target.High - 1 : 0);
    }
    s.scanner.ExpectChar(')');
    // The closing parenthesis has been consumed by now, so parsing resumes cleanly even though no
    // read code is emitted.
    if (!isString)
        return;
    EmitReadDevToString(cx, device, argument, kind, target.High, target.Value);
    if (pushed)
        StackMoved(s, -1);
}

} // namespace lumex
