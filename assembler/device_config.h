// The device configuration that DEVICE lines set, and the configuration word written at the
// end of the code file.
//
// Two forms of the word exist. The ".OBJ" form (the default) carries the device code in its
// high byte and the option bits in its low byte, a record the device programmer maps onto the
// device itself. The ".HEX" form ("-H") is the word the device reads from address 2007h; its
// bit layout differs between devices (code-protection bits, power-up timer polarity), so it is
// built from the named device's own layout, the same word gpasm writes for __CONFIG with the
// equivalent options.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace dravik {

struct DeviceConfig {
    std::string DeviceName; // empty until a DEVICE line names one
    std::uint16_t DeviceCode = 0x0400;
    bool WatchdogOn = false;
    bool ProtectOn = false;
    bool PowerTimerOn = true;
    char OscillatorKind = 'X'; // 'R' RC, 'X' XT, 'L' LP, 'H' HS
};

// What one word of a DEVICE line does.
enum class DeviceWordEffect {
    Device,
    WatchdogOn,
    WatchdogOff,
    PowerTimerOn,
    PowerTimerOff,
    ProtectOn,
    ProtectOff,
    Oscillator
};

struct DeviceWordEntry {
    std::string_view word;
    DeviceWordEffect effect;
    std::uint16_t deviceCode; // Device: the code; Oscillator: the kind letter
};

// Columns: word, effect, device code (Device) or oscillator letter (Oscillator).
// clang-format off
inline constexpr std::array<DeviceWordEntry, 21> DeviceWordTable = {{
    {"16C61", DeviceWordEffect::Device, 0x0900},
    {"16C62", DeviceWordEffect::Device, 0x0F00},
    {"16C63", DeviceWordEffect::Device, 0x1000},
    {"16C65", DeviceWordEffect::Device, 0x0A00},
    {"16C620", DeviceWordEffect::Device, 0x0B00},
    {"16C621", DeviceWordEffect::Device, 0x0C00},
    {"16C622", DeviceWordEffect::Device, 0x0D00},
    {"16C71", DeviceWordEffect::Device, 0x0400},
    {"16C73", DeviceWordEffect::Device, 0x0E00},
    {"16C74", DeviceWordEffect::Device, 0x0800},
    {"16C84", DeviceWordEffect::Device, 0x0500},
    {"WDT_ON", DeviceWordEffect::WatchdogOn, 0},
    {"WDT_OFF", DeviceWordEffect::WatchdogOff, 0},
    {"PWRT_ON", DeviceWordEffect::PowerTimerOn, 0},
    {"PWRT_OFF", DeviceWordEffect::PowerTimerOff, 0},
    {"PROTECT_ON", DeviceWordEffect::ProtectOn, 0},
    {"PROTECT_OFF", DeviceWordEffect::ProtectOff, 0},
    {"RC_OSC", DeviceWordEffect::Oscillator, 'R'},
    {"XT_OSC", DeviceWordEffect::Oscillator, 'X'},
    {"LP_OSC", DeviceWordEffect::Oscillator, 'L'},
    {"HS_OSC", DeviceWordEffect::Oscillator, 'H'},
}};
// clang-format on

// Applies one (upper-case) word of a DEVICE line. A word the table does not hold becomes the
// device name while none is set, and is ignored otherwise.
void applyDeviceWord(DeviceConfig &config, std::string_view word);

// The ".OBJ" form: DeviceCode, OR 04h watchdog, 08h power-up timer, 30h no protection, and
// the oscillator (HS 2, RC 3, XT 1, LP 0).
std::uint16_t objConfigWord(const DeviceConfig &config);

// The configuration word at 2007h of the named device for the same options. Unused and
// unimplemented bits stay 1 (erased), code protection is all or nothing. Devices that are not
// in the table take the layout of the 16C84.
std::uint16_t deviceConfigWord(const DeviceConfig &config);

} // namespace dravik
