// Fuzz target: a device description file read by ReadDeviceFile, as the compiler reads it for
// the program's DEVICE declaration. The input is the file. The device name is the first one
// the file's text names after "DEVICE" (letters and digits), else 16C84; the file is written as
// P<name>.dsc into a scratch directory, which stands for the directory beside the program.
#include "compiler/core/device_description.h"
#include "tests/fuzz/fuzz_support.h"

#include <cctype>
#include <cstdint>
#include <string>

namespace {

class RecordingHost : public lumex::DeviceFileHost {
public:
    void Error(const std::string &) override { ++errors; }
    void FatalError(const std::string &message) override
    {
        ++fatals;
        FUZZ_CHECK(!message.empty(), "an empty fatal message");
    }
    void HideSystemSymbol(const std::string &name) override { FUZZ_CHECK(name == "_SAVPCL", name); }

    int errors = 0;
    int fatals = 0;
};

std::string deviceName(std::string_view text)
{
    std::string upper(text);
    for (char &c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::size_t at = upper.find("DEVICE");
    std::string name;
    if (at != std::string::npos) {
        std::size_t i = at + 6;
        while (i < upper.size() && (upper[i] == ' ' || upper[i] == ','))
            ++i;
        while (i < upper.size() && name.size() < 12 &&
               std::isalnum(static_cast<unsigned char>(upper[i])))
            name += upper[i++];
    }
    return name.empty() ? "16C84" : name;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    kit::fuzz::startTarget();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    kit::fuzz::clearWorkDir();
    const std::string name = deviceName(bytes);
    kit::fuzz::writeWorkFile("P" + name + ".dsc", bytes);
    for (const char *options : {"", ", WDT_ON"}) {
        lumex::DeviceValues values;
        RecordingHost host;
        const bool read = lumex::ReadDeviceFile("DEVICE " + name + options, values, host,
                                                {{kit::fuzz::workDir()}});
        if (read) {
            FUZZ_CHECK(host.fatals == 0, "read after a fatal error");
            FUZZ_CHECK(values.CpuName == name, values.CpuName);
            FUZZ_CHECK(values.RamTotEnd != 0 && values.RomEnd != 0, "required lines");
            FUZZ_CHECK(values.DataEnd > values.DataStart, "DATA");
            FUZZ_CHECK(values.WatchdogOn == (*options != 0), "WDT_ON");
        } else {
            FUZZ_CHECK(host.fatals == 1, "a failed read without one fatal error");
        }
    }
    return 0;
}
