// IN and CASE comparisons.
#include "compiler/emit/case_emitters.h"

#include "compiler/emit/asm_text.h"
#include "compiler/emit/emit_context.h"
#include "compiler/emit/stack_emitters.h"

#include <string>

namespace lumex {

namespace {

// Subtracts the constant from the selector for the flags alone: Z means equal, and C means the
// selector is not below the constant, unsigned. The stack cell is unchanged, so further
// comparisons can follow.
void compareWith(EmitContext &cx, std::string_view constant)
{
    cx.out.EmitOp("MOVLW", HexToAsm(constant));
    cx.out.EmitOp("SUBWF", stackToW);
}

} // namespace

void EmitEnumCompare(EmitContext &cx, std::string_view value, std::string_view target)
{
    cx.out.AsmLine("; == enum compare ==");
    compareWith(cx, value);
    cx.out.EmitSkipJump("BTFSC", statusZ, target);
}

// For the range 3..6, 2 fails the first test, 6 matches by Z, 7 leaves through the carry, and 5
// reaches CLRW.
void EmitEnumCompareRange(EmitContext &cx, std::string_view low, std::string_view high,
                          std::string_view target)
{
    cx.out.AsmLine("; == enum compare range ==");
    const std::string n = cx.out.NewLocalLabel();
    compareWith(cx, low);
    cx.out.EmitSkipJump("BTFSS", statusC, n); // below the low end
    compareWith(cx, high);
    // Equality must be tested first, because it sets the carry too and would otherwise count as
    // above the range.
    cx.out.EmitSkipJump("BTFSC", statusZ, target); // the high end itself
    cx.out.EmitSkipJump("BTFSC", statusC, n);      // above the high end
    cx.out.EmitOp("CLRW");                         // sets Z: a match
    cx.out.EmitJump(target);
    cx.out.EmitLabel(n, false);
    // A miss falls through with Z clear, either to the next element or to the finish, which turns
    // it into 0.
    cx.out.EmitOp("BCF", statusZ);
}

void EmitEnumFinish(EmitContext &cx, std::string_view target)
{
    cx.out.EmitLabel(target, false);
    cx.out.AsmLine("; == enum finish ==");
    // Z is converted before the selector is dropped, so the drop cannot disturb the flag.
    EmitSetEq(cx);
    EmitPopNone(cx);
}

void EmitCaseCompare(EmitContext &cx, std::string_view value, std::string_view next)
{
    cx.out.AsmLine("; == case compare ==");
    compareWith(cx, value);
    cx.out.EmitSkipJump("BTFSS", statusZ, next);
    cx.out.AsmLine("; == if case is false ==");
}

// A match falls through past m into the branch, while a miss jumps to next with the selector still
// on the stack.
void EmitCaseCompareRange(EmitContext &cx, std::string_view low, std::string_view high,
                          std::string_view next)
{
    cx.out.AsmLine("; == case compare range ==");
    const std::string m = cx.out.NewLocalLabel();
    compareWith(cx, low);
    cx.out.EmitSkipJump("BTFSS", statusC, next);
    compareWith(cx, high);
    cx.out.EmitSkipJump("BTFSC", statusZ, m);
    cx.out.EmitSkipJump("BTFSC", statusC, next);
    cx.out.AsmLine("; == if case is false ==");
    cx.out.EmitLabel(m, false);
}

void EmitCaseTrue(EmitContext &cx, std::string_view label)
{
    cx.out.EmitLabel(label, false);
    cx.out.AsmLine("; == case was true ==");
    // Dropping the selector here, not in the comparisons, leaves it available after each failed
    // one.
    EmitPopNone(cx);
}

} // namespace lumex
