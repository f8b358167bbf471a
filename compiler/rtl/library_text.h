// The few instruction patterns every run-time routine is built from, written through the
// compiler's assembly writer: plain instructions, jumps with the page rule, calls, the
// interrupt-off/restore pair and the protected bank-1 switch. The library routines use these
// instead of the emitters so that the library can be written on its own.
#pragma once

#include "compiler/emit/asm_writer.h"

#include <string>
#include <string_view>

namespace lumex {

struct LibraryConfig;

class LibraryText {
public:
    LibraryText(AsmWriter& out, const LibraryConfig& config) : m_out(out), m_config(config) {}

    AsmWriter& out() { return m_out; }
    const LibraryConfig& config() const { return m_config; }

    // Page skip, then the routine's entry label (a library-label debug event).
    void begin(std::string_view name);
    // A blank line after a routine.
    void end() { m_out.BlankLine(); }

    void op(std::string_view mnemonic, std::string_view operands = {});
    void comment(std::string_view text) { m_out.AsmLine(text); }
    void label(std::string_view name) { m_out.EmitLabel(name, false); }
    std::string newLabel() { return m_out.NewLocalLabel(); }

    // XPAGE near the page boundary, then "GOTO target".
    void jump(std::string_view target);
    // XPAGE near the boundary, the skip instruction, "GOTO target": the jump is taken when
    // the test does not skip ("BTFSC 03h, 2" jumps on Z set).
    void testAndJump(std::string_view skipMnemonic, std::string_view operands,
                    std::string_view target);
    // Counted loop end: XPAGE near the boundary, "DECFSZ cell", "GOTO target".
    void loopWhileDec(std::string_view cell, std::string_view target);
    // "CALL target" with the page selected before and restored after when paging is on.
    void call(std::string_view target);

    void push() { op("DECF", "_STKPTR"); op("MOVWF", "_STACK"); }
    void pop() { op("MOVF", "_STACK, w"); op("INCF", "_STKPTR"); }

    void intsOff() { op("bcf", "0Bh, 7"); }
    void intsRestore() { op("BTFSC", "Flags, IntFlag"); op("bsf", "0Bh, 7"); }
    void bank1() { intsOff(); op("bsf", "3, 5              ; Bank 1"); }
    void bank0() { op("bcf", "3, 5              ; Bank 0"); intsRestore(); }
    // CLRWDT when the watchdog is on.
    void clearWatchdog();

private:
    AsmWriter& m_out;
    const LibraryConfig& m_config;
};

} // namespace lumex
