// Memory and version figures from sysinfo and uname.
#include "components/tool_windows/system_info.h"

#include <sys/sysinfo.h>
#include <sys/utsname.h>

namespace kit {

// Reads the memory size and system version from sysinfo and uname and turns them into text. The
// SystemVersionText without arguments passes uname's strings to the one with two, which splits the
// release and formats it through VersionText.
std::string MemoryText(std::uint64_t kilobytes)
{
    std::string digits = std::to_string(kilobytes);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: in "131072" at i = 3,
        // with three left. The test on i keeps it from leading the text.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += ',';
        text += digits[i];
    }
    return text + " KB";
}

std::string VersionText(const std::string &name, int major, int minor, const std::string &build)
{
    return name + " v" + std::to_string(major) + "." + std::to_string(minor) + " (Build " + build +
           ")";
}

std::string WindowsPlatformName(int platform)
{
    switch (platform) {
    case 0: return "Windows (Win32s)";
    case 1: return "Windows 95";
    case 2: return "Windows NT";
    default: return {};
    }
}

std::string SystemVersionText(const std::string &sysname, const std::string &release)
{
    // release: major "." minor, then a separator and the rest ("6.1.0-18-amd64").
    std::size_t i = 0;
    // Each call moves the shared index past the digits it reads and gives 0 when there are none.
    auto number = [&]() {
        int value = 0;
        while (i < release.size() && release[i] >= '0' && release[i] <= '9')
            value = value * 10 + (release[i++] - '0');
        return value;
    };
    int major = number();
    int minor = 0;
    if (i < release.size() && release[i] == '.') {
        ++i;
        minor = number();
    }
    // Just one separator is dropped: "6.1.0-18" leaves "0-18" as the build. For "6.1" the index
    // stands at the end, where substr gives an empty build.
    if (i < release.size() && (release[i] == '.' || release[i] == '-'))
        ++i;
    return VersionText(sysname, major, minor, release.substr(i));
}

std::string SystemVersionText()
{
    utsname names{};
    // On failure the text is empty, so the about window shows a blank line.
    if (uname(&names) != 0)
        return {};
    return SystemVersionText(names.sysname, names.release);
}

std::uint64_t TotalPhysicalMemoryKB()
{
    struct sysinfo info {};
    if (sysinfo(&info) != 0)
        return 0;
    // totalram counts units of mem_unit bytes. It is widened first so that the product is formed
    // in 64 bits even where the field has 32.
    return std::uint64_t(info.totalram) * info.mem_unit / 1024;
}

} // namespace kit
