// Block fill and copy and the hexadecimal conversion run in gpsim on a small buffer with
// sentinel cells around it: counts 0, 1 and more, the conversion at its bound, and FSR and
// the stack restored in every case.
#include "compiler/tests/rtl_sim_harness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace lumex::rtltest {
namespace {

constexpr int bufferStart = 0xF0; // buffer cells 0F0h..0FFh in bank 1 (reached through FSR)
constexpr int bufferEnd = 0xFF;
constexpr uint8_t untouched = 0xEE;

class BlockRoutines : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!peersAvailable())
            GTEST_SKIP() << "gpasm or gpsim not installed";
    }

    static void clearBuffer(SimProgram &p)
    {
        for (int a = bufferStart; a <= bufferEnd; ++a)
            p.setCell(a, untouched);
    }

    // The buffer after the run, as bytes.
    static std::vector<uint8_t> buffer(const SimRun &run)
    {
        std::vector<uint8_t> bytes;
        for (int a = bufferStart; a <= bufferEnd; ++a)
            bytes.push_back(run.gpsim.reg(static_cast<uint32_t>(a)).value_or(0));
        return bytes;
    }
};

struct FillCase {
    int start;
    int count;
};

TEST_F(BlockRoutines, FillWritesExactlyCountBytes)
{
    LibraryUsage used;
    used.BLOCKFILL8 = true;
    const std::string library = libraryText(used, {});
    for (const FillCase c :
         {FillCase{0xF2, 0}, FillCase{0xF2, 1}, FillCase{0xF2, 8}, FillCase{0xF0, 16}}) {
        SCOPED_TRACE("fill " + std::to_string(c.count) + " at " + std::to_string(c.start));
        SimProgram p;
        clearBuffer(p);
        p.setCell(accBHi, c.start);
        p.setCell(accBLo, c.count);
        p.setCell(accCHi, 0x5A);
        p.call("_BLOCKFILL8");
        const SimRun run = runCases(p, library);
        ASSERT_TRUE(run.ok) << run.problem;
        std::vector<uint8_t> expected(16, untouched);
        for (int i = 0; i < c.count; ++i)
            expected[static_cast<std::size_t>(c.start - bufferStart + i)] = 0x5A;
        EXPECT_EQ(hexBytes(buffer(run)), hexBytes(expected));
    }
}

TEST_F(BlockRoutines, CopyMovesExactlyCountBytes)
{
    LibraryUsage used;
    used.BLOCKCOPY8 = true;
    const std::string library = libraryText(used, {});
    for (const int count : {0, 1, 6}) {
        SCOPED_TRACE("copy " + std::to_string(count));
        SimProgram p;
        clearBuffer(p);
        for (int i = 0; i < 6; ++i)
            p.setCell(bufferStart + i, 0x10 + i);
        p.setCell(accBLo, bufferStart);
        p.setCell(accBHi, bufferStart + 8);
        p.literal(count);
        p.call("_BLOCKCOPY8");
        const SimRun run = runCases(p, library);
        ASSERT_TRUE(run.ok) << run.problem;
        std::vector<uint8_t> expected(16, untouched);
        for (int i = 0; i < 6; ++i)
            expected[static_cast<std::size_t>(i)] = static_cast<uint8_t>(0x10 + i);
        for (int i = 0; i < count; ++i)
            expected[static_cast<std::size_t>(8 + i)] = static_cast<uint8_t>(0x10 + i);
        EXPECT_EQ(hexBytes(buffer(run)), hexBytes(expected));
    }
}

struct HexCase {
    int pointer;
    int value;
    std::vector<uint8_t> written; // the characters expected from the pointer on
    int advanced;                 // the pointer afterwards
};

// The last permitted address (bound) is 0F7h and 0F8h is the sentinel behind the string: a
// character goes to a cell only up to the bound, and the pointer advances with each one.
TEST_F(BlockRoutines, HexConversionStopsAtTheBound)
{
    LibraryUsage used;
    used.HexToStr8 = true;
    const std::string library = libraryText(used, {});
    constexpr int bound = 0xF7;
    // clang-format off
    const HexCase cases[] = {
        {0xF0, 0x3A, {'3', 'A'}, 0xF2},
        {0xF0, 0x00, {'0', '0'}, 0xF2},
        {0xF0, 0x9F, {'9', 'F'}, 0xF2},
        {0xF0, 0xFF, {'F', 'F'}, 0xF2},
        {0xF6, 0xC5, {'C', '5'}, 0xF8},
        {0xF7, 0xC5, {'C'}, 0xF8},
        {0xF8, 0xC5, {}, 0xF8},
    };
    // clang-format on
    for (const HexCase &c : cases) {
        SCOPED_TRACE("hex " + std::to_string(c.value) + " at " + std::to_string(c.pointer));
        SimProgram p;
        clearBuffer(p);
        p.setCell(accDLo, bound);
        p.setCell(accDHi, 0x77);
        p.push(c.pointer);
        p.push(c.value);
        p.call("_HexToStr8");
        p.line("movf _STACK, w");
        p.line("incf _STKPTR, f");
        p.storeW();
        p.line("movf _ACCDHI, w");
        p.storeW();
        const SimRun run = runCases(p, library);
        ASSERT_TRUE(run.ok) << run.problem;
        std::vector<uint8_t> expected(16, untouched);
        for (std::size_t i = 0; i < c.written.size(); ++i)
            expected[static_cast<std::size_t>(c.pointer - bufferStart) + i] = c.written[i];
        EXPECT_EQ(hexBytes(buffer(run)), hexBytes(expected));
        EXPECT_EQ(run.at(0), c.advanced);
        EXPECT_EQ(run.at(1), 0x77) << "_ACCDHI must survive the conversion";
    }
}

// The word conversion's sequence: the value pushed (low byte on top), the high byte converted
// first, the low byte kept in _ACCDHI meanwhile.
TEST_F(BlockRoutines, WordHexConversionWritesFourDigits)
{
    LibraryUsage used;
    used.HexToStr8 = true;
    SimProgram p;
    clearBuffer(p);
    p.setCell(accDLo, 0xF7);
    p.push(0xF0);
    p.push(0xBE);
    p.push(0xEF);
    p.line("movf _STACK, w");
    p.line("incf _STKPTR, f");
    p.line("movwf _ACCDHI");
    p.call("_HexToStr8");
    p.line("movf _ACCDHI, w");
    p.line("decf _STKPTR, f");
    p.line("movwf _STACK");
    p.call("_HexToStr8");
    p.line("movf _STACK, w");
    p.line("incf _STKPTR, f");
    p.storeW();
    const SimRun run = runCases(p, libraryText(used, {}));
    ASSERT_TRUE(run.ok) << run.problem;
    std::vector<uint8_t> expected(16, untouched);
    expected[0] = 'B';
    expected[1] = 'E';
    expected[2] = 'E';
    expected[3] = 'F';
    EXPECT_EQ(hexBytes(buffer(run)), hexBytes(expected));
    EXPECT_EQ(run.at(0), 0xF4);
}

} // namespace
} // namespace lumex::rtltest
