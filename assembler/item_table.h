// The item table: what pass 1 learns from each source line, one item per label, constant,
// origin, page switch and instruction, numbered from 1 in source order. Pass 2 resolves the
// operand texts that pass 1 kept, pass 3 reads the items in table order.
#pragma once

#include "assembler/asm_limits.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dravik {

// Item kinds.
constexpr char kindConstant = 'E';    // NAME EQU value
constexpr char kindLabel = 'L';       // NAME:
constexpr char kindInstruction = 'O'; // one code word
constexpr char kindPageSwitch = 'X';  // XPAGE: one code word, BCF or BSF PCLATH,3
constexpr char kindOrigin = '$';      // ORG

struct AsmItem {
    std::int32_t line = 0;    // source line (1-based)
    std::string name;         // label or constant name, at most maxNameLength bytes
    std::int32_t value = 0;   // constant value; code word ('O', 'X'); origin ('$')
    std::int32_t mask = 0;    // the operand mask of an instruction
    std::int32_t address = 0; // the location counter when the item was made
    char kind = '\0';
    std::string pending; // operand text left for pass 2; empty when none

    bool isCode() const { return kind == kindInstruction || kind == kindPageSwitch; }
};

// Thrown when an item is added to a full table; the driver turns it into an error line.
struct ItemTableFull {};

class ItemTable {
public:
    ItemTable();

    // The index of the next free item (ItemCount): 1 for an empty table, maxItems + 1 when full.
    int itemCount() const { return m_count; }

    // Adds an item at itemCount() (its name cut to maxNameLength) and returns its index.
    // Throws ItemTableFull when all maxItems items are in use.
    int add(AsmItem item);

    // Item i for 1 <= i < itemCount(); the free item (all zero, address 0) for any other index.
    const AsmItem &at(int index) const;
    AsmItem &at(int index);

    // The first constant or label whose name equals the token on the first maxNameLength
    // bytes; nullptr when there is none.
    const AsmItem *findSymbol(std::string_view token) const;

    // How many items 1..itemCount() carry this name (compared on maxNameLength bytes); the free
    // item counts for an empty name, as it has no name either.
    int countNamed(std::string_view name) const;

private:
    std::vector<AsmItem> m_items; // index 0 unused
    int m_count = 1;
    AsmItem m_freeItem; // what any index outside the table reads
    // Maps keyed by name that are searched with a string_view (no string made per look-up).
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const
        {
            return std::hash<std::string_view>{}(name);
        }
    };
    using NameMap = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;
    NameMap m_firstSymbol; // name -> first 'E' or 'L' item
    NameMap m_nameCount;   // name -> items with that name
    int m_unnamedCount = 0;
};

} // namespace dravik
