// Test bench of the code emitters: a fresh CoreState with a 16C84-like device, an EmitContext on
// it, the emitted lines, and a run of emitted code in gpsim inside a small program frame with
// the run-time cells at fixed addresses. The frame is the test's own (assembled by gpasm after
// the small syntax translation below), so the emitters are checked without the program frame.
#pragma once

#include "compiler/core/core_messages.h"
#include "compiler/core/core_state.h"
#include "compiler/emit/constant_tables.h"
#include "compiler/emit/emit_context.h"
#include "compiler/emit/stack_emitters.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace lumex::test {

struct RecordingMessages : CoreMessages {
    void Error(const std::string &m) override { errors.push_back(m); }
    void Warning(const std::string &m) override { warnings.push_back(m); }
    void FatalError(const std::string &m) override { errors.push_back(m); }
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

// Run-time cells of the test frame (16C84: DATA 0Ch..2Fh).
namespace cell {
constexpr uint32_t accAHi = 0x14, accALo = 0x15, accBHi = 0x16, accBLo = 0x17;
constexpr uint32_t accCHi = 0x18, accCLo = 0x19, accDHi = 0x1A, accDLo = 0x1B;
constexpr uint32_t flags = 0x1C, tickVar1 = 0x1D, i2cAdr = 0x1E;
constexpr uint32_t errCode = 0x1F, errCount = 0x20; // written by the test's RunTimeErr
constexpr uint32_t stackTop = 0x2F;                 // _STKTOP; FSR starts at 030h
constexpr uint32_t fsr = 0x04, status = 0x03, intcon = 0x0B;
} // namespace cell

class EmitBench {
public:
    EmitBench() : cx(out, core, messages, rangeSwitch, stackSwitch)
    {
        out.attach(m_text);
        out.RomEnd = 1023;
        core.Device.Bank1Start = 0x80;
        core.Device.EepromEnd = 0x3F;
        core.Device.HasEeprom = true;
        core.Map.StackTop = cell::stackTop;
        core.Consts.StackSize = 6;
    }

    // All text written so far.
    std::string text() const { return m_text.str(); }
    // The lines written since the last call, CR LF removed and the 12-blank indent of
    // indented lines taken off (labels start in column 1 and stay as they are).
    std::vector<std::string> take()
    {
        const std::string all = m_text.str();
        std::vector<std::string> out;
        std::size_t start = m_taken;
        for (std::size_t end; (end = all.find("\r\n", start)) != std::string::npos;
             start = end + 2) {
            std::string line = all.substr(start, end - start);
            if (line.rfind(std::string(12, ' '), 0) == 0)
                line.erase(0, 12);
            out.push_back(line);
        }
        m_taken = start;
        return out;
    }

    CoreState core;
    AsmWriter out;
    RecordingMessages messages;
    bool rangeSwitch = false;
    bool stackSwitch = false;
    EmitContext cx;

private:
    std::ostringstream m_text;
    std::size_t m_taken = 0;
};

// The binary operator as an emitter of its own (for the tables of emitters).
inline std::function<void(EmitContext &)> popOperator(StackOperator op, bool wide)
{
    return [op, wide](EmitContext &c) { EmitPopOperator(c, op, wide); };
}

// The kit's assembly text in gpasm's syntax: names with "$" renamed, "X SHR n" as "(X) >> n",
// "XPAGE T" as the word that clears or sets PCLATH bit 3 by T's page.
inline std::string ToGpasmSyntax(const std::string &text)
{
    static const std::regex dollarName(R"(\$([A-Za-z_$][A-Za-z0-9_$]*))");
    static const std::regex shift(R"(^(\s+\S+\s+)(.*?) SHR (\d+)(.*)$)");
    static const std::regex xpage(R"(^(\s+)XPAGE\s+(\S+)(.*)$)");
    std::string out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string renamed;
        std::size_t last = 0;
        for (auto it = std::sregex_iterator(line.begin(), line.end(), dollarName);
             it != std::sregex_iterator(); ++it) {
            renamed += line.substr(last, it->position() - last);
            std::string name = it->str();
            for (char &c : name)
                if (c == '$')
                    c = 'S';
            renamed += "Z_" + name;
            last = it->position() + it->length();
        }
        renamed += line.substr(last);
        renamed = std::regex_replace(renamed, xpage,
                                     "$1DATA      0x118A + (((($2)) >= 0x800) * 0x400)$3");
        out += std::regex_replace(renamed, shift, "$1($2) >> $3$4") + "\n";
    }
    return out;
}

struct SimProgram {
    std::string setup;    // lines run first (after FSR := _STKTOP + 1)
    std::string body;     // the emitted code
    std::string routines; // further routines after RunTimeErr
    std::string isr = "            retfie\r\n";
    long long cycles = 20000;
    // Added to the addresses of the run-time cells and the stack (16C7x devices keep their
    // general registers from 020h on).
    int cellShift = 0;
    // The body of the program's RUNTIMEERR (after its label); the default records W in
    // ERRCODE and counts the calls in ERRCOUNT.
    std::string runTimeErr = "            movwf     ERRCODE\r\n            incf      ERRCOUNT\r\n"
                             "            return\r\n";
};

