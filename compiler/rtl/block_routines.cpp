// _BLOCKFILL8, _BLOCKCOPY8 and _HexToStr8: the routines that point FSR away from the stack.
// Each saves FSR in _ACCAHI and runs with interrupts off until FSR is back.
#include "compiler/rtl/library_routines.h"
#include "compiler/rtl/library_text.h"

namespace lumex {

namespace {

void saveFsr(LibraryText& t)
{
    t.op("MOVF", "_STKPTR, w");
    t.op("MOVWF", "_ACCAHI");
}

void restoreFsr(LibraryText& t)
{
    t.op("MOVF", "_ACCAHI, w");
    t.op("MOVWF", "_STKPTR");
}

} // namespace

// Start address in _ACCBHI, byte count in _ACCBLO, fill value in _ACCCHI. A count of 0
// leaves the memory alone and still restores FSR and the interrupts.
void WriteBlockFill8(LibraryText& t)
{
    const std::string loop = t.newLabel();
    const std::string done = t.newLabel();
    t.begin("_BLOCKFILL8");
    t.intsOff();
    saveFsr(t);
    t.op("MOVF", "_ACCBHI, w");
    t.op("MOVWF", "_STKPTR");
    t.op("MOVF", "_ACCBLO, f");
    t.testAndJump("BTFSC", "03h, 2", done);
    t.label(loop);
    t.op("MOVF", "_ACCCHI, w");
    t.op("MOVWF", "_STACK");
    t.op("INCF", "_STKPTR");
    t.loopWhileDec("_ACCBLO", loop);
    t.label(done);
    restoreFsr(t);
    t.intsRestore();
    t.op("RETURN");
    t.end();
}

// Count in W (kept in _ACCCHI), source address in _ACCBLO, destination in _ACCBHI; a count
// of 0 copies nothing.
void WriteBlockCopy8(LibraryText& t)
{
    const std::string loop = t.newLabel();
    const std::string done = t.newLabel();
    t.begin("_BLOCKCOPY8");
    t.op("MOVWF", "_ACCCHI");
    t.intsOff();
    saveFsr(t);
    t.op("MOVF", "_ACCCHI, f");
    t.testAndJump("BTFSC", "03h, 2", done);
    t.label(loop);
    t.op("MOVF", "_ACCBLO, w");
    t.op("MOVWF", "_STKPTR");
    t.op("MOVF", "_STACK, w");
    t.op("MOVWF", "_ACCALO");
    t.op("MOVF", "_ACCBHI, w");
    t.op("MOVWF", "_STKPTR");
    t.op("MOVF", "_ACCALO, w");
    t.op("MOVWF", "_STACK");
    t.op("INCF", "_ACCBLO");
    t.op("INCF", "_ACCBHI");
    t.loopWhileDec("_ACCCHI", loop);
    t.label(done);
    restoreFsr(t);
    t.intsRestore();
    t.op("RETURN");
    t.end();
}

namespace {

// The nibble in the low half of W becomes its character (30h + n up to 9, 37h + n above)
// and is stored at the pointer in _ACCBHI when the pointer does not lie beyond the bound in
// _ACCDLO; a stored character advances the pointer.
void hexDigit(LibraryText& t)
{
    const std::string skip = t.newLabel();
    t.op("ANDLW", "0Fh");
    t.op("MOVWF", "_ACCBLO");
    t.op("SUBLW", "09h");
    t.op("MOVLW", "30h");
    t.op("BTFSS", "03h, 0");
    t.op("MOVLW", "37h");
    t.op("ADDWF", "_ACCBLO");
    t.op("MOVF", "_ACCBHI, w");
    t.op("SUBWF", "_ACCDLO, w");
    t.testAndJump("BTFSS", "03h, 0", skip);
    t.op("MOVF", "_ACCBHI, w");
    t.op("MOVWF", "_STKPTR");
    t.op("MOVF", "_ACCBLO, w");
    t.op("MOVWF", "_STACK");
    t.op("INCF", "_ACCBHI");
    t.label(skip);
}

} // namespace

// The byte on the stack top (popped), the write pointer below it, the last permitted address
// in _ACCDLO; _ACCDHI is left alone (the word conversion keeps its low byte there).
void WriteHexToStr8(LibraryText& t)
{
    t.begin("_HexToStr8");
    t.comment("; == convert byte to hex-string ==");
    t.intsOff();
    t.pop();
    t.op("MOVWF", "_ACCALO");
    t.op("MOVF", "_STACK, w");
    t.op("MOVWF", "_ACCBHI");
    saveFsr(t);
    t.op("SWAPF", "_ACCALO, w");
    hexDigit(t);
    t.op("MOVF", "_ACCALO, w");
    hexDigit(t);
    restoreFsr(t);
    t.op("MOVF", "_ACCBHI, w");
    t.op("MOVWF", "_STACK");
    t.intsRestore();
    t.op("RETURN");
    t.end();
}

} // namespace lumex
