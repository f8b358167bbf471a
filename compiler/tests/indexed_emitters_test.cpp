// Members of string and array constants read from their ROM tables, with and without range
// checks, also from a table whose label ends a 256-word block.
#include "compiler/emit/indexed_emitters.h"
#include "compiler/emit/load_store_emitters.h"
#include "compiler/tests/emit_test_bench.h"

#include <gtest/gtest.h>

namespace lumex {
namespace {

using test::EmitBench;

struct MemberCase {
    const char *name;
    TypeCode type; // a string or an array constant
    int index;
    bool checks;
    int expected; // W afterwards (the element; 01h after a failed check)
    int errors;
};

// The string constant "HELLO" and the array constant ARR[2..5] = 10, 20, 30, 40.
void runMembers(int tableAddress)
{
    // clang-format off
    const MemberCase cases[] = {
        {"string length", TypeCode::String, 0, false, 5, 0},
        {"string char", TypeCode::String, 2, false, 'E', 0},
        {"string last", TypeCode::String, 5, true, 'O', 0},
        {"string beyond", TypeCode::String, 6, true, 1, 1},
        {"array first", TypeCode::Array, 2, false, 10, 0},
        {"array last", TypeCode::Array, 5, true, 40, 0},
        {"array below", TypeCode::Array, 1, true, 1, 1},
        {"array above", TypeCode::Array, 6, true, 1, 1},
    };
    // clang-format on
    for (const MemberCase &c : cases) {
        SCOPED_TRACE(c.name);
        EmitBench b;
        b.rangeSwitch = c.checks;
        b.core.Routine.runtimeErrDeclared = true;
        b.core.StructConsts.push_back({false, "ARR", 2, 4, {10, 20, 30, 40}});
        EmitLoadConst8(b.cx, "", c.index);
        EmitLoadConstMember(b.cx, c.type == TypeCode::String ? "HELLO" : "ARR", c.type, 1);
        test::SimProgram p;
        p.body = b.text() + test::SaveW(0x0C);
        char org[64];
        std::snprintf(org, sizeof org, "            ORG       0%Xh\r\n", tableAddress);
        p.routines = org + test::ConstantTablesText(b);
        const test::SimResult r = test::Simulate(p);
        ASSERT_TRUE(r.ok) << r.report;
        EXPECT_EQ(r.reg(0x0C), c.expected);
        EXPECT_EQ(r.reg(test::cell::errCount), c.errors);
        EXPECT_EQ(r.reg(test::cell::fsr), 0x30);
    }
}

TEST(IndexedEmittersSim, ConstantMembers) { runMembers(0x100); }

// The first table's label at 1FFh: its elements lie in the next 256-word block.
TEST(IndexedEmittersSim, ConstantMembersOfATableAtTheEndOfABlock) { runMembers(0x1FF); }

} // namespace
} // namespace lumex

namespace lumex {
namespace {

// On a 4K device the tables lie in the second page: the read selects it through PCLATH and
// the XPAGE after the call brings the running page back, so the jumps that follow stay.
TEST(IndexedEmittersSim, ConstantMembersFromTheOtherPage)
{
    for (const int index : {0, 3}) {
        SCOPED_TRACE(index);
        EmitBench b;
        b.out.RomEnd = 4095;
        EmitLoadConst8(b.cx, "", index);
        EmitLoadConstMember(b.cx, "HELLO", TypeCode::String, 0);
        test::SimProgram p;
        p.cellShift = 0x20;
        p.body = b.text() + test::SaveW(0x2C);
        p.routines = "            ORG       0900h\r\n" + test::ConstantTablesText(b);
        const test::SimResult r = test::Simulate(p, "16c74");
        ASSERT_TRUE(r.ok) << r.report;
        EXPECT_EQ(r.reg(0x2C), index == 0 ? 5 : 'L');
        EXPECT_LT(r.run.pc.value_or(0xFFFF), 0x800u); // ended in the loop "done" of page 0
    }
}

} // namespace
} // namespace lumex
