// IN and CASE comparisons.
#include "compiler/emit/case_emitters.h"

#include "compiler/emit/asm_text.h"
#include "compiler/emit/emit_context.h"
#include "compiler/emit/emit_steps.h"
#include "compiler/emit/stack_emitters.h"

#include <string>

namespace lumex {

namespace {

void compareWith(EmitContext& cx, std::string_view constant)
{
    cx.out.EmitOp("MOVLW", HexToAsm(constant));
    EmitStep(cx, "SUBWF _STACK, w");
}

void skipTo(EmitContext& cx, std::string_view test, std::string_view label)
{
    cx.out.EmitXPageNearBoundary(label);
    EmitStep(cx, test);
    cx.out.EmitOp("GOTO", label);
}

} // namespace

void EmitEnumCompare(EmitContext& cx, std::string_view value, std::string_view target)
{
    EmitComment(cx, "; == enum compare ==");
    compareWith(cx, value);
    skipTo(cx, "BTFSC 03h, 2", target);
}

void EmitEnumCompareRange(EmitContext& cx, std::string_view low, std::string_view high,
                          std::string_view target)
{
    EmitComment(cx, "; == enum compare range ==");
    const std::string n = cx.out.NewLocalLabel();
    compareWith(cx, low);
    skipTo(cx, "BTFSS 03h, 0", n);        // below the low end
    compareWith(cx, high);
    skipTo(cx, "BTFSC 03h, 2", target);   // the high end itself
    skipTo(cx, "BTFSC 03h, 0", n);        // above the high end
    EmitStep(cx, "CLRW");                 // sets Z: a match
    cx.out.EmitXPageNearBoundary(target);
    cx.out.EmitOp("GOTO", target);
    EmitLocalLabel(cx, n);
    EmitStep(cx, "BCF 03h, 2");
}

void EmitEnumFinish(EmitContext& cx, std::string_view target)
{
    EmitLocalLabel(cx, target);
    EmitComment(cx, "; == enum finish ==");
    EmitSetEq(cx);
    EmitPopNone(cx);
}

void EmitCaseCompare(EmitContext& cx, std::string_view value, std::string_view next)
{
    EmitComment(cx, "; == case compare ==");
    compareWith(cx, value);
    skipTo(cx, "BTFSS 03h, 2", next);
    EmitComment(cx, "; == if case is false ==");
}

void EmitCaseCompareRange(EmitContext& cx, std::string_view low, std::string_view high,
                          std::string_view next)
{
    EmitComment(cx, "; == case compare range ==");
    const std::string m = cx.out.NewLocalLabel();
    compareWith(cx, low);
    skipTo(cx, "BTFSS 03h, 0", next);
    compareWith(cx, high);
    skipTo(cx, "BTFSC 03h, 2", m);
    skipTo(cx, "BTFSC 03h, 0", next);
    EmitComment(cx, "; == if case is false ==");
    EmitLocalLabel(cx, m);
}

void EmitCaseTrue(EmitContext& cx, std::string_view label)
{
    EmitLocalLabel(cx, label);
    EmitComment(cx, "; == case was true ==");
    EmitPopNone(cx);
}

} // namespace lumex
