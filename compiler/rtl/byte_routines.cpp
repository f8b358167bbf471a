// The byte operators: the left operand on the stack (popped), the right operand in W, the
// result in W.
#include "compiler/rtl/library_routines.h"
#include "compiler/rtl/library_text.h"

#include <string_view>

namespace lumex {

namespace {

// count = W AND mask into _ACCAHI, the value popped into _ACCALO; then `step` as many times
// (none for a count of 0) and the value back in W.
template <typename Step>
void countedByteOp(LibraryText& t, std::string_view name, std::string_view mask, Step step)
{
    const std::string loop = t.newLabel();
    const std::string done = t.newLabel();
    t.begin(name);
    t.op("ANDLW", mask);
    t.op("MOVWF", "_ACCAHI");
    t.pop();
    t.op("MOVWF", "_ACCALO");
    t.op("MOVF", "_ACCAHI, f");
    t.testAndJump("BTFSC", "03h, 2", done);
    t.label(loop);
    step();
    t.loopWhileDec("_ACCAHI", loop);
    t.label(done);
    t.op("MOVF", "_ACCALO, w");
    t.op("RETURN");
    t.end();
}

} // namespace

void WriteRor8(LibraryText& t)
{
    countedByteOp(t, "_ROR8", "07h", [&] {
        t.op("RRF", "_ACCALO");
        t.op("BCF", "_ACCALO, 7");
        t.op("BTFSC", "03h, 0");
        t.op("BSF", "_ACCALO, 7");
    });
}

void WriteRol8(LibraryText& t)
{
    countedByteOp(t, "_ROL8", "07h", [&] {
        t.op("RLF", "_ACCALO");
        t.op("BCF", "_ACCALO, 0");
        t.op("BTFSC", "03h, 0");
        t.op("BSF", "_ACCALO, 0");
    });
}

void WriteShl8(LibraryText& t)
{
    countedByteOp(t, "_SHL8", "0Fh", [&] {
        t.op("RLF", "_ACCALO");
        t.op("BCF", "_ACCALO, 0");
    });
}

void WriteShr8(LibraryText& t)
{
    countedByteOp(t, "_SHR8", "0Fh", [&] {
        t.op("RRF", "_ACCALO");
        t.op("BCF", "_ACCALO, 7");
    });
}

// Shift and add over 8 steps: multiplier in _ACCAHI shifted right, multiplicand in _ACCALO
// added into _ACCDLO, the product shifted down through _ACCDLO:_ACCBHI; the counter in
// _ACCBLO. Returns the low byte of the product.
void WriteMul8(LibraryText& t)
{
    const std::string loop = t.newLabel();
    t.begin("_MUL8");
    t.op("MOVWF", "_ACCAHI");
    t.pop();
    t.op("MOVWF", "_ACCALO");
    t.op("CLRF", "_ACCDLO");
    t.op("CLRF", "_ACCBHI");
    t.op("MOVLW", "008h");
    t.op("MOVWF", "_ACCBLO");
    t.label(loop);
    t.op("MOVF", "_ACCALO, w");
    t.op("RRF", "_ACCAHI");
    t.op("BTFSC", "03h, 0");
    t.op("ADDWF", "_ACCDLO");
    t.op("RRF", "_ACCDLO");
    t.op("RRF", "_ACCBHI");
    t.loopWhileDec("_ACCBLO", loop);
    t.op("MOVF", "_ACCBHI, w");
    t.op("RETURN");
    t.end();
}

// Restoring division over 8 steps: the dividend in _ACCALO shifted left into the remainder
// _ACCAHI (its ninth bit in the carry), the divisor in _ACCBLO subtracted when it fits, the
// quotient bits shifted into _ACCALO; the counter in _ACCBHI. Returns the quotient in W and
// leaves the remainder in _ACCAHI. A divisor of 0 gives the quotient 0FFh and the dividend as
// remainder.
void WriteDiv8(LibraryText& t)
{
    const std::string loop = t.newLabel();
    const std::string fits = t.newLabel();
    const std::string next = t.newLabel();
    t.begin("_DIV8");
    t.op("MOVWF", "_ACCBLO");
    t.pop();
    t.op("MOVWF", "_ACCALO");
    t.op("CLRF", "_ACCAHI");
    t.op("MOVLW", "008h");
    t.op("MOVWF", "_ACCBHI");
    t.label(loop);
    t.op("BCF", "03h, 0");
    t.op("RLF", "_ACCALO");
    t.op("RLF", "_ACCAHI");
    t.testAndJump("BTFSC", "03h, 0", fits);
    t.op("MOVF", "_ACCBLO, w");
    t.op("SUBWF", "_ACCAHI, w");
    t.testAndJump("BTFSS", "03h, 0", next);
    t.label(fits);
    t.op("MOVF", "_ACCBLO, w");
    t.op("SUBWF", "_ACCAHI");
    t.op("BSF", "_ACCALO, 0");
    t.label(next);
    t.loopWhileDec("_ACCBHI", loop);
    t.op("MOVF", "_ACCALO, w");
    t.op("RETURN");
    t.end();
}

} // namespace lumex
