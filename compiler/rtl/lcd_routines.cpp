// The LCD in 4-bit mode on one port: data nibble on bits 0 to 3, E on bit 4, RS on bit 5,
// RW on bit 6. Direction changes go to the same address in bank 1 (the direction register),
// inside the interrupt-protected bank switch.
#include "compiler/rtl/library_config.h"
#include "compiler/rtl/library_routines.h"
#include "compiler/rtl/library_text.h"

#include "compiler/emit/asm_text.h"

#include <string>

namespace lumex {

namespace {

void nops(LibraryText& t, int count)
{
    for (int i = 0; i < count; ++i)
        t.op("NOP");
}

// One operation on the direction register.
void direction(LibraryText& t, const std::string& port, const char* mnemonic, const char* mask)
{
    t.bank1();
    t.op("MOVLW", mask);
    t.op(mnemonic, port);
    t.bank0();
}

// Common start of LCDOUT and LCDCTRL: wait until the display is ready, then bits 0 to 6
// become outputs and are cleared.
void outputStart(LibraryText& t, const std::string& port)
{
    t.call("_LCDWAIT");
    direction(t, port, "ANDWF", "080H");
    t.op("MOVLW", "080H");
    t.op("ANDWF", port);
}

} // namespace

void WriteLcdRoutines(LibraryText& t)
{
    const std::string port = AsmHex(t.config().LcdPort, 3);
    const std::string e = port + ", 4";

    // LCDOUT: the character on the stack, written with RS set.
    t.begin("LCDOUT");
    outputStart(t, port);
    t.op("BSF", port + ", 5");
    t.jump("_LCDOUTX");
    t.end();

    // LCDCTRL: the command byte on the stack; the two nibbles are strobed out with E.
    t.begin("LCDCTRL");
    outputStart(t, port);
    t.label("_LCDOUTX");
    t.op("SWAPF", "_STACK, w");
    t.op("ANDLW", "0FH");
    t.op("IORWF", port);
    nops(t, 3);
    t.op("BSF", e);
    nops(t, 3);
    t.op("BCF", e);
    nops(t, 3);
    t.op("MOVLW", "0E0H");
    t.op("ANDWF", port);
    nops(t, 3);
    t.op("MOVF", "_STACK, w");
    t.op("ANDLW", "0FH");
    t.op("IORWF", port);
    nops(t, 3);
    t.op("BSF", e);
    nops(t, 3);
    t.op("BCF", e);
    t.op("INCF", "_STKPTR");
    t.op("return");
    t.end();

    // LCDINP: reads a data byte (RS and RW set) once the display is ready.
    t.begin("LCDINP");
    t.call("_LCDWAIT");
    direction(t, port, "IORWF", "00FH");
    t.op("MOVLW", "060H");
    t.op("IORWF", port);
    t.op("BCF", "Flags, _WAITLCD");
    t.jump("_LCDINPX");
    t.end();

    // _LCDWAIT: reads the status until the busy bit is clear.
    t.begin("_LCDWAIT");
    t.op("BSF", "Flags, _WAITLCD");
    t.jump("_LCDSTAT1");
    t.end();

    // LCDSTAT: one read of the status byte (RS clear, RW set).
    t.begin("LCDSTAT");
    t.op("BCF", "Flags, _WAITLCD");
    t.label("_LCDSTAT1");
    direction(t, port, "IORWF", "00FH");
    t.op("MOVLW", "08FH");
    t.op("ANDWF", port);
    t.op("BSF", port + ", 6");
    t.label("_LCDINPX");
    t.clearWatchdog();
    nops(t, 3);
    t.op("BSF", e);
    nops(t, 3);
    t.op("SWAPF", port + ", w");
    t.op("ANDLW", "0F0H");
    t.op("MOVWF", "_ACCAHI");
    t.op("BCF", e);
    nops(t, 5);
    t.op("BSF", e);
    nops(t, 3);
    t.op("MOVF", port + ", w");
    t.op("ANDLW", "0FH");
    t.op("IORWF", "_ACCAHI");
    t.op("BCF", e);
    const std::string busy = t.newLabel();
    t.testAndJump("BTFSC", "Flags, _WAITLCD", busy);
    t.op("MOVF", "_ACCAHI, w");
    t.op("return");
    t.label(busy);
    t.op("RLF", "_ACCAHI, w");
    t.testAndJump("BTFSC", "03h, 0", "_LCDINPX");
    t.op("return");
    t.end();
}

} // namespace lumex
