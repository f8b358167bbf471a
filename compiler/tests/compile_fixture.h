// Whole compiles of small programs for the tests of the program header and the frame: the
// source is written to a fresh directory, compiled in-process with the shipped device files,
// and the ".ASM" and the error lines are read back. For runs in gpsim the assembly text is
// translated to gpasm's syntax (DEVICE line, XPAGE, names with "$") and assembled by gpasm.
#pragma once

#include "compiler/emit/program_frame.h"
#include "compiler/front/compile_driver.h"
#include "compiler/front/program_header.h"
#include "compiler/front/session_messages.h"
#include "platform/kit_dirs.h"
#include "tests/support/kit_locations.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace lumex::test {

struct CompileResult {
    int exitCode = -1;
    std::string asmText;             // with its CR LF line ends
    std::vector<std::string> errors; // the lines of the error file
    std::vector<std::string> asmLines() const;
};

inline std::vector<std::string> splitLines(const std::string &text)
{
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

inline std::vector<std::string> CompileResult::asmLines() const { return splitLines(asmText); }

// The device files come from the source tree's data directory; the per-user kit directory is
// a private one, so no test touches the user's own.
inline void useShippedDeviceFiles()
{
    static kit::test::TempDir home("lumex-home");
    setenv("KOVAR32_SHARE", (kit::test::sourceDir() + "/data").c_str(), 1);
    setenv("KOVAR32_HOME", home.path().c_str(), 1);
    kit::resetKitDirsForTests();
}

// Called between the declaration part and the main block, with the session.
using BeforeMainBlock = std::function<void(CompileSession &)>;

// Compiles the source as prog.pas in a fresh directory; the device files come from the
// source tree's data directory, the per-user kit directory is a private one. With a hook the
// driver's steps are run one by one and the hook runs before the main block (to stand in for
// declarations), otherwise the driver's Compile runs.
inline CompileResult compileSource(const std::string &source, const BeforeMainBlock &hook = {})
{
    useShippedDeviceFiles();

    kit::test::TempDir dir("lumex-compile");
    const std::string path = dir.write("prog.pas", source);
    CompileResult result;
    {
        CompileSession s(path);
        if (!hook) {
            result.exitCode = Compile(s);
        } else {
            try {
                s.reader.OpenMain(path);
                s.AsmFile.create(s.AsmName);
                s.errorFile.create(s.ErrName);
                InitCompile(s);
                WriteAsmHeader(s);
                CompileDeclarations(s);
                hook(s);
                s.BlockContext = Block::Main;
                CompileMainBlock(s);
                result.exitCode = FinishCompile(s, false);
            } catch (const RunAborted &) {
                result.exitCode = FinishCompile(s, true);
            }
        }
    }
    result.asmText = dir.read("prog.ASM");
    result.errors = splitLines(dir.read("prog.err"));
    return result;
}

// Compiles the source's header and declarations with the driver's steps, then writes the
// main block itself: the body banner, $_Main, the instructions `body` emits (standing in for
// statements), and the program end. The source's own main block is not read.
inline CompileResult compileFrame(const std::string &source, const BeforeMainBlock &body)
{
    useShippedDeviceFiles();

    kit::test::TempDir dir("lumex-compile");
    const std::string path = dir.write("prog.pas", source);
    CompileResult result;
    {
        CompileSession s(path);
        SessionMessages messages(s);
        try {
            s.reader.OpenMain(path);
            s.AsmFile.create(s.AsmName);
            s.errorFile.create(s.ErrName);
            InitCompile(s);
            WriteAsmHeader(s);
            CompileDeclarations(s);
            WriteBodyHeader(s.Asm, s.Core, messages);
            s.Asm.EmitLabel("$_Main", true);
            body(s);
            WriteProgramEnd(s.Asm, s.Core, messages, FrameSwitches{});
            result.exitCode = FinishCompile(s, false);
        } catch (const RunAborted &) {
            result.exitCode = FinishCompile(s, true);
        }
    }
    result.asmText = dir.read("prog.ASM");
    result.errors = splitLines(dir.read("prog.err"));
    return result;
}

// The value of an EQU symbol of the listing ("NAME  EQU  02Fh ; ..."), -1 when absent.
inline int equValue(const std::vector<std::string> &lines, const std::string &name)
{
    for (const std::string &line : lines) {
        std::istringstream in(line);
        std::string first, equ, value;
        in >> first >> equ >> value;
        if (first == name && equ == "EQU" && !value.empty() && value.back() == 'h')
            return std::stoi(value.substr(0, value.size() - 1), nullptr, 16);
    }
    return -1;
}

// The compiler's assembly text in gpasm's syntax: the device line becomes LIST P=, the clock
// line goes, XPAGE becomes the one word it stands for (BCF or BSF PCLATH,3 by the target's
// page), "$" inside names becomes "S__" (a lone "$" stays the location), SHR/SHL become shifts.
inline std::string toGpasmSyntax(const std::string &asmText)
{
    static const std::regex device(R"(^\s*DEVICE\s+([0-9A-Za-z]+).*$)");
    static const std::regex clock(R"(^\s*\$\$_PROCCLK.*$)");
    static const std::regex xpage(R"(^(\s*)XPAGE\s+(\S+)\s*$)");
    static const std::regex dollarName(R"(\$(?=[A-Za-z0-9_$]))");
    static const std::regex shr(R"(\s+SHR\s+)");
    static const std::regex shl(R"(\s+SHL\s+)");
    std::string out;
    for (std::string line : splitLines(asmText)) {
        std::smatch m;
        if (std::regex_match(line, m, device)) {
            line = "            LIST P=" + m[1].str();
        } else if (std::regex_match(line, clock)) {
            continue;
        } else if (std::regex_match(line, m, xpage)) {
            line = m[1].str() + "DATA 0x118A + (((" + m[2].str() + ") >= 0x800) * 0x400)";
        }
        line = std::regex_replace(line, dollarName, "S__");
        line = std::regex_replace(line, shr, " >> ");
        line = std::regex_replace(line, shl, " << ");
        out += line + "\n";
    }
    return out;
}

// The address of the one "goto $" of the program image (the endless loop at $_MAINEX).
inline int64_t selfLoopAddress(const std::map<std::uint32_t, std::uint16_t> &words)
{
    for (const auto &[address, word] : words) {
        if (address < 0x2000 && word == (0x2800 | (address & 0x7FF)))
            return address;
    }
    return -1;
}

struct SimulatedRun {
    kit::test::GpasmResult assembled;
    kit::test::GpsimResult sim;
    int64_t mainExit = -1; // address of the endless loop at $_MAINEX
};

// Assembles the compiler's text with gpasm and runs it in gpsim for `cycles` cycles; the
// register cells in `filled` are set to 5Ah before the run.
inline SimulatedRun simulate(const std::string &asmText, const std::string &device,
                             const std::vector<int> &filled, long long cycles = 5000)
{
    SimulatedRun run;
    kit::test::GpasmOptions asmOptions;
    asmOptions.processor = device;
    run.assembled = kit::test::runGpasm(toGpasmSyntax(asmText), asmOptions);
    if (!run.assembled.ok)
        return run;
    run.mainExit = selfLoopAddress(run.assembled.words);
    kit::test::TempDir dir("lumex-sim");
    const std::string hex = dir.write("prog.hex", run.assembled.hexText);
    kit::test::GpsimOptions simOptions;
    simOptions.processor = "p" + device;
    for (char &c : simOptions.processor)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    simOptions.cycles = cycles;
    for (int address : filled)
        simOptions.beforeRun.push_back("reg(" + std::to_string(address) + ")=0x5A");
    run.sim = kit::test::runGpsim(hex, simOptions);
    return run;
}

} // namespace lumex::test
