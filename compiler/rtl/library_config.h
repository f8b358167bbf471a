// The values the run-time library reads besides its used flags: the clock, the device modules
// the program imported and configured (-1 = not defined), the serial buffer sizes and the
// watchdog. The compile fills it from the system constants and the device values; tests fill
// it directly.
#pragma once

#include <cstdint>

namespace lumex {

struct LibraryConfig {
    int32_t ProcClock = 4000000; // Hz
    int32_t LcdPort = -1;        // port register of the LCD; 0 or more writes the LCD routines
    int32_t I2cPort = -1;        // port register of the I2C lines
    int32_t I2cClk = -1;         // bit number of the clock line
    int32_t I2cDat = -1;         // bit number of the data line
    int32_t SwitchP = -1;        // debounced switch port; above 0 writes INP_STABLE, INP_RAISE
    int32_t AdcPort = -1;        // number of A/D channels scanned; above 0 writes GETADC
    int32_t SerPort = -1;        // baud rate; 0 or more writes the serial routines
    int32_t RxBuff = 0;          // receive buffer size (0 = no buffer)
    int32_t TxBuff = 0;          // transmit buffer size (0 = no buffer)
    bool WatchdogOn = false;     // the device runs with the watchdog: waits clear it
};

// The delay constants of the start-up code: round(f / 2000000) (halves to even) limited to
// 1..255 with 0 above 255, and f div 16000 with 0 above 255.
int32_t MicrosecondDelayConstant(int32_t procClock);
int32_t MillisecondDelayConstant(int32_t procClock);

} // namespace lumex
