// A failed compile never becomes a HEX: Lumex32 exits with 1, and the assembly text it leaves
// ends with an ERROR line that Dravik32 refuses, so the chain run as make or a script runs it
// (compile, then assemble whatever is there) stops with a message that names the compile.
#include "tests/e2e/e2e_program.h"

#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace e2e;
using kit::splitTextLines;

int count(const std::vector<std::string> &all, const std::string &part)
{
    int n = 0;
    for (const std::string &line : all)
        n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
}

// 30 functions of six word multiplications: far more code than the 16C74's 4K words.
std::string tooLargeFor16C74()
{
    std::string text = "PROGRAM Big;\r\nDEVICE = 16C74;\r\nDEFINE PROCCLOCK = 4000000;\r\n"
                       "IMPLEMENTATION\r\nVAR acc: word; x: byte;\r\n";
    for (int i = 0; i < 30; ++i) {
        text += "FUNCTION F" + std::to_string(i) + "(n: byte): byte;\r\nBEGIN\r\n";
        for (int j = 0; j < 6; ++j)
            text += "  acc := acc + WORD(x) * n;\r\n";
        text += "  RETURN(0);\r\nEND;\r\n";
    }
    text += "BEGIN\r\n";
    for (int i = 0; i < 30; ++i)
        text += "  x := F" + std::to_string(i) + "(x);\r\n";
    return text + "END Big.\r\n";
}

struct Chain {
    TempDir dir{"kit-failed-build"};
    TempDir home{"kit-failed-build-home"};
    ProgramResult compiled;
    std::string compileErrors;
    std::string report;
    ProgramResult assembled;
    std::string assembleErrors;

    explicit Chain(const std::string &source)
    {
        dir.write("prog.pas", source);
        compiled = runKitTool("Lumex32", {"prog.pas", "-R"}, dir, home);
        compileErrors = dir.read("prog.err");
        report = dir.read("prog.Rept");
        assembled = runKitTool("Dravik32", {"prog", "-H", "-R"}, dir, home);
        assembleErrors = dir.read("prog.err");
    }
};

class FailedBuild : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(programPath("Lumex32")) ||
            !std::filesystem::exists(programPath("Dravik32")))
            GTEST_SKIP() << "Lumex32 or Dravik32 not built";
    }
};

} // namespace

// The warnings stay as they are, one per word beyond the device and the end banner's; the run
// fails, the report counts the overflow as an error, and the text assembles into no HEX.
TEST_F(FailedBuild, ProgramLargerThanTheDeviceFails)
{
    const Chain c(tooLargeFor16C74());
    EXPECT_EQ(c.compiled.exitCode, 1) << c.compiled.err;
    const std::vector<std::string> warnings = splitTextLines(c.compileErrors);
    EXPECT_EQ(count(warnings, ": Error: "), 0);
    EXPECT_GT(count(warnings, ": Warning: end of processor rom reached!"), 1000);
    EXPECT_EQ(count(warnings, ": Warning: ; !!!!!! program exceeds processors romsize !!!!!!"), 1);
    EXPECT_NE(c.report.find("Errors=1"), std::string::npos) << c.report;

    EXPECT_EQ(c.assembled.exitCode, 1) << c.assembled.err;
    EXPECT_FALSE(c.dir.exists("prog.HEX"));
    const std::vector<std::string> refused = splitTextLines(c.assembleErrors);
    ASSERT_EQ(refused.size(), 1u) << c.assembleErrors;
    EXPECT_NE(refused[0].find("prog.ASM ("), std::string::npos) << refused[0];
    EXPECT_NE(refused[0].find(") : Error: compile of prog.pas failed: "
                              "program exceeds processors romsize"),
              std::string::npos)
        << refused[0];
    // The assembler's report entry shows how far the code reached: beyond the last word.
    const std::string report = c.dir.read("prog.Rept");
    const std::size_t codeEnd = report.find("CodeEnd=");
    ASSERT_NE(codeEnd, std::string::npos) << report;
    EXPECT_GT(std::stoi(report.substr(codeEnd + 8)), 4096) << report;
}

