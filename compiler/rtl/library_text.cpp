// Instruction patterns of the run-time library; see library_text.h.
#include "compiler/rtl/library_text.h"

#include "compiler/rtl/library_config.h"

namespace lumex {

void LibraryText::begin(std::string_view name)
{
    m_out.SkipPageBoundary();
    m_out.EmitLibLabel(name);
}

void LibraryText::op(std::string_view mnemonic, std::string_view operands)
{
    m_out.EmitOp(mnemonic, operands);
}

void LibraryText::jump(std::string_view target)
{
    m_out.EmitXPageNearBoundary(target);
    op("GOTO", target);
}

void LibraryText::testAndJump(std::string_view skipMnemonic, std::string_view operands,
                             std::string_view target)
{
    // The page selection precedes the skip instruction, since a skip passes over one instruction
    // only and that must be the GOTO.
    m_out.EmitXPageNearBoundary(target);
    op(skipMnemonic, operands);
    op("GOTO", target);
}

void LibraryText::loopWhileDec(std::string_view cell, std::string_view target)
{
    m_out.EmitXPageNearBoundary(target);
    op("decfsz", cell);
    op("goto", target);
}

void LibraryText::call(std::string_view target)
{
    m_out.EmitXPage(target);
    op("CALL", target);
    // After the return the page bits still select the target's page, so they are set back to the
    // page of the current address for the jumps that follow.
    m_out.EmitXPage("$");
}

void LibraryText::clearWatchdog()
{
    if (m_config.WatchdogOn)
        op("CLRWDT");
}

int32_t MicrosecondDelayConstant(int32_t procClock)
{
    // Integer round half to even of f / 2000000.
    const int64_t f = procClock;
    int64_t q = f / 2000000;
    const int64_t r = f % 2000000;
    // An exact half goes up only from an odd quotient: 5 MHz (2.5) stays 2, 7 MHz (3.5) becomes 4.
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
    // Truncated, not rounded: 4095999 Hz still gives 255, one hertz more gives 256 and so 0.
    const int32_t value = procClock / 16000;
    return value > 255 ? 0 : value;
}

} // namespace lumex
