// The symbol table: fixed records, linear search, first match wins.
#include "compiler/core/symbol_table.h"

#include "compiler/core/core_messages.h"
#include "compiler/output/message_table.h"

namespace lumex {

std::string SymbolKey(std::string_view name)
{
    // Names that differ only after the 18th character get the same key, so the second one counts
    // as a duplicate.
    std::string key(name.substr(0, maxNameLength));
    for (char &c : key) {
        // Only a to z change; other bytes, accented letters included, stay as they are, whatever
        // the locale.
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return key;
}

// The extra record lets an entry's number serve directly as its index, leaving 0 free to mean "not
// found".
SymbolTable::SymbolTable() : m_entries(symbolTableSize + 1)
{
    enter("FALSE", SymbolKind::Constant, TypeCode::Boolean, 0, TypeCode::None, 0, 0);
    enter("TRUE", SymbolKind::Constant, TypeCode::Boolean, 255, TypeCode::None, 0, 0);
    enter("NIL", SymbolKind::Constant, TypeCode::Nil, 0, TypeCode::None, 0, 0);
}

int SymbolTable::FindSymbol(std::string_view name)
{
    const std::string key = SymbolKey(name);
    // Unused records have empty names, so an empty key would match the first of them and return a
    // number beyond SymbolCount.
    if (key.empty())
        return 0;
    for (int i = 1; i <= symbolTableSize; ++i) {
        SymbolEntry &e = m_entries[i];
        if (e.Name == key) {
            // An inactive entry is still found; only the mark is withheld.
            if (e.Active)
                e.Referenced = true;
            return i;
        }
    }
    return 0;
}

TypeCode SymbolTable::TypeOfTypeName(std::string_view name)
{
    const int i = FindSymbol(name);
    // The first entry of the name decides: a variable entered before a type of the same name gives
    // None.
    if (i == 0 || m_entries[i].Kind != SymbolKind::Type)
        return TypeCode::None;
    return m_entries[i].TypeCode;
}

SymbolTable::EnterResult SymbolTable::enter(std::string_view name, SymbolKind kind,
                                            TypeCode typeCode, int32_t value, TypeCode info1,
                                            int info2, int32_t declLine)
{
    // Must run before the record is written, or the new entry would find itself and every name
    // would be a duplicate.
    const bool duplicate = IsKnownSymbol(name);
    if (SymbolCount >= symbolTableSize)
        return EnterResult::Full;
    ++SymbolCount;
    SymbolEntry &e = m_entries[SymbolCount];
    e = SymbolEntry{};
    e.Name = SymbolKey(name);
    e.Kind = kind;
    e.TypeCode = typeCode;
    e.Value = value;
    e.Info1 = info1;
    // Keeps the low byte only: 256 would be stored as 0.
    e.Info2 = static_cast<uint8_t>(info2);
    e.Active = true;
    e.DeclLine = declLine;
    return duplicate ? EnterResult::AddedDuplicate : EnterResult::Added;
}

void EnterSymbol(SymbolTable &table, CoreMessages &messages, int32_t lineNumber,
                 std::string_view name, SymbolKind kind, TypeCode typeCode, int32_t value,
                 TypeCode info1, int info2)
{
    const auto result = table.enter(name, kind, typeCode, value, info1, info2, lineNumber);
    if (result == SymbolTable::EnterResult::AddedDuplicate)
        messages.Error(Msg::DuplicateIdentifier, name);
    else if (result == SymbolTable::EnterResult::Full)
        messages.FatalError(Msg::SymbolTableFull);
}

} // namespace lumex
