// A text file the compiler writes (assembly text, error file): bytes as given, every line
// ended with CR LF. Writing never throws; the first failure is remembered so that the driver
// can tell the run's failure at its end instead of reporting success.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace lumex {

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Creates (or truncates) the file. False when it cannot be created; failed() is then set.
    bool create(const std::string& path);
    bool isOpen() const { return m_file != nullptr; }

    // Writes the text followed by CR LF. Nothing happens while the file is not open.
    void writeLine(std::string_view text);
    // Writes the text without a line end.
    void write(std::string_view text);

    // Closes the file (flushing it); a failure to flush counts as a write failure.
    void close();

    // True after a failed create, write or close; the path and the system's reason are kept.
    bool failed() const { return m_failed; }
    const std::string& failure() const { return m_failure; }
    const std::string& path() const { return m_path; }

private:
    void fail(const char* action);

    std::FILE* m_file = nullptr;
    std::string m_path;
    bool m_failed = false;
    std::string m_failure;
};

} // namespace lumex
