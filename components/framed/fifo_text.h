// The text of the FIFO field: characters are only appended at the end and the oldest fall off
// the front. Appending to a text of 254 characters or more drops its first character first;
// assigning a whole text drops at most one character (a 300-character text keeps 299).
// Text is bytes in the kit's 8-bit character set.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace kit {

class FifoText {
public:
    static constexpr std::size_t capacity = 254;

    const std::string &text() const { return m_text; }
    // Stores a differing text, dropping its first character when it holds 254 or more;
    // returns whether the text changed.
    bool assign(std::string_view text);
    // Appends one character (any byte, control characters included).
    void append(char c);
    // The last character, 0 when the text is empty.
    char last() const { return m_text.empty() ? '\0' : m_text.back(); }
    // A text that is exactly one character 0 becomes empty.
    void dropLoneNul();

private:
    std::string m_text;
};

// What the field shows of a text: the text and one trailing blank (which carries the caret),
// with leading characters dropped while it is wider than the available width. Ends with an
// empty text when even the blank does not fit (a width of 0 or less).
std::string visibleTail(std::string_view text, int availableWidth,
                        const std::function<int(std::string_view)> &textWidth);

} // namespace kit
