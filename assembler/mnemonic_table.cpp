// Look-up in the mnemonic table: a hash map built once from the table.
#include "assembler/mnemonic_table.h"

#include <string>
#include <unordered_map>

namespace dravik {

const TMnemonicEntry *FindMnemonic(std::string_view token)
{
    static const std::unordered_map<std::string_view, const TMnemonicEntry *> byName = [] {
        std::unordered_map<std::string_view, const TMnemonicEntry *> map;
        for (const TMnemonicEntry &entry : MnemonicTable)
            map.emplace(entry.Name, &entry);
        return map;
    }();
    const auto found = byName.find(token);
    return found == byName.end() ? nullptr : found->second;
}

} // namespace dravik
