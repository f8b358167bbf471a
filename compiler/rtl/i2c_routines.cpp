// Bit-banged I2C on two pins of one port, open drain: both output latches stay 0, a line is
// pulled low by making its pin an output and released by making it an input. Every change of
// the direction register is a short bank-1 window with interrupts off; pauses, port reads and
// RAM cells are used in bank 0 only.
#include "compiler/rtl/library_config.h"
#include "compiler/rtl/library_context.h"
#include "compiler/rtl/library_routines.h"

#include "compiler/emit/asm_text.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace lumex {

namespace {

enum class Line { Clock, Data };

struct I2cPins {
    std::string port;
    std::string clock; // "port, bit" operands
    std::string data;
};

I2cPins pins(const LibraryContext &t)
{
    const LibraryConfig &c = t.config;
    const std::string port = AsmHex(c.I2cPort, 3);
    return {port, port + ", " + AsmHex(c.I2cClk, 3), port + ", " + AsmHex(c.I2cDat, 3)};
}

// One bank-1 window of line changes: true releases the line, false pulls it low.
void lines(LibraryContext &t, std::initializer_list<std::pair<Line, bool>> changes)
{
    const I2cPins p = pins(t);
    t.out.EmitIntsOff();
    t.out.EmitSelectBank1();
    for (const auto &[line, release] : changes)
        t.out.EmitOp(release ? "BSF" : "BCF", line == Line::Clock ? p.clock : p.data);
    t.out.EmitSelectBank0();
    t.out.EmitIntsRestore();
}

// A bus pause: uDelay with the count 1 above 5 MHz, otherwise `nops` NOPs.
void pause(LibraryContext &t, int nops = 5)
{
    if (t.config.ProcClock > 5000000) {
        t.out.EmitOp("MOVLW", "1");
        t.out.EmitPushW();
        t.out.EmitCall("uDelay");
        return;
    }
    for (int i = 0; i < nops; ++i)
        t.out.EmitOp("NOP");
}

// After the clock was released: waits until the clock line reads high (a slave may stretch
// it), at most 256 passes counted in _ACCALO, and gives up through _I2Cerr.
void waitClockHigh(LibraryContext &t)
{
    const I2cPins p = pins(t);
    const std::string wait = t.out.NewLocalLabel();
    const std::string high = t.out.NewLocalLabel();
    t.out.EmitOp("CLRF", "_ACCALO");
    t.out.EmitLabel(wait, false);
    t.clearWatchdog();
    if (t.config.ProcClock > 5000000) {
        t.out.EmitOp("MOVLW", "1");
        t.out.EmitPushW();
        t.out.EmitCall("uDelay");
    }
    t.out.EmitSkipJump("BTFSC", p.clock, high);
    t.loopWhileDec("_ACCALO", wait);
    t.out.EmitJump("_I2Cerr");
    t.out.EmitLabel(high, false);
}

} // namespace

