// The item table with its symbol index; see item_table.h.
#include "assembler/item_table.h"

namespace dravik {

// Names are cut to the same length when stored, so an overlong token still finds its item.
static std::string_view nameKey(std::string_view name) { return name.substr(0, maxNameLength); }

ItemTable::ItemTable()
{
    // Room for every item plus the unused index 0 means push_back never reallocates, so references
    // from at() stay valid while items are added.
    m_items.reserve(static_cast<std::size_t>(maxItems) + 1);
    m_items.emplace_back();
}

int ItemTable::add(AsmItem item)
{
    if (m_count > maxItems)
        throw ItemTableFull{};
    if (item.name.size() > maxNameLength)
        item.name.resize(maxNameLength);
    const int index = m_count++;
    if (item.name.empty()) {
        ++m_unnamedCount;
    } else {
        // The name is counted and indexed before the item is moved away below. emplace keeps an
        // existing entry, so a duplicate raises the count but the first definition stays the
        // symbol.
        ++m_nameCount[item.name];
        if (item.kind == kindConstant || item.kind == kindLabel)
            m_firstSymbol.emplace(item.name, index);
    }
    m_items.push_back(std::move(item));
    return index;
}

const AsmItem &ItemTable::at(int index) const
{
    if (index < 1 || index >= m_count)
        return m_freeItem;
    return m_items[static_cast<std::size_t>(index)];
}

AsmItem &ItemTable::at(int index)
{
    if (index < 1 || index >= m_count) {
        // Clears whatever was written through an earlier out-of-range reference.
        m_freeItem = AsmItem{};
        return m_freeItem;
    }
    return m_items[static_cast<std::size_t>(index)];
}

const AsmItem *ItemTable::findSymbol(std::string_view token) const
{
    const auto found = m_firstSymbol.find(nameKey(token));
    if (found == m_firstSymbol.end())
        return nullptr;
    const AsmItem &item = m_items[static_cast<std::size_t>(found->second)];
    // A symbol whose operand text still waits for pass 2 has no usable value yet and counts as not
    // found.
    return item.pending.empty() ? &item : nullptr;
}

int ItemTable::countNamed(std::string_view name) const
{
    const std::string_view key = nameKey(name);
    if (key.empty())
        return m_unnamedCount + 1;
    const auto found = m_nameCount.find(key);
    return found == m_nameCount.end() ? 0 : found->second;
}

} // namespace dravik
