// The system constants: the library parameters a program sets with DEFINE, validated against
// each other and against the device when the header reaches IMPLEMENTATION, then read by the
// emitters, the run-time library, the memory map and the report. -1 means "not set".
#pragma once

#include <cstdint>

namespace lumex {

struct CoreState;
class CoreMessages;

struct SystemConstants {
    int32_t ProcClock = -1; // Hz
    uint16_t StackSize = 6; // bytes; the low 16 bits of STACKSIZE
    int32_t SysTick = -1;   // ms
    int32_t PwmPort = -1;
    int32_t I2cPort = -1;
    int32_t I2cClk = -1;
    int32_t I2cDat = -1;
    int32_t LcdPort = -1;
    int32_t SerPort = -1; // baud rate
    int32_t SwitchP = -1;
    int32_t AdcPort = -1; // channels scanned
};

// Takes the library parameters from the symbol table and checks them (PROCCLOCK missing,
// SYSTICK for the timer and the I2C and LCD companions end the run), and on devices with more
// than 50 bytes of DATA makes the interrupt service's shadow cells visible. The opening of the
// constants section (EmitConstantsHeader) follows it.
void CheckSystemConsts(CoreState &core, CoreMessages &messages);

struct TimerPrescale {
    int index = 0;  // OPTION prescaler field K (1:2 for 0 .. 1:256 for 7)
    int reload = 0; // TMR0 value at start and on every tick; 0 or below when unreachable
};
// The prescaler and reload for a tick of `milliseconds` at `procClock` Hz.
TimerPrescale CalcTimerPrescale(int32_t procClock, int32_t milliseconds);

// round(numerator / denominator) with halves to even, for positive values.
int64_t RoundHalfEven(int64_t numerator, int64_t denominator);

} // namespace lumex
