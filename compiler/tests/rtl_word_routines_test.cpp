// The word operators of the run-time library run in gpsim against a reference model: the
// logic operators, addition and negation, the signed comparison near the limits, signed and
// unsigned multiplication and division (every sign combination, division by zero), and every
// shift and rotate count.
#include "compiler/tests/rtl_sim_harness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lumex::rtltest {
namespace {

// Each test builds a table of SimCase entries, pairing code that calls the library routine with
// bytes worked out by a small C++ model, and hands it to runTable, which packs the cases into
// gpsim programs and compares the result cells. Both sides must agree on layout: the store step
// writes its cells in the same order in which the model lists its bytes, low byte first. The
// values gather around 0, the byte border and the signed limits, with 7, 2 and their negatives
// FFF9h and FFFEh for the sign rules of division.
constexpr uint16_t wordValues[] = {0x0000, 0x0001, 0x0002, 0x0007, 0x00FF, 0x0100, 0x1234, 0x7530,
                                   0x7FFF, 0x8000, 0x8001, 0x8AD0, 0xFFF9, 0xFFFE, 0xFFFF};

// Low byte first, the order in which SimProgram::storeWord fills the result cells. Bits above 15
// are dropped and negative values come out in two's complement: -7 gives F9 FF.
std::vector<uint8_t> wordBytes(int value)
{
    return {static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>((value >> 8) & 0xFF)};
}

std::string hex16(uint16_t v)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string s = "0000";
    // Fills from the last digit backwards, taking the low four bits each time, so leading zeros
    // stay in place.
    for (int i = 3; i >= 0; --i, v >>= 4)
        s[static_cast<std::size_t>(i)] = digits[v & 15];
    return s;
}

// Left operand pushed high then low, right high pushed, right low in W: the layout of every
// binary word operator.
void pushOperands(SimProgram &p, uint16_t a, uint16_t b)
{
    p.push(a >> 8);
    p.push(a & 0xFF);
    p.push(b >> 8);
    // Loaded last because every push passes its byte through W and would overwrite it.
    p.literal(b & 0xFF);
}

using Model = std::function<std::vector<uint8_t>(uint16_t, uint16_t)>;

// Makes one case for each ordered pair of the 15 values, 225 in all. The routines in calls run one
// after another on the same stack and W, so each has to leave its result where the next expects an
// operand. A sign of 1 sets the _SIGN flag, 0 clears it, and -1 leaves it alone for routines where
// it plays no part.
std::vector<SimCase> binaryCases(const std::string &name, const std::vector<std::string> &calls,
                                 Model model, const std::function<void(SimProgram &)> &store,
                                 int sign = -1)
{
    std::vector<SimCase> cases;
    for (uint16_t a : wordValues) {
        for (uint16_t b : wordValues) {
            SimCase c;
            c.label = name + " " + hex16(a) + ", " + hex16(b);
            // Captures by value, because runTable calls this long after the loop variables and the
            // reference parameters are gone.
            c.emit = [=](SimProgram &p) {
                // Set again in every case, since many cases share one program and the flag keeps
                // its last state.
                if (sign >= 0)
                    p.setSigned(sign == 1);
                pushOperands(p, a, b);
                for (const std::string &routine : calls)
                    p.call(routine);
                store(p);
            };
            c.expected = model(a, b);
            cases.push_back(c);
        }
    }
    return cases;
}

// Drops the returned index; runTable finds each case's cells from the result count before the case
// was emitted.
void storeWord(SimProgram &p) { p.storeWord(); }

class WordRoutines : public ::testing::Test {
protected:
    // A skip raised in SetUp also keeps the test body from running, so the tests need no check of
    // their own.
    void SetUp() override
    {
        if (!peersAvailable())
            GTEST_SKIP() << "gpasm or gpsim not installed";
    }
};

TEST_F(WordRoutines, LogicOperators)
{
    LibraryUsage used;
    used.AND16 = used.OR16 = used.XOR16 = true;
    std::vector<SimCase> cases;
    for (const auto &[routine, op] :
         std::vector<std::pair<std::string, int>>{{"_AND16", 0}, {"_OR16", 1}, {"_XOR16", 2}}) {
        // A plain copy, because C++17 does not let a lambda capture a structured binding.
        const int kind = op;
        const std::vector<SimCase> more = binaryCases(
            routine, {routine},
            [kind](uint16_t a, uint16_t b) {
                return wordBytes(kind == 0 ? (a & b) : kind == 1 ? (a | b) : (a ^ b));
            },
            storeWord);
        cases.insert(cases.end(), more.begin(), more.end());
    }
    // 675 cases at two cells each: the 104 result cells hold 52 cases, so this takes 13 simulator
    // runs.
    runTable(cases, used);
}

