// The run state of the symbol table, the system library and constants, the memory map and the
// code generator: one object per compile (a member of the compile session), so that tests can
// run many compiles in one process. The functions of these subsystems take it by reference.
#pragma once

#include "compiler/core/device_description.h"
#include "compiler/core/library_usage.h"
#include "compiler/core/memory_map.h"
#include "compiler/core/symbol_table.h"
#include "compiler/core/system_constants.h"
#include "compiler/emit/asm_writer.h"
#include "compiler/emit/constant_tables.h"
#include "compiler/emit/routine_frame.h"

#include <string>
#include <vector>

namespace lumex {

class OutputFile;

// State of the program frame, set when the program starts.
struct FrameState {
    bool dataUsagePending = true;   // the "Procedures and Functions" banner is still to come
    std::string tickReloadText;     // TMR0 reload as "0NNh", set by the start-up code
    std::string microsecondText;    // delay constants for the library, set by the program end
    std::string millisecondText;
};

struct CoreState {
    // The writer writes nowhere until attached (tests) or built on the run's ".ASM" file.
    CoreState();
    explicit CoreState(OutputFile& asmFile);

    SymbolTable Symbols;            // FALSE, TRUE, NIL and the system library preset
    DeviceValues Device;            // from the device description
    SystemConstants Consts;
    MemoryMap Map;
    AsmWriter Asm;
    RoutineState Routine;
    StringTable Strings;
    std::vector<StructConst> StructConsts;
    FrameState Frame;
    LibraryUsage Library;

    // The parser's keyword state: Token is the statement-keyword token of the word last read
    // by ReadKeyword (0 for no keyword); Section the token of the declaration part being
    // parsed (92 DEFINE, 93 TYPE, 94 CONST, 95 VAR, 108 PROCEDURE, 109 FUNCTION, ...), which
    // the expression parsers read too.
    int Token = 0;
    int Section = 0;
};

} // namespace lumex
