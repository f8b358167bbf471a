// The three passes over one AssemblyRun.
//
//   AsmPass1  reads the source lines up to the end or to END, fills the item table, and
//             evaluates every operand it can; an operand naming a later symbol stays pending.
//   AsmPass2  resolves every pending operand text, now that all labels are known.
//   AsmPass3  (only after passes 1 and 2 left no error) reads the source again from its first
//             line to its last and writes each code word three ways: HEX record, listing line,
//             code image; then the configuration and end records.
//
// Errors become error lines through AssemblyRun::error; the 10th and every internal failure
// (a number beyond 32 bits, a full item table, an address outside program memory) end the run
// by throwing AsmRunAborted.
#pragma once

#include "assembler/assembly_run.h"

#include <functional>
#include <string>
#include <vector>

namespace dravik {

void AsmPass1(AssemblyRun &run, const std::vector<std::string> &sourceLines);
void AsmPass2(AssemblyRun &run);

// Writes one line (without line end) to the code file or the listing.
using LineWriter = std::function<void(const std::string &)>;

void AsmPass3(AssemblyRun &run, const std::vector<std::string> &sourceLines,
              const LineWriter &codeFile, const LineWriter &listing);

// Line classes of pass 1 (ClassifyAsmLine).
enum class AsmLineClass { Instruction, LabelOrConstant, Comment, Bad };
AsmLineClass ClassifyAsmLine(const std::string &text);

// The listing prefix of a line: its number with "0"s to 4 digits and blanks to 6 characters,
// then the address as 4 hex digits and two blanks.
std::string listingPrefix(std::int32_t lineNumber, std::int32_t address);

} // namespace dravik
