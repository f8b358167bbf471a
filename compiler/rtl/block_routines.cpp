// _BLOCKFILL8, _BLOCKCOPY8 and _HexToStr8: the routines that point FSR away from the stack.
// Each saves FSR in _ACCAHI and runs with interrupts off until FSR is back.
#include "compiler/rtl/library_context.h"
#include "compiler/rtl/library_routines.h"

namespace lumex {

namespace {

void saveFsr(LibraryContext &t) { t.out.EmitMove("_STKPTR", "_ACCAHI"); }

void restoreFsr(LibraryContext &t) { t.out.EmitMove("_ACCAHI", "_STKPTR"); }

} // namespace

// Start address in _ACCBHI, byte count in _ACCBLO, fill value in _ACCCHI. A count of 0
// leaves the memory alone and still restores FSR and the interrupts.
void WriteBlockFill8(LibraryContext &t)
{
    const std::string loop = t.out.NewLocalLabel();
    const std::string done = t.out.NewLocalLabel();
    t.begin("_BLOCKFILL8");
    t.out.EmitIntsOff();
    saveFsr(t);
    t.out.EmitMove("_ACCBHI", "_STKPTR");
    t.out.EmitOp("MOVF", "_ACCBLO, f");
    t.out.EmitSkipJump("BTFSC", statusZ, done);
    t.out.EmitLabel(loop, false);
    t.out.EmitMove("_ACCCHI", stackCell);
    t.out.EmitOp("INCF", "_STKPTR");
    t.loopWhileDec("_ACCBLO", loop);
    t.out.EmitLabel(done, false);
    restoreFsr(t);
    t.out.EmitIntsRestore();
    t.out.EmitOp("RETURN");
    t.end();
}

// Count in W (kept in _ACCCHI), source address in _ACCBLO, destination in _ACCBHI; a count
// of 0 copies nothing.
void WriteBlockCopy8(LibraryContext &t)
{
    const std::string loop = t.out.NewLocalLabel();
    const std::string done = t.out.NewLocalLabel();
    t.begin("_BLOCKCOPY8");
    t.out.EmitOp("MOVWF", "_ACCCHI");
    t.out.EmitIntsOff();
    saveFsr(t);
    t.out.EmitOp("MOVF", "_ACCCHI, f");
    t.out.EmitSkipJump("BTFSC", statusZ, done);
    t.out.EmitLabel(loop, false);
    t.out.EmitMove("_ACCBLO", "_STKPTR");
    t.out.EmitMove(stackCell, "_ACCALO");
    t.out.EmitMove("_ACCBHI", "_STKPTR");
    t.out.EmitMove("_ACCALO", stackCell);
    t.out.EmitOp("INCF", "_ACCBLO");
    t.out.EmitOp("INCF", "_ACCBHI");
    t.loopWhileDec("_ACCCHI", loop);
    t.out.EmitLabel(done, false);
    restoreFsr(t);
    t.out.EmitIntsRestore();
    t.out.EmitOp("RETURN");
    t.end();
}

namespace {

// The nibble in the low half of W becomes its character (30h + n up to 9, 37h + n above)
// and is stored at the pointer in _ACCBHI when the pointer does not lie beyond the bound in
// _ACCDLO; a stored character advances the pointer.
void hexDigit(LibraryContext &t)
{
    const std::string skip = t.out.NewLocalLabel();
    t.out.EmitOp("ANDLW", "0Fh");
    t.out.EmitOp("MOVWF", "_ACCBLO");
    t.out.EmitOp("SUBLW", "09h");
    t.out.EmitOp("MOVLW", "30h");
    t.out.EmitOp("BTFSS", statusC);
    t.out.EmitOp("MOVLW", "37h");
    t.out.EmitOp("ADDWF", "_ACCBLO");
    t.out.EmitOp("MOVF", "_ACCBHI, w");
    t.out.EmitOp("SUBWF", "_ACCDLO, w");
    t.out.EmitSkipJump("BTFSS", statusC, skip);
    t.out.EmitMove("_ACCBHI", "_STKPTR");
    t.out.EmitMove("_ACCBLO", stackCell);
    t.out.EmitOp("INCF", "_ACCBHI");
    t.out.EmitLabel(skip, false);
}

} // namespace

// The byte on the stack top (popped), the write pointer below it, the last permitted address
// in _ACCDLO; _ACCDHI is left alone (the word conversion keeps its low byte there).
void WriteHexToStr8(LibraryContext &t)
{
    t.begin("_HexToStr8");
    t.out.AsmLine("; == convert byte to hex-string ==");
    t.out.EmitIntsOff();
    t.out.EmitPopW();
    t.out.EmitOp("MOVWF", "_ACCALO");
    t.out.EmitMove(stackCell, "_ACCBHI");
    saveFsr(t);
    t.out.EmitOp("SWAPF", "_ACCALO, w");
    hexDigit(t);
    t.out.EmitOp("MOVF", "_ACCALO, w");
    hexDigit(t);
    restoreFsr(t);
    t.out.EmitMove("_ACCBHI", stackCell);
    t.out.EmitIntsRestore();
    t.out.EmitOp("RETURN");
    t.end();
}

} // namespace lumex
