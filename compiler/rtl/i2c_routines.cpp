// Bit-banged I2C on two pins of one port, open drain: both output latches stay 0, a line is
// pulled low by making its pin an output and released by making it an input. Every change of
// the direction register is a short bank-1 window with interrupts off; pauses, port reads and
// RAM cells are used in bank 0 only.
#include "compiler/rtl/library_config.h"
#include "compiler/rtl/library_routines.h"
#include "compiler/rtl/library_text.h"

#include "compiler/emit/asm_text.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace lumex {

namespace {

enum class Line { Clock, Data };

struct I2cPins {
    std::string port;
    std::string clock;  // "port, bit" operands
    std::string data;
};

I2cPins pins(const LibraryText& t)
{
    const LibraryConfig& c = t.config();
    const std::string port = AsmHex(c.I2cPort, 3);
    return {port, port + ", " + AsmHex(c.I2cClk, 3), port + ", " + AsmHex(c.I2cDat, 3)};
}

// One bank-1 window of line changes: true releases the line, false pulls it low.
void lines(LibraryText& t, std::initializer_list<std::pair<Line, bool>> changes)
{
    const I2cPins p = pins(t);
    t.bank1();
    for (const auto& [line, release] : changes)
        t.op(release ? "BSF" : "BCF", line == Line::Clock ? p.clock : p.data);
    t.bank0();
}

// A bus pause: uDelay with the count 1 above 5 MHz, otherwise `nops` NOPs.
void pause(LibraryText& t, int nops = 5)
{
    if (t.config().ProcClock > 5000000) {
        t.op("MOVLW", "1");
        t.push();
        t.call("uDelay");
        return;
    }
    for (int i = 0; i < nops; ++i)
        t.op("NOP");
}

// After the clock was released: waits until the clock line reads high (a slave may stretch
// it), at most 256 passes counted in _ACCALO, and gives up through _I2Cerr.
void waitClockHigh(LibraryText& t)
{
    const I2cPins p = pins(t);
    const std::string wait = t.newLabel();
    const std::string high = t.newLabel();
    t.op("CLRF", "_ACCALO");
    t.label(wait);
    t.clearWatchdog();
    if (t.config().ProcClock > 5000000) {
        t.op("MOVLW", "1");
        t.push();
        t.call("uDelay");
    }
    t.testAndJump("BTFSC", p.clock, high);
    t.loopWhileDec("_ACCALO", wait);
    t.jump("_I2Cerr");
    t.label(high);
}

} // namespace

void WriteI2cBase(LibraryText& t)
{
    const I2cPins p = pins(t);
    AsmWriter& out = t.out();

    // _I2Cerr: a stop condition after a failure; returns 0 (no acknowledge).
    out.SkipPageBoundary();
    out.EmitLabel("_I2Cerr", true);
    lines(t, {{Line::Data, true}, {Line::Clock, true}});
    pause(t);
    lines(t, {{Line::Clock, false}, {Line::Data, false}, {Line::Clock, true}});
    pause(t);
    lines(t, {{Line::Data, true}});
    pause(t);
    t.op("RETLW", "0");
    t.end();

    // _I2CSTARTB: start condition (data falls while the clock is high).
    t.begin("_I2CSTARTB");
    const int clockBit = t.config().I2cClk & 7;
    const int dataBit = t.config().I2cDat & 7;
    t.op("MOVLW", AsmHex(0xFF & ~((1 << clockBit) | (1 << dataBit)), 3));
    t.op("ANDWF", p.port);
    lines(t, {{Line::Clock, true}, {Line::Data, true}});
    pause(t);
    lines(t, {{Line::Data, false}});
    pause(t);
    t.op("return");
    t.end();

    // _I2CSTOPB: stop condition (data rises while the clock is high).
    t.begin("_I2CSTOPB");
    lines(t, {{Line::Clock, false}, {Line::Data, false}, {Line::Clock, true}});
    pause(t);
    lines(t, {{Line::Data, true}});
    pause(t);
    t.op("return");
    t.end();

    // _I2CSENDBYTE: the byte in _ACCCHI, most significant bit first (bit count in _ACCDHI);
    // returns 0FFh when the slave acknowledged, 0 otherwise.
    {
        const std::string bit = t.newLabel();
        const std::string noAck = t.newLabel();
        t.begin("_I2CSENDBYTE");
        t.op("MOVLW", "8");
        t.op("MOVWF", "_ACCDHI");
        t.label(bit);
        t.op("RLF", "_ACCCHI");
        t.bank1();
        t.op("BCF", p.clock);
        t.op("BCF", p.data);
        t.op("BTFSC", "03h, 0");
        t.op("BSF", p.data);
        t.bank0();
        pause(t);
        lines(t, {{Line::Clock, true}});
        waitClockHigh(t);
        t.loopWhileDec("_ACCDHI", bit);
        lines(t, {{Line::Clock, false}, {Line::Data, true}});
        pause(t);
        lines(t, {{Line::Clock, true}});
        pause(t);
        t.testAndJump("BTFSC", p.data, noAck);
        lines(t, {{Line::Clock, false}});
        t.op("RETLW", "0FFh");
        t.label(noAck);
        lines(t, {{Line::Clock, true}, {Line::Data, true}});
        pause(t);
        t.op("RETLW", "0");
        t.end();
    }

    // _I2CRECVBYTE: _ACCBLO bytes into RAM from the pointer in _ACCDLO (bit count in _ACCCHI,
    // the byte assembled in _ACCDHI); every byte but the last is acknowledged.
    {
        const std::string bit = t.newLabel();
        t.begin("_I2CRECVBYTE");
        t.op("MOVF", "_ACCBLO, f");
        t.op("BTFSC", "03h, 2");
        t.op("RETLW", "0FFh");
        t.op("MOVLW", "8");
        t.op("MOVWF", "_ACCCHI");
        t.op("CLRF", "_ACCDHI");
        t.label(bit);
        lines(t, {{Line::Clock, false}, {Line::Data, true}});
        pause(t, 6);
        lines(t, {{Line::Clock, true}});
        waitClockHigh(t);
        t.op("BCF", "03h, 0");
        t.op("BTFSC", p.data);
        t.op("BSF", "03h, 0");
        t.op("RLF", "_ACCDHI");
        t.loopWhileDec("_ACCCHI", bit);
        t.intsOff();
        t.op("MOVF", "_STKPTR, w");
        t.op("MOVWF", "_ACCAHI");
        t.op("MOVF", "_ACCDLO, w");
        t.op("MOVWF", "_STKPTR");
        t.op("MOVF", "_ACCDHI, w");
        t.op("MOVWF", "_STACK");
        t.op("MOVF", "_ACCAHI, w");
        t.op("MOVWF", "_STKPTR");
        t.intsRestore();
        t.op("INCF", "_ACCDLO");
        t.op("DECF", "_ACCBLO");
        // Acknowledge (data low) unless this was the last byte (Z set by the DECF).
        t.bank1();
        t.op("BCF", p.clock);
        t.op("BSF", p.data);
        t.op("BTFSS", "03h, 2");
        t.op("BCF", p.data);
        t.bank0();
        pause(t, 7);
        lines(t, {{Line::Clock, true}});
        pause(t, 7);
        lines(t, {{Line::Clock, false}, {Line::Data, true}});
        t.jump("_I2CRECVBYTE");
        t.end();
    }
}

