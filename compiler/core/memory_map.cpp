// Allocation counters and the fixed-address check.
#include "compiler/core/memory_map.h"

#include "compiler/core/core_state.h"
#include "compiler/output/message_table.h"

namespace lumex {

void StartAllocation(MemoryMap &map, const DeviceValues &device)
{
    map = MemoryMap{};
    map.DataNextFree = device.DataStart;
    map.StackTop = device.DataEnd;
    map.IDataNextFree = device.IDataStart;
    map.XDataNextFree = device.XDataStart;
    map.EepromNextFree = device.EepromStart;
    // Until the memory map fixes it, the user area is the empty one at the bottom of DATA:
    // the report of a run that ends before the map shows no user cells.
    map.UserAreaStart = map.DataNextFree;
}

void FixUserArea(MemoryMap &map, int32_t stackSize)
{
    map.UserAreaStart = map.DataNextFree;
    map.StackStart = map.StackTop - stackSize;
}

bool AllocateLateData(MemoryMap &map, int32_t stackSize, int32_t count, int32_t &first)
{
    if (map.DataNextFree + count > map.StackTop - stackSize)
        return false;
    first = map.DataNextFree;
    map.DataNextFree += count;
    return true;
}

std::string VarAddressWarning(const CoreState &core, bool eepromArea,
                              const std::string &addressText, int32_t address)
{
    const DeviceValues &device = core.Device;
    const MemoryMap &map = core.Map;
    std::string warning;
    if (eepromArea) {
        if (address > device.EepromEnd || map.EepromNextFree > device.EepromEnd + 1)
            warning = Message(Msg::AdrExceedsEeprom, addressText);
    } else {
        // The register-file bounds take part as byte values.
        const int32_t first = device.RamTotStart & 0xFF;
        const int32_t last = device.RamTotEnd & 0xFF;
        const int32_t stackTop = map.StackTop;
        if (address > 255 || address < first || address > last)
            warning = Message(Msg::AdrExceedsRam, addressText);
        else if (address >= stackTop - core.Consts.StackSize && address <= stackTop)
            warning = Message(Msg::AdrInStack, addressText);
        else if (address >= stackTop && address <= device.DataEnd)
            warning = Message(Msg::AdrInSystemVars, addressText);
    }
    return warning;
}

} // namespace lumex
