// Bit and set operations with constant and variable bit numbers, ODD, SWAP, CLRWDT.
#include "compiler/emit/bit_set_emitters.h"

#include "compiler/emit/asm_text.h"
#include "compiler/emit/bank_emitters.h"
#include "compiler/emit/emit_context.h"
#include "compiler/emit/stack_emitters.h"

#include <functional>
#include <string>

namespace lumex {

namespace {

// The byte and bit that a packed bit operand names; a 16-bit variable keeps bits 0..7 in its
// second byte.
struct BitPlace {
    // Register address of the byte that holds the bit, already moved to the second byte for a
    // 16-bit variable, so it can go straight to the bank test.
    int32_t address;
    // Bit number inside that one byte, 0..7 for a valid operand, as BSF, BCF and BTFSS expect it.
    int32_t bit;
    std::string operands() const { return Hex3(address) + ", " + Hex3(bit); }
};

// The upper 16 bits are the address and the low byte is the bit: 00200003h gives address 20h, bit
// 3.
BitPlace place8(int32_t packed) { return {(packed >> 16) & 0xFFFF, packed & 0xFF}; }

// Turns the bit number of a 16-bit variable into a byte and a bit. With the variable at 20h, bit 3
// becomes 21h, bit 3, and bit 10 becomes 20h, bit 2.
BitPlace place16(int32_t packed)
{
    const BitPlace p = place8(packed);
    return p.bit < 8 ? BitPlace{p.address + 1, p.bit} : BitPlace{p.address, p.bit - 8};
}

// One BSF or BCF changes the bit in place, so no mask is built and W is not needed. The bank test
// uses the address after place16 has adjusted it, which is the byte really accessed.
void singleBit(EmitContext &cx, std::string_view comment, std::string_view mnemonic,
               const BitPlace &p)
{
    cx.out.AsmLine(comment);
    EmitBankSelect(cx, p.address);
    cx.out.EmitOp(mnemonic, p.operands());
    EmitBankRestore(cx, p.address);
}

// There is no single instruction that flips a bit, so the code branches on its present state.
// BTFSS skips the jump when the bit is set and BCF clears it; otherwise the jump to l1 leads to
// BSF.
void toggle(EmitContext &cx, std::string_view comment, const BitPlace &p)
{
    cx.out.AsmLine(comment);
    const std::string l1 = cx.out.NewLocalLabel();
    const std::string l2 = cx.out.NewLocalLabel();
    EmitBankSelect(cx, p.address);
    cx.out.EmitSkipJump("BTFSS", p.operands(), l1);
    cx.out.EmitOp("BCF", p.operands());
    cx.out.EmitJump(l2);
    cx.out.EmitLabel(l1, false);
    cx.out.EmitOp("BSF", p.operands());
    // Both paths meet here, ahead of the bank restore, so bank 0 and the interrupts come back
    // whichever path ran.
    cx.out.EmitLabel(l2, false);
    EmitBankRestore(cx, p.address);
}

// Leaves 0 in W for a clear bit and 0FFh for a set one. The bank restore changes only single bits,
// so W survives it. MOVLW sets no flags, so Z does not reflect the result.
void bitTest(EmitContext &cx, std::string_view comment, const BitPlace &p)
{
    cx.out.AsmLine(comment);
    const std::string l = cx.out.NewLocalLabel();
    EmitBankSelect(cx, p.address);
    // Has to stand before the test: BTFSS skips exactly one instruction, so nothing may come
    // between it and the GOTO.
    cx.out.EmitXPageNearBoundary(l);
    cx.out.EmitOp("MOVLW", "0");
    cx.out.EmitOp("BTFSS", p.operands());
    cx.out.EmitOp("GOTO", l);
    cx.out.EmitOp("MOVLW", "0FFh");
    cx.out.EmitLabel(l, false);
    EmitBankRestore(cx, p.address);
}

// OneSet has a 1 only at the chosen bit, for IORWF, XORWF and the tests; OneClear has a 0 only
// there, for clearing with ANDWF.
enum class MaskKind { OneSet, OneClear };

// _ACCAHI := the start mask rotated left _ACCALO - 1 times (_ACCALO already holds the bit
// number plus one); EXCL shifts in ones through the carry.
void maskStartAndLoop(EmitContext &cx, MaskKind kind)
{
    const bool clear = kind == MaskKind::OneClear;
    cx.out.EmitOp("MOVLW", clear ? "0FEH" : "1");
    cx.out.EmitOp("MOVWF", "_ACCAHI");
    // RLF rotates through the carry, so the carry must match the filler bits. Each rotation then
    // shifts out the same value it shifted in, and DECF leaves the carry alone, so setting it once
    // is enough.
    cx.out.EmitOp(clear ? "BSF" : "BCF", statusC);
    const std::string l1 = cx.out.NewLocalLabel();
    const std::string l2 = cx.out.NewLocalLabel();
    cx.out.EmitLabel(l1, false);
    // Counting down before rotating is why the count starts one too high. Bit 0 gives count 1,
    // which drops to 0 and leaves without a rotation; bit 3 gives count 4 and three rotations, 1
    // to 8 or 0FEh to 0F7h.
    cx.out.EmitOp("DECF", "_ACCALO");
    cx.out.EmitSkipJump("BTFSC", statusZ, l2);
    cx.out.EmitOp("RLF", "_ACCAHI");
    cx.out.EmitJump(l1);
    cx.out.EmitLabel(l2, false);
}

// Expects the bit number in W and reduces it modulo 8, so 9 selects bit 1. The mask ends up in
// _ACCAHI, and _ACCALO is used up as the counter.
void mask8(EmitContext &cx, MaskKind kind)
{
    cx.out.EmitOp("ANDLW", "7");
    cx.out.EmitOp("MOVWF", "_ACCALO");
    cx.out.EmitOp("INCF", "_ACCALO");
    maskStartAndLoop(cx, kind);
}

// Also leaves the address of the byte that holds the bit in _ACCBLO.
void mask16(EmitContext &cx, std::string_view name, MaskKind kind)
{
    const std::string l1 = cx.out.NewLocalLabel();
    const std::string l2 = cx.out.NewLocalLabel();
    cx.out.EmitOp("ANDLW", "15");
    cx.out.EmitOp("MOVWF", "_ACCALO");
    // Computes 7 - W, which leaves the carry set for bits 0..7 and clear for 8..15. The two moves
    // that follow do not affect the carry, so it can be tested after the address is stored.
    cx.out.EmitOp("SUBLW", "7");
    cx.out.EmitOp("MOVLW", HexToAsm(name));
    cx.out.EmitOp("MOVWF", "_ACCBLO");
    cx.out.EmitSkipJump("BTFSS", statusC, l1);
    cx.out.EmitOp("INCF", "_ACCBLO"); // bits 0..7: the byte at the address + 1
    cx.out.EmitJump(l2);
    cx.out.EmitLabel(l1, false);
    cx.out.EmitOp("MOVLW", "8");
    // Bit 10, for example, becomes 2 here, then 3 after the shared INCF, and the loop produces the
    // mask 4 for the byte at the address itself.
    cx.out.EmitOp("SUBWF", "_ACCALO"); // bits 8..15: the byte at the address
    cx.out.EmitLabel(l2, false);
    cx.out.EmitOp("INCF", "_ACCALO");
    maskStartAndLoop(cx, kind);
}

// MOVLW 0, the skip on Z to L, MOVLW 0FFh, label L: W = 0FFh when the last result was not 0.
void zeroToBool(EmitContext &cx, const std::string &l)
{
    // MOVLW leaves Z untouched, so 0 can be loaded before the flag is tested. Callers must place
    // this directly after the instruction that set Z.
    cx.out.EmitOp("MOVLW", "0");
    cx.out.EmitSkipJump("BTFSC", statusZ, l);
    cx.out.EmitOp("MOVLW", "0FFh");
    cx.out.EmitLabel(l, false);
}

void variableBit8(EmitContext &cx, std::string_view comment, MaskKind kind,
                  std::string_view mnemonic, std::string_view name, int32_t address)
{
    cx.out.AsmLine(comment);
    mask8(cx, kind);
    const std::string a = HexToAsm(name);
    // The mask is fetched into W before the bank switch because _ACCAHI is accessed in bank 0.
    // Selecting the bank does not change W, so the mask is still there for the operation on the
    // variable.
    cx.out.EmitOp("MOVF", "_ACCAHI, w");
    EmitBankSelect(cx, address);
    cx.out.EmitOp(mnemonic, a);
    EmitBankRestore(cx, address);
}

// The byte at _ACCBLO combined with the mask through FSR ("combine _STACK").
void variableBit16(EmitContext &cx, std::string_view comment, MaskKind kind,
                   std::string_view combine, std::string_view name)
{
    cx.out.AsmLine(comment);
    mask16(cx, name, kind);
    // Interrupts go off only after the mask loop, which keeps the protected stretch short: it
    // covers just the instructions during which FSR is not the stack pointer.
    EmitIntsOff(cx);
    cx.out.EmitMove("_STKPTR", "_ACCBHI");
    cx.out.EmitMove("_ACCBLO", "_STKPTR");
    // The mask is loaded after both moves because EmitMove passes its byte through W.
    cx.out.EmitOp("MOVF", "_ACCAHI, w");
    cx.out.EmitOp(combine, stackCell);
    // FSR must point to the stack again before interrupts can return.
    cx.out.EmitMove("_ACCBHI", "_STKPTR");
    EmitIntsRestore(cx);
}

// Both forms are written to the output, and the generated code picks one at run time: clearForm
// for a zero value, setForm for any other.
void setReset(EmitContext &cx, std::string_view comment, bool popBitNumber,
              const std::function<void()> &clearForm, const std::function<void()> &setForm)
{
    cx.out.AsmLine(comment);
    const std::string a1 = cx.out.NewLocalLabel();
    const std::string a2 = cx.out.NewLocalLabel();
    // The value is put aside because popping the bit number overwrites W.
    cx.out.EmitOp("MOVWF", "_ACCAHI");
    if (popBitNumber)
        EmitPopW(cx);
    // Tests the value without loading it, so W still holds the popped bit number that the X forms
    // expect. The forms may then reuse _ACCAHI for their mask, as the decision has been made.
    cx.out.EmitOp("MOVF", "_ACCAHI"); // sets Z from the value
    cx.out.EmitSkipJump("BTFSS", statusZ, a1);
    clearForm();
    cx.out.EmitJump(a2);
    cx.out.EmitLabel(a1, false);
    setForm();
    cx.out.EmitLabel(a2, false);
}

} // namespace

void EmitIncl8(EmitContext &cx, int32_t packedBit)
{
    singleBit(cx, "; == incl8 ==", "BSF", place8(packedBit));
}

void EmitIncl16(EmitContext &cx, int32_t packedBit)
{
    singleBit(cx, "; == incl16 ==", "BSF", place16(packedBit));
}

void EmitExcl8(EmitContext &cx, int32_t packedBit)
{
    singleBit(cx, "; == excl8 ==", "BCF", place8(packedBit));
}

void EmitExcl16(EmitContext &cx, int32_t packedBit)
{
    singleBit(cx, "; == excl16 ==", "BCF", place16(packedBit));
}

void EmitToggle8(EmitContext &cx, int32_t packedBit)
{
    toggle(cx, "; == toggle8 ==", place8(packedBit));
}

void EmitToggle16(EmitContext &cx, int32_t packedBit)
{
    toggle(cx, "; == toggle16 ==", place16(packedBit));
}

void EmitBitTest8(EmitContext &cx, int32_t packedBit)
{
    bitTest(cx, "; == bit test8 ==", place8(packedBit));
}

void EmitBitTest16(EmitContext &cx, int32_t packedBit)
{
    bitTest(cx, "; == bit test16 ==", place16(packedBit));
}

void EmitInclX8(EmitContext &cx, std::string_view name, int32_t address)
{
    variableBit8(cx, "; == inclx8 ==", MaskKind::OneSet, "IORWF", name, address);
}

// The address is not used: mask16 takes it from the name, and access through FSR reaches banks 0
// and 1 without RP0, so no bank switch is needed.
void EmitInclX16(EmitContext &cx, std::string_view name, int32_t)
{
    variableBit16(cx, "; == inclx16 ==", MaskKind::OneSet, "IORWF", name);
}

void EmitExclX8(EmitContext &cx, std::string_view name, int32_t address)
{
    variableBit8(cx, "; == exclx8 ==", MaskKind::OneClear, "ANDWF", name, address);
}

void EmitExclX16(EmitContext &cx, std::string_view name, int32_t)
{
    variableBit16(cx, "; == exclx16 ==", MaskKind::OneClear, "ANDWF", name);
}

// XORWF with a one-bit mask flips that bit without a branch, unlike the constant-bit form.
void EmitToggleX8(EmitContext &cx, std::string_view name, int32_t address)
{
    variableBit8(cx, "; == togglex8 ==", MaskKind::OneSet, "XORWF", name, address);
}

void EmitToggleX16(EmitContext &cx, std::string_view name, int32_t)
{
    variableBit16(cx, "; == togglex16 ==", MaskKind::OneSet, "XORWF", name);
}

void EmitBitTestX8(EmitContext &cx, std::string_view name, int32_t address)
{
    cx.out.AsmLine("; == bit testx8 ==");
    mask8(cx, MaskKind::OneSet);
    const std::string l3 = cx.out.NewLocalLabel();
    cx.out.EmitOp("MOVF", "_ACCAHI, w");
    EmitBankSelect(cx, address);
    // The result goes to W, so the variable is only read; Z tells whether the bit was clear.
    cx.out.EmitOp("ANDWF", HexToAsm(name) + ", w");
    zeroToBool(cx, l3);
    EmitBankRestore(cx, address);
}

void EmitBitTestX16(EmitContext &cx, std::string_view name, int32_t)
{
    cx.out.AsmLine("; == bit testx16 ==");
    mask16(cx, name, MaskKind::OneSet);
    const std::string l3 = cx.out.NewLocalLabel();
    EmitIntsOff(cx);
    cx.out.EmitMove("_STKPTR", "_ACCBHI");
    cx.out.EmitMove("_ACCBLO", "_STKPTR");
    cx.out.EmitOp("MOVF", "_ACCAHI, w");
    // Reads the byte through FSR and keeps only the chosen bit, leaving the variable unchanged.
    cx.out.EmitOp("ANDWF", stackToW);
    zeroToBool(cx, l3);
    // Restoring FSR goes through W: the result waits in _ACCALO (the loop count is spent).
    cx.out.EmitOp("MOVWF", "_ACCALO");
    cx.out.EmitMove("_ACCBHI", "_STKPTR");
    // Comes after FSR is restored, since that move overwrites W. The interrupt restore leaves W
    // alone.
    cx.out.EmitOp("MOVF", "_ACCALO, w");
    EmitIntsRestore(cx);
}

// The bit is fixed in the operand, so nothing is popped and W carries only the value.
void EmitBitSetReset8(EmitContext &cx, int32_t packedBit)
{
    setReset(
        cx, "; == bit set/reset 8 ==", false, [&] { EmitExcl8(cx, packedBit); },
        [&] { EmitIncl8(cx, packedBit); });
}

void EmitBitSetReset16(EmitContext &cx, int32_t packedBit)
{
    setReset(
        cx, "; == bit set/reset 16 ==", false, [&] { EmitExcl16(cx, packedBit); },
        [&] { EmitIncl16(cx, packedBit); });
}

void EmitBitSetResetX8(EmitContext &cx, std::string_view name, int32_t address)
{
    setReset(
        cx, "; == bit set/reset x8 ==", true, [&] { EmitExclX8(cx, name, address); },
        [&] { EmitInclX8(cx, name, address); });
}

void EmitBitSetResetX16(EmitContext &cx, std::string_view name, int32_t address)
{
    setReset(
        cx, "; == bit set/reset x16 ==", true, [&] { EmitExclX16(cx, name, address); },
        [&] { EmitInclX16(cx, name, address); });
}

void EmitOdd8(EmitContext &cx)
{
    cx.out.AsmLine("; == testOdd 8 ==");
    // Bit 0 alone decides; nothing on the stack is touched.
    cx.out.EmitOp("ANDLW", "1");
    // Z is set for an even value, and the skip then leaves the 0 from ANDLW in W. So 6 gives 0,
    // while 5 gives 1 and is replaced by 0FFh.
    cx.out.EmitOp("BTFSS", statusZ);
    cx.out.EmitOp("MOVLW", "0FFh");
}

void EmitOdd16(EmitContext &cx)
{
    cx.out.AsmLine("; == testOdd 16 ==");
    const std::string l = cx.out.NewLocalLabel();
    // Bits of W cannot be tested directly, so the low byte overwrites the high byte on the stack,
    // which parity does not need. The cell is dropped at the end.
    cx.out.EmitOp("MOVWF", stackCell);
    cx.out.EmitOp("MOVLW", "0");
    cx.out.EmitSkipJump("BTFSS", "_STACK, 0", l);
    cx.out.EmitOp("MOVLW", "0FFh");
    cx.out.EmitLabel(l, false);
    EmitPopNone(cx);
}

// SWAPF reads a register, so W goes through _ACCBHI: 3Ah becomes 0A3h.
void EmitSwap8(EmitContext &cx)
{
    cx.out.EmitOp("MOVWF", "_ACCBHI");
    cx.out.EmitOp("SWAPF", "_ACCBHI, w");
}

void EmitSwap16(EmitContext &cx)
{
    // W is saved first because the moves below pass through it. With 34h in W and 12h on the
    // stack, the result is 12h in W and 34h on the stack, at the same depth.
    cx.out.EmitOp("MOVWF", "_ACCBHI");
    cx.out.EmitMove(stackCell, "_ACCBLO");
    cx.out.EmitMove("_ACCBHI", stackCell);
    cx.out.EmitOp("MOVF", "_ACCBLO, w");
}

void EmitClrWdt(EmitContext &cx) { cx.out.EmitOp("CLRWDT"); }

} // namespace lumex
