// AssembleFile, the driver of one batch run, and FinishAssembly, its finishing step.
//
//   1. read the source; create the error file (source name with ".err") empty
//   2. read the compiler's debug data; pass 1; pass 2
//   3. only when no error was counted: open the code file and the listing, pass 3, complete
//      the debug file, write the simulator project files
//   4. FinishAssembly: error beep, close the files, write the report entries
//
// The 10th error and every internal failure end the run at step 2 or 3 with an error line and
// go straight to step 4. A run that ends inside step 3 leaves no code file and no listing,
// so no half-written or earlier HEX lies beside an error file that reports the failure.
#pragma once

#include "assembler/assembly_run.h"

namespace dravik {

struct AsmRunOutcome {
    int errorCount = 0;
    bool aborted = false; // ended by the 10th error or an internal failure
    bool outputsWritten = false;

    // The program's exit code: 1 when the run reported an error, else 0.
    int exitCode() const { return errorCount > 0 || aborted ? 1 : 0; }
};

// Runs the whole assembly of run.options.sourceName. The caller may set run.host and
// run.debugFile first. Never throws.
AsmRunOutcome AssembleFile(AssemblyRun &run);

// The report entries of the finishing step: Status/Errors, ROM/CodeEnd, Status/Assembler in
// the source's ".Rept" (a full path).
void writeReportEntries(const AssemblyRun &run, bool errorFree);

// WriteProjectFiles: the simulator project ".prj" (three keys updated in every error-free run)
// and, only when missing, the debugger files ".pjt" and ".cfg", all beside the source.
void WriteProjectFiles(AssemblyRun &run);

} // namespace dravik