void WriteI2cBase(LibraryContext &t)
{
    const I2cPins p = pins(t);

    // _I2Cerr: a stop condition after a failure; returns 0 (no acknowledge).
    t.out.SkipPageBoundary();
    t.out.EmitLabel("_I2Cerr", true);
    lines(t, {{Line::Data, true}, {Line::Clock, true}});
    pause(t);
    lines(t, {{Line::Clock, false}, {Line::Data, false}, {Line::Clock, true}});
    pause(t);
    lines(t, {{Line::Data, true}});
    pause(t);
    t.out.EmitOp("RETLW", "0");
    t.end();

    // _I2CSTARTB: start condition (data falls while the clock is high).
    t.begin("_I2CSTARTB");
    const int clockBit = t.config.I2cClk & 7;
    const int dataBit = t.config.I2cDat & 7;
    t.out.EmitOp("MOVLW", AsmHex(0xFF & ~((1 << clockBit) | (1 << dataBit)), 3));
    t.out.EmitOp("ANDWF", p.port);
    lines(t, {{Line::Clock, true}, {Line::Data, true}});
    pause(t);
    lines(t, {{Line::Data, false}});
    pause(t);
    t.out.EmitOp("return");
    t.end();

    // _I2CSTOPB: stop condition (data rises while the clock is high).
    t.begin("_I2CSTOPB");
    lines(t, {{Line::Clock, false}, {Line::Data, false}, {Line::Clock, true}});
    pause(t);
    lines(t, {{Line::Data, true}});
    pause(t);
    t.out.EmitOp("return");
    t.end();

    // _I2CSENDBYTE: the byte in _ACCCHI, most significant bit first (bit count in _ACCDHI);
    // returns 0FFh when the slave acknowledged, 0 otherwise.
    {
        const std::string bit = t.out.NewLocalLabel();
        const std::string noAck = t.out.NewLocalLabel();
        t.begin("_I2CSENDBYTE");
        t.out.EmitOp("MOVLW", "8");
        t.out.EmitOp("MOVWF", "_ACCDHI");
        t.out.EmitLabel(bit, false);
        t.out.EmitOp("RLF", "_ACCCHI");
        t.out.EmitIntsOff();
        t.out.EmitSelectBank1();
        t.out.EmitOp("BCF", p.clock);
        t.out.EmitOp("BCF", p.data);
        t.out.EmitOp("BTFSC", statusC);
        t.out.EmitOp("BSF", p.data);
        t.out.EmitSelectBank0();
        t.out.EmitIntsRestore();
        pause(t);
        lines(t, {{Line::Clock, true}});
        waitClockHigh(t);
        t.loopWhileDec("_ACCDHI", bit);
        lines(t, {{Line::Clock, false}, {Line::Data, true}});
        pause(t);
        lines(t, {{Line::Clock, true}});
        pause(t);
        t.out.EmitSkipJump("BTFSC", p.data, noAck);
        lines(t, {{Line::Clock, false}});
        t.out.EmitOp("RETLW", "0FFh");
        t.out.EmitLabel(noAck, false);
        lines(t, {{Line::Clock, true}, {Line::Data, true}});
        pause(t);
        t.out.EmitOp("RETLW", "0");
        t.end();
    }

    // _I2CRECVBYTE: _ACCBLO bytes into RAM from the pointer in _ACCDLO (bit count in _ACCCHI,
    // the byte assembled in _ACCDHI); every byte but the last is acknowledged.
    {
        const std::string bit = t.out.NewLocalLabel();
        t.begin("_I2CRECVBYTE");
        t.out.EmitOp("MOVF", "_ACCBLO, f");
        t.out.EmitOp("BTFSC", statusZ);
        t.out.EmitOp("RETLW", "0FFh");
        t.out.EmitOp("MOVLW", "8");
        t.out.EmitOp("MOVWF", "_ACCCHI");
        t.out.EmitOp("CLRF", "_ACCDHI");
        t.out.EmitLabel(bit, false);
        lines(t, {{Line::Clock, false}, {Line::Data, true}});
        pause(t, 6);
        lines(t, {{Line::Clock, true}});
        waitClockHigh(t);
        t.out.EmitOp("BCF", statusC);
        t.out.EmitOp("BTFSC", p.data);
        t.out.EmitOp("BSF", statusC);
        t.out.EmitOp("RLF", "_ACCDHI");
        t.loopWhileDec("_ACCCHI", bit);
        t.out.EmitIntsOff();
        t.out.EmitMove("_STKPTR", "_ACCAHI");
        t.out.EmitMove("_ACCDLO", "_STKPTR");
        t.out.EmitMove("_ACCDHI", stackCell);
        t.out.EmitMove("_ACCAHI", "_STKPTR");
        t.out.EmitIntsRestore();
        t.out.EmitOp("INCF", "_ACCDLO");
        t.out.EmitOp("DECF", "_ACCBLO");
        // Acknowledge (data low) unless this was the last byte (Z set by the DECF).
        t.out.EmitIntsOff();
        t.out.EmitSelectBank1();
        t.out.EmitOp("BCF", p.clock);
        t.out.EmitOp("BSF", p.data);
        t.out.EmitOp("BTFSS", statusZ);
        t.out.EmitOp("BCF", p.data);
        t.out.EmitSelectBank0();
        t.out.EmitIntsRestore();
        pause(t, 7);
        lines(t, {{Line::Clock, true}});
        pause(t, 7);
        lines(t, {{Line::Clock, false}, {Line::Data, true}});
        t.out.EmitJump("_I2CRECVBYTE");
        t.end();
    }
}

