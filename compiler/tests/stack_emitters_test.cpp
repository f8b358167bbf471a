// The expression-stack emitters: their exact lines, and the values the code leaves in gpsim.
#include "compiler/emit/load_store_emitters.h"
#include "compiler/emit/stack_emitters.h"
#include "compiler/tests/emit_test_bench.h"

#include <gtest/gtest.h>

#include <functional>

namespace lumex {
namespace {

using test::EmitBench;
using Lines = std::vector<std::string>;

TEST(StackEmitters, PushWithoutAndWithStackCheck)
{
    EmitBench b;
    EmitPush8(b.cx);
    EXPECT_EQ(b.take(), (Lines{"; == push 8 ==", "DECF      _STKPTR", "MOVWF     _STACK"}));
    // The switch alone or RUNTIMEERR alone writes no check.
    b.stackSwitch = true;
    EmitPush8(b.cx);
    EXPECT_EQ(b.take().size(), 3u);
    b.core.Routine.runtimeErrDeclared = true;
    EmitPush16(b.cx);
    EXPECT_EQ(b.take(), (Lines{"; == push 16 ==", "; == push 8 ==", "DECF      _STKPTR",
                               "MOVWF     _STACK", "; == Stack check ==", "MOVLW     02Ah",
                               "SUBWF     _STKPTR, w", "BTFSC     03h, 0",
                               "GOTO      $_L0000", "MOVLW     0h", "CALL      RunTimeErr",
                               "$_L0000:"}));
}

TEST(StackEmitters, CommentLinesKeepTheirBlanks)
{
    EmitBench b;
    EmitPopMul8(b.cx);
    EmitPopShl8(b.cx);
    EXPECT_EQ(b.take(), (Lines{"; == pop mul 8 == ", "CALL      _MUL8", "; == pop shl  ==",
                               "CALL      _SHL8"}));
    EXPECT_TRUE(b.core.Library.MUL8);
    EXPECT_TRUE(b.core.Library.SHL8);
}

TEST(StackEmitters, LibraryOperatorsSetTheirFlags)
{
    EmitBench b;
    EmitPopSub16(b.cx);
    EXPECT_EQ(b.take(), (Lines{"; == pop sub 16 ==", "; == negate 16 ==", "CALL      _NEG16",
                               "CALL      _ADD16"}));
    EmitPopMod16(b.cx);
    EXPECT_EQ(b.take(), (Lines{"; == pop mod 16 ==", "CALL      _DIV16", "movf      _ACCcHI, w",
                               "movwf     _STACK", "movf      _ACCcLO, w"}));
    EmitPopComp16(b.cx, true);
    EXPECT_EQ(b.take(), (Lines{"; == pop comp 16 ==", "; == set signed ==",
                               "bsf       Flags, _SIGN", "; == negate 16 ==", "CALL      _NEG16",
                               "CALL      _ADD16", "CALL      _COMP16"}));
    const LibraryUsage& used = b.core.Library;
    EXPECT_TRUE(used.NEG16 && used.ADD16 && used.DIV16 && used.COMP16);
    EXPECT_FALSE(used.MUL16 || used.DIV8);
}

TEST(StackEmitters, CallsSelectThePageOnLargeDevices)
{
    EmitBench b;
    b.core.Asm.RomEnd = 4095;
    EmitPopRol16(b.cx);
    EXPECT_EQ(b.take(), (Lines{"; == pop rol 16 ==", "XPAGE     _ROL16", "CALL      _ROL16",
                               "XPAGE     $"}));
}

// Left operand pushed, right operand in W, the emitter, W stored at 0Ch; FSR must be back.
struct BinaryCase {
    const char* name;
    std::function<void(EmitContext&)> emit;
    int left;
    int right;
    int expected;
};

TEST(StackEmittersSim, ByteOperatorsAndComparisons)
{
    const BinaryCase cases[] = {
        {"add", EmitPopAdd8, 200, 100, 44},
        {"sub 5-7", EmitPopSub8, 5, 7, 0xFE},
        {"and", EmitPopAnd8, 0xF0, 0x3C, 0x30},
        {"or", EmitPopOr8, 0xF0, 0x0F, 0xFF},
        {"xor", EmitPopXor8, 0xFF, 0x0F, 0xF0},
        {"eq", [](EmitContext& c) { EmitPopComp8(c); EmitSetEq(c); }, 7, 7, 0xFF},
        {"eq not", [](EmitContext& c) { EmitPopComp8(c); EmitSetEq(c); }, 7, 8, 0},
        {"ne", [](EmitContext& c) { EmitPopComp8(c); EmitSetNe(c); }, 7, 8, 0xFF},
        {"gt", [](EmitContext& c) { EmitPopComp8(c); EmitSetGt(c); }, 9, 8, 0xFF},
        {"gt equal", [](EmitContext& c) { EmitPopComp8(c); EmitSetGt(c); }, 8, 8, 0},
        {"lt", [](EmitContext& c) { EmitPopComp8(c); EmitSetLt(c); }, 7, 8, 0xFF},
        {"lt not", [](EmitContext& c) { EmitPopComp8(c); EmitSetLt(c); }, 8, 8, 0},
        {"le equal", [](EmitContext& c) { EmitPopComp8(c); EmitSetLe(c); }, 8, 8, 0xFF},
        {"le not", [](EmitContext& c) { EmitPopComp8(c); EmitSetLe(c); }, 9, 8, 0},
        {"ge", [](EmitContext& c) { EmitPopComp8(c); EmitSetGe(c); }, 255, 0, 0xFF},
        {"ge not", [](EmitContext& c) { EmitPopComp8(c); EmitSetGe(c); }, 0, 1, 0},
        {"u16 hi decides", [](EmitContext& c) { EmitPopComp16(c, false); EmitSetGt(c); },
         0x0100, 0x00FF, 0xFF},
        {"u16 equal", [](EmitContext& c) { EmitPopComp16(c, false); EmitSetEq(c); }, 0x1234,
         0x1234, 0xFF},
        {"u16 low decides", [](EmitContext& c) { EmitPopComp16(c, false); EmitSetLt(c); },
         0x1233, 0x1234, 0xFF},
    };
    for (const BinaryCase& c : cases) {
        SCOPED_TRACE(c.name);
        EmitBench b;
        const bool wide = c.left > 0xFF || c.right > 0xFF;
        if (wide) {
            EmitLoadConst16(b.cx, "", c.left);
            EmitPush16(b.cx);
            EmitLoadConst16(b.cx, "", c.right);
        } else {
            EmitLoadConst8(b.cx, "", c.left);
            EmitPush8(b.cx);
            EmitLoadConst8(b.cx, "", c.right);
        }
        c.emit(b.cx);
        test::SimProgram p;
        p.body = b.text() + test::SaveW(0x0C);
        const test::SimResult r = test::Simulate(p);
        ASSERT_TRUE(r.ok) << r.report;
        EXPECT_EQ(r.reg(0x0C), c.expected);
        EXPECT_EQ(r.reg(test::cell::fsr), 0x30);   // the stack is balanced
    }
}

TEST(StackEmittersSim, UnaryOperations)
{
    struct UnaryCase {
        const char* name;
        std::function<void(EmitContext&)> emit;
        int value;
        int expected;
    };
    const UnaryCase cases[] = {
        {"negate", EmitNegate8, 1, 0xFF},
        {"not", EmitNot8, 0x0F, 0xF0},
        {"abs of -3", EmitAbs8, 0xFD, 3},
        {"abs of 5", EmitAbs8, 5, 5},
        {"make bool 7", EmitMakeBool, 7, 0xFF},
        {"make bool 0", EmitMakeBool, 0, 0},
        {"clear", EmitClear8, 9, 0},
    };
    for (const UnaryCase& c : cases) {
        SCOPED_TRACE(c.name);
        EmitBench b;
        EmitLoadConst8(b.cx, "", c.value);
        c.emit(b.cx);
        test::SimProgram p;
        p.body = b.text() + test::SaveW(0x0C);
        const test::SimResult r = test::Simulate(p);
        ASSERT_TRUE(r.ok) << r.report;
        EXPECT_EQ(r.reg(0x0C), c.expected);
    }
}

TEST(StackEmittersSim, StackCheckCallsRunTimeErrBelowTheStack)
{
    EmitBench b;
    b.stackSwitch = true;
    b.core.Routine.runtimeErrDeclared = true;
    // The stack holds 6 bytes (02Ah .. 02Fh): the 7th push reports once, with W = 0.
    for (int i = 0; i < 7; ++i) {
        EmitLoadConst8(b.cx, "", i + 1);
        EmitPush8(b.cx);
    }
    test::SimProgram p;
    p.setup = test::Poke(test::cell::errCode, 0x55);
    p.body = b.text();
    const test::SimResult r = test::Simulate(p);
    ASSERT_TRUE(r.ok) << r.report;
    EXPECT_EQ(r.reg(test::cell::errCount), 1);
    EXPECT_EQ(r.reg(test::cell::errCode), 0);
    EXPECT_EQ(r.reg(0x2A), 6);
}

} // namespace
} // namespace lumex
