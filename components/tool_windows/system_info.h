// The system figures of the about window: the physical memory and the operating system's
// version, as text. The formatting is separate from the reading so that it can be checked
// with fixed values.
#pragma once

#include <cstdint>
#include <string>

namespace kit {

// "131,072 KB": the figure with a "," between every group of three digits, then " KB".
std::string MemoryText(std::uint64_t kilobytes);

// "<name> v<major>.<minor> (Build <build>)", e.g. "Windows NT v4.0 (Build 1381)".
std::string VersionText(const std::string &name, int major, int minor, const std::string &build);

// The Windows names of the platform codes 0, 1 and 2 ("Windows (Win32s)", "Windows 95",
// "Windows NT"); empty for any other code.
std::string WindowsPlatformName(int platform);

// The version text of this system from uname: "Linux v6.1 (Build 0-18-amd64)" for the
// release "6.1.0-18-amd64" (the build is what follows major.minor and its separator).
std::string SystemVersionText();
// The version text for a system name and release string as uname gives them.
std::string SystemVersionText(const std::string &sysname, const std::string &release);

// Total physical memory in KB (0 when the system does not tell).
std::uint64_t TotalPhysicalMemoryKB();

} // namespace kit
