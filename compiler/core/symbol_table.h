// The compiler's one table of names: constants, types, variables, enumeration values, routines
// and the system library. 1000 fixed records numbered 1..1000, searched linearly by the upper-case
// name cut to 18 characters; nothing is ever removed during a run, so the first of two equal
// names is the one every lookup finds.
#pragma once

#include "compiler/core/type_code.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumex {

class CoreMessages;

// What a name of the table stands for; the numbers are the compiler's own (the debug data
// shares Constant, Variable, Procedure and Function).
enum class SymbolKind : uint8_t {
    None = 0,
    Type = 1,
    Constant = 2,
    Variable = 3, // also a value parameter record of a routine
    EnumValue = 9,
    Procedure = 13,
    Function = 25,
    LibModule = 26,
    LibParam = 27,
    VarParam = 33, // a VAR parameter record of a routine
};

constexpr std::size_t maxNameLength = 18;
constexpr int symbolTableSize = 1000;
constexpr std::size_t maxParams = 12;

// One record per name. Params holds the parameter records of a routine (same shape).
struct SymbolEntry {
    std::string Name; // upper case, at most 18 characters
    SymbolKind Kind = SymbolKind::None;
    lumex::TypeCode TypeCode = TypeCode::None;
    int32_t Value = 0; // constant value or address; bit variable: address * 65536 + bit
    lumex::TypeCode Info1 = TypeCode::None; // element type of an array, pointed type of a pointer
    uint8_t Info2 = 0;
    std::vector<SymbolEntry> Params;
    int32_t Low = 0;
    int32_t High = 0;
    bool Active = false;     // takes part in listings and unused-name warnings
    bool Referenced = false; // set by every successful lookup of an active entry
    int32_t DeclLine = 0;    // source line of the declaration
};

// The name as the table keeps it: ASCII upper case, cut to 18 characters.
std::string SymbolKey(std::string_view name);

class SymbolTable {
public:
    // Zeroed records with FALSE, TRUE and NIL entered (the system library follows).
    SymbolTable();

    enum class EnterResult { Added, AddedDuplicate, Full };

    // The number of the first entry of that name, or 0 (also for the empty name). Marks the
    // entry referenced when it is active.
    int FindSymbol(std::string_view name);
    bool IsKnownSymbol(std::string_view name) { return FindSymbol(name) >= 1; }
    // The type code of a Type entry of that name, else None.
    TypeCode TypeOfTypeName(std::string_view name);

    // Appends an entry (active, declared at declLine). A name already known is still added
    // (AddedDuplicate; the lookup marks the earlier entry referenced); a full table adds
    // nothing. Reporting is the caller's (EnterSymbol in symbol_messages.h).
    EnterResult enter(std::string_view name, SymbolKind kind, TypeCode typeCode, int32_t value,
                      TypeCode info1, int info2, int32_t declLine);

    // Records 1..1000; entry(0) is a dummy that stays empty.
    SymbolEntry &entry(int number) { return m_entries.at(number); }
    const SymbolEntry &entry(int number) const { return m_entries.at(number); }

    int SymbolCount = 0; // number of records in use (the last one entered)

private:
    std::vector<SymbolEntry> m_entries; // index 0 unused
};

// Appends an entry with its messages: "Duplicate Identifier " + name (the entry is still
// added) and the fatal "Symbol Table Full" for the 1001st name.
void EnterSymbol(SymbolTable &table, CoreMessages &messages, int32_t lineNumber,
                 std::string_view name, SymbolKind kind, TypeCode typeCode, int32_t value,
                 TypeCode info1 = TypeCode::None, int info2 = 0);

} // namespace lumex