namespace {

// Start condition and the address byte in _ACCCHI shifted left with the read/write bit.
void sendAddress(LibraryContext &t, bool read)
{
    t.out.EmitCall("_I2CSTARTB");
    t.out.EmitOp(read ? "BSF" : "BCF", statusC);
    t.out.EmitOp("RLF", "_ACCCHI");
    t.out.EmitCall("_I2CSENDBYTE");
}

} // namespace

// I2CSTAT: the device address on the stack (dropped); 0FFh when the device answers.
void WriteI2cStat(LibraryContext &t)
{
    t.begin("I2CSTAT");
    t.out.EmitPopW();
    t.out.EmitOp("MOVWF", "_ACCCHI");
    sendAddress(t, false);
    t.out.EmitOp("MOVWF", "_ACCBHI");
    t.out.EmitCall("_I2CSTOPB");
    t.out.EmitOp("MOVF", "_ACCBHI, w");
    t.out.EmitOp("RETURN");
    t.end();
}

// I2CINP: address in _ACCCHI, byte count in _ACCBLO, RAM pointer in _ACCDLO.
void WriteI2cInp(LibraryContext &t)
{
    const std::string acknowledged = t.out.NewLocalLabel();
    t.begin("I2CINP");
    sendAddress(t, true);
    t.out.EmitOp("IORLW", "0");
    t.out.EmitSkipJump("BTFSS", statusZ, acknowledged);
    t.out.EmitCall("_I2CSTOPB");
    t.out.EmitOp("retlw", "0");
    t.out.EmitLabel(acknowledged, false);
    t.out.EmitCall("_I2CRECVBYTE");
    t.out.EmitCall("_I2CSTOPB");
    t.out.EmitOp("retlw", "0FFh");
    t.end();
}

// I2COUT: address in _ACCCHI, first byte (register or address) in _ACCCLO, a second address
// byte in _I2CADR when _WAITLCD is set, byte count in _ACCBLO, RAM pointer in _ACCDLO.
void WriteI2cOut(LibraryContext &t)
{
    const std::string failed = t.out.NewLocalLabel();
    const std::string data = t.out.NewLocalLabel();
    const std::string nextByte = t.out.NewLocalLabel();
    const std::string done = t.out.NewLocalLabel();
    auto checkAck = [&] {
        t.out.EmitOp("IORLW", "0");
        t.out.EmitSkipJump("BTFSC", statusZ, failed);
    };
    t.begin("I2COUT");
    sendAddress(t, false);
    checkAck();
    t.out.EmitMove("_ACCCLO", "_ACCCHI");
    t.out.EmitCall("_I2CSENDBYTE");
    checkAck();
    t.out.EmitSkipJump("BTFSS", "Flags, _WAITLCD", data);
    t.out.EmitMove("_I2CADR", "_ACCCHI");
    t.out.EmitCall("_I2CSENDBYTE");
    checkAck();
    t.out.EmitLabel(data, false);
    t.out.EmitOp("MOVF", "_ACCBLO, f");
    t.out.EmitSkipJump("BTFSC", statusZ, done);
    t.out.EmitLabel(nextByte, false);
    t.out.EmitIntsOff();
    t.out.EmitMove("_STKPTR", "_ACCAHI");
    t.out.EmitMove("_ACCDLO", "_STKPTR");
    t.out.EmitMove(stackCell, "_ACCCHI");
    t.out.EmitMove("_ACCAHI", "_STKPTR");
    t.out.EmitIntsRestore();
    t.out.EmitCall("_I2CSENDBYTE");
    checkAck();
    t.out.EmitOp("INCF", "_ACCDLO");
    t.loopWhileDec("_ACCBLO", nextByte);
    t.out.EmitLabel(done, false);
    t.out.EmitCall("_I2CSTOPB");
    t.out.EmitOp("retlw", "0FFh");
    t.out.EmitLabel(failed, false);
    t.out.EmitCall("_I2CSTOPB");
    t.out.EmitOp("retlw", "0");
    t.end();
}

} // namespace lumex
