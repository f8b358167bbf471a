// Kit directories: the shipped data beside bin/, the per-user directory and its seeding.
#include "platform/kit_dirs.h"

#include "platform/file_names.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace kit {
namespace {

namespace fs = std::filesystem;

// Works out the program, shared and per-user directories from /proc/self/exe and the environment,
// then finds or prepares files in them. userKitDir() computes its path anew on each call and uses
// the mutex-guarded cache only to skip the existence check while the path stays the same. Reading
// tries the per-user directory before the shared one; preparing a write copies a shared file over
// when the user has none.
struct Cache {
    std::mutex mutex;
    std::optional<std::string> userDir;
};

Cache &cache()
{
    static Cache instance;
    return instance;
}

std::string withSlash(std::string dir)
{
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    return dir;
}

std::string envValue(const char *name)
{
    // Unset and empty variables both come back as "", so callers treat them alike.
    const char *value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

std::string userDirPath()
{
    std::string dir = envValue("KOVAR32_HOME");
    if (!dir.empty())
        return withSlash(expandFileName(dir));
    dir = envValue("XDG_CONFIG_HOME");
    // A relative value is skipped and HOME decides, whereas a relative KOVAR32_HOME is expanded.
    if (!dir.empty() && isAbsolutePath(dir))
        return withSlash(expandFileName(dir)) + "kovar32/";
    std::string home = envValue("HOME");
    if (home.empty())
        home = "/tmp";
    return withSlash(expandFileName(home)) + ".config/kovar32/";
}

} // namespace

std::string programDir()
{
    std::vector<char> buffer(4096);
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0)
        return "/";
    // readlink() adds no terminating zero, so the string is built from the returned length.
    const std::string exe(buffer.data(), static_cast<std::size_t>(length));
    return withSlash(extractFileDir(exe));
}

std::string sharedDataDir()
{
    const std::string overridden = envValue("KOVAR32_SHARE");
    if (!overridden.empty())
        return withSlash(expandFileName(overridden));
    // A program in /opt/kit/bin/ thus gives /opt/kit/share/kovar32/.
    return withSlash(expandFileName(programDir() + "../share/kovar32"));
}

std::string userKitDir()
{
    Cache &c = cache();
    std::lock_guard lock(c.mutex);
    const std::string dir = userDirPath();
    // A changed environment gives another path here and so runs the creation step again.
    if (c.userDir == dir)
        return dir;
    std::error_code error;
    if (!fs::exists(fs::path(dir), error))
        fs::create_directories(fs::path(dir), error);
    c.userDir = dir;
    return dir;
}

std::string findBesideProgram(std::string_view name)
{
    if (name.empty())
        return {};
    if (isAbsolutePath(name))
        return findFileCaseInsensitive(name);
    std::string relative = toSystemPath(name);
    std::string found = findFileCaseInsensitive(userKitDir() + relative);
    if (found.empty())
        found = findFileCaseInsensitive(sharedDataDir() + relative);
    return found;
}

std::string besideProgramForWrite(std::string_view name)
{
    if (isAbsolutePath(name))
        return resolveFileCase(name);
    const std::string relative = toSystemPath(name);
    const std::string userCopy = findFileCaseInsensitive(userKitDir() + relative);
    if (!userCopy.empty())
        return userCopy;
    std::string target = userKitDir() + relative;
    const std::string shipped = findFileCaseInsensitive(sharedDataDir() + relative);
    if (!shipped.empty()) {
        // The copy keeps the shipped file's own spelling of its name.
        target = extractFilePath(target) + extractFileName(shipped);
        std::error_code error;
        fs::create_directories(fs::path(target).parent_path(), error);
        // With skip_existing, a file already standing at the target is kept, not overwritten.
        fs::copy_file(fs::path(shipped), fs::path(target), fs::copy_options::skip_existing, error);
        // The copy takes over the shipped file's permission bits; without this step a read-only
        // original would leave a copy its owner cannot write.
        if (!error)
            fs::permissions(fs::path(target), fs::perms::owner_write, fs::perm_options::add, error);
    }
    return target;
}

void resetKitDirsForTests()
{
    Cache &c = cache();
    std::lock_guard lock(c.mutex);
    c.userDir.reset();
}

} // namespace kit
