// The RAM layout of a compiled program and its allocation counters: system cells from the top
// of DATA downwards, the software stack below them (growing down from StackTop), user
// variables from the bottom of DATA upwards. Also the check of a variable fixed at an address.
#pragma once

#include <cstdint>
#include <string>

namespace lumex {

struct CoreState;
struct DeviceValues;

struct MemoryMap {
    int32_t StackTop = 0;      // below the last system cell; the value of _STKTOP
    int32_t StackStart = 0;    // StackTop - StackSize, fixed by FixUserArea
    int32_t UserAreaStart = 0; // first user variable address, fixed by FixUserArea
    int32_t DataNextFree = 0;  // next free DATA address (user variables grow upwards)
    int32_t IDataNextFree = 0;
    int32_t XDataNextFree = 0;
    int32_t EepromNextFree = 0;
};

// The counters as a freshly read device description leaves them.
void StartAllocation(MemoryMap &map, const DeviceValues &device);

// Fixes UserAreaStart (the first user variable) and StackStart once the system cells and the
// vectors are placed; the memory-map comment block is written then (WriteMemoryMap).
void FixUserArea(MemoryMap &map, int32_t stackSize);

// Takes `count` DATA cells just above the user variables for cells the program end still
// needs: false, taking nothing, when they would reach the stack (the same bound as the check
// of the user variables against the stack). `first` is the first cell taken.
bool AllocateLateData(MemoryMap &map, int32_t stackSize, int32_t count, int32_t &first);

// The warning for a variable fixed at `address` that lies outside the device memory, on the
// stack or on the system cells; empty when the address is fine. addressText is "$" and three
// or more hexadecimal digits; eepromArea tells the current area.
std::string VarAddressWarning(const CoreState &core, bool eepromArea,
                              const std::string &addressText, int32_t address);

} // namespace lumex
