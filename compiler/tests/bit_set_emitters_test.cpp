// Bits and sets with constant and variable bit numbers, SETBIT, ODD and SWAP: the operand
// forms, and the bytes and results they leave in gpsim.
#include "compiler/emit/bit_set_emitters.h"
#include "compiler/emit/load_store_emitters.h"
#include "compiler/emit/stack_emitters.h"
#include "compiler/tests/emit_test_bench.h"

#include <gtest/gtest.h>

namespace lumex {
namespace {

using test::EmitBench;
using Lines = std::vector<std::string>;

// Checks the bit and set emitters in two ways: by the lines they write, and by running the code in
// the simulator and reading the registers afterwards. A constant bit operand travels as one
// number, with the byte address above the low 16 bits and the bit number in them, so bit 3 of 020h
// is 200003h. The simulator tests share runBitCases, which emits each case into a fresh bench,
// pokes the three variable bytes, runs the code and compares them, W and FSR. withBit and setX
// wrap the emitters for variable bit numbers, loading the operands these expect before the call.
constexpr int32_t packed(int32_t address, int bit) { return address * 65536 + bit; }

TEST(BitSetEmitters, ConstantBitOperands)
{
    EmitBench b;
    EmitIncl8(b.cx, packed(0x20, 3));
    // The high byte of a word has the lower address, so bit 10 is bit 2 (10 - 8) of 020h, while
    // bit 2 of the word lies in 021h.
    EmitIncl16(b.cx, packed(0x20, 10));
    EmitIncl16(b.cx, packed(0x20, 2));
    EXPECT_EQ(b.take(), (Lines{"; == incl8 ==", "BSF       020h, 003h", "; == incl16 ==",
                               "BSF       020h, 002h", "; == incl16 ==", "BSF       021h, 002h"}));
    // The bank decision uses the byte's address, not the packed operand.
    EmitExcl8(b.cx, packed(0x86, 1));
    // Interrupts are switched off before bank 1 is selected and come back after bank 0 is
    // restored. BTFSC skips the last line when IntFlag is clear, so they stay off if the flag does
    // not ask for them.
    EXPECT_EQ(b.take(), (Lines{"; == excl8 ==", "; == reg is in bank 1 ==", "bcf       0Bh, 7",
                               "bsf       3, 5              ; Bank 1", "BCF       086h, 001h",
                               "; == reg was in bank 1 ==", "bcf       3, 5              ; Bank 0",
                               "BTFSC     Flags, IntFlag", "bsf       0Bh, 7"}));
}

TEST(BitSetEmitters, OddOfAByteLeavesTheStackAlone)
{
    // The byte is expected in W and the result is left there, so no line may mention the stack.
    EmitBench b;
    EmitOdd8(b.cx);
    for (const std::string &line : b.take())
        EXPECT_EQ(line.find("_STACK"), std::string::npos) << line;
}

// 020h holds the byte variable (0 at the start), 021h/022h the word (high, low).
struct BitCase {
    const char *name;
    // A std::function, so that a plain lambda and the capturing ones from withBit and setX fit the
    // same table.
    std::function<void(EmitContext &)> emit;
    int start20, start21, start22;
    int expect20, expect21, expect22;
    int expectW; // -1: not checked
};

void runBitCases(const std::vector<BitCase> &cases)
{
    for (const BitCase &c : cases) {
        SCOPED_TRACE(c.name);
        EmitBench b;
        c.emit(b.cx);
        test::SimProgram p;
        p.setup =
            test::Poke(0x20, c.start20) + test::Poke(0x21, c.start21) + test::Poke(0x22, c.start22);
        // W is saved directly behind the emitted code, since a further instruction in between
        // could change it. It can then be read as register 00Ch.
        p.body = b.text() + test::SaveW(0x0C);
        const test::SimResult r = test::Simulate(p);
        // A failed run ends the whole function, so the cases after it are not tried.
        ASSERT_TRUE(r.ok) << r.report;
        EXPECT_EQ(r.reg(0x20), c.expect20);
        EXPECT_EQ(r.reg(0x21), c.expect21);
        EXPECT_EQ(r.reg(0x22), c.expect22);
        if (c.expectW >= 0) {
            EXPECT_EQ(r.reg(0x0C), c.expectW);
        }
        // FSR has to stand at 30h after every case; a push without its matching pop would leave it
        // elsewhere.
        EXPECT_EQ(r.reg(test::cell::fsr), 0x30);
    }
}

// Builds a case that loads the bit number into W and then calls the emitter, which gets the
// variable both as text and as an address. The lambda copies the name pointer, not the characters,
// so the name must outlive it, as the string literals used here do.
std::function<void(EmitContext &)> withBit(int bit,
                                           void (*emit)(EmitContext &, std::string_view, int32_t),
                                           const char *name, int32_t address)
{
    return [=](EmitContext &c) {
        EmitLoadConst8(c, "", bit);
        emit(c, name, address);
    };
}

// A bit test must leave FFh or 0 in W and the variable unchanged. SETBIT sets the bit for a
// nonzero value, not just for 1, which is why 5 is used. Bit 9 of the word is bit 1 of its high
// byte, so resetting it turns FFh into FDh.
TEST(BitSetEmittersSim, ConstantBitNumbers)
{
    // clang-format off
    runBitCases({
        {"incl8 bit 7", [](EmitContext& c) { EmitIncl8(c, packed(0x20, 7)); }, 0, 0, 0, 0x80, 0, 0, -1},
        {"excl8 bit 0", [](EmitContext& c) { EmitExcl8(c, packed(0x20, 0)); }, 0xFF, 0, 0, 0xFE, 0, 0, -1},
        {"toggle8 on", [](EmitContext& c) { EmitToggle8(c, packed(0x20, 3)); }, 0, 0, 0, 8, 0, 0, -1},
        {"toggle8 off", [](EmitContext& c) { EmitToggle8(c, packed(0x20, 3)); }, 9, 0, 0, 1, 0, 0, -1},
        {"test8 set", [](EmitContext& c) { EmitBitTest8(c, packed(0x20, 3)); }, 8, 0, 0, 8, 0, 0, 0xFF},
        {"test8 clear", [](EmitContext& c) { EmitBitTest8(c, packed(0x20, 2)); }, 8, 0, 0, 8, 0, 0, 0},
        {"incl16 bit 0", [](EmitContext& c) { EmitIncl16(c, packed(0x21, 0)); }, 0, 0, 0, 0, 0, 1, -1},
        {"incl16 bit 8", [](EmitContext& c) { EmitIncl16(c, packed(0x21, 8)); }, 0, 0, 0, 0, 1, 0, -1},
        {"excl16 bit 15", [](EmitContext& c) { EmitExcl16(c, packed(0x21, 15)); }, 0, 0xFF, 0xFF, 0, 0x7F, 0xFF, -1},
        {"toggle16 bit 7", [](EmitContext& c) { EmitToggle16(c, packed(0x21, 7)); }, 0, 0, 0x80, 0, 0, 0, -1},
        {"test16 bit 15", [](EmitContext& c) { EmitBitTest16(c, packed(0x21, 15)); }, 0, 0x80, 0, 0, 0x80, 0, 0xFF},
        {"setbit 1", [](EmitContext& c) { EmitLoadConst8(c, "", 5); EmitBitSetReset8(c, packed(0x20, 4)); }, 0, 0, 0, 0x10, 0, 0, -1},
        {"setbit 0", [](EmitContext& c) { EmitLoadConst8(c, "", 0); EmitBitSetReset16(c, packed(0x21, 9)); }, 0, 0xFF, 0, 0, 0xFD, 0, -1},
    });
    // clang-format on
}

// For a byte, the bit number is masked to its low three bits: 11 and 7 gives 3, so the result is
// 8. For a word, numbers from 8 up select the high byte at 021h: bit 12 is 10h there. Testing bits
// 9 and 1 on the same word shows whether the two bytes are mixed up.
TEST(BitSetEmittersSim, VariableBitNumbers)
{
    // clang-format off
    runBitCases({
        {"inclx8 0", withBit(0, EmitInclX8, "020h", 0x20), 0, 0, 0, 1, 0, 0, -1},
        {"inclx8 7", withBit(7, EmitInclX8, "020h", 0x20), 0, 0, 0, 0x80, 0, 0, -1},
        {"inclx8 11 masked to 3", withBit(11, EmitInclX8, "020h", 0x20), 0, 0, 0, 8, 0, 0, -1},
        {"exclx8 0", withBit(0, EmitExclX8, "020h", 0x20), 0xFF, 0, 0, 0xFE, 0, 0, -1},
        {"exclx8 6", withBit(6, EmitExclX8, "020h", 0x20), 0xFF, 0, 0, 0xBF, 0, 0, -1},
        {"togglex8 3", withBit(3, EmitToggleX8, "020h", 0x20), 0x0F, 0, 0, 0x07, 0, 0, -1},
        {"testx8 set", withBit(5, EmitBitTestX8, "020h", 0x20), 0x20, 0, 0, 0x20, 0, 0, 0xFF},
        {"testx8 clear", withBit(4, EmitBitTestX8, "020h", 0x20), 0x20, 0, 0, 0x20, 0, 0, 0},
        {"inclx16 0", withBit(0, EmitInclX16, "021h", 0x21), 0, 0, 0, 0, 0, 1, -1},
        {"inclx16 7", withBit(7, EmitInclX16, "021h", 0x21), 0, 0, 0, 0, 0, 0x80, -1},
        {"inclx16 8", withBit(8, EmitInclX16, "021h", 0x21), 0, 0, 0, 0, 1, 0, -1},
        {"inclx16 15", withBit(15, EmitInclX16, "021h", 0x21), 0, 0, 0, 0, 0x80, 0, -1},
        {"exclx16 8", withBit(8, EmitExclX16, "021h", 0x21), 0, 0xFF, 0xFF, 0, 0xFE, 0xFF, -1},
        {"togglex16 12", withBit(12, EmitToggleX16, "021h", 0x21), 0, 0x10, 0, 0, 0, 0, -1},
        {"testx16 9 set", withBit(9, EmitBitTestX16, "021h", 0x21), 0, 2, 0, 0, 2, 0, 0xFF},
        {"testx16 1 clear", withBit(1, EmitBitTestX16, "021h", 0x21), 0, 2, 0, 0, 2, 0, 0},
        {"testx16 1 set", withBit(1, EmitBitTestX16, "021h", 0x21), 0, 0, 2, 0, 0, 2, 0xFF},
    });
    // clang-format on
}

TEST(BitSetEmittersSim, SetBitWithVariableNumbers)
{
    auto setX = [](int bit, int value, void (*emit)(EmitContext &, std::string_view, int32_t),
                   const char *name, int32_t address) {
        return [=](EmitContext &c) {
            EmitLoadConst8(c, "", bit);
            // Both operands pass through W, so the bit number has to be pushed before the value is
            // loaded. The emitter must take it off the stack again, or the FSR check fails.
            EmitPush8(c);
            EmitLoadConst8(c, "", value);
            emit(c, name, address);
        };
    };
    // clang-format off
    runBitCases({
        {"set x8", setX(2, 1, EmitBitSetResetX8, "020h", 0x20), 0, 0, 0, 4, 0, 0, -1},
        {"reset x8", setX(2, 0, EmitBitSetResetX8, "020h", 0x20), 0xFF, 0, 0, 0xFB, 0, 0, -1},
        {"set x16", setX(14, 9, EmitBitSetResetX16, "021h", 0x21), 0, 0, 0, 0, 0x40, 0, -1},
        {"reset x16", setX(1, 0, EmitBitSetResetX16, "021h", 0x21), 0, 0xFF, 0xFF, 0, 0xFF, 0xFD, -1},
    });
    // clang-format on
}

// ODD of a word depends on the low byte alone: 0100h is even although its high byte is 1. SWAP
// exchanges the halves of its operand, nibbles for a byte (3Ch to C3h) and bytes for a word (1234h
// to 3412h).
TEST(BitSetEmittersSim, OddAndSwap)
{
    // clang-format off
    runBitCases({
        {"odd8 3", [](EmitContext& c) { EmitLoadConst8(c, "", 3); EmitOdd8(c); }, 0, 0, 0, 0, 0, 0, 0xFF},
        {"odd8 4", [](EmitContext& c) { EmitLoadConst8(c, "", 4); EmitOdd8(c); }, 0, 0, 0, 0, 0, 0, 0},
        {"odd16 0101h", [](EmitContext& c) { EmitLoadConst16(c, "", 0x0101); EmitOdd16(c); }, 0, 0, 0, 0, 0, 0, 0xFF},
        {"odd16 0100h", [](EmitContext& c) { EmitLoadConst16(c, "", 0x0100); EmitOdd16(c); }, 0, 0, 0, 0, 0, 0, 0},
        {"swap8", [](EmitContext& c) { EmitLoadConst8(c, "", 0x3C); EmitSwap8(c); }, 0, 0, 0, 0, 0, 0, 0xC3},
        {"swap16", [](EmitContext& c) {
             EmitLoadConst16(c, "", 0x1234);
             EmitSwap16(c);
             EmitStore16(c, "021h", 0x21);
             // The result has already been stored in 021h and 022h; this load gives W a known
             // value for the check.
             EmitLoadConst8(c, "", 0); }, 0, 0, 0, 0, 0x34, 0x12, 0},
    });
    // clang-format on
}

} // namespace
} // namespace lumex
