// The lock is flock() on a file of its own: it goes with the process, so a crash leaves no
// stale guard behind.
#include "components/instance/instance_lock.h"

#include "platform/kit_dirs.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kit {

InstanceLock::InstanceLock(std::string_view name, std::string directory)
    : m_directory(directory.empty() ? userKitDir() : std::move(directory))
{
    if (!m_directory.empty() && m_directory.back() != '/')
        m_directory.push_back('/');
    m_path = m_directory + std::string(name) + ".lock";
}

InstanceLock::~InstanceLock() { release(); }

bool InstanceLock::claim()
{
    if (m_fd >= 0)
        return true;
    const int fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return true; // no guard possible: run rather than refuse to start
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return !busy;
    }
    m_fd = fd;
    return true;
}

void InstanceLock::release()
{
    if (m_fd < 0)
        return;
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
}

std::string instanceName(std::string_view title)
{
    const auto cut = title.find_last_of("\\/:");
    if (cut != std::string_view::npos)
        title.remove_prefix(cut + 1);
    std::string name;
    for (char c : title) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        name.push_back(plain ? c : '_');
    }
    if (name.empty() || name == "." || name == "..")
        name = "Kovar32";
    return name;
}

} // namespace kit
