// Driving gpasm, gpsim and gpvc from tests; see peer_tools.h.
#include "tests/support/peer_tools.h"

#include "tests/support/temp_dir.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace kit::test {

// Runs gpasm on fixed file names relative to the temporary directory, then copies its outputs into
// the result as strings. The result is ok only if gpasm succeeded and its HEX decodes soundly.
GpasmResult runGpasm(const std::string &sourceText, const GpasmOptions &options)
{
    GpasmResult result;
    TempDir dir("kit-gpasm");
    dir.write("x.asm", sourceText);
    ProgramRun run;
    run.program = "gpasm";
    run.args = {"-a", "inhx8m", "-w2", "-p" + options.processor};
    if (options.decimalRadix) {
        run.args.push_back("-r");
        run.args.push_back("dec");
    }
    if (options.ignoreCase)
        run.args.push_back("-i");
    // The caller's options follow the defaults and precede the source name.
    for (const std::string &arg : options.extraArgs)
        run.args.push_back(arg);
    run.args.push_back("x.asm");
    run.args.push_back("-o");
    run.args.push_back("x.hex");
    run.workDir = dir.path();
    const ProgramResult ran = runProgram(run);
    result.exitCode = ran.exitCode;
    // Messages and listing are gathered before success is tested, so a failed assembly can still
    // be explained.
    result.messages = ran.out + ran.err + dir.read("x.err");
    result.listing = dir.read("x.lst");
    result.ok = ran.ok();
    if (result.ok) {
        result.hexText = dir.read("x.hex");
        const HexDecode decoded = decodeIntelHex(result.hexText);
        result.words = wordsFromBytes(decoded.bytes);
        // An unsound HEX clears ok although exitCode stays 0, and words keeps what could be
        // decoded. A missing end record alone adds no message.
        if (!decoded.ok()) {
            result.ok = false;
            for (const std::string &error : decoded.errors)
                result.messages += "HEX: " + error + "\n";
        }
    }
    return result;
}

std::optional<std::uint8_t> GpsimResult::reg(std::uint32_t address) const
{
    const auto found = registers.find(address);
    if (found == registers.end())
        return std::nullopt;
    return found->second;
}

// Picks out the lines it knows by their shape and ignores the rest. It adds to the result without
// clearing it, so a caller should pass a fresh one.
void parseGpsimDump(const std::string &output, GpsimResult &result)
{
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // "W = 07" and "pc = 0x4" close the dump.
        if (line.rfind("W = ", 0) == 0) {
            result.w = static_cast<std::uint8_t>(std::strtoul(line.c_str() + 4, nullptr, 16));
            continue;
        }
        if (line.rfind("pc = ", 0) == 0) {
            result.pc = static_cast<std::uint32_t>(std::strtoul(line.c_str() + 5, nullptr, 16));
            continue;
        }
        // Register rows: "0020:  05 00 -- ..." (16 cells, then an ASCII column).
        const std::size_t colon = line.find(':');
        // A colon at index 4 also guarantees the four characters read below; a line without a
        // colon fails the test as well.
        if (colon != 4)
            continue;
        bool isAddress = true;
        for (std::size_t i = 0; i < 4; ++i)
            isAddress = isAddress && std::isxdigit(static_cast<unsigned char>(line[i]));
        if (!isAddress)
            continue;
        const std::uint32_t rowAddress =
            static_cast<std::uint32_t>(std::strtoul(line.substr(0, 4).c_str(), nullptr, 16));
        std::istringstream cells(line.substr(colon + 1));
        for (std::uint32_t i = 0; i < 16; ++i) {
            std::string cell;
            if (!(cells >> cell))
                break;
            // A "--" cell is left out but still advances the index: "0020:  05 -- 07" sets 0x20
            // and 0x22.
            if (cell == "--")
                continue;
            // Anything but two hex digits ends the row, so stray text is not stored as a register.
            if (cell.size() != 2 || !std::isxdigit(static_cast<unsigned char>(cell[0])) ||
                !std::isxdigit(static_cast<unsigned char>(cell[1])))
                break;
            result.registers[rowAddress + i] =
                static_cast<std::uint8_t>(std::strtoul(cell.c_str(), nullptr, 16));
        }
    }
}

// The script sets the cycle break before "run", so that the run ends and the dump follows. gpsim
// works in the temporary directory, so hexPath must be absolute to name the caller's file.
GpsimResult runGpsim(const std::string &hexPath, const GpsimOptions &options)
{
    GpsimResult result;
    TempDir dir("kit-gpsim");
    std::string script = "break c " + std::to_string(options.cycles) + "\n";
    for (const std::string &line : options.beforeRun)
        script += line + "\n";
    script += "run\ndump r\nquit\n";
    const std::string scriptPath = dir.write("run.stc", script);
    ProgramRun run;
    run.program = "gpsim";
    run.args = {"-i", "-p", options.processor, "-c", scriptPath, hexPath};
    run.workDir = dir.path();
    run.timeout = options.timeout;
    const ProgramResult ran = runProgram(run);
    result.output = ran.out + ran.err;
    // Only standard output is parsed; result.output also holds the error text.
    parseGpsimDump(ran.out, result);
    // Success is judged by a complete dump (W, pc and at least one register), not by the exit
    // code.
    result.ok = ran.started && !ran.timedOut && result.w.has_value() && result.pc.has_value() &&
                !result.registers.empty();
    return result;
}

ProgramResult runGpvc(const std::string &codPath, const std::vector<std::string> &flags)
{
    // The flags go ahead of the file name.
    std::vector<std::string> args = flags;
    args.push_back(codPath);
    return runProgram("gpvc", args);
}

} // namespace kit::test
