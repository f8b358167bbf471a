// The library's own patterns and delay constants; see library_context.h.
#include "compiler/rtl/library_context.h"

#include "compiler/core/system_constants.h"
#include "compiler/rtl/library_config.h"

namespace lumex {

void LibraryContext::begin(std::string_view name)
{
    out.SkipPageBoundary();
    out.EmitLibLabel(name);
}

// The page selection comes before decfsz because the skip passes over exactly one instruction,
// which must be the goto. The cell is decremented before it is tested, so a cell of 0 wraps and
// gives 256 passes.
void LibraryContext::loopWhileDec(std::string_view cell, std::string_view target)
{
    out.EmitXPageNearBoundary(target);
    out.EmitOp("decfsz", cell);
    out.EmitOp("goto", target);
}

void LibraryContext::clearWatchdog()
{
    if (config.WatchdogOn)
        out.EmitOp("CLRWDT");
}

void LibraryContext::countedRoutine(std::string_view name, std::string_view mask,
                                    std::string_view countCell, std::string_view valueCell,
                                    const std::function<void()> &step)
{
    const std::string loop = out.NewLocalLabel();
    const std::string done = out.NewLocalLabel();
    begin(name);
    out.EmitOp("ANDLW", mask);
    // W holds the count on entry, so it is stored before the pop overwrites W.
    out.EmitOp("MOVWF", countCell);
    out.EmitPopW();
    out.EmitOp("MOVWF", valueCell);
    // Moving the cell onto itself only sets Z; without this test a count of 0 would run the step
    // 256 times.
    out.EmitOp("MOVF", std::string(countCell) + ", f");
    out.EmitSkipJump("BTFSC", statusZ, done);
    out.EmitLabel(loop, false);
    step();
    loopWhileDec(countCell, loop);
    out.EmitLabel(done, false);
    out.EmitOp("MOVF", std::string(valueCell) + ", w");
    out.EmitOp("RETURN");
    end();
}

int32_t MicrosecondDelayConstant(int32_t procClock)
{
    const int64_t q = RoundHalfEven(procClock, 2000000);
    if (q > 255)
        return 0;
    // 1 MHz gives 0.5, which rounds to the even 0 and is raised to 1.
    if (q < 1)
        return 1;
    return static_cast<int32_t>(q);
}

int32_t MillisecondDelayConstant(int32_t procClock)
{
    // The division truncates: 4 MHz gives 250, while 4.096 MHz reaches 256 and returns 0.
    const int32_t value = procClock / 16000;
    return value > 255 ? 0 : value;
}

} // namespace lumex
