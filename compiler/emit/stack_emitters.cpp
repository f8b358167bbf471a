// Push and pop, unary and binary operators, comparisons and their boolean results.
#include "compiler/emit/stack_emitters.h"

#include "compiler/emit/asm_text.h"
#include "compiler/emit/bank_emitters.h"
#include "compiler/emit/call_emitters.h"
#include "compiler/emit/emit_context.h"

#include <array>
#include <string>

namespace lumex {

namespace {

// The comment line, the call of the routine, its used flag.
void libraryOperator(EmitContext &cx, std::string_view comment, std::string_view routine,
                     bool &used)
{
    cx.out.AsmLine(comment);
    // The flag is a reference into cx.library, so the call and the mark that its routine is needed
    // are made together.
    used = true;
    cx.out.EmitCall(routine);
}

// The byte operators written in place: the right operand in W combined with the stack top,
// which is dropped.
struct InPlaceOperator {
    StackOperator op;
    std::string_view comment;
    std::string_view mnemonic; // "<op>WF _STACK, w"
};

// clang-format off
constexpr std::array<InPlaceOperator, 5> inPlaceOperators{{
    {StackOperator::Add, "; == pop add ==", "ADDWF"},
    {StackOperator::Sub, "; == pop sub ==", "SUBWF"},
    {StackOperator::And, "; == pop and ==", "ANDWF"},
    {StackOperator::Or, "; == pop or ==", "IORWF"},
    {StackOperator::Xor, "; == pop xor ==", "XORWF"},
}};
// clang-format on

// The operators written as a call of their run-time routine (MOD calls the division).
struct LibraryOperator {
    StackOperator op;
    // Part of the key: MUL, for example, has one row for bytes and one for words.
    bool wide;
    std::string_view comment;
    std::string_view routine;
    // A pointer to member lets the constant table name a flag before any context exists;
    // EmitPopOperator applies it to cx.library.
    bool LibraryUsage::*used;
};

// clang-format off
constexpr std::array<LibraryOperator, 18> libraryOperators{{
    {StackOperator::Mul, false, "; == pop mul 8 == ", "_MUL8", &LibraryUsage::MUL8},
    {StackOperator::Div, false, "; == pop div 8 ==", "_DIV8", &LibraryUsage::DIV8},
    {StackOperator::Mod, false, "; == pop mod 8 ==", "_DIV8", &LibraryUsage::DIV8},
    {StackOperator::Shl, false, "; == pop shl  ==", "_SHL8", &LibraryUsage::SHL8},
    {StackOperator::Shr, false, "; == pop shr ==", "_SHR8", &LibraryUsage::SHR8},
    {StackOperator::Ror, false, "; == pop ror ==", "_ROR8", &LibraryUsage::ROR8},
    {StackOperator::Rol, false, "; == pop rol ==", "_ROL8", &LibraryUsage::ROL8},
    {StackOperator::Add, true, "; == pop add 16 ==", "_ADD16", &LibraryUsage::ADD16},
    {StackOperator::Mul, true, "; == pop mul 16 ==", "_MUL16", &LibraryUsage::MUL16},
    {StackOperator::Div, true, "; == pop div 16 ==", "_DIV16", &LibraryUsage::DIV16},
    {StackOperator::Mod, true, "; == pop mod 16 ==", "_DIV16", &LibraryUsage::DIV16},
    {StackOperator::And, true, "; == pop and 16 ==", "_AND16", &LibraryUsage::AND16},
    {StackOperator::Or, true, "; == pop or 16 ==", "_OR16", &LibraryUsage::OR16},
    {StackOperator::Xor, true, "; == pop xor 16 ==", "_XOR16", &LibraryUsage::XOR16},
    {StackOperator::Shl, true, "; == pop shl 16 ==", "_SHL16", &LibraryUsage::SHL16},
    {StackOperator::Shr, true, "; == pop shr 16 ==", "_SHR16", &LibraryUsage::SHR16},
    {StackOperator::Ror, true, "; == pop ror 16 ==", "_ROR16", &LibraryUsage::ROR16},
    {StackOperator::Rol, true, "; == pop rol 16 ==", "_ROL16", &LibraryUsage::ROL16},
}};
// clang-format on

// FSR below the lowest stack address calls RUNTIMEERR with 0; the program goes on.
void stackCheck(EmitContext &cx)
{
    cx.out.AsmLine("; == Stack check ==");
    const std::string l = cx.out.NewLocalLabel();
    // The stack grows downwards, so this is its last usable cell: a top of 7Fh and a size of 16
    // give 70h.
    const int32_t lowest = cx.core.Map.StackTop - cx.core.Consts.StackSize + 1;
    cx.out.EmitOp("MOVLW", Hex3(lowest));
    cx.out.EmitOp("SUBWF", "_STKPTR, w");
    // C is set when FSR is at or above that address, and the call is jumped over. With a limit of
    // 70h, FSR = 70h passes and 6Fh reports the error.
    cx.out.EmitSkipJump("BTFSC", statusC, l);
    // A push inside a bank-1 access (a 16-bit load) calls RUNTIMEERR in bank 0, where the
    // program's variables are.
    if (cx.bank1Selected)
        cx.out.EmitSelectBank0();
    cx.out.EmitOp("MOVLW", "0h");
    cx.out.EmitCall("RunTimeErr");
    if (cx.bank1Selected)
        cx.out.EmitSelectBank1();
    cx.out.EmitLabel(l, false);
}

// MOVLW first, then the skip on one flag to L, MOVLW second, label L.
void flagToBool(EmitContext &cx, std::string_view comment, std::string_view first,
                std::string_view skip, std::string_view flag, std::string_view second)
{
    cx.out.AsmLine(comment);
    const std::string l = cx.out.NewLocalLabel();
    // MOVLW leaves the status flags alone, so the comparison's result is still there for the skip.
    // If the jump is taken, this first value stays in W.
    cx.out.EmitOp("MOVLW", first);
    cx.out.EmitSkipJump(skip, flag, l);
    cx.out.EmitOp("MOVLW", second);
    cx.out.EmitLabel(l, false);
}

// MOVLW equalOrBelow, kept when Z is set or C clear (left <= right), else MOVLW above.
void equalOrBelowToBool(EmitContext &cx, std::string_view comment, std::string_view equalOrBelow,
                        std::string_view above)
{
    cx.out.AsmLine(comment);
    const std::string l = cx.out.NewLocalLabel();
    cx.out.EmitOp("MOVLW", equalOrBelow);
    cx.out.EmitSkipJump("BTFSC", statusZ, l);
    // Reached with Z clear, so C alone separates below from above. For 3 and 5, C is clear and the
    // GOTO keeps the first value; for 7 and 5, C is set, the GOTO is skipped and W is loaded
    // again.
    cx.out.EmitOp("BTFSS", statusC);
    cx.out.EmitOp("GOTO", l);
    cx.out.EmitOp("MOVLW", above);
    cx.out.EmitLabel(l, false);
}

} // namespace

void EmitPush8(EmitContext &cx)
{
    cx.out.AsmLine("; == push 8 ==");
    cx.out.EmitPushW();
    // The check follows the push because it tests the pointer after the decrement.
    if (cx.stackChecks())
        stackCheck(cx);
}

void EmitPush16(EmitContext &cx)
{
    cx.out.AsmLine("; == push 16 ==");
    // W holds the low byte, which becomes the new stack top, one address below the high byte.
    EmitPush8(cx);
}

void EmitPushNone(EmitContext &cx)
{
    cx.out.AsmLine("; == push none ==");
    // The reserved cell keeps its old contents, and no stack check follows. DECF changes Z but
    // neither W nor C.
    cx.out.EmitOp("DECF", "_STKPTR");
}

void EmitPopW(EmitContext &cx) { cx.out.EmitPopW(); }

void EmitPopNone(EmitContext &cx)
{
    cx.out.AsmLine("; == pop none ==");
    // INCF leaves W and C as they were but changes Z, so an equality result does not survive this.
    cx.out.EmitOp("INCF", "_STKPTR");
}

void EmitClear8(EmitContext &cx)
{
    cx.out.AsmLine("; >>> CLEAR 8 <<<");
    cx.out.EmitOp("CLRW");
}

// Uses the single cell _ACCAHI, so code between this and EmitRestore8 must not change it; EmitAbs8
// and EmitNot8 do. Interrupts go off before the store, and W has to survive that step.
void EmitSave8(EmitContext &cx, bool interruptsOff)
{
    cx.out.AsmLine("; >>> Save 8 <<<");
    if (interruptsOff)
        EmitIntsOff(cx);
    cx.out.EmitOp("MOVWF", "_ACCAHI");
}

void EmitRestore8(EmitContext &cx, bool interruptsOn)
{
    cx.out.AsmLine("; >>> Restore <<<");
    cx.out.EmitOp("MOVF", "_ACCAHI, w");
    // Comes after the read, so that _ACCAHI is not exposed to an interrupt while it still holds
    // the saved value.
    if (interruptsOn)
        EmitIntsRestore(cx);
}

void EmitAbs8(EmitContext &cx)
{
    cx.out.AsmLine("; == ABSbyte ==");
    const std::string l = cx.out.NewLocalLabel();
    // A bit test works on a file register, not on W, hence the copy. With bit 7 clear the negation
    // is jumped over; 0F6h (-10) becomes 0Ah, and 80h stays 80h because +128 does not fit a signed
    // byte.
    cx.out.EmitOp("MOVWF", "_ACCAHI");
    cx.out.EmitSkipJump("BTFSS", "_ACCAHI, 7", l);
    EmitNegate8(cx);
    cx.out.EmitLabel(l, false);
}

void EmitAbs16(EmitContext &cx)
{
    cx.out.AsmLine("; == ABS 16 ==");
    const std::string l = cx.out.NewLocalLabel();
    // The sign lies in the high byte on the stack top, so it is tested there and the low byte in W
    // is left alone.
    cx.out.EmitSkipJump("BTFSS", stackSign, l);
    EmitNegate16(cx);
    cx.out.EmitLabel(l, false);
}

void EmitMakeBool(EmitContext &cx)
{
    cx.out.AsmLine("; == make bool ==");
    const std::string l = cx.out.NewLocalLabel();
    // ORing with 0 keeps W and sets Z from it. A zero skips the MOVLW and stays 0; any other
    // value, such as 05h, becomes 0FFh.
    cx.out.EmitOp("IORLW", "0");
    cx.out.EmitOp("BTFSS", statusZ);
    cx.out.EmitOp("MOVLW", "0FFh");
    cx.out.EmitLabel(l, false);
}

void EmitNegate8(EmitContext &cx)
{
    cx.out.AsmLine("; == negate ==");
    // SUBLW takes W from the literal, so this is 0 - W: 01h becomes 0FFh.
    cx.out.EmitOp("SUBLW", "0");
}

void EmitNegate16(EmitContext &cx)
{
    libraryOperator(cx, "; == negate 16 ==", "_NEG16", cx.library.NEG16);
}

void EmitNot8(EmitContext &cx)
{
    cx.out.AsmLine("; == not it ==");
    // COMF needs a file register, so W passes through _ACCAHI, whose old value is lost.
    cx.out.EmitOp("MOVWF", "_ACCAHI");
    cx.out.EmitOp("COMF", "_ACCAHI, w");
}

void EmitNot16(EmitContext &cx)
{
    cx.out.AsmLine("; == not it 16 ==");
    EmitNot8(cx);
    // The high byte is complemented in its stack cell, which leaves the finished low byte in W.
    cx.out.EmitOp("COMF", stackCell);
}

void EmitSetSigned(EmitContext &cx, bool isSigned)
{
    cx.out.AsmLine("; == set signed ==");
    // Setting or clearing a bit changes neither W nor the status flags, so this can stand between
    // loading the operands and the operation.
    cx.out.EmitOp(isSigned ? "bsf" : "bcf", "Flags, _SIGN");
}

void EmitPopOperator(EmitContext &cx, StackOperator op, bool wide)
{
    if (!wide) {
        // Byte operators missing from this table, such as MUL or SHL, go on to the library table
        // below.
        for (const InPlaceOperator &row : inPlaceOperators) {
            if (row.op != op)
                continue;
            cx.out.AsmLine(row.comment);
            // SUBWF takes W from the stack cell, giving left minus right. The result is in W
            // before the INCF drops the left operand.
            cx.out.EmitOp(row.mnemonic, stackToW);
            cx.out.EmitOp("INCF", "_STKPTR");
            return;
        }
    }
    if (wide && op == StackOperator::Sub) {
        // left + (-right): the negation is a routine of its own.
        cx.out.AsmLine("; == pop sub 16 ==");
        // The right operand is the one in W and on the stack top, so it must be negated before the
        // addition consumes it. For 5 - 7, 0007h becomes 0FFF9h, and adding 0005h gives 0FFFEh.
        EmitNegate16(cx);
        cx.library.ADD16 = true;
        cx.out.EmitCall("_ADD16");
        return;
    }
    for (const LibraryOperator &row : libraryOperators) {
        if (row.op != op || row.wide != wide)
            continue;
        libraryOperator(cx, row.comment, row.routine, cx.library.*row.used);
        // Leaves the loop but not the function, since MOD still has to fetch its remainder.
        break;
    }
    // The division leaves the remainder in _ACCAHI (bytes) or _ACCcHI:_ACCcLO (words).
    if (op == StackOperator::Mod && wide) {
        cx.out.EmitOp("movf", "_ACCcHI, w");
        cx.out.EmitOp("movwf", stackCell);
        // Loaded last, because the high byte had to travel through W to reach the stack top.
        cx.out.EmitOp("movf", "_ACCcLO, w");
    } else if (op == StackOperator::Mod) {
        cx.out.EmitOp("MOVF", "_ACCAHI, w");
    }
}

void EmitComp8(EmitContext &cx)
{
    cx.out.AsmLine("; == comp 8 ==");
    // W receives left minus right, so the right operand is gone afterwards. For 5 and 7, Z and C
    // are both clear.
    cx.out.EmitOp("SUBWF", stackToW);
}

void EmitPopComp8(EmitContext &cx)
{
    cx.out.AsmLine("; == pop comp 8 ==");
    // The increment changes Z; IORLW sets it again from the difference, C stays.
    cx.out.EmitOp("SUBWF", stackToW);
    cx.out.EmitOp("INCF", "_STKPTR");
    cx.out.EmitOp("IORLW", "00");
}

void EmitPopComp16(EmitContext &cx, bool isSigned)
{
    cx.out.AsmLine("; == pop comp 16 ==");
    if (isSigned) {
        EmitSetSigned(cx, true);
        // EmitNegate16 marks its own routine; the two called directly here have to be marked by
        // hand.
        cx.library.ADD16 = true;
        cx.library.COMP16 = true;
        // Turns the addition into left minus right, whose result _COMP16 then works on.
        EmitNegate16(cx);
        cx.out.EmitCall("_ADD16");
        cx.out.EmitCall("_COMP16");
        return;
    }
    const std::string l = cx.out.NewLocalLabel();
    // W is saved before each pop overwrites it. The bytes come off as right high, left low, left
    // high, so three pops remove both operands.
    cx.out.EmitOp("MOVWF", "_ACCALO");
    cx.out.EmitPopW();
    cx.out.EmitOp("MOVWF", "_ACCAHI");
    cx.out.EmitPopW();
    cx.out.EmitOp("MOVWF", "_ACCBLO");
    cx.out.EmitPopW();
    cx.out.EmitOp("MOVWF", "_ACCBHI");
    cx.out.EmitOp("MOVF", "_ACCAHI, w");
    cx.out.EmitOp("SUBWF", "_ACCBHI, w");
    // Differing high bytes decide; equal ones leave it to the low bytes.
    cx.out.EmitSkipJump("BTFSS", statusZ, l);
    // Reached with equal high bytes. For 0105h and 0107h, 05h - 07h clears C, meaning below. For
    // 0200h and 01FFh this step must not run: the high bytes have set C, and 00h - 0FFh would
    // clear it.
    cx.out.EmitOp("MOVF", "_ACCALO, w");
    cx.out.EmitOp("SUBWF", "_ACCBLO, w");
    cx.out.EmitLabel(l, false);
}

void EmitSetEq(EmitContext &cx)
{
    // Z must still be that of the comparison, so no instruction that changes Z may come in
    // between. The same holds for EmitSetNe, EmitSetGt and EmitSetLe.
    flagToBool(cx, "; == set equ ==", "0FFh", "BTFSC", statusZ, "00");
}

void EmitSetNe(EmitContext &cx)
{
    flagToBool(cx, "; == set ne ==", "0FFh", "BTFSS", statusZ, "00");
}

// The same test as EmitSetLe with the two results exchanged.
void EmitSetGt(EmitContext &cx) { equalOrBelowToBool(cx, "; == set gt ==", "00", "0FFh"); }

void EmitSetLt(EmitContext &cx)
{
    // C set means left >= right and keeps 00. Equality sets C as well, so Z need not be tested: 5
    // and 5 give 00, 3 and 5 give 0FFh.
    flagToBool(cx, "; == set lt ==", "00", "BTFSC", statusC, "0FFh");
}

void EmitSetLe(EmitContext &cx) { equalOrBelowToBool(cx, "; == set le ==", "0FFh", "00"); }

void EmitSetGe(EmitContext &cx)
{
    cx.out.AsmLine("; == set ge ==");
    const std::string l = cx.out.NewLocalLabel();
    // Has to precede the BTFSC, which skips exactly one instruction; a page selection between it
    // and the GOTO would be skipped in the GOTO's place.
    cx.out.EmitXPageNearBoundary(l);
    cx.out.EmitOp("MOVLW", "0FFh");
    // With C set the GOTO runs and keeps 0FFh, also for equal operands; with C clear it is skipped
    // and W becomes 00.
    cx.out.EmitOp("BTFSC", statusC);
    cx.out.EmitOp("GOTO", l);
    cx.out.EmitOp("MOVLW", "00");
    cx.out.EmitLabel(l, false);
}

} // namespace lumex
