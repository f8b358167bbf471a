// The shared state of one compile: symbols, device values, system constants, memory map, the
// routine being compiled, the constant data, the frame state and the library's used flags; one
// object per compile (a member of the compile session), so that tests can run many compiles in
// one process. The functions of these subsystems take it by reference. The assembly writer is
// not part of it: whatever writes takes the writer beside it.
#pragma once

#include "compiler/core/constant_data.h"
#include "compiler/core/device_description.h"
#include "compiler/core/library_usage.h"
#include "compiler/core/memory_map.h"
#include "compiler/core/symbol_table.h"
#include "compiler/core/system_constants.h"

#include <string>
#include <vector>

namespace lumex {

// Which kind of routine is being compiled (the letters are the compiler's own).
enum class RoutineKind : char { None = ' ', Function = 'F', Procedure = 'P' };

// The routine being compiled and what the declarations have told about routines.
struct RoutineState {
    std::string name; // routine being compiled; its exit label is name + "_X"
    RoutineKind kind = RoutineKind::None;
    bool returnValueSet = false;     // a RETURN with a value was met in the function
    bool isInterruptRoutine = false; // the current procedure is INTERRUPT
    bool interruptDeclared = false;  // a procedure INTERRUPT exists (read by the ISR)
    bool runtimeErrDeclared = false; // a procedure RUNTIMEERR exists (enables run-time checks)
};

// State of the program frame, set when the program starts.
struct FrameState {
    bool dataUsagePending = true; // the "Procedures and Functions" banner is still to come
    std::string tickReloadText;   // TMR0 reload as "0NNh", set by the start-up code
    std::string microsecondText;  // delay constants for the library, set by the program end
    std::string millisecondText;
};

struct CoreState {
    CoreState();

    SymbolTable Symbols; // FALSE, TRUE, NIL and the system library preset
    DeviceValues Device; // from the device description
    SystemConstants Consts;
    MemoryMap Map;
    RoutineState Routine;
    StringTable Strings;
    std::vector<StructConst> StructConsts;
    FrameState Frame;
    LibraryUsage Library;
};

} // namespace lumex
