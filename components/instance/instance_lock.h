// A per-user lock that tells whether another instance of a program runs: an exclusive advisory
// lock (flock) on "<name>.lock" in the per-user kit directory. The kernel drops the lock when
// the holding process ends, crashed or not, so a stale file never blocks a later start. The file
// is opened without following symbolic links and with mode 0600.
#pragma once

#include <string>
#include <string_view>

namespace kit {

class InstanceLock {
public:
    // Names the lock; nothing is claimed yet. The directory is the per-user kit directory when
    // empty.
    explicit InstanceLock(std::string_view name, std::string directory = {});
    ~InstanceLock(); // releases a held lock
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    // True when this process now holds the lock (also when it held it already); false when
    // another process holds it. A lock file that cannot be opened counts as held by nobody
    // (the program runs rather than refusing to start), and true is returned.
    bool claim();
    void release();
    bool held() const { return m_fd >= 0; }

    const std::string &lockPath() const { return m_path; }
    const std::string &directory() const { return m_directory; }

private:
    std::string m_directory;
    std::string m_path;
    int m_fd = -1;
};

// The guard's name from an application title: the title cut after its last "\", "/" or ":",
// with every character other than letters, digits, "." "_" and "-" made "_" (a file name).
// "Kovar32" when nothing is left.
std::string instanceName(std::string_view title);

} // namespace kit
