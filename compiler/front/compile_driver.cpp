// The fixed order of one compile and its single exit.
#include "compiler/front/compile_driver.h"

#include "compiler/core/symbol_table.h"
#include "compiler/front/program_header.h"
#include "compiler/front/run_outputs.h"
#include "compiler/output/debug_records.h"
#include "compiler/output/message_table.h"
#include "platform/file_names.h"
#include "platform/text_file.h"

#include <filesystem>
#include <map>
#include <system_error>

namespace lumex {

namespace {

// Runs a compile from the command line to the exit code. Compile first refuses outputs that would
// replace the source, then opens the files, reads the program heading, compiles declarations and
// main block, and writes warnings and debug data. Once that first check has passed, each way out,
// including exceptions, goes through FinishCompile, which closes the files, writes the report and
// turns failures into the result. All steps share the CompileSession, and their order matters
// because later ones use names, files and symbols set up earlier.
bool equalIgnoringCase(const std::string &a, const std::string &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (UpperCase(a[i]) != UpperCase(b[i]))
            return false;
    return true;
}

bool sameFile(const std::string &a, const std::string &b)
{
    std::error_code failed;
    // This compares the files themselves, so two different paths or a link to one file are
    // recognised. The error-code form does not throw: an output that does not exist yet sets the
    // error and counts as different.
    bool same = std::filesystem::equivalent(kit::toSystemPath(a), kit::toSystemPath(b), failed);
    return !failed && same;
}

} // namespace

RunRequest ReadCommandLine(const std::vector<std::string> &args)
{
    RunRequest request;
    if (args.empty())
        return request;
    request.sourceName = args[0];
    // A source is found by its exact name, else without regard to the case of its name.
    if (!kit::fileExists(kit::resolveFileCase(request.sourceName))) {
        request.mode = RunMode::MissingSource;
        return request;
    }
    // Only the second argument is examined, and anything other than "-R" in either case leaves the
    // normal batch mode.
    bool silent = args.size() >= 2 && equalIgnoringCase(args[1], "-R");
    request.mode = silent ? RunMode::SilentBatch : RunMode::Batch;
    return request;
}

std::string OutputOverwritingSource(const CompileSession &s)
{
    for (const std::string *output : {&s.AsmName, &s.ErrName, &s.ReportName, &s.CodName}) {
        std::string fileName = kit::extractFileName(*output);
        if (equalIgnoringCase(fileName, kit::extractFileName(s.SourceName)) ||
            sameFile(*output, kit::resolveFileCase(s.SourceName)))
            return *output;
    }
    return {};
}

int Compile(CompileSession &s)
{
    // This has to come before any output is opened, because the report, which may be the colliding
    // file, is emptied first. For the same reason it returns directly and does not go through
    // FinishCompile, which would write the report.
    if (std::string output = OutputOverwritingSource(s); !output.empty()) {
        s.host().ReportProblem("the source " + s.SourceName + " would be overwritten by " + output +
                               "; not compiled");
        return 1;
    }
    try {
        s.BlockContext = Block::Declarations;
        // The report is rewritten from scratch: sections of other tool chains do not survive.
        if (!kit::writeFileAtomic(s.ReportName, "")) {
            s.host().ReportProblem("cannot write " + s.ReportName);
            // The compile still goes on, but the flag makes FinishCompile return 1.
            s.OutputFailed = true;
        }
        // Slot 0 stands for the main source, and file index 0 in later records refers to it.
        s.FileNames[0] = s.SourceName;
        s.IncludeCount = 0;
        s.FileIndex = 0;
        if (!s.reader.OpenMain(kit::resolveFileCase(s.SourceName))) {
            s.host().ReportProblem("cannot read " + s.SourceName);
            s.OutputFailed = true;
            return FinishCompile(s, true);
        }
        // Created only once the source is open, so an unreadable source ends the run before these
        // two files are touched.
        s.AsmFile.create(s.AsmName);
        s.errorFile.create(s.ErrName);
        s.UpdateRunMsg('F', ExtractFileName(s.SourceName));
        s.UpdateRunMsg('L', "1");
        AttachDebugData(s);
        InitCompile(s);
        s.AppendMarker(DebugKind::CompileStart);
        // InitCompile left the first word of the source here. A wrong one is reported, and the
        // compile continues to find more errors.
        if (s.scanner.Word != "PROGRAM")
            s.Error(Msg::QuotedExpected, "PROGRAM");
        WriteAsmHeader(s);
        CompileDeclarations(s);
        s.BlockContext = Block::Main;
        CompileMainBlock(s);
        // Comes after both parts of the program, since a symbol may be used for the first time in
        // the main block.
        WarnUnused(s);
        WriteCodFile(s);
        return FinishCompile(s, false);
    } catch (const RunAborted &) {
        // A deliberate abort takes the common exit without the internal error message below.
        return FinishCompile(s, true);
    } catch (const std::exception &e) {
        // An unexpected failure ends the run like an abort: files closed, report written.
        s.host().ReportProblem(std::string("internal error: ") + e.what());
        return FinishCompile(s, true);
    }
}

void InitCompile(CompileSession &s)
{
    Scanner &scanner = s.scanner;
    s.reader.Start();
    scanner.SkipBlanks();
    scanner.GetIdent();
    const std::string firstWord = scanner.Word;
    // For "PROGRAM Blink;" the second read makes Blink the current word and so the program name.
    // If ";" follows the first word directly, there is no second word and the first one serves as
    // the name.
    if (s.reader.Ch != ';')
        scanner.GetIdent();
    scanner.ExpectChar(';');
    s.ProgramName = scanner.Word;
    // The first word is put back because Compile tests it for PROGRAM; this must follow the line
    // that takes the program name from the same field.
    scanner.Word = firstWord.substr(0, Scanner::MaxWordLength);
}

void WarnUnused(CompileSession &s)
{
    if (!s.WarnSwitch)
        return;
    // A name declared in an include file is warned about in that file: its debug record
    // knows the file it was read from.
    std::map<std::string, int> fileOfName;
    for (const DebugRecord &record : s.DebugRecords.records()) {
        if (record.kind == DebugKind::Variable || record.kind == DebugKind::Procedure ||
            record.kind == DebugKind::Function)
            fileOfName.emplace(record.name, record.fileIndex);
    }
    WarnUnusedSymbols(s, s.Core.Symbols, [&](const SymbolEntry &e) -> std::string {
        auto it = fileOfName.find(e.Name);
        // Names without a record, index 0 and indexes beyond the table fall back to the main
        // source, which also keeps the array access in range.
        if (it == fileOfName.end() || it->second <= 0 ||
            it->second >= CompileSession::FileNameSlots)
            return s.SourceName;
        return s.FileNames[it->second];
    });
}

void WarnUnusedSymbols(CompileSession &s, const SymbolTable &symbols,
                       const std::function<std::string(const SymbolEntry &)> &fileOf)
{
    if (!s.WarnSwitch)
        return;
    SourceReader &r = s.reader;
    // Warnings take their position from the reader, so its line number is borrowed for each symbol
    // and must be put back afterwards.
    const int lines = r.LineNumber;
    r.Column = 1;
    // Entries count from 1, because index 0 is the table's answer for a name not found.
    for (int i = 1; i <= symbols.SymbolCount; ++i) {
        const SymbolEntry &e = symbols.entry(i);
        if (!e.Active || e.Referenced || e.Kind == SymbolKind::Constant ||
            e.Kind == SymbolKind::EnumValue)
            continue;
        // The EEPROM block is the compiler's own entry, not a declaration of the program.
        if (e.Kind == SymbolKind::Variable && e.TypeCode == TypeCode::EepromBlock)
            continue;
        const Msg row = e.Kind == SymbolKind::Variable    ? Msg::VarNotUsed
                        : e.Kind == SymbolKind::Procedure ? Msg::ProcedureNotUsed
                        : e.Kind == SymbolKind::Function  ? Msg::FunctionNotUsed
                                                          : Msg::DeclarationNotUsed;
        r.LineNumber = e.DeclLine;
        const std::string message = Message(row, e.Name);
        // An empty function is allowed; the warning then goes out without a file of its own.
        if (fileOf)
            s.WarningIn(fileOf(e), message);
        else
            s.Warning(message);
    }
    r.LineNumber = lines; // the report's line count
}

int FinishCompile(CompileSession &s, bool Abort)
{
    // An abort counts as a failure even when no error was recorded.
    const bool failed = Abort || s.CompileFailed();
    if (failed)
        s.host().ErrorBeep();
    s.MarkFailedCompile(Abort);
    // Everything is closed before the report is written and before the failure checks below, so an
    // error that appears only on closing is still seen.
    s.reader.CloseAll();
    s.AsmFile.close();
    s.errorFile.close();
    CloseCodFile(s);
    WriteReport(s);
    bool writeFailed = s.OutputFailed;
    const OutputFile *outputs[] = {&s.AsmFile, &s.errorFile.file()};
    for (const OutputFile *file : outputs) {
        if (file->failed()) {
            s.host().ReportProblem(file->failure());
            writeFailed = true;
        }
    }
    // The result is 0 only if the program compiled and the outputs were written; a clean compile
    // with a failed write still returns 1.
    return (failed || writeFailed) ? 1 : 0;
}

} // namespace lumex
