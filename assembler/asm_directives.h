// The assembler's directives: the words that stand in the place of a mnemonic, and EQU,
// which follows a name in column 1 (NAME EQU value). Everything else in that place must be a
// mnemonic of the instruction set (mnemonic_table.h).
#pragma once

#include <array>
#include <string_view>

namespace dravik {

enum class AsmDirective { Clock, Device, End, Origin, Error, PageSwitch, Constant };

struct AsmDirectiveEntry {
    std::string_view word;
    AsmDirective directive;
};

// Columns: word, directive.
// clang-format off
inline constexpr std::array<AsmDirectiveEntry, 7> AsmDirectiveTable = {{
    {"$$_PROCCLK", AsmDirective::Clock},
    {"DEVICE", AsmDirective::Device},
    {"END", AsmDirective::End},
    {"ORG", AsmDirective::Origin},
    {"ERROR", AsmDirective::Error},
    {"XPAGE", AsmDirective::PageSwitch},
    {"EQU", AsmDirective::Constant},
}};
// clang-format on

// The directive of an (upper-case) word; null for any other word.
constexpr const AsmDirectiveEntry *FindAsmDirective(std::string_view word)
{
    for (const AsmDirectiveEntry &entry : AsmDirectiveTable)
        if (entry.word == word)
            return &entry;
    return nullptr;
}

} // namespace dravik