// Addition, and subtraction as the expression code forms it: negate the right operand, add.
TEST_F(WordRoutines, AddAndSubtract)
{
    LibraryUsage used;
    used.ADD16 = used.NEG16 = true;
    // The sum is formed in int and the carry out of bit 15 is cut off: FFFFh + 1 gives 00 00.
    std::vector<SimCase> cases = binaryCases(
        "add", {"_ADD16"}, [](uint16_t a, uint16_t b) { return wordBytes(a + b); }, storeWord);
    // _NEG16 works on the operand on top, high byte on the stack and low byte in W, and _ADD16
    // then takes it from there. 0 - 1 gives FF FF.
    const std::vector<SimCase> sub = binaryCases(
        "sub", {"_NEG16", "_ADD16"}, [](uint16_t a, uint16_t b) { return wordBytes(a - b); },
        storeWord);
    cases.insert(cases.end(), sub.begin(), sub.end());
    runTable(cases, used);
}

// The signed comparison: _NEG16, _ADD16, _COMP16 leave Z (equal) and C (left >= right).
TEST_F(WordRoutines, SignedComparisonHoldsNearTheLimits)
{
    LibraryUsage used;
    used.ADD16 = used.NEG16 = used.COMP16 = true;
    runTable(binaryCases(
                 "comp", {"_NEG16", "_ADD16", "_COMP16"},
                 [](uint16_t a, uint16_t b) -> std::vector<uint8_t> {
                     // Both words are read as signed before comparing. 7530h against 8AD0h is
                     // 30000 against -30000: the difference of 60000 does not fit a signed word,
                     // yet C must still be set.
                     const int sa = static_cast<int16_t>(a);
                     const int sb = static_cast<int16_t>(b);
                     const int z = sa == sb ? 4 : 0;
                     const int c = sa >= sb ? 1 : 0;
                     // Laid out as storeStatus leaves it, Z in bit 2 and C in bit 0: 5 for equal,
                     // 1 for greater, 0 for less.
                     return {static_cast<uint8_t>(z | c)};
                 },
                 [](SimProgram &p) { p.storeStatus(); }),
             used);
}

TEST_F(WordRoutines, MultiplySignedAndUnsigned)
{
    LibraryUsage used;
    used.MUL16 = true;
    // One model serves both signs because the low 16 bits of the product are the same: FFFFh * 2
    // ends in FFFEh, which is also -1 * 2. The cast avoids overflow, as two uint16_t operands
    // would otherwise multiply as int.
    auto model = [](uint16_t a, uint16_t b) { return wordBytes(static_cast<uint32_t>(a) * b); };
    std::vector<SimCase> cases = binaryCases("mul", {"_MUL16"}, model, storeWord, 0);
    const std::vector<SimCase> signedCases =
        binaryCases("mul signed", {"_MUL16"}, model, storeWord, 1);
    cases.insert(cases.end(), signedCases.begin(), signedCases.end());
    runTable(cases, used);
}

// The quotient comes first because its low byte is still in W, and the later loads would destroy
// it. The remainder is read from _ACCCHI and _ACCCLO, so nothing may touch those cells between the
// division and this step. Uses four cells per case.
void storeQuotientAndRemainder(SimProgram &p)
{
    p.storeWord();
    p.line("movf _ACCCLO, w");
    p.storeW();
    p.line("movf _ACCCHI, w");
    p.storeW();
}

// Unsigned: a divisor of 0 gives the quotient 0FFFFh and the dividend as remainder.
TEST_F(WordRoutines, DivideUnsigned)
{
    LibraryUsage used;
    used.DIV16 = true;
    runTable(binaryCases(
                 "div", {"_DIV16"},
                 [](uint16_t a, uint16_t b) {
                     // The test for 0 also keeps the model itself from dividing by zero. For 1234h
                     // / 0100h the expected bytes are 12 00 34 00.
                     std::vector<uint8_t> r = wordBytes(b == 0 ? 0xFFFF : a / b);
                     const std::vector<uint8_t> m = wordBytes(b == 0 ? a : a % b);
                     r.insert(r.end(), m.begin(), m.end());
                     return r;
                 },
                 storeQuotientAndRemainder, 0),
             used);
}

