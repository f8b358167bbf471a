// ROM table members, checked element addresses and indexed stores.
#include "compiler/emit/indexed_emitters.h"

#include "compiler/core/symbol_table.h"
#include "compiler/emit/asm_text.h"
#include "compiler/emit/bank_emitters.h"
#include "compiler/emit/call_emitters.h"
#include "compiler/emit/emit_context.h"
#include "compiler/emit/stack_emitters.h"

#include <string>

namespace lumex {

// A string index is used as it stands, while an array index is first made relative to the
// constant's first index. Both then count from 0 into the table. With range checks off, an index
// outside the table is not caught.
void EmitLoadConstMember(EmitContext &cx, std::string_view text, TypeCode type, int constantNumber)
{
    cx.out.AsmLine("; == load string/array const member ==");
    const bool isString = type == TypeCode::String;
    std::string name(text);
    std::string bound;
    if (isString) {
        name = cx.core.Strings.AddStringConst(std::string(text), true, cx.messages);
        bound = Hex3(static_cast<int64_t>(text.size()));
    } else {
        int32_t first = 0;
        int32_t count = 0;
        auto &structs = cx.core.StructConsts;
        // Entry numbers start at 1. A number outside the table leaves first and count at 0 and
        // marks nothing as used.
        if (constantNumber >= 1 && constantNumber <= static_cast<int>(structs.size())) {
            StructConst &c = structs[constantNumber - 1];
            c.used = true;
            first = c.firstIndex;
            count = c.count;
        }
        cx.out.EmitOp("MOVWF", "_ACCBHI");
        cx.out.EmitOp("MOVLW", Hex3(first));
        // Computes index minus first index. With a first index of 5, index 3 gives 0FEh and a
        // clear carry. The range check below tests this carry, so no instruction that changes it
        // may be written in between.
        cx.out.EmitOp("SUBWF", "_ACCBHI, w");
        bound = Hex3(count);
    }
    const std::string end = cx.out.NewLocalLabel();
    if (cx.rangeChecks()) {
        cx.out.AsmLine("; == Range check ==");
        const std::string error = cx.out.NewLocalLabel();
        const std::string good = cx.out.NewLocalLabel();
        if (!isString)
            cx.out.EmitSkipJump("BTFSS", statusC, error); // a negative index
        cx.out.EmitOp("MOVWF", "_ACCBHI");
        // A string accepts 0 up to its length, an array 0 up to count - 1: text of 3 characters
        // and an array of 4 elements both allow 0 to 3.
        cx.out.EmitOp("SUBLW", isString ? bound : bound + " -1");
        cx.out.EmitSkipJump("BTFSC", statusC, good);
        cx.out.EmitLabel(error, false);
        cx.out.EmitOp("MOVLW", "01h");
        cx.out.EmitCall("RunTimeErr");
        // The table call is skipped, because a bad index would jump outside the table.
        cx.out.EmitBranch(end);
        cx.out.EmitLabel(good, false);
        cx.out.EmitOp("MOVF", "_ACCBHI, w");
    }
    // The element lies at name + 1 + index. Its low byte goes to _ACCBHI and its high byte
    // to PCLATH (with interrupts off); both carries count, also when the label's low byte
    // is 0FFh. The table's first word MOVWF 02h then jumps to the element's RETLW.
    cx.out.EmitOp("MOVWF", "_ACCBHI");
    cx.out.EmitOp("MOVLW", name);
    cx.out.EmitOp("ADDWF", "_ACCBHI");
    // MOVLW leaves the flags alone, so the carry of the ADDWF is still there for the BTFSC. Label
    // 12F0h with index 20h: the low byte becomes 10h with carry, the high byte 13h, and after the
    // INCF the element is at 1311h.
    cx.out.EmitOp("MOVLW", name + " SHR 8");
    cx.out.EmitOp("BTFSC", statusC);
    cx.out.EmitOp("ADDLW", "1");
    // INCF sets only Z, so the second carry shows as a zero result. Label 12FFh with index 0: 0FFh
    // becomes 0 and the high byte 13h, giving 1300h.
    cx.out.EmitOp("INCF", "_ACCBHI");
    cx.out.EmitOp("BTFSC", statusZ);
    cx.out.EmitOp("ADDLW", "1");
    EmitIntsOff(cx);
    cx.out.EmitOp("MOVWF", "0Ah");
    cx.out.EmitOp("MOVF", "_ACCBHI, w");
    cx.out.EmitOp("CALL", name);
    // PCLATH still holds the table's page; it must select the current page again before the next
    // jump.
    cx.out.EmitXPage("$");
    EmitIntsRestore(cx);
    cx.out.EmitLabel(end, false);
}

// The result is index - low + base, without scaling by element size: base 30h, low 1 and index 3
// give 32h.
void EmitIndexChecked(EmitContext &cx, std::string_view base, std::string_view low,
                      bool baseOnStack, int32_t count)
{
    EmitIntsOff(cx);
    cx.out.EmitOp("MOVWF", "_ACCBHI");
    cx.out.EmitOp("MOVLW", HexToAsm(low));
    cx.out.EmitOp("SUBWF", "_ACCBHI, w");
    if (cx.rangeChecks()) {
        cx.out.AsmLine("; == Range check array var ==");
        const std::string error = cx.out.NewLocalLabel();
        const std::string good = cx.out.NewLocalLabel();
        // Carry clear after the subtraction means the index lies below low.
        cx.out.EmitSkipJump("BTFSS", statusC, error);
        cx.out.EmitOp("MOVWF", "_ACCBHI");
        // With a count of 10, offset 9 gives zero and passes, while offset 10 borrows and falls
        // into the error path.
        cx.out.EmitOp("SUBLW", Hex3(count) + " -1");
        cx.out.EmitSkipJump("BTFSC", statusZ, good);
        cx.out.EmitSkipJump("BTFSC", statusC, good);
        cx.out.EmitLabel(error, false);
        cx.out.EmitOp("MOVLW", "01h");
        cx.out.EmitCall("RunTimeErr");
        cx.out.EmitOp("CLRF", "_ACCBHI"); // a bad index selects the first element
        cx.out.EmitLabel(good, false);
        cx.out.EmitOp("MOVF", "_ACCBHI, w");
    }
    EmitIntsRestore(cx);
    // The sum goes to W only; a base on the stack stays there for the caller to drop.
    if (baseOnStack)
        cx.out.EmitOp("ADDWF", stackToW);
    else
        cx.out.EmitOp("ADDLW", HexToAsm(base));
}

void EmitStoreIndexed(EmitContext &cx, TypeCode type, int32_t lengthAddress, int32_t maxLength)
{
    cx.out.AsmLine("; == store indexed Array ==");
    EmitIntsOff(cx);
    cx.out.EmitOp("MOVWF", "_ACCALO");
    if (type == TypeCode::String) {
        cx.out.AsmLine("; == index check ==");
        const std::string l = cx.out.NewLocalLabel();
        const std::string m = Hex3(maxLength);
        // The subtraction only compares and destroys W, which is why the address was saved in
        // _ACCALO first.
        cx.out.EmitOp("SUBLW", Hex3(lengthAddress));
        cx.out.EmitSkipJump("BTFSS", statusZ, l); // any other element is stored unchecked
        cx.out.EmitOp("MOVF", "_ACCAHI, w");
        // With a maximum of 10, a value of 10 leaves carry set and is stored unchanged; 12 borrows
        // and is cut to 10.
        cx.out.EmitOp("SUBLW", m);
        cx.out.EmitSkipJump("BTFSC", statusC, l);
        cx.out.EmitOp("MOVLW", m); // a length above the maximum becomes it
        cx.out.EmitOp("MOVWF", "_ACCAHI");
        if (cx.rangeChecks()) {
            // RUNTIMEERR may use the accumulator cells: the element address waits on the
            // stack and the cut value is set again.
            cx.out.EmitOp("MOVF", "_ACCALO, w");
            EmitPush8(cx);
            cx.out.EmitOp("MOVLW", "2h");
            cx.out.EmitCall("RunTimeErr");
            EmitPopW(cx);
            cx.out.EmitOp("MOVWF", "_ACCALO");
            cx.out.EmitOp("MOVLW", m);
            cx.out.EmitOp("MOVWF", "_ACCAHI");
        }
        cx.out.EmitLabel(l, false);
    }
    // The stack pointer is borrowed to reach the element: once it holds the element address,
    // stackCell names the element. Interrupts must stay off until it is restored, since the
    // interrupt service can push through the same pointer.
    cx.out.EmitMove("_STKPTR", "_ACCBHI");
    cx.out.EmitMove("_ACCALO", "_STKPTR");
    cx.out.EmitMove("_ACCAHI", stackCell);
    cx.out.EmitMove("_ACCBHI", "_STKPTR");
    EmitIntsRestore(cx);
}

} // namespace lumex
