// Test helpers: a scratch directory removed with its contents, and an environment variable set
// for the length of one test.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace kit::test {

// Confines what a test changes: files go into a uniquely named directory that is deleted with its
// object, and environment variables return to their earlier state when their guard ends. Both undo
// their work in the destructor, so a test left early by a failed ASSERT is covered as well.
// Neither can be copied, since a second owner would undo the same thing twice.
class ScratchDir {
public:
    ScratchDir()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kit-platform-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so pattern then holds the real name.
        if (::mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }
    ~ScratchDir()
    {
        // Errors are collected here and not thrown, as this is a destructor. Rights are added to a
        // directory before increment steps down into it.
        std::error_code error;
        // Read-only directories left by a test must not stop the clean-up.
        for (auto it = std::filesystem::recursive_directory_iterator(m_path, error);
             it != std::filesystem::recursive_directory_iterator(); it.increment(error))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, error);
        // The iterator does not visit the top directory itself, so that one is opened up
        // separately.
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
        std::filesystem::remove_all(m_path, error);
    }
    ScratchDir(const ScratchDir &) = delete;
    ScratchDir &operator=(const ScratchDir &) = delete;

    const std::string &path() const { return m_path; }
    std::string file(const std::string &name) const { return m_path + "/" + name; }

    std::string write(const std::string &name, const std::string &bytes) const
    {
        const std::string path = file(name);
        // Lets a name contain directories, as in rodir/f.ini.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string read(const std::string &name) const
    {
        std::ifstream in(file(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string m_path;
};

class ScopedEnv {
public:
    ScopedEnv(const char *name, const char *value) : m_name(name)
    {
        // Copied, since the pointer from getenv may not survive the change below.
        if (const char *old = std::getenv(name))
            m_old = old;
        if (value == nullptr)
            ::unsetenv(name);
        else
            ::setenv(name, value, 1);
    }
    ScopedEnv(const char *name, const std::string &value) : ScopedEnv(name, value.c_str()) {}
    ~ScopedEnv()
    {
        if (m_old)
            ::setenv(m_name.c_str(), m_old->c_str(), 1);
        else
            ::unsetenv(m_name.c_str());
    }
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    std::string m_name;
    // Empty when the variable was not set, which is different from set to an empty string.
    std::optional<std::string> m_old;
};

} // namespace kit::test
