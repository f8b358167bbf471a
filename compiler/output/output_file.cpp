// Text output with CR LF line ends; failures are kept, never thrown.
#include "compiler/output/output_file.h"

namespace lumex {

bool OutputFile::create(const std::string &path)
{
    m_path = path;
    m_failed = false;
    if (!m_writer.open(path)) {
        m_failed = true;
        return false;
    }
    return true;
}

void OutputFile::close()
{
    if (!m_writer.isOpen())
        return;
    if (!m_writer.close())
        m_failed = true;
}

} // namespace lumex
