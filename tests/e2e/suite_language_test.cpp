// The suite's self-checking Pascal programs (tests/e2e/programs/), each compiled with Lumex32,
// assembled with Dravik32 and run in gpsim on a small and a large device. Every case of a
// program compares a result with its value at run time; the test reads the counters from the
// register dump and checks the run-time invariants of every run.
#include "tests/e2e/e2e_program.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace e2e;

struct SuiteProgram {
    const char *file;       // under tests/e2e/programs/
    int cases;              // checks the program makes, the control not counted
    bool smallDevices;      // fits the 1K devices with 36 data bytes (16C84, 16C71)
    const char *skipReason; // non-null: a known fault of an area still being written
};

// clang-format off
constexpr SuiteProgram Programs[] = {
    {"arith_byte.pas", 18, true, nullptr},
    {"arith_word.pas", 14, true, nullptr},
    {"arith_int.pas", 13, true, nullptr},
    {"control.pas", 10, true, nullptr},
    {"routines.pas", 8, true, nullptr},
    {"strings.pas", 16, false, nullptr},
    {"memory.pas", 12, false, nullptr},
};
// clang-format on

constexpr const char *SmallDevices[] = {"16C84", "16C71"};
constexpr const char *LargeDevices[] = {"16C74", "16C63"};

struct SuiteRun {
    SuiteProgram program;
    std::string device;
};

void PrintTo(const SuiteRun &r, std::ostream *os) { *os << r.program.file << " on " << r.device; }

class SuiteLanguage : public ::testing::TestWithParam<SuiteRun> {};

TEST_P(SuiteLanguage, ProgramChecksItselfOnTheChip)
{
    if (!toolsPresent())
        GTEST_SKIP() << "Lumex32, Dravik32 or gpsim missing";
    const SuiteRun &run = GetParam();
    if (run.program.skipReason)
        GTEST_SKIP() << run.program.skipReason;
    const std::string source =
        readSourceFile(std::string("tests/e2e/programs/") + run.program.file);
    ASSERT_FALSE(source.empty()) << run.program.file;
    const RunOutcome o = runPascal(onDevice(source, run.device), run.device);
    ASSERT_EQ(o.compileExit, 0) << o.errors.substr(0, 2000);
    EXPECT_EQ(o.errors, "");
    ASSERT_EQ(o.assembleExit, 0) << o.errors.substr(0, 2000);
    for (const std::string &failure : invariantFailures(o))
        ADD_FAILURE() << failure;
    expectSelfCheckPassed(o, run.program.cases);
}

std::vector<SuiteRun> allRuns()
{
    std::vector<SuiteRun> out;
    for (const SuiteProgram &p : Programs) {
        if (p.smallDevices)
            for (const char *d : SmallDevices)
                out.push_back({p, d});
        for (const char *d : LargeDevices)
            out.push_back({p, d});
    }
    return out;
}

std::string runName(const ::testing::TestParamInfo<SuiteRun> &info)
{
    std::string name = info.param.program.file;
    name = name.substr(0, name.find('.')) + "_" + info.param.device;
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Programs, SuiteLanguage, ::testing::ValuesIn(allRuns()), runName);

} // namespace