// A compile with errors, one that stopped at a fatal error and one that stopped at the 10th
// error: each leaves an assembly text that Dravik32 refuses.
TEST_F(FailedBuild, FailedCompilesAssembleIntoNoHex)
{
    const std::string header = "PROGRAM prog;\r\nDEVICE = 16C84;\r\nDEFINE PROCCLOCK = 4000000;\r\n"
                               "IMPLEMENTATION\r\n";
    std::string tenErrors = header + "VAR a: byte; w: word;\r\nBEGIN\r\n";
    for (int i = 0; i < 12; ++i)
        tenErrors += "  a := w;\r\n";
    tenErrors += "END prog.\r\n";
    struct Case {
        const char *title;
        std::string source;
        const char *firstCompileError;
    };
    // clang-format off
    const Case cases[] = {
        {"a type mismatch", header + "VAR a: byte; w: word;\r\nBEGIN\r\n  a := w;\r\nEND prog.\r\n",
         "prog.pas (7,9) : Error: Type MissMatch! byte expected"},
        {"an unknown device",
         "PROGRAM prog;\r\nDEVICE = 16F84;\r\nIMPLEMENTATION\r\nBEGIN\r\nEND prog.\r\n",
         "Error: File not found: "},
        {"the 10th error", tenErrors, "prog.pas (7,9) : Error: Type MissMatch! byte expected"},
    };
    // clang-format on
    for (const Case &k : cases) {
        SCOPED_TRACE(k.title);
        const Chain c(k.source);
        EXPECT_EQ(c.compiled.exitCode, 1) << c.compiled.err;
        EXPECT_NE(c.compileErrors.find(k.firstCompileError), std::string::npos) << c.compileErrors;
        EXPECT_EQ(c.assembled.exitCode, 1) << c.assembled.err;
        EXPECT_FALSE(c.dir.exists("prog.HEX"));
        const std::vector<std::string> refused = splitTextLines(c.assembleErrors);
        ASSERT_FALSE(refused.empty());
        EXPECT_NE(refused[0].find(") : Error: compile of prog.pas failed"), std::string::npos)
            << c.assembleErrors;
    }
}

// The device file is told as before, then the devices that have one.
TEST_F(FailedBuild, UnknownDeviceListsTheSupportedOnes)
{
    const Chain c("PROGRAM prog;\r\nDEVICE = 16F84;\r\nIMPLEMENTATION\r\nBEGIN\r\nEND prog.\r\n");
    const std::vector<std::string> errors = splitTextLines(c.compileErrors);
    ASSERT_EQ(errors.size(), 2u) << c.compileErrors;
    EXPECT_EQ(errors[0].rfind("prog.pas (2,15) : Error: File not found: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("P16F84.dsc"), std::string::npos) << errors[0];
    EXPECT_EQ(errors[1], "prog.pas (2,15) : Error: Device 16F84 is not supported; supported "
                         "devices: 16C61, 16C62, 16C620, 16C621, 16C622, 16C63, 16C65, 16C71, "
                         "16C73, 16C74, 16C84");
}

// A clean build is untouched: no ERROR line, a HEX, both tools exit with 0.
TEST_F(FailedBuild, CleanBuildHasNoErrorLine)
{
    const Chain c("PROGRAM prog;\r\nDEVICE = 16C84;\r\nDEFINE PROCCLOCK = 4000000;\r\n"
                  "IMPLEMENTATION\r\nBEGIN\r\nEND prog.\r\n");
    EXPECT_EQ(c.compiled.exitCode, 0) << c.compileErrors;
    EXPECT_EQ(c.assembled.exitCode, 0) << c.assembleErrors;
    EXPECT_EQ(c.dir.read("prog.ASM").find("ERROR"), std::string::npos);
    EXPECT_TRUE(c.dir.exists("prog.HEX"));
}
