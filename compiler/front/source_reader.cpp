// The ring of source lines, the character stream over it, and the switch to and from an
// include file.
#include "compiler/front/source_reader.h"

#include "compiler/front/compile_session.h"
#include "compiler/front/scanner.h"
#include "compiler/output/message_table.h"
#include "platform/text_file.h"

namespace lumex {

std::vector<std::string> SplitSourceLines(const std::string &bytes)
{
    return kit::splitTextLines(bytes);
}

bool SourceReader::OpenMain(const std::string &path)
{
    std::string bytes;
    m_main = {};
    if (!kit::readFileBytes(path, bytes))
        return false;
    m_main.lines = SplitSourceLines(bytes);
    return true;
}

void SourceReader::OpenMainText(const std::string &text)
{
    m_main = {};
    m_main.lines = SplitSourceLines(text);
}

bool SourceReader::OpenInclude(const std::string &path)
{
    std::string bytes;
    m_include = {};
    if (!kit::readFileBytes(path, bytes))
        return false;
    m_include.lines = SplitSourceLines(bytes);
    if (m_include.lines.empty())
        m_include.lines.emplace_back(); // an empty file reads as one empty line
    return true;
}

void SourceReader::CloseAll()
{
    m_main = {};
    m_include = {};
    IncludeOpen = false;
}

char SourceReader::at(int64_t pos) const
{
    int64_t index = pos % RingSize;
    if (index < 0)
        index += RingSize;
    return m_ring[index];
}

void SourceReader::storeRaw(const std::string &raw)
{
    for (char c : raw)
        m_ring[WritePos++ % RingSize] = c;
}

void SourceReader::storeLine(const std::string &text)
{
    if (text.size() > std::size_t(MaxLineLength)) {
        // A longer line would overwrite its own unread start in the ring.
        m_longLineAt = WritePos;
        storeRaw(text.substr(0, MaxLineLength));
    } else {
        storeRaw(text);
    }
    storeRaw(std::string(1, CR));
}

std::string SourceReader::lineFrom(int64_t pos) const
{
    std::string line;
    for (int64_t p = pos; p < WritePos && at(p) != CR; ++p)
        line += at(p);
    return line;
}

std::string SourceReader::takeLine(LineFile &file) { return file.lines[file.next++]; }

void SourceReader::Start()
{
    LineNumber = 1;
    Column = 1;
    m_nextLineColumn = 1;
    m_longLineAt = -1;
    ReadSourceLine();
    int64_t index = ReadPos;
    Ch = at(ReadPos++);
    CurrentLine = lineFrom(index);
    if (index == m_longLineAt)
        reportLongLine();
    if (ReadPos == WritePos)
        ReadSourceLine();
    NextCh = at(ReadPos);
}

void SourceReader::ReadSourceLine()
{
    if (!IncludeOpen) {
        if (m_main.atEnd())
            m_session.FatalError(Msg::UnexpectedEndOfFile);
        storeLine(takeLine(m_main));
    } else if (m_include.atEnd()) {
        returnToMain();
    } else {
        storeLine(takeLine(m_include));
    }
    m_session.UpdateRunMsg('L', std::to_string(LineNumber));
}

void SourceReader::returnToMain()
{
    m_session.FileIndex = 0;
    IncludeOpen = false;
    m_include = {};
    if (!m_pendingText.empty()) {
        // Text of the main file that stood behind the directive goes on with its own line
        // number and column.
        LineNumber = m_pendingLine - 1;
        m_nextLineColumn = m_pendingColumn;
        storeRaw(m_pendingText);
        m_pendingText.clear();
    } else {
        // The main file goes on with its next line; past its end an empty line is taken, so
        // the next read ends the run.
        LineNumber = SavedLineNumber + 1;
        storeLine(m_main.atEnd() ? std::string() : takeLine(m_main));
    }
    m_session.UpdateRunMsg('F', ExtractFileName(m_session.SourceName));
}

void SourceReader::NextChar()
{
    bool lineEnded = Ch == CR;
    int64_t index = ReadPos;
    Ch = at(ReadPos++);
    // The new character's line and column are settled before the next line is read, so that
    // a switch back from an include file counts from the right line.
    if (lineEnded) {
        CurrentLine = lineFrom(index);
        ++LineNumber;
        PrevLineLength = Column;
        Column = m_nextLineColumn;
        m_nextLineColumn = 1;
        if (index == m_longLineAt)
            reportLongLine();
    } else {
        ++Column;
    }
    if (ReadPos == WritePos)
        ReadSourceLine();
    NextCh = at(ReadPos);
}

void SourceReader::reportLongLine()
{
    m_longLineAt = -1;
    m_session.Error(Msg::LineTooLong);
}

void SourceReader::SetSourcePos(int64_t Pos, int Col, int Line)
{
    int64_t oldest = WritePos - RingSize; // the first position the ring still holds
    if (Pos < 1 || Pos > WritePos || Pos - 1 < oldest)
        m_session.FatalError(Msg::SourcePositionLost);
    Column = Col;
    LineNumber = Line;
    ReadPos = Pos;
    Ch = at(Pos - 1);
    // The line Ch belongs to: from the CR before it (a CR belongs to the line it ends).
    int64_t start = Pos - 1;
    while (start > oldest && start > 0 && at(start - 1) != CR)
        --start;
    CurrentLine = lineFrom(start);
    NextCh = at(ReadPos);
}

void SourceReader::BeginIncludeLines()
{
    SavedLineNumber = LineNumber;
    LineNumber = 1;
}

void SourceReader::SwitchToInclude()
{
    // Keep what the main file still has in the ring: the rest of the directive's line (from
    // Ch on), or, when the directive ended its line, the next line already read.
    std::string pending;
    if (Ch != CR)
        pending += Ch;
    for (int64_t p = ReadPos; p < WritePos; ++p)
        pending += at(p);
    if (Ch == CR) {
        m_pendingLine = SavedLineNumber + 1;
        m_pendingColumn = 1;
        if (pending == std::string(1, CR))
            pending.clear(); // the usual empty line after the directive is passed over
    } else {
        m_pendingLine = SavedLineNumber;
        m_pendingColumn = Column;
    }
    m_pendingText = pending;
    WritePos = ReadPos;

    IncludeOpen = true;
    ReadSourceLine();
    LineNumber = 0;
    m_session.AppendMarker(DebugKind::Directive);
    Ch = CR; // the include file's first character starts a line
    NextChar();
}

} // namespace lumex
