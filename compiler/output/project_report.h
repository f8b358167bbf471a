// The project report ".Rept": a small INI file beside the source that tells the environment
// where the compiled program lies in the device (processor and clock, program memory,
// register-file areas, software stack, EEPROM), how many lines were read, how many errors
// were found and which compiler wrote it. The compiler rewrites its keys at the end of every
// run, an aborted one included; the assembler later updates Errors, CodeEnd and Assembler.
#pragma once

#include <cstdint>
#include <string>

namespace lumex {

// The compiler's product version, written as "Rev 2.7".
inline constexpr const char *compilerProductVersion = "2.7";

// Everything the report says, as the run left it (CollectReportValues in front/run_outputs.h
// gathers it). A value never set keeps the initial value of its owner (for example a clock of
// -1 before any PROCCLOCK definition).
struct ReportValues {
    // From the device description (DeviceValues).
    std::string CpuName; // empty when the DEVICE line was never reached
    int32_t RomStart = 0;
    int32_t RomEnd = 0;
    int32_t DataStart = 0;
    int32_t DataEnd = 0;
    bool HasIData = false;
    int32_t IDataStart = 0;
    int32_t IDataEnd = 0;
    bool HasEeprom = false;
    int32_t EepromStart = 0;
    int32_t EepromEnd = 0;
    // From the system constants (SystemConstants).
    int32_t ProcClock = -1; // PROCCLOCK, Hz
    int32_t StackSize = 6;  // STACKSIZE
    // From the memory map (MemoryMap).
    int32_t StackTop = 0; // below the last system cell
    int32_t StackStart = 0;
    int32_t UserAreaStart = 0; // first user variable
    int32_t DataNextFree = 0;  // next free DATA, IDATA and EEPROM addresses
    int32_t IDataNextFree = 0;
    int32_t EepromNextFree = 0;
    // From the compile driver and the error writer.
    int32_t Lines = 0;  // source lines read
    int32_t Errors = 0; // errors counted
    // From the version information: the compiler's product version ("2.7").
    std::string ProductVersion;
};

// The report of a source: its name with the extension replaced by ".Rept" (appended when
// the last name part has none), made a full path against the current directory.
std::string ReportFileName(const std::string &sourceName);

// Writes the compiler's keys into reportName (a full path, used as it is). The sections the
// compiler owns are erased first; other sections stay. A failed write is not reported here:
// the run goes on and ends as it would otherwise. Returns false when a write failed.
bool WriteReport(const std::string &reportName, const ReportValues &values);

} // namespace lumex
