// Routine entry and exit lines, the interrupt procedure and the return-value check.
#include "compiler/emit/routine_frame.h"
#include "compiler/tests/core_fixture.h"

#include <gtest/gtest.h>

namespace lumex::test {
namespace {

TEST(RoutineFrame, FunctionWithAndWithoutReturn)
{
    CoreFixture f;
    f.start();
    // Instruction events are left out, so the list holds only the events that mark something else.
    // The callback keeps a reference to this local vector, and both live until the end of the
    // test.
    std::vector<DebugKind> events;
    f.out.debugEvent = [&](DebugKind kind, const std::string &, int32_t) {
        if (kind != DebugKind::Instruction)
            events.push_back(kind);
    };
    // One state object goes through all calls; entry, return and end hand the routine's name and
    // kind on through it.
    RoutineState &r = f.core.Routine;
    EmitFuncEntry(f.out, r, "TWICE");
    EXPECT_EQ(r.kind, RoutineKind::Function);
    // The return jumps to the common exit label TWICE_X, which EmitFuncEnd writes later. It also
    // marks the function as having a return value, which EmitFuncEnd checks.
    EmitFuncReturn(f.out, r);
    EmitFuncEnd(f.out, r, f.messages);
    const std::vector<std::string> expected = {"TWICE:",
                                               "; == Func/Proc Ret ==",
                                               "; == branch long ==",
                                               "GOTO      TWICE_X",
                                               "",
                                               "; == end of func ==",
                                               "TWICE_X:",
                                               "return",
                                               ""};
    EXPECT_EQ(f.trimmed(), expected);
    EXPECT_TRUE(f.messages.lines.empty());
    EXPECT_EQ(events, (std::vector<DebugKind>{DebugKind::StatementEnd}));

    // Uses the same state after TWICE, so the entry has to clear the return mark; otherwise the
    // return of TWICE would hide the missing one here.
    EmitFuncEntry(f.out, r, "NORET");
    EmitFuncEnd(f.out, r, f.messages);
    EXPECT_EQ(f.messages.lines, (std::vector<std::string>{"Error: Function without Return Value"}));
}

TEST(RoutineFrame, Procedures)
{
    CoreFixture f;
    f.start();
    RoutineState &r = f.core.Routine;
    EmitProcEntry(f.out, r, "SETUP");
    // With true the exit raises _STKPTR by one before the return; with false, as for RUNTIMEERR
    // below, the return stands alone.
    EmitProcEnd(f.out, r, true);
    EmitProcEntry(f.out, r, "INTERRUPT");
    EXPECT_TRUE(r.isInterruptRoutine);
    // The interrupt routine leaves through $_INTEX and gets neither the stack correction nor a
    // return, although true is passed here as well.
    EmitProcEnd(f.out, r, true);
    EmitProcEntry(f.out, r, "RUNTIMEERR");
    EXPECT_FALSE(r.isInterruptRoutine);
    EXPECT_TRUE(r.runtimeErrDeclared);
    EmitProcEnd(f.out, r, false);
    const std::vector<std::string> expected = {"SETUP:",
                                               "; == end of proc ==",
                                               "SETUP_X:",
                                               "; == corr stackptr ==",
                                               "INCF      _STKPTR",
                                               "return",
                                               "",
                                               "INTERRUPT:",
                                               "; == end of proc ==",
                                               "INTERRUPT_X:",
                                               "goto      $_INTEX",
                                               "",
                                               "RUNTIMEERR:",
                                               "; == end of proc ==",
                                               "RUNTIMEERR_X:",
                                               "return",
                                               ""};
    EXPECT_EQ(f.trimmed(), expected);
    // Still set after RUNTIMEERR has been emitted: unlike isInterruptRoutine, this flag lasts
    // beyond the routine. That is how the second INTERRUPT below is recognized.
    EXPECT_TRUE(r.interruptDeclared);

    // A second INTERRUPT is an ordinary procedure.
    EmitProcEntry(f.out, r, "INTERRUPT");
    EXPECT_FALSE(r.isInterruptRoutine);
}

TEST(RoutineFrame, EntryJustBelowThePageBoundaryMovesToPage1)
{
    CoreFixture f;
    // Set before start(): the device needs program memory beyond 7FFh for the move to page 1 to be
    // possible.
    f.core.Device.RomEnd = 0xFFF;
    f.start();
    // 2016 is 7E0h, 32 words below the boundary at 800h.
    f.out.ProgramWordCount = 2016;
    EmitProcEntry(f.out, f.core.Routine, "LATE");
    EXPECT_EQ(f.trimmed(), (std::vector<std::string>{"", "ORG       800h", "", "LATE:"}));
    // The ORG raises the count to 800h = 2048, and the label itself takes no word. The single
    // return below then makes it 2049.
    EXPECT_EQ(f.out.ProgramWordCount, 2048);
    EmitProcEnd(f.out, f.core.Routine, false);
    EXPECT_EQ(f.out.ProgramWordCount, 2049);
}

} // namespace
} // namespace lumex::test
