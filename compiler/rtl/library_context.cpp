// The library's own patterns and delay constants; see library_context.h.
#include "compiler/rtl/library_context.h"

#include "compiler/rtl/library_config.h"

namespace lumex {

void LibraryContext::begin(std::string_view name)
{
    out.SkipPageBoundary();
    out.EmitLibLabel(name);
}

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

int32_t MicrosecondDelayConstant(int32_t procClock)
{
    // Integer round half to even of f / 2000000.
    const int64_t f = procClock;
    int64_t q = f / 2000000;
    const int64_t r = f % 2000000;
    if (r > 1000000 || (r == 1000000 && (q % 2) == 1))
        ++q;
    if (q > 255)
        return 0;
    if (q < 1)
        return 1;
    return static_cast<int32_t>(q);
}

int32_t MillisecondDelayConstant(int32_t procClock)
{
    const int32_t value = procClock / 16000;
    return value > 255 ? 0 : value;
}

} // namespace lumex
