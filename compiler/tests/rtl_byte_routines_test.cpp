// The byte operators of the run-time library run in gpsim against a reference model: every
// rotate and shift count, multiplication and division over edge values, division by zero.
#include "compiler/tests/rtl_sim_harness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lumex::rtltest {
namespace {

// Zero, one, both sides of the 7Fh/80h step, the top values and a mixed bit pattern. As left
// operands they are combined with every right operand.
constexpr uint8_t byteValues[] = {0x00, 0x01, 0x02, 0x07, 0x10, 0x7F, 0x80, 0x81, 0xA5, 0xFE, 0xFF};

// Left operand pushed, right operand in W, the routine called, W stored; `extra` stores more.
std::vector<SimCase> binaryCases(const std::string &routine, const std::vector<int> &rights,
                                 std::function<std::vector<uint8_t>(uint8_t, uint8_t)> model,
                                 const std::function<void(SimProgram &)> &extra = {})
{
    std::vector<SimCase> cases;
    for (uint8_t a : byteValues) {
        for (int b : rights) {
            const uint8_t right = static_cast<uint8_t>(b);
            SimCase c;
            c.label = routine + " " + std::to_string(a) + ", " + std::to_string(right);
            // Captures by value because the function object is stored in the case and called after
            // this function has returned; references to a, right or extra would be dangling by
            // then.
            c.emit = [=](SimProgram &p) {
                p.push(a);
                p.literal(right);
                p.call(routine);
                // W is stored before extra runs, since extra may load W anew. The order of the
                // stores is the order of the bytes in the model's result.
                p.storeW();
                if (extra)
                    extra(p);
            };
            c.expected = model(a, right);
            cases.push_back(c);
        }
    }
    return cases;
}

std::vector<int> allCounts(int upTo)
{
    // Counts 0 to upTo inclusive, then two large ones that show the masking: 80h is 0 both modulo
    // 8 and modulo 16, and FFh is 7 or 15.
    std::vector<int> counts;
    for (int i = 0; i <= upTo; ++i)
        counts.push_back(i);
    counts.push_back(0x80);
    counts.push_back(0xFF);
    return counts;
}

std::vector<int> edgeValues()
{
    return std::vector<int>(std::begin(byteValues), std::end(byteValues));
}

class ByteRoutines : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so a machine without the tools
        // reports skipped tests and not failures.
        if (!peersAvailable())
            GTEST_SKIP() << "gpasm or gpsim not installed";
    }
};

TEST_F(ByteRoutines, RotationsUseTheCountModuloEight)
{
    LibraryUsage used;
    used.ROR8 = used.ROL8 = true;
    auto ror = [](uint8_t a, uint8_t c) -> std::vector<uint8_t> {
        // Reference for the rotate: 81h with count 9 gives n = 1, and 40h | 4080h cut to a byte is
        // C0h. For n = 0 both shift counts are 0 and the value stays as it is.
        const int n = c & 7;
        return {static_cast<uint8_t>((a >> n) | (a << ((8 - n) & 7)))};
    };
    auto rol = [](uint8_t a, uint8_t c) -> std::vector<uint8_t> {
        // The mirror image: 81h with n = 1 gives 102h | 1 = 103h, cut to 03h.
        const int n = c & 7;
        return {static_cast<uint8_t>((a << n) | (a >> ((8 - n) & 7)))};
    };
    std::vector<SimCase> cases = binaryCases("_ROR8", allCounts(9), ror);
    const std::vector<SimCase> left = binaryCases("_ROL8", allCounts(9), rol);
    // Both routines go into one table and one run, which is why both usage flags are set above.
    cases.insert(cases.end(), left.begin(), left.end());
    runTable(cases, used);
}

TEST_F(ByteRoutines, ShiftsUseTheCountModuloSixteen)
{
    LibraryUsage used;
    used.SHL8 = used.SHR8 = true;
    auto shl = [](uint8_t a, uint8_t c) -> std::vector<uint8_t> {
        // Only the low four bits count: 8 to 15 clear the byte, while 16 acts as 0 and returns the
        // operand unchanged. The counts therefore go up to 17, past the point where the pattern
        // starts again.
        const int n = c & 15;
        return {static_cast<uint8_t>(n >= 8 ? 0 : a << n)};
    };
    auto shr = [](uint8_t a, uint8_t c) -> std::vector<uint8_t> {
        const int n = c & 15;
        return {static_cast<uint8_t>(n >= 8 ? 0 : a >> n)};
    };
    std::vector<SimCase> cases = binaryCases("_SHL8", allCounts(17), shl);
    const std::vector<SimCase> right = binaryCases("_SHR8", allCounts(17), shr);
    cases.insert(cases.end(), right.begin(), right.end());
    runTable(cases, used);
}

TEST_F(ByteRoutines, MultiplyGivesTheLowByte)
{
    LibraryUsage used;
    used.MUL8 = true;
    // The product is cut to a byte: FFh * FFh = FE01h gives 01h.
    runTable(binaryCases("_MUL8", edgeValues(),
                         [](uint8_t a, uint8_t b) -> std::vector<uint8_t> {
                             return {static_cast<uint8_t>(a * b)};
                         }),
             used);
}

// Quotient in W, remainder in _ACCAHI; a divisor of 0 gives 0FFh and the dividend.
TEST_F(ByteRoutines, DivideGivesQuotientAndRemainder)
{
    LibraryUsage used;
    used.DIV8 = true;
    std::vector<int> divisors = edgeValues();
    // Divisors away from the edge values, with a quotient and remainder that are both nonzero for
    // many operands: 255 / 10 is 25, remainder 5.
    divisors.push_back(3);
    divisors.push_back(10);
    divisors.push_back(100);
    runTable(binaryCases(
                 "_DIV8", divisors,
                 [](uint8_t a, uint8_t b) -> std::vector<uint8_t> {
                     // Handled apart because a division by zero is undefined in C++ too; the model
                     // has to state the library's result itself.
                     if (b == 0)
                         return {0xFF, a};
                     return {static_cast<uint8_t>(a / b), static_cast<uint8_t>(a % b)};
                 },
                 [](SimProgram &p) {
                     // Fetches the remainder only after the quotient in W has been stored, so it
                     // becomes the second byte, matching the model's order.
                     p.line("movf _ACCAHI, w");
                     p.storeW();
                 }),
             used);
}

} // namespace
} // namespace lumex::rtltest
