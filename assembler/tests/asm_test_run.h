// A small harness for the assembler's unit tests: passes 1 to 3 over source lines held in
// memory, with the error lines, code records and listing lines collected.
#pragma once

#include "assembler/asm_passes.h"
#include "assembler/assembly_run.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace dravik::testing {

// Records what a run tells its program.
struct RecordingAsmHost final : AsmHost {
    std::vector<std::string> progress; // "F prog.asm", "P 1", ...
    std::vector<std::string> messages;
    std::vector<std::string> problems;
    int beeps = 0;

    void UpdateRunMsg(char code, const std::string &text) override
    {
        progress.push_back(std::string(1, code) + " " + text);
    }
    void ErrorBeep() override { ++beeps; }
    void ShowMessage(const std::string &text) override { messages.push_back(text); }
    void ReportProblem(const std::string &text) override { problems.push_back(text); }
};

struct TestRun {
    AssemblyRun run;
    std::vector<std::string> errors;
    std::vector<std::string> hex; // code file lines; empty when pass 3 did not run
    std::vector<std::string> listing;
    bool aborted = false;

    // The code word at an address from the item table (after pass 2); -1 when none.
    int wordAt(std::int32_t address) const
    {
        for (int i = 1; i < run.items.itemCount(); ++i) {
            const AsmItem &item = run.items.at(i);
            if (item.isCode() && item.address == address)
                return item.value;
        }
        return -1;
    }
};

inline std::vector<std::string> splitSource(const std::string &text)
{
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// Runs the passes as the driver does (pass 3 only without errors); never throws.
inline void assemble(TestRun &t, const std::vector<std::string> &lines)
{
    if (t.run.options.sourceName.empty())
        t.run.options.sourceName = "prog.asm";
    t.run.errorSink = [&t](const std::string &line) { t.errors.push_back(line); };
    try {
        AsmPass1(t.run, lines);
        AsmPass2(t.run);
        if (t.run.errorCount == 0)
            AsmPass3(
                t.run, lines, [&t](const std::string &l) { t.hex.push_back(l); },
                [&t](const std::string &l) { t.listing.push_back(l); });
    } catch (const AsmRunAborted &) {
        t.aborted = true;
    }
}

inline void assemble(TestRun &t, const std::string &text) { assemble(t, splitSource(text)); }

} // namespace dravik::testing
