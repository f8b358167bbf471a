// The statements that are no control flow: the ASM block copied into the output line by line,
// and the built-in procedures (INCL, EXCL, TOGGLE, SETBIT, INC, DEC, FILLBLOCK, COPYBLOCK,
// ENABLEINTS, DISABLEINTS, SLEEP, WATCHDOG, WRITE, READ).
#include "compiler/front/parse_statements.h"

#include "compiler/emit/asm_writer.h"
#include "compiler/emit/bank_emitters.h"
#include "compiler/emit/bit_set_emitters.h"
#include "compiler/emit/call_emitters.h"
#include "compiler/emit/counter_emitters.h"
#include "compiler/emit/load_store_emitters.h"
#include "compiler/emit/stack_emitters.h"
#include "compiler/emit/string_block_emitters.h"
#include "compiler/front/builtin_functions.h"
#include "compiler/front/compile_session.h"
#include "compiler/front/parse_expressions.h"
#include "compiler/front/parse_operands.h"
#include "compiler/front/reserved_words.h"
#include "compiler/output/message_table.h"

namespace lumex {

namespace {

std::string upper(std::string text)
{
    for (char &c : text)
        c = UpperCase(c);
    return text;
}

// --- ASM block ---

// How one line of an ASM block is written.
enum class AsmLineKind { Dropped, Comment, Label, Instruction };

// A label line holds ":" before any comment; "':" is a character constant, not a label.
AsmLineKind classifyAsmLine(const std::string &line)
{
    if (line.empty())
        return AsmLineKind::Dropped;
    if (line[0] == ';')
        return AsmLineKind::Comment;
    if (line.find("':") != std::string::npos)
        return AsmLineKind::Instruction;
    const std::size_t colon = line.find(':');
    const std::size_t comment = line.find(';');
    if (colon != std::string::npos && (comment == std::string::npos || colon < comment))
        return AsmLineKind::Label;
    return AsmLineKind::Instruction;
}

std::string dropLeadingSpaces(const std::string &text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    return text.substr(i);
}

// Moves the reader to the first character of the next source line; its text is CurrentLine.
void takeNextLine(CompileSession &s)
{
    SourceReader &r = s.reader;
    while (r.Ch != SourceReader::CR)
        r.NextChar();
    r.NextChar();
}

// --- Built-in procedures ---

// INCL, EXCL, TOGGLE: "(" bitOperand ")"
void bitProcedure(CompileSession &s, Tok token)
{
    EmitContext &cx = Emitter(s);
    s.scanner.ExpectChar('(');
    const BitOperand b = ParseBitOperand(s);
    s.scanner.ExpectChar(')');
    using Const = void (*)(EmitContext &, int32_t);
    using Var = void (*)(EmitContext &, std::string_view, int32_t);
    Const c8 = EmitIncl8, c16 = EmitIncl16;
    Var x8 = EmitInclX8, x16 = EmitInclX16;
    if (token == Tok::Excl) {
        c8 = EmitExcl8, c16 = EmitExcl16, x8 = EmitExclX8, x16 = EmitExclX16;
    } else if (token == Tok::Toggle) {
        c8 = EmitToggle8, c16 = EmitToggle16, x8 = EmitToggleX8, x16 = EmitToggleX16;
    }
    if (b.type == TypeCode::Bit8)
        b.variableBit ? x8(cx, b.name, b.address) : c8(cx, b.packed);
    else if (b.type == TypeCode::Bit16)
        b.variableBit ? x16(cx, b.name, b.address) : c16(cx, b.packed);
}

// SETBIT: "(" bitOperand "," expression ")"
void setBitProcedure(CompileSession &s)
{
    EmitContext &cx = Emitter(s);
    s.scanner.ExpectChar('(');
    const BitOperand b = ParseBitOperand(s);
    if (b.variableBit)
        Push8(s);
    s.scanner.ExpectChar(',');
    if (Expression(s, TypeCode::Boolean) != TypeCode::Boolean)
        s.TypeMismatch(TypeCode::Boolean);
    if (b.type == TypeCode::Bit8)
        b.variableBit ? EmitBitSetResetX8(cx, b.name, b.address) : EmitBitSetReset8(cx, b.packed);
    else if (b.type == TypeCode::Bit16)
        b.variableBit ? EmitBitSetResetX16(cx, b.name, b.address) : EmitBitSetReset16(cx, b.packed);
    if (b.variableBit)
        StackMoved(s, -1); // the X forms pop the bit number
    s.scanner.ExpectChar(')');
}

// The pointed type of a pointer variable or parameter (Info1), and whether it has 16 bits.
bool wideTarget(TypeCode info1) { return info1 == TypeCode::Word || info1 == TypeCode::Integer; }

// One step of INC or DEC (by: +1 or -1) on the routine's value parameter, `depth` bytes below
// the stack top.
void countLocalAt(CompileSession &s, int depth, bool up)
{
    EmitContext &cx = Emitter(s);
    if (depth == 0) {
        up ? EmitIncLocal8(cx) : EmitDecLocal8(cx);
        return;
    }
    EmitLoadLocalAt(cx, depth);
    Push8(s);
    EmitLoadConst8(cx, "1", 1);
    EmitPopOperator(cx, up ? StackOperator::Add : StackOperator::Sub, false);
    StackMoved(s, -1);
    EmitStoreLocalAt(cx, depth);
}

// The pointer in W counted through: pushed, then the pointer emitter (which drops it).
void countThroughPointer(CompileSession &s, bool wide, bool up)
{
    EmitContext &cx = Emitter(s);
    Push8(s);
    EmitCountThroughPointer(cx, up, wide);
    StackMoved(s, -1);
}

// INC, DEC: "(" variable [ "^" ] ")"
void counterProcedure(CompileSession &s, bool up)
{
    EmitContext &cx = Emitter(s);
    s.scanner.ExpectChar('(');
    const VarRef v = ParseVariableRef(s, TypeCode::None);
    bool deref = false;
    if (Ch(s) == '^') {
        deref = true;
        s.scanner.ExpectChar('^');
    }
    s.scanner.ExpectChar(')');
    if (!v.found)
        return;
    const int depth = s.Parser.StackDepth;
    if (v.symbol == 0) {
        // The routine's parameter.
        const TypeCode type = v.paramType;
        const bool isPointer = IsPointerClass(type);
        if (v.paramKind == SymbolKind::VarParam) {
            if (!deref) {
                if (depth == 0) {
                    EmitCountLocalIndirect(cx, up, wideTarget(type));
                } else {
                    EmitLoadLocalAt(cx, depth);
                    countThroughPointer(s, wideTarget(type), up);
                }
                return;
            }
            EmitLoadLocalAt(cx, depth);
            if (isPointer)
                EmitLoadPtr8(cx);
            countThroughPointer(s, wideTarget(v.info1), up);
            return;
        }
        if (v.paramKind != SymbolKind::Variable) {
            s.Error(Msg::NoPointerPossible);
            return;
        }
        if (isPointer && deref) {
            if (depth == 0) {
                EmitCountLocalIndirect(cx, up, wideTarget(v.info1));
            } else {
                EmitLoadLocalAt(cx, depth);
                countThroughPointer(s, wideTarget(v.info1), up);
            }
            return;
        }
        countLocalAt(s, depth, up);
        return;
    }
    const TypeCode type = v.result;
    if (IsPointerClass(type) && deref) {
        EmitLoadVar8(cx, v.name, v.address);
        countThroughPointer(s, wideTarget(v.info1), up);
    } else if (type == TypeCode::Byte || type == TypeCode::Char || IsPointerClass(type)) {
        up ? EmitInc8(cx, v.name, v.address) : EmitDec8(cx, v.name, v.address);
    } else if (type == TypeCode::Word || type == TypeCode::Integer) {
        up ? EmitInc16(cx, v.name, v.address) : EmitDec16(cx, v.name, v.address);
    } else {
        s.TypeMismatch(TypeCode::None);
    }
}

// One argument of FILLBLOCK or COPYBLOCK: a simple expression with expected type byte.
void blockArgument(CompileSession &s)
{
    if (SimpleExpression(s, TypeCode::Byte) == TypeCode::None)
        s.Error(Msg::TypeMissmatch);
}

// FILLBLOCK "(" address "," count "," value ")" / COPYBLOCK "(" source "," dest "," count ")"
void blockProcedure(CompileSession &s, Tok token)
{
    EmitContext &cx = Emitter(s);
    s.scanner.ExpectChar('(');
    blockArgument(s);
    Push8(s);
    s.scanner.ExpectChar(',');
    s.Parser.CurrentBuiltin = token;
    blockArgument(s);
    Push8(s);
    s.scanner.ExpectChar(',');
    s.Parser.CurrentBuiltin = token;
    blockArgument(s);
    s.scanner.ExpectChar(')');
    // The block routines end with the interrupt restore themselves.
    cx.out.EmitIntsOff();
    if (token == Tok::FillBlock) {
        EmitStoreAccCHi(cx);
        PopW(s);
        EmitStoreAccBLo(cx);
        PopW(s);
        EmitStoreAccBHi(cx);
        EmitFillBlock(cx);
    } else {
        EmitStoreAccAHi(cx);
        PopW(s);
        EmitStoreAccBHi(cx);
        PopW(s);
        EmitStoreAccBLo(cx);
        EmitLoadAccAHi(cx);
        EmitCopyBlock(cx);
    }
}

} // namespace

// asmBlock = "ASM" ";" { line } line-with-"ENDASM" ";"
void AsmBlock(CompileSession &s)
{
    SourceReader &r = s.reader;
    AsmWriter &out = s.Asm;
    if (r.Ch == ';')
        r.NextChar(); // the rest of this line is not read
    else
        s.scanner.ExpectChar(';');
    out.AsmLine("; ASM");
    for (;;) {
        takeNextLine(s);
        const std::string line = r.CurrentLine;
        if (upper(line).find("ENDASM") != std::string::npos)
            break;
        const std::string text = dropLeadingSpaces(line);
        switch (classifyAsmLine(text)) {
        case AsmLineKind::Dropped: break;
        case AsmLineKind::Comment:
        case AsmLineKind::Label:
            out.AsmLine(text);
            s.AppendMarker(DebugKind::SourceLine);
            break;
        case AsmLineKind::Instruction: out.EmitInstr(text); break;
        }
    }
    // The ENDASM line: its text without ";" as a comment; the reader stops at the next ";".
    s.AppendMarker(DebugKind::SourceLine);
    std::string text;
    for (char c : r.CurrentLine) {
        if (c != ';')
            text += c;
    }
    out.AsmLine("; " + dropLeadingSpaces(text));
    while (r.Ch != ';')
        r.NextChar();
}

void BuiltinProcedure(CompileSession &s)
{
    EmitContext &cx = Emitter(s);
    const Tok token = ProcedureToken(s.scanner.Word);
    s.Parser.CurrentBuiltin = token;
    switch (token) {
    case Tok::Write: WriteStatement(s); break;
    case Tok::Read: ReadStatement(s); break;
    case Tok::Incl:
    case Tok::Excl:
    case Tok::Toggle: bitProcedure(s, token); break;
    case Tok::SetBit: setBitProcedure(s); break;
    case Tok::Inc: counterProcedure(s, true); break;
    case Tok::Dec: counterProcedure(s, false); break;
    case Tok::Sleep: EmitSleep(cx); break;
    case Tok::EnableInts: EmitEnableInts(cx.out); break;
    case Tok::DisableInts: EmitDisableInts(cx.out); break;
    case Tok::Watchdog: EmitClrWdt(cx); break;
    case Tok::FillBlock:
    case Tok::CopyBlock: blockProcedure(s, token); break;
    default: break;
    }
    s.Parser.CurrentBuiltin = Tok::None;
}

} // namespace lumex
