// Text output with CR LF line ends; failures are kept, never thrown.
#include "compiler/output/output_file.h"

#include <cerrno>
#include <cstring>

namespace lumex {

OutputFile::~OutputFile()
{
    if (m_file)
        std::fclose(m_file);
}

bool OutputFile::create(const std::string& path)
{
    close();
    m_path = path;
    m_file = std::fopen(path.c_str(), "wb");
    if (!m_file) {
        fail("create");
        return false;
    }
    return true;
}

void OutputFile::write(std::string_view text)
{
    if (!m_file || text.empty())
        return;
    if (std::fwrite(text.data(), 1, text.size(), m_file) != text.size())
        fail("write");
}

void OutputFile::writeLine(std::string_view text)
{
    if (!m_file)
        return;
    write(text);
    write("\r\n");
}

void OutputFile::close()
{
    if (!m_file)
        return;
    std::FILE* file = m_file;
    m_file = nullptr;
    if (std::fflush(file) != 0 || std::ferror(file)) {
        std::fclose(file);
        fail("write");
        return;
    }
    if (std::fclose(file) != 0)
        fail("close");
}

void OutputFile::fail(const char* action)
{
    if (m_failed)
        return;  // keep the first reason
    m_failed = true;
    m_failure = std::string("cannot ") + action + " " + m_path + ": " + std::strerror(errno);
}

} // namespace lumex
