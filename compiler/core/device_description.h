// Device description: the per-device values the compiler reads from P<device>.dsc.
//
// ReadDeviceFile finds the file for the program's DEVICE declaration, reads it line by line
// (each line upper-cased, dispatched by the first keyword it contains) and fills a
// DeviceValues. Errors go to a DeviceFileHost, which the compile session implements.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace lumex {

// One set per run; every value starts at 0, false or empty, the ADC numbers at -1.
// Addresses are register addresses, ROM values word addresses, EEPROM values byte addresses.
struct DeviceValues {
    std::string DeviceText;  // "DEVICE 16C84, WDT_ON": the declaration, upper case
    std::string CpuName;     // "16C84"
    bool WatchdogOn = false; // DeviceText holds "WDT_ON"
    int32_t RamTotStart = 0; // whole register file (RAMTOT)
    int32_t RamTotEnd = 0;
    int32_t RomStart = 0; // program memory in words (ROMTOT), RomEnd the last word
    int32_t RomEnd = 0;
    int32_t Bank1Start = 0; // first bank-1 register (BANK); 0 without a BANK line
    int32_t DataStart = 0;  // general-purpose RAM (DATA)
    int32_t DataEnd = 0;
    int32_t IDataStart = 0; // second RAM area (IDATA)
    int32_t IDataEnd = 0;
    bool HasIData = false;  // only when IDataStart < IDataEnd
    int32_t XDataStart = 0; // third RAM area (XDATA)
    int32_t XDataEnd = 0;
    bool HasXData = false;
    int32_t EepromStart = 0; // data EEPROM (EEPROM)
    int32_t EepromEnd = 0;
    bool HasEeprom = false;
    bool HasUart = false; // ASYNC: a hardware serial port
    bool HasAdc = false;  // ADC: an A/D converter
    // ADC control register, configuration register, result register, channel count.
    std::array<int32_t, 4> AdcParams{-1, -1, -1, -1};
    int32_t CcpCount = 0; // CCP: capture/compare/PWM modules (1: CCP1, 2: CCP1 and 2)
};

// What the reader needs from the run it serves.
class DeviceFileHost {
public:
    virtual ~DeviceFileHost() = default;
    // A counted error; reading goes on.
    virtual void Error(const std::string &message) = 0;
    // Ends the run (the session throws). Should it return, the reader stops at once.
    virtual void FatalError(const std::string &message) = 0;
    // Makes a preset system cell invisible, so it takes no RAM (used for _SAVPCL).
    virtual void HideSystemSymbol(const std::string &name) = 0;
};

// Where a description file is looked for when the current directory has none: the
// directories beside the program, in order (the per-user kit directory, then the shipped
// data). A name is found by its exact spelling first, then without regard to case.
struct DeviceFileSearch {
    std::vector<std::filesystem::path> programDirectories;
};

// Reads the description of the device named in deviceText ("DEVICE 16C84, WDT_ON").
// Returns true when the file was read completely and holds every required line; then
// `values` is valid, with DeviceText and WatchdogOn set. Returns false after a fatal error
// (reported through the host). Afterwards the caller starts its allocation counters from
// the values: next free DATA address DataStart, area DATA, stack top DataEnd, the IDATA,
// XDATA and EEPROM counters at their area's start, program word count 0.
bool ReadDeviceFile(const std::string &deviceText, DeviceValues &values, DeviceFileHost &host,
                    const DeviceFileSearch &search);

} // namespace lumex
