// The independent peers from Debian (gputils and gpsim) driven from tests.
//
//   runGpasm  assembles a source in a directory of its own and returns its memory image;
//   runGpsim  runs a HEX file for a bounded number of cycles and parses the register dump;
//   runGpvc   prints a .cod debug file.
//
// Every run has a timeout. Tests that need a peer skip when it is not installed
// (kit::test::toolOnPath).
#pragma once

#include "tests/support/intel_hex.h"
#include "tests/support/run_program.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kit::test {

struct GpasmOptions {
    std::string processor = "16c84";    // as gpasm's -p takes it (16c84, p16c84, 16c74, ...)
    bool decimalRadix = true;           // -r dec: bare numbers are decimal, as in the kit's text
    bool ignoreCase = true;             // -i: the kit upper-cases every name
    std::vector<std::string> extraArgs; // further gpasm options
};

struct GpasmResult {
    bool ok = false; // gpasm ran and exited with 0
    int exitCode = -1;
    std::string hexText;                          // the INHX8M output, empty on failure
    std::map<std::uint32_t, std::uint16_t> words; // decoded word image of hexText
    std::string messages; // gpasm's standard output and error and its .err file
    std::string listing;  // its .lst file
};

// Assembles the source (file content, any line ends) with gpasm in a fresh temporary
// directory, so none of gpasm's outputs land beside the caller's files.
GpasmResult runGpasm(const std::string &sourceText, const GpasmOptions &options = {});

struct GpsimOptions {
    std::string processor = "p16c84";   // gpsim's processor name (p16c61 .. p16c84)
    long long cycles = 200000;          // the run stops at this cycle count
    std::vector<std::string> beforeRun; // script lines placed before "run"
    std::chrono::milliseconds timeout{30000};
};

struct GpsimResult {
    bool ok = false; // gpsim ran, stopped at the cycle break, and dumped
    std::map<std::uint32_t, std::uint8_t>
        registers; // register address -> value ("--" cells left out)
    std::optional<std::uint8_t> w;
    std::optional<std::uint32_t> pc;
    std::string output; // everything gpsim printed

    // The value of a register, or std::nullopt when the dump does not hold it.
    std::optional<std::uint8_t> reg(std::uint32_t address) const;
};

// Runs the HEX file in gpsim's command-line mode (standard input closed) with the script
// "break c N", the caller's lines, "run", "dump r", "quit".
GpsimResult runGpsim(const std::string &hexPath, const GpsimOptions &options = {});

// Parses the text of gpsim's "dump r" and the "W = .." and "pc = 0x.." lines (used by runGpsim;
// public for tests of the parser itself).
void parseGpsimDump(const std::string &output, GpsimResult &result);

// Runs gpvc with the flags (for example {"-a"}, {"-r"}, {"-s"}) on a .cod file.
ProgramResult runGpvc(const std::string &codPath, const std::vector<std::string> &flags = {"-a"});

} // namespace kit::test
