// The comparisons behind IN on enumeration values and the branches of CASE. The selector stays
// on the stack top while its constants are compared ("SUBWF _STACK, w" is selector minus
// constant); the labels come from the parser.
//
//   IN:   EmitEnumCompare / EmitEnumCompareRange per element (a match jumps to the finish label
//         with Z set), then EmitEnumFinish(finish): Z becomes 0FFh or 0, the selector is dropped.
//   CASE: per branch EmitCaseCompare / EmitCaseCompareRange (no match jumps to the next branch's
//         label), then the matching branch starts with EmitCaseTrue, which drops the selector.
#pragma once

#include <string_view>

namespace lumex {

struct EmitContext;

// value, low, high: constant texts ("$1F" style literals are converted).
void EmitEnumCompare(EmitContext &cx, std::string_view value, std::string_view target);
void EmitEnumCompareRange(EmitContext &cx, std::string_view low, std::string_view high,
                          std::string_view target);
void EmitEnumFinish(EmitContext &cx, std::string_view target);
void EmitCaseCompare(EmitContext &cx, std::string_view value, std::string_view next);
void EmitCaseCompareRange(EmitContext &cx, std::string_view low, std::string_view high,
                          std::string_view next);
void EmitCaseTrue(EmitContext &cx, std::string_view label);

} // namespace lumex
