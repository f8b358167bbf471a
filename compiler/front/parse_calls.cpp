// Procedure and function calls with their argument, and the library routines with argument
// lists of their own (SOUND, I2COUT, I2CINP), which fill the accumulator cells that their
// run-time routines read.
#include "compiler/front/parse_calls.h"

#include "compiler/emit/asm_writer.h"
#include "compiler/emit/load_store_emitters.h"
#include "compiler/emit/stack_emitters.h"
#include "compiler/emit/string_block_emitters.h"
#include "compiler/front/compile_session.h"
#include "compiler/front/parse_expressions.h"
#include "compiler/front/parse_operands.h"
#include "compiler/front/parse_statements.h"
#include "compiler/output/message_table.h"

#include <functional>

namespace lumex {

namespace {

// The symbol the next identifier names, without reading it (0 when none).
int peekSymbol(CompileSession &s)
{
    s.scanner.SkipNewLines();
    if (!IsLetter(Ch(s)))
        return 0;
    // GetIdent moves the reader and overwrites Word with its line and column, so the position and
    // the three fields are saved first and put back below. The caller can then parse the same
    // identifier afresh, and later messages still find the word that was current before the peek.
    const SourcePos start = s.reader.SavePos();
    const int line = s.scanner.WordLine;
    const int column = s.scanner.WordColumn;
    const std::string word = s.scanner.Word;
    s.scanner.GetIdent();
    const std::string name = s.scanner.Word;
    s.reader.SetSourcePos(start);
    s.scanner.Word = word;
    s.scanner.WordLine = line;
    s.scanner.WordColumn = column;
    // The parameter of the routine being compiled hides a table symbol of the same name. It counts
    // as no symbol here, so the callers' tests on constants and array bounds do not pick up the
    // hidden entry.
    if (s.Parser.HasParam && name == SymbolKey(s.Parser.Param.Name))
        return 0;
    SymbolTable &table = s.Core.Symbols;
    const int i = table.FindSymbol(name);
    return i != 0 && table.entry(i).Active ? i : 0;
}

// The argument of a VAR parameter: the variable's address (a pointer with "^" passes its
// value); the type of the variable or of what the pointer points at.
TypeCode varArgument(CompileSession &s, TypeCode paramType)
{
    EmitContext &cx = Emitter(s);
    const VarRef v = ParseVariableRef(s, paramType);
    if (!v.found)
        return TypeCode::None;
    if (v.symbol == 0) {
        // The calling routine's own parameter: a VAR parameter passes on its address.
        if (v.paramKind != SymbolKind::VarParam) {
            s.Error(Msg::NoLocalsPossible);
            return TypeCode::None;
        }
        // The parameter is addressed relative to the current stack depth, so a push or pop that
        // was not counted in StackDepth would make this load reach the wrong cell.
        EmitLoadLocalAt(cx, s.Parser.StackDepth);
        return v.paramType;
    }
    EmitLoadConst8(cx, v.name, v.address);
    // The address loaded above is that of the pointer variable itself. With "^" one more load
    // through it puts the pointer's value in its place and the type becomes the target's; without
    // "^" the pointer is passed as a variable of its own type.
    if (IsPointerClass(v.result) && Ch(s) == '^') {
        s.scanner.ExpectChar('^');
        EmitLoadPtr8(cx);
        return v.info1;
    }
    return v.result;
}

// "(" argument ")" for the first parameter record, pushed; the argument's adjusted type.
TypeCode argument(CompileSession &s, const SymbolEntry &param)
{
    const TypeCode pt = param.TypeCode;
    s.scanner.ExpectChar('(');
    // The symbol is looked up before the operand is parsed, because parsing moves past the name
    // and the tests for ROM constants and array bounds need its entry.
    const int symbol = peekSymbol(s);
    if ((pt == TypeCode::String || pt == TypeCode::Array) && symbol != 0 &&
        s.Core.Symbols.entry(symbol).Kind == SymbolKind::Constant) {
        s.Error(Msg::RomConstExpected);
    }
    TypeCode at = param.Kind == SymbolKind::VarParam ? varArgument(s, pt) : Expression(s, pt);
    // Constant types are turned into variable types before the comparison: a byte constant becomes
    // Byte, and a word constant takes the parameter's type, so one literal fits Word as well as
    // Integer. A word constant for a Byte parameter stays WordConst and is reported as a mismatch.
    if (at == TypeCode::ByteConst)
        at = TypeCode::Byte;
    else if (at == TypeCode::WordConst && (pt == TypeCode::Word || pt == TypeCode::Integer))
        at = pt;
    if (pt == TypeCode::Enum) {
        if (at != TypeCode::EnumVar && at != TypeCode::Enum)
            s.TypeMismatch(TypeCode::Enum);
    } else if (pt == TypeCode::Boolean || pt == TypeCode::Byte || pt == TypeCode::Char ||
               pt == TypeCode::Word || pt == TypeCode::Integer || pt == TypeCode::String ||
               pt == TypeCode::Array || IsPointerClass(pt)) {
        if (at != pt)
            s.TypeMismatch(pt);
    } else if (pt != TypeCode::Any) {
        s.TypeMismatch(TypeCode::None);
    }
    // Equal type codes do not make two arrays compatible, as the bounds must agree too. High holds
    // the element count, so 0..9 and 1..10 both have High 10 and differ only in Low.
    if (pt == TypeCode::Array && symbol != 0) {
        const SymbolEntry &e = s.Core.Symbols.entry(symbol);
        if (e.Low != param.Low || e.High != param.High)
            s.TypeMismatch(TypeCode::None);
    }
    s.scanner.ExpectChar(')');
    Push8(s);
    return at;
}

// Passes over "(" ... ")" after a routine that takes no argument.
void skipParenthesised(CompileSession &s)
{
    // The depth count lets nested parentheses pass: for "((1)+2)" it runs 1, 2, 1, 0 and the scan
    // ends behind the last one. A semicolon ends the scan early and stays unread, so the statement
    // can still be closed after an unbalanced list.
    int depth = 0;
    while (Ch(s) != ';') {
        if (Ch(s) == '(')
            ++depth;
        else if (Ch(s) == ')' && --depth == 0) {
            s.reader.NextChar();
            break;
        }
        s.reader.NextChar();
    }
    s.scanner.SkipBlanks();
}

// The two bytes of an I2C register address: a word-class address sends both.
void i2cAddressStep(CompileSession &s, bool wideAddress)
{
    EmitContext &cx = Emitter(s);
    if (wideAddress) {
        // W holds the low address byte on entry and the high byte lies on the stack above the
        // device. The low byte must be stored before PopW overwrites W. The flag is set here and
        // cleared in the other branch, so a one-byte transfer does not inherit the setting of an
        // earlier two-byte one.
        EmitStoreI2CAdr(cx);
        PopW(s);
        EmitStoreAccCLo(cx);
        EmitSetWaitLcd(cx);
    } else {
        EmitStoreAccCLo(cx);
        EmitClearWaitLcd(cx);
    }
    PopW(s); // the device
    EmitStoreAccCHi(cx);
}

// The device of I2COUT and I2CINP: a byte, pushed.
void i2cDevice(CompileSession &s)
{
    s.scanner.ExpectChar('(');
    const TypeCode t = Expression(s, TypeCode::Byte);
    if (t != TypeCode::Byte && t != TypeCode::ByteConst)
        s.TypeMismatch(TypeCode::Byte, TypeCode::ByteConst);
    // The device waits on the stack because the operands that follow are computed in W; the
    // address step or the device step pops it later.
    Push8(s);
    s.scanner.ExpectChar(',');
}

// Where the data of an I2C transfer lies and how many bytes it has. With the pointer loaded
// into W, `store` finishes the operand (stores it and, for the write, runs the address step).
struct I2cData {
    int count = 0;
    bool ok = true;
    bool constant = false; // a byte constant sent through _ACCDHI
    std::string constText;
    int32_t constValue = 0;
    // Set when the address step has already run inside i2cDataPointer. The caller must then leave
    // it out, since a second run would pop the stack once too often.
    bool addressStepDone = false;
};

// The RAM pointer of the data operand into W (variables, elements and pointers).
I2cData i2cDataPointer(CompileSession &s, const std::function<void()> &beforeWidePointer)
{
    EmitContext &cx = Emitter(s);
    I2cData d;
    const int symbol = peekSymbol(s);
    const SymbolEntry *e = symbol != 0 ? &s.Core.Symbols.entry(symbol) : nullptr;
    if (e && (e->TypeCode == TypeCode::String || e->TypeCode == TypeCode::Array) &&
        e->Kind == SymbolKind::Constant) {
        // The constant is still read after the error, so that the scanner stands behind it and the
        // caller can go on to the closing parenthesis.
        s.Error(Msg::RomConstExpected);
        ParseNumberOrConst(s);
        d.ok = false;
        return d;
    }
    const VarRef v = ParseVariableRef(s, TypeCode::None);
    if (!v.found || v.symbol == 0) {
        if (v.found)
            s.Error(Msg::NoLocalsPossible);
        d.ok = false;
        return d;
    }
    const TypeCode t = v.result;
    if (t == TypeCode::Boolean || t == TypeCode::Byte || t == TypeCode::Char ||
        t == TypeCode::EnumVar) {
        EmitLoadConst8(cx, v.name, v.address);
        d.count = 1;
    } else if (t == TypeCode::Word || t == TypeCode::Integer) {
        EmitLoadConst8(cx, v.name, v.address);
        d.count = 2;
    } else if (t == TypeCode::String || t == TypeCode::Array) {
        if (Ch(s) == '[') {
            s.scanner.ExpectChar('[');
            const TypeCode it = SimpleExpression(s, TypeCode::Byte);
            if (it != TypeCode::Byte && it != TypeCode::ByteConst)
                s.TypeMismatch(TypeCode::Byte, TypeCode::ByteConst);
            s.scanner.ExpectChar(']');
            Push8(s);
            // Array indexes start at the declared low bound, so it is subtracted first: with
            // ARRAY[10..20] and index 12 the offset is 2. A string index is used as the offset
            // directly. EmitPopOperator takes one operand off the stack, which StackMoved records.
            if (t == TypeCode::Array) {
                EmitLoadConst8(cx, std::to_string(v.low), v.low);
                EmitPopOperator(cx, StackOperator::Sub, false);
                StackMoved(s, -1);
                Push8(s);
            }
            EmitLoadConst8(cx, v.name, v.address);
            EmitPopOperator(cx, StackOperator::Add, false);
            StackMoved(s, -1);
            d.count = 1;
        } else {
            EmitLoadConst8(cx, v.name, v.address);
            // Without an index the whole variable is transferred. High is its size in bytes, not
            // its last index: ARRAY[5..9] gives 5 and STRING[20] gives 21.
            d.count = v.high;
        }
    } else if (IsPointerClass(t)) {
        const bool wide = v.info1 == TypeCode::Word || v.info1 == TypeCode::Integer;
        // For a pointer to a 16-bit type the stacked address or device is fetched before the
        // pointer is loaded. The step works through W, so run after the load it would destroy the
        // pointer.
        if (wide) {
            beforeWidePointer();
            d.addressStepDone = true;
        }
        if (Ch(s) == '^') {
            s.scanner.ExpectChar('^');
            // With "^" the pointer's content is the data address and the count follows the target
            // type. Without it the data is the pointer variable itself, which is one byte.
            EmitLoadVar8(cx, v.name, v.address);
            d.count = wide ? 2 : 1;
        } else {
            EmitLoadConst8(cx, v.name, v.address);
            d.count = 1;
        }
    } else {
        s.TypeMismatch(TypeCode::Byte, TypeCode::Char, TypeCode::Integer);
        d.ok = false;
    }
    return d;
}

} // namespace

void ProcedureCall(CompileSession &s, int symbol)
{
    const SymbolEntry routine = s.Core.Symbols.entry(symbol);
    if (routine.Name == "SOUND") {
        SoundCall(s);
        return;
    }
    // The depth is noted before the argument is pushed, so that it can be set back after the call
    // without counting what the argument took.
    const int depth = s.Parser.StackDepth;
    if (!routine.Params.empty()) {
        argument(s, routine.Params.front());
    } else if (Ch(s) == '(') {
        s.Error(Msg::ProcedureMustHaveArguments);
        skipParenthesised(s);
    }
    s.Asm.EmitCall(routine.Name);
    // The procedure drops its argument on exit.
    s.Parser.StackDepth = depth;
}

// The A/D channels are read into their cells by the system tick; without it GETADC returns 0
// forever. Told once, at the first call's name.
void warnGetAdcWithoutTick(CompileSession &s, const SymbolEntry &routine)
{
    if (routine.Name != "GETADC" || s.Core.Consts.SysTick >= 1 || s.Parser.GetAdcWarned)
        return;
    s.Parser.GetAdcWarned = true;
    // If the scanner's word is still the routine name, the warning points at its start. Otherwise
    // another word has been read since, and the reader's current position is the nearest one
    // known.
    const bool atName = s.scanner.Word == routine.Name;
    s.WarningAt(atName ? s.scanner.WordLine : s.reader.LineNumber,
                atName ? s.scanner.WordColumn : s.reader.Column, Message(Msg::GetAdcWithoutTick));
}

TypeCode FunctionCall(CompileSession &s, int symbol, bool noCall, bool call)
{
    const SymbolEntry routine = s.Core.Symbols.entry(symbol);
    if (call)
        warnGetAdcWithoutTick(s, routine);
    if (routine.Name == "I2COUT") {
        I2cOutCall(s);
        return TypeCode::Boolean;
    }
    if (routine.Name == "I2CINP") {
        I2cInpCall(s);
        return TypeCode::Boolean;
    }
    const int depth = s.Parser.StackDepth;
    TypeCode result = TypeCode::None;
    if (!routine.Params.empty())
        result = argument(s, routine.Params.front());
    // This return precedes the test for a superfluous argument list, so with noCall a "(" after a
    // function without a parameter is left for the caller.
    if (noCall)
        return TypeCode::None;
    if (routine.Params.empty() && Ch(s) == '(') {
        s.Error(Msg::FunctionWithoutArguments);
        skipParenthesised(s);
        return result;
    }
    if (call) {
        s.Asm.EmitCall(routine.Name);
        // The argument is gone; a 16-bit result has its high byte on the stack.
        s.Parser.StackDepth = depth + (IsWordClass(routine.TypeCode) ? 1 : 0);
    }
    // This is the type of the argument, not of the function. Expression code that needs the
    // function's own type goes through FunctionCallInExpression.
    return result;
}

void SoundCall(CompileSession &s)
{
    EmitContext &cx = Emitter(s);
    const int depth = s.Parser.StackDepth;
    s.scanner.ExpectChar('(');
    const BitOperand b = ParseBitOperand(s);
    if (b.type != TypeCode::Bit8)
        s.TypeMismatch(TypeCode::Bit8);
    // A fixed bit number sits in the low bits of the packed operand and is loaded from there; a
    // variable bit skips this load.
    if (!b.variableBit)
        EmitLoadConst8(cx, std::to_string(b.packed & 7), b.packed & 7);
    // Each pass pushes the value before it and then parses the next: first the bit goes on the
    // stack and the frequency is read, then the frequency goes on and the duration is read. The
    // push after the loop adds the duration.
    for (int i = 0; i < 2; ++i) {
        Push8(s);
        s.scanner.ExpectChar(',');
        const TypeCode t = Expression(s, TypeCode::Word);
        if (t != TypeCode::Word && t != TypeCode::WordConst)
            s.TypeMismatch(TypeCode::Word, TypeCode::WordConst);
    }
    Push8(s);
    s.scanner.ExpectChar(')');
    // The upper half of the packed operand is the port address, reduced to its offset within a
    // 128-byte bank. For address $085 and bit 3, packed as $850003, the bit loaded above is 3 and
    // the register is 5.
    const int32_t reg = (b.packed >> 16) % 128;
    EmitLoadConst8(cx, "", reg);
    EmitStoreAccAHi(cx);
    EmitSound(cx);
    s.Parser.StackDepth = depth;
}

void I2cOutCall(CompileSession &s)
{
    EmitContext &cx = Emitter(s);
    const int depth = s.Parser.StackDepth;
    i2cDevice(s);
    const TypeCode at = Expression(s, TypeCode::Byte);
    if (at != TypeCode::Byte && at != TypeCode::ByteConst && !IsWordClass(at))
        s.TypeMismatch(TypeCode::Byte, TypeCode::ByteConst, TypeCode::Word);
    const bool wide = IsWordClass(at);
    if (Ch(s) == ')') {
        i2cAddressStep(s, wide);
        // Without data the byte count is zero, so the count cell is cleared instead of loaded.
        s.Asm.EmitOp("CLRF", "_ACCBLO");
        s.scanner.ExpectChar(')');
        EmitI2CWrite(cx);
        s.Parser.StackDepth = depth;
        return;
    }
    s.scanner.ExpectChar(',');
    // The low address byte is pushed over the device, and over the high byte of a wide address.
    // The lambda below brings it back into W, which is the state i2cAddressStep expects.
    Push8(s);
    auto addressStep = [&]() {
        PopW(s);
        i2cAddressStep(s, wide);
    };
    s.scanner.SkipNewLines();
    const int symbol = peekSymbol(s);
    const SymbolKind kind = symbol != 0 ? s.Core.Symbols.entry(symbol).Kind : SymbolKind::None;
    // String and array constants are left out on purpose: they fall through to i2cDataPointer,
    // which reports them.
    const bool isConstant =
        IsConstStart(Ch(s)) ||
        (symbol != 0 && (kind == SymbolKind::Constant || kind == SymbolKind::EnumValue) &&
         s.Core.Symbols.entry(symbol).TypeCode != TypeCode::String &&
         s.Core.Symbols.entry(symbol).TypeCode != TypeCode::Array);
    I2cData d;
    if (isConstant) {
        const ConstOperand c = ParseNumberOrConst(s);
        if (c.type != TypeCode::ByteConst && c.type != TypeCode::Byte)
            s.Error(Msg::ByteConstExpected);
        // A constant has no RAM address, so the cell _ACCDHI serves as its buffer: the data
        // pointer is set to that cell here, and the value is stored into it just before the write.
        EmitLoadConst8(cx, "_ACCDHI", 0);
        d.count = 1;
        d.constant = true;
        d.constText = c.text;
        d.constValue = c.value;
    } else {
        d = i2cDataPointer(s, addressStep);
    }
    // The data pointer must leave W before the address step, which pops its bytes through W. The
    // count, and a constant if there is one, are loaded last for the same reason.
    EmitStoreAccDLo(cx);
    if (!d.addressStepDone)
        addressStep();
    EmitLoadConst8(cx, std::to_string(d.count), d.count);
    EmitStoreAccBLo(cx);
    if (d.constant) {
        EmitLoadConst8(cx, d.constText, d.constValue);
        EmitStoreAccDHi(cx);
    }
    s.scanner.ExpectChar(')');
    EmitI2CWrite(cx);
    s.Parser.StackDepth = depth;
}

void I2cInpCall(CompileSession &s)
{
    EmitContext &cx = Emitter(s);
    const int depth = s.Parser.StackDepth;
    i2cDevice(s);
    s.scanner.SkipNewLines();
    const int symbol = peekSymbol(s);
    if (IsConstStart(Ch(s)) ||
        (symbol != 0 && s.Core.Symbols.entry(symbol).Kind == SymbolKind::Constant &&
         s.Core.Symbols.entry(symbol).TypeCode != TypeCode::String &&
         s.Core.Symbols.entry(symbol).TypeCode != TypeCode::Array)) {
        // A constant cannot receive data. It and the closing parenthesis are read all the same,
        // and no read is emitted; the depth is set back because the device was already counted as
        // pushed.
        s.Error(Msg::VarExpected);
        ParseNumberOrConst(s);
        s.scanner.ExpectChar(')');
        s.Parser.StackDepth = depth;
        return;
    }
    // A read has no register address, so only the device is popped. It takes the place of the
    // address step and is likewise run early for pointers to 16-bit types.
    auto deviceStep = [&]() {
        PopW(s);
        EmitStoreAccCHi(cx);
    };
    const I2cData d = i2cDataPointer(s, deviceStep);
    EmitStoreAccDLo(cx);
    if (!d.addressStepDone)
        deviceStep();
    EmitLoadConst8(cx, std::to_string(d.count), d.count);
    EmitStoreAccBLo(cx);
    s.scanner.ExpectChar(')');
    EmitI2CRead(cx);
    s.Parser.StackDepth = depth;
}

TypeCode FunctionCallInExpression(CompileSession &s, int symbol)
{
    const TypeCode type = FunctionCall(s, symbol, false, true);
    const SymbolEntry &e = s.Core.Symbols.entry(symbol);
    if (e.Name == "I2COUT" || e.Name == "I2CINP")
        return type;
    return e.TypeCode;
}

} // namespace lumex
