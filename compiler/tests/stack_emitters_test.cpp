// The expression-stack emitters: their exact lines, and the values the code leaves in gpsim.
#include "compiler/emit/load_store_emitters.h"
#include "compiler/emit/stack_emitters.h"
#include "compiler/rtl/run_time_library.h"
#include "compiler/tests/emit_test_bench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace lumex {
namespace {

using test::EmitBench;
using Lines = std::vector<std::string>;

// The stack grows downwards: the pointer is decremented first, then W is stored through _STACK. A
// 16-bit value has its high byte on the stack and its low byte in W, so EmitPush16 has only one
// byte left to push. Each take() hands over the lines written since the one before.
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
    // The check subtracts 02Ah from the pointer. The carry is set while the pointer is 02Ah or
    // more, and the GOTO then jumps over the call. At 029h the carry is clear and RunTimeErr is
    // called with 0 in W.
    EmitPush16(b.cx);
    EXPECT_EQ(b.take(), (Lines{"; == push 16 ==", "; == push 8 ==", "DECF      _STKPTR",
                               "MOVWF     _STACK", "; == Stack check ==", "MOVLW     02Ah",
                               "SUBWF     _STKPTR, w", "BTFSC     03h, 0", "GOTO      $_L0000",
                               "MOVLW     0h", "CALL      RunTimeErr", "$_L0000:"}));
}

// The lines are compared to the blank: mul has one at its end and shl has two before the equals
// signs. Each call must also set the flag of its routine, because EmitLibrary works from these
// flags.
TEST(StackEmitters, CommentLinesKeepTheirBlanks)
{
    EmitBench b;
    EmitPopOperator(b.cx, StackOperator::Mul, false);
    EmitPopOperator(b.cx, StackOperator::Shl, false);
    EXPECT_EQ(b.take(), (Lines{"; == pop mul 8 == ", "CALL      _MUL8",
                               "; == pop shl  ==", "CALL      _SHL8"}));
    EXPECT_TRUE(b.core.Library.MUL8);
    EXPECT_TRUE(b.core.Library.SHL8);
}

TEST(StackEmitters, LibraryOperatorsSetTheirFlags)
{
    EmitBench b;
    // A 16-bit subtraction is written as two calls: the right operand is negated and then added,
    // so it needs the flags of both routines.
    EmitPopOperator(b.cx, StackOperator::Sub, true);
    EXPECT_EQ(b.take(), (Lines{"; == pop sub 16 ==", "; == negate 16 ==", "CALL      _NEG16",
                               "CALL      _ADD16"}));
    // The remainder comes from the same _DIV16 call as a quotient. Its high byte goes to the stack
    // and its low byte to W, the usual places of a 16-bit value.
    EmitPopOperator(b.cx, StackOperator::Mod, true);
    EXPECT_EQ(b.take(), (Lines{"; == pop mod 16 ==", "CALL      _DIV16", "movf      _ACCcHI, w",
                               "movwf     _STACK", "movf      _ACCcLO, w"}));
    // A signed comparison sets _SIGN before its calls, then negates and adds as the subtraction
    // does, and ends with _COMP16.
    EmitPopComp16(b.cx, true);
    EXPECT_EQ(b.take(), (Lines{"; == pop comp 16 ==", "; == set signed ==",
                               "bsf       Flags, _SIGN", "; == negate 16 ==", "CALL      _NEG16",
                               "CALL      _ADD16", "CALL      _COMP16"}));
    const LibraryUsage &used = b.core.Library;
    EXPECT_TRUE(used.NEG16 && used.ADD16 && used.DIV16 && used.COMP16);
    // The flags must name just the routines that were called; a 16-bit remainder does not ask for
    // the 8-bit division.
    EXPECT_FALSE(used.MUL16 || used.DIV8);
}

// CALL and GOTO reach only the selected page of 2048 words. With 4096 words of program memory the
// page of the routine is selected before the call, and the second XPAGE goes back to the page of
// the code that follows.
TEST(StackEmitters, CallsSelectThePageOnLargeDevices)
{
    EmitBench b;
    b.out.RomEnd = 4095;
    EmitPopOperator(b.cx, StackOperator::Rol, true);
    EXPECT_EQ(b.take(),
              (Lines{"; == pop rol 16 ==", "XPAGE     _ROL16", "CALL      _ROL16", "XPAGE     $"}));
}

