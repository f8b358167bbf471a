// The line buffer that both passes scan: one source line (or, in pass 2, one kept operand
// text), cut to maxLineLength bytes, and the scan position. Blanks are spaces only; a tab is
// no blank, it only ends a token.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dravik {

class AsmLine {
public:
    AsmLine() = default;
    explicit AsmLine(std::string_view text);

    const std::string &text() const { return m_text; }
    std::size_t length() const { return m_text.size(); }

    // The scan position as error lines report it: the 1-based index of the next byte to look
    // at (length() + 1 at the end).
    int position() const { return static_cast<int>(m_pos) + 1; }
    std::size_t offset() const { return m_pos; }
    void setOffset(std::size_t offset) { m_pos = offset < m_text.size() ? offset : m_text.size(); }

    bool atEnd() const { return m_pos >= m_text.size(); }
    // The byte at the scan position; '\0' at the end.
    char current() const { return atEnd() ? '\0' : m_text[m_pos]; }
    void advance()
    {
        if (!atEnd())
            ++m_pos;
    }
    void skipBlanks();

    // AsmGetToken: skips blanks, then collects bytes up to the next tab, blank, "+", ",", "-",
    // ".", ";" or the end, upper-casing letters; the stopping byte is not consumed. An
    // apostrophe drops what was collected and makes the token a quoted one: the apostrophe,
    // the bytes up to the next apostrophe unchanged, and that apostrophe (if the line has it).
    // Returns false, with an empty token, when nothing was collected.
    bool getToken(std::string &token);

    // The raw text of the operand that starts at `start`: leading blanks skipped, up to the
    // next "," or ";" or the end of the line.
    std::string rawOperand(std::size_t start) const;
    // Moves the scan position to the end of that operand text, past its "," if there is one.
    void skipOperand(std::size_t start);

    // True when the text at the scan position begins with `word`.
    bool startsWithAt(std::string_view word) const;

private:
    std::size_t operandEnd(std::size_t start, std::size_t &first) const;

    std::string m_text;
    std::size_t m_pos = 0;
};

} // namespace dravik
