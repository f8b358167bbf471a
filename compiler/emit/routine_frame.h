// The lines that open and close every procedure and function: the entry label (after the
// page-boundary skip), the exit label name + "_X", "return" (or the jump back into the
// interrupt service for the procedure INTERRUPT), and the return-value check of functions.
#pragma once

#include <string>

namespace lumex {

class AsmWriter;
class CoreMessages;
struct RoutineState;

// Each takes the writer and the routine state; the end-of-block record of the debug data
// (StatementEnd, no name) goes out through the writer's debug event.
void EmitFuncEntry(AsmWriter &out, RoutineState &state, const std::string &name);
// RETURN with a value inside a function (the value is already stored).
void EmitFuncReturn(AsmWriter &out, RoutineState &state);
// "Function without Return Value" when no RETURN gave one.
void EmitFuncEnd(AsmWriter &out, RoutineState &state, CoreMessages &messages);
void EmitProcEntry(AsmWriter &out, RoutineState &state, const std::string &name);
// dropOneStackByte: the procedure parser's flag to drop one parameter byte on exit.
void EmitProcEnd(AsmWriter &out, RoutineState &state, bool dropOneStackByte);

} // namespace lumex
