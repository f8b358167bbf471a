// Locations of the trees and programs for tests; see kit_locations.h.
#include "tests/support/kit_locations.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace kit::test {

namespace fs = std::filesystem;

// An empty variable counts as unset. Trailing slashes go, since callers append "/bin/...";
// "/tmp/b//" becomes "/tmp/b", while the root "/" is kept.
static std::string fromEnvironment(const char *name, const fs::path &fallback)
{
    const char *value = std::getenv(name);
    std::string text =
        (value != nullptr && *value != '\0') ? std::string(value) : fallback.string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

// The environment is read again on each call, so a change made during the run takes effect.
std::string buildDir() { return fromEnvironment("KIT_BUILD_DIR", fs::path(KIT_BUILD_DIR_DEFAULT)); }

std::string sourceDir()
{
    return fromEnvironment("KIT_SOURCE_DIR", fs::path(KIT_SOURCE_DIR_DEFAULT));
}

std::string programPath(const std::string &name) { return buildDir() + "/bin/" + name; }

// Tries the PATH directories in order and stops at the first one that holds an executable of this
// name. An unset PATH finds nothing, and empty entries are skipped.
bool toolOnPath(const std::string &name)
{
    const char *path = std::getenv("PATH");
    if (path == nullptr)
        return false;
    std::stringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty())
            continue;
        const std::string candidate = dir + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

} // namespace kit::test
