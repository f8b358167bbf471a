// Error lines and small helpers of the run state; see assembly_run.h.
#include "assembler/assembly_run.h"

namespace dravik {

// Turns errors into counted text lines and decides when a run ends. The four error methods all
// lead to errorAt, which counts, reports and, at the limit, throws AsmRunAborted. The two objects
// here are shared by all runs in the process and are the defaults that keep host and debugFile
// from being null.
static NoDebugFile noDebugFile;
static UnwatchedAsmHost unwatchedHost;

AssemblyRun::AssemblyRun(AsmOptions runOptions)
    : options(std::move(runOptions)), host(&unwatchedHost), debugFile(&noDebugFile)
{}

std::string asmErrorLine(std::string_view sourceName, std::int32_t line, int column,
                         std::string_view message)
{
    std::string text(sourceName);
    text += " (" + std::to_string(line) + "," + std::to_string(column) + ") : Error: ";
    text += message;
    return text;
}

void AssemblyRun::errorAt(std::int32_t lineNo, int column, AsmMessage code,
                          std::string_view argument)
{
    // The count rises even without a sink, and the line goes out before the limit is tested, so
    // the last error is still reported.
    ++errorCount;
    if (errorSink)
        errorSink(asmErrorLine(options.errorName.empty() ? options.sourceName : options.errorName,
                               lineNo, column, asmMessageText(code, argument)));
    if (errorCount >= maxErrors)
        throw AsmRunAborted{};
}

void AssemblyRun::error(AsmMessage code, std::string_view argument)
{
    errorAt(lineNumber, line.position(), code, argument);
}

void AssemblyRun::failAt(std::int32_t lineNo, int column, AsmMessage code,
                         std::string_view argument)
{
    // errorAt may already throw at the limit; otherwise the next line does, so control never
    // returns to the caller.
    errorAt(lineNo, column, code, argument);
    throw AsmRunAborted{};
}

void AssemblyRun::fail(AsmMessage code, std::string_view argument)
{
    failAt(lineNumber, line.position(), code, argument);
}

void AssemblyRun::showProgress(char code, const std::string &text) const
{
    host->UpdateRunMsg(code, text);
}

void AssemblyRun::raiseHighestAddress(std::int32_t address)
{
    // Only ever raises the mark, so moving the location counter back does not lower it.
    if (address > highestAddress)
        highestAddress = address;
}

} // namespace dravik
