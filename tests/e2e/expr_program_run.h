// Runs a whole program for the expression tests: Lumex32 compiles it, Dravik32 assembles it,
// gpsim runs the HEX. gpsim 0.31 does not execute the word 0100h as CLRW (it does 0103h, the
// form gpasm writes; the data sheet lets bits 0-6 be anything), so before the run every CLRW
// of the image is rewritten as 0103h; nothing else of Dravik32's output is changed.
#pragma once

#include "tests/e2e/stmt_program_run.h"

#include <cstdio>
#include <sstream>

namespace expr_test {

using namespace kit::test;

// The HEX text with each data word 0100h replaced by 0103h (the checksums recomputed).
inline std::string clrwForGpsim(const std::string& hex)
{
    std::istringstream in(hex);
    std::string line;
    std::string out;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() < 11 || line[0] != ':') {
            out += line + "\n";
            continue;
        }
        std::vector<unsigned> bytes;
        for (std::size_t i = 1; i + 1 < line.size(); i += 2)
            bytes.push_back(static_cast<unsigned>(std::stoul(line.substr(i, 2), nullptr, 16)));
        const unsigned count = bytes[0];
        const unsigned address = (bytes[1] << 8) | bytes[2];
        if (bytes[3] == 0 && bytes.size() >= count + 5 && address % 2 == 0 && count % 2 == 0) {
            for (unsigned k = 0; k < count; k += 2) {
                if (bytes[4 + k] == 0x00 && bytes[5 + k] == 0x01)
                    bytes[4 + k] = 0x03;
            }
        }
        unsigned sum = 0;
        std::string text = ":";
        char cell[3];
        for (unsigned k = 0; k < count + 4; ++k) {
            sum += bytes[k];
            std::snprintf(cell, sizeof cell, "%02X", bytes[k]);
            text += cell;
        }
        std::snprintf(cell, sizeof cell, "%02X", (0x100 - (sum & 0xFF)) & 0xFF);
        out += text + cell + "\n";
    }
    return out;
}

inline stmt_test::ProgramOutcome runExprProgram(const std::string& source,
                                                const std::string& device,
                                                long long cycles = 400000)
{
    stmt_test::ProgramOutcome o;
    TempDir home("kit-expr-home");
    TempDir dir("kit-expr");
    dir.write("prog.pas", source);
    o.compileExit = stmt_test::runKitTool("Lumex32", {"prog.pas", "-R"}, dir, home).exitCode;
    o.errors = dir.read("prog.err");
    o.assembly = dir.read("prog.ASM");
    if (o.compileExit != 0)
        return o;
    o.assembleExit =
        stmt_test::runKitTool("Dravik32", {"prog", "-H", "-L", "-R"}, dir, home).exitCode;
    if (o.assembleExit != 0) {
        o.errors += dir.read("prog.err");
        return o;
    }
    o.mainExit = stmt_test::listedLabel("\n" + dir.read("prog.lst"), "$_MAINEX");
    o.stackTop = o.address("_STKTOP");
    dir.write("sim.hex", clrwForGpsim(dir.read("prog.HEX")));
    GpsimOptions options;
    options.processor = "p" + device;
    for (char& c : options.processor)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    options.cycles = cycles;
    o.sim = runGpsim(dir.file("sim.hex"), options);
    return o;
}

} // namespace expr_test
