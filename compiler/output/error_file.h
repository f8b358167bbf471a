// The error file of a compile: one line per error or warning,
//   <file> (<line>,<column>) : Error: <message>      or      ... : Warning: <message>
// ended with CR LF. The environment parses these lines with the delimiters of a tool-chain
// set-up, and the assembler writes the same form. A clean run leaves the file at 0 bytes.
#pragma once

#include "compiler/output/output_file.h"

#include <string>
#include <string_view>

namespace lumex {

enum class MessageKind { Error, Warning };

// One error line without its line end: file part, " (", line, ",", column, ") : Error: " or
// ") : Warning: ", then the message.
std::string FormatErrorLine(std::string_view file, int line, int column, MessageKind kind,
                            std::string_view message);

// The name of a type code in the type-mismatch message, with its trailing blank
// ("byte "); empty for 0 and for a code that has no name.
std::string_view TypeName(int typeCode);

// "Type MissMatch! " followed by the names of the given codes joined by "or " and
// "expected": (5, 10, 11) gives "Type MissMatch! byte or word or integer expected".
// Codes that are 0 or have no name are passed over; with none left the text is
// "Type MissMatch! " alone.
std::string TypeMismatchText(int t1, int t2, int t3);

class ErrorFile {
public:
    // Creates the file empty; false when that fails (the failure stays in file()).
    bool create(const std::string &path) { return m_file.create(path); }
    // Writes one line; a failure is remembered by the file, never raised.
    void writeLine(std::string_view fileName, int line, int column, MessageKind kind,
                   std::string_view message);
    void close() { m_file.close(); }
    const OutputFile &file() const { return m_file; }

private:
    OutputFile m_file;
};

} // namespace lumex
