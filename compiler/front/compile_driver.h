// The compile driver: one compile of one source from start to end. Compile() opens the
// outputs, starts the reader, runs the program-level parser in its fixed order, writes the
// unused-name warnings and the debug data, and ends every run, complete or aborted, in
// FinishCompile, which closes the files, writes the report and gives the exit code.
//
// Also the command line of the compiler program: which mode a run is in.
#pragma once

#include "compiler/front/compile_session.h"

#include <functional>
#include <string>
#include <vector>

namespace lumex {

class SymbolTable;
struct SymbolEntry;

// --- Command line: Lumex32 source [-R] ---
enum class RunMode {
    Information,   // no parameter: the information window
    Batch,         // an existing source: compile with the progress window
    SilentBatch,   // an existing source and "-R" (any case) as the second parameter
    MissingSource, // the first parameter names no existing file
};

struct RunRequest {
    RunMode mode = RunMode::Information;
    std::string sourceName; // parameter 1 unchanged
};

// args: the parameters after the program name. A third and further parameters and any
// second one other than "-R" are ignored; "-R" in first place is a source name. The source
// is looked up by its exact name, then without regard to the case of its last part.
RunRequest ReadCommandLine(const std::vector<std::string> &args);

// --- The run ---
// The output whose name would be the source's own file (a source named x.ASM, x.err,
// x.Rept or x.coa, compared without regard to case, or the same file under another name);
// empty when there is none. Such a source is never compiled.
std::string OutputOverwritingSource(const CompileSession &session);

// Runs the whole compile; returns the exit code: 1 when the run reported an error, was
// aborted, made a program that does not fit its device or could not write its outputs, else 0
// (warnings do not count).
int Compile(CompileSession &session);
// Reads the program header: the first word (kept for the PROGRAM check), the program's
// name and the ";" after it.
void InitCompile(CompileSession &session);
// With {$W+} at the end: "Var X possibly not used" and the like for every active,
// unreferenced name that is neither a constant nor an enumeration value (nor the EEPROM
// block the compiler enters for a device with a data EEPROM).
void WarnUnused(CompileSession &session);
// fileOf gives the file part of a name's warning (the main source when it is not given).
void WarnUnusedSymbols(CompileSession &session, const SymbolTable &symbols,
                       const std::function<std::string(const SymbolEntry &)> &fileOf = {});
// The one end of every run: error beep, a failed compile marked in the assembly text, files
// closed, report written. Returns the exit code.
int FinishCompile(CompileSession &session, bool Abort);

} // namespace lumex
