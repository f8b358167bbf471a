// The session's side of the debug data: positions, writer events, the .coa at the end.
#include "compiler/output/debug_data.h"

#include "compiler/emit/asm_writer.h"
#include "compiler/front/compile_session.h"
#include "compiler/output/coa_writer.h"

#include <ctime>

namespace lumex {

// Feeds the assembly writer's events into the session's debug records and turns these into the
// .coa file. WriteCodFile must run before CloseCodFile, which empties the records.
void AttachDebugData(CompileSession& s)
{
    AttachDebugData(s, s.Asm);
}

void AttachDebugData(CompileSession& s, AsmWriter& writer)
{
    // Captured by reference, so each call reads the current position; session and writer must
    // outlive the callback.
    s.DebugRecords.setPositionSource([&s, &writer] {
        return DebugPosition{writer.AsmLineCounter, s.FileIndex, s.reader.LineNumber};
    });
    DebugRecordList& records = s.DebugRecords;
    writer.debugEvent = [&records](int kind, const std::string& name, int32_t /*asmLine*/) {
        if (IsDebugSymbolKind(kind))
            records.AddDebugLabel(name, kind);
        else
            records.AddDebugRecord(kind);
    };
}

void WriteCodFile(CompileSession& s)
{
    WriteCodFile(s, s.Core.Device.CpuName);
}

void WriteCodFile(CompileSession& s, const std::string& processor)
{
    CoaInfo info;
    info.sourceName = s.SourceName;
    // CoaInfo has eight slots: of ten names the last two are left out; with three, five stay
    // empty.
    for (size_t i = 0; i < info.fileNames.size() && i < s.FileNames.size(); ++i)
        info.fileNames[i] = s.FileNames[i];
    info.processor = processor;
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &info.compileTime);
    if (!WriteCoaFile(s.CodName, s.DebugRecords, info)) {
        // The function returns nothing, so OutputFailed is how a failed write stays visible.
        s.host().ReportProblem("cannot write " + s.CodName);
        s.OutputFailed = true;
    }
}

void CloseCodFile(CompileSession& s)
{
    s.DebugRecords.clear();
}

}  // namespace lumex