// EmitSetEq jumps forward to a label that is not placed yet. From word 1000 it stays well inside
// the first page of 2048 words. At word 1990 only 58 words are left in the page, and the jump gets
// an XPAGE.
TEST(StackEmitters, JumpsNearThePageBoundarySelectTheirPage)
{
    for (const int32_t count : {1000, 1990}) {
        SCOPED_TRACE(count);
        EmitBench b;
        b.out.RomEnd = 4095;
        b.out.ProgramWordCount = count;
        EmitSetEq(b.cx);
        const Lines lines = b.take();
        const bool xpage =
            std::find(lines.begin(), lines.end(), "XPAGE     $_L0000") != lines.end();
        EXPECT_EQ(xpage, count == 1990);
    }
}

// Left operand pushed, right operand in W, the emitter, W stored at 0Ch; FSR must be back.
struct BinaryCase {
    const char *name;
    // Called after both operands are loaded and before W is stored, so it must leave its result in
    // W.
    std::function<void(EmitContext &)> emit;
    int left;
    int right;
    int expected;
};

// Bytes wrap at 256: 200 + 100 leaves 44 and 5 - 7 leaves 0FEh. A comparison takes two emitters,
// EmitPopComp8 or EmitPopComp16 to compare and a second one to turn the outcome into 0FFh for true
// or 0 for false.
TEST(StackEmittersSim, ByteOperatorsAndComparisons)
{
    // clang-format off
    const BinaryCase cases[] = {
        {"add", test::popOperator(StackOperator::Add, false), 200, 100, 44},
        {"sub 5-7", test::popOperator(StackOperator::Sub, false), 5, 7, 0xFE},
        {"and", test::popOperator(StackOperator::And, false), 0xF0, 0x3C, 0x30},
        {"or", test::popOperator(StackOperator::Or, false), 0xF0, 0x0F, 0xFF},
        {"xor", test::popOperator(StackOperator::Xor, false), 0xFF, 0x0F, 0xF0},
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
    // clang-format on
    for (const BinaryCase &c : cases) {
        SCOPED_TRACE(c.name);
        EmitBench b;
        // One operand above 0FFh makes both 16 bits wide. In "u16 hi decides" the right operand
        // 0FFh would fit a byte, but EmitPopComp16 needs the high byte of both.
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
        // The registers mean nothing after a failed simulation, so the test ends here and prints
        // the report.
        ASSERT_TRUE(r.ok) << r.report;
        EXPECT_EQ(r.reg(0x0C), c.expected);
        EXPECT_EQ(r.reg(test::cell::fsr), 0x30); // the stack is balanced
    }
}

// These emitters change W in place and need no pushed operand. EmitAbs8 reads the byte as two's
// complement, so 0FDh is -3 and gives 3. EmitMakeBool turns 7 into 0FFh, the same true value that
// the comparisons leave.
TEST(StackEmittersSim, UnaryOperations)
{
    struct UnaryCase {
        const char *name;
        std::function<void(EmitContext &)> emit;
        int value;
        int expected;
    };
    // clang-format off
    const UnaryCase cases[] = {
        {"negate", EmitNegate8, 1, 0xFF},
        {"not", EmitNot8, 0x0F, 0xF0},
        {"abs of -3", EmitAbs8, 0xFD, 3},
        {"abs of 5", EmitAbs8, 5, 5},
        {"make bool 7", EmitMakeBool, 7, 0xFF},
        {"make bool 0", EmitMakeBool, 0, 0},
        {"clear", EmitClear8, 9, 0},
    };
    // clang-format on
    for (const UnaryCase &c : cases) {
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
        // The pushes store 1, 2, 3 and so on from 02Fh downwards, so the value 6 ends up at 02Ah,
        // the last byte of the stack.
        EmitLoadConst8(b.cx, "", i + 1);
        EmitPush8(b.cx);
    }
    test::SimProgram p;
    // A start value other than 0 shows that the code 0 was really stored by the call.
    p.setup = test::Poke(test::cell::errCode, 0x55);
    p.body = b.text();
    const test::SimResult r = test::Simulate(p);
    ASSERT_TRUE(r.ok) << r.report;
    // The first six pushes must stay silent: the 6th leaves the pointer at 02Ah, which still
    // passes the check.
    EXPECT_EQ(r.reg(test::cell::errCount), 1);
    EXPECT_EQ(r.reg(test::cell::errCode), 0);
    // The 7th push went to 029h and left the lowest byte of the stack as it was.
    EXPECT_EQ(r.reg(0x2A), 6);
}

} // namespace
} // namespace lumex

