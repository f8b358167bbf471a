// INC and DEC of direct, local, local-indirect and pointered counters, with carry and borrow.
#include "compiler/emit/counter_emitters.h"
#include "compiler/emit/load_store_emitters.h"
#include "compiler/emit/stack_emitters.h"
#include "compiler/tests/emit_test_bench.h"

#include <gtest/gtest.h>

namespace lumex {
namespace {

using test::EmitBench;
using Lines = std::vector<std::string>;

TEST(CounterEmitters, DirectWordLines)
{
    EmitBench b;
    EmitInc16(b.cx, "$20", 0x20);
    EmitDec16(b.cx, "W", 0x20);
    EXPECT_EQ(b.take(),
              (Lines{"; == inc 16 ==", "INCF      20h +1", "BTFSC     03h, 2", "INCF      20h",
                     "; == dec 16 ==", "DECF      W +1", "MOVLW     0FFH", "SUBWF     W +1, w",
                     "BTFSC     03h, 2", "DECF      W"}));
}

// The word at 020h/021h (high, low) and the byte at 022h; 023h holds the pointer 020h or 022h.
TEST(CounterEmittersSim, CarryAndBorrowInEveryForm)
{
    struct Case {
        const char *name;
        std::function<void(EmitContext &)> emit;
        int high, low; // the word before
        int wantHigh, wantLow;
        int fsr; // FSR afterwards
    };
    // A 16-bit count through the pointer pushed first.
    auto local = [](void (*count)(EmitContext &, bool up, bool wide), bool up, int pointer) {
        return [=](EmitContext &c) {
            EmitLoadConst8(c, "", pointer);
            EmitPush8(c);
            count(c, up, true);
        };
    };
    // clang-format off
    const Case cases[] = {
        {"inc16 carry", [](EmitContext& c) { EmitInc16(c, "020h", 0x20); }, 0x00, 0xFF, 1, 0, 0x30},
        {"inc16 plain", [](EmitContext& c) { EmitInc16(c, "020h", 0x20); }, 0x00, 0xFE, 0, 0xFF, 0x30},
        {"dec16 borrow", [](EmitContext& c) { EmitDec16(c, "020h", 0x20); }, 0x01, 0x00, 0, 0xFF, 0x30},
        {"dec16 zero", [](EmitContext& c) { EmitDec16(c, "020h", 0x20); }, 0x00, 0x00, 0xFF, 0xFF, 0x30},
        {"dec16 plain", [](EmitContext& c) { EmitDec16(c, "020h", 0x20); }, 0x01, 0x01, 1, 0, 0x30},
        {"local ind 16 inc", local(EmitCountLocalIndirect, true, 0x20), 0x00, 0xFF, 1, 0, 0x2F},
        {"local ind 16 dec", local(EmitCountLocalIndirect, false, 0x20), 0x01, 0x00, 0, 0xFF, 0x2F},
        {"pointered 16 inc", local(EmitCountThroughPointer, true, 0x20), 0x12, 0xFF, 0x13, 0, 0x30},
        {"pointered 16 dec", local(EmitCountThroughPointer, false, 0x20), 0x12, 0x00, 0x11, 0xFF, 0x30},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EmitBench b;
        c.emit(b.cx);
        test::SimProgram p;
        p.setup = test::Poke(0x20, c.high) + test::Poke(0x21, c.low);
        p.body = b.text();
        const test::SimResult r = test::Simulate(p);
        ASSERT_TRUE(r.ok) << r.report;
        EXPECT_EQ(r.reg(0x20), c.wantHigh);
        EXPECT_EQ(r.reg(0x21), c.wantLow);
        EXPECT_EQ(r.reg(test::cell::fsr), c.fsr);
    }
}

TEST(CounterEmittersSim, ByteCounters)
{
    EmitBench b;
    EmitInc8(b.cx, "022h", 0x22); // 022h: 7 -> 8
    EmitDec8(b.cx, "086h", 0x86); // TRISB in bank 1: 0FFh -> 0FEh
    EmitLoadConst8(b.cx, "", 0x22);
    EmitPush8(b.cx);
    EmitCountLocalIndirect(b.cx, true, false);  // 022h: 8 -> 9
    EmitCountLocalIndirect(b.cx, true, false);  // 9 -> 10
    EmitDecLocal8(b.cx);                        // the local itself: 022h -> 021h
    EmitCountLocalIndirect(b.cx, false, false); // 021h: 5 -> 4
    EmitCountThroughPointer(b.cx, true, false); // 021h: 4 -> 5, the pointer dropped
    test::SimProgram p;
    p.setup = test::Poke(0x22, 7) + test::Poke(0x21, 5);
    p.body = b.text();
    const test::SimResult r = test::Simulate(p);
    ASSERT_TRUE(r.ok) << r.report;
    EXPECT_EQ(r.reg(0x22), 10);
    EXPECT_EQ(r.reg(0x21), 5);
    EXPECT_EQ(r.reg(0x86), 0xFE);
    EXPECT_EQ(r.reg(test::cell::fsr), 0x30);
}

} // namespace
} // namespace lumex