struct SimResult {
    bool ok = false;
    std::string report; // gpasm messages or gpsim output when something failed
    kit::test::GpsimResult run;
    uint8_t reg(uint32_t address) const { return run.reg(address).value_or(0xEE); }
    uint8_t w() const { return run.w.value_or(0xEE); }
};

// The frame: EQU lines of the cells, reset vector, interrupt vector, FSR set up, setup and body,
// the endless loop "done", a RunTimeErr that records W and counts its calls, the routines.
inline std::string FrameText(const SimProgram &p)
{
    std::string s;
    struct Equ {
        const char *name;
        int value;
        bool cell;
    }; // cell: a register address
    // clang-format off
    const Equ equs[] = {
        {"_STACK", 0, false}, {"_STKPTR", 4, false}, {"_ACCAHI", 0x14, true},
        {"_ACCALO", 0x15, true}, {"_ACCBHI", 0x16, true}, {"_ACCBLO", 0x17, true},
        {"_ACCCHI", 0x18, true}, {"_ACCCLO", 0x19, true}, {"_ACCDHI", 0x1A, true},
        {"_ACCDLO", 0x1B, true}, {"FLAGS", 0x1C, true}, {"_TICKVAR1", 0x1D, true},
        {"_I2CADR", 0x1E, true}, {"ERRCODE", 0x1F, true}, {"ERRCOUNT", 0x20, true},
        {"_STKTOP", 0x2F, true}, {"INTFLAG", 0, false}, {"TIMFLAG", 1, false},
        {"TMR0INT", 2, false}, {"_CARRY", 3, false}, {"_SIGN", 4, false},
        {"_WAITLCD", 5, false}, {"_POINT", 6, false}, {"_NEGATIVE", 7, false}};
    // clang-format on
    for (const Equ &e : equs) {
        s += std::string(e.name) + " EQU " + std::to_string(e.value + (e.cell ? p.cellShift : 0)) +
             "\r\n";
    }
    s += "            ORG       0\r\n            goto      start\r\n";
    s += "            ORG       4\r\n" + p.isr;
    s += "start:\r\n            movlw     " + std::to_string(0x30 + p.cellShift) +
         "\r\n            movwf     _STKPTR\r\n";
    s += "            clrf      ERRCOUNT\r\n            clrf      ERRCODE\r\n";
    s += p.setup + p.body;
    s += "done:\r\n            goto      done\r\n";
    s += "RunTimeErr:\r\n" + p.runTimeErr;
    s += p.routines + "            END\r\n";
    return s;
}

inline SimResult Simulate(const SimProgram &p, const std::string &processor = "16c84")
{
    SimResult result;
    kit::test::GpasmOptions options;
    options.processor = processor;
    const kit::test::GpasmResult assembled = runGpasm(ToGpasmSyntax(FrameText(p)), options);
    if (!assembled.ok) {
        result.report = assembled.messages + "\n" + ToGpasmSyntax(FrameText(p));
        return result;
    }
    kit::test::TempDir dir("emit-sim");
    const std::string hex = dir.write("x.hex", assembled.hexText);
    kit::test::GpsimOptions sim;
    sim.processor = "p" + processor;
    sim.cycles = p.cycles;
    result.run = kit::test::runGpsim(hex, sim);
    result.ok = result.run.ok;
    if (!result.ok)
        result.report = result.run.output;
    return result;
}

// The string and array tables (and _StructInit) of the bench's constants, for SimProgram::routines.
inline std::string ConstantTablesText(EmitBench &b)
{
    std::ostringstream text;
    AsmWriter writer;
    writer.attach(text);
    writer.RomEnd = 1023;
    WriteConstantSections(writer, b.core.Strings, b.core.StructConsts, b.core.Symbols);
    return text.str();
}

// Setup lines: literal values into registers ("movlw v / movwf r").
inline std::string Poke(uint32_t address, int value)
{
    char line[96];
    std::snprintf(line, sizeof line, "            movlw     %d\r\n            movwf     %u\r\n",
                  value & 0xFF, address);
    return line;
}

// A byte pushed onto the test stack.
inline std::string PushByte(int value)
{
    char line[128];
    std::snprintf(line, sizeof line,
                  "            decf      _STKPTR\r\n            movlw     %d\r\n"
                  "            movwf     _STACK\r\n",
                  value & 0xFF);
    return line;
}

// Stores W into a register (at the end of a body).
inline std::string SaveW(uint32_t address)
{
    return "            movwf     " + std::to_string(address) + "\r\n";
}

} // namespace lumex::test
