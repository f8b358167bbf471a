// Bank selection at the device's bank-1 boundary, SLEEP with and without the system tick and
// the watchdog, and the call through a procedure variable (run in gpsim).
#include "compiler/emit/bank_emitters.h"
#include "compiler/emit/load_store_emitters.h"
#include "compiler/tests/emit_test_bench.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace lumex {
namespace {

using test::EmitBench;
using Lines = std::vector<std::string>;

TEST(BankEmitters, TheBoundaryRegisterIsInBankOne)
{
    EmitBench b;
    b.core.Device.Bank1Start = 0xA0;
    EmitBankSelect(b.cx, 0x9F);
    EmitBankRestore(b.cx, 0x9F);
    EXPECT_TRUE(b.take().empty());
    EmitBankSelect(b.cx, 0xA0);
    EmitBankRestore(b.cx, 0xA0);
    EXPECT_EQ(b.take(), (Lines{"; == reg is in bank 1 ==", "bcf       0Bh, 7",
                               "bsf       3, 5              ; Bank 1",
                               "; == reg was in bank 1 ==", "bcf       3, 5              ; Bank 0",
                               "BTFSC     Flags, IntFlag", "bsf       0Bh, 7"}));
}

TEST(BankEmitters, ProtectionNestsInsideAnEnclosingRegion)
{
    EmitBench b;
    EmitIntsOff(b.cx);
    EmitLoadIndexed(b.cx);           // its own pair writes nothing inside the region
    EmitStore8(b.cx, "TRISB", 0x86); // neither does the bank switch
    EmitIntsRestore(b.cx);
    const Lines lines = b.take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "bcf       0Bh, 7"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "bsf       0Bh, 7"), 1);
    EXPECT_EQ(lines.front(), "bcf       0Bh, 7");
    EXPECT_EQ(lines.back(), "bsf       0Bh, 7");
    EXPECT_EQ(b.cx.interruptsOffDepth, 0);
    // Outside a region every pair is written; a restore without an off is written too.
    EmitLoadIndexed(b.cx);
    EmitIntsRestore(b.cx);
    const Lines alone = b.take();
    EXPECT_EQ(std::count(alone.begin(), alone.end(), "bsf       0Bh, 7"), 2);
    EXPECT_EQ(b.cx.interruptsOffDepth, 0);
}

TEST(BankEmitters, SleepMasksTheTickAndServesTheWatchdog)
{
    EmitBench b;
    EmitSleep(b.cx);
    EXPECT_EQ(b.take(), (Lines{"sleep", "nop", "nop"}));
    b.core.Consts.SysTick = 10;
    b.core.Device.WatchdogOn = true;
    EmitSleep(b.cx);
    EXPECT_EQ(b.take(),
              (Lines{"bcf       0Bh, 5", "CLRWDT", "sleep", "nop", "nop", "bsf       0Bh, 5"}));
}

TEST(BankEmitters, IndirectCallLines)
{
    EmitBench b;
    b.out.RomEnd = 4095;
    EmitIndirectCall(b.cx, "PV");
    EXPECT_EQ(b.take(), (Lines{"MOVF      PV, w", "MOVWF     _ACCAHI", "MOVF      PV +1, w",
                               "XPAGE     $_INDCALL", "CALL      $_INDCALL", "XPAGE     $"}));
}

// A procedure variable at 00Ch/00Dh gets the routine SETIT (low byte first) and is called.
TEST(BankEmittersSim, CallThroughAProcedureVariable)
{
    EmitBench b;
    EmitStoreProcAddr(b.cx, "SETIT", "00Ch");
    EmitIndirectCall(b.cx, "00Ch");
    EmitLoadConst8(b.cx, "", 0x42);
    EmitStore8(b.cx, "011h", 0x11); // reached after the return
    test::SimProgram p;
    p.body = b.text();
    p.routines = "$_INDCALL:\r\n            MOVWF     0Ah\r\n            MOVF      _ACCAHI, w\r\n"
                 "            MOVWF     02h\r\n"
                 "            ORG       0123h\r\n"
                 "SETIT:\r\n            movlw     099h\r\n            movwf     010h\r\n"
                 "            return\r\n";
    const test::SimResult r = test::Simulate(p);
    ASSERT_TRUE(r.ok) << r.report;
    EXPECT_EQ(r.reg(0x0C), 0x23);
    EXPECT_EQ(r.reg(0x0D), 0x01);
    EXPECT_EQ(r.reg(0x10), 0x99);
    EXPECT_EQ(r.reg(0x11), 0x42);
}

} // namespace
} // namespace lumex
