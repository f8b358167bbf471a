// The session's side of the debug data and of the project report.
#include "compiler/front/run_outputs.h"

#include "compiler/emit/asm_writer.h"
#include "compiler/front/compile_session.h"
#include "compiler/output/coa_writer.h"

#include <ctime>

namespace lumex {

void AttachDebugData(CompileSession &s) { AttachDebugData(s, s.Asm); }

void AttachDebugData(CompileSession &s, AsmWriter &writer)
{
    s.DebugRecords.setPositionSource([&s, &writer] {
        return DebugPosition{writer.AsmLineCounter, s.FileIndex, s.reader.LineNumber};
    });
    DebugRecordList &records = s.DebugRecords;
    writer.debugEvent = [&records](DebugKind kind, const std::string &name, int32_t /*asmLine*/) {
        if (IsDebugSymbolKind(kind))
            records.AddDebugLabel(name, kind);
        else
            records.AddDebugRecord(kind);
    };
}

void WriteCodFile(CompileSession &s) { WriteCodFile(s, s.Core.Device.CpuName); }

void WriteCodFile(CompileSession &s, const std::string &processor)
{
    CoaInfo info;
    info.sourceName = s.SourceName;
    for (size_t i = 0; i < info.fileNames.size() && i < s.FileNames.size(); ++i)
        info.fileNames[i] = s.FileNames[i];
    info.processor = processor;
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &info.compileTime);
    if (!WriteCoaFile(s.CodName, s.DebugRecords, info)) {
        s.host().ReportProblem("cannot write " + s.CodName);
        s.OutputFailed = true;
    }
}

void CloseCodFile(CompileSession &s) { s.DebugRecords.clear(); }

ReportValues CollectReportValues(const CompileSession &s)
{
    const DeviceValues &d = s.Core.Device;
    const MemoryMap &map = s.Core.Map;
    ReportValues v;
    v.CpuName = d.CpuName;
    v.RomStart = d.RomStart;
    v.RomEnd = d.RomEnd;
    v.DataStart = d.DataStart;
    v.DataEnd = d.DataEnd;
    v.HasIData = d.HasIData;
    v.IDataStart = d.IDataStart;
    v.IDataEnd = d.IDataEnd;
    v.HasEeprom = d.HasEeprom;
    v.EepromStart = d.EepromStart;
    v.EepromEnd = d.EepromEnd;
    v.ProcClock = s.Core.Consts.ProcClock;
    v.StackSize = s.Core.Consts.StackSize;
    v.StackTop = map.StackTop;
    v.StackStart = map.StackStart;
    v.UserAreaStart = map.UserAreaStart;
    v.DataNextFree = map.DataNextFree;
    v.IDataNextFree = map.IDataNextFree;
    v.EepromNextFree = map.EepromNextFree;
    v.Lines = s.reader.LineNumber;
    // A program that does not fit its device is a failed build: it counts as one error here,
    // although its messages in the error file are warnings.
    v.Errors = s.ErrorCount + (s.Asm.ExceedsRom() ? 1 : 0);
    v.ProductVersion = compilerProductVersion;
    return v;
}

void WriteReport(CompileSession &s)
{
    // Neither tool fails a run over its report; the problem is still told.
    if (!WriteReport(s.ReportName, CollectReportValues(s)))
        s.host().ReportProblem("cannot write " + s.ReportName);
}

} // namespace lumex
