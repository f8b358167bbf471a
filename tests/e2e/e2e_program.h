// Runs one Pascal program of the end-to-end suite on a chip model: Lumex32 compiles it,
// Dravik32 assembles it with a listing, gpsim runs the HEX for a bounded number of cycles and
// dumps the register file. invariantFailures() then tells what every run must satisfy:
//   - the program came to rest in its end loop at $_MAINEX (address from Dravik32's listing);
//   - the parameter stack is balanced (FSR, _STKPTR, back at _STKTOP + 1);
//   - bank 0 is selected (STATUS RP0 clear);
//   - every guard byte (a variable whose name starts with GUARD, placed by the program right
//     before or after a string or an array and set to 0A5h) still holds 0A5h.
// Suite programs check themselves: each case calls the Check procedure (programs/check.inc,
// included by each) that counts the cases in CASES and the failed ones in FAILS and keeps the
// first and last failed case number in FIRSTF and LASTF. The last case of every program is a
// control that must fail (number 255), so a comparison that always says "equal" cannot pass a
// program. The statement and expression
// tests run their small programs through the same runner (programWith gives the frame, a break
// label stops a run where a test wants to look, endedCleanly is the end loop and the stack).
#pragma once

#include "tests/support/intel_hex.h"
#include "tests/support/kit_locations.h"
#include "tests/support/peer_tools.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace e2e {

using namespace kit::test;

inline constexpr int GuardValue = 0xA5;
inline constexpr int ControlCase = 255;

struct RunOutcome {
    int compileExit = -1;
    int assembleExit = -1;
    std::string errors;                           // the error files of the compile and the assembly
    std::string assembly;                         // the .ASM text
    std::string listing;                          // Dravik32's .lst text
    std::map<std::uint32_t, std::uint16_t> words; // Dravik32's HEX as word address -> word
    std::string simHex;                           // the HEX text gpsim ran, for running it again
    GpsimResult sim;
    int mainExit = -1;                  // address of $_MAINEX, -1 when not found
    int breakAddress = -1;              // where the run was to stop (a break label), -1 without one
    std::map<std::string, int> symbols; // EQU names of the assembly text -> value

    int symbol(const std::string &name) const
    {
        const auto it = symbols.find(name);
        return it == symbols.end() ? -1 : it->second;
    }
    int value(const std::string &name) const
    {
        const int a = symbol(name);
        if (a < 0)
            return -1;
        const auto v = sim.reg(static_cast<uint32_t>(a));
        return v ? *v : -1;
    }
    // A word variable, stored high byte first.
    int word(const std::string &name) const
    {
        const int a = symbol(name);
        if (a < 0)
            return -1;
        const auto hi = sim.reg(static_cast<uint32_t>(a));
        const auto lo = sim.reg(static_cast<uint32_t>(a + 1));
        return hi && lo ? (*hi << 8) | *lo : -1;
    }
    bool built() const { return compileExit == 0 && assembleExit == 0; }
    // The program ended in $_MAINEX with nothing left on the parameter stack.
    bool endedCleanly() const
    {
        return sim.ok && mainExit >= 0 && sim.pc == static_cast<uint32_t>(mainExit) &&
               sim.reg(4) == static_cast<uint8_t>(symbol("_STKTOP") + 1);
    }
};

inline bool toolsPresent()
{
    return std::filesystem::exists(programPath("Lumex32")) &&
           std::filesystem::exists(programPath("Dravik32")) && toolOnPath("gpsim");
}

inline std::string gpsimProcessor(const std::string &device)
{
    std::string p = "p" + device;
    for (char &c : p)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return p;
}

// The address of a label in Dravik32's listing ("0230  0064        $_MAINEX:").
inline int listedLabel(const std::string &listing, const std::string &label)
{
    const std::regex line("\\n[0-9]+\\s+([0-9A-Fa-f]{4})\\s+" +
                              std::regex_replace(label, std::regex("\\$"), "\\$") + ":",
                          std::regex::icase);
    std::smatch m;
    const std::string text = "\n" + listing;
    if (!std::regex_search(text, m, line))
        return -1;
    return std::stoi(m[1].str(), nullptr, 16);
}