namespace lumex {
namespace {

// The operators that call a run-time routine, with the routines the library writes for the
// flags the emitters set: left operand pushed, right operand loaded, the operator, the result
// stored (16-bit: high byte at 00Ch, low byte at 00Dh).
TEST(StackEmittersSim, LibraryOperators)
{
    // Operand shapes: byte op byte, word op word, word shifted by a byte count, one word,
    // word compared with word (a boolean result).
    enum Shape { Byte, Word, Shift, Unary, Compare };
    struct Case {
        const char *name;
        std::function<void(EmitContext &)> emit;
        // Decides how the operands are loaded and whether the result is a word or a byte.
        Shape shape;
        // Not loaded for Unary, whose operand is the right one.
        int left;
        int right;
        // Negative numbers are masked to 16 bits, so -300 is written as 0FED4h. The signed
        // quotient of -300 and 7 is cut towards zero, to -42.
        int expected;
    };
    // The sign mode has to be set before the operator is written, whereas EmitPopComp16 takes it
    // as a parameter. op is captured by value, because the parameter is gone when the returned
    // lambda runs.
    auto signedOp = [](StackOperator op) {
        return [op](EmitContext &c) {
            EmitSetSigned(c, true);
            EmitPopOperator(c, op, true);
        };
    };
    // Joins the comparison and the emitter that makes the boolean, as the second works on what the
    // first leaves. Both parameters are captured as copies, since they end with this call.
    auto compare = [](bool isSigned, void (*set)(EmitContext &)) {
        return [=](EmitContext &c) {
            EmitPopComp16(c, isSigned);
            set(c);
        };
    };
    // clang-format off
    const Case cases[] = {
        {"mul8", test::popOperator(StackOperator::Mul, false), Byte, 13, 11, 143},
        {"div8", test::popOperator(StackOperator::Div, false), Byte, 200, 7, 28},
        {"mod8", test::popOperator(StackOperator::Mod, false), Byte, 200, 7, 4},
        {"shl8", test::popOperator(StackOperator::Shl, false), Byte, 0x81, 1, 0x02},
        {"shr8", test::popOperator(StackOperator::Shr, false), Byte, 0x81, 7, 0x01},
        {"rol8", test::popOperator(StackOperator::Rol, false), Byte, 0x81, 1, 0x03},
        {"ror8", test::popOperator(StackOperator::Ror, false), Byte, 0x81, 1, 0xC0},
        {"add16", test::popOperator(StackOperator::Add, true), Word, 0x12FF, 0x0101, 0x1400},
        {"sub16", test::popOperator(StackOperator::Sub, true), Word, 0x1000, 0x0001, 0x0FFF},
        {"mul16", test::popOperator(StackOperator::Mul, true), Word, 300, 200, 60000},
        {"div16", test::popOperator(StackOperator::Div, true), Word, 60000, 7, 8571},
        {"mod16", test::popOperator(StackOperator::Mod, true), Word, 60000, 7, 3},
        {"signed div16", signedOp(StackOperator::Div), Word, -300 & 0xFFFF, 7, -42 & 0xFFFF},
        {"signed mul16", signedOp(StackOperator::Mul), Word, -300 & 0xFFFF, 7, -2100 & 0xFFFF},
        {"and16", test::popOperator(StackOperator::And, true), Word, 0xF0F0, 0xFF00, 0xF000},
        {"or16", test::popOperator(StackOperator::Or, true), Word, 0xF0F0, 0x0F00, 0xFFF0},
        {"xor16", test::popOperator(StackOperator::Xor, true), Word, 0xF0F0, 0xFFFF, 0x0F0F},
        {"shl16", test::popOperator(StackOperator::Shl, true), Shift, 0x0081, 8, 0x8100},
        {"shr16", test::popOperator(StackOperator::Shr, true), Shift, 0x8100, 9, 0x0040},
        {"rol16", test::popOperator(StackOperator::Rol, true), Shift, 0x8001, 1, 0x0003},
        {"ror16", test::popOperator(StackOperator::Ror, true), Shift, 0x8001, 1, 0xC000},
        {"negate16", EmitNegate16, Unary, 0, 1, 0xFFFF},
        {"abs16", EmitAbs16, Unary, 0, -5 & 0xFFFF, 5},
        {"not16", EmitNot16, Unary, 0, 0x1234, 0xEDCB},
        {"signed lt", compare(true, EmitSetLt), Compare, -2 & 0xFFFF, 3, 0xFF},
        {"signed gt", compare(true, EmitSetGt), Compare, 100, -100 & 0xFFFF, 0xFF},
        {"signed eq", compare(true, EmitSetEq), Compare, 1234, 1234, 0xFF},
        {"unsigned lt", compare(false, EmitSetLt), Compare, 0xFFFE, 0xFFFF, 0xFF},
        {"unsigned ge", compare(false, EmitSetGe), Compare, 0x0100, 0x00FF, 0xFF},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EmitBench b;
        switch (c.shape) {
        case Byte:
            EmitLoadConst8(b.cx, "", c.left);
            EmitPush8(b.cx);
            EmitLoadConst8(b.cx, "", c.right);
            break;
        case Word:
        // The operands are loaded as for Word; only the result differs, a boolean in W.
        case Compare:
            EmitLoadConst16(b.cx, "", c.left);
            EmitPush16(b.cx);
            EmitLoadConst16(b.cx, "", c.right);
            break;
        // The value is a pushed word, but the count is a single byte in W.
        case Shift:
            EmitLoadConst16(b.cx, "", c.left);
            EmitPush16(b.cx);
            EmitLoadConst8(b.cx, "", c.right);
            break;
        // Nothing is pushed first: the high byte on the stack and the low byte in W are the
        // operand itself.
        case Unary: EmitLoadConst16(b.cx, "", c.right); break;
        }
        c.emit(b.cx);
        const bool wordResult = c.shape != Byte && c.shape != Compare;
        // The low byte is saved first, because fetching the high byte from _STACK overwrites W. A
        // word result still has that high byte on the stack. The incf drops it, and without it FSR
        // would not be back at 30h.
        std::string body = b.text() + test::SaveW(0x0D);
        if (wordResult)
            body += "            movf      _STACK, w\r\n            incf      _STKPTR\r\n" +
                    test::SaveW(0x0C);
        test::SimProgram p;
        p.body = body;
        std::ostringstream library;
        // The routines get a writer of their own, as their text goes into p.routines and not into
        // the body.
        AsmWriter writer;
        writer.attach(library);
        writer.RomEnd = 1023;
        // The labels go on from the number the body reached, so no $_L label is defined twice in
        // the program.
        writer.LabelCounter = b.out.LabelCounter;
        // Has to come after c.emit, which sets the flags that select the routines.
        EmitLibrary(writer, b.core.Library, LibraryConfig{});
        p.routines = library.str();
        p.cycles = 50000;
        const test::SimResult r = test::Simulate(p);
        ASSERT_TRUE(r.ok) << r.report;
        // For mul16, 300 * 200 = 60000 comes back as the bytes 0EAh and 60h: 234 * 256 + 96.
        const int got = wordResult ? r.reg(0x0C) * 256 + r.reg(0x0D) : r.reg(0x0D);
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(r.reg(test::cell::fsr), 0x30);
    }
}

} // namespace
} // namespace lumex

