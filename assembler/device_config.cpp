// DEVICE words and configuration words; see device_config.h.
#include "assembler/device_config.h"

namespace dravik {

namespace {

// Configuration-word layouts of the devices (from their data sheets; gputils' device headers
// agree). Every option clears bits of `erased` when it is off (or, for the code protection,
// when it is on).
struct ConfigLayout {
    std::string_view device;
    std::uint16_t erased;      // the word with no option chosen: all usable bits 1
    std::uint16_t protectMask; // bits cleared for code protection of all memory
    bool powerTimerActiveLow;  // /PWRTE: 0 enables the power-up timer
};

// Columns: device, erased word, protection mask, power-up timer active low.
// clang-format off
constexpr std::array<ConfigLayout, 11> configLayouts = {{
    {"16C61", 0x3FFF, 0x0010, false},
    {"16C71", 0x3FFF, 0x0010, false},
    {"16C84", 0x3FFF, 0x0010, false},
    {"16C62", 0x3FBF, 0x0030, false},
    {"16C65", 0x3FBF, 0x0030, false},
    {"16C73", 0x3FBF, 0x0030, false},
    {"16C74", 0x3FBF, 0x0030, false},
    {"16C63", 0x3FFF, 0x3F30, true},
    {"16C620", 0x3FFF, 0x3F30, true},
    {"16C621", 0x3FFF, 0x3F30, true},
    {"16C622", 0x3FFF, 0x3F30, true},
}};
// clang-format on

std::uint16_t oscillatorBits(char kind)
{
    switch (kind) {
    case 'H': return 0x02;
    case 'R': return 0x03;
    case 'X': return 0x01;
    default: return 0x00;
    }
}

} // namespace

void applyDeviceWord(DeviceConfig &config, std::string_view word)
{
    for (const DeviceWordEntry &entry : DeviceWordTable) {
        if (entry.word != word)
            continue;
        switch (entry.effect) {
        case DeviceWordEffect::Device:
            config.DeviceName = std::string(word);
            config.DeviceCode = entry.deviceCode;
            break;
        case DeviceWordEffect::WatchdogOn: config.WatchdogOn = true; break;
        case DeviceWordEffect::WatchdogOff: config.WatchdogOn = false; break;
        case DeviceWordEffect::PowerTimerOn: config.PowerTimerOn = true; break;
        case DeviceWordEffect::PowerTimerOff: config.PowerTimerOn = false; break;
        case DeviceWordEffect::ProtectOn: config.ProtectOn = true; break;
        case DeviceWordEffect::ProtectOff: config.ProtectOn = false; break;
        case DeviceWordEffect::Oscillator:
            config.OscillatorKind = static_cast<char>(entry.deviceCode);
            break;
        }
        return;
    }
    if (config.DeviceName.empty())
        config.DeviceName = std::string(word);
}

std::uint16_t objConfigWord(const DeviceConfig &config)
{
    std::uint16_t word = config.DeviceCode;
    if (config.WatchdogOn)
        word |= 0x04;
    if (config.PowerTimerOn)
        word |= 0x08;
    if (!config.ProtectOn)
        word |= 0x30;
    return static_cast<std::uint16_t>(word | oscillatorBits(config.OscillatorKind));
}

std::uint16_t deviceConfigWord(const DeviceConfig &config)
{
    const ConfigLayout *layout = &configLayouts[2];
    for (const ConfigLayout &candidate : configLayouts)
        if (candidate.device == config.DeviceName)
            layout = &candidate;
    std::uint16_t word = layout->erased;
    word &= static_cast<std::uint16_t>(~0x0003u);
    word |= oscillatorBits(config.OscillatorKind);
    if (!config.WatchdogOn)
        word &= static_cast<std::uint16_t>(~0x0004u);
    if (config.PowerTimerOn == layout->powerTimerActiveLow)
        word &= static_cast<std::uint16_t>(~0x0008u);
    if (config.ProtectOn)
        word &= static_cast<std::uint16_t>(~layout->protectMask);
    return word;
}

} // namespace dravik
