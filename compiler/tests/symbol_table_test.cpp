// The symbol table: presets, case-folded lookups cut to 18 characters, references, duplicates
// and the 1000-record limit.
#include "compiler/core/symbol_table.h"

#include <gtest/gtest.h>

namespace lumex {
namespace {

// Exercises the symbol table through its public calls: names go in with enter, come back as an
// index from FindSymbol, and the record is read through entry. Every test builds its own table,
// which already holds the three presets, so the first name entered gets index 4. Index 0 means not
// found. A lookup also writes: it marks an active entry as referenced, so the order of lookups and
// checks matters.
TEST(SymbolTable, PresetsFalseTrueNil)
{
    SymbolTable table;
    EXPECT_EQ(table.SymbolCount, 3);
    const SymbolEntry &f = table.entry(table.FindSymbol("FALSE"));
    const SymbolEntry &t = table.entry(table.FindSymbol("true"));
    const SymbolEntry &n = table.entry(table.FindSymbol("Nil"));
    EXPECT_EQ(f.Kind, SymbolKind::Constant);
    EXPECT_EQ(f.TypeCode, TypeCode::Boolean);
    EXPECT_EQ(f.Value, 0);
    EXPECT_EQ(t.TypeCode, TypeCode::Boolean);
    EXPECT_EQ(t.Value, 255);
    EXPECT_EQ(n.TypeCode, TypeCode::Nil);
    EXPECT_TRUE(f.Active && t.Active && n.Active);
}

TEST(SymbolTable, LookupFoldsCaseAndCutsTo18)
{
    SymbolTable table;
    table.enter("AbC", SymbolKind::Variable, TypeCode::Byte, 0x20, TypeCode::None, 0, 7);
    const int abc = table.FindSymbol("ABC");
    ASSERT_NE(abc, 0);
    EXPECT_EQ(table.entry(abc).Name, "ABC");
    EXPECT_EQ(table.entry(abc).DeclLine, 7);

    // The 20 letters are stored as the first 18, A to R. The lookup below differs only in its last
    // two letters, so both are cut to the same name.
    table.enter("ABCDEFGHIJKLMNOPQRST", SymbolKind::Variable, TypeCode::Byte, 0x21, TypeCode::None,
                0, 8);
    const int longName = table.FindSymbol("abcdefghijklmnopqrXY");
    ASSERT_NE(longName, 0);
    EXPECT_EQ(table.entry(longName).Name, "ABCDEFGHIJKLMNOPQR");
    EXPECT_EQ(table.FindSymbol(""), 0);
    EXPECT_EQ(table.FindSymbol("NOSUCH"), 0);
}

TEST(SymbolTable, LookupMarksOnlyActiveEntriesReferenced)
{
    SymbolTable table;
    table.enter("SEEN", SymbolKind::Variable, TypeCode::Byte, 0, TypeCode::None, 0, 1);
    table.enter("HIDDEN", SymbolKind::Variable, TypeCode::Byte, 0, TypeCode::None, 0, 1);
    // The count is also the index of the newest record, here HIDDEN at 5, after three presets and
    // SEEN at 4.
    table.entry(table.SymbolCount).Active = false;
    table.FindSymbol("seen");
    table.FindSymbol("hidden");
    EXPECT_TRUE(table.entry(4).Referenced);
    EXPECT_FALSE(table.entry(5).Referenced);
}

TEST(SymbolTable, DuplicateIsAddedAndFirstEntryWins)
{
    SymbolTable table;
    EXPECT_EQ(table.enter("X", SymbolKind::Variable, TypeCode::Byte, 1, TypeCode::None, 0, 1),
              SymbolTable::EnterResult::Added);
    // Read by index, since a FindSymbol here would itself set the flag that must still be clear.
    EXPECT_FALSE(table.entry(4).Referenced);
    EXPECT_EQ(table.enter("x", SymbolKind::Constant, TypeCode::ByteConst, 2, TypeCode::None, 0, 2),
              SymbolTable::EnterResult::AddedDuplicate);
    EXPECT_EQ(table.SymbolCount, 5);
    EXPECT_EQ(table.FindSymbol("X"), 4);
    // The duplicate check counts as a use of the earlier entry.
    EXPECT_TRUE(table.entry(4).Referenced);
}

TEST(SymbolTable, TypeOfTypeName)
{
    SymbolTable table;
    table.enter("COLOUR", SymbolKind::Type, TypeCode::Enum, 0, TypeCode::None, 0, 1);
    table.enter("COUNT", SymbolKind::Variable, TypeCode::Byte, 0, TypeCode::None, 0, 1);
    EXPECT_EQ(table.TypeOfTypeName("colour"), TypeCode::Enum);
    // A variable's name yields None although its own type is Byte; the kind has to be Type.
    EXPECT_EQ(table.TypeOfTypeName("COUNT"), TypeCode::None);
    EXPECT_EQ(table.TypeOfTypeName("NONE"), TypeCode::None);
}

TEST(SymbolTable, The1001stNameIsRefused)
{
    SymbolTable table;
    while (table.SymbolCount < symbolTableSize) {
        // The assertion must end the test on failure: a refused name leaves the count unchanged,
        // and the loop would never finish.
        ASSERT_EQ(table.enter("N" + std::to_string(table.SymbolCount), SymbolKind::Variable,
                              TypeCode::Byte, 0, TypeCode::None, 0, 1),
                  SymbolTable::EnterResult::Added);
    }
    EXPECT_EQ(table.enter("ONEMORE", SymbolKind::Variable, TypeCode::Byte, 0, TypeCode::None, 0, 1),
              SymbolTable::EnterResult::Full);
    EXPECT_EQ(table.SymbolCount, symbolTableSize);
    EXPECT_EQ(table.FindSymbol("ONEMORE"), 0);
}

} // namespace
} // namespace lumex