// Every "NAME   EQU   0ABh" line of the assembly text (the first definition wins).
inline std::map<std::string, int> equSymbols(const std::string &assembly)
{
    std::map<std::string, int> out;
    static const std::regex line("(^|\\n)([A-Za-z_$][A-Za-z0-9_$]*)\\s+EQU\\s+([0-9A-Fa-f]+)h");
    for (auto it = std::sregex_iterator(assembly.begin(), assembly.end(), line);
         it != std::sregex_iterator(); ++it)
        out.emplace((*it)[2].str(), std::stoi((*it)[3].str(), nullptr, 16));
    return out;
}

// The value of one EQU name of the assembly text, -1 when it has none.
inline int equValue(const std::string &assembly, const std::string &name)
{
    const auto symbols = equSymbols(assembly);
    const auto it = symbols.find(name);
    return it == symbols.end() ? -1 : it->second;
}

inline ProgramResult runKitTool(const std::string &name, const std::vector<std::string> &args,
                                const TempDir &dir, const TempDir &home)
{
    ProgramRun run;
    run.program = programPath(name);
    run.args = args;
    run.workDir = dir.path();
    run.environment = noDisplayEnvironment();
    run.environment.push_back({"KOVAR32_HOME", home.path()});
    run.timeout = std::chrono::milliseconds(60000);
    return runProgram(run);
}

// The include files of the suite's programs (tests/e2e/programs/*.inc; check.inc holds the
// Check procedure), by name; runPascal writes them beside every program it compiles.
inline const std::map<std::string, std::string> &suiteIncludeFiles()
{
    static const std::map<std::string, std::string> files = [] {
        std::map<std::string, std::string> found;
        const auto dir = std::filesystem::path(sourceDir()) / "tests/e2e/programs";
        std::error_code error;
        for (const auto &entry : std::filesystem::directory_iterator(dir, error)) {
            if (entry.path().extension() == ".inc")
                found.emplace(entry.path().filename().string(), readFileBytes(entry.path()));
        }
        return found;
    }();
    return files;
}

// Compiles, assembles and runs a whole source text on the device its DEVICE line names. With
// breakLabel the run stops when it first reaches that label of the listing instead;
// scriptLines go into gpsim's script before the run (modules on the pins, for example).
inline RunOutcome runPascal(const std::string &source, const std::string &device,
                            long long cycles = 2000000, const std::string &breakLabel = {},
                            const std::vector<std::string> &scriptLines = {})
{
    RunOutcome o;
    TempDir home("kit-e2e-home");
    TempDir dir("kit-e2e");
    dir.write("prog.pas", source);
    for (const auto &[name, text] : suiteIncludeFiles())
        dir.write(name, text);
    o.compileExit = runKitTool("Lumex32", {"prog.pas", "-R"}, dir, home).exitCode;
    o.errors = dir.read("prog.err");
    o.assembly = dir.read("prog.ASM");
    o.symbols = equSymbols(o.assembly);
    if (o.compileExit != 0)
        return o;
    o.assembleExit = runKitTool("Dravik32", {"prog", "-H", "-L", "-R"}, dir, home).exitCode;
    o.listing = dir.read("prog.lst");
    if (o.assembleExit != 0) {
        o.errors += dir.read("prog.err");
        return o;
    }
    o.mainExit = listedLabel(o.listing, "$_MAINEX");
    o.simHex = dir.read("prog.HEX");
    const HexDecode decoded = decodeIntelHex(o.simHex);
    if (!decoded.ok()) {
        o.errors += "prog.HEX cannot be read";
        return o;
    }
    o.words = wordsFromBytes(decoded.bytes);
    GpsimOptions options;
    options.processor = gpsimProcessor(device);
    options.cycles = cycles;
    options.beforeRun = scriptLines;
    if (!breakLabel.empty()) {
        o.breakAddress = listedLabel(o.listing, breakLabel);
        if (o.breakAddress < 0)
            return o;
        options.beforeRun.push_back("break e " + std::to_string(o.breakAddress));
    }
    o.sim = runGpsim(dir.file("prog.HEX"), options);
    return o;
}

