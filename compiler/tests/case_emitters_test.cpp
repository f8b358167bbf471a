// IN and CASE comparisons on the selector at the stack top, run in gpsim over many selectors.
#include "compiler/emit/case_emitters.h"
#include "compiler/emit/load_store_emitters.h"
#include "compiler/emit/stack_emitters.h"
#include "compiler/tests/emit_test_bench.h"

#include <gtest/gtest.h>

namespace lumex {
namespace {

using test::EmitBench;

// IN [1, 3..5]: the boolean result for the selectors 0..6.
TEST(CaseEmittersSim, InWithValuesAndRanges)
{
    // The range covers both ends of 3..5 and the misses next to the members: 0, 2 and 6.
    for (int selector = 0; selector <= 6; ++selector) {
        SCOPED_TRACE(selector);
        EmitBench b;
        // The label is made first because each comparison needs it as its jump target.
        const std::string finish = b.out.NewLocalLabel();
        EmitLoadConst8(b.cx, "", selector);
        EmitPush8(b.cx);
        EmitEnumCompare(b.cx, "1", finish);
        // The bounds may be given in decimal or in the $ form.
        EmitEnumCompareRange(b.cx, "3", "$05", finish);
        EmitEnumFinish(b.cx, finish);
        test::SimProgram p;
        p.body = b.text() + test::SaveW(0x0C);
        const test::SimResult r = test::Simulate(p);
        ASSERT_TRUE(r.ok) << r.report;
        const bool in = selector == 1 || (selector >= 3 && selector <= 5);
        EXPECT_EQ(r.reg(0x0C), in ? 0xFF : 0);
        // The selector must be off the stack whether it matched or not.
        EXPECT_EQ(r.reg(test::cell::fsr), 0x30);
    }
}

// CASE s OF 3..5: 0Dh := 1 | 7: 0Dh := 2 ELSE 0Dh := 3: each branch drops the selector.
TEST(CaseEmittersSim, CaseBranches)
{
    for (int selector : {2, 3, 4, 5, 6, 7, 8}) {
        SCOPED_TRACE(selector);
        EmitBench b;
        AsmWriter &out = b.out;
        const std::string second = out.NewLocalLabel();
        const std::string otherwise = out.NewLocalLabel();
        const std::string end = out.NewLocalLabel();
        EmitLoadConst8(b.cx, "", selector);
        EmitPush8(b.cx);
        const std::string first = out.NewLocalLabel();
        // On a miss control goes to second with the selector still on the stack, ready for the
        // next comparison.
        EmitCaseCompareRange(b.cx, "3", "5", second);
        EmitCaseTrue(b.cx, first);
        EmitLoadConst8(b.cx, "", 1);
        EmitStore8(b.cx, "0Dh", 0x0D);
        out.EmitBranch(end);
        // A plain label, not EmitCaseTrue: the selector is still needed for the comparison with 7.
        out.EmitLabel(second, false);
        EmitCaseCompare(b.cx, "7", otherwise);
        // Nothing in the test jumps to this label; the call is needed to drop the selector.
        EmitCaseTrue(b.cx, out.NewLocalLabel());
        EmitLoadConst8(b.cx, "", 2);
        EmitStore8(b.cx, "0Dh", 0x0D);
        out.EmitBranch(end);
        // Both comparisons leave the selector in place when they miss, so the ELSE part must drop
        // it too.
        EmitCaseTrue(b.cx, otherwise);
        EmitLoadConst8(b.cx, "", 3);
        EmitStore8(b.cx, "0Dh", 0x0D);
        out.EmitLabel(end, false);
        test::SimProgram p;
        p.body = b.text();
        const test::SimResult r = test::Simulate(p);
        ASSERT_TRUE(r.ok) << r.report;
        const int expected = selector >= 3 && selector <= 5 ? 1 : selector == 7 ? 2 : 3;
        EXPECT_EQ(r.reg(0x0D), expected);
        EXPECT_EQ(r.reg(test::cell::fsr), 0x30);
    }
}

} // namespace
} // namespace lumex
