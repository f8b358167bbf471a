// The word operators. On entry the stack holds, from the top, the right operand's high byte,
// the left operand's low byte and its high byte, and W the right operand's low byte (the
// shifts and rotations take a byte count in W instead of the right operand). The result
// leaves with its high byte on the stack top and its low byte in W.
#include "compiler/rtl/library_context.h"
#include "compiler/rtl/library_routines.h"

#include <string>
#include <string_view>

namespace lumex {

namespace {

// _AND16, _OR16, _XOR16: the left high byte is combined in place on the stack.
void logicOp(LibraryContext &t, std::string_view name, std::string_view mnemonic)
{
    t.begin(name);
    t.out.EmitOp("MOVWF", "_ACCALO");
    t.out.EmitPopW();
    t.out.EmitOp("MOVWF", "_ACCAHI");
    t.out.EmitPopW();
    t.out.EmitOp("MOVWF", "_ACCBLO");
    t.out.EmitOp("MOVF", "_ACCAHI, w");
    t.out.EmitOp(mnemonic, stackCell);
    t.out.EmitOp("MOVF", "_ACCBLO, w");
    t.out.EmitOp(mnemonic, "_ACCALO, w");
    t.out.EmitOp("RETURN");
    t.end();
}

// Two's complement of hi:lo in place.
void negate(LibraryContext &t, std::string_view hi, std::string_view lo)
{
    t.out.EmitOp("COMF", hi);
    t.out.EmitOp("COMF", lo);
    t.out.EmitOp("INCF", lo);
    t.out.EmitOp("BTFSC", statusZ);
    t.out.EmitOp("INCF", hi);
}

} // namespace

void WriteAnd16(LibraryContext &t) { logicOp(t, "_AND16", "ANDWF"); }
void WriteOr16(LibraryContext &t) { logicOp(t, "_OR16", "IORWF"); }
void WriteXor16(LibraryContext &t) { logicOp(t, "_XOR16", "XORWF"); }

// right low -> _ACCAHI, right high -> _ACCALO, left low -> _ACCBHI, left high -> _ACCBLO.
// The left operand stays in _ACCBLO:_ACCBHI afterwards (the signed comparison reads it).
void WriteAdd16(LibraryContext &t)
{
    t.begin("_ADD16");
    t.out.EmitOp("MOVWF", "_ACCAHI");
    t.out.EmitPopW();
    t.out.EmitOp("MOVWF", "_ACCALO");
    t.out.EmitPopW();
    t.out.EmitOp("MOVWF", "_ACCBHI");
    t.out.EmitPopW();
    t.out.EmitOp("MOVWF", "_ACCBLO");
    t.out.EmitOp("MOVF", "_ACCBHI, w");
    t.out.EmitOp("ADDWF", "_ACCAHI");
    t.out.EmitOp("BTFSC", statusC);
    t.out.EmitOp("INCF", "_ACCALO");
    t.out.EmitOp("MOVF", "_ACCBLO, w");
    t.out.EmitOp("ADDWF", "_ACCALO, w");
    t.out.EmitPushW();
    t.out.EmitOp("MOVF", "_ACCAHI, w");
    t.out.EmitOp("RETURN");
    t.end();
}

// Negates the value in place: low byte in W, high byte on the stack top.
void WriteNeg16(LibraryContext &t)
{
    t.begin("_NEG16");
    t.out.EmitOp("MOVWF", "_ACCALO");
    t.out.EmitOp("COMF", "_ACCALO");
    t.out.EmitOp("INCF", "_ACCALO");
    t.out.EmitOp("BTFSC", statusZ);
    t.out.EmitOp("DECF", stackCell);
    t.out.EmitOp("COMF", stackCell);
    t.out.EmitOp("MOVF", "_ACCALO, w");
    t.out.EmitOp("RETURN");
    t.end();
}

// After _NEG16 and _ADD16 the difference left - right arrives (high byte on the stack, low
// byte in W) and the left operand is still in _ACCBLO:_ACCBHI. Z = equal, C = left >= right.
// The sign of the difference alone is wrong when the subtraction overflows (30000 >= -30000,
// 1 >= -32768): when left and right differ in sign, the left sign decides. The right operand's
// high byte is recovered as left - difference.
void WriteComp16(LibraryContext &t)
{
    t.begin("_COMP16");
    t.out.EmitOp("MOVWF", "_ACCALO");
    t.out.EmitPopW();
    t.out.EmitOp("MOVWF", "_ACCAHI");
    t.out.EmitOp("MOVF", "_ACCALO, w");
    t.out.EmitOp("SUBWF", "_ACCBHI, w");
    t.out.EmitOp("MOVF", "_ACCAHI, w");
    t.out.EmitOp("BTFSS", statusC);
    t.out.EmitOp("INCF", "_ACCAHI, w");
    t.out.EmitOp("SUBWF", "_ACCBLO, w");
    t.out.EmitOp("XORWF", "_ACCBLO, w");
    t.out.EmitOp("MOVWF", "_ACCCLO");
    t.out.EmitOp("MOVF", "_ACCAHI, w");
    t.out.EmitOp("BTFSC", "_ACCCLO, 7");
    t.out.EmitMove("_ACCBLO", "_ACCCLO");
    t.out.EmitOp("MOVF", "_ACCAHI, w");
    t.out.EmitOp("IORWF", "_ACCALO, w");
    t.out.EmitOp("BSF", statusC);
    t.out.EmitOp("BTFSC", "_ACCCLO, 7");
    t.out.EmitOp("BCF", statusC);
    t.out.EmitOp("RETURN");
    t.end();
}

namespace {

// Shared entry of _MUL16 and _DIV16: W and two popped bytes into the right and left cells
// named, the left high byte copied from the stack cell, which stays and holds the loop count
// (16). With _SIGN set the sign of the result is the exclusive-or of the high bytes' bit 7
// (_SIGN is cleared when it is 0) and negative operands are made positive; with
// `dividendSign` the left operand's sign is kept in _CARRY (the remainder takes it).
void signedEntry(LibraryContext &t, std::string_view leftHi, std::string_view leftLo,
                 std::string_view rightHi, std::string_view rightLo, bool dividendSign)
{
    const std::string unsignedOp = t.out.NewLocalLabel();
    const std::string leftPositive = t.out.NewLocalLabel();
    const std::string rightPositive = t.out.NewLocalLabel();
    t.out.EmitOp("MOVWF", rightLo);
    t.out.EmitPopW();
    t.out.EmitOp("MOVWF", rightHi);
    t.out.EmitPopW();
    t.out.EmitOp("MOVWF", leftLo);
    t.out.EmitMove(stackCell, leftHi);
    if (dividendSign)
        t.out.EmitOp("BCF", "Flags, _CARRY");
    t.out.EmitSkipJump("BTFSS", "Flags, _SIGN", unsignedOp);
    t.out.EmitOp("XORWF", std::string(rightHi) + ", w");
    t.out.EmitOp("MOVWF", "_ACCbLO");
    t.out.EmitOp("BTFSS", "_ACCbLO, 7");
    t.out.EmitOp("BCF", "Flags, _SIGN");
    t.out.EmitSkipJump("BTFSS", std::string(leftHi) + ", 7", leftPositive);
    if (dividendSign)
        t.out.EmitOp("BSF", "Flags, _CARRY");
    negate(t, leftHi, leftLo);
    t.out.EmitLabel(leftPositive, false);
    t.out.EmitSkipJump("BTFSS", std::string(rightHi) + ", 7", rightPositive);
    negate(t, rightHi, rightLo);
    t.out.EmitLabel(rightPositive, false);
    t.out.EmitLabel(unsignedOp, false);
    t.out.EmitOp("MOVLW", "010h");
    t.out.EmitOp("MOVWF", stackCell);
}

} // namespace

// 16 steps of shift and add: multiplier in _ACCdHI:_ACCdLO (the right operand), multiplicand
// in _ACCaHI:_ACCaLO, the 32-bit product in _ACCbHI:_ACCbLO:_ACCcHI:_ACCcLO, the carry of the
// high addition in _CARRY, the count in the stack cell. Result: the low 16 bits.
void WriteMul16(LibraryContext &t)
{
    const std::string loop = t.out.NewLocalLabel();
    const std::string noCarry = t.out.NewLocalLabel();
    const std::string shift = t.out.NewLocalLabel();
    const std::string positive = t.out.NewLocalLabel();
    t.begin("_MUL16");
    signedEntry(t, "_ACCaHI", "_ACCaLO", "_ACCdHI", "_ACCdLO", false);
    t.out.EmitOp("CLRF", "_ACCbHI");
    t.out.EmitOp("CLRF", "_ACCbLO");
    t.out.EmitOp("CLRF", "_ACCcHI");
    t.out.EmitOp("CLRF", "_ACCcLO");
    t.out.EmitLabel(loop, false);
    t.out.EmitOp("BCF", "Flags, _CARRY");
    t.out.EmitOp("BCF", statusC);
    t.out.EmitOp("RRF", "_ACCdHI");
    t.out.EmitOp("RRF", "_ACCdLO");
    t.out.EmitSkipJump("BTFSS", statusC, shift);
    t.out.EmitOp("MOVF", "_ACCaLO, w");
    t.out.EmitOp("ADDWF", "_ACCbLO");
    t.out.EmitSkipJump("BTFSS", statusC, noCarry);
    t.out.EmitOp("INCF", "_ACCbHI");
    t.out.EmitOp("BTFSC", statusZ);
    t.out.EmitOp("BSF", "Flags, _CARRY");
    t.out.EmitLabel(noCarry, false);
    t.out.EmitOp("MOVF", "_ACCaHI, w");
    t.out.EmitOp("ADDWF", "_ACCbHI");
    t.out.EmitOp("BTFSC", statusC);
    t.out.EmitOp("BSF", "Flags, _CARRY");
    t.out.EmitLabel(shift, false);
    t.out.EmitOp("BCF", statusC);
    t.out.EmitOp("BTFSC", "Flags, _CARRY");
    t.out.EmitOp("BSF", statusC);
    t.out.EmitOp("RRF", "_ACCbHI");
    t.out.EmitOp("RRF", "_ACCbLO");
    t.out.EmitOp("RRF", "_ACCcHI");
    t.out.EmitOp("RRF", "_ACCcLO");
    t.loopWhileDec(stackCell, loop);
    t.out.EmitSkipJump("BTFSS", "Flags, _SIGN", positive);
    negate(t, "_ACCcHI", "_ACCcLO");
    t.out.EmitLabel(positive, false);
    t.out.EmitMove("_ACCcHI", stackCell);
    t.out.EmitOp("MOVF", "_ACCcLO, w");
    t.out.EmitOp("RETURN");
    t.end();
}

// 16 steps of restoring division: the dividend (left) in _ACCdHI:_ACCdLO shifted into the
// remainder _ACCcHI:_ACCcLO (its 17th bit in the carry), compared with the divisor (right) in
// _ACCaHI:_ACCaLO and reduced when it fits, the quotient bits shifted into _ACCbHI:_ACCbLO.
// Returns the quotient; the remainder stays in _ACCcHI:_ACCcLO. A divisor of 0 gives the
// quotient 0FFFFh and the dividend as remainder (signed: the magnitude is divided and both
// results take the dividend's sign).
void WriteDiv16(LibraryContext &t)
{
    const std::string loop = t.out.NewLocalLabel();
    const std::string decide = t.out.NewLocalLabel();
    const std::string fits = t.out.NewLocalLabel();
    const std::string zeroBit = t.out.NewLocalLabel();
    const std::string shiftIn = t.out.NewLocalLabel();
    const std::string positive = t.out.NewLocalLabel();
    t.begin("_DIV16");
    signedEntry(t, "_ACCdHI", "_ACCdLO", "_ACCaHI", "_ACCaLO", true);
    t.out.EmitOp("CLRF", "_ACCbHI");
    t.out.EmitOp("CLRF", "_ACCbLO");
    t.out.EmitOp("CLRF", "_ACCcHI");
    t.out.EmitOp("CLRF", "_ACCcLO");
    t.out.EmitLabel(loop, false);
    t.out.EmitOp("BCF", statusC);
    t.out.EmitOp("RLF", "_ACCdLO");
    t.out.EmitOp("RLF", "_ACCdHI");
    t.out.EmitOp("RLF", "_ACCcLO");
    t.out.EmitOp("RLF", "_ACCcHI");
    t.out.EmitSkipJump("BTFSC", statusC, fits);
    t.out.EmitOp("MOVF", "_ACCaHI, w");
    t.out.EmitOp("SUBWF", "_ACCcHI, w");
    t.out.EmitSkipJump("BTFSS", statusZ, decide);
    t.out.EmitOp("MOVF", "_ACCaLO, w");
    t.out.EmitOp("SUBWF", "_ACCcLO, w");
    t.out.EmitLabel(decide, false);
    t.out.EmitSkipJump("BTFSS", statusC, zeroBit);
    t.out.EmitLabel(fits, false);
    t.out.EmitOp("MOVF", "_ACCaLO, w");
    t.out.EmitOp("SUBWF", "_ACCcLO");
    t.out.EmitOp("BTFSS", statusC);
    t.out.EmitOp("DECF", "_ACCcHI");
    t.out.EmitOp("MOVF", "_ACCaHI, w");
    t.out.EmitOp("SUBWF", "_ACCcHI");
    t.out.EmitOp("BSF", statusC);
    t.out.EmitJump(shiftIn);
    t.out.EmitLabel(zeroBit, false);
    t.out.EmitOp("BCF", statusC);
    t.out.EmitLabel(shiftIn, false);
    t.out.EmitOp("RLF", "_ACCbLO");
    t.out.EmitOp("RLF", "_ACCbHI");
    t.loopWhileDec(stackCell, loop);
    // The quotient is negative when the signs differ, the remainder when the dividend was
    // negative (7 MOD -2 = 1, -7 MOD 2 = -1), as DIV and MOD fold at compile time.
    const std::string remainderPositive = t.out.NewLocalLabel();
    t.out.EmitSkipJump("BTFSS", "Flags, _SIGN", positive);
    negate(t, "_ACCbHI", "_ACCbLO");
    t.out.EmitLabel(positive, false);
    t.out.EmitSkipJump("BTFSS", "Flags, _CARRY", remainderPositive);
    negate(t, "_ACCcHI", "_ACCcLO");
    t.out.EmitLabel(remainderPositive, false);
    t.out.EmitMove("_ACCbHI", stackCell);
    t.out.EmitOp("MOVF", "_ACCbLO, w");
    t.out.EmitOp("RETURN");
    t.end();
}

// The shifts and rotations count in _ACCaHI on the low byte in _ACCaLO; the high byte stays on
// the stack.
void WriteShr16(LibraryContext &t)
{
    t.countedRoutine("_SHR16", "01Fh", "_ACCaHI", "_ACCaLO", [&] {
        t.out.EmitOp("BCF", statusC);
        t.out.EmitOp("RRF", stackCell);
        t.out.EmitOp("RRF", "_ACCaLO");
    });
}

void WriteShl16(LibraryContext &t)
{
    t.countedRoutine("_SHL16", "01Fh", "_ACCaHI", "_ACCaLO", [&] {
        t.out.EmitOp("BCF", statusC);
        t.out.EmitOp("RLF", "_ACCaLO");
        t.out.EmitOp("RLF", stackCell);
    });
}

void WriteRol16(LibraryContext &t)
{
    t.countedRoutine("_ROL16", "0Fh", "_ACCaHI", "_ACCaLO", [&] {
        t.out.EmitOp("BCF", statusC);
        t.out.EmitOp("BTFSC", stackSign);
        t.out.EmitOp("BSF", statusC);
        t.out.EmitOp("RLF", "_ACCaLO");
        t.out.EmitOp("RLF", stackCell);
    });
}

void WriteRor16(LibraryContext &t)
{
    t.countedRoutine("_ROR16", "0Fh", "_ACCaHI", "_ACCaLO", [&] {
        t.out.EmitOp("BCF", statusC);
        t.out.EmitOp("BTFSC", "_ACCaLO, 0");
        t.out.EmitOp("BSF", statusC);
        t.out.EmitOp("RRF", stackCell);
        t.out.EmitOp("RRF", "_ACCaLO");
    });
}

} // namespace lumex
