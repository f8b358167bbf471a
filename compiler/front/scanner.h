// The scanner: the few primitives the recursive-descent parser reads the source with. There
// is no token stream: the parser looks at the reader's Ch, calls these primitives and looks
// Word up in the reserved-word tables itself. Compiler directives are met while comments are
// skipped (see directives.h); skipping line ends writes the line markers of the debug data.
#pragma once

#include <string>

namespace lumex {

class CompileSession;

// Character classes; only these characters count (ASCII, no locale).
constexpr bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsIdentChar(char c) { return IsLetter(c) || IsDigit(c); }
constexpr bool IsConstStart(char c) { return c == '$' || c == '%' || c == '^' || IsDigit(c); }
constexpr bool IsSign(char c) { return c == '+' || c == '-'; }
constexpr bool IsRelationStart(char c) { return c == '#' || c == '<' || c == '=' || c == '>'; }
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }
constexpr char UpperCase(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

class Scanner {
public:
    static constexpr std::size_t MaxWordLength = 18;

    explicit Scanner(CompileSession &session) : m_session(session) {}

    // Skips blanks, then one comment or directive (SkipComment).
    void SkipBlanks();
    // Skips one comment or directive at Ch, if any, and the blanks after it.
    void SkipComment();
    // Skips line ends with the blanks and comments after them; true when at least one line
    // end was skipped.
    bool SkipNewLines();
    // Advances until Ch is ";" (not consumed).
    void SkipToSemicolon();
    // Reads an identifier into Word (upper case, at most 18 characters, further ones read
    // and dropped); false (after "Identifier expected") when Ch is no letter. A "." where an
    // identifier is wanted is the fatal "Unexpected end of file".
    bool GetIdent();
    // Reads a number's text: decimal digits, "$" and identifier characters, or "%" and
    // binary digits; anything else is "Number expected".
    void ReadNumber(std::string &Text);
    // Requires the character: takes it, or reports "'c' expected" and takes nothing.
    void ExpectChar(char Required);
    // What stands at Ch, for a message, without reading it: an identifier (upper case) or a
    // number as written, another character between apostrophes, or "end of line".
    std::string FoundText() const;
    // Handles "{$" ... "}" with Ch on the "$".
    void CompilerDirective();

    std::string Word; // the identifier last read, upper case
    int WordLine = 0; // line and column where Word began
    int WordColumn = 0;
    bool Skipping = false; // text is being skipped by a false conditional

    // SkipNewLines at the end of a comment or directive: while the loop of an enclosing
    // SkipNewLines is running, that loop takes the line end (same result, no nesting).
    void SkipTrailingNewLines();

private:
    void skipBraceComment();
    void endOfComment();

    CompileSession &m_session;
    bool m_lineLoopActive = false; // inside the SkipBlanks call of a SkipNewLines loop
};

} // namespace lumex
