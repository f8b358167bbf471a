// Loads and stores: constant forms, bank-1 bracketing, and values moved in gpsim through every
// addressing form (direct, bank 1, FSR-indirect, pointers, locals, indexed, EEPROM).
#include "compiler/emit/bank_emitters.h"
#include "compiler/emit/call_emitters.h"
#include "compiler/emit/device_emitters.h"
#include "compiler/emit/eeprom_emitters.h"
#include "compiler/emit/indexed_emitters.h"
#include "compiler/emit/load_store_emitters.h"
#include "compiler/emit/stack_emitters.h"
#include "compiler/tests/emit_test_bench.h"

#include <gtest/gtest.h>

namespace lumex {
namespace {

using test::EmitBench;
using Lines = std::vector<std::string>;

// COUNT reaches the assembler as a symbol although the value 0 is passed with it, while 255 is
// printed as 0FFh: a hex number that begins with a letter needs the leading 0, or the assembler
// would read it as a name.
TEST(LoadStoreEmitters, ConstantLoads)
{
    EmitBench b;
    EmitLoadConst8(b.cx, "", 255);
    EmitLoadConst8(b.cx, "$1F", 31);
    EmitLoadConst8(b.cx, "COUNT", 0);
    // The texts compared here and below hold just what was emitted since the previous take(), so
    // one bench serves several checks in a row.
    EXPECT_EQ(b.take(), (Lines{"; == load const 8 ==", "MOVLW     0FFh", "; == load const 8 ==",
                               "MOVLW     1Fh", "; == load const 8 ==", "MOVLW     COUNT"}));
    // A 16-bit value lives in two places: the high byte is pushed and the low byte stays in W. For
    // 65535 the high half is written as 0FFFFh SHR 8, and the last MOVLW loads the low eight bits.
    // The push decrements _STKPTR before it writes, so the stack grows downwards.
    EmitLoadConst16(b.cx, "", 65535);
    EXPECT_EQ(b.take(), (Lines{"; == load const16 ==", "MOVLW     0FFFFh SHR 8", "; == push 8 ==",
                               "DECF      _STKPTR", "MOVWF     _STACK", "MOVLW     0FFFFh"}));
}

// 7Fh is the last address of bank 0 and 80h the first of bank 1, so the two stores sit on either
// side of the boundary.
TEST(LoadStoreEmitters, BankOneAccessIsBracketedFromTheBoundaryOn)
{
    EmitBench b;
    EmitStore8(b.cx, "PORTB", 0x7F);
    EXPECT_EQ(b.take(), (Lines{"; == store ==", "MOVWF     PORTB"}));
    EmitStore8(b.cx, "TRISB", 0x80);
    // The interrupt enable bit (0Bh, 7) is cleared before the bank bit changes, so no interrupt
    // routine can run with bank 1 selected. At the end BTFSC skips the bsf when IntFlag is clear:
    // a program that had interrupts off does not get them switched on by a store.
    EXPECT_EQ(b.take(), (Lines{"; == store ==", "; == reg is in bank 1 ==", "bcf       0Bh, 7",
                               "bsf       3, 5              ; Bank 1", "MOVWF     TRISB",
                               "; == reg was in bank 1 ==", "bcf       3, 5              ; Bank 0",
                               "BTFSC     Flags, IntFlag", "bsf       0Bh, 7"}));
    // Only the low 16 bits of the address decide.
    EmitLoadVar8(b.cx, "X", 0x10020);
    // 10020h cut to 16 bits is 20h, which is below 80h, so the load has no bracket.
    EXPECT_EQ(b.take(), (Lines{"; == load var ==", "MOVF      X, w"}));
}

TEST(LoadStoreEmitters, OperandTextsAreJoinedAsWritten)
{
    EmitBench b;
    // The store undoes the 16-bit load: W holds the low byte and goes to W1+1 first, then the high
    // byte is popped into W for W1. The other order would lose the low byte, as the pop overwrites
    // W.
    EmitStore16(b.cx, "W1", 0x20);
    // A procedure address is laid out the other way round from a 16-bit variable: its low byte is
    // in the first cell and its high byte in the second.
    EmitStoreProcAddr(b.cx, "DELAY", "PV");
    EXPECT_EQ(b.take(), (Lines{"; == store 16 ==", "MOVWF     W1+1", "MOVF      _STACK, w",
                               "INCF      _STKPTR", "MOVWF     W1",
                               "; == store Adr of a procedure ==", "MOVLW     DELAY",
                               "MOVWF     PV", "MOVLW     DELAY SHR 8", "MOVWF     PV +1"}));
}

TEST(LoadStoreEmitters, ChecksOnlyWithTheSwitchAndRunTimeErr)
{
    // The range switch is on in both rounds, so the declaration alone decides. Without a declared
    // RUNTIMEERR neither the index check nor the EEPROM check may name it, since the assembler
    // would have no such label to call.
    for (const bool declared : {false, true}) {
        SCOPED_TRACE(declared);
        EmitBench b;
        b.rangeSwitch = true;
        b.core.Routine.runtimeErrDeclared = declared;
        EmitIndexChecked(b.cx, "ARR", "1", false, 10);
        EmitEepromRangeCheck(b.cx);
        const std::string text = b.text();
        EXPECT_EQ(text.find("RunTimeErr") != std::string::npos, declared);
    }
}

// Runs body (W stored into 0Ch at the end) after setup and returns the simulation.
test::SimResult run(const std::string &setup, const std::string &body, long long cycles = 20000)
{
    test::SimProgram p;
    p.setup = setup;
    p.body = body;
    // The cycle count is raised by the tests that access the EEPROM; the default is enough for
    // plain register code.
    p.cycles = cycles;
    return test::Simulate(p);
}

// One program is emitted and run once, and the register checks at the end look at the separate
// steps. Later steps build on the cells that earlier ones filled.
TEST(LoadStoreEmittersSim, DirectAndBankOneVariables)
{
    EmitBench b;
    // Interrupts are enabled first so that the check of INTCON can show that the bank-1 accesses
    // turned them on again.
    EmitEnableInts(b.out);
    // A 16-bit value through the stack into 0Dh/0Eh (high byte first), then TRISB in bank 1.
    EmitLoadConst16(b.cx, "", 0x1234);
    // For 1234h W holds 34h and the stack 12h, so 0Dh gets 12h and 0Eh gets 34h. The load that
    // follows pushes 12h again and the second store carries the pair to 21h and 22h.
    EmitStore16(b.cx, "0Dh", 0x0D);
    EmitLoadVar16(b.cx, "0Dh", 0x0D);
    EmitStore16(b.cx, "021h", 0x21);
    EmitLoadConst8(b.cx, "", 0x5A);
    EmitStore8(b.cx, "086h", 0x86);
    // W is overwritten with 0 so that the 5Ah found in 0Ch can come from the read of 086h and not
    // from the value left over after the store.
    EmitLoadConst8(b.cx, "", 0);
    EmitLoadVar8(b.cx, "086h", 0x86);
    const test::SimResult r = run("", b.text() + test::SaveW(0x0C));
    ASSERT_TRUE(r.ok) << r.report;
    EXPECT_EQ(r.reg(0x0D), 0x12);
    EXPECT_EQ(r.reg(0x0E), 0x34);
    EXPECT_EQ(r.reg(0x21), 0x12);
    EXPECT_EQ(r.reg(0x22), 0x34);
    EXPECT_EQ(r.reg(0x86), 0x5A);
    EXPECT_EQ(r.reg(0x0C), 0x5A);
    EXPECT_EQ(r.reg(test::cell::status) & 0x20, 0);    // back in bank 0
    EXPECT_EQ(r.reg(test::cell::intcon) & 0x80, 0x80); // interrupts enabled again
    // 30h is the stack pointer's value with an empty stack. A push without its pop would leave it
    // lower, for example at 2Fh after one byte.
    EXPECT_EQ(r.reg(test::cell::fsr), 0x30);
}

// The indexed load and the bank-1 store run once with interrupts enabled and once with them
// disabled, and bit 7 of INTCON must end as it began in both rounds.
TEST(LoadStoreEmittersSim, ProtectedSequencesKeepInterruptsAsTheProgramLeftThem)
{
    for (const bool enabled : {false, true}) {
        SCOPED_TRACE(enabled);
        EmitBench b;
        if (enabled)
            EmitEnableInts(b.out);
        else
            EmitDisableInts(b.out);
        EmitLoadConst8(b.cx, "", 0x0D);
        EmitLoadIndexed(b.cx);
        EmitStore8(b.cx, "086h", 0x86);
        const test::SimResult r = run("", b.text());
        ASSERT_TRUE(r.ok) << r.report;
        EXPECT_EQ((r.reg(test::cell::intcon) & 0x80) != 0, enabled);
    }
}

TEST(LoadStoreEmittersSim, IndirectForms)
{
    // Each case leaves its result in W, which the loop appends to 0Ch. A second byte, where there
    // is one, is left in 0Dh; -1 as expected0D means that cell is not checked.
    struct Case {
        const char *name;
        std::function<void(EmitContext &)> emit;
        int expected0C;
        int expected0D;
    };
    // 010h holds 0AAh, 011h holds 0BBh; the pointer cell 012h holds 010h; FSR stays balanced.
    const std::string setup =
        test::Poke(0x10, 0xAA) + test::Poke(0x11, 0xBB) + test::Poke(0x12, 0x10);
    // clang-format off
    const Case cases[] = {
        {"ind 8", [](EmitContext& c) { EmitLoadVarInd8(c, "$11", 0); }, 0xBB, -1},
        {"indexed", [](EmitContext& c) { EmitLoadConst8(c, "", 0x10); EmitLoadIndexed(c); },
         0xAA, -1},
        {"ptr 8", [](EmitContext& c) { EmitLoadConst8(c, "", 0x11); EmitLoadPtr8(c); }, 0xBB, -1},
        {"ptr 16", [](EmitContext& c) {
             // W holds the address 10h. The load pushes 0AAh from 010h and leaves 0BBh from 011h
             // in W, so the store puts 0AAh in 0Dh and 0BBh in 0Eh. The last load brings 0Eh back
             // for 0Ch.
             EmitLoadConst8(c, "", 0x10);
             EmitLoadPtr16(c);
             EmitStore16(c, "0Dh", 0x0D);
             EmitLoadVar8(c, "0Eh", 0x0E); }, 0xBB, 0xAA},
        {"store ind", [](EmitContext& c) {
             // The operand is the pointer's own cell: 012h holds 10h, so 77h lands in 010h and the
             // pointer stays as it was.
             EmitLoadConst8(c, "", 0x77);
             EmitStoreInd8(c, "012h");
             EmitLoadVar8(c, "010h", 0x10); }, 0x77, -1},
        {"store ind 16", [](EmitContext& c) {
             // 43h goes to 010h and 21h to 011h. The low byte is copied to 0Dh before the high
             // byte is loaded, because both pass through W.
             EmitLoadConst16(c, "", 0x4321);
             EmitStoreInd16(c, "012h");
             EmitLoadVar8(c, "011h", 0x11);
             EmitStore8(c, "0Dh", 0x0D);
             EmitLoadVar8(c, "010h", 0x10); }, 0x43, 0x21},
        {"local ptr^ ptr^", [](EmitContext& c) {
             // Two steps are followed: the local gives 12h, cell 012h gives 10h, and cell 010h
             // gives 0AAh. The result is parked in 0Dh before the local is dropped, so the check
             // does not depend on what the pop does to W.
             EmitLoadConst8(c, "", 0x12);   // the local holds the address of the pointer
             EmitPush8(c);
             EmitLoadPtrPtr8(c);
             EmitStore8(c, "0Dh", 0x0D);
             EmitPopNone(c);
             EmitLoadVar8(c, "0Dh", 0x0D); }, 0xAA, 0xAA},
        {"local ind 16", [](EmitContext& c) {
             // After the load the stack holds the local 10h with the high byte 0AAh above it, and
             // W holds 0BBh. The 16-bit store takes the 0AAh off, which leaves exactly the local
             // for EmitPopNone.
             EmitLoadConst8(c, "", 0x10);
             EmitPush8(c);
             EmitLoadLocalInd16(c);   // the value goes on top of the local
             EmitStore16(c, "0Ch", 0x0C);
             EmitPopNone(c);
             EmitLoadVar8(c, "0Ch", 0x0C); }, 0xAA, 0xBB},
        {"store local ind 8", [](EmitContext& c) {
             // The address is pushed before the value is loaded, since both go through W. With
             // both flags false one byte is written through the address in the local.
             EmitLoadConst8(c, "", 0x11);
             EmitPush8(c);
             EmitLoadConst8(c, "", 0x66);
             EmitStoreLocalIndirect(c, false, false);
             EmitPopNone(c);
             EmitLoadVar8(c, "011h", 0x11); }, 0x66, -1},
        {"store local ptr^ 16", [](EmitContext& c) {
             // With both flags true the target is found through a second pointer and two bytes are
             // written. The high byte 55h lies above the local, so the emitter has to reach one
             // byte deeper for the address 12h. 55h ends in 010h and 66h in 011h.
             EmitLoadConst8(c, "", 0x12);
             EmitPush8(c);
             EmitLoadConst16(c, "", 0x5566);
             EmitStoreLocalIndirect(c, true, true);
             EmitPopNone(c);
             EmitLoadVar8(c, "011h", 0x11);
             EmitStore8(c, "0Dh", 0x0D);
             EmitLoadVar8(c, "010h", 0x10); }, 0x55, 0x66},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EmitBench b;
        c.emit(b.cx);
        const test::SimResult r = run(setup, b.text() + test::SaveW(0x0C));
        ASSERT_TRUE(r.ok) << r.report;
        EXPECT_EQ(r.reg(0x0C), c.expected0C);
        if (c.expected0D >= 0) {
            EXPECT_EQ(r.reg(0x0D), c.expected0D);
        }
        // Each form uses FSR for its own access, and FSR is also the stack pointer, so it must be
        // back at the empty-stack value.
        EXPECT_EQ(r.reg(test::cell::fsr), 0x30);
    }
}

// In a routine with the parameter 5, the expression 1 + x: the 1 is pushed before x is read.
TEST(LoadStoreEmittersSim, ParameterReadAfterAPush)
{
    // With depth 1 the load skips the pushed 1 and finds the 5, so the sum is 6. Without a depth
    // it reads the pushed 1 itself, and the sum is 2.
    for (const bool atDepth : {false, true}) {
        SCOPED_TRACE(atDepth);
        EmitBench b;
        EmitLoadConst8(b.cx, "", 1);
        EmitPush8(b.cx);
        if (atDepth)
            EmitLoadLocalAt(b.cx, 1);
        else
            EmitLoadLocal(b.cx); // reads the stack top: the pushed 1, not the parameter
        EmitPopOperator(b.cx, StackOperator::Add, false);
        const test::SimResult r = run(test::PushByte(5), b.text() + test::SaveW(0x0C));
        ASSERT_TRUE(r.ok) << r.report;
        EXPECT_EQ(r.reg(0x0C), atDepth ? 6 : 2);
        // The addition takes its left operand off the stack, but the parameter pushed by the setup
        // stays: 30h less one byte is 2Fh.
        EXPECT_EQ(r.reg(test::cell::fsr), 0x2F);
    }
}

TEST(LoadStoreEmittersSim, IndexCheckedArrayElements)
{
    // ARR[1..4] at 010h; index 3 is the third element; index 5 and 0 are out of range and,
    // with range checks, call RUNTIMEERR with 1 and select the first element.
    struct Case {
        int index;
        bool checks;
        int address;
        int errors;
    };
    const Case cases[] = {{3, false, 0x12, 0},
                          {3, true, 0x12, 0},
                          {4, true, 0x13, 0},
                          {5, true, 0x10, 1},
                          {0, true, 0x10, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        EmitBench b;
        b.rangeSwitch = c.checks;
        b.core.Routine.runtimeErrDeclared = true;
        // The index goes in through W and the element's address comes out in W, not its content.
        // Index 3 with the lower bound 1 gives 10h + 3 - 1 = 12h.
        EmitLoadConst8(b.cx, "", c.index);
        EmitIndexChecked(b.cx, "010h", "1", false, 4);
        const test::SimResult r = run("", b.text() + test::SaveW(0x0C));
        ASSERT_TRUE(r.ok) << r.report;
        EXPECT_EQ(r.reg(0x0C), c.address);
        // The count shows that index 4, the last valid one, raises no error, and that the indexes
        // on either side of the range raise exactly one.
        EXPECT_EQ(r.reg(test::cell::errCount), c.errors);
        if (c.errors > 0) {
            EXPECT_EQ(r.reg(test::cell::errCode), 1);
        }
    }
}

TEST(LoadStoreEmittersSim, StoreIntoAStringLengthByteIsCut)
{
    // STRING[10] with its length byte at 010h: element 0 := 12 stores 10; element 3 is free.
    struct Case {
        int element;
        int value;
        bool checks;
        int stored;
        int errors;
    };
    const Case cases[] = {
        {0, 12, false, 10, 0}, {0, 12, true, 10, 1}, {0, 7, true, 7, 0}, {3, 200, true, 200, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.element);
        EmitBench b;
        b.rangeSwitch = c.checks;
        b.core.Routine.runtimeErrDeclared = true;
        // The value waits in _ACCAHI while W carries the element's address, here 10h plus the
        // element number. The store recognises the length byte by comparing against the base
        // address it is given, so 10h is cut to 10 and 13h takes 200 unchanged.
        EmitLoadConst8(b.cx, "", c.value);
        EmitStoreAccAHi(b.cx);
        EmitLoadConst8(b.cx, "", 0x10 + c.element);
        EmitStoreIndexed(b.cx, TypeCode::String, 0x10, 10);
        const test::SimResult r = run("", b.text());
        ASSERT_TRUE(r.ok) << r.report;
        EXPECT_EQ(r.reg(0x10 + c.element), c.stored);
        // The cut happens with and without range checks; the switch adds the call of RUNTIMEERR
        // with code 2.
        EXPECT_EQ(r.reg(test::cell::errCount), c.errors);
        if (c.errors > 0) {
            EXPECT_EQ(r.reg(test::cell::errCode), 2);
        }
        EXPECT_EQ(r.reg(test::cell::fsr), 0x30);
    }
}

// A RUNTIMEERR that uses the accumulator cells, as any procedure with an indexed access or a
// library call does: the cut length must still reach the length byte and nothing else.
TEST(LoadStoreEmittersSim, CutLengthSurvivesARunTimeErrThatUsesTheAccumulators)
{
    EmitBench b;
    b.rangeSwitch = true;
    b.core.Routine.runtimeErrDeclared = true;
    EmitLoadConst8(b.cx, "", 12);
    EmitStoreAccAHi(b.cx);
    EmitLoadConst8(b.cx, "", 0x10);
    EmitStoreIndexed(b.cx, TypeCode::String, 0x10, 10);
    test::SimProgram p;
    // The two cells after the length byte get a known pattern, so a write that goes astray shows
    // up.
    p.setup = test::Poke(0x11, 0x5A) + test::Poke(0x12, 0x5A);
    p.body = b.text();
    // The handler saves its code from W first, then fills the three accumulator cells with 11h. A
    // store that took its address from them after the call would hit 011h, and one that took its
    // value from them would write 17 instead of 10.
    p.runTimeErr = "            movwf     ERRCODE\r\n            incf      ERRCOUNT\r\n"
                   "            movlw     011h\r\n            movwf     _ACCALO\r\n"
                   "            movwf     _ACCAHI\r\n            movwf     _ACCBHI\r\n"
                   "            return\r\n";
    const test::SimResult r = test::Simulate(p);
    ASSERT_TRUE(r.ok) << r.report;
    EXPECT_EQ(r.reg(test::cell::errCode), 2);
    EXPECT_EQ(r.reg(0x10), 10);
    EXPECT_EQ(r.reg(0x11), 0x5A);
    EXPECT_EQ(r.reg(0x12), 0x5A);
    EXPECT_EQ(r.reg(test::cell::fsr), 0x30);
}

// With range checks a 16-bit access needs its second cell inside the EEPROM too.
TEST(LoadStoreEmittersSim, EepromWordAtTheLastCellIsOutOfRange)
{
    // A word at 3Eh uses 3Eh and 3Fh and fits. A word at 3Fh would need 40h, which is past the
    // last cell, so it counts as an error although its first cell exists.
    for (const int address : {0x3E, 0x3F}) {
        SCOPED_TRACE(address);
        EmitBench b;
        b.rangeSwitch = true;
        b.core.Routine.runtimeErrDeclared = true;
        EmitLoadConst8(b.cx, "", address);
        EmitReadEeprom16(b.cx);
        // The high byte that the 16-bit read pushed is not needed here and is taken off again.
        EmitPopNone(b.cx);
        const test::SimResult r = run("", b.text(), 100000);
        ASSERT_TRUE(r.ok) << r.report;
        EXPECT_EQ(r.reg(test::cell::errCount), address == 0x3F ? 1 : 0);
    }
}

TEST(LoadStoreEmittersSim, EepromWordIsWrittenHighByteFirstAndReadBack)
{
    EmitBench b;
    b.core.Device.WatchdogOn = false;
    // A write expects the value on the stack and the address in W, so the value is loaded and
    // pushed first.
    EmitLoadConst8(b.cx, "", 0x9C);
    EmitPush8(b.cx);
    EmitLoadConst8(b.cx, "", 5);
    EmitWriteEeprom8(b.cx);
    EmitLoadConst16(b.cx, "", 0xBEEF);
    // The high byte is already on the stack after the load; this push adds the low byte from W, so
    // that W is free for the address.
    EmitPush16(b.cx);
    EmitLoadConst8(b.cx, "", 8);
    EmitWriteEeprom16(b.cx);
    EmitLoadConst8(b.cx, "", 5);
    EmitReadEeprom8(b.cx);
    EmitStore8(b.cx, "0Dh", 0x0D);
    EmitLoadConst8(b.cx, "", 8);
    EmitReadEeprom16(b.cx);
    EmitStore16(b.cx, "0Eh", 0x0E);
    // The cells one by one: 08h must hold the high byte.
    EmitLoadConst8(b.cx, "", 8);
    EmitReadEeprom8(b.cx);
    // Writing an EEPROM cell takes milliseconds on these chips, and three cells are written here,
    // so the run gets far more cycles than the others.
    const test::SimResult r = run("", b.text() + test::SaveW(0x0C), 400000);
    ASSERT_TRUE(r.ok) << r.report;
    EXPECT_EQ(r.reg(0x0D), 0x9C);
    EXPECT_EQ(r.reg(0x0E), 0xBE);
    EXPECT_EQ(r.reg(0x0F), 0xEF);
    EXPECT_EQ(r.reg(0x0C), 0xBE);
    EXPECT_EQ(r.reg(test::cell::fsr), 0x30);
}

TEST(LoadStoreEmittersSim, EepromRangeCheck)
{
    EmitBench b;
    b.rangeSwitch = true;
    b.core.Routine.runtimeErrDeclared = true;
    EmitLoadConst8(b.cx, "", 0x40); // one past the last cell 03Fh
    EmitReadEeprom8(b.cx);
    EmitLoadConst8(b.cx, "", 0x3F);
    EmitReadEeprom8(b.cx);
    // Both reads run in one program: a count of 1 means that 40h was reported and 3Fh was not.
    const test::SimResult r = run("", b.text(), 100000);
    ASSERT_TRUE(r.ok) << r.report;
    EXPECT_EQ(r.reg(test::cell::errCount), 1);
    EXPECT_EQ(r.reg(test::cell::errCode), 1);
}

} // namespace
} // namespace lumex

namespace lumex {
namespace {

// A pointer, a procedure variable and a string of bank 1 (the 16C74's IDATA from 0A0h),
// reached with their addresses given; the registers 020h.. of bank 0 hold decoys.
TEST(LoadStoreEmittersSim, PointerProcedureAndStringVariablesOfBankOne)
{
    EmitBench b;
    b.core.Device.Bank1Start = 0x80;
    // The pointer's cell lies in bank 1 but its target in bank 0. If the pointer were fetched
    // without the bank switch, the decoy 2Dh in 020h would be used and 66h would appear in 02Dh,
    // which must stay 0.
    EmitLoadConst8(b.cx, "", 0x66);
    EmitStoreInd8(b.cx, "0A0h", 0xA0); // 0A0h points at 02Ch
    EmitStoreProcAddr(b.cx, "SETIT", "0A2h", 0xA2);
    EmitIndirectCall(b.cx, "0A2h", 0xA2);
    // The string's characters go to the register one after another, so the last one, q, remains.
    // The decoy length 1 in 024h would end the output too early.
    EmitWriteDev(b.cx, "02Fh", "0A4h", DeviceKind::Register, 0x2F, TypeCode::String, 0xA4);
    test::SimProgram p;
    // The bench's cells move up by 20h, and the empty stack with them from 30h to 50h. Unmoved,
    // the first pushed byte would fall on 02Fh, the register this test writes.
    p.cellShift = 0x20;
    // An instruction carries just seven address bits, so 0A0h and 020h look the same in it. Bank 1
    // has to be selected around the second group of pokes, or they would overwrite the decoys.
    p.setup = test::Poke(0x20, 0x2D) + test::Poke(0x24, 1) + "            bsf       03h, 5\r\n" +
              test::Poke(0xA0, 0x2C) + test::Poke(0xA4, 2) + test::Poke(0xA5, 'p') +
              test::Poke(0xA6, 'q') + "            bcf       03h, 5\r\n";
    p.body = b.text();
    // The call helper takes the target's high byte in W and its low byte in _ACCAHI. PCLATH (0Ah)
    // must be loaded first, because the write to PCL (02h) is what makes the jump.
    p.routines = "$_INDCALL:\r\n            MOVWF     0Ah\r\n            MOVF      _ACCAHI, w\r\n"
                 "            MOVWF     02h\r\n"
                 "SETIT:\r\n            movlw     099h\r\n            movwf     02Eh\r\n"
                 "            return\r\n";
    const test::SimResult r = test::Simulate(p, "16c74");
    ASSERT_TRUE(r.ok) << r.report;
    EXPECT_EQ(r.reg(0x2C), 0x66);
    EXPECT_EQ(r.reg(0x2D), 0);
    EXPECT_EQ(r.reg(0x2E), 0x99);
    EXPECT_EQ(r.reg(0x2F), 'q');
    EXPECT_EQ(r.reg(test::cell::status) & 0x20, 0);
    EXPECT_EQ(r.reg(test::cell::fsr), 0x50);
}

} // namespace
} // namespace lumex
