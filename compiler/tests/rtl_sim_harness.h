// Running run-time library routines in gpsim: a small test program (the run-time cells, an
// empty parameter stack, the cases, the library text as the compiler writes it) assembled with
// gpasm and run for a bounded number of cycles; each case leaves its results in RAM cells
// that the test reads from gpsim's register dump.
//
// The program is built for the 16C74 (RAM 20h..7Fh and 0A0h..0FFh) with a program memory
// limit below 2K, so no page lines appear. The kit's names that start with "$" are renamed for
// gpasm ("$MDELAY1" -> "S_MDELAY1"); "$" alone stays the location counter.
#pragma once

#include "compiler/emit/asm_writer.h"
#include "compiler/rtl/run_time_library.h"
#include "tests/support/kit_locations.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace lumex::rtltest {

// The library text for the flags and values, as the writer produces it.
inline std::string libraryText(const LibraryUsage &used, const LibraryConfig &config,
                               int32_t romEnd = 1023, int32_t wordCount = 0)
{
    std::ostringstream text;
    AsmWriter out;
    out.attach(text);
    out.RomEnd = romEnd;
    out.ProgramWordCount = wordCount;
    EmitLibrary(out, used, config);
    return text.str();
}

// "$" inside or in front of a name becomes "S_"; "XPAGE target" becomes the word that clears
// or sets PCLATH bit 3 by the target's page (BCF/BSF 0Ah, 3).
inline std::string forGpasm(const std::string &text)
{
    std::string renamed;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool nameNext =
            i + 1 < text.size() && (std::isalnum(static_cast<unsigned char>(text[i + 1])) ||
                                    text[i + 1] == '_' || text[i + 1] == '$');
        if (c == '$' && nameNext)
            renamed += "S_";
        else
            renamed += c;
    }
    std::istringstream lines(renamed);
    std::string result;
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t start = line.find_first_not_of(' ');
        if (start != std::string::npos && line.compare(start, 6, "XPAGE ") == 0) {
            const std::string target = line.substr(line.find_first_not_of(' ', start + 5));
            line = "        DATA 0x118A + (((" + target + ") >= 0x800) * 0x400)";
        }
        result += line + "\n";
    }
    return result;
}

// The run-time cells of the test programs.
constexpr uint8_t accAHi = 0x20, accALo = 0x21, accBHi = 0x22, accBLo = 0x23;
constexpr uint8_t accCHi = 0x24, accCLo = 0x25, accDHi = 0x26, accDLo = 0x27;
constexpr uint8_t flagsCell = 0x28;
constexpr uint8_t stackTop = 0x7F;     // the first push lands here
constexpr uint8_t fsrCheckCell = 0x36; // FSR at the end of the cases
constexpr uint8_t doneCell = 0x37;     // 0A5h once every case has run

inline std::string cellEquates()
{
    return R"(_STACK      EQU 0
_STKPTR     EQU 4
_ACCAHI     EQU 20h
_ACCALO     EQU 21h
_ACCBHI     EQU 22h
_ACCBLO     EQU 23h
_ACCCHI     EQU 24h
_ACCCLO     EQU 25h
_ACCDHI     EQU 26h
_ACCDLO     EQU 27h
FLAGS       EQU 28h
_I2CADR     EQU 29h
PORT_STABLE EQU 2Ah
_CHANGEP    EQU 2Bh
_RXINP      EQU 2Ch
_RXOUTP     EQU 2Dh
_TXINP      EQU 2Eh
_TXOUTP     EQU 2Fh
_TXCOUNT    EQU 30h
_TICKVAR1   EQU 31h
_ADCCHAN1   EQU 35h
_ADCCHAN2   EQU 34h
_ADCCHAN3   EQU 33h
_RXBUFF1    EQU 0D0h
_TXBUFF1    EQU 0E0h
INTFLAG     EQU 7
_CARRY      EQU 6
_SIGN       EQU 5
_WAITLCD    EQU 4
_POINT      EQU 3
_NEGATIVE   EQU 2
)";
}

// One test program: cases written as assembly lines, results in consecutive cells
// (38h..6Fh, then 0A0h..0CFh).
class SimProgram {
public:
    // A line of the case code (indented by the caller or not; gpasm takes both).
    void line(const std::string &text)
    {
        m_code += "        " + text + "\n";
        ++m_lines;
    }
    // Instruction lines so far; the cases must stay in the first program page.
    int lineCount() const { return m_lines; }
    static constexpr int maxLines = 1500;
    void literal(int value) { line("movlw " + std::to_string(value & 0xFF)); }
    void push(int value)
    {
        literal(value);
        line("decf _STKPTR, f");
        line("movwf _STACK");
    }
    // A call; in a paged program with PCLATH bit 3 set for the target and cleared after.
    void call(const std::string &routine)
    {
        if (m_paged)
            line("DATA 0x118A + (((" + routine + ") >= 0x800) * 0x400)");
        line("call " + routine);
        if (m_paged)
            line("bcf 0Ah, 3");
    }
    // The library starts at `address` (the writer's word count must match it).
    void placeLibraryAt(int address)
    {
        m_paged = true;
        m_libraryOrg = address;
    }
    // Stores W into a RAM cell of either bank.
    void storeAt(int address)
    {
        if (address >= 0x80)
            line("bsf 3, 5");
        line("movwf " + std::to_string(address & 0x7F));
        if (address >= 0x80)
            line("bcf 3, 5");
    }
    void setCell(int address, int value)
    {
        literal(value);
        storeAt(address);
    }
    void setSigned(bool on) { line(std::string(on ? "bsf" : "bcf") + " FLAGS, _SIGN"); }

