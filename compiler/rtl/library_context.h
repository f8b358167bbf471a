// What every run-time routine is written with: the compiler's assembly writer (`out`, with the
// instruction patterns the emitters use too: jumps with the page rule, calls, the stack byte,
// interrupts off and restored, the bank bit) and the library's configuration. The few
// patterns of the library's own are here: a routine's frame, the counted loop end and the
// watchdog clear of waiting loops.
#pragma once

#include "compiler/emit/asm_writer.h"

#include <string_view>

namespace lumex {

struct LibraryConfig;

struct LibraryContext {
    LibraryContext(AsmWriter& out, const LibraryConfig& config) : out(out), config(config) {}

    AsmWriter& out;
    const LibraryConfig& config;

    // Page skip, then the routine's entry label (a library-label debug event).
    void begin(std::string_view name);
    // A blank line after a routine.
    void end() { out.BlankLine(); }
    // Counted loop end: XPAGE near the boundary, "decfsz cell", "goto target".
    void loopWhileDec(std::string_view cell, std::string_view target);
    // CLRWDT when the watchdog is on.
    void clearWatchdog();
};

} // namespace lumex
