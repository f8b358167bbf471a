// The session's side of the files a compile leaves besides its ".ASM": the debug data (the
// record list tied to the reader's position and to the writer's events, the ".coa" at the end
// of a complete run) and the project report. The files themselves are written in output/
// from what these functions collect.
#pragma once

#include "compiler/output/project_report.h"

#include <string>

namespace lumex {

class AsmWriter;
class CompileSession;

// From now on every record of s.DebugRecords carries the reader's LineNumber, the session's
// FileIndex and the writer's AsmLineCounter, and the writer's instruction, label and
// block-end events become records. Call once at the start of the run; the first form uses
// the session's own writer (s.Asm).
void AttachDebugData(CompileSession &s);
void AttachDebugData(CompileSession &s, AsmWriter &writer);

// Writes s.CodName from the records (called after the unused-name warnings of every run that
// was not aborted). The processor field is the device of the DEVICE declaration (the
// session's device values in the first form). A file that cannot be written is told through
// the host and counts as an output failure of the run; an older file then stays as it was.
void WriteCodFile(CompileSession &s);
void WriteCodFile(CompileSession &s, const std::string &processor);

// Frees the records (the finishing step of every run).
void CloseCodFile(CompileSession &s);

// The values as the run has them: device values, system constants and memory map of s.Core,
// the reader's line count, the error count.
ReportValues CollectReportValues(const CompileSession &s);

// Writes s.ReportName at the end of every run (after the output files are closed and the
// debug data is written). A failed write is told through the host; the exit code stays.
void WriteReport(CompileSession &s);

} // namespace lumex
