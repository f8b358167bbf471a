// Constant data of the program that the ".ASM" carries as RETLW tables: the string-constant
// table (100 entries, equal texts share one) and the structured constants (filled by the
// declarations). WriteConstantSections (emit/constant_tables.h) writes the tables after the
// run-time library.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace lumex {

class CoreMessages;

constexpr int maxStringConsts = 100;
constexpr std::size_t maxStringConstLength = 50;

struct StringConst {
    std::string label; // "$S<n>_<text>", at most 15 characters; empty = free entry
    std::string text;  // at most 50 characters
    bool used = false; // read by generated code, so its table is written
};

class StringTable {
public:
    // The table label of the text, entering it when new (see the .cpp for the label rule);
    // used marks the entry for output. Empty after the "only 100 strings" error.
    std::string AddStringConst(const std::string &text, bool used, CoreMessages &messages);
    const StringConst &entry(int number) const { return m_entries.at(number - 1); }

private:
    std::array<StringConst, maxStringConsts> m_entries{};
};

// A constant array (or other structured constant) declared in the program.
struct StructConst {
    bool used = false; // generated code reads an element
    std::string name;  // also the table label
    int32_t firstIndex = 0;
    int32_t count = 0;
    std::vector<uint8_t> bytes; // up to 256 values
};

} // namespace lumex
