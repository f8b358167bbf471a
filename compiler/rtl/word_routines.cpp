// The word operators. On entry the stack holds, from the top, the right operand's high byte,
// the left operand's low byte and its high byte, and W the right operand's low byte (the
// shifts and rotations take a byte count in W instead of the right operand). The result
// leaves with its high byte on the stack top and its low byte in W.
#include "compiler/rtl/library_routines.h"
#include "compiler/rtl/library_text.h"

#include <string>
#include <string_view>

namespace lumex {

namespace {

// _AND16, _OR16, _XOR16: the left high byte is combined in place on the stack.
void logicOp(LibraryText& t, std::string_view name, std::string_view mnemonic)
{
    const std::string inPlace(mnemonic);
    t.begin(name);
    t.op("MOVWF", "_ACCALO");
    t.pop();
    t.op("MOVWF", "_ACCAHI");
    t.pop();
    t.op("MOVWF", "_ACCBLO");
    t.op("MOVF", "_ACCAHI, w");
    t.op(inPlace, "_STACK");
    t.op("MOVF", "_ACCBLO, w");
    t.op(inPlace, "_ACCALO, w");
    t.op("RETURN");
    t.end();
}

// Two's complement of hi:lo in place.
void negate(LibraryText& t, std::string_view hi, std::string_view lo)
{
    t.op("COMF", hi);
    t.op("COMF", lo);
    t.op("INCF", lo);
    t.op("BTFSC", "03h, 2");
    t.op("INCF", hi);
}

} // namespace

void WriteAnd16(LibraryText& t) { logicOp(t, "_AND16", "ANDWF"); }
void WriteOr16(LibraryText& t) { logicOp(t, "_OR16", "IORWF"); }
void WriteXor16(LibraryText& t) { logicOp(t, "_XOR16", "XORWF"); }

// right low -> _ACCAHI, right high -> _ACCALO, left low -> _ACCBHI, left high -> _ACCBLO.
// The left operand stays in _ACCBLO:_ACCBHI afterwards (the signed comparison reads it).
void WriteAdd16(LibraryText& t)
{
    t.begin("_ADD16");
    t.op("MOVWF", "_ACCAHI");
    t.pop();
    t.op("MOVWF", "_ACCALO");
    t.pop();
    t.op("MOVWF", "_ACCBHI");
    t.pop();
    t.op("MOVWF", "_ACCBLO");
    t.op("MOVF", "_ACCBHI, w");
    t.op("ADDWF", "_ACCAHI");
    t.op("BTFSC", "03h, 0");
    t.op("INCF", "_ACCALO");
    t.op("MOVF", "_ACCBLO, w");
    t.op("ADDWF", "_ACCALO, w");
    t.push();
    t.op("MOVF", "_ACCAHI, w");
    t.op("RETURN");
    t.end();
}

// Negates the value in place: low byte in W, high byte on the stack top.
void WriteNeg16(LibraryText& t)
{
    t.begin("_NEG16");
    t.op("MOVWF", "_ACCALO");
    t.op("COMF", "_ACCALO");
    t.op("INCF", "_ACCALO");
    t.op("BTFSC", "03h, 2");
    t.op("DECF", "_STACK");
    t.op("COMF", "_STACK");
    t.op("MOVF", "_ACCALO, w");
    t.op("RETURN");
    t.end();
}

// After _NEG16 and _ADD16 the difference left - right arrives (high byte on the stack, low
// byte in W) and the left operand is still in _ACCBLO:_ACCBHI. Z = equal, C = left >= right.
// The sign of the difference alone is wrong when the subtraction overflows (30000 >= -30000,
// 1 >= -32768): when left and right differ in sign, the left sign decides. The right operand's
// high byte is recovered as left - difference.
void WriteComp16(LibraryText& t)
{
    t.begin("_COMP16");
    t.op("MOVWF", "_ACCALO");
    t.pop();
    t.op("MOVWF", "_ACCAHI");
    t.op("MOVF", "_ACCALO, w");
    t.op("SUBWF", "_ACCBHI, w");
    t.op("MOVF", "_ACCAHI, w");
    t.op("BTFSS", "03h, 0");
    t.op("INCF", "_ACCAHI, w");
    t.op("SUBWF", "_ACCBLO, w");
    t.op("XORWF", "_ACCBLO, w");
    t.op("MOVWF", "_ACCCLO");
    t.op("MOVF", "_ACCAHI, w");
    t.op("BTFSC", "_ACCCLO, 7");
    t.op("MOVF", "_ACCBLO, w");
    t.op("MOVWF", "_ACCCLO");
    t.op("MOVF", "_ACCAHI, w");
    t.op("IORWF", "_ACCALO, w");
    t.op("BSF", "03h, 0");
    t.op("BTFSC", "_ACCCLO, 7");
    t.op("BCF", "03h, 0");
    t.op("RETURN");
    t.end();
}

namespace {

// Shared entry of _MUL16 and _DIV16: W and two popped bytes into the right and left cells
// named, the left high byte copied from the stack cell, which stays and holds the loop count
// (16). With _SIGN set the sign of the result is the exclusive-or of the high bytes' bit 7
// (_SIGN is cleared when it is 0) and negative operands are made positive; with
// `dividendSign` the left operand's sign is kept in _CARRY (the remainder takes it).
void signedEntry(LibraryText& t, std::string_view leftHi, std::string_view leftLo,
                 std::string_view rightHi, std::string_view rightLo, bool dividendSign)
{
    const std::string unsignedOp = t.newLabel();
    const std::string leftPositive = t.newLabel();
    const std::string rightPositive = t.newLabel();
    t.op("MOVWF", rightLo);
    t.pop();
    t.op("MOVWF", rightHi);
    t.pop();
    t.op("MOVWF", leftLo);
    t.op("MOVF", "_STACK, w");
    t.op("MOVWF", leftHi);
    if (dividendSign)
        t.op("BCF", "Flags, _CARRY");
    t.testAndJump("BTFSS", "Flags, _SIGN", unsignedOp);
    t.op("XORWF", std::string(rightHi) + ", w");
    t.op("MOVWF", "_ACCbLO");
    t.op("BTFSS", "_ACCbLO, 7");
    t.op("BCF", "Flags, _SIGN");
    t.testAndJump("BTFSS", std::string(leftHi) + ", 7", leftPositive);
    if (dividendSign)
        t.op("BSF", "Flags, _CARRY");
    negate(t, leftHi, leftLo);
    t.label(leftPositive);
    t.testAndJump("BTFSS", std::string(rightHi) + ", 7", rightPositive);
    negate(t, rightHi, rightLo);
    t.label(rightPositive);
    t.label(unsignedOp);
    t.op("MOVLW", "010h");
    t.op("MOVWF", "_STACK");
}

} // namespace

// 16 steps of shift and add: multiplier in _ACCdHI:_ACCdLO (the right operand), multiplicand
// in _ACCaHI:_ACCaLO, the 32-bit product in _ACCbHI:_ACCbLO:_ACCcHI:_ACCcLO, the carry of the
// high addition in _CARRY, the count in the stack cell. Result: the low 16 bits.
void WriteMul16(LibraryText& t)
{
    const std::string loop = t.newLabel();
    const std::string noCarry = t.newLabel();
    const std::string shift = t.newLabel();
    const std::string positive = t.newLabel();
    t.begin("_MUL16");
    signedEntry(t, "_ACCaHI", "_ACCaLO", "_ACCdHI", "_ACCdLO", false);
    t.op("CLRF", "_ACCbHI");
    t.op("CLRF", "_ACCbLO");
    t.op("CLRF", "_ACCcHI");
    t.op("CLRF", "_ACCcLO");
    t.label(loop);
    t.op("BCF", "Flags, _CARRY");
    t.op("BCF", "03h, 0");
    t.op("RRF", "_ACCdHI");
    t.op("RRF", "_ACCdLO");
    t.testAndJump("BTFSS", "03h, 0", shift);
    t.op("MOVF", "_ACCaLO, w");
    t.op("ADDWF", "_ACCbLO");
    t.testAndJump("BTFSS", "03h, 0", noCarry);
    t.op("INCF", "_ACCbHI");
    t.op("BTFSC", "03h, 2");
    t.op("BSF", "Flags, _CARRY");
    t.label(noCarry);
    t.op("MOVF", "_ACCaHI, w");
    t.op("ADDWF", "_ACCbHI");
    t.op("BTFSC", "03h, 0");
    t.op("BSF", "Flags, _CARRY");
    t.label(shift);
    t.op("BCF", "03h, 0");
    t.op("BTFSC", "Flags, _CARRY");
    t.op("BSF", "03h, 0");
    t.op("RRF", "_ACCbHI");
    t.op("RRF", "_ACCbLO");
    t.op("RRF", "_ACCcHI");
    t.op("RRF", "_ACCcLO");
    t.loopWhileDec("_STACK", loop);
    t.testAndJump("BTFSS", "Flags, _SIGN", positive);
    negate(t, "_ACCcHI", "_ACCcLO");
    t.label(positive);
    t.op("MOVF", "_ACCcHI, w");
    t.op("MOVWF", "_STACK");
    t.op("MOVF", "_ACCcLO, w");
    t.op("RETURN");
    t.end();
}

// 16 steps of restoring division: the dividend (left) in _ACCdHI:_ACCdLO shifted into the
// remainder _ACCcHI:_ACCcLO (its 17th bit in the carry), compared with the divisor (right) in
// _ACCaHI:_ACCaLO and reduced when it fits, the quotient bits shifted into _ACCbHI:_ACCbLO.
// Returns the quotient; the remainder stays in _ACCcHI:_ACCcLO. A divisor of 0 gives the
// quotient 0FFFFh and the dividend as remainder (signed: the magnitude is divided and both
// results take the dividend's sign).
void WriteDiv16(LibraryText& t)
{
    const std::string loop = t.newLabel();
    const std::string decide = t.newLabel();
    const std::string fits = t.newLabel();
    const std::string zeroBit = t.newLabel();
    const std::string shiftIn = t.newLabel();
    const std::string positive = t.newLabel();
    t.begin("_DIV16");
    signedEntry(t, "_ACCdHI", "_ACCdLO", "_ACCaHI", "_ACCaLO", true);
    t.op("CLRF", "_ACCbHI");
    t.op("CLRF", "_ACCbLO");
    t.op("CLRF", "_ACCcHI");
    t.op("CLRF", "_ACCcLO");
    t.label(loop);
    t.op("BCF", "03h, 0");
    t.op("RLF", "_ACCdLO");
    t.op("RLF", "_ACCdHI");
    t.op("RLF", "_ACCcLO");
    t.op("RLF", "_ACCcHI");
    t.testAndJump("BTFSC", "03h, 0", fits);
    t.op("MOVF", "_ACCaHI, w");
    t.op("SUBWF", "_ACCcHI, w");
    t.testAndJump("BTFSS", "03h, 2", decide);
    t.op("MOVF", "_ACCaLO, w");
    t.op("SUBWF", "_ACCcLO, w");
    t.label(decide);
    t.testAndJump("BTFSS", "03h, 0", zeroBit);
    t.label(fits);
    t.op("MOVF", "_ACCaLO, w");
    t.op("SUBWF", "_ACCcLO");
    t.op("BTFSS", "03h, 0");
    t.op("DECF", "_ACCcHI");
    t.op("MOVF", "_ACCaHI, w");
    t.op("SUBWF", "_ACCcHI");
    t.op("BSF", "03h, 0");
    t.jump(shiftIn);
    t.label(zeroBit);
    t.op("BCF", "03h, 0");
    t.label(shiftIn);
    t.op("RLF", "_ACCbLO");
    t.op("RLF", "_ACCbHI");
    t.loopWhileDec("_STACK", loop);
    // The quotient is negative when the signs differ, the remainder when the dividend was
    // negative (7 MOD -2 = 1, -7 MOD 2 = -1), as DIV and MOD fold at compile time.
    const std::string remainderPositive = t.newLabel();
    t.testAndJump("BTFSS", "Flags, _SIGN", positive);
    negate(t, "_ACCbHI", "_ACCbLO");
    t.label(positive);
    t.testAndJump("BTFSS", "Flags, _CARRY", remainderPositive);
    negate(t, "_ACCcHI", "_ACCcLO");
    t.label(remainderPositive);
    t.op("MOVF", "_ACCbHI, w");
    t.op("MOVWF", "_STACK");
    t.op("MOVF", "_ACCbLO, w");
    t.op("RETURN");
    t.end();
}

namespace {

// The shifts and rotations: count = W AND mask into _ACCaHI, the value's low byte popped into
// _ACCaLO (its high byte stays on the stack); a count of 0 returns the value unchanged.
template <typename Step>
void countedWordOp(LibraryText& t, std::string_view name, std::string_view mask, Step step)
{
    const std::string loop = t.newLabel();
    const std::string done = t.newLabel();
    t.begin(name);
    t.op("ANDLW", mask);
    t.op("MOVWF", "_ACCaHI");
    t.pop();
    t.op("MOVWF", "_ACCaLO");
    t.op("MOVF", "_ACCaHI, f");
    t.testAndJump("BTFSC", "03h, 2", done);
    t.label(loop);
    step();
    t.loopWhileDec("_ACCaHI", loop);
    t.label(done);
    t.op("MOVF", "_ACCaLO, w");
    t.op("RETURN");
    t.end();
}

} // namespace

void WriteShr16(LibraryText& t)
{
    countedWordOp(t, "_SHR16", "01Fh", [&] {
        t.op("BCF", "03h, 0");
        t.op("RRF", "_STACK");
        t.op("RRF", "_ACCaLO");
    });
}

void WriteShl16(LibraryText& t)
{
    countedWordOp(t, "_SHL16", "01Fh", [&] {
        t.op("BCF", "03h, 0");
        t.op("RLF", "_ACCaLO");
        t.op("RLF", "_STACK");
    });
}

void WriteRol16(LibraryText& t)
{
    countedWordOp(t, "_ROL16", "0Fh", [&] {
        t.op("BCF", "03h, 0");
        t.op("BTFSC", "_STACK, 7");
        t.op("BSF", "03h, 0");
        t.op("RLF", "_ACCaLO");
        t.op("RLF", "_STACK");
    });
}

void WriteRor16(LibraryText& t)
{
    countedWordOp(t, "_ROR16", "0Fh", [&] {
        t.op("BCF", "03h, 0");
        t.op("BTFSC", "_ACCaLO, 0");
        t.op("BSF", "03h, 0");
        t.op("RRF", "_STACK");
        t.op("RRF", "_ACCaLO");
    });
}

} // namespace lumex
