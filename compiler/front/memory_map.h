// The RAM layout of a compiled program and its allocation counters: system cells from the top
// of DATA downwards, the software stack below them (growing down from StackTop), user
// variables from the bottom of DATA upwards. Also the check of a variable fixed at an address.
#pragma once

#include <cstdint>
#include <string>

namespace lumex {

struct CoreState;
struct DeviceValues;
class CoreMessages;

struct MemoryMap {
    int32_t StackTop = 0;        // below the last system cell; the value of _STKTOP
    int32_t StackStart = 0;      // StackTop - StackSize, fixed by WriteMemoryMap
    int32_t UserAreaStart = 0;   // first user variable address, fixed by WriteMemoryMap
    int32_t DataNextFree = 0;    // next free DATA address (user variables grow upwards)
    int32_t IDataNextFree = 0;
    int32_t XDataNextFree = 0;
    int32_t EepromNextFree = 0;
};

// The counters as a freshly read device description leaves them.
void StartAllocation(MemoryMap& map, const DeviceValues& device);

// The memory-map comment block (after the system cells and the vectors); fixes UserAreaStart
// and StackStart.
void WriteMemoryMap(CoreState& core);

// Takes `count` DATA cells just above the user variables for cells the program end still
// needs: false, taking nothing, when they would reach the stack (the same bound as the check
// of the user variables against the stack). `first` is the first cell taken.
bool AllocateLateData(MemoryMap& map, int32_t stackSize, int32_t count, int32_t& first);

// Warns (error file and a comment block in the ".ASM") when a variable fixed at `address`
// lies outside the device memory, on the stack or on the system cells; at most one warning.
// addressText is "$" and three or more hexadecimal digits; eepromArea tells the current area.
void CheckVarAddress(CoreState& core, CoreMessages& messages, bool eepromArea,
                     const std::string& addressText, int32_t address);

} // namespace lumex