namespace lumex {
namespace {

// The push of a 16-bit load from bank 1 (16C74) overflows the stack: RUNTIMEERR runs in
// bank 0, where its cells are.
TEST(StackEmittersSim, StackCheckInsideABankOneAccessCallsRunTimeErrInBankZero)
{
    EmitBench b;
    b.stackSwitch = true;
    b.core.Routine.runtimeErrDeclared = true;
    // The general RAM of the 16C74 begins at 020h, so the stack and the cells of the bench both
    // move up by 20h: the top from 02Fh to 04Fh, the cells through cellShift.
    b.core.Map.StackTop = 0x4F;
    // The high byte is pushed in the middle of the load, while bank 1 is selected for the variable
    // at 0A0h. The stack check therefore starts out in the wrong bank for the call.
    EmitLoadVar16(b.cx, "0A0h", 0xA0);
    test::SimProgram p;
    p.cellShift = 0x20;
    // Six bytes fill the stack, so the push inside the load is one too many.
    for (int i = 0; i < 6; ++i)
        p.setup += test::PushByte(i);
    p.body = b.text();
    const test::SimResult r = test::Simulate(p, "16c74");
    ASSERT_TRUE(r.ok) << r.report;
    EXPECT_EQ(r.reg(test::cell::errCount + 0x20), 1);
    // This is the same cell address in bank 1, 80h higher. It would be counted up if RUNTIMEERR
    // ran with bank 1 still selected.
    EXPECT_EQ(r.reg(test::cell::errCount + 0xA0), 0);
    // Bit 5 of the status register selects bank 1; it must be clear again at the end.
    EXPECT_EQ(r.reg(test::cell::status) & 0x20, 0);
}

} // namespace
} // namespace lumex
