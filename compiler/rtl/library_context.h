// What every run-time routine is written with: the compiler's assembly writer (`out`, with the
// instruction patterns the emitters use too: jumps with the page rule, calls, the stack byte,
// interrupts off and restored, the bank bit) and the library's configuration. The few
// patterns of the library's own are here: a routine's frame, the counted loop end and the
// watchdog clear of waiting loops.
#pragma once

#include "compiler/emit/asm_writer.h"

#include <functional>
#include <string_view>

namespace lumex {

struct LibraryConfig;

struct LibraryContext {
    LibraryContext(AsmWriter &out, const LibraryConfig &config) : out(out), config(config) {}

    AsmWriter &out;
    const LibraryConfig &config;

    // Page skip, then the routine's entry label (a library-label debug event).
    void begin(std::string_view name);
    // A blank line after a routine.
    void end() { out.BlankLine(); }
    // Counted loop end: XPAGE near the boundary, "decfsz cell", "goto target".
    void loopWhileDec(std::string_view cell, std::string_view target);
    // CLRWDT when the watchdog is on.
    void clearWatchdog();
    // The shifts and rotations: a routine that runs `step` count times on the value in
    // valueCell. count = W AND mask into countCell, the stack top popped into valueCell (a
    // word's high byte stays on the stack); a count of 0 skips the loop; W holds valueCell at
    // the end.
    void countedRoutine(std::string_view name, std::string_view mask, std::string_view countCell,
                        std::string_view valueCell, const std::function<void()> &step);
};

} // namespace lumex
