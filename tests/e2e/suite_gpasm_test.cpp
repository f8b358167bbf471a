// Dravik32 against gpasm on what Lumex32 writes: every program of the suite, and the largest
// paging program, compiled once; gpasm assembles the same assembly text (in its notation) and
// both images must hold the same code words.
#include "tests/e2e/e2e_program.h"
#include "tests/support/gpasm_translation.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace e2e;

// Turns each AssemblyCase into one test that builds a program once and has a second assembler
// check the result. runPascal yields both the assembly text and Dravik32's words; the text then
// goes through dravikToGpasm into runGpasm. As both images come from one compilation, a difference
// points to an assembler or the translation. The ASSERT steps end the test before the comparison
// when a stage fails.
struct AssemblyCase {
    const char *file;
    const char *device;
};

class SuiteGpasm : public ::testing::TestWithParam<AssemblyCase> {};

TEST_P(SuiteGpasm, DravikWordsEqualGpasmWords)
{
    if (!toolsPresent() || !toolOnPath("gpasm"))
        GTEST_SKIP() << "Lumex32, Dravik32, gpsim or gpasm missing";
    const AssemblyCase &c = GetParam();
    const std::string source = readSourceFile(std::string("tests/e2e/programs/") + c.file);
    ASSERT_FALSE(source.empty());
    // 1000 cycles are enough, since only the assembly text and the words are used, not the run's
    // results.
    const RunOutcome o = runPascal(onDevice(source, c.device), c.device, 1000);
    ASSERT_TRUE(o.built()) << o.errors.substr(0, 2000);
    GpasmOptions options;
    options.processor = std::string("p") + c.device;
    const GpasmResult gpasm = runGpasm(dravikToGpasm(o.assembly), options);
    ASSERT_TRUE(gpasm.ok) << gpasm.messages.substr(0, 2000);
    // Both images are cut at the same address, so words from 0x2000 up are not compared.
    const auto ours = wordsBelow(o.words, 0x2000);
    const auto theirs = wordsBelow(gpasm.words, 0x2000);
    // Comparing the description instead of a flag makes a failure print the differing words.
    EXPECT_EQ(describeWordDifferences(theirs, ours), "");
}

void PrintTo(const AssemblyCase &c, std::ostream *os) { *os << c.file << " on " << c.device; }

INSTANTIATE_TEST_SUITE_P(
    Programs, SuiteGpasm,
    ::testing::Values(AssemblyCase{"arith_byte.pas", "16C84"},
                      AssemblyCase{"arith_int.pas", "16C71"}, AssemblyCase{"control.pas", "16C84"},
                      AssemblyCase{"routines.pas", "16C74"}, AssemblyCase{"strings.pas", "16C74"},
                      AssemblyCase{"memory.pas", "16C63"}, AssemblyCase{"interrupts.pas", "16C74"}),
    [](const ::testing::TestParamInfo<AssemblyCase> &info) {
        // GoogleTest allows no dot in a parameter name: arith_byte.pas on 16C84 becomes
        // arith_byte_pas_16C84.
        std::string name = std::string(info.param.file) + "_" + info.param.device;
        for (char &ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

} // namespace
