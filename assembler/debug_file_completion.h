// The seam where the compiler's debug data (.coa) is completed into the final debug file
// (.cod). The driver and pass 1 call these hooks at fixed points of the run; the run without
// debug data uses NoDebugFile, which does nothing. The programs take their completion from
// createDebugFileCompletion(), the one place where the .coa/.cod completion is plugged in.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dravik {

struct AssemblyRun;

class DebugFileCompletion {
public:
    virtual ~DebugFileCompletion() = default;

    // ReadCoaFile: before pass 1; reads the .coa beside the source (a missing one is told and
    // the run goes on without a debug file).
    virtual void readCoaFile(AssemblyRun &run) = 0;
    // PatchCodLine: pass 1, once per source line before it is parsed, with the location
    // counter; run.lineNumber() is the line.
    virtual void patchCodLine(AssemblyRun &run, std::int32_t address) = 0;
    // SetCodSymbolValue: pass 1, for each label (upper case, without ":") and its address.
    virtual void setCodSymbolValue(AssemblyRun &run, const std::string &name,
                                   std::int32_t address) = 0;
    // UpdateCodFile: after pass 3 of an error-free run; reads run.codeImage() and
    // run.highestAddress().
    virtual void updateCodFile(AssemblyRun &run) = 0;
    // Closes what is still open; called by the finishing step of every run.
    virtual void close() = 0;
};

class NoDebugFile final : public DebugFileCompletion {
public:
    void readCoaFile(AssemblyRun &) override {}
    void patchCodLine(AssemblyRun &, std::int32_t) override {}
    void setCodSymbolValue(AssemblyRun &, const std::string &, std::int32_t) override {}
    void updateCodFile(AssemblyRun &) override {}
    void close() override {}
};

// The completion the programs use for a batch run: CodFileCompletion (cod_file_completion.h).
std::unique_ptr<DebugFileCompletion> createDebugFileCompletion();

} // namespace dravik
