// A private Xvfb server for tests that need a display: started on a free display number, ended
// with the object. ok() is false where Xvfb is not installed or would not start; such tests
// skip.
#pragma once

#include <string>
#include <sys/types.h>

namespace kit::test {

class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;

    bool ok() const { return m_pid > 0; }
    const std::string &display() const { return m_display; } // ":N"

private:
    pid_t m_pid = -1;
    std::string m_display;
};

} // namespace kit::test
