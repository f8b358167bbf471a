// What the code emitters of the expression stack, loads and stores, bits, strings and devices
// need from the run: the writer, the device and system values, the used flags of the library,
// the constant tables, the check switches and the error writers. The parsers build one
// EmitContext per compile from the session and pass it to every emitter; tests build one on a
// fresh CoreState and a writer of its own.
#pragma once

#include "compiler/core/core_messages.h"
#include "compiler/core/core_state.h"
#include "compiler/emit/asm_writer.h"

#include <cstdint>

namespace lumex {

struct EmitContext {
    EmitContext(AsmWriter &out, CoreState &core, CoreMessages &messages,
                const bool &rangeCheckSwitch, const bool &stackCheckSwitch)
        : core(core), out(out), library(core.Library), messages(messages),
          rangeCheckSwitch(rangeCheckSwitch), stackCheckSwitch(stackCheckSwitch)
    {}

    CoreState &core;
    AsmWriter &out;
    LibraryUsage &library;
    CoreMessages &messages;
    const bool &rangeCheckSwitch; // {$R+}; read at every emitter call
    const bool &stackCheckSwitch; // {$S+}
    // How many interrupt-off sequences enclose the code being written (EmitIntsOff and
    // EmitIntsRestore of bank_emitters.h): only the outermost pair writes its lines, so a
    // sequence nested in a protected region never switches interrupts on inside it. Callers
    // keep the pairs balanced (0 again after every statement); a restore at depth 0 is
    // written as it stands.
    int interruptsOffDepth = 0;
    // Between EmitBank1 and EmitBank0: code written here runs with bank 1 selected.
    bool bank1Selected = false;

    // Range and index checks are written only with {$R+} and a procedure RUNTIMEERR.
    bool rangeChecks() const { return rangeCheckSwitch && core.Routine.runtimeErrDeclared; }
    // The stack check after a push only with {$S+} and a procedure RUNTIMEERR.
    bool stackChecks() const { return stackCheckSwitch && core.Routine.runtimeErrDeclared; }
    // A register address at or above the first bank-1 register needs the switch to bank 1
    // (the low 16 bits of the address are compared).
    bool inBank1(int32_t address) const
    {
        return (address & 0xFFFF) >= (core.Device.Bank1Start & 0xFFFF);
    }
};

} // namespace lumex
