// A fresh directory for one test, removed with everything in it when the object dies.
#pragma once

#include <string>

namespace kit::test {

class TempDir {
public:
    // Creates a new directory under the system's temporary directory; the prefix names it.
    explicit TempDir(const std::string &prefix = "kit-test");
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    // The directory's absolute path, without a trailing "/".
    const std::string &path() const { return m_path; }
    // path() + "/" + name.
    std::string file(const std::string &name) const;

    // Writes the bytes to a file in the directory (created or truncated); returns its path.
    std::string write(const std::string &name, const std::string &bytes) const;
    // The whole content of a file in the directory; empty when it cannot be read.
    std::string read(const std::string &name) const;
    bool exists(const std::string &name) const;

private:
    std::string m_path;
};

// The whole content of a file as bytes; empty when it cannot be read.
std::string readFileBytes(const std::string &path);
// Writes the bytes to the file (created or truncated); false on failure.
bool writeFileBytes(const std::string &path, const std::string &bytes);

} // namespace kit::test
