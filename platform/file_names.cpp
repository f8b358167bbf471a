// File names: cutting and joining as text, and the look-ups that touch the file system.
#include "platform/file_names.h"
#include "platform/ascii_text.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kit {
namespace {

// Index just past the last separator, 0 when there is none.
std::size_t nameStart(std::string_view name)
{
    // i is one past the character tested, so the unsigned index can count down to 0 without
    // wrapping: "a/b.c" gives 2.
    for (std::size_t i = name.size(); i > 0; --i) {
        if (isPathSeparator(name[i - 1]))
            return i;
    }
    return 0;
}

// Index of the "." that starts the extension of the last name part, npos when it has none.
std::size_t extensionStart(std::string_view name)
{
    const std::size_t start = nameStart(name);
    const std::size_t dot = name.rfind('.');
    // A dot before the last name part belongs to a directory: "dir.d/file" has its dot at 3 but
    // its name at 6, so there is no extension. A leading dot does count, so ".profile" is all
    // extension.
    if (dot == std::string_view::npos || dot < start)
        return std::string_view::npos;
    return dot;
}

// Doubles the buffer until getcwd succeeds. Any failure is retried this way, whatever its cause,
// until the buffer is past 1 MiB; then "/" is the answer.
std::string currentDir()
{
    std::vector<char> buffer(4096);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (buffer.size() > (1u << 20))
            return "/";
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

// stat follows symbolic links, so a link whose target is gone counts as missing.
bool statPath(std::string_view name, struct stat &info)
{
    // The system would stop reading a name at a NUL byte and so see another file.
    if (name.empty() || name.find('\0') != std::string_view::npos)
        return false;
    return ::stat(toSystemPath(name).c_str(), &info) == 0;
}

} // namespace

bool isPathSeparator(char c) { return c == '/' || c == '\\'; }

std::string toSystemPath(std::string_view name)
{
    std::string result(name);
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

std::string changeFileExt(std::string_view name, std::string_view ext)
{
    // Only the last dot counts: "x.tar.gz" with ".asm" becomes "x.tar.asm".
    const std::size_t dot = extensionStart(name);
    std::string result(name.substr(0, dot == std::string_view::npos ? name.size() : dot));
    result += ext;
    return result;
}

std::string extractFileName(std::string_view name)
{
    return std::string(name.substr(nameStart(name)));
}

std::string extractFilePath(std::string_view name)
{
    return std::string(name.substr(0, nameStart(name)));
}

std::string extractFileDir(std::string_view name)
{
    std::string path = extractFilePath(name);
    // A path of one character is the separator itself and stays, so "/x" gives "/" while "/usr/x"
    // gives "/usr".
    if (path.size() > 1)
        path.pop_back();
    return path;
}

std::string extractFileExt(std::string_view name)
{
    const std::size_t dot = extensionStart(name);
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
}

bool isAbsolutePath(std::string_view name)
{
    return !name.empty() && isPathSeparator(name.front());
}

std::string expandFileName(std::string_view name) { return expandFileName(name, currentDir()); }

std::string expandFileName(std::string_view name, std::string_view baseDir)
{
    std::string joined;
    // An absolute name ignores baseDir altogether.
    if (isAbsolutePath(name)) {
        joined = toSystemPath(name);
    } else {
        joined = isAbsolutePath(baseDir) ? toSystemPath(baseDir)
                                         : currentDir() + "/" + toSystemPath(baseDir);
        joined += "/";
        joined += toSystemPath(name);
    }
    // The parts are views into joined, which must stay unchanged until the result is built.
    std::vector<std::string_view> parts;
    std::string_view rest(joined);
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (part.empty() || part == ".")
            continue;
        // ".." at the root has nothing to remove and is dropped, so "/../x" gives "/x".
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    // For example "../lib/./x.pas" against "/home/src" leaves the parts home, lib and x.pas, and
    // so "/home/lib/x.pas".
    std::string result;
    for (const std::string_view part : parts) {
        result += '/';
        result += part;
    }
    if (result.empty())
        result = "/";
    // A name that ended in a separator names a directory: keep that visible.
    if (!name.empty() && isPathSeparator(name.back()) && result.size() > 1)
        result += '/';
    return result;
}

// Anything but a directory counts, devices and pipes included.
bool fileExists(std::string_view name)
{
    struct stat info {};
    return statPath(name, info) && !S_ISDIR(info.st_mode);
}

bool directoryExists(std::string_view name)
{
    struct stat info {};
    return statPath(name, info) && S_ISDIR(info.st_mode);
}

// Only the last name part is matched without regard to case; the directory part must be spelled as
// it is on disk.
std::string findFileCaseInsensitive(std::string_view name)
{
    if (name.empty())
        return {};
    const std::string path = toSystemPath(name);
    // The exact name comes first, so a file that differs only in case cannot win over it.
    if (fileExists(path))
        return path;
    const std::string dir = extractFilePath(path);
    const std::string wanted = extractFileName(path);
    // A name that ends in a separator has no file part to look for.
    if (wanted.empty())
        return {};
    // "." is used only for opening; the result is built from dir, so a bare name comes back bare.
    DIR *handle = ::opendir(dir.empty() ? "." : dir.c_str());
    if (handle == nullptr)
        return {};
    std::vector<std::string> matches;
    while (const dirent *entry = ::readdir(handle)) {
        if (equalsNoCase(entry->d_name, wanted))
            matches.emplace_back(entry->d_name);
    }
    ::closedir(handle);
    // readdir gives no fixed order. Sorting by bytes puts upper case first, so "Readme" is taken
    // before "readme" on every run.
    std::sort(matches.begin(), matches.end());
    for (const std::string &match : matches) {
        // A matching entry may be a directory or a dead link, so each is tested before it is
        // returned.
        if (fileExists(dir + match))
            return dir + match;
    }
    return {};
}

std::string resolveFileCase(std::string_view name)
{
    // The look-up finds no directories, so a directory name comes back as given, just like the
    // name of a file yet to be created.
    std::string found = findFileCaseInsensitive(name);
    return found.empty() ? toSystemPath(name) : found;
}

std::string shortPathName(std::string_view name)
{
    const std::string found = findFileCaseInsensitive(name);
    return found.empty() ? std::string() : expandFileName(found);
}

} // namespace kit
