// The byte operators: the left operand on the stack (popped), the right operand in W, the
// result in W.
#include "compiler/rtl/library_context.h"
#include "compiler/rtl/library_routines.h"

namespace lumex {

void WriteRor8(LibraryContext &t)
{
    t.countedRoutine("_ROR8", "07h", "_ACCAHI", "_ACCALO", [&] {
        t.out.EmitOp("RRF", "_ACCALO");
        t.out.EmitOp("BCF", "_ACCALO, 7");
        t.out.EmitOp("BTFSC", statusC);
        t.out.EmitOp("BSF", "_ACCALO, 7");
    });
}

void WriteRol8(LibraryContext &t)
{
    t.countedRoutine("_ROL8", "07h", "_ACCAHI", "_ACCALO", [&] {
        t.out.EmitOp("RLF", "_ACCALO");
        t.out.EmitOp("BCF", "_ACCALO, 0");
        t.out.EmitOp("BTFSC", statusC);
        t.out.EmitOp("BSF", "_ACCALO, 0");
    });
}

void WriteShl8(LibraryContext &t)
{
    t.countedRoutine("_SHL8", "0Fh", "_ACCAHI", "_ACCALO", [&] {
        t.out.EmitOp("RLF", "_ACCALO");
        t.out.EmitOp("BCF", "_ACCALO, 0");
    });
}

void WriteShr8(LibraryContext &t)
{
    t.countedRoutine("_SHR8", "0Fh", "_ACCAHI", "_ACCALO", [&] {
        t.out.EmitOp("RRF", "_ACCALO");
        t.out.EmitOp("BCF", "_ACCALO, 7");
    });
}

// Shift and add over 8 steps: multiplier in _ACCAHI shifted right, multiplicand in _ACCALO
// added into _ACCDLO, the product shifted down through _ACCDLO:_ACCBHI; the counter in
// _ACCBLO. Returns the low byte of the product.
void WriteMul8(LibraryContext &t)
{
    const std::string loop = t.out.NewLocalLabel();
    t.begin("_MUL8");
    t.out.EmitOp("MOVWF", "_ACCAHI");
    t.out.EmitPopW();
    t.out.EmitOp("MOVWF", "_ACCALO");
    t.out.EmitOp("CLRF", "_ACCDLO");
    t.out.EmitOp("CLRF", "_ACCBHI");
    t.out.EmitOp("MOVLW", "008h");
    t.out.EmitOp("MOVWF", "_ACCBLO");
    t.out.EmitLabel(loop, false);
    t.out.EmitOp("MOVF", "_ACCALO, w");
    t.out.EmitOp("RRF", "_ACCAHI");
    t.out.EmitOp("BTFSC", statusC);
    t.out.EmitOp("ADDWF", "_ACCDLO");
    t.out.EmitOp("RRF", "_ACCDLO");
    t.out.EmitOp("RRF", "_ACCBHI");
    t.loopWhileDec("_ACCBLO", loop);
    t.out.EmitOp("MOVF", "_ACCBHI, w");
    t.out.EmitOp("RETURN");
    t.end();
}

// Restoring division over 8 steps: the dividend in _ACCALO shifted left into the remainder
// _ACCAHI (its ninth bit in the carry), the divisor in _ACCBLO subtracted when it fits, the
// quotient bits shifted into _ACCALO; the counter in _ACCBHI. Returns the quotient in W and
// leaves the remainder in _ACCAHI. A divisor of 0 gives the quotient 0FFh and the dividend as
// remainder.
void WriteDiv8(LibraryContext &t)
{
    const std::string loop = t.out.NewLocalLabel();
    const std::string fits = t.out.NewLocalLabel();
    const std::string next = t.out.NewLocalLabel();
    t.begin("_DIV8");
    t.out.EmitOp("MOVWF", "_ACCBLO");
    t.out.EmitPopW();
    t.out.EmitOp("MOVWF", "_ACCALO");
    t.out.EmitOp("CLRF", "_ACCAHI");
    t.out.EmitOp("MOVLW", "008h");
    t.out.EmitOp("MOVWF", "_ACCBHI");
    t.out.EmitLabel(loop, false);
    t.out.EmitOp("BCF", statusC);
    t.out.EmitOp("RLF", "_ACCALO");
    t.out.EmitOp("RLF", "_ACCAHI");
    t.out.EmitSkipJump("BTFSC", statusC, fits);
    t.out.EmitOp("MOVF", "_ACCBLO, w");
    t.out.EmitOp("SUBWF", "_ACCAHI, w");
    t.out.EmitSkipJump("BTFSS", statusC, next);
    t.out.EmitLabel(fits, false);
    t.out.EmitOp("MOVF", "_ACCBLO, w");
    t.out.EmitOp("SUBWF", "_ACCAHI");
    t.out.EmitOp("BSF", "_ACCALO, 0");
    t.out.EmitLabel(next, false);
    t.loopWhileDec("_ACCBHI", loop);
    t.out.EmitOp("MOVF", "_ACCALO, w");
    t.out.EmitOp("RETURN");
    t.end();
}

} // namespace lumex
