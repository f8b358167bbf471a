// Routine entry and exit lines.
#include "compiler/emit/routine_frame.h"

#include "compiler/core/core_messages.h"
#include "compiler/core/core_state.h"
#include "compiler/emit/asm_writer.h"
#include "compiler/output/message_table.h"

namespace lumex {

namespace {

// Emits the entry and exit lines of procedures and functions and keeps the current routine in
// RoutineState. An entry call stores the name and opens a scratch block; the matching end call
// derives the exit label from that name and closes the block, so the calls must pair up without
// nesting on one state. Any page skip comes before the label, so that the label marks the real
// start.
void entry(AsmWriter &out, RoutineState &state, const std::string &name, RoutineKind kind)
{
    out.SkipPageBoundary();
    out.EmitLabel(name, false);
    out.Scratch.openBlock(name);
    state.returnValueSet = false;
    state.kind = kind;
    state.name = name;
}

void endOfBlock(AsmWriter &out)
{
    out.Scratch.closeBlock();
    if (out.debugEvent)
        out.debugEvent(DebugKind::StatementEnd, std::string(), out.AsmLineCounter);
}

} // namespace

void EmitFuncEntry(AsmWriter &out, RoutineState &state, const std::string &name)
{
    entry(out, state, name, RoutineKind::Function);
}

void EmitFuncReturn(AsmWriter &out, RoutineState &state)
{
    out.AsmLine("; == Func/Proc Ret ==");
    // EmitFuncEnd reports an error unless this was set; one return anywhere in the function is
    // enough, as paths are not checked.
    state.returnValueSet = true;
    out.EmitBranchLong(state.name + "_X");
}

void EmitFuncEnd(AsmWriter &out, RoutineState &state, CoreMessages &messages)
{
    out.AsmLine("; == end of func ==");
    out.EmitLabel(state.name + "_X", false);
    if (!state.returnValueSet)
        messages.Error(Msg::FunctionWithoutReturnValue);
    endOfBlock(out);
    out.EmitOp("return");
    out.BlankLine();
    state.returnValueSet = false;
}

void EmitProcEntry(AsmWriter &out, RoutineState &state, const std::string &name)
{
    state.isInterruptRoutine = false;
    // Only the first procedure of this name becomes the interrupt routine; a later one is treated
    // as ordinary.
    if (!state.interruptDeclared && name == "INTERRUPT") {
        state.interruptDeclared = true;
        state.isInterruptRoutine = true;
    }
    if (name == "RUNTIMEERR")
        state.runtimeErrDeclared = true;
    entry(out, state, name, RoutineKind::Procedure);
}

void EmitProcEnd(AsmWriter &out, RoutineState &state, bool dropOneStackByte)
{
    out.AsmLine("; == end of proc ==");
    out.EmitLabel(state.name + "_X", false);
    // The interrupt routine leaves by a jump instead of a return, and dropOneStackByte is ignored
    // for it.
    if (state.isInterruptRoutine) {
        out.EmitXPage("$_INTEX");
        endOfBlock(out);
        out.EmitOp("goto", "$_INTEX");
    } else {
        if (dropOneStackByte) {
            out.AsmLine("; == corr stackptr ==");
            out.EmitOp("INCF", "_STKPTR");
        }
        endOfBlock(out);
        out.EmitOp("return");
    }
    out.BlankLine();
    state.returnValueSet = false;
}

} // namespace lumex
