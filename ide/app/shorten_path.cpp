// ShortenPath drops one directory per step from the front of the directory part, so the loop
// ends after at most one step per directory plus two (the drive, the last ".../").
#include "ide/app/shorten_path.h"

#include "platform/file_names.h"

namespace kovar {

std::string ShortPathName(std::string_view path) { return kit::shortPathName(path); }

namespace {

bool startsWithEllipsis(std::string_view text)
{
    return text.size() >= 4 && text.substr(0, 3) == "..." && kit::isPathSeparator(text[3]);
}

// One step on the directory part: the first real directory becomes ".../".
std::string dropFirstDirectory(std::string_view dir)
{
    char sep = '/';
    for (char c : dir) {
        if (kit::isPathSeparator(c)) {
            sep = c;
            break;
        }
    }
    std::string lead;
    if (!dir.empty() && kit::isPathSeparator(dir.front())) {
        lead = dir.substr(0, 1);
        dir.remove_prefix(1);
    }
    if (startsWithEllipsis(dir))
        dir.remove_prefix(4);
    std::size_t i = 0;
    while (i < dir.size() && !kit::isPathSeparator(dir[i]))
        ++i;
    if (i >= dir.size())
        return {}; // no further separator: nothing is left
    return lead + "..." + std::string(1, sep) + std::string(dir.substr(i + 1));
}

} // namespace

std::string ShortenPath(std::string_view name, std::size_t maximum)
{
    std::string drive;
    std::string_view rest = name;
    if (rest.size() >= 2 && rest[1] == ':') {
        drive = rest.substr(0, 2);
        rest.remove_prefix(2);
    }
    // The file name runs from the last separator, so "f.tar.gz" keeps both extensions.
    const std::string fileName = kit::extractFileName(rest);
    std::string dir(rest.substr(0, rest.size() - fileName.size()));

    std::string result(name);
    while (result.size() > maximum && (!dir.empty() || !drive.empty())) {
        if (dir.size() == 5 && kit::isPathSeparator(dir[0]) && startsWithEllipsis(dir.substr(1))) {
            drive.clear();
            dir = dir.substr(1);
        } else if (!dir.empty()) {
            dir = dropFirstDirectory(dir);
        } else {
            drive.clear();
        }
        result = drive + dir + fileName;
    }
    return result;
}

} // namespace kovar
