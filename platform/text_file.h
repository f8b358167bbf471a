// Text files: bytes in, lines out, and one writer for every text file the kit writes.
// Text is kept as bytes (Windows-1252, never decoded). Readers take LF, CR LF and a lone CR as
// line ends; the writer ends its lines with CR LF unless told otherwise. Whole files are
// replaced through a temporary file in the same directory and a rename, so a failed write
// never leaves a half-written file behind.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// The lines of a text, line ends removed. A UTF-8 byte order mark at the start is skipped.
// A last line without a line end is still a line; an empty text has no lines; "a\n" has one.
std::vector<std::string> splitTextLines(std::string_view text);

// What a text file held, for callers that must write it back the way it was.
struct TextFileContent {
    std::vector<std::string> lines;
    std::string lineEnd = "\r\n";  // the first line end found ("\r\n", "\n" or "\r")
    bool endsWithLineEnd = true;   // false when the last line had no line end
    bool hadByteOrderMark = false; // a UTF-8 byte order mark was skipped
};

// Reads the whole file (name as for the file system; "\" counts as "/"). False when the file
// cannot be opened or read or is no regular file (missing, a directory, a device, a pipe); out
// is then empty.
bool readFileBytes(std::string_view name, std::string &out);
bool readTextLines(std::string_view name, std::vector<std::string> &lines);
bool readTextFile(std::string_view name, TextFileContent &content);

// Replaces the file with the given bytes through a temporary file in the same directory and
// a rename. An existing file keeps its permission bits; a symbolic link is written through to
// its target. Fails (returning false, leaving the old file untouched) when the directory is
// missing or not writable or the existing file is read-only (no write bit set, even for root,
// like a read-only file elsewhere).
bool writeFileAtomic(std::string_view name, std::string_view bytes);

// Joins the lines with lineEnd after every line and writes them as writeFileAtomic does.
bool writeTextFileAtomic(std::string_view name, const std::vector<std::string> &lines,
                         std::string_view lineEnd = "\r\n");

// True when a write of the named file would be refused as read-only: the file exists and has no
// write bit or no write access, or its directory is missing or not writable.
bool isWriteProtected(std::string_view name);

// A text file written line by line.
// Replace mode writes into a temporary file beside the target; close() renames it over the
// target, so readers never see a half-written file and a failed write leaves the old one.
// A target that is a device or pipe (/dev/null) is written directly, never replaced.
// Append mode opens the existing file (created when missing) and adds to its end.
// After any failure every later call does nothing and close() returns false.
class TextWriter {
public:
    enum class Mode { Replace, Append };

    TextWriter() = default;
    explicit TextWriter(std::string_view name, Mode mode = Mode::Replace);
    ~TextWriter(); // closes (and so commits) an open file
    TextWriter(const TextWriter &) = delete;
    TextWriter &operator=(const TextWriter &) = delete;

    // Opens the file; false when it cannot be created (missing or read-only directory,
    // read-only file). A writer that is already open is closed first.
    bool open(std::string_view name, Mode mode = Mode::Replace);
    bool isOpen() const { return m_file != nullptr; }
    bool ok() const { return m_ok; } // no failure since open()
    const std::string &fileName() const { return m_name; }

    void setLineEnd(std::string_view lineEnd) { m_lineEnd = lineEnd; }

    void write(std::string_view text);     // bytes as given, no line end added
    void writeLine(std::string_view line); // line, then the line end
    void newLine();                        // the line end alone

    // Flushes and, in Replace mode, renames the temporary file over the target. False when
    // anything failed since open(); the target is then left as it was before open().
    bool close();
    // Drops what was written: the target stays as it was (Replace mode).
    void discard();

private:
    std::FILE *m_file = nullptr;
    Mode m_mode = Mode::Replace;
    bool m_ok = false;
    std::string m_name;     // target, "/" separators
    std::string m_tempName; // Replace mode: the temporary file
    std::string m_lineEnd = "\r\n";
};

} // namespace kit
