// The run-time library of one compile; see core_library.h.
#include "compiler/rtl/core_library.h"

#include "compiler/core/core_state.h"
#include "compiler/core/system_library.h"
#include "compiler/rtl/run_time_library.h"

namespace lumex {

// Gathers the library's settings from the run's state and passes them, with core.Library, to
// EmitLibrary. The state is read at the moment of the call, so constants, device and buffer
// symbols must be settled by then.
LibraryConfig LibraryConfigFor(CoreState &core)
{
    const SystemConstants &c = core.Consts;
    LibraryConfig config;
    config.ProcClock = c.ProcClock;
    config.LcdPort = c.LcdPort;
    config.I2cPort = c.I2cPort;
    config.I2cClk = c.I2cClk;
    config.I2cDat = c.I2cDat;
    config.SwitchP = c.SwitchP;
    config.AdcPort = c.AdcPort;
    config.SerPort = c.SerPort;
    // Looked up by name in core.Symbols, unlike the constants above.
    config.RxBuff = LibraryValue(core.Symbols, "RXBUFF");
    config.TxBuff = LibraryValue(core.Symbols, "TXBUFF");
    config.WatchdogOn = core.Device.WatchdogOn;
    return config;
}

void WriteRunTimeLibrary(AsmWriter &out, CoreState &core)
{
    EmitLibrary(out, core.Library, LibraryConfigFor(core));
}

} // namespace lumex
