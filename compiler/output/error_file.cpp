// Error-line format and the type names of the mismatch message.
#include "compiler/output/error_file.h"

#include "compiler/output/message_table.h"

#include <array>
#include <utility>

namespace lumex {

namespace {

// Type code -> its name in "Type MissMatch! ... expected" (each with its trailing blank).
// clang-format off
constexpr std::array<std::pair<int, std::string_view>, 20> typeNames{{
    {4, "boolean "},
    {5, "byte "},
    {6, "char "},
    {7, "byte-const "},
    {9, "enumeration "},
    {10, "word "},
    {11, "integer "},
    {12, "word-const "},
    {14, "bit(8) "},
    {15, "bit(16) "},
    {16, "string "},
    {33, "pointer "},
    {35, "pointer to byte "},
    {36, "pointer to boolean "},
    {37, "pointer to char "},
    {38, "pointer to word "},
    {39, "pointer to integer "},
    {41, "pointer to array "},
    {42, "pointer to string "},
    {43, "pointer to enum "},
}};
// clang-format on

} // namespace

std::string FormatErrorLine(std::string_view file, int line, int column, MessageKind kind,
                            std::string_view message)
{
    std::string text(file);
    text += " (";
    text += std::to_string(line);
    text += ",";
    text += std::to_string(column);
    text += kind == MessageKind::Error ? ") : Error: " : ") : Warning: ";
    text += message;
    return text;
}

std::string_view TypeName(int typeCode)
{
    for (const auto &[code, name] : typeNames)
        if (code == typeCode)
            return name;
    return {};
}

std::string TypeMismatchText(int t1, int t2, int t3)
{
    // Only codes with a name take part, so no "or " stands beside a missing name.
    std::string names;
    for (int code : {t1, t2, t3}) {
        std::string_view name = TypeName(code);
        if (name.empty())
            continue;
        if (!names.empty())
            names += "or ";
        names += name;
    }
    if (names.empty())
        return Message(Msg::TypeMismatchBare);
    return Message(Msg::TypeMismatch, names);
}

void ErrorFile::writeLine(std::string_view fileName, int line, int column, MessageKind kind,
                          std::string_view message)
{
    m_file.writeLine(FormatErrorLine(fileName, line, column, kind, message));
}

} // namespace lumex
