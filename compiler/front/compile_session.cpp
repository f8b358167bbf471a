// The run object: names of the run, the error writers and the seams to the other subsystems.
#include "compiler/front/compile_session.h"

#include "compiler/emit/asm_text.h"

#include "compiler/output/message_table.h"
#include "platform/file_names.h"

#include <algorithm>

namespace lumex {

std::string ChangeFileExt(const std::string &name, const std::string &ext)
{
    return kit::changeFileExt(name, ext);
}

std::string ExtractFileName(const std::string &path) { return kit::extractFileName(path); }

CompileSession::CompileSession(std::string sourceName, CompileHost *host)
    : SourceName(std::move(sourceName)), m_host(host ? host : &m_silentHost)
{
    AsmName = ChangeFileExt(SourceName, ".ASM");
    ErrName = ChangeFileExt(SourceName, ".err");
    CodName = ChangeFileExt(SourceName, ".coa");
    ReportName = kit::expandFileName(ChangeFileExt(SourceName, ".Rept"));
    FileNames[0] = SourceName;
    Asm.beforeEnd = [this] { MarkFailedCompile(false); };
}

bool CompileSession::CompileFailed() const { return ErrorCount > 0 || Asm.ExceedsRom(); }

void CompileSession::MarkFailedCompile(bool aborted)
{
    if (m_failureMarked || !(aborted || CompileFailed()))
        return;
    m_failureMarked = true;
    std::string text = "compile of " + SourceName + " failed";
    if (!aborted && ErrorCount == 0)
        text += ": program exceeds processors romsize";
    // The text stands between double quotes; a name holding one keeps its other characters.
    std::replace(text.begin(), text.end(), '"', '\'');
    Asm.AsmLine(InstrText("ERROR", "\"" + text + "\""));
}

void CompileSession::writeMessage(MessageKind kind, const std::string &msg, int line, int column)
{
    const std::string &file = reader.IncludeOpen ? IncludeName : SourceName;
    errorFile.writeLine(file, line, column, kind, msg);
}

void CompileSession::Warning(const std::string &Msg)
{
    writeMessage(MessageKind::Warning, Msg, reader.LineNumber, reader.Column);
}

void CompileSession::WarningAt(int line, int column, const std::string &Msg)
{
    writeMessage(MessageKind::Warning, Msg, line, column);
}

void CompileSession::WarningIn(const std::string &file, const std::string &Msg)
{
    errorFile.writeLine(file, reader.LineNumber, reader.Column, MessageKind::Warning, Msg);
}

void CompileSession::Error(const std::string &Msg)
{
    ErrorAt(reader.LineNumber, reader.Column, Msg);
}

void CompileSession::ErrorAt(int line, int column, const std::string &Msg)
{
    writeMessage(MessageKind::Error, Msg, line, column);
    ++ErrorCount;
    if (ErrorCount >= MaxErrors)
        AbortCompile();
}

void CompileSession::FatalError(const std::string &Msg)
{
    Error(Msg);
    AbortCompile();
}

void CompileSession::ExpectedButFound(const std::string &What)
{
    Error(Msg::ExpectedButFound, What, scanner.FoundText());
}

void CompileSession::TypeMismatch(TypeCode T1, TypeCode T2, TypeCode T3)
{
    Error(TypeMismatchText(typeNumber(T1), typeNumber(T2), typeNumber(T3)));
}

void CompileSession::UndefinedIdent(const std::string &Name)
{
    const std::string &word = scanner.Word;
    bool isLastWord =
        !word.empty() && (Name == word || (Name.size() > word.size() && Name.ends_with(word) &&
                                           Name[Name.size() - word.size() - 1] == ':'));
    int line = reader.LineNumber;
    int column = reader.Column;
    if (isLastWord) {
        // The scanner knows where the identifier began; blanks, comments and line ends
        // skipped after it do not move the error.
        line = scanner.WordLine;
        column = scanner.WordColumn;
    } else {
        column -= int(Name.size());
        if (column < 1) {
            // The reader has passed into the next line: count back from the previous one's end.
            --line;
            column = std::max(1, reader.PrevLineLength - int(Name.size()));
        }
    }
    // The error stands at the identifier; the reader's position is kept as it was.
    ErrorAt(line, column, Message(Msg::UndefinedIdentifier, Name));
}

void CompileSession::AbortCompile() { throw RunAborted(); }

void CompileSession::UpdateRunMsg(char code, const std::string &text)
{
    m_host->UpdateRunMsg(code, text);
}

void CompileSession::AppendMarker(DebugKind kind) { DebugRecords.AddDebugRecord(kind); }

bool CompileSession::DeviceHasEeprom() const { return Core.Device.HasEeprom; }

bool CompileSession::DeviceHasIData() const { return Core.Device.HasIData; }

bool CompileSession::DeviceHasXData() const { return Core.Device.HasXData; }

} // namespace lumex
