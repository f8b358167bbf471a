// The driver of one batch run; see asm_driver.h.
#include "assembler/asm_driver.h"

#include "assembler/asm_passes.h"
#include "platform/file_names.h"
#include "platform/text_file.h"

#include <filesystem>
#include <new>

namespace dravik {

namespace {

// The files of one run, closed by the finishing step whatever happened.
struct RunFiles {
    kit::TextWriter errorFile;
    bool errorFileOpen = false;
    kit::TextWriter codeFile;
    kit::TextWriter listing;
    bool outputsOpen = false;
    std::string codeName;
    std::string listingName;
    std::vector<std::string> sourceLines;
};

bool sameFile(const std::string &a, const std::string &b)
{
    return kit::expandFileName(a) == kit::expandFileName(b);
}

// An output must never replace the source, named as given or as found on disk.
bool isSource(const std::string &name, const AssemblyRun &run)
{
    const std::string found = kit::findFileCaseInsensitive(run.options.sourceName);
    return sameFile(name, run.options.sourceName) || (!found.empty() && sameFile(name, found));
}

void removeFile(const std::string &name)
{
    std::error_code ignored;
    std::filesystem::remove(kit::toSystemPath(name), ignored);
}

// The error file is emptied at once, so an earlier run's lines never outlive this run.
void openErrorFile(AssemblyRun &run, RunFiles &files)
{
    const std::string name = kit::changeFileExt(run.options.sourceName, ".err");
    files.errorFileOpen = !isSource(name, run) && kit::writeFileAtomic(name, "") &&
                          files.errorFile.open(name, kit::TextWriter::Mode::Append);
    if (!files.errorFileOpen)
        run.host->ReportProblem("Dravik32: cannot write " + name);
    run.errorSink = [&run, &files](const std::string &line) {
        if (files.errorFileOpen)
            files.errorFile.writeLine(line);
        else
            run.host->ReportProblem(line);
    };
}

void readSource(AssemblyRun &run, RunFiles &files)
{
    const std::string found = kit::findFileCaseInsensitive(run.options.sourceName);
    std::string bytes;
    if (found.empty() || !kit::readFileBytes(found, bytes))
        run.failAt(run.lineNumber, 1, AsmMessage::CannotRead, run.options.sourceName);
    files.sourceLines = kit::splitTextLines(bytes);
}

// OpenAsmOutputs: the code file (source name with the output extension, none without "-H" or
// "-O") and the listing, both written beside their target and put in place by the finish.
void OpenAsmOutputs(AssemblyRun &run, RunFiles &files)
{
    files.codeName = kit::changeFileExt(run.options.sourceName, run.options.outputExt);
    files.listingName = kit::changeFileExt(run.options.sourceName, ".lst");
    for (const std::string *name : {&files.codeName, &files.listingName}) {
        if (isSource(*name, run))
            run.failAt(run.lineNumber, 1, AsmMessage::CannotWrite, *name);
    }
    files.outputsOpen = true;
    if (!files.codeFile.open(files.codeName))
        run.failAt(run.lineNumber, 1, AsmMessage::CannotWrite, files.codeName);
    if (!files.listing.open(files.listingName))
        run.failAt(run.lineNumber, 1, AsmMessage::CannotWrite, files.listingName);
}

// Puts the code file and the listing in place; a failure is an error line of the run.
void commitOutputs(AssemblyRun &run, RunFiles &files)
{
    if (!files.codeFile.close())
        run.failAt(run.lineNumber, 1, AsmMessage::CannotWrite, files.codeName);
    if (!files.listing.close())
        run.failAt(run.lineNumber, 1, AsmMessage::CannotWrite, files.listingName);
    files.outputsOpen = false;
}

// A run that ends while its outputs are open leaves none of them behind.
void dropOutputs(RunFiles &files)
{
    if (!files.outputsOpen)
        return;
    files.codeFile.discard();
    files.listing.discard();
    removeFile(files.codeName);
    removeFile(files.listingName);
    files.outputsOpen = false;
}

void runPasses(AssemblyRun &run, RunFiles &files, AsmRunOutcome &outcome)
{
    readSource(run, files);
    run.showProgress('F', kit::extractFileName(run.options.sourceName));
    run.showProgress('P', "1");
    run.debugFile->readCoaFile(run);
    AsmPass1(run, files.sourceLines);
    run.showProgress('P', "2");
    AsmPass2(run);
    if (run.errorCount != 0)
        return;
    OpenAsmOutputs(run, files);
    AsmPass3(
        run, files.sourceLines,
        [&files](const std::string &line) { files.codeFile.writeLine(line); },
        [&files](const std::string &line) { files.listing.writeLine(line); });
    commitOutputs(run, files);
    outcome.outputsWritten = true;
    run.debugFile->updateCodFile(run);
    WriteProjectFiles(run);
}

// An exception other than the run's own abort still ends in an error line.
void reportFailure(AssemblyRun &run, AsmMessage code, std::string_view argument)
{
    try {
        run.failAt(run.lineNumber, 1, code, argument);
    } catch (const AsmRunAborted &) {
    }
}

void FinishAssembly(AssemblyRun &run, RunFiles &files, const AsmRunOutcome &outcome)
{
    if (run.errorCount > 0)
        run.host->ErrorBeep();
    dropOutputs(files);
    run.debugFile->close();
    if (files.errorFileOpen && !files.errorFile.close())
        run.host->ReportProblem("Dravik32: cannot write " + files.errorFile.fileName());
    files.errorFileOpen = false;
    writeReportEntries(run, run.errorCount == 0 && outcome.outputsWritten);
}

} // namespace

AsmRunOutcome AssembleFile(AssemblyRun &run)
{
    AsmRunOutcome outcome;
    RunFiles files;
    openErrorFile(run, files);
    try {
        runPasses(run, files, outcome);
    } catch (const AsmRunAborted &) {
        outcome.aborted = true;
    } catch (const std::bad_alloc &) {
        run.host->ShowMessage("not enough memory");
        reportFailure(run, AsmMessage::NotEnoughMemory, {});
        outcome.aborted = true;
    } catch (const std::exception &failure) {
        reportFailure(run, AsmMessage::InternalError, failure.what());
        outcome.aborted = true;
    }
    if (outcome.aborted)
        outcome.outputsWritten = false;
    FinishAssembly(run, files, outcome);
    outcome.errorCount = run.errorCount;
    return outcome;
}

} // namespace dravik
