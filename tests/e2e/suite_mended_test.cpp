// Faults of generated code that the suite found and that were mended, each with the program
// that showed it.
#include "tests/e2e/e2e_program.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace e2e;

std::string stringAt(const RunOutcome &o, const std::string &name)
{
    const int length = o.value(name);
    std::string text;
    for (int i = 1; i <= length; ++i)
        text += static_cast<char>(*o.sim.reg(static_cast<uint32_t>(o.symbol(name) + i)));
    return text;
}

// The compiler writes an apostrophe as ''' (in a string table's RETLW and in the MOVLW of a
// one-character literal); Dravik32 used to reject it with "parameter error".
TEST(SuiteMended, ApostropheInStringsAssemblesAndRuns)
{
    if (!toolsPresent())
        GTEST_SKIP() << "Lumex32, Dravik32 or gpsim missing";
    const RunOutcome o = runPascal(
        "PROGRAM Quote;\r\nDEVICE = 16C84;\r\nDEFINE PROCCLOCK = 4000000;\r\nIMPLEMENTATION\r\n"
        "VAR u: STRING[6];\r\n    guard: byte;\r\n    v: STRING[4];\r\n    c: char;\r\n"
        "BEGIN\r\n  guard := $A5;\r\n  u := 'it' + #39 + 's!';\r\n  v := 'a';\r\n"
        "  v := v + #39;\r\n  v := v + #13;\r\n  c := #39;\r\nEND Quote.\r\n",
        "16C84");
    ASSERT_TRUE(o.built()) << o.errors;
    for (const std::string &failure : invariantFailures(o))
        ADD_FAILURE() << failure;
    EXPECT_EQ(stringAt(o, "U"), "it's!");
    EXPECT_EQ(stringAt(o, "V"), "a'\r");
    EXPECT_EQ(o.value("C"), '\'');
}

} // namespace
