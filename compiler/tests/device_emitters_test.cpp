// WRITE to and READ from routine and register devices, run in gpsim. The routine devices are
// small routines of the test: OUT appends the pushed character to a buffer at 022h (pointer at
// 028h) and, as library routines do, uses _ACCBLO as scratch; INP returns 'A', 'B', ... and
// counts its calls in 013h.
#include "compiler/emit/device_emitters.h"
#include "compiler/emit/load_store_emitters.h"
#include "compiler/emit/stack_emitters.h"
#include "compiler/tests/emit_test_bench.h"

#include <gtest/gtest.h>

namespace lumex {
namespace {

using test::EmitBench;

// OUT pops its character through _STACK, parks it in _ACCBLO and the stack pointer in 012h, then
// points _STKPTR at the buffer, because _STACK is the only indirect access there is. It restores
// _STKPTR before it returns, so the caller's stack is one byte shorter and otherwise unchanged.
// INP returns its call count plus 64 in W, so the first call gives 65, which is 'A'. INPA pops one
// argument byte per call and returns that byte.
const char *const deviceRoutines = "OUT:\r\n"
                                   "            movf      _STACK, w\r\n"
                                   "            incf      _STKPTR\r\n"
                                   "            movwf     _ACCBLO\r\n"
                                   "            movf      _STKPTR, w\r\n"
                                   "            movwf     012h\r\n"
                                   "            movf      028h, w\r\n"
                                   "            movwf     _STKPTR\r\n"
                                   "            movf      _ACCBLO, w\r\n"
                                   "            movwf     _STACK\r\n"
                                   "            incf      028h\r\n"
                                   "            movf      012h, w\r\n"
                                   "            movwf     _STKPTR\r\n"
                                   "            return\r\n"
                                   "INP:\r\n"
                                   "            incf      013h\r\n"
                                   "            movf      013h, w\r\n"
                                   "            addlw     64\r\n"
                                   "            return\r\n"
                                   "INPA:\r\n"
                                   "            movf      _STACK, w\r\n"
                                   "            incf      _STKPTR\r\n"
                                   "            incf      013h\r\n"
                                   "            return\r\n";

// The emitters must have run before this call, since both the body text and the constant tables
// are taken from the bench here. The caller's setup comes after the two default pokes and can
// therefore override them.
test::SimResult run(EmitBench &b, const std::string &setup = {})
{
    test::SimProgram p;
    // The buffer pointer starts at 022h, and 027h gets a sentinel that an overlong write would
    // destroy.
    p.setup = test::Poke(0x28, 0x22) + test::Poke(0x27, 0xA5) + setup;
    p.body = b.text();
    p.routines = deviceRoutines + test::ConstantTablesText(b);
    return test::Simulate(p);
}

// The pointer at 028h stands one behind the last character. The second bound keeps the sentinel
// out of the text and ends the loop after five characters even if the pointer is wrong or could
// not be read, which reg() reports as 0EEh.
std::string buffer(const test::SimResult &r)
{
    std::string s;
    for (uint32_t a = 0x22; a < r.reg(0x28) && a < 0x27; ++a)
        s += static_cast<char>(r.reg(a));
    return s;
}

TEST(DeviceEmittersSim, WriteToARoutineDevice)
{
    EmitBench b;
    EmitWriteDev(b.cx, "OUT", "HI", DeviceKind::Routine, 0, TypeCode::None);
    EmitWriteDev(b.cx, "OUT", "!", DeviceKind::Routine, 0, TypeCode::None);
    // The character is loaded into W, and the empty text with TypeCode::Byte makes the next call
    // write that value.
    EmitLoadConst8(b.cx, "", '#');
    EmitWriteDev(b.cx, "OUT", "", DeviceKind::Routine, 0, TypeCode::Byte);
    EmitWriteDev(b.cx, "OUT", "00Ch", DeviceKind::Routine, 0, TypeCode::String);
    // 00Ch: a string variable of length 1, "s".
    const test::SimResult r = run(b, test::Poke(0x0C, 1) + test::Poke(0x0D, 's'));
    ASSERT_TRUE(r.ok) << r.report;
    // Two, one, one and one characters fill 022h to 026h exactly, which leaves the pointer at
    // 027h.
    EXPECT_EQ(buffer(r), "HI!#s");
    EXPECT_EQ(r.reg(0x27), 0xA5);
    // FSR is back at its start value, so each pushed character was popped again.
    EXPECT_EQ(r.reg(test::cell::fsr), 0x30);
}

TEST(DeviceEmittersSim, WriteToARegisterDeviceInBankOne)
{
    EmitBench b;
    EmitWriteDev(b.cx, "086h", "XYZ", DeviceKind::Register, 0x86, TypeCode::None);
    EmitWriteDev(b.cx, "013h", "00Ch", DeviceKind::Register, 0x13, TypeCode::String);
    const test::SimResult r =
        run(b, test::Poke(0x0C, 2) + test::Poke(0x0D, 'p') + test::Poke(0x0E, 'q'));
    ASSERT_TRUE(r.ok) << r.report;
    // A register keeps just the last character written to it, so 'Z' and 'q' stand for the whole
    // strings.
    EXPECT_EQ(r.reg(0x86), 'Z');
    EXPECT_EQ(r.reg(0x13), 'q');
    // Bit 5 of STATUS selects bank 1. It must be clear again after the write to 086h, because the
    // code that follows addresses bank 0.
    EXPECT_EQ(r.reg(test::cell::status) & 0x20, 0);
    EXPECT_EQ(r.reg(test::cell::fsr), 0x30);
}

// READ into a STRING[5] (length byte 021h, sentinel 027h): the string's High is 6.
TEST(DeviceEmittersSim, ReadIntoAString)
{
    struct Case {
        const char *name;
        DeviceKind kind;
        const char *device;
        int32_t argument;
        int count;
        std::string expected;
        int calls;
    };
    // clang-format off
    const Case cases[] = {
        {"routine, 8 of 5", DeviceKind::Routine, "INP", 0, 8, "ABCDE", 8},
        {"routine, 3", DeviceKind::Routine, "INP", 0, 3, "ABC", 3},
        {"routine with argument", DeviceKind::Routine, "INPA", 1, 2, "kk", 2},
        {"register", DeviceKind::Register, "012h", 0x12, 3, "QQQ", 0},
        {"a count of 0 reads nothing", DeviceKind::Routine, "INP", 0, 0, "", 0},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EmitBench b;
        // INPA pops a byte on each call, but only one is pushed here. For "kk" the emitted code
        // has to supply the argument again for the second call.
        if (c.kind == DeviceKind::Routine && c.argument > 0) {
            EmitLoadConst8(b.cx, "", 'k');
            EmitPush8(b.cx);
        }
        // The count is loaded last because it is handed over in W, which loading and pushing the
        // argument also use.
        EmitLoadConst8(b.cx, "", c.count);
        EmitReadDevToString(b.cx, c.device, c.argument, c.kind, 6, 0x21);
        const test::SimResult r = run(b, test::Poke(0x12, 'Q') + test::Poke(0x13, 0));
        ASSERT_TRUE(r.ok) << r.report;
        std::string s;
        // The bound of 8 keeps a wrong length byte from running the loop far beyond the string.
        for (int i = 0; i < r.reg(0x21) && i < 8; ++i)
            s += static_cast<char>(r.reg(0x22 + i));
        EXPECT_EQ(s, c.expected);
        EXPECT_EQ(r.reg(0x27), 0xA5);
        // With a count of 8 all eight calls are made although five characters fit: the surplus is
        // read and dropped.
        EXPECT_EQ(r.reg(0x13), c.kind == DeviceKind::Register ? 0 : c.calls);
        EXPECT_EQ(r.reg(test::cell::fsr), 0x30);
    }
}

} // namespace
} // namespace lumex

