// Scanning one line: blanks, tokens and raw operand texts; see asm_line.h.
#include "assembler/asm_line.h"

#include "assembler/asm_limits.h"
#include "platform/ascii_text.h"

namespace dravik {

// A colon does not end a token, so "LOOP:" arrives whole and ReadLabelLine can tell a label by its
// last byte.
static bool endsToken(char c)
{
    return c == '\t' || c == ' ' || c == '+' || c == ',' || c == '-' || c == '.' || c == ';';
}

AsmLine::AsmLine(std::string_view text) : m_text(text.substr(0, maxLineLength)) {}

void AsmLine::skipBlanks()
{
    while (!atEnd() && m_text[m_pos] == ' ')
        ++m_pos;
}

bool AsmLine::getToken(std::string &token)
{
    skipBlanks();
    token.clear();
    while (!atEnd()) {
        const char c = m_text[m_pos];
        if (endsToken(c))
            break;
        // For 'A' the token is three bytes with the letter's case kept, the form parseAsmNumber
        // accepts. Blanks and commas between the apostrophes do not end the token.
        if (c == '\'') {
            token.assign(1, '\'');
            ++m_pos;
            while (!atEnd() && m_text[m_pos] != '\'')
                token += m_text[m_pos++];
            if (!atEnd()) {
                token += '\'';
                ++m_pos;
                // ''' is the apostrophe itself, as the compiler writes it.
                if (token.size() == 2 && !atEnd() && m_text[m_pos] == '\'') {
                    token += '\'';
                    ++m_pos;
                }
            }
            // A token without its closing apostrophe is still returned as true; parseAsmNumber
            // then refuses it.
            return true;
        }
        token += kit::upperAscii(c);
        ++m_pos;
    }
    return !token.empty();
}

// For " A+1, W" from offset 0, first is 1 and the end is 4: rawOperand returns "A+1" and
// skipOperand moves to 5, behind the comma. Blanks before the end stay in the text.
std::size_t AsmLine::operandEnd(std::size_t start, std::size_t &first) const
{
    first = start;
    while (first < m_text.size() && m_text[first] == ' ')
        ++first;
    std::size_t end = first;
    while (end < m_text.size() && m_text[end] != ',' && m_text[end] != ';')
        ++end;
    return end;
}

std::string AsmLine::rawOperand(std::size_t start) const
{
    std::size_t first = 0;
    const std::size_t end = operandEnd(start, first);
    return m_text.substr(first, end - first);
}

void AsmLine::skipOperand(std::size_t start)
{
    std::size_t first = 0;
    std::size_t end = operandEnd(start, first);
    if (end < m_text.size() && m_text[end] == ',')
        ++end;
    m_pos = end;
}

bool AsmLine::startsWithAt(std::string_view word) const
{
    // std::string::compare throws for a start beyond the end, so the scan position must never
    // exceed the length. A remainder shorter than the word compares unequal.
    return m_text.compare(m_pos, word.size(), word) == 0;
}

} // namespace dravik
