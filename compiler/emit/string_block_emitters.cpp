// String appends and assignment, hexadecimal text, blocks, constant arrays, I2C and sound.
#include "compiler/emit/string_block_emitters.h"

#include "compiler/core/symbol_table.h"
#include "compiler/emit/asm_text.h"
#include "compiler/emit/bank_emitters.h"
#include "compiler/emit/call_emitters.h"
#include "compiler/emit/emit_context.h"
#include "compiler/emit/load_store_emitters.h"
#include "compiler/emit/stack_emitters.h"

#include <string>

namespace lumex {

namespace {

// The character in _ACCALO stored through FSR at the pointer the cell `pointer` holds; FSR
// kept in _ACCDHI.
void storeThroughPointer(EmitContext &cx, std::string_view pointer)
{
    cx.out.EmitMove("_STKPTR", "_ACCDHI");
    cx.out.EmitMove(pointer, "_STKPTR");
    cx.out.EmitMove("_ACCALO", stackCell);
    cx.out.EmitMove("_ACCDHI", "_STKPTR");
}

// The entry of the RETLW table at `table` whose address has the low byte in `low` (C: the
// carry of that sum) read into W: PCLATH takes the high byte with the carry, with interrupts
// off until the call has returned (no pair is written inside an outer one).
void callTableEntry(EmitContext &cx, const std::string &table, std::string_view low)
{
    cx.out.EmitOp("MOVLW", table + " SHR 8");
    cx.out.EmitOp("BTFSC", statusC);
    cx.out.EmitOp("ADDLW", "1");
    EmitIntsOff(cx);
    cx.out.EmitOp("MOVWF", "0Ah");
    cx.out.EmitOp("MOVF", std::string(low) + ", w");
    cx.out.EmitOp("CALL", table);
    cx.out.EmitXPage("$");
    EmitIntsRestore(cx);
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

void EmitLocalAddress(EmitContext &cx, int32_t maxLength)
{
    cx.out.EmitOp("MOVLW", Hex3(maxLength - 1));
    cx.out.EmitOp("ADDWF", stackToW);
    cx.out.EmitOp("MOVWF", "_ACCDLO");
    EmitLoadLocal(cx);
}

void EmitStrAppend(EmitContext &cx)
{
    cx.out.AsmLine("; == store String[x] ==");
    const std::string l = cx.out.NewLocalLabel();
    cx.out.EmitOp("MOVWF", "_ACCALO");
    cx.out.EmitMove(stackCell, "_ACCBHI");
    cx.out.EmitOp("SUBWF", "_ACCDLO, w");
    // The pointer is beyond the bound: the character is dropped.
    cx.out.EmitSkipJump("BTFSS", statusC, l);
    storeThroughPointer(cx, "_ACCBHI");
    cx.out.EmitOp("INCF", stackCell);
    cx.out.EmitLabel(l, false);
}

void EmitStrAppendConstMax(EmitContext &cx, std::string_view lastAddress)
{
    cx.out.AsmLine("; == store String[x] ==");
    const std::string l = cx.out.NewLocalLabel();
    cx.out.EmitOp("MOVWF", "_ACCALO");
    cx.out.EmitMove(stackCell, "_ACCBHI");
    cx.out.EmitOp("SUBLW", HexToAsm(lastAddress));
    cx.out.EmitSkipJump("BTFSS", statusC, l);
    storeThroughPointer(cx, "_ACCBHI");
    cx.out.EmitOp("INCF", stackCell);
    cx.out.EmitLabel(l, false);
}

void EmitConvAppend(EmitContext &cx, std::string_view lastAddress)
{
    cx.out.AsmLine("; == store String[x] == ");
    const std::string l = cx.out.NewLocalLabel();
    cx.out.EmitOp("MOVWF", "_ACCALO");
    cx.out.EmitOp("MOVF", "_TICKVAR1, w");
    cx.out.EmitOp("SUBLW", HexToAsm(lastAddress));
    cx.out.EmitSkipJump("BTFSS", statusC, l);
    storeThroughPointer(cx, "_TICKVAR1");
    cx.out.EmitOp("INCF", "_TICKVAR1");
    cx.out.EmitLabel(l, false);
}

void EmitStringTableLoop(EmitContext &cx, std::string_view label,
                         const std::function<void()> &perCharacter)
{
    const std::string name(label);
    const std::string e = cx.out.NewLocalLabel();
    const std::string k = cx.out.NewLocalLabel();
    // Element 0 (the length) lies at label + 1, behind the table's MOVWF 02h.
    cx.out.EmitOp("MOVLW", name);
    cx.out.EmitOp("ADDLW", "1");
    cx.out.EmitOp("MOVWF", "_ACCAHI");
    callTableEntry(cx, name, "_ACCAHI");
    cx.out.EmitOp("MOVWF", "_ACCAHI");
    cx.out.EmitOp("IORLW", "0");
    cx.out.EmitSkipJump("BTFSC", statusZ, e);
    cx.out.EmitOp("MOVLW", "02h");
    cx.out.EmitOp("MOVWF", "_ACCBLO");
    cx.out.EmitLabel(k, false);
    cx.out.EmitMove("_ACCBLO", "_ACCBHI");
    cx.out.EmitOp("MOVLW", name);
    cx.out.EmitOp("ADDWF", "_ACCBHI");
    callTableEntry(cx, name, "_ACCBHI");
    perCharacter();
    cx.out.EmitOp("INCF", "_ACCBLO");
    cx.out.EmitSkipJump("DECFSZ", "_ACCAHI", k);
    cx.out.EmitLabel(e, false);
}

namespace {

void copyLiteral(EmitContext &cx, std::string_view text)
{
    cx.out.AsmLine("; == copy a string literal ==");
    if (text.empty())
        return;
    if (text.size() == 1) {
        cx.out.EmitOp("MOVLW", CharacterOperand(static_cast<unsigned char>(text[0])));
        EmitStrAppend(cx);
        return;
    }
    const std::string label = cx.core.Strings.AddStringConst(std::string(text), true, cx.messages);
    EmitStringTableLoop(cx, label, [&] { EmitStrAppend(cx); });
}

// Copies the source string's characters to the write pointer, at most up to the bound in
// _ACCDLO; the advanced pointer replaces the stack top.
void copyStringVariable(EmitContext &cx, std::string_view source)
{
    cx.out.AsmLine("; == copy a string ==");
    cx.out.NewLocalLabel(); // created with the others, not used
    const std::string b = cx.out.NewLocalLabel();
    const std::string e = cx.out.NewLocalLabel();
    EmitIntsOff(cx);
    if (!source.empty())
        cx.out.EmitOp("MOVLW", HexToAsm(source));
    cx.out.EmitOp("MOVWF", "_ACCBLO");
    cx.out.EmitMove(stackCell, "_ACCBHI");
    cx.out.EmitMove("_STKPTR", "_ACCAHI");
    cx.out.EmitMove("_ACCBLO", "_STKPTR");
    cx.out.EmitOp("INCF", "_ACCBLO");
    cx.out.EmitOp("MOVF", stackCell);
    cx.out.EmitSkipJump("BTFSC", statusZ, e); // an empty source
    // Stop address = pointer + length, at most one past the last permitted address, so the
    // copy fills the target up to its last cell as the appends do.
    cx.out.EmitOp("MOVF", stackToW);
    cx.out.EmitOp("ADDWF", "_ACCBHI, w");
    cx.out.EmitOp("MOVWF", "_ACCCLO");
    cx.out.EmitOp("SUBWF", "_ACCDLO, w");
    cx.out.EmitSkipJump("BTFSC", statusC, b);
    cx.out.EmitOp("INCF", "_ACCDLO, w");
    cx.out.EmitOp("MOVWF", "_ACCCLO");
    cx.out.EmitLabel(b, false);
    cx.out.EmitMove("_ACCBLO", "_STKPTR");
    cx.out.EmitMove(stackCell, "_ACCALO");
    cx.out.EmitOp("MOVF", "_ACCBHI, w");
    cx.out.EmitOp("SUBWF", "_ACCCLO, w");
    // The stop address reached, or already passed when the target was full before the copy.
    cx.out.EmitSkipJump("BTFSC", statusZ, e);
    cx.out.EmitSkipJump("BTFSS", statusC, e);
    cx.out.EmitMove("_ACCBHI", "_STKPTR");
    cx.out.EmitMove("_ACCALO", stackCell);
    cx.out.EmitOp("INCF", "_ACCBHI");
    cx.out.EmitOp("INCF", "_ACCBLO");
    cx.out.EmitJump(b);
    cx.out.EmitLabel(e, false);
    cx.out.EmitMove("_ACCAHI", "_STKPTR");
    cx.out.EmitMove("_ACCBHI", stackCell);
    EmitIntsRestore(cx);
}

} // namespace

void EmitStringAssign(EmitContext &cx, std::string_view text, StringPiece piece)
{
    switch (piece) {
    case StringPiece::Literal: copyLiteral(cx, text); break;
    case StringPiece::Char:
        cx.out.AsmLine("; == copy a char ==");
        EmitStrAppend(cx);
        break;
    case StringPiece::Variable: copyStringVariable(cx, text); break;
    }
}

void EmitByteToHexStr(EmitContext &cx)
{
    cx.out.AsmLine("; == convert byte to hex-string ==");
    cx.library.HexToStr8 = true;
    cx.out.EmitCall("_HexToStr8");
}

void EmitWordToHexStr(EmitContext &cx)
{
    cx.out.AsmLine("; == convert word to hex-string ==");
    cx.library.HexToStr8 = true;
    // High byte first, then the low byte kept in _ACCDHI.
    EmitPopW(cx);
    cx.out.EmitOp("MOVWF", "_ACCDHI");
    cx.out.EmitCall("_HexToStr8");
    cx.out.EmitOp("MOVF", "_ACCDHI, w");
    EmitPush8(cx);
    cx.out.EmitCall("_HexToStr8");
}

void EmitFillBlock(EmitContext &cx)
{
    cx.out.AsmLine("; == Fill Block 8 ==");
    cx.library.BLOCKFILL8 = true;
    cx.out.EmitCall("_BlockFill8");
}

void EmitCopyBlock(EmitContext &cx)
{
    cx.out.AsmLine("; == Copy Block 8 ==");
    cx.library.BLOCKCOPY8 = true;
    cx.out.EmitCall("_BlockCopy8");
}

void EmitCopyConstArray(EmitContext &cx, std::string_view name, int constantNumber, int32_t count)
{
    auto &structs = cx.core.StructConsts;
    if (constantNumber >= 1 && constantNumber <= static_cast<int>(structs.size()))
        structs[constantNumber - 1].used = true;
    const std::string table(name);
    const std::string l = cx.out.NewLocalLabel();
    cx.out.EmitOp("MOVWF", "_ACCALO");
    cx.out.EmitOp("MOVLW", Hex3(count));
    cx.out.EmitOp("MOVWF", "_ACCAHI");
    cx.out.EmitOp("MOVLW", "1");
    cx.out.EmitOp("MOVWF", "_ACCBLO");
    EmitIntsOff(cx);
    cx.out.EmitMove("_STKPTR", "_ACCDHI");
    cx.out.EmitMove("_ACCALO", "_STKPTR");
    cx.out.EmitLabel(l, false);
    cx.out.EmitMove("_ACCBLO", "_ACCBHI");
    cx.out.EmitOp("MOVLW", table);
    cx.out.EmitOp("ADDWF", "_ACCBHI");
    callTableEntry(cx, table, "_ACCBHI");
    cx.out.EmitOp("MOVWF", stackCell);
    cx.out.EmitOp("INCF", "_STKPTR");
    cx.out.EmitOp("INCF", "_ACCBLO");
    cx.out.EmitSkipJump("DECFSZ", "_ACCAHI", l);
    cx.out.EmitMove("_ACCDHI", "_STKPTR");
    EmitIntsRestore(cx);
}

void EmitI2CRead(EmitContext &cx)
{
    cx.out.AsmLine("; == read an I2C device ==");
    cx.library.I2CRead = true;
    cx.library.I2CStatus = true;
    cx.out.EmitCall("I2CInp");
}

void EmitI2CWrite(EmitContext &cx)
{
    cx.out.AsmLine("; == write an I2C device ==");
    cx.library.I2CWrite = true;
    cx.library.I2CStatus = true;
    cx.out.EmitCall("I2COut");
}

void EmitSound(EmitContext &cx)
{
    cx.out.AsmLine("; == Sound output ==");
    cx.library.SOUND = true;
    cx.out.EmitCall("Sound");
}

} // namespace lumex
