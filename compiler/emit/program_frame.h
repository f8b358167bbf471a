// The frame around every compiled program: header, reset and interrupt vectors with the
// indirect-call entry, the data-usage and body banners, and the program end (endless loop,
// wake-up and start-up code, interrupt service, constant tables, end banner, END). Written in
// pieces at fixed points of the compile; all lines go through the AsmWriter.
#pragma once

#include "compiler/core/core_state.h"

#include <cstdint>
#include <ctime>
#include <string>

namespace lumex {

class AsmWriter;
class CoreMessages;

struct AsmHeaderInfo {
    std::string sourceName;     // the source file; written without its directory
    std::string productVersion; // the version text of the compiler
    char language = 'P';        // 'P' Pascal, otherwise Modula-2
    std::time_t time = 0;       // the compile's date and time
};

// The switches of the run that the frame's code depends on.
struct FrameSwitches {
    bool stackCheck = false; // {$S+}: pushes check the stack (with RUNTIMEERR)
};

void WriteAsmHeader(AsmWriter &out, const AsmHeaderInfo &info);
void WriteVectors(AsmWriter &out, CoreState &core);
// The memory-map comment block (after the system cells and the vectors); fixes UserAreaStart
// and StackStart.
void WriteMemoryMap(AsmWriter &out, CoreState &core);
// The data-usage banner; written once (later calls do nothing).
void WriteDataUsage(AsmWriter &out, CoreState &core);
// Body banner and stack check (warning "Top of user Vars is in conflict with Stack").
void WriteBodyHeader(AsmWriter &out, CoreState &core, CoreMessages &messages);
// Everything from $_MAINEX to END.
void WriteProgramEnd(AsmWriter &out, CoreState &core, CoreMessages &messages,
                     const FrameSwitches &switches);

} // namespace lumex
