// Validation of the library parameters at IMPLEMENTATION.
#include "compiler/core/system_constants.h"

#include "compiler/core/core_messages.h"
#include "compiler/core/core_state.h"
#include "compiler/core/system_library.h"
#include "compiler/output/message_table.h"

namespace lumex {

namespace {

bool inRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

// The start-up code writes round(clock / (16 * rate)) - 1 into the baud-rate register.
bool baudReachable(int32_t procClock, int32_t rate)
{
    // At 4 MHz and 9600 baud the quotient 26.04 rounds to 26, giving 25, which fits; at 20 MHz and
    // 1200 baud it gives 1041, which does not. A clock too slow for the rate rounds to 0 and fails
    // as -1.
    return inRange(static_cast<int32_t>(RoundHalfEven(procClock, 16LL * rate) - 1), 0, 255);
}

} // namespace

void CheckSystemConsts(CoreState &core, CoreMessages &messages)
{
    SymbolTable &symbols = core.Symbols;
    SystemConstants &c = core.Consts;

    c.ProcClock = LibraryValue(symbols, "PROCCLOCK");
    // Checked first because the tick and baud checks compute with the clock, and the tick limit
    // divides by it.
    if (c.ProcClock <= 0)
        messages.FatalError(Msg::ProcClockUndefined);
    // Only the low 16 bits count: 65536 becomes 0 and -1 becomes 65535.
    c.StackSize = static_cast<uint16_t>(LibraryValue(symbols, "STACKSIZE") & 0xFFFF);

    if (IsVisible(symbols, "SYSTICK")) {
        c.SysTick = LibraryValue(symbols, "SYSTICK");
        if (!inRange(c.SysTick, 1, 100)) {
            messages.Error(Msg::SysTickExpected);
        } else if (CalcTimerPrescale(c.ProcClock, c.SysTick).reload < 1) {
            // Even the prescaler 1:256 cannot make a tick that long at this clock: the
            // longest tick is 255 counts of 1024 cycles.
            const int64_t longest = 255LL * 1024 * 1000 / c.ProcClock;
            // At 4 MHz the limit is 65.28, reported as 65: a tick of 65 still gives reload 3,
            // while 66 gives -1.
            messages.Error(Msg::SysTickLimitExpected, longest);
        }
    }
    if (IsVisible(symbols, "I2CPORT")) {
        c.I2cPort = LibraryValue(symbols, "I2CPORT");
        if (!inRange(c.I2cPort, 5, 31))
            messages.Error(Msg::I2cPortExpected);
        c.I2cClk = LibraryValue(symbols, "I2CCLK");
        // Pin 0 is valid, so only a negative value counts as undefined.
        if (c.I2cClk < 0)
            messages.FatalError(Msg::I2cClkUndefined);
        c.I2cDat = LibraryValue(symbols, "I2CDAT");
        if (c.I2cDat < 0)
            messages.FatalError(Msg::I2cDatUndefined);
    }
    if (IsVisible(symbols, "PWMPORT")) {
        c.PwmPort = LibraryValue(symbols, "PWMPORT");
        if (c.PwmPort != 1 && c.PwmPort != 4 && c.PwmPort != 16)
            messages.Error(Msg::PwmPortExpected);
    }
    // Relies on the SYSTICK block above having stored the tick, so it has to stay after it.
    if (IsVisible(symbols, "TIMER") && c.SysTick < 1)
        messages.FatalError(Msg::SysTickUndefined);
    if (IsVisible(symbols, "LCDPORT")) {
        c.LcdPort = LibraryValue(symbols, "LCDPORT");
        if (!inRange(c.LcdPort, 5, 31))
            messages.Error(Msg::LcdPortExpected);
        if (LibraryValue(symbols, "LCD_ROWS") < 1)
            messages.FatalError(Msg::LcdRowsUndefined);
    }
    if (IsVisible(symbols, "SERPORT")) {
        c.SerPort = LibraryValue(symbols, "SERPORT");
        const int32_t rate = c.SerPort;
        if (rate != 1200 && rate != 2400 && rate != 4800 && rate != 9600 && rate != 19200) {
            messages.Error(Msg::SerPortExpected);
        } else if (!baudReachable(c.ProcClock, rate)) {
            // The divisor register holds 0..255: name the rates this clock can make.
            std::string first, others;
            for (int32_t r : {1200, 2400, 4800, 9600, 19200}) {
                if (!baudReachable(c.ProcClock, r))
                    continue;
                // The lowest reachable rate stands alone and the rest follow in brackets: 8 MHz
                // gives "2400 [4800, 9600, 19200]", as 1200 would need 416.
                if (first.empty())
                    first = std::to_string(r);
                else
                    others += (others.empty() ? "" : ", ") + std::to_string(r);
            }
            // No rate fits when, for example, the clock is 9600 Hz or less: even 1200 baud then
            // rounds to 0.
            if (first.empty())
                messages.Error(Msg::SerPortExpected);
            else
                messages.Error(Msg::SerPortRatesExpected,
                               first + (others.empty() ? "" : " [" + others + "]"));
        }
    }
    if (IsVisible(symbols, "SWITCHP")) {
        c.SwitchP = LibraryValue(symbols, "SWITCHP");
        if (!inRange(c.SwitchP, 1, 31))
            messages.Error(Msg::SwitchPExpected);
    }
    if (IsVisible(symbols, "ADCPORT")) {
        c.AdcPort = LibraryValue(symbols, "ADCPORT");
        const int32_t channels = core.Device.AdcParams[3];
        // Without ADC data the channel count is -1, so the range is empty and every ADCPORT value
        // is an error.
        if (!inRange(c.AdcPort, 1, channels))
            messages.Error(Msg::AdcPortExpected, channels);
    }

    // Compares the distance between the first and last address, not the cell count: 51 cells give
    // 50 and leave these nine cells as they were.
    if (core.Device.DataEnd - core.Device.DataStart > 50) {
        for (const char *name : {"$_ACCAHI", "$_ACCALO", "$_ACCBHI", "$_ACCBLO", "$_ACCCHI",
                                 "$_ACCCLO", "$_ACCDHI", "$_ACCDLO", "$_FLAGS"})
            SetVisible(symbols, name, true);
    }
}

// Rounds to the nearest integer, ties to the even one: 5/2 gives 2 and 7/2 gives 4. Expects a
// numerator of at least 0 and a positive denominator, since a negative remainder would never
// round.
int64_t RoundHalfEven(int64_t numerator, int64_t denominator)
{
    const int64_t q = numerator / denominator;
    const int64_t twice = 2 * (numerator % denominator);
    if (twice > denominator || (twice == denominator && q % 2 != 0))
        return q + 1;
    return q;
}

// Tries the prescalers 2, 4, 8 up to 256 and keeps the first, hence finest, whose count fits the
// 8-bit timer. For 4 MHz and 10 ms, 32 needs 312 counts and fails; 64 needs 156, so reload is 100
// and index has advanced five steps.
TimerPrescale CalcTimerPrescale(int32_t procClock, int32_t milliseconds)
{
    TimerPrescale t;
    int64_t divisor = 2;
    for (;;) {
        // An instruction cycle takes four clocks and a second has 1000 ms, hence 4000. The product
        // needs 64 bits: 40 MHz times 100 ms exceeds int32_t.
        t.reload = static_cast<int>(256 - (int64_t{procClock} * milliseconds) / (divisor * 4000));
        if (t.reload >= 1)
            break;
        divisor *= 2;
        // Leaves before index advances past the last prescaler; reload stays below 1, which tells
        // the caller that no prescaler fits.
        if (divisor > 256)
            break;
        ++t.index;
    }
    return t;
}

} // namespace lumex
