// ROM table members, checked element addresses and indexed stores.
#include "compiler/emit/indexed_emitters.h"

#include "compiler/core/symbol_table.h"
#include "compiler/emit/asm_text.h"
#include "compiler/emit/call_emitters.h"
#include "compiler/emit/emit_context.h"
#include "compiler/emit/emit_steps.h"

#include <string>

namespace lumex {

namespace {

void skipTo(EmitContext& cx, std::string_view test, const std::string& label)
{
    cx.out.EmitXPageNearBoundary(label);
    EmitStep(cx, test);
    cx.out.EmitOp("GOTO", label);
}

} // namespace

void EmitLoadConstMember(EmitContext& cx, std::string_view text, int type, int constantNumber)
{
    EmitComment(cx, "; == load string/array const member ==");
    const bool isString = type == TypeString;
    std::string name(text);
    std::string bound;
    if (isString) {
        name = cx.core.Strings.AddStringConst(std::string(text), true, cx.messages);
        bound = Hex3(static_cast<int64_t>(text.size()));
    } else {
        int32_t first = 0;
        int32_t count = 0;
        auto& structs = cx.core.StructConsts;
        if (constantNumber >= 1 && constantNumber <= static_cast<int>(structs.size())) {
            StructConst& c = structs[constantNumber - 1];
            c.used = true;
            first = c.firstIndex;
            count = c.count;
        }
        EmitStep(cx, "MOVWF _ACCBHI");
        cx.out.EmitOp("MOVLW", Hex3(first));
        EmitStep(cx, "SUBWF _ACCBHI, w");
        bound = Hex3(count);
    }
    const std::string end = cx.out.NewLocalLabel();
    if (cx.rangeChecks()) {
        EmitComment(cx, "; == Range check ==");
        const std::string error = cx.out.NewLocalLabel();
        const std::string good = cx.out.NewLocalLabel();
        if (!isString)
            skipTo(cx, "BTFSS 03h, 0", error);   // a negative index
        EmitStep(cx, "MOVWF _ACCBHI");
        cx.out.EmitOp("SUBLW", isString ? bound : bound + " -1");
        skipTo(cx, "BTFSC 03h, 0", good);
        EmitLocalLabel(cx, error);
        EmitStep(cx, "MOVLW 01h");
        cx.out.EmitCall("RunTimeErr");
        cx.out.EmitBranch(end);
        EmitLocalLabel(cx, good);
        EmitStep(cx, "MOVF _ACCBHI, w");
    }
    // The element lies at name + 1 + index. Its low byte goes to _ACCBHI and its high byte
    // to PCLATH (with interrupts off); both carries count, also when the label's low byte
    // is 0FFh. The table's first word MOVWF 02h then jumps to the element's RETLW.
    EmitStep(cx, "MOVWF _ACCBHI");
    cx.out.EmitOp("MOVLW", name);
    EmitStep(cx, "ADDWF _ACCBHI");
    cx.out.EmitOp("MOVLW", name + " SHR 8");
    EmitSteps(cx, {"BTFSC 03h, 0", "ADDLW 1", "INCF _ACCBHI", "BTFSC 03h, 2", "ADDLW 1", "Off",
                   "MOVWF 0Ah", "MOVF _ACCBHI, w"});
    cx.out.EmitOp("CALL", name);
    cx.out.EmitXPage("$");
    EmitStep(cx, "On");
    EmitLocalLabel(cx, end);
}

void EmitIndexChecked(EmitContext& cx, std::string_view base, std::string_view low,
                      bool baseOnStack, int32_t count)
{
    EmitSteps(cx, {"Off", "MOVWF _ACCBHI"});
    cx.out.EmitOp("MOVLW", HexToAsm(low));
    EmitStep(cx, "SUBWF _ACCBHI, w");
    if (cx.rangeChecks()) {
        EmitComment(cx, "; == Range check array var ==");
        const std::string error = cx.out.NewLocalLabel();
        const std::string good = cx.out.NewLocalLabel();
        skipTo(cx, "BTFSS 03h, 0", error);
        EmitStep(cx, "MOVWF _ACCBHI");
        cx.out.EmitOp("SUBLW", Hex3(count) + " -1");
        skipTo(cx, "BTFSC 03h, 2", good);
        skipTo(cx, "BTFSC 03h, 0", good);
        EmitLocalLabel(cx, error);
        EmitStep(cx, "MOVLW 01h");
        cx.out.EmitCall("RunTimeErr");
        EmitStep(cx, "CLRF _ACCBHI");   // a bad index selects the first element
        EmitLocalLabel(cx, good);
        EmitStep(cx, "MOVF _ACCBHI, w");
    }
    EmitStep(cx, "On");
    if (baseOnStack)
        EmitStep(cx, "ADDWF _STACK, w");
    else
        cx.out.EmitOp("ADDLW", HexToAsm(base));
}

void EmitStoreIndexed(EmitContext& cx, int type, int32_t lengthAddress, int32_t maxLength)
{
    EmitComment(cx, "; == store indexed Array ==");
    EmitSteps(cx, {"Off", "MOVWF _ACCALO"});
    if (type == TypeString) {
        EmitComment(cx, "; == index check ==");
        const std::string l = cx.out.NewLocalLabel();
        const std::string m = Hex3(maxLength);
        cx.out.EmitOp("SUBLW", Hex3(lengthAddress));
        skipTo(cx, "BTFSS 03h, 2", l);          // any other element is stored unchecked
        EmitStep(cx, "MOVF _ACCAHI, w");
        cx.out.EmitOp("SUBLW", m);
        skipTo(cx, "BTFSC 03h, 0", l);
        cx.out.EmitOp("MOVLW", m);               // a length above the maximum becomes it
        EmitStep(cx, "MOVWF _ACCAHI");
        if (cx.rangeChecks()) {
            // RUNTIMEERR may use the accumulator cells: the element address waits on the
            // stack and the cut value is set again.
            EmitSteps(cx, {"MOVF _ACCALO, w", "Push", "MOVLW 2h"});
            cx.out.EmitCall("RunTimeErr");
            EmitSteps(cx, {"Pop", "MOVWF _ACCALO"});
            cx.out.EmitOp("MOVLW", m);
            EmitStep(cx, "MOVWF _ACCAHI");
        }
        EmitLocalLabel(cx, l);
    }
    EmitSteps(cx, {"MOVF _STKPTR, w", "MOVWF _ACCBHI", "MOVF _ACCALO, w", "MOVWF _STKPTR",
                   "MOVF _ACCAHI, w", "MOVWF _STACK", "MOVF _ACCBHI, w", "MOVWF _STKPTR", "On"});
}

} // namespace lumex
