// A text file the compiler writes (the error file, the truncated report): bytes as given,
// every line ended with CR LF, through the kit's text writer, so the file is replaced as a
// whole when it is closed and a failed write never leaves half a file. Writing never throws;
// a failure is remembered so that the driver can tell it at the end instead of reporting
// success.
#pragma once

#include "platform/text_file.h"

#include <string>
#include <string_view>

namespace lumex {

class OutputFile {
public:
    // Opens the file for a fresh text (the old one stays until close). False when it cannot
    // be created; failed() is then set.
    bool create(const std::string &path);
    bool isOpen() const { return m_writer.isOpen(); }

    // Writes the text followed by CR LF. Nothing happens while the file is not open.
    void writeLine(std::string_view text) { m_writer.writeLine(text); }
    // Writes the text without a line end.
    void write(std::string_view text) { m_writer.write(text); }

    // Closes the file, putting it in place of the old one; a failure counts.
    void close();

    // True after a failed create, write or close.
    bool failed() const { return m_failed; }
    // "cannot write <path>" for the user.
    std::string failure() const { return "cannot write " + m_path; }
    const std::string &path() const { return m_path; }

private:
    kit::TextWriter m_writer;
    std::string m_path;
    bool m_failed = false;
};

} // namespace lumex
