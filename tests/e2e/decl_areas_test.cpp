// Variables of the second RAM area ({$IDATA}, bank 1 of the 16C74) and variables at fixed
// addresses in whole programs: Lumex32, Dravik32 and gpsim; the values land in the cells the
// declarations gave.
#include "tests/e2e/e2e_program.h"

#include <gtest/gtest.h>

namespace {

using namespace e2e;

TEST(DeclAreas, IDataVariablesLiveInBankOne)
{
    if (!toolsPresent())
        GTEST_SKIP() << "Lumex32, Dravik32 or gpsim missing";
    const std::string source =
        "PROGRAM Areas;\r\nDEVICE = 16C74;\r\nDEFINE PROCCLOCK = 4000000;\r\nIMPLEMENTATION\r\n"
        "VAR d: byte;\r\n{$IDATA}\r\nVAR i1: byte;\r\niw: word;\r\n{$DATA}\r\n"
        "VAR fixed[$50]: byte;\r\nafter: byte;\r\nr1: byte;\r\nrw: word;\r\n"
        "BEGIN\r\nd := 3;\r\ni1 := d + 4;\r\niw := 1000;\r\nfixed := i1 * 2;\r\n"
        "after := fixed + 1;\r\nr1 := i1;\r\nrw := iw + WORD(i1);\r\nEND Areas.\r\n";
    const RunOutcome o = runPascal(source, "16C74", 400000);
    ASSERT_EQ(o.compileExit, 0) << o.errors;
    ASSERT_EQ(o.errors, "");
    ASSERT_TRUE(o.endedCleanly()) << o.sim.output;
    EXPECT_EQ(o.symbol("I1"), 0xA0);
    EXPECT_EQ(o.symbol("IW"), 0xA1);
    EXPECT_EQ(o.symbol("FIXED"), 0x50);
    EXPECT_EQ(o.symbol("AFTER"), o.symbol("D") + 1); // a fixed address moves no counter
    EXPECT_EQ(o.value("I1"), 7);
    EXPECT_EQ(o.word("IW"), 1000);
    EXPECT_EQ(o.value("FIXED"), 14);
    EXPECT_EQ(o.value("AFTER"), 15);
    EXPECT_EQ(o.value("R1"), 7);
    EXPECT_EQ(o.word("RW"), 1007);
}

} // namespace
