// Blanks, comments, line ends, identifiers, numbers and required characters.
//
// Line ends, comments and directives follow each other in long runs (a block of comment
// lines, a list of directives). The loop of SkipNewLines takes every line end of such a run
// itself: a comment or directive met inside it leaves its own trailing line ends to that
// loop instead of starting a nested one, so a long run cannot exhaust the stack.
#include "compiler/front/scanner.h"

#include "compiler/front/compile_session.h"
#include "compiler/output/message_table.h"

namespace lumex {

namespace {

// Marks the stretch in which the innermost SkipNewLines loop takes the next line end.
class LineLoopScope {
public:
    LineLoopScope(bool &flag, bool value) : m_flag(flag), m_saved(flag) { m_flag = value; }
    ~LineLoopScope() { m_flag = m_saved; }
    bool saved() const { return m_saved; }

private:
    bool &m_flag;
    bool m_saved;
};

} // namespace

void Scanner::SkipBlanks()
{
    SourceReader &r = m_session.reader;
    while (IsBlank(r.Ch))
        r.NextChar();
    SkipComment();
}

void Scanner::SkipComment()
{
    SourceReader &r = m_session.reader;
    if (r.Ch == '/' && r.NextCh == '/') {
        while (r.Ch != SourceReader::CR)
            r.NextChar();
        SkipTrailingNewLines();
        return;
    }
    if (r.Ch != '{')
        return;
    r.NextChar();
    if (r.Ch == '$') {
        CompilerDirective();
        if (!Skipping)
            return;
    } else if (r.Ch == '}') {
        r.NextChar(); // "{}": an empty comment
        endOfComment();
        return;
    }
    if (Skipping) {
        // Text of a false conditional: only "{$" is looked at, until ELSE or ENDIF.
        while (Skipping) {
            while (r.Ch != '{')
                r.NextChar();
            r.NextChar();
            if (r.Ch == '$')
                CompilerDirective();
        }
        return;
    }
    skipBraceComment();
    endOfComment();
}

void Scanner::skipBraceComment()
{
    // Comments nest: "{ a { b } c }" is one comment.
    SourceReader &r = m_session.reader;
    int depth = 1;
    for (;;) {
        if (r.Ch == '{') {
            ++depth;
        } else if (r.Ch == '}') {
            if (--depth == 0) {
                r.NextChar();
                return;
            }
        } else if (r.Ch == SourceReader::CR) {
            m_session.AppendMarker(DebugKind::SourceLine);
        }
        r.NextChar();
    }
}

void Scanner::endOfComment()
{
    if (m_session.reader.Ch != SourceReader::CR)
        m_session.AppendMarker(DebugKind::SourceLine);
    SkipBlanks();
}

bool Scanner::SkipNewLines()
{
    SourceReader &r = m_session.reader;
    bool skipped = false;
    while (r.Ch == SourceReader::CR) {
        skipped = true;
        m_session.AppendMarker(DebugKind::SourceLine);
        r.NextChar();
        if (r.Ch == '\n') {
            m_session.host().ShowMessage(Message(Msg::LinefeedBox, r.LineNumber));
            r.NextChar();
        }
        if (r.CurrentLine.empty())
            m_session.AppendMarker(DebugKind::SourceLine);
        LineLoopScope scope(m_lineLoopActive, true);
        SkipBlanks();
    }
    return skipped;
}

void Scanner::SkipTrailingNewLines()
{
    // Inside the loop of SkipNewLines the line end is left to that loop.
    if (m_lineLoopActive && m_session.reader.Ch == SourceReader::CR)
        return;
    SkipNewLines();
}

void Scanner::SkipToSemicolon()
{
    SourceReader &r = m_session.reader;
    while (r.Ch != ';')
        r.NextChar();
}

bool Scanner::GetIdent()
{
    LineLoopScope scope(m_lineLoopActive, false);
    SourceReader &r = m_session.reader;
    SkipNewLines();
    if (r.Ch == '.')
        m_session.FatalError(Msg::UnexpectedEndOfFile);
    bool isIdent = IsLetter(r.Ch);
    if (!isIdent)
        m_session.Error(Msg::IdentifierExpected);
    Word.clear();
    WordLine = r.LineNumber;
    WordColumn = r.Column;
    while (IsIdentChar(r.Ch)) {
        if (Word.size() < MaxWordLength)
            Word += UpperCase(r.Ch);
        r.NextChar();
    }
    SkipBlanks();
    return isIdent;
}

void Scanner::ReadNumber(std::string &Text)
{
    LineLoopScope scope(m_lineLoopActive, false);
    SourceReader &r = m_session.reader;
    SkipNewLines();
    char first = r.Ch;
    Text.clear();
    r.NextChar();
    if (IsDigit(first)) {
        Text = first;
        while (IsDigit(r.Ch)) {
            Text += r.Ch;
            r.NextChar();
        }
    } else if (first == '$') {
        Text = "$";
        while (IsIdentChar(r.Ch)) {
            Text += r.Ch;
            r.NextChar();
        }
    } else if (first == '%') {
        Text = "%";
        while (r.Ch == '0' || r.Ch == '1') {
            Text += r.Ch;
            r.NextChar();
        }
    } else {
        m_session.Error(Msg::NumberExpected);
    }
    SkipBlanks();
}

std::string Scanner::FoundText() const
{
    const SourceReader &r = m_session.reader;
    if (r.Ch == SourceReader::CR)
        return "end of line";
    const std::string &line = r.CurrentLine;
    const std::size_t at = r.Column > 0 ? static_cast<std::size_t>(r.Column - 1) : line.size();
    const bool number = r.Ch == '$' || r.Ch == '%';
    if ((IsIdentChar(r.Ch) || number) && at < line.size() && line[at] == r.Ch) {
        std::string word(1, UpperCase(r.Ch));
        for (std::size_t i = at + 1; i < line.size() && IsIdentChar(line[i]); ++i)
            word += UpperCase(line[i]);
        if (word.size() > 1 || !number)
            return word;
    }
    return std::string("'") + r.Ch + "'";
}

void Scanner::ExpectChar(char Required)
{
    LineLoopScope scope(m_lineLoopActive, false);
    SourceReader &r = m_session.reader;
    SkipNewLines();
    if (r.Ch == Required)
        r.NextChar();
    else
        m_session.Error(Msg::QuotedExpected, Required);
    SkipBlanks();
}

} // namespace lumex