namespace {

// Start condition and the address byte in _ACCCHI shifted left with the read/write bit.
void sendAddress(LibraryText& t, bool read)
{
    t.call("_I2CSTARTB");
    t.op(read ? "BSF" : "BCF", "03h, 0");
    t.op("RLF", "_ACCCHI");
    t.call("_I2CSENDBYTE");
}

} // namespace

// I2CSTAT: the device address on the stack (dropped); 0FFh when the device answers.
void WriteI2cStat(LibraryText& t)
{
    t.begin("I2CSTAT");
    t.pop();
    t.op("MOVWF", "_ACCCHI");
    sendAddress(t, false);
    t.op("MOVWF", "_ACCBHI");
    t.call("_I2CSTOPB");
    t.op("MOVF", "_ACCBHI, w");
    t.op("RETURN");
    t.end();
}

// I2CINP: address in _ACCCHI, byte count in _ACCBLO, RAM pointer in _ACCDLO.
void WriteI2cInp(LibraryText& t)
{
    const std::string acknowledged = t.newLabel();
    t.begin("I2CINP");
    sendAddress(t, true);
    t.op("IORLW", "0");
    t.testAndJump("BTFSS", "03h, 2", acknowledged);
    t.call("_I2CSTOPB");
    t.op("retlw", "0");
    t.label(acknowledged);
    t.call("_I2CRECVBYTE");
    t.call("_I2CSTOPB");
    t.op("retlw", "0FFh");
    t.end();
}

// I2COUT: address in _ACCCHI, first byte (register or address) in _ACCCLO, a second address
// byte in _I2CADR when _WAITLCD is set, byte count in _ACCBLO, RAM pointer in _ACCDLO.
void WriteI2cOut(LibraryText& t)
{
    const std::string failed = t.newLabel();
    const std::string data = t.newLabel();
    const std::string nextByte = t.newLabel();
    const std::string done = t.newLabel();
    auto checkAck = [&] {
        t.op("IORLW", "0");
        t.testAndJump("BTFSC", "03h, 2", failed);
    };
    t.begin("I2COUT");
    sendAddress(t, false);
    checkAck();
    t.op("MOVF", "_ACCCLO, w");
    t.op("MOVWF", "_ACCCHI");
    t.call("_I2CSENDBYTE");
    checkAck();
    t.testAndJump("BTFSS", "Flags, _WAITLCD", data);
    t.op("MOVF", "_I2CADR, w");
    t.op("MOVWF", "_ACCCHI");
    t.call("_I2CSENDBYTE");
    checkAck();
    t.label(data);
    t.op("MOVF", "_ACCBLO, f");
    t.testAndJump("BTFSC", "03h, 2", done);
    t.label(nextByte);
    t.intsOff();
    t.op("MOVF", "_STKPTR, w");
    t.op("MOVWF", "_ACCAHI");
    t.op("MOVF", "_ACCDLO, w");
    t.op("MOVWF", "_STKPTR");
    t.op("MOVF", "_STACK, w");
    t.op("MOVWF", "_ACCCHI");
    t.op("MOVF", "_ACCAHI, w");
    t.op("MOVWF", "_STKPTR");
    t.intsRestore();
    t.call("_I2CSENDBYTE");
    checkAck();
    t.op("INCF", "_ACCDLO");
    t.loopWhileDec("_ACCBLO", nextByte);
    t.label(done);
    t.call("_I2CSTOPB");
    t.op("retlw", "0FFh");
    t.label(failed);
    t.call("_I2CSTOPB");
    t.op("retlw", "0");
    t.end();
}

} // namespace lumex
