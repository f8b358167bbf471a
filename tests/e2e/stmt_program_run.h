// Runs one small Pascal program end to end for the statement tests: Lumex32 compiles it,
// Dravik32 assembles it (with a listing, which gives the address of $_MAINEX), and gpsim runs
// the HEX for a bounded number of cycles. The result holds the error file, the assembly text,
// the register dump and whether the program came to rest in its end loop at $_MAINEX with the
// expression stack empty (FSR at _STKTOP + 1).
#pragma once

#include "tests/support/kit_locations.h"
#include "tests/support/peer_tools.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>

namespace stmt_test {

using namespace kit::test;

struct ProgramOutcome {
    int compileExit = -1;
    int assembleExit = -1;
    std::string errors;      // the error file after the compile (and the assembly)
    std::string assembly;    // the .ASM text
    GpsimResult sim;
    int mainExit = -1;       // address of $_MAINEX, -1 when not found
    int stackTop = -1;       // the value of _STKTOP
    int breakAddress = -1;   // where the run was to stop (a break label), -1 without one

    // The address of an EQU symbol of the assembly text ("COUNT       EQU         00Dh").
    int address(const std::string& name) const
    {
        const std::regex line("(^|\\n)" + name + "\\s+EQU\\s+([0-9A-Fa-f]+)h");
        std::smatch m;
        if (!std::regex_search(assembly, m, line))
            return -1;
        return std::stoi(m[2].str(), nullptr, 16);
    }
    // A byte variable's value after the run (-1 when unknown).
    int value(const std::string& name) const
    {
        const int a = address(name);
        if (a < 0)
            return -1;
        const auto v = sim.reg(static_cast<uint32_t>(a));
        return v ? *v : -1;
    }
    // A word variable (stored high byte first).
    int word(const std::string& name) const
    {
        const int a = address(name);
        if (a < 0)
            return -1;
        const auto hi = sim.reg(static_cast<uint32_t>(a));
        const auto lo = sim.reg(static_cast<uint32_t>(a + 1));
        return hi && lo ? (*hi << 8) | *lo : -1;
    }
    // The program ended in $_MAINEX with nothing left on the expression stack.
    bool endedCleanly() const
    {
        return sim.ok && mainExit >= 0 && sim.pc == static_cast<uint32_t>(mainExit)
               && sim.reg(4) == static_cast<uint8_t>(stackTop + 1);
    }
};

inline bool toolsPresent()
{
    return std::filesystem::exists(programPath("Lumex32"))
           && std::filesystem::exists(programPath("Dravik32")) && toolOnPath("gpsim");
}

inline ProgramResult runKitTool(const std::string& name, const std::vector<std::string>& args,
                                const TempDir& dir, const TempDir& home)
{
    ProgramRun run;
    run.program = programPath(name);
    run.args = args;
    run.workDir = dir.path();
    run.environment = noDisplayEnvironment();
    run.environment.push_back({"KOVAR32_HOME", home.path()});
    return runProgram(run);
}

// The address of a label in Dravik32's listing ("0230  0064        $_MAINEX:").
inline int listedLabel(const std::string& listing, const std::string& label)
{
    const std::regex line("\\n[0-9]+\\s+([0-9A-Fa-f]{4})\\s+" + std::regex_replace(
                              label, std::regex("\\$"), "\\$") + ":",
                           std::regex::icase);
    std::smatch m;
    if (!std::regex_search(listing, m, line))
        return -1;
    return std::stoi(m[1].str(), nullptr, 16);
}

// Compiles, assembles and runs the program text (a whole source). device as on the DEVICE
// line; gpsim's processor name is formed from it.
// With breakLabel the run stops when it first reaches that label of the listing instead.
inline ProgramOutcome runProgramText(const std::string& source,
                                     const std::string& device = "16C84",
                                     long long cycles = 200000,
                                     const std::string& breakLabel = {})
{
    ProgramOutcome o;
    TempDir home("kit-stmt-home");
    TempDir dir("kit-stmt");
    dir.write("prog.pas", source);
    o.compileExit = runKitTool("Lumex32", {"prog.pas", "-R"}, dir, home).exitCode;
    o.errors = dir.read("prog.err");
    o.assembly = dir.read("prog.ASM");
    if (o.compileExit != 0)
        return o;
    o.assembleExit = runKitTool("Dravik32", {"prog", "-H", "-L", "-R"}, dir, home).exitCode;
    if (o.assembleExit != 0) {
        o.errors += dir.read("prog.err");
        return o;
    }
    o.mainExit = listedLabel("\n" + dir.read("prog.lst"), "$_MAINEX");
    o.stackTop = o.address("_STKTOP");
    GpsimOptions options;
    options.processor = "p" + device;
    for (char& c : options.processor)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    options.cycles = cycles;
    if (!breakLabel.empty()) {
        const int at = listedLabel("\n" + dir.read("prog.lst"), breakLabel);
        if (at < 0)
            return o;
        options.beforeRun.push_back("break e " + std::to_string(at));
        o.breakAddress = at;
    }
    o.sim = runGpsim(dir.file("prog.HEX"), options);
    return o;
}

// The frame of a program around declarations and a main block at 4 MHz (the 16C84 has 36
// bytes of RAM for variables, stack and system cells; the 16C74 has room for more).
inline std::string programWith(const std::string& declarations, const std::string& body,
                               const std::string& device = "16C84")
{
    return "PROGRAM Test;\r\nDEVICE = " + device + ";\r\nDEFINE PROCCLOCK = 4000000;\r\n"
           "IMPLEMENTATION\r\n"
           + declarations + "BEGIN\r\n" + body + "END Test.\r\n";
}

} // namespace stmt_test
