// Splitting text into lines; see text_lines.h.
#include "tests/support/text_lines.h"

namespace kit::test {

std::vector<std::string> splitLines(const std::string &text)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            // The LF of a CR LF pair is passed over here, or it would end a second, empty line;
            // "a\r\n\nb" gives "a", "" and "b".
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    // Nothing is pending after a final line end or for an empty text, which therefore gives an
    // empty vector.
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

} // namespace kit::test
