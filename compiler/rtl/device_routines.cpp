// SOUND, the debounced switch port (INP_STABLE, INP_RAISE), GETADC and the serial port
// (SERINP, SERSTAT, SEROUT, with or without the interrupt-driven buffers).
#include "compiler/rtl/library_config.h"
#include "compiler/rtl/library_routines.h"
#include "compiler/rtl/library_text.h"

#include "compiler/emit/asm_text.h"

#include <string>
#include <string_view>

namespace lumex {

namespace {

// A 16-bit count-down of hi:lo passes whose counts were incremented once beforehand: jumps
// to `body` while passes remain, falls through when done.
void countDown(LibraryText& t, std::string_view hi, std::string_view lo, std::string_view body)
{
    t.loopWhileDec(lo, body);
    t.loopWhileDec(hi, body);
}

// Waits the half-period _ACCCHI:_ACCCLO (incremented once) counted down in _ACCDHI:_ACCDLO.
void halfPeriod(LibraryText& t)
{
    const std::string loop = t.newLabel();
    const std::string body = t.newLabel();
    t.op("MOVF", "_ACCCHI, w");
    t.op("MOVWF", "_ACCDHI");
    t.op("MOVF", "_ACCCLO, w");
    t.op("MOVWF", "_ACCDLO");
    t.jump(loop);
    t.label(body);
    if (t.config().WatchdogOn)
        t.op("CLRWDT");
    else
        t.op("NOP");
    t.label(loop);
    countDown(t, "_ACCDHI", "_ACCDLO", body);
}

// The pin of the mask in _ACCALO changed through FSR at the port address in _ACCAHI, with
// interrupts off (FSR saved in the finished counter _ACCDLO).
void changePin(LibraryText& t, bool set)
{
    t.intsOff();
    t.op("MOVF", "_STKPTR, w");
    t.op("MOVWF", "_ACCDLO");
    t.op("MOVF", "_ACCAHI, w");
    t.op("MOVWF", "_STKPTR");
    if (set) {
        t.op("COMF", "_ACCALO, w");
        t.op("IORWF", "_STACK");
    } else {
        t.op("MOVF", "_ACCALO, w");
        t.op("ANDWF", "_STACK");
    }
    t.op("MOVF", "_ACCDLO, w");
    t.op("MOVWF", "_STKPTR");
    t.intsRestore();
}

} // namespace

// Five bytes popped: period count low and high, half-period low and high, pin number; the
// port address in _ACCAHI. The pin mask (one 0 bit) lives in _ACCALO.
void WriteSound(LibraryText& t)
{
    constexpr std::string_view cells[] = {"_ACCBLO", "_ACCBHI", "_ACCCLO", "_ACCCHI"};
    const std::string maskLoop = t.newLabel();
    const std::string maskDone = t.newLabel();
    const std::string period = t.newLabel();
    const std::string next = t.newLabel();
    t.begin("SOUND");
    for (std::string_view cell : cells) {
        t.pop();
        t.op("MOVWF", cell);
        t.op("INCF", cell);
    }
    t.pop();
    t.op("ANDLW", "07h");
    t.op("MOVWF", "_ACCDLO");
    t.op("MOVLW", "0FFh");
    t.op("MOVWF", "_ACCALO");
    t.op("BCF", "03h, 0");
    t.op("RLF", "_ACCALO");
    t.op("MOVF", "_ACCDLO, f");
    t.testAndJump("BTFSC", "03h, 2", maskDone);
    t.label(maskLoop);
    t.op("RLF", "_ACCALO");
    t.loopWhileDec("_ACCDLO", maskLoop);
    t.label(maskDone);
    t.jump(next);
    t.label(period);
    halfPeriod(t);
    changePin(t, true);
    halfPeriod(t);
    changePin(t, false);
    t.label(next);
    countDown(t, "_ACCBHI", "_ACCBLO", period);
    t.op("retlw", "0");
    t.end();
}

namespace {

// mask = 1 shifted left by (the stack byte AND 7) into _ACCALO; the argument is dropped.
void bitMask(LibraryText& t)
{
    const std::string loop = t.newLabel();
    const std::string done = t.newLabel();
    t.op("MOVF", "_STACK, w");
    t.op("ANDLW", "07h");
    t.op("MOVWF", "_ACCAHI");
    t.op("MOVLW", "01h");
    t.op("MOVWF", "_ACCALO");
    t.op("MOVF", "_ACCAHI, f");
    t.testAndJump("BTFSC", "03h, 2", done);
    t.label(loop);
    t.op("BCF", "03h, 0");
    t.op("RLF", "_ACCALO");
    t.loopWhileDec("_ACCAHI", loop);
    t.label(done);
    t.comment("; == corr stackptr ==");
    t.op("INCF", "_STKPTR");
}

} // namespace

void WriteSwitchRoutines(LibraryText& t)
{
    // INP_STABLE: 0FFh when the debounced switch bit is set.
    t.begin("INP_STABLE");
    bitMask(t);
    t.op("MOVF", "_ACCALO, w");
    t.op("ANDWF", "PORT_STABLE, w");
    t.op("BTFSC", "03h, 2");
    t.op("RETLW", "0");
    t.op("RETLW", "0FFh");
    t.end();

    // INP_RAISE: 0FFh when the switch went to 1 since the last call; the event is consumed
    // (interrupts off, because the tick service sets the bits).
    t.begin("INP_RAISE");
    bitMask(t);
    t.intsOff();
    t.op("MOVF", "_ACCALO, w");
    t.op("ANDWF", "_ChangeP, w");
    t.op("MOVWF", "_ACCAHI");
    t.op("COMF", "_ACCALO, w");
    t.op("ANDWF", "_ChangeP");
    t.intsRestore();
    t.op("MOVF", "_ACCAHI, f");
    t.op("BTFSC", "03h, 2");
    t.op("RETLW", "0");
    t.op("RETLW", "0FFh");
    t.end();
}

// GETADC(n): the cell _ADCCHANn (the cells lie at falling addresses from _ADCCHAN1); a channel
// of 0 or above the number scanned reads nothing and returns 0.
void WriteGetAdc(LibraryText& t)
{
    const std::string outside = t.newLabel();
    t.begin("GETADC");
    t.op("MOVF", "_STACK, w");
    t.testAndJump("BTFSC", "03h, 2", outside);
    t.op("SUBLW", AsmHex(t.config().AdcPort, 3));
    t.testAndJump("BTFSS", "03h, 0", outside);
    t.op("MOVF", "_STACK, w");
    t.op("SUBLW", "_ADCCHAN1+1");
    t.comment("; == corr stackptr ==");
    t.op("INCF", "_STKPTR");
    t.comment("; == var^ ind ==");
    t.intsOff();
    t.op("MOVWF", "_ACCALO");
    t.op("MOVF", "_STKPTR, w");
    t.op("MOVWF", "_ACCAHI");
    t.op("MOVF", "_ACCALO, w");
    t.op("MOVWF", "_STKPTR");
    t.op("MOVF", "_STACK, w");
    t.op("MOVWF", "_ACCALO");
    t.op("MOVF", "_ACCAHI, w");
    t.op("MOVWF", "_STKPTR");
    t.intsRestore();
    t.op("MOVF", "_ACCALO, w");
    t.op("RETURN");
    t.label(outside);
    t.comment("; == corr stackptr ==");
    t.op("INCF", "_STKPTR");
    t.op("RETLW", "0");
    t.end();
}

namespace {

// Advances a buffer pointer cell by one with the wrap from base + size back to base.
void advance(LibraryText& t, std::string_view pointer, std::string_view base, int32_t size)
{
    const std::string wrap = t.newLabel();
    const std::string store = t.newLabel();
    const std::string end = std::string(base) + " + " + std::to_string(size);
    t.op("incf", std::string(pointer) + ", w");
    t.op("sublw", end);
    t.testAndJump("BTFSC", "03h, 2", wrap);
    t.op("sublw", end);
    t.jump(store);
    t.label(wrap);
    t.op("movlw", base);
    t.label(store);
    t.op("movwf", pointer);
}

// Moves the byte at the pointer cell into _ACCALO (load) or _ACCALO to it (store) through
// FSR; the caller has switched interrupts off.
void throughFsr(LibraryText& t, std::string_view pointer, bool load)
{
    t.op("MOVF", "_STKPTR, w");
    t.op("MOVWF", "_ACCAHI");
    t.op("MOVF", std::string(pointer) + ", w");
    t.op("MOVWF", "_STKPTR");
    if (load) {
        t.op("MOVF", "_STACK, w");
        t.op("MOVWF", "_ACCALO");
    } else {
        t.op("MOVF", "_ACCALO, w");
        t.op("MOVWF", "_STACK");
    }
    t.op("MOVF", "_ACCAHI, w");
    t.op("MOVWF", "_STKPTR");
}

} // namespace

void WriteSerialRoutines(LibraryText& t)
{
    const int32_t rx = t.config().RxBuff;
    const int32_t tx = t.config().TxBuff;

    // SERINP: waits for a received byte and returns it.
    t.begin("SERINP");
    t.clearWatchdog();
    if (rx > 0) {
        t.op("MOVF", "_RXINP, w");
        t.op("XORWF", "_RXOUTP, w");
        t.testAndJump("BTFSC", "03h, 2", "SERINP");
        t.intsOff();
        throughFsr(t, "_RXOUTP", true);
        advance(t, "_RXOUTP", "_RXBUFF1", rx);
        t.intsRestore();
        t.op("MOVF", "_ACCALO, w");
    } else {
        t.testAndJump("BTFSS", "0Ch, 5", "SERINP");
        t.op("MOVF", "1Ah, w");
    }
    t.op("RETURN");
    t.end();

    // SERSTAT: 0FFh when a received byte is waiting.
    t.begin("SERSTAT");
    if (rx > 0) {
        t.op("MOVF", "_RXINP, w");
        t.op("XORWF", "_RXOUTP, w");
        t.op("BTFSC", "03h, 2");
        t.op("RETLW", "0");
        t.op("RETLW", "0FFh");
    } else {
        t.op("BTFSC", "0Ch, 5");
        t.op("RETLW", "0FFh");
        t.op("RETLW", "0");
    }
    t.end();

    // SEROUT: the byte on the stack, sent at once or queued for the transmit interrupt.
    t.begin("SEROUT");
    t.clearWatchdog();
    if (tx > 0) {
        // Only the transmit interrupt empties the buffer: with interrupts off (never enabled,
        // disabled, or inside the interrupt service) the bytes still queued go out first,
        // then this one, each as soon as the transmitter takes it.
        const std::string queue = t.newLabel(), drain = t.newLabel(), direct = t.newLabel();
        t.testAndJump("BTFSC", "0Bh, 7", queue);
        t.label(drain);
        t.clearWatchdog();
        t.op("MOVF", "_TXCOUNT, w");
        t.testAndJump("BTFSC", "03h, 2", direct);
        t.testAndJump("BTFSS", "0Ch, 4", drain);
        throughFsr(t, "_TXOUTP", true);
        t.op("MOVF", "_ACCALO, w");
        t.op("MOVWF", "19h");
        t.op("DECF", "_TXCOUNT");
        advance(t, "_TXOUTP", "_TXBUFF1", tx);
        t.jump(drain);
        t.label(direct);
        t.testAndJump("BTFSS", "0Ch, 4", drain);
        t.pop();
        t.op("MOVWF", "19h");
        t.op("RETURN");
        t.label(queue);
        t.op("MOVF", "_TXCOUNT, w");
        t.op("XORLW", std::to_string(tx));
        t.testAndJump("BTFSC", "03h, 2", "SEROUT");
        t.pop();
        t.op("MOVWF", "_ACCALO");
        t.intsOff();
        throughFsr(t, "_TXINP", false);
        t.op("INCF", "_TXCOUNT");
        advance(t, "_TXINP", "_TXBUFF1", tx);
        t.op("bsf", "3, 5              ; Bank 1");
        t.op("bsf", "0Ch, 4");
        t.bank0();
    } else {
        t.testAndJump("BTFSS", "0Ch, 4", "SEROUT");
        t.pop();
        t.op("MOVWF", "19h");
    }
    t.op("RETURN");
    t.end();
}

} // namespace lumex
