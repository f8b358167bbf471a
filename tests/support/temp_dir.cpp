// TempDir and whole-file helpers for tests; see temp_dir.h.
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace kit::test {

namespace fs = std::filesystem;

TempDir::TempDir(const std::string &prefix)
{
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp overwrites the six X characters in place, so it needs a writable, NUL-terminated
    // copy; the name it settles on is then read back from this buffer.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary directory for " + prefix);
    m_path = buffer.data();
}

TempDir::~TempDir()
{
    // With an error code, remove_all reports file system errors here instead of throwing, which
    // would terminate the program from a destructor.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

std::string TempDir::file(const std::string &name) const { return m_path + "/" + name; }

std::string TempDir::write(const std::string &name, const std::string &bytes) const
{
    const std::string path = file(name);
    // Subdirectories in the name are not created, so a missing one ends in this exception.
    if (!writeFileBytes(path, bytes))
        throw std::runtime_error("cannot write " + path);
    return path;
}

std::string TempDir::read(const std::string &name) const { return readFileBytes(file(name)); }

bool TempDir::exists(const std::string &name) const
{
    std::error_code ignored;
    return fs::exists(file(name), ignored);
}

std::string readFileBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    // A missing file and an empty one give the same result; TempDir::exists tells them apart.
    if (!in)
        return {};
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool writeFileBytes(const std::string &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Buffered bytes may fail only when flushed, and the stream's destructor would hide that
    // error.
    return static_cast<bool>(out.flush());
}

} // namespace kit::test
