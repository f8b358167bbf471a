// The source reader: the main source and at most one include file at a time as a stream of
// characters with one character of look-ahead, a line number and a column for error
// positions, and the text of the current line. Lines are kept in a ring of 1001 characters
// (each stored followed by one CR) so that the parser can go back a short way and read again.
//
// Files are split into lines at LF, CR LF and a lone CR; a UTF-8 byte-order mark at the
// start of a file is passed over. A line may hold at most 1000 characters: a longer one is
// reported as an error at its first column and cut, so nothing is overwritten unseen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lumex {

class CompileSession;

// A position saved to go back to: the reader's ReadPos, Column and LineNumber.
struct SourcePos {
    int64_t Pos = 0;
    int Col = 1;
    int Line = 1;
};

class SourceReader {
public:
    static constexpr int RingSize = 1001;
    static constexpr int MaxLineLength = RingSize - 1;
    static constexpr char CR = 13;

    explicit SourceReader(CompileSession &session) : m_session(session) {}

    // Loads the main source (the whole file, split into lines). False when it cannot be read.
    bool OpenMain(const std::string &path);
    // Loads the main source from text (for tests and tools that hold the text already).
    void OpenMainText(const std::string &text);
    // Loads an include file; false when it cannot be read. It is read only after
    // SwitchToInclude.
    bool OpenInclude(const std::string &path);
    // Forgets both files (the driver's close at the end of every run).
    void CloseAll();

    // Reads the first line and takes its first character: Ch at line 1, column 1.
    void Start();

    // Reads the next line of the current file into the ring (at the end of an include
    // file, goes back to the main file). The end of the main file is the fatal error
    // "Unexpected end of file".
    void ReadSourceLine();
    // Takes the next character into Ch; NextCh is always the character after it.
    void NextChar();

    // The position to give to SetSourcePos later.
    SourcePos SavePos() const { return {ReadPos, Column, LineNumber}; }
    // Goes back to a saved position; CurrentLine becomes the line of the restored Ch. The
    // text must still be in the ring (at most about 1000 characters back); a position that
    // is not is the fatal error "Source position lost" rather than a re-read of other text.
    void SetSourcePos(int64_t Pos, int Col, int Line);
    void SetSourcePos(const SourcePos &pos) { SetSourcePos(pos.Pos, pos.Col, pos.Line); }

    // SavedLineNumber := LineNumber; LineNumber := 1 (before an include file is opened).
    void BeginIncludeLines();
    // Switches to the include file loaded by OpenInclude: its first character becomes Ch at
    // line 1, column 1. What was left of the main file's text (the rest of the directive's
    // line, or the next line already read) is resumed after the include file ends, with its
    // own line number; an empty line right after the directive is passed over.
    void SwitchToInclude();

    // The state the scanner and the parser read. Positions count from 1.
    char Ch = 0;             // the current character
    char NextCh = 0;         // the character after Ch
    int LineNumber = 0;      // line of Ch within the file being read
    int Column = 0;          // column of Ch
    int PrevLineLength = 0;  // Column at the end of the previous line
    std::string CurrentLine; // the text of Ch's line, without its line end
    int64_t ReadPos = 0;     // ring position of NextCh (counts up; index = ReadPos % RingSize)
    int64_t WritePos = 0;    // ring position where the next line is stored
    bool IncludeOpen = false;
    int SavedLineNumber = 0; // the main file's line while an include file is read

private:
    struct LineFile {
        std::vector<std::string> lines;
        std::size_t next = 0;
        bool atEnd() const { return next >= lines.size(); }
    };

    char at(int64_t pos) const;
    void storeLine(const std::string &text);
    void storeRaw(const std::string &raw);
    std::string lineFrom(int64_t pos) const;
    std::string takeLine(LineFile &file);
    void returnToMain();
    void reportLongLine();

    CompileSession &m_session;
    char m_ring[RingSize] = {};
    LineFile m_main;
    LineFile m_include;
    // Main-file text taken out of the ring when an include file started, with the line and
    // column of its first character; resumed when the include file ends.
    std::string m_pendingText;
    int m_pendingLine = 0;
    int m_pendingColumn = 1;
    int m_nextLineColumn = 1;  // the column the next line starts with (1 unless resumed)
    int64_t m_longLineAt = -1; // ring position of a line that was cut, reported at its start
};

// Splits file bytes into lines at LF, CR LF and a lone CR, passing over a leading UTF-8
// byte-order mark. A last line without a line end is a line; an empty text has none.
std::vector<std::string> SplitSourceLines(const std::string &bytes);

} // namespace lumex
