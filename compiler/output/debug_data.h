// The debug data of one compile: ties the session's record list to the reader's position and
// to the assembly writer's events, and writes the ".coa" at the end of a complete run.
#pragma once

#include <string>

namespace lumex {

class AsmWriter;
class CompileSession;

// From now on every record of s.DebugRecords carries the reader's LineNumber, the session's
// FileIndex and the writer's AsmLineCounter, and the writer's instruction, label and
// block-end events become records. Call once at the start of the run; the first form uses
// the session's own writer (s.Asm).
void AttachDebugData(CompileSession& s);
void AttachDebugData(CompileSession& s, AsmWriter& writer);

// Writes s.CodName from the records (called after the unused-name warnings of every run that
// was not aborted). The processor field is the device of the DEVICE declaration (the
// session's device values in the first form). A file that cannot be written is told through
// the host and counts as an output failure of the run; an older file then stays as it was.
void WriteCodFile(CompileSession& s);
void WriteCodFile(CompileSession& s, const std::string& processor);

// Frees the records (the finishing step of every run).
void CloseCodFile(CompileSession& s);

}  // namespace lumex
