// The debug-record list: positions carried by new records, the symbol count, dropping.
#include "compiler/output/debug_records.h"

#include <gtest/gtest.h>

namespace lumex {
namespace {

TEST(DebugRecordList, RecordsCarryThePositionOfTheirEvent)
{
    DebugPosition now{7, 2, 40};
    DebugRecordList list([&now] { return now; });
    list.AddDebugRecord(DebugKind::SourceLine);
    now = {9, 0, 41};
    list.AddDebugSymbol("COUNT", DebugKind::Variable, 5, 0x20);
    list.AddDebugLabel("$_L0001", DebugKind::CodeLabel);

    ASSERT_EQ(list.records().size(), 3u);
    const DebugRecord &marker = list.records()[0];
    EXPECT_EQ(marker.kind, DebugKind::SourceLine);
    EXPECT_EQ(marker.name, "");
    EXPECT_EQ(marker.asmLine, 7);
    EXPECT_EQ(marker.fileIndex, 2);
    EXPECT_EQ(marker.line, 40);
    const DebugRecord &var = list.records()[1];
    EXPECT_EQ(var.name, "COUNT");
    EXPECT_EQ(var.type, 5);
    EXPECT_EQ(var.value, 0x20);
    EXPECT_EQ(var.asmLine, 9);
    EXPECT_EQ(var.line, 41);
    // A label is added without a value, so its record holds 0.
    EXPECT_EQ(list.records()[2].value, 0);
}

// The kinds are cast from plain numbers, which ties the test to the enum's numeric values. The six
// symbols count; the ten markers 126 to 135 and the extra Instruction record are stored but not
// counted, giving 6 + 10 + 1 = 17 records.
TEST(DebugRecordList, CountsOnlySymbolKinds)
{
    DebugRecordList list;
    const int symbolKinds[] = {2, 3, 13, 25, 124, 125};
    for (int kind : symbolKinds)
        list.AddDebugSymbol("X", static_cast<DebugKind>(kind), 0, 0);
    for (int kind = 126; kind <= 135; ++kind) // the markers
        list.AddDebugSymbol("", static_cast<DebugKind>(kind), 0, 0);
    list.AddDebugRecord(DebugKind::Instruction);
    EXPECT_EQ(list.CodSymbolCount(), 6);
    EXPECT_EQ(list.records().size(), 17u);
}

TEST(DebugRecordList, DroppingAForwardDeclaration)
{
    DebugRecordList list;
    list.AddDebugSymbol("A", DebugKind::Variable, 5, 1);
    list.AddDebugSymbol("P", DebugKind::Procedure, 0, 0);
    list.DropLastDebugRecord();
    EXPECT_EQ(list.CodSymbolCount(), 1);
    ASSERT_EQ(list.records().size(), 1u);
    EXPECT_EQ(list.records()[0].name, "A");

    list.AddDebugRecord(DebugKind::StatementEnd);
    list.DropLastDebugRecord(); // a marker: the count stays
    EXPECT_EQ(list.CodSymbolCount(), 1);

    // Only A is left here: the first drop takes the count from 1 to 0, and the second must not
    // take it below zero.
    list.DropLastDebugRecord();
    list.DropLastDebugRecord(); // an empty list stays empty
    EXPECT_EQ(list.CodSymbolCount(), 0);
    EXPECT_TRUE(list.records().empty());
}

} // namespace
} // namespace lumex
