// SOUND, the debounced switch port (INP_STABLE, INP_RAISE), GETADC and the serial port
// (SERINP, SERSTAT, SEROUT, with or without the interrupt-driven buffers).
#include "compiler/rtl/library_config.h"
#include "compiler/rtl/library_context.h"
#include "compiler/rtl/library_routines.h"

#include "compiler/emit/asm_text.h"

#include <string>
#include <string_view>

namespace lumex {

namespace {

// A 16-bit count-down of hi:lo passes whose counts were incremented once beforehand: jumps
// to `body` while passes remain, falls through when done.
void countDown(LibraryContext &t, std::string_view hi, std::string_view lo, std::string_view body)
{
    t.loopWhileDec(lo, body);
    t.loopWhileDec(hi, body);
}

// Waits the half-period _ACCCHI:_ACCCLO (incremented once) counted down in _ACCDHI:_ACCDLO.
void halfPeriod(LibraryContext &t)
{
    const std::string loop = t.out.NewLocalLabel();
    const std::string body = t.out.NewLocalLabel();
    t.out.EmitMove("_ACCCHI", "_ACCDHI");
    t.out.EmitMove("_ACCCLO", "_ACCDLO");
    t.out.EmitJump(loop);
    t.out.EmitLabel(body, false);
    if (t.config.WatchdogOn)
        t.out.EmitOp("CLRWDT");
    else
        t.out.EmitOp("NOP");
    t.out.EmitLabel(loop, false);
    countDown(t, "_ACCDHI", "_ACCDLO", body);
}

// The pin of the mask in _ACCALO changed through FSR at the port address in _ACCAHI, with
// interrupts off (FSR saved in the finished counter _ACCDLO).
void changePin(LibraryContext &t, bool set)
{
    t.out.EmitIntsOff();
    t.out.EmitMove("_STKPTR", "_ACCDLO");
    t.out.EmitMove("_ACCAHI", "_STKPTR");
    if (set) {
        t.out.EmitOp("COMF", "_ACCALO, w");
        t.out.EmitOp("IORWF", stackCell);
    } else {
        t.out.EmitOp("MOVF", "_ACCALO, w");
        t.out.EmitOp("ANDWF", stackCell);
    }
    t.out.EmitMove("_ACCDLO", "_STKPTR");
    t.out.EmitIntsRestore();
}

} // namespace

// Five bytes popped: period count low and high, half-period low and high, pin number; the
// port address in _ACCAHI. The pin mask (one 0 bit) lives in _ACCALO.
void WriteSound(LibraryContext &t)
{
    constexpr std::string_view cells[] = {"_ACCBLO", "_ACCBHI", "_ACCCLO", "_ACCCHI"};
    const std::string maskLoop = t.out.NewLocalLabel();
    const std::string maskDone = t.out.NewLocalLabel();
    const std::string period = t.out.NewLocalLabel();
    const std::string next = t.out.NewLocalLabel();
    t.begin("SOUND");
    for (std::string_view cell : cells) {
        t.out.EmitPopW();
        t.out.EmitOp("MOVWF", cell);
        t.out.EmitOp("INCF", cell);
    }
    t.out.EmitPopW();
    t.out.EmitOp("ANDLW", "07h");
    t.out.EmitOp("MOVWF", "_ACCDLO");
    t.out.EmitOp("MOVLW", "0FFh");
    t.out.EmitOp("MOVWF", "_ACCALO");
    t.out.EmitOp("BCF", statusC);
    t.out.EmitOp("RLF", "_ACCALO");
    t.out.EmitOp("MOVF", "_ACCDLO, f");
    t.out.EmitSkipJump("BTFSC", statusZ, maskDone);
    t.out.EmitLabel(maskLoop, false);
    t.out.EmitOp("RLF", "_ACCALO");
    t.loopWhileDec("_ACCDLO", maskLoop);
    t.out.EmitLabel(maskDone, false);
    t.out.EmitJump(next);
    t.out.EmitLabel(period, false);
    halfPeriod(t);
    changePin(t, true);
    halfPeriod(t);
    changePin(t, false);
    t.out.EmitLabel(next, false);
    countDown(t, "_ACCBHI", "_ACCBLO", period);
    t.out.EmitOp("retlw", "0");
    t.end();
}

namespace {

// mask = 1 shifted left by (the stack byte AND 7) into _ACCALO; the argument is dropped.
void bitMask(LibraryContext &t)
{
    const std::string loop = t.out.NewLocalLabel();
    const std::string done = t.out.NewLocalLabel();
    t.out.EmitOp("MOVF", stackToW);
    t.out.EmitOp("ANDLW", "07h");
    t.out.EmitOp("MOVWF", "_ACCAHI");
    t.out.EmitOp("MOVLW", "01h");
    t.out.EmitOp("MOVWF", "_ACCALO");
    t.out.EmitOp("MOVF", "_ACCAHI, f");
    t.out.EmitSkipJump("BTFSC", statusZ, done);
    t.out.EmitLabel(loop, false);
    t.out.EmitOp("BCF", statusC);
    t.out.EmitOp("RLF", "_ACCALO");
    t.loopWhileDec("_ACCAHI", loop);
    t.out.EmitLabel(done, false);
    t.out.AsmLine("; == corr stackptr ==");
    t.out.EmitOp("INCF", "_STKPTR");
}

} // namespace

void WriteSwitchRoutines(LibraryContext &t)
{
    // INP_STABLE: 0FFh when the debounced switch bit is set.
    t.begin("INP_STABLE");
    bitMask(t);
    t.out.EmitOp("MOVF", "_ACCALO, w");
    t.out.EmitOp("ANDWF", "PORT_STABLE, w");
    t.out.EmitOp("BTFSC", statusZ);
    t.out.EmitOp("RETLW", "0");
    t.out.EmitOp("RETLW", "0FFh");
    t.end();

    // INP_RAISE: 0FFh when the switch went to 1 since the last call; the event is consumed
    // (interrupts off, because the tick service sets the bits).
    t.begin("INP_RAISE");
    bitMask(t);
    t.out.EmitIntsOff();
    t.out.EmitOp("MOVF", "_ACCALO, w");
    t.out.EmitOp("ANDWF", "_ChangeP, w");
    t.out.EmitOp("MOVWF", "_ACCAHI");
    t.out.EmitOp("COMF", "_ACCALO, w");
    t.out.EmitOp("ANDWF", "_ChangeP");
    t.out.EmitIntsRestore();
    t.out.EmitOp("MOVF", "_ACCAHI, f");
    t.out.EmitOp("BTFSC", statusZ);
    t.out.EmitOp("RETLW", "0");
    t.out.EmitOp("RETLW", "0FFh");
    t.end();
}

// GETADC(n): the cell _ADCCHANn (the cells lie at falling addresses from _ADCCHAN1); a channel
// of 0 or above the number scanned reads nothing and returns 0.
void WriteGetAdc(LibraryContext &t)
{
    const std::string outside = t.out.NewLocalLabel();
    t.begin("GETADC");
    t.out.EmitOp("MOVF", stackToW);
    t.out.EmitSkipJump("BTFSC", statusZ, outside);
    t.out.EmitOp("SUBLW", AsmHex(t.config.AdcPort, 3));
    t.out.EmitSkipJump("BTFSS", statusC, outside);
    t.out.EmitOp("MOVF", stackToW);
    t.out.EmitOp("SUBLW", "_ADCCHAN1+1");
    t.out.AsmLine("; == corr stackptr ==");
    t.out.EmitOp("INCF", "_STKPTR");
    t.out.AsmLine("; == var^ ind ==");
    t.out.EmitIntsOff();
    t.out.EmitOp("MOVWF", "_ACCALO");
    t.out.EmitMove("_STKPTR", "_ACCAHI");
    t.out.EmitMove("_ACCALO", "_STKPTR");
    t.out.EmitMove(stackCell, "_ACCALO");
    t.out.EmitMove("_ACCAHI", "_STKPTR");
    t.out.EmitIntsRestore();
    t.out.EmitOp("MOVF", "_ACCALO, w");
    t.out.EmitOp("RETURN");
    t.out.EmitLabel(outside, false);
    t.out.AsmLine("; == corr stackptr ==");
    t.out.EmitOp("INCF", "_STKPTR");
    t.out.EmitOp("RETLW", "0");
    t.end();
}

namespace {

// Advances a buffer pointer cell by one with the wrap from base + size back to base.
void advance(LibraryContext &t, std::string_view pointer, std::string_view base, int32_t size)
{
    const std::string wrap = t.out.NewLocalLabel();
    const std::string store = t.out.NewLocalLabel();
    const std::string end = std::string(base) + " + " + std::to_string(size);
    t.out.EmitOp("incf", std::string(pointer) + ", w");
    t.out.EmitOp("sublw", end);
    t.out.EmitSkipJump("BTFSC", statusZ, wrap);
    t.out.EmitOp("sublw", end);
    t.out.EmitJump(store);
    t.out.EmitLabel(wrap, false);
    t.out.EmitOp("movlw", base);
    t.out.EmitLabel(store, false);
    t.out.EmitOp("movwf", pointer);
}

// Moves the byte at the pointer cell into _ACCALO (load) or _ACCALO to it (store) through
// FSR; the caller has switched interrupts off.
void throughFsr(LibraryContext &t, std::string_view pointer, bool load)
{
    t.out.EmitMove("_STKPTR", "_ACCAHI");
    t.out.EmitMove(pointer, "_STKPTR");
    if (load) {
        t.out.EmitMove(stackCell, "_ACCALO");
    } else {
        t.out.EmitMove("_ACCALO", stackCell);
    }
    t.out.EmitMove("_ACCAHI", "_STKPTR");
}

} // namespace

void WriteSerialRoutines(LibraryContext &t)
{
    const int32_t rx = t.config.RxBuff;
    const int32_t tx = t.config.TxBuff;

    // SERINP: waits for a received byte and returns it.
    t.begin("SERINP");
    t.clearWatchdog();
    if (rx > 0) {
        t.out.EmitOp("MOVF", "_RXINP, w");
        t.out.EmitOp("XORWF", "_RXOUTP, w");
        t.out.EmitSkipJump("BTFSC", statusZ, "SERINP");
        t.out.EmitIntsOff();
        throughFsr(t, "_RXOUTP", true);
        advance(t, "_RXOUTP", "_RXBUFF1", rx);
        t.out.EmitIntsRestore();
        t.out.EmitOp("MOVF", "_ACCALO, w");
    } else {
        t.out.EmitSkipJump("BTFSS", "0Ch, 5", "SERINP");
        t.out.EmitOp("MOVF", "1Ah, w");
    }
    t.out.EmitOp("RETURN");
    t.end();

    // SERSTAT: 0FFh when a received byte is waiting.
    t.begin("SERSTAT");
    if (rx > 0) {
        t.out.EmitOp("MOVF", "_RXINP, w");
        t.out.EmitOp("XORWF", "_RXOUTP, w");
        t.out.EmitOp("BTFSC", statusZ);
        t.out.EmitOp("RETLW", "0");
        t.out.EmitOp("RETLW", "0FFh");
    } else {
        t.out.EmitOp("BTFSC", "0Ch, 5");
        t.out.EmitOp("RETLW", "0FFh");
        t.out.EmitOp("RETLW", "0");
    }
    t.end();

    // SEROUT: the byte on the stack, sent at once or queued for the transmit interrupt.
    t.begin("SEROUT");
    t.clearWatchdog();
    if (tx > 0) {
        // Only the transmit interrupt empties the buffer: with interrupts off (never enabled,
        // disabled, or inside the interrupt service) the bytes still queued go out first,
        // then this one, each as soon as the transmitter takes it.
        const std::string queue = t.out.NewLocalLabel(), drain = t.out.NewLocalLabel(),
                          direct = t.out.NewLocalLabel();
        t.out.EmitSkipJump("BTFSC", intconGIE, queue);
        t.out.EmitLabel(drain, false);
        t.clearWatchdog();
        t.out.EmitOp("MOVF", "_TXCOUNT, w");
        t.out.EmitSkipJump("BTFSC", statusZ, direct);
        t.out.EmitSkipJump("BTFSS", "0Ch, 4", drain);
        throughFsr(t, "_TXOUTP", true);
        t.out.EmitMove("_ACCALO", "19h");
        t.out.EmitOp("DECF", "_TXCOUNT");
        advance(t, "_TXOUTP", "_TXBUFF1", tx);
        t.out.EmitJump(drain);
        t.out.EmitLabel(direct, false);
        t.out.EmitSkipJump("BTFSS", "0Ch, 4", drain);
        t.out.EmitPopW();
        t.out.EmitOp("MOVWF", "19h");
        t.out.EmitOp("RETURN");
        t.out.EmitLabel(queue, false);
        t.out.EmitOp("MOVF", "_TXCOUNT, w");
        t.out.EmitOp("XORLW", std::to_string(tx));
        t.out.EmitSkipJump("BTFSC", statusZ, "SEROUT");
        t.out.EmitPopW();
        t.out.EmitOp("MOVWF", "_ACCALO");
        t.out.EmitIntsOff();
        throughFsr(t, "_TXINP", false);
        t.out.EmitOp("INCF", "_TXCOUNT");
        advance(t, "_TXINP", "_TXBUFF1", tx);
        t.out.EmitSelectBank1();
        t.out.EmitOp("bsf", "0Ch, 4");
        t.out.EmitSelectBank0();
        t.out.EmitIntsRestore();
    } else {
        t.out.EmitSkipJump("BTFSS", "0Ch, 4", "SEROUT");
        t.out.EmitPopW();
        t.out.EmitOp("MOVWF", "19h");
    }
    t.out.EmitOp("RETURN");
    t.end();
}

} // namespace lumex
