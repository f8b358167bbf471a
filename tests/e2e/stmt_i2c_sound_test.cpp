// The library routines with argument lists of their own: at the entry of the I2C write and
// read routines the accumulator cells must hold the device (_ACCCHI), the register address
// (_ACCCLO, a second byte in _I2CADR with _WAITLCD set), the byte count (_ACCBLO) and the RAM
// pointer of the data (_ACCDLO). The run stops at the routine's first instruction.
#include "tests/e2e/e2e_program.h"

#include <vector>

using namespace e2e;

namespace {

constexpr int waitLcdBit = 0x10; // FLAGS bit 4

struct I2cCase {
    const char *title;
    const char *statement;
    const char *routine; // the library label the run stops at
    int device, address, count;
    const char *pointerTo; // the variable the RAM pointer must point at ("" none)
    int pointerOffset;
    bool wideAddress;
    int lowAddressByte; // _I2CADR for a word-class address
};

std::string i2cProgram(const std::string &statement)
{
    return "PROGRAM Test;\r\nDEVICE = 16C74;\r\nIMPORT I2CPORT;\r\n"
           "DEFINE PROCCLOCK = 4000000;\r\nI2CPORT = 6;\r\nI2CCLK = 3;\r\nI2CDAT = 4;\r\n"
           "IMPLEMENTATION\r\n"
           "VAR ok: boolean; reg: byte; big: word; buf: ARRAY[0..7] OF byte; vw: word;\r\n"
           "BEGIN\r\n  reg := 17;\r\n  big := 300;\r\n"
           "  " +
           statement + "\r\nEND Test.\r\n";
}

} // namespace

TEST(StmtI2c, ArgumentsReachTheLibraryCells)
{
    if (!toolsPresent())
        GTEST_SKIP() << "Lumex32, Dravik32 or gpsim missing";
    // clang-format off
    const std::vector<I2cCase> cases = {
        {"device and register only", "ok := I2COUT($A0, reg);", "I2COut", 0xA0, 17, 0, "", 0,
         false, 0},
        {"one constant byte", "ok := I2COUT($A0, 5, 9);", "I2COut", 0xA0, 5, 1, "_ACCDHI", 0,
         false, 0},
        {"a whole array", "ok := I2COUT($A2, reg, buf);", "I2COut", 0xA2, 17, 8, "BUF", 0,
         false, 0},
        {"one element", "ok := I2COUT($A2, reg, buf[2]);", "I2COut", 0xA2, 17, 1, "BUF", 2,
         false, 0},
        {"a word register address", "ok := I2COUT($A4, big, vw);", "I2COut", 0xA4, 300 >> 8, 2,
         "VW", 0, true, 300 & 0xFF},
        {"I2CINP as a statement", "I2CINP($A1, vw);", "I2CInp", 0xA1, -1, 2, "VW", 0, false, 0},
    };
    // clang-format on
    for (const I2cCase &c : cases) {
        SCOPED_TRACE(c.title);
        const RunOutcome o = runPascal(i2cProgram(c.statement), "16C74", 100000, c.routine);
        ASSERT_EQ(o.compileExit, 0) << o.errors;
        ASSERT_EQ(o.assembleExit, 0) << o.errors;
        ASSERT_TRUE(o.sim.ok) << o.sim.output;
        EXPECT_EQ(o.sim.pc, static_cast<uint32_t>(o.breakAddress));
        EXPECT_EQ(o.value("_ACCCHI"), c.device);
        EXPECT_EQ(o.value("_ACCBLO"), c.count);
        if (c.address >= 0) {
            EXPECT_EQ(o.value("_ACCCLO"), c.address);
            EXPECT_EQ((o.value("FLAGS") & waitLcdBit) != 0, c.wideAddress);
        }
        if (c.wideAddress) {
            EXPECT_EQ(o.value("_I2CADR"), c.lowAddressByte);
        }
        if (std::string(c.pointerTo).size() > 0) {
            EXPECT_EQ(o.value("_ACCDLO"), o.symbol(c.pointerTo) + c.pointerOffset);
        }
        if (std::string(c.pointerTo) == "_ACCDHI") {
            EXPECT_EQ(o.value("_ACCDHI"), 9);
        }
    }
}

// SOUND(port, bit, frequency, duration): at the entry of the library routine the register
// address is in _ACCAHI and the stack holds, from the bottom, the bit number and the two
// 16-bit values high byte first.
TEST(StmtSound, ArgumentsReachTheLibrary)
{
    if (!toolsPresent())
        GTEST_SKIP() << "Lumex32, Dravik32 or gpsim missing";
    const std::string source =
        "PROGRAM Test;\r\nDEVICE = 16C84;\r\nDEFINE PROCCLOCK = 4000000;\r\nIMPLEMENTATION\r\n"
        "VAR PORTB[$06]: byte;\r\nBEGIN\r\n  SOUND(PORTB, 3, 440, 1000);\r\nEND Test.\r\n";
    const RunOutcome o = runPascal(source, "16C84", 100000, "Sound");
    ASSERT_EQ(o.compileExit, 0) << o.errors;
    ASSERT_EQ(o.assembleExit, 0) << o.errors;
    ASSERT_TRUE(o.sim.ok) << o.sim.output;
    EXPECT_EQ(o.sim.pc, static_cast<uint32_t>(o.breakAddress));
    EXPECT_EQ(o.value("_ACCAHI"), 6);
    const uint32_t top = static_cast<uint32_t>(o.symbol("_STKTOP"));
    EXPECT_EQ(o.sim.reg(4), top - 4);
    EXPECT_EQ(o.sim.reg(top), 3);
    EXPECT_EQ(o.sim.reg(top - 1), 440 >> 8);
    EXPECT_EQ(o.sim.reg(top - 2), 440 & 0xFF);
    EXPECT_EQ(o.sim.reg(top - 3), 1000 >> 8);
    EXPECT_EQ(o.sim.reg(top - 4), 1000 & 0xFF);
}
