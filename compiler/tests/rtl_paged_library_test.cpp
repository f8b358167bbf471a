// The library across the 2K page boundary of a 4K device: placed so that routines straddle
// word 2048 or are moved behind it, every routine still computes its result (the page lines
// inside the routines select the right page for their jumps and calls).
#include "compiler/tests/rtl_sim_harness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace lumex::rtltest {
namespace {

// Builds a table of small stack-machine programs, each with the bytes it must produce, and replays
// the whole table in the simulator with the library placed at successive start addresses. The two
// case builders fix the calling pattern: operands are pushed high byte first, except for the last
// byte, which travels in W. Expected words are listed low byte first, the order in which results
// are stored. Routines that leave their result elsewhere get handwritten programs. The usage flags
// must request the operators that the table calls.
std::vector<uint8_t> word(int v)
{
    return {static_cast<uint8_t>(v & 0xFF), static_cast<uint8_t>((v >> 8) & 0xFF)};
}

SimCase byteCase(const std::string &routine, int a, int b, std::vector<uint8_t> expected)
{
    // The program runs only after this function has returned, so the lambda captures its operands
    // by value.
    return {routine,
            [=](SimProgram &p) {
                p.push(a);
                p.literal(b);
                p.call(routine);
                p.storeW();
            },
            expected};
}

SimCase wordCase(const std::string &name, const std::vector<std::string> &calls, int a, int b,
                 bool isSigned, std::vector<uint8_t> expected, bool status = false)
{
    return {name,
            [=](SimProgram &p) {
                p.setSigned(isSigned);
                p.push(a >> 8);
                p.push(a & 0xFF);
                p.push(b >> 8);
                p.literal(b & 0xFF);
                // Calls run back to back, so each routine works on what the previous one left:
                // _NEG16 then _ADD16 turns 1000h and 1 into 0FFFh.
                for (const std::string &routine : calls)
                    p.call(routine);
                // A comparison delivers its answer in the status flags, not as a word.
                if (status)
                    p.storeStatus();
                else
                    p.storeWord();
            },
            expected};
}

std::vector<SimCase> casesOfEveryRoutine()
{
    // 81h has both end bits set, which separates rotates from shifts: right by 3 gives 30h rotated
    // but 10h shifted. The _COMP16 operands differ by 60000, beyond the signed 16-bit range.
    std::vector<SimCase> cases = {
        byteCase("_ROR8", 0x81, 3, {0x30}),
        byteCase("_ROL8", 0x81, 3, {0x0C}),
        byteCase("_SHL8", 0x81, 3, {0x08}),
        byteCase("_SHR8", 0x81, 3, {0x10}),
        byteCase("_MUL8", 13, 17, {221}),
        byteCase("_DIV8", 200, 7, {28}),
        wordCase("_AND16", {"_AND16"}, 0x1234, 0x0FF0, false, word(0x0230)),
        wordCase("_OR16", {"_OR16"}, 0x1234, 0x0FF0, false, word(0x1FF4)),
        wordCase("_XOR16", {"_XOR16"}, 0x1234, 0x0FF0, false, word(0x1DC4)),
        wordCase("_ADD16", {"_ADD16"}, 0x12FF, 0x0001, false, word(0x1300)),
        wordCase("sub", {"_NEG16", "_ADD16"}, 0x1000, 0x0001, false, word(0x0FFF)),
        wordCase("_COMP16", {"_NEG16", "_ADD16", "_COMP16"}, 30000, -30000, true, {0x01}, true),
        wordCase("_MUL16", {"_MUL16"}, -300, 7, true, word(-2100)),
        wordCase("_DIV16", {"_DIV16"}, -7000, 3, true, word(-2333)),
    };
    // -7000 = 3 * -2333 - 1, so the remainder takes the dividend's sign and is read from _ACCC,
    // low byte first.
    cases.push_back({"MOD",
                     [](SimProgram &p) {
                         p.setSigned(true);
                         p.push(0xE4); // -7000 = 0E4A8h
                         p.push(0xA8);
                         p.push(0);
                         p.literal(3);
                         p.call("_DIV16");
                         p.line("movf _STACK, w");
                         // Drops the quotient byte still on the stack, which grows downwards.
                         p.line("incf _STKPTR, f");
                         p.line("movf _ACCCLO, w");
                         p.storeW();
                         p.line("movf _ACCCHI, w");
                         p.storeW();
                     },
                     word(-1)});
    for (const auto &[routine, expected] : std::vector<std::pair<std::string, int>>{
             {"_SHR16", 0x0246}, {"_SHL16", 0x2340}, {"_ROL16", 0x2341}, {"_ROR16", 0x4123}}) {
        // Before C++20 a lambda cannot capture a structured binding, hence the plain copy.
        const std::string r = routine;
        const int e = expected;
        cases.push_back({r,
                         [r](SimProgram &p) {
                             p.push(0x12);
                             p.push(0x34);
                             p.literal(r == "_SHR16" ? 3 : 4);
                             p.call(r);
                             p.storeWord();
                         },
                         word(e)});
    }
    cases.push_back({"MDELAY",
                     [](SimProgram &p) {
                         p.push(0);
                         p.push(2);
                         p.call("MDELAY");
                         // Loaded only after the delay returns, so the stored 1 shows that control
                         // came back.
                         p.literal(1);
                         p.storeW();
                     },
                     {1}});
    cases.push_back({"_HexToStr8",
                     [](SimProgram &p) {
                         p.setCell(accDLo, 0xFF);
                         p.push(0xF0);
                         p.push(0xA7);
                         p.call("_HexToStr8");
                         p.line("incf _STKPTR, f");
                         p.line("movf 0F0h & 7Fh, w");
                         // Direct addresses hold seven bits; cell 0F0h is reached as 70h with bank
                         // 1 selected. It must hold the high digit of A7h.
                         p.line("bsf 3, 5");
                         p.line("movf 70h, w");
                         p.line("bcf 3, 5");
                         p.storeW();
                     },
                     {'A'}});
    return cases;
}

// MDELAY needs no flag here.
LibraryUsage everyOperator()
{
    LibraryUsage u;
    u.ROR8 = u.ROL8 = u.SHL8 = u.SHR8 = u.MUL8 = u.DIV8 = true;
    u.AND16 = u.OR16 = u.XOR16 = u.ADD16 = u.NEG16 = u.COMP16 = true;
    u.MUL16 = u.DIV16 = u.SHR16 = u.SHL16 = u.ROL16 = u.ROR16 = true;
    u.BLOCKFILL8 = u.BLOCKCOPY8 = u.HexToStr8 = true;
    return u;
}

TEST(PagedLibrary, RoutinesWorkAcrossTheBoundary)
{
    if (!peersAvailable())
        GTEST_SKIP() << "gpasm or gpsim not installed";
    const std::vector<SimCase> cases = casesOfEveryRoutine();
    // Thirty starts, the last at 2047, the final word of the first page; steps of 3 move the
    // boundary to different instructions.
    for (int start = 1960; start <= 2047; start += 3) {
        SCOPED_TRACE("library at " + std::to_string(start));
        runTable(cases, everyOperator(), {}, 3000000, start);
    }
}

} // namespace
} // namespace lumex::rtltest
