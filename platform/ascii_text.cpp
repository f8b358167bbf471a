// ASCII case folding; see ascii_text.h.
#include "platform/ascii_text.h"

namespace kit {

// Folds a copy byte by byte through the char overload, so the length never changes.
std::string upperAscii(std::string_view text)
{
    std::string result(text);
    for (char &c : result)
        c = upperAscii(c);
    return result;
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    // Also keeps b[i] in range in the loop below.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upperAscii(a[i]) != upperAscii(b[i]))
            return false;
    }
    return true;
}

} // namespace kit
