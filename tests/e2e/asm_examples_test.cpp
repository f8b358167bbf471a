// The compiler's output for every program in examples/: Lumex32 writes the assembly text,
// Dravik32 assembles it without an error, its code words equal gpasm's for the same text, and
// the HEX runs in gpsim for a bounded number of cycles and ends in the main program's final
// "goto $" (devices without a gpsim model are assembled and compared only).
#include "tests/support/gpasm_translation.h"
#include "tests/support/intel_hex.h"
#include "tests/support/kit_locations.h"
#include "tests/support/peer_tools.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>

using namespace kit::test;
namespace fs = std::filesystem;

namespace {

std::vector<fs::path> examplePrograms()
{
    std::vector<fs::path> programs;
    std::error_code ignored;
    for (const auto &entry : fs::directory_iterator(sourceDir() + "/examples", ignored)) {
        std::string ext = entry.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
        if (ext == ".pas")
            programs.push_back(entry.path());
    }
    std::sort(programs.begin(), programs.end());
    return programs;
}

ProgramResult runTool(const std::string &name, const std::vector<std::string> &args,
                      const TempDir &dir)
{
    ProgramRun run;
    run.program = programPath(name);
    run.args = args;
    run.workDir = dir.path();
    run.environment = noDisplayEnvironment();
    return runProgram(run);
}

// The compiler's assembly text beside the program (written as ".ASM").
std::string assemblyFile(const TempDir &dir, const std::string &base)
{
    for (const auto &entry : fs::directory_iterator(dir.path())) {
        std::string ext = entry.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
        if (entry.path().stem() == base && ext == ".asm")
            return entry.path().string();
    }
    return {};
}

// The device of the DEVICE line, in lower case ("16c84"); empty when there is none.
std::string deviceOf(const std::string &assembly)
{
    static const std::regex device(R"(DEVICE\s+(16C[0-9]+))", std::regex::icase);
    std::smatch match;
    if (!std::regex_search(assembly, match, device))
        return {};
    std::string name = match[1].str();
    std::transform(name.begin(), name.end(), name.begin(), ::tolower);
    return name;
}

} // namespace

TEST(AsmExamples, CompiledExamplesAssembleCompareAndRun)
{
    const std::vector<fs::path> programs = examplePrograms();
    if (programs.empty() || !fs::exists(programPath("Lumex32")) ||
        !fs::exists(programPath("Dravik32")))
        GTEST_SKIP() << "no examples, or Lumex32 or Dravik32 not built";
    for (const fs::path &program : programs) {
        SCOPED_TRACE(program.filename().string());
        TempDir dir("kit-asm-example");
        const std::string base = program.stem().string();
        fs::copy_file(program, dir.file(program.filename().string()));
        const ProgramResult compiled = runTool("Lumex32", {program.filename().string(), "-R"}, dir);
        ASSERT_EQ(compiled.exitCode, 0) << dir.read(base + ".err") << compiled.err;

        const ProgramResult assembled = runTool("Dravik32", {base, "-H", "-R"}, dir);
        ASSERT_EQ(assembled.exitCode, 0) << dir.read(base + ".err") << assembled.err;
        const HexDecode hex = decodeIntelHex(dir.read(base + ".HEX"));
        ASSERT_TRUE(hex.ok());
        const auto words = wordsFromBytes(hex.bytes);

        const std::string assembly = readFileBytes(assemblyFile(dir, base));
        ASSERT_FALSE(assembly.empty());
        const std::string device = deviceOf(assembly);
        if (toolOnPath("gpasm")) {
            GpasmOptions options;
            options.processor = device.empty() ? "16c84" : device;
            const GpasmResult gpasm = runGpasm(dravikToGpasm(assembly), options);
            ASSERT_TRUE(gpasm.ok) << gpasm.messages;
            EXPECT_EQ(
                describeWordDifferences(wordsBelow(gpasm.words, 0x2000), wordsBelow(words, 0x2000)),
                "");
        }
        const bool modelled = device.rfind("16c62", 0) != 0 || device == "16c62";
        if (toolOnPath("gpsim") && modelled) {
            GpsimOptions options;
            options.processor = "p" + (device.empty() ? std::string("16c84") : device);
            options.cycles = 500000;
            const GpsimResult ran = runGpsim(dir.file(base + ".HEX"), options);
            ASSERT_TRUE(ran.ok) << ran.output;
            // The main program ends in "goto $" ($_MAINEX): the run must have got there.
            const auto at = words.find(*ran.pc);
            ASSERT_NE(at, words.end()) << "PC outside the code: " << *ran.pc;
            EXPECT_EQ(at->second, 0x2800 | (*ran.pc & 0x7FF)) << "PC " << *ran.pc;
        }
    }
}
