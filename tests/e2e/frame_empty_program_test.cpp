// The program frame end to end: an empty program compiled by Lumex32 for the 16C84, 16C71
// and 16C74, assembled by Dravik32 (its code words equal gpasm's for the same text) and run
// in gpsim with every RAM cell set beforehand: it reaches the endless loop at $_MAINEX with
// the RAM cleared, FSR at _STKTOP+1 (empty stack) and bank 0 selected.
#include "tests/e2e/e2e_program.h"
#include "tests/support/gpasm_translation.h"
#include "tests/support/intel_hex.h"
#include "tests/support/kit_locations.h"
#include "tests/support/peer_tools.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

using namespace kit::test;
using e2e::equValue;
using e2e::runKitTool;
namespace fs = std::filesystem;

namespace {

struct DeviceCase {
    const char *device;
    int dataStart, dataEnd;
    int idataStart, idataEnd; // 0, 0 without a second RAM area
};

} // namespace

TEST(FrameEmptyProgram, RunsToMainExitWithClearedRam)
{
    if (!fs::exists(programPath("Lumex32")) || !fs::exists(programPath("Dravik32")))
        GTEST_SKIP() << "Lumex32 or Dravik32 not built";
    if (!toolOnPath("gpasm") || !toolOnPath("gpsim"))
        GTEST_SKIP() << "gpasm or gpsim missing";
    // clang-format off
    const DeviceCase cases[] = {
        {"16C84", 0x0C, 0x2F, 0, 0},
        {"16C71", 0x0C, 0x2F, 0, 0},
        {"16C74", 0x20, 0x7F, 0xA0, 0xFF},
    };
    // clang-format on
    TempDir home("kit-frame-home");
    for (const DeviceCase &c : cases) {
        SCOPED_TRACE(c.device);
        TempDir dir("kit-frame");
        dir.write("empty.pas", std::string("PROGRAM Empty;\r\nDEVICE = ") + c.device +
                                   ";\r\nDEFINE PROCCLOCK = 4000000;\r\n"
                                   "IMPLEMENTATION\r\nBEGIN\r\nEND Empty.\r\n");
        const ProgramResult compiled = runKitTool("Lumex32", {"empty.pas", "-R"}, dir, home);
        ASSERT_EQ(compiled.exitCode, 0) << dir.read("empty.err") << compiled.err;
        EXPECT_EQ(dir.read("empty.err"), "");
        const std::string assembly = dir.read("empty.ASM");
        ASSERT_NE(assembly.find("\r\n            END\r\n"), std::string::npos);

        const ProgramResult assembled = runKitTool("Dravik32", {"empty", "-H", "-R"}, dir, home);
        ASSERT_EQ(assembled.exitCode, 0) << dir.read("empty.err") << assembled.err;
        const HexDecode hex = decodeIntelHex(dir.read("empty.HEX"));
        ASSERT_TRUE(hex.ok());
        const auto words = wordsBelow(wordsFromBytes(hex.bytes), 0x2000);

        GpasmOptions gpasmOptions;
        gpasmOptions.processor = c.device;
        const GpasmResult gpasm = runGpasm(dravikToGpasm(assembly), gpasmOptions);
        ASSERT_TRUE(gpasm.ok) << gpasm.messages;
        EXPECT_EQ(describeWordDifferences(wordsBelow(gpasm.words, 0x2000), words), "");

        // The endless loop at $_MAINEX is the program's one "goto $".
        int64_t mainExit = -1;
        for (const auto &[address, word] : words) {
            if (word == (0x2800 | (address & 0x7FF))) {
                mainExit = address;
                break;
            }
        }
        ASSERT_GE(mainExit, 0);

        GpsimOptions simOptions;
        simOptions.processor = std::string("p") + c.device;
        for (char &ch : simOptions.processor)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        simOptions.cycles = 5000;
        std::vector<int> cells;
        for (int a = c.dataStart; a <= c.dataEnd; ++a)
            cells.push_back(a);
        for (int a = c.idataStart; c.idataEnd != 0 && a <= c.idataEnd; ++a)
            cells.push_back(a);
        for (int a : cells)
            simOptions.beforeRun.push_back("reg(" + std::to_string(a) + ")=0x5A");
        const GpsimResult ran = runGpsim(dir.file("empty.HEX"), simOptions);
        ASSERT_TRUE(ran.ok) << ran.output;
        EXPECT_EQ(ran.pc, static_cast<uint32_t>(mainExit));
        for (int a : cells)
            EXPECT_EQ(ran.reg(a), 0) << "cell " << a;
        const int stackTop = equValue(assembly, "_STKTOP");
        ASSERT_GT(stackTop, 0);
        EXPECT_EQ(ran.reg(4), stackTop + 1);
        EXPECT_EQ(ran.reg(3).value_or(0xFF) & 0x20, 0);
    }
}