// The frame of a small program around declarations and a main block at 4 MHz (the 16C84 has
// 36 bytes of RAM for variables, stack and system cells; the 16C74 has room for more).
inline std::string programWith(const std::string &declarations, const std::string &body,
                               const std::string &device = "16C84")
{
    return "PROGRAM Test;\r\nDEVICE = " + device +
           ";\r\nDEFINE PROCCLOCK = 4000000;\r\n"
           "IMPLEMENTATION\r\n" +
           declarations + "BEGIN\r\n" + body + "END Test.\r\n";
}

// A table of small programs in the frame of programWith on the 16C84, each with the byte or
// word values it must leave in its variables; every program must end in $_MAINEX with an
// empty stack.
struct ExpectedValue {
    const char *variable;
    int value;
    bool isWord = false;
};

struct ProgramCase {
    const char *title;
    const char *declarations;
    const char *body;
    std::vector<ExpectedValue> expected;
};

inline void runProgramCases(const std::vector<ProgramCase> &cases)
{
    if (!toolsPresent())
        GTEST_SKIP() << "Lumex32, Dravik32 or gpsim missing";
    for (const ProgramCase &c : cases) {
        SCOPED_TRACE(c.title);
        const RunOutcome o = runPascal(programWith(c.declarations, c.body), "16C84", 200000);
        EXPECT_EQ(o.compileExit, 0) << o.errors;
        if (o.compileExit != 0)
            continue;
        EXPECT_EQ(o.assembleExit, 0) << o.errors;
        EXPECT_TRUE(o.endedCleanly()) << o.sim.output;
        for (const ExpectedValue &e : c.expected) {
            SCOPED_TRACE(e.variable);
            EXPECT_EQ(e.isWord ? o.word(e.variable) : o.value(e.variable), e.value);
        }
    }
}

// The run-time invariants; an empty list when all hold.
inline std::vector<std::string> invariantFailures(const RunOutcome &o)
{
    std::vector<std::string> out;
    if (!o.sim.ok) {
        out.push_back("gpsim did not run to its cycle limit");
        return out;
    }
    if (o.mainExit < 0 || !o.sim.pc || *o.sim.pc != static_cast<uint32_t>(o.mainExit))
        out.push_back("not at rest in $_MAINEX (" + std::to_string(o.mainExit) + "), pc " +
                      (o.sim.pc ? std::to_string(*o.sim.pc) : std::string("?")));
    const int top = o.symbol("_STKTOP");
    const auto fsr = o.sim.reg(4);
    if (top < 0 || !fsr || *fsr != static_cast<uint8_t>(top + 1))
        out.push_back("parameter stack not balanced: _STKPTR " +
                      (fsr ? std::to_string(*fsr) : std::string("?")) + ", start " +
                      std::to_string(top + 1));
    const auto status = o.sim.reg(3);
    if (!status || (*status & 0x20) != 0)
        out.push_back("bank 1 still selected at the end");
    for (const auto &[name, address] : o.symbols) {
        if (name.rfind("GUARD", 0) != 0)
            continue;
        const int v = o.value(name);
        if (v != GuardValue)
            out.push_back("guard byte " + name + " overwritten: " + std::to_string(v));
    }
    return out;
}

inline std::string readSourceFile(const std::string &relative)
{
    std::ifstream in(std::filesystem::path(sourceDir()) / relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The program text with its DEVICE line naming another device.
inline std::string onDevice(const std::string &source, const std::string &device)
{
    return std::regex_replace(source, std::regex("DEVICE = 16C[0-9]+;"),
                              "DEVICE = " + device + ";");
}

// Checks a self-checking program's counters: all expected cases ran, only the control failed.
inline void expectSelfCheckPassed(const RunOutcome &o, int cases,
                                  const std::map<int, std::string> &names = {})
{
    const auto caseName = [&](int n) {
        const auto it = names.find(n);
        return std::to_string(n) + (it == names.end() ? "" : " (" + it->second + ")");
    };
    EXPECT_EQ(o.value("CASES"), cases + 1) << "cases run, the control included";
    EXPECT_EQ(o.value("FAILS"), 1) << "first failed case " << caseName(o.value("FIRSTF"))
                                   << ", last " << caseName(o.value("LASTF"));
    EXPECT_EQ(o.value("LASTF"), ControlCase) << "the control case must fail last";
    EXPECT_EQ(o.value("FIRSTF"), ControlCase)
        << "first failed case " << caseName(o.value("FIRSTF"));
}

} // namespace e2e
