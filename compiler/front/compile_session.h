// One compile of one source program: every piece of run state lives in this object (no
// globals), so one process can run many compiles. The reader, the scanner and the error
// writers belong here; each subsystem of the compiler adds its own state object as one
// member in the marked block below.
//
// Errors never raise to the parser's callers: each is one line of the error file. Only the
// 10th error and a fatal error end the run, by throwing RunAborted, which Compile() alone
// catches (see compile_driver.h).
#pragma once

#include "compiler/core/core_state.h"
#include "compiler/emit/asm_writer.h"
#include "compiler/front/compile_host.h"
#include "compiler/front/parser_state.h"
#include "compiler/front/scanner.h"
#include "compiler/front/source_reader.h"
#include "compiler/front/statement_state.h"
#include "compiler/output/debug_records.h"
#include "compiler/output/error_file.h"
#include "compiler/output/message_table.h"
#include "compiler/output/output_file.h"

#include <array>
#include <exception>
#include <string>
#include <vector>

namespace lumex {

// Thrown by the 10th error and by every fatal error; caught only by Compile(), which then
// finishes the run as aborted.
class RunAborted : public std::exception {
public:
    const char *what() const noexcept override { return "compile aborted"; }
};

// What the statements being compiled belong to (the session's BlockContext); numbered by the
// keyword of their part, the main block 111.
enum class Block : int {
    None = 0,
    Declarations = 92,
    Procedure = 108,
    Function = 109,
    Main = 111,
};

// The RAM area that following VAR declarations use ({$DATA}, {$IDATA}, {$XDATA}).
enum class VarArea { Data, IData, XData };

class CompileSession {
public:
    static constexpr int MaxErrors = 10;    // the 10th error ends the run
    static constexpr int FileNameSlots = 8; // slot 0 the main source, 7 include files

    // sourceName: the source as given on the command line (kept unchanged in error lines).
    // The output names are formed from it. host may be null (a silent run).
    explicit CompileSession(std::string sourceName, CompileHost *host = nullptr);
    CompileSession(const CompileSession &) = delete;
    CompileSession &operator=(const CompileSession &) = delete;

    // --- Errors (each writes one line at the reader's LineNumber and Column) ---
    void Warning(const std::string &Msg);
    // A warning whose file part is given (a name declared in another file than the one read).
    void WarningIn(const std::string &file, const std::string &Msg);
    // A warning at a given position of the file being read.
    void WarningAt(int line, int column, const std::string &Msg);
    // Counts; the 10th error throws RunAborted after its line is written.
    void Error(const std::string &Msg);
    // The same at a given position of the file being read.
    void ErrorAt(int line, int column, const std::string &Msg);
    [[noreturn]] void FatalError(const std::string &Msg);
    // A row of the message table with its arguments, through the writers above.
    template <typename... Args>
    void Warning(Msg code, const Args &...args)
    {
        Warning(Message(code, args...));
    }
    template <typename... Args>
    void Error(Msg code, const Args &...args)
    {
        Error(Message(code, args...));
    }
    template <typename... Args>
    [[noreturn]] void FatalError(Msg code, const Args &...args)
    {
        FatalError(Message(code, args...));
    }
    // What + " expected but " + what stands at Ch (see Scanner::FoundText) + " found".
    void ExpectedButFound(const std::string &What);
    // "Type MissMatch! " with the names of the codes (see TypeMismatchText).
    void TypeMismatch(TypeCode T1, TypeCode T2 = TypeCode::None, TypeCode T3 = TypeCode::None);
    // "Undefined Identifier " + Name at the start of the identifier just read.
    void UndefinedIdent(const std::string &Name);
    [[noreturn]] void AbortCompile();
    int ErrorCount = 0;

    // --- A failed compile ---
    // The run has failed so far: it reported an error, or the program does not fit its device
    // (which stays a warning in the error file).
    bool CompileFailed() const;
    // Once per run, when the run has failed or was aborted: the assembly text gets the line
    // ERROR "compile of <source> failed" (with the reason when it is the program's size),
    // which the assembler refuses, so a failed compile never becomes a code file. The writer
    // calls it right before its END line; the driver's finish step calls it for a run that
    // never got there.
    void MarkFailedCompile(bool aborted);

    // --- Services for the scanner and the parsers ---
    // Progress update for the window (codes 'F', 'L', 'P').
    void UpdateRunMsg(char code, const std::string &text);
    // Appends a marker record (SourceLine, CompileStart, Directive, ...) to the debug data.
    void AppendMarker(DebugKind kind);
    // Whether the device has these memory areas (for the area directives).
    bool DeviceHasEeprom() const;
    bool DeviceHasIData() const;
    bool DeviceHasXData() const;
    CompileHost &host() { return *m_host; }

    // --- Names of the run ---
    std::string SourceName; // as given, unchanged
    std::string AsmName;    // SourceName with ".ASM"
    std::string ErrName;    // SourceName with ".err"
    std::string CodName;    // SourceName with ".coa"
    std::string ReportName; // SourceName with ".Rept", a full path against the current directory
    std::array<std::string, FileNameSlots> FileNames{};
    int IncludeCount = 0;    // include files opened so far
    int FileIndex = 0;       // slot of the file being read (0 = main source)
    std::string IncludeName; // the include file being read, as opened

    // --- Reader, scanner, outputs ---
    SourceReader reader{*this};
    Scanner scanner{*this};
    ErrorFile errorFile;
    OutputFile AsmFile;        // the assembly text; the driver creates and closes it
    bool OutputFailed = false; // a file of the run could not be read or written: exit code 1

    // --- Switches and directive state (all off at the start, kept for the whole run) ---
    bool WarnSwitch = false;             // {$W}: warnings on unused names at the end
    bool StackCheckSwitch = false;       // {$S}
    bool RangeCheckSwitch = false;       // {$R}
    bool EndNameSwitch = false;          // {$M}: the routine's name required after its END
    std::vector<std::string> DefineList; // {$DEFINE} names, upper case; a name may stand twice
    VarArea AreaPtr = VarArea::Data;     // area of following VAR declarations
    bool EepromFlag = false;             // following VAR declarations go to the EEPROM

    // --- Parser context ---
    Block BlockContext = Block::Declarations; // routine bodies set their own
    std::string ProgramName;                  // the identifier after PROGRAM

    // Owned by the symbol table, device, system constants, writer, debug data ...
    // (one member line per subsystem, with its #include at the top of this file)
    DebugRecordList DebugRecords; // the run's debug records (AttachDebugData, WriteCodFile)

    CoreState Core;            // symbols, device values, system constants, frame state
    AsmWriter Asm{AsmFile};    // every line of the assembly text
    ParserState Parser;        // constant folding, operators, string constants, the parameter
    StatementState Statements; // loop exit labels and the routine being compiled

    // End of the block owned by the other subsystems.

private:
    void writeMessage(MessageKind kind, const std::string &msg, int line, int column);
    bool m_failureMarked = false;
    CompileHost m_silentHost;
    CompileHost *m_host;
};

// The run-time library's change-extension rule: the part after the last "." of the file
// name part is replaced by ext (which starts with "."); a name without one gets ext appended.
std::string ChangeFileExt(const std::string &name, const std::string &ext);
// The file-name part of a path ("/" and "\" both separate).
std::string ExtractFileName(const std::string &path);

} // namespace lumex