// Signed: the quotient truncates towards zero and the remainder takes the dividend's sign
// (7 MOD -2 = 1, -7 MOD 2 = -1), so that DIV and MOD agree with constant folding. A divisor of
// 0 divides the magnitude (quotient 0FFFFh) and gives the dividend's sign to both results.
TEST_F(WordRoutines, DivideSignedEverySignCombination)
{
    LibraryUsage used;
    used.DIV16 = true;
    runTable(binaryCases(
                 "div signed", {"_DIV16"},
                 [](uint16_t a, uint16_t b) {
                     const int sa = static_cast<int16_t>(a);
                     const int sb = static_cast<int16_t>(b);
                     int q;
                     int m;
                     if (sb == 0) {
                         // The magnitude quotient FFFFh with the dividend's sign: a negative
                         // dividend turns it into 0001h, otherwise it stays FFFFh, written here as
                         // -1.
                         q = sa < 0 ? 1 : -1;
                         m = sa;
                     } else {
                         // Computed in int, so -32768 / -1 gives 32768 without overflow and is
                         // stored as 8000h.
                         q = sa / sb;
                         m = sa % sb;
                     }
                     std::vector<uint8_t> r = wordBytes(q);
                     const std::vector<uint8_t> mb = wordBytes(m);
                     r.insert(r.end(), mb.begin(), mb.end());
                     return r;
                 },
                 storeQuotientAndRemainder, 1),
             used);
}

// Shifts and rotations: the value pushed high then low, the count in W.
std::vector<SimCase> countCases(const std::string &routine, int maxCount,
                                std::function<uint16_t(uint16_t, int)> model)
{
    std::vector<SimCase> cases;
    for (uint16_t v : {uint16_t(0x0001), uint16_t(0x8000), uint16_t(0x1234), uint16_t(0xA5C3),
                       uint16_t(0xFFFF)}) {
        // Runs two steps past maxCount: the first tries maxCount + 1, where the count has wrapped
        // to 1, and the last is replaced by 0FFh, the largest count a byte can hold.
        for (int count = 0; count <= maxCount + 2; ++count) {
            const int c = count == maxCount + 2 ? 0xFF : count;
            SimCase sc;
            sc.label = routine + " " + hex16(v) + " by " + std::to_string(c);
            sc.emit = [=](SimProgram &p) {
                p.push(v >> 8);
                p.push(v & 0xFF);
                p.literal(c);
                p.call(routine);
                p.storeWord();
            };
            sc.expected = wordBytes(model(v, c));
            cases.push_back(sc);
        }
    }
    return cases;
}

TEST_F(WordRoutines, ShiftsUseTheCountModuloThirtyTwo)
{
    LibraryUsage used;
    used.SHL16 = used.SHR16 = true;
    // Counts of 16 to 31 push every bit out, while 32 wraps to 0 and leaves the value unchanged;
    // 33 shifts by 1 and 0FFh by 31.
    std::vector<SimCase> cases = countCases("_SHL16", 32, [](uint16_t v, int c) {
        const int n = c & 31;
        return static_cast<uint16_t>(n >= 16 ? 0 : v << n);
    });
    // Zeros enter from the left whatever the top bit is: 8000h by 1 gives 4000h.
    const std::vector<SimCase> right = countCases("_SHR16", 32, [](uint16_t v, int c) {
        const int n = c & 31;
        return static_cast<uint16_t>(n >= 16 ? 0 : v >> n);
    });
    cases.insert(cases.end(), right.begin(), right.end());
    runTable(cases, used);
}

TEST_F(WordRoutines, RotationsUseTheCountModuloSixteen)
{
    LibraryUsage used;
    used.ROL16 = used.ROR16 = true;
    // The second mask matters for a count of 0, where 16 - n would be 16; it becomes 0 and the
    // value is combined with itself. A5C3h by 4 gives 5C3Ah.
    std::vector<SimCase> cases = countCases("_ROL16", 16, [](uint16_t v, int c) {
        const int n = c & 15;
        return static_cast<uint16_t>((v << n) | (v >> ((16 - n) & 15)));
    });
    // Mirror image of the left rotation: 1234h by 4 gives 4123h, and a count of 17 acts like 1.
    const std::vector<SimCase> right = countCases("_ROR16", 16, [](uint16_t v, int c) {
        const int n = c & 15;
        return static_cast<uint16_t>((v >> n) | (v << ((16 - n) & 15)));
    });
    cases.insert(cases.end(), right.begin(), right.end());
    runTable(cases, used);
}

} // namespace
} // namespace lumex::rtltest