    // Stores W into the next result cell; returns its index.
    int storeW()
    {
        const int index = m_results++;
        storeAt(resultAddress(index));
        return index;
    }
    // The 16-bit result (high byte on the stack, low in W): low then high cell; returns the
    // index of the low byte.
    int storeWord()
    {
        const int low = storeW();
        line("movf _STACK, w");
        line("incf _STKPTR, f");
        storeW();
        return low;
    }
    // C (bit 0) and Z (bit 2) of STATUS, read without changing the flags first.
    int storeStatus()
    {
        line("swapf 3, w");
        line("movwf _TICKVAR1");
        line("swapf _TICKVAR1, w");
        line("andlw 5");
        return storeW();
    }
    int resultCount() const { return m_results; }
    static constexpr int capacity = 56 + 48;

    static int resultAddress(int index)
    {
        return index < 0x38 ? 0x38 + index : 0xA0 + (index - 0x38);
    }

    std::string source(const std::string &library) const
    {
        std::string text = "        list p=16c74\n        radix dec\n" + cellEquates();
        text += "        org 0\n        goto main\n        org 4\n        retfie\nmain:\n";
        text += "        movlw 80h\n        movwf _STKPTR\n        clrf FLAGS\n";
        text += m_code;
        text += "        movf _STKPTR, w\n        movwf 36h\n";
        text += "        movlw 0A5h\n        movwf 37h\nfinished:\n        goto finished\n";
        if (m_libraryOrg >= 0)
            text += "        org " + std::to_string(m_libraryOrg) + "\n";
        text += forGpasm(library);
        text += "        end\n";
        return text;
    }

private:
    std::string m_code;
    int m_results = 0;
    int m_lines = 0;
    bool m_paged = false;
    int m_libraryOrg = -1;
};

struct SimRun {
    bool ok = false;
    std::string problem;          // what went wrong (assembly messages, gpsim output)
    std::vector<uint8_t> results; // one per result cell
    kit::test::GpsimResult gpsim;

    uint8_t at(int index) const { return results.at(static_cast<std::size_t>(index)); }
    int word(int lowIndex) const { return at(lowIndex) | (at(lowIndex + 1) << 8); }
};

// Assembles and runs the program; ok when it reached its end with the stack balanced.
inline SimRun runCases(const SimProgram &program, const std::string &library,
                       long long cycles = 2000000, const std::vector<std::string> &beforeRun = {})
{
    SimRun run;
    const std::string source = program.source(library);
    kit::test::GpasmOptions options;
    options.processor = "16c74";
    const kit::test::GpasmResult assembled = kit::test::runGpasm(source, options);
    if (!assembled.ok) {
        run.problem = "gpasm failed:\n" + assembled.messages + "\n" + source;
        return run;
    }
    kit::test::TempDir dir("kit-rtl");
    const std::string hex = dir.write("prog.hex", assembled.hexText);
    kit::test::GpsimOptions simOptions;
    simOptions.processor = "p16c74";
    simOptions.cycles = cycles;
    simOptions.beforeRun = beforeRun;
    run.gpsim = kit::test::runGpsim(hex, simOptions);
    if (!run.gpsim.ok) {
        run.problem = "gpsim failed:\n" + run.gpsim.output;
        return run;
    }
    if (run.gpsim.reg(doneCell) != 0xA5) {
        run.problem = "the cases did not finish within the cycle limit";
        return run;
    }
    if (run.gpsim.reg(fsrCheckCell) != 0x80) {
        run.problem = "the stack is not balanced at the end";
        return run;
    }
    for (int i = 0; i < program.resultCount(); ++i)
        run.results.push_back(run.gpsim.reg(SimProgram::resultAddress(i)).value_or(0));
    run.ok = true;
    return run;
}

inline bool peersAvailable()
{
    return kit::test::toolOnPath("gpasm") && kit::test::toolOnPath("gpsim");
}

// "12 FF 00" for comparisons that print readably.
inline std::string hexBytes(const std::vector<uint8_t> &bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (uint8_t b : bytes) {
        if (!text.empty())
            text += ' ';
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

// One case of a table: the code that runs it and stores its results, and the expected bytes.
struct SimCase {
    std::string label;
    std::function<void(SimProgram &)> emit;
    std::vector<uint8_t> expected;
};

// Runs the cases in as few programs as the result cells allow and compares every result.
// With `libraryOrg` set the library starts there on a device with page handling (4K words).
inline void runTable(const std::vector<SimCase> &cases, const LibraryUsage &used,
                     const LibraryConfig &config = {}, long long cycles = 3000000,
                     int libraryOrg = -1)
{
    const std::string library =
        libraryOrg < 0 ? libraryText(used, config) : libraryText(used, config, 4095, libraryOrg);
    std::size_t next = 0;
    while (next < cases.size()) {
        SimProgram program;
        if (libraryOrg >= 0)
            program.placeLibraryAt(libraryOrg);
        std::vector<std::pair<std::size_t, int>> placed; // case, first result index
        while (next < cases.size() && program.lineCount() < SimProgram::maxLines &&
               program.resultCount() + static_cast<int>(cases[next].expected.size()) <=
                   SimProgram::capacity) {
            const int first = program.resultCount();
            cases[next].emit(program);
            placed.emplace_back(next, first);
            ++next;
        }
        const SimRun run = runCases(program, library, cycles);
        ASSERT_TRUE(run.ok) << run.problem;
        for (const auto &[index, first] : placed) {
            const SimCase &c = cases[index];
            SCOPED_TRACE(c.label);
            std::vector<uint8_t> actual;
            for (std::size_t i = 0; i < c.expected.size(); ++i)
                actual.push_back(run.at(first + static_cast<int>(i)));
            EXPECT_EQ(hexBytes(actual), hexBytes(c.expected));
        }
    }
}

} // namespace lumex::rtltest
