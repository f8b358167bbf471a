// String appends and assignment, hexadecimal text, blocks, constant arrays, I2C and sound.
#include "compiler/emit/string_block_emitters.h"

#include "compiler/core/symbol_table.h"
#include "compiler/emit/asm_text.h"
#include "compiler/emit/call_emitters.h"
#include "compiler/emit/emit_context.h"
#include "compiler/emit/emit_steps.h"
#include "compiler/emit/load_store_emitters.h"
#include "compiler/emit/stack_emitters.h"

#include <string>

namespace lumex {

namespace {

void skipTo(EmitContext& cx, std::string_view test, const std::string& label)
{
    cx.out.EmitXPageNearBoundary(label);
    EmitStep(cx, test);
    cx.out.EmitOp("GOTO", label);
}

// The character in _ACCALO stored through FSR at the pointer in W; FSR kept in _ACCDHI.
void storeThroughPointer(EmitContext& cx, std::string_view loadPointer)
{
    EmitSteps(cx, {"MOVF _STKPTR, w", "MOVWF _ACCDHI", loadPointer, "MOVWF _STKPTR",
                   "MOVF _ACCALO, w", "MOVWF _STACK", "MOVF _ACCDHI, w", "MOVWF _STKPTR"});
}

} // namespace

// A character as a literal operand, as the string tables write them: codes 32..127 between
// apostrophes (an apostrophe tripled), any other code as a number (a control character
// between apostrophes would break the line).
std::string CharacterOperand(unsigned char c)
{
    if (c == '\'')
        return "'''";
    if (c >= 32 && c <= 127)
        return std::string("'") + static_cast<char>(c) + "'";
    return Hex3(c);
}

void EmitLocalAddress(EmitContext& cx, int32_t maxLength)
{
    cx.out.EmitOp("MOVLW", Hex3(maxLength - 1));
    EmitSteps(cx, {"ADDWF _STACK, w", "MOVWF _ACCDLO"});
    EmitLoadLocal(cx);
}

void EmitStrAppend(EmitContext& cx)
{
    EmitComment(cx, "; == store String[x] ==");
    const std::string l = cx.out.NewLocalLabel();
    EmitSteps(cx, {"MOVWF _ACCALO", "MOVF _STACK, w", "MOVWF _ACCBHI", "SUBWF _ACCDLO, w"});
    skipTo(cx, "BTFSS 03h, 0", l);   // the pointer is beyond the bound: the character is dropped
    EmitSteps(cx, {"MOVF _STKPTR, w", "MOVWF _ACCDHI", "MOVF _ACCBHI, w", "MOVWF _STKPTR",
                   "MOVF _ACCALO, w", "MOVWF _STACK", "MOVF _ACCDHI, w", "MOVWF _STKPTR",
                   "INCF _STACK"});
    EmitLocalLabel(cx, l);
}

void EmitStrAppendConstMax(EmitContext& cx, std::string_view lastAddress)
{
    EmitComment(cx, "; == store String[x] ==");
    const std::string l = cx.out.NewLocalLabel();
    EmitSteps(cx, {"MOVWF _ACCALO", "MOVF _STACK, w", "MOVWF _ACCBHI"});
    cx.out.EmitOp("SUBLW", HexToAsm(lastAddress));
    skipTo(cx, "BTFSS 03h, 0", l);
    EmitSteps(cx, {"MOVF _STKPTR, w", "MOVWF _ACCDHI", "MOVF _ACCBHI, w", "MOVWF _STKPTR",
                   "MOVF _ACCALO, w", "MOVWF _STACK", "MOVF _ACCDHI, w", "MOVWF _STKPTR",
                   "INCF _STACK"});
    EmitLocalLabel(cx, l);
}

void EmitConvAppend(EmitContext& cx, std::string_view lastAddress)
{
    EmitComment(cx, "; == store String[x] == ");
    const std::string l = cx.out.NewLocalLabel();
    EmitSteps(cx, {"MOVWF _ACCALO", "MOVF _TICKVAR1, w"});
    cx.out.EmitOp("SUBLW", HexToAsm(lastAddress));
    skipTo(cx, "BTFSS 03h, 0", l);
    storeThroughPointer(cx, "MOVF _TICKVAR1, w");
    EmitStep(cx, "INCF _TICKVAR1");
    EmitLocalLabel(cx, l);
}

void EmitStringTableLoop(EmitContext& cx, std::string_view label,
                         const std::function<void()>& perCharacter)
{
    const std::string name(label);
    const std::string e = cx.out.NewLocalLabel();
    const std::string k = cx.out.NewLocalLabel();
    // Element 0 (the length) lies at label + 1, behind the table's MOVWF 02h.
    cx.out.EmitOp("MOVLW", name);
    EmitSteps(cx, {"ADDLW 1", "MOVWF _ACCAHI"});
    cx.out.EmitOp("MOVLW", name + " SHR 8");
    EmitSteps(cx, {"BTFSC 03h, 0", "ADDLW 1", "Off", "MOVWF 0Ah", "MOVF _ACCAHI, w"});
    cx.out.EmitOp("CALL", name);
    cx.out.EmitXPage("$");
    EmitSteps(cx, {"On", "MOVWF _ACCAHI", "IORLW 0"});
    skipTo(cx, "BTFSC 03h, 2", e);
    EmitSteps(cx, {"MOVLW 02h", "MOVWF _ACCBLO"});
    EmitLocalLabel(cx, k);
    EmitSteps(cx, {"MOVF _ACCBLO, w", "MOVWF _ACCBHI"});
    cx.out.EmitOp("MOVLW", name);
    EmitStep(cx, "ADDWF _ACCBHI");
    cx.out.EmitOp("MOVLW", name + " SHR 8");
    EmitSteps(cx, {"BTFSC 03h, 0", "ADDLW 1", "Off", "MOVWF 0Ah", "MOVF _ACCBHI, w"});
    cx.out.EmitOp("CALL", name);
    cx.out.EmitXPage("$");
    EmitStep(cx, "On");
    perCharacter();
    EmitStep(cx, "INCF _ACCBLO");
    cx.out.EmitXPageNearBoundary(k);
    EmitStep(cx, "DECFSZ _ACCAHI");
    cx.out.EmitOp("GOTO", k);
    EmitLocalLabel(cx, e);
}

namespace {

void copyLiteral(EmitContext& cx, std::string_view text)
{
    EmitComment(cx, "; == copy a string literal ==");
    if (text.empty())
        return;
    if (text.size() == 1) {
        cx.out.EmitOp("MOVLW", CharacterOperand(static_cast<unsigned char>(text[0])));
        EmitStrAppend(cx);
        return;
    }
    const std::string label = cx.core.Strings.AddStringConst(std::string(text), true,
                                                             cx.messages);
    EmitStringTableLoop(cx, label, [&] { EmitStrAppend(cx); });
}

// Copies the source string's characters to the write pointer, at most up to the bound in
// _ACCDLO; the advanced pointer replaces the stack top.
void copyStringVariable(EmitContext& cx, std::string_view source)
{
    EmitComment(cx, "; == copy a string ==");
    cx.out.NewLocalLabel();   // created with the others, not used
    const std::string b = cx.out.NewLocalLabel();
    const std::string e = cx.out.NewLocalLabel();
    EmitStep(cx, "Off");
    if (!source.empty())
        cx.out.EmitOp("MOVLW", HexToAsm(source));
    EmitSteps(cx, {"MOVWF _ACCBLO", "MOVF _STACK, w", "MOVWF _ACCBHI", "MOVF _STKPTR, w",
                   "MOVWF _ACCAHI", "MOVF _ACCBLO, w", "MOVWF _STKPTR", "INCF _ACCBLO",
                   "MOVF _STACK"});
    skipTo(cx, "BTFSC 03h, 2", e);   // an empty source
    // Stop address = pointer + length, at most one past the last permitted address, so the
    // copy fills the target up to its last cell as the appends do.
    EmitSteps(cx, {"MOVF _STACK, w", "ADDWF _ACCBHI, w", "MOVWF _ACCCLO", "SUBWF _ACCDLO, w"});
    skipTo(cx, "BTFSC 03h, 0", b);
    EmitSteps(cx, {"INCF _ACCDLO, w", "MOVWF _ACCCLO"});
    EmitLocalLabel(cx, b);
    EmitSteps(cx, {"MOVF _ACCBLO, w", "MOVWF _STKPTR", "MOVF _STACK, w", "MOVWF _ACCALO",
                   "MOVF _ACCBHI, w", "SUBWF _ACCCLO, w"});
    // The stop address reached, or already passed when the target was full before the copy.
    skipTo(cx, "BTFSC 03h, 2", e);
    skipTo(cx, "BTFSS 03h, 0", e);
    EmitSteps(cx, {"MOVF _ACCBHI, w", "MOVWF _STKPTR", "MOVF _ACCALO, w", "MOVWF _STACK",
                   "INCF _ACCBHI", "INCF _ACCBLO"});
    cx.out.EmitXPageNearBoundary(b);
    cx.out.EmitOp("GOTO", b);
    EmitLocalLabel(cx, e);
    EmitSteps(cx, {"MOVF _ACCAHI, w", "MOVWF _STKPTR", "MOVF _ACCBHI, w", "MOVWF _STACK", "On"});
}

} // namespace

void EmitStringAssign(EmitContext& cx, std::string_view text, int type)
{
    switch (type) {
    case 2:
        copyLiteral(cx, text);
        break;
    case TypeChar:
        EmitComment(cx, "; == copy a char ==");
        EmitStrAppend(cx);
        break;
    case TypeString:
        copyStringVariable(cx, text);
        break;
    default:
        break;
    }
}

void EmitByteToHexStr(EmitContext& cx)
{
    EmitComment(cx, "; == convert byte to hex-string ==");
    cx.library.HexToStr8 = true;
    cx.out.EmitCall("_HexToStr8");
}

void EmitWordToHexStr(EmitContext& cx)
{
    EmitComment(cx, "; == convert word to hex-string ==");
    cx.library.HexToStr8 = true;
    // High byte first, then the low byte kept in _ACCDHI.
    EmitSteps(cx, {"Pop", "MOVWF _ACCDHI"});
    cx.out.EmitCall("_HexToStr8");
    EmitSteps(cx, {"MOVF _ACCDHI, w", "Push"});
    cx.out.EmitCall("_HexToStr8");
}

void EmitFillBlock(EmitContext& cx)
{
    EmitComment(cx, "; == Fill Block 8 ==");
    cx.library.BLOCKFILL8 = true;
    cx.out.EmitCall("_BlockFill8");
}

void EmitCopyBlock(EmitContext& cx)
{
    EmitComment(cx, "; == Copy Block 8 ==");
    cx.library.BLOCKCOPY8 = true;
    cx.out.EmitCall("_BlockCopy8");
}

void EmitCopyConstArray(EmitContext& cx, std::string_view name, int constantNumber,
                        int32_t count)
{
    auto& structs = cx.core.StructConsts;
    if (constantNumber >= 1 && constantNumber <= static_cast<int>(structs.size()))
        structs[constantNumber - 1].used = true;
    const std::string table(name);
    const std::string l = cx.out.NewLocalLabel();
    EmitStep(cx, "MOVWF _ACCALO");
    cx.out.EmitOp("MOVLW", Hex3(count));
    EmitSteps(cx, {"MOVWF _ACCAHI", "MOVLW 1", "MOVWF _ACCBLO", "Off", "MOVF _STKPTR, w",
                   "MOVWF _ACCDHI", "MOVF _ACCALO, w", "MOVWF _STKPTR"});
    EmitLocalLabel(cx, l);
    EmitSteps(cx, {"MOVF _ACCBLO, w", "MOVWF _ACCBHI"});
    cx.out.EmitOp("MOVLW", table);
    EmitStep(cx, "ADDWF _ACCBHI");
    cx.out.EmitOp("MOVLW", table + " SHR 8");
    EmitSteps(cx, {"BTFSC 03h, 0", "ADDLW 1", "MOVWF 0Ah", "MOVF _ACCBHI, w"});
    cx.out.EmitOp("CALL", table);
    cx.out.EmitXPage("$");
    EmitSteps(cx, {"MOVWF _STACK", "INCF _STKPTR", "INCF _ACCBLO"});
    cx.out.EmitXPageNearBoundary(l);
    EmitStep(cx, "DECFSZ _ACCAHI");
    cx.out.EmitOp("GOTO", l);
    EmitSteps(cx, {"MOVF _ACCDHI, w", "MOVWF _STKPTR", "On"});
}

void EmitI2CRead(EmitContext& cx)
{
    EmitComment(cx, "; == read an I2C device ==");
    cx.library.I2CRead = true;
    cx.library.I2CStatus = true;
    cx.out.EmitCall("I2CInp");
}

void EmitI2CWrite(EmitContext& cx)
{
    EmitComment(cx, "; == write an I2C device ==");
    cx.library.I2CWrite = true;
    cx.library.I2CStatus = true;
    cx.out.EmitCall("I2COut");
}

void EmitSound(EmitContext& cx)
{
    EmitComment(cx, "; == Sound output ==");
    cx.library.SOUND = true;
    cx.out.EmitCall("Sound");
}

} // namespace lumex
