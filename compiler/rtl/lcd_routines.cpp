// The LCD in 4-bit mode on one port: data nibble on bits 0 to 3, E on bit 4, RS on bit 5,
// RW on bit 6. Direction changes go to the same address in bank 1 (the direction register),
// inside the interrupt-protected bank switch.
#include "compiler/rtl/library_config.h"
#include "compiler/rtl/library_context.h"
#include "compiler/rtl/library_routines.h"

#include "compiler/emit/asm_text.h"

#include <string>

namespace lumex {

namespace {

void nops(LibraryContext &t, int count)
{
    for (int i = 0; i < count; ++i)
        t.out.EmitOp("NOP");
}

// One operation on the direction register.
void direction(LibraryContext &t, const std::string &port, const char *mnemonic, const char *mask)
{
    t.out.EmitIntsOff();
    t.out.EmitSelectBank1();
    t.out.EmitOp("MOVLW", mask);
    t.out.EmitOp(mnemonic, port);
    t.out.EmitSelectBank0();
    t.out.EmitIntsRestore();
}

// Common start of LCDOUT and LCDCTRL: wait until the display is ready, then bits 0 to 6
// become outputs and are cleared.
void outputStart(LibraryContext &t, const std::string &port)
{
    t.out.EmitCall("_LCDWAIT");
    direction(t, port, "ANDWF", "080H");
    t.out.EmitOp("MOVLW", "080H");
    t.out.EmitOp("ANDWF", port);
}

} // namespace

void WriteLcdRoutines(LibraryContext &t)
{
    const std::string port = AsmHex(t.config.LcdPort, 3);
    const std::string e = port + ", 4";

    // LCDOUT: the character on the stack, written with RS set.
    t.begin("LCDOUT");
    outputStart(t, port);
    t.out.EmitOp("BSF", port + ", 5");
    t.out.EmitJump("_LCDOUTX");
    t.end();

    // LCDCTRL: the command byte on the stack; the two nibbles are strobed out with E.
    t.begin("LCDCTRL");
    outputStart(t, port);
    t.out.EmitLabel("_LCDOUTX", false);
    t.out.EmitOp("SWAPF", stackToW);
    t.out.EmitOp("ANDLW", "0FH");
    t.out.EmitOp("IORWF", port);
    nops(t, 3);
    t.out.EmitOp("BSF", e);
    nops(t, 3);
    t.out.EmitOp("BCF", e);
    nops(t, 3);
    t.out.EmitOp("MOVLW", "0E0H");
    t.out.EmitOp("ANDWF", port);
    nops(t, 3);
    t.out.EmitOp("MOVF", stackToW);
    t.out.EmitOp("ANDLW", "0FH");
    t.out.EmitOp("IORWF", port);
    nops(t, 3);
    t.out.EmitOp("BSF", e);
    nops(t, 3);
    t.out.EmitOp("BCF", e);
    t.out.EmitOp("INCF", "_STKPTR");
    t.out.EmitOp("return");
    t.end();

    // LCDINP: reads a data byte (RS and RW set) once the display is ready.
    t.begin("LCDINP");
    t.out.EmitCall("_LCDWAIT");
    direction(t, port, "IORWF", "00FH");
    t.out.EmitOp("MOVLW", "060H");
    t.out.EmitOp("IORWF", port);
    t.out.EmitOp("BCF", "Flags, _WAITLCD");
    t.out.EmitJump("_LCDINPX");
    t.end();

    // _LCDWAIT: reads the status until the busy bit is clear.
    t.begin("_LCDWAIT");
    t.out.EmitOp("BSF", "Flags, _WAITLCD");
    t.out.EmitJump("_LCDSTAT1");
    t.end();

    // LCDSTAT: one read of the status byte (RS clear, RW set).
    t.begin("LCDSTAT");
    t.out.EmitOp("BCF", "Flags, _WAITLCD");
    t.out.EmitLabel("_LCDSTAT1", false);
    direction(t, port, "IORWF", "00FH");
    t.out.EmitOp("MOVLW", "08FH");
    t.out.EmitOp("ANDWF", port);
    t.out.EmitOp("BSF", port + ", 6");
    t.out.EmitLabel("_LCDINPX", false);
    t.clearWatchdog();
    nops(t, 3);
    t.out.EmitOp("BSF", e);
    nops(t, 3);
    t.out.EmitOp("SWAPF", port + ", w");
    t.out.EmitOp("ANDLW", "0F0H");
    t.out.EmitOp("MOVWF", "_ACCAHI");
    t.out.EmitOp("BCF", e);
    nops(t, 5);
    t.out.EmitOp("BSF", e);
    nops(t, 3);
    t.out.EmitOp("MOVF", port + ", w");
    t.out.EmitOp("ANDLW", "0FH");
    t.out.EmitOp("IORWF", "_ACCAHI");
    t.out.EmitOp("BCF", e);
    const std::string busy = t.out.NewLocalLabel();
    t.out.EmitSkipJump("BTFSC", "Flags, _WAITLCD", busy);
    t.out.EmitOp("MOVF", "_ACCAHI, w");
    t.out.EmitOp("return");
    t.out.EmitLabel(busy, false);
    t.out.EmitOp("RLF", "_ACCAHI, w");
    t.out.EmitSkipJump("BTFSC", statusC, "_LCDINPX");
    t.out.EmitOp("return");
    t.end();
}

} // namespace lumex