namespace lumex {
namespace {

// READ into a string of bank 1 (the 16C74's IDATA at 0A0h): the register at the same address
// in bank 0 (020h) keeps its value.
TEST(DeviceEmittersSim, ReadIntoAStringOfBankOne)
{
    EmitBench b;
    b.core.Device.Bank1Start = 0x80;
    EmitLoadConst8(b.cx, "", 3);
    EmitReadDevToString(b.cx, "021h", 0x21, DeviceKind::Register, 6, 0xA0);
    test::SimProgram p;
    // The shift moves the cells and the stack up by 020h, so FSR starts at 050h and 020h is free
    // for the check.
    p.cellShift = 0x20;
    // MOVWF holds seven address bits, so 0A0h and 020h differ only by the bank bit. The bank 0
    // values are written first, and the bit is cleared again before the emitted code starts.
    p.setup = test::Poke(0x20, 0x5A) + test::Poke(0x21, 'Q') + "            bsf       03h, 5\r\n" +
              test::Poke(0xA0, 0x77) + "            bcf       03h, 5\r\n";
    p.body = b.text();
    const test::SimResult r = test::Simulate(p, "16c74");
    ASSERT_TRUE(r.ok) << r.report;
    // The length byte was preset to 077h, so the 3 must come from the emitted code.
    EXPECT_EQ(r.reg(0xA0), 3);
    EXPECT_EQ(r.reg(0xA1), 'Q');
    EXPECT_EQ(r.reg(0xA3), 'Q');
    EXPECT_EQ(r.reg(0x20), 0x5A);
    EXPECT_EQ(r.reg(test::cell::fsr), 0x50);
}

} // namespace
} // namespace lumex
