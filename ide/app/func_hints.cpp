/*
 * Finds hint texts by a linear walk over "name=text" lines and decides by extension whether a file
 * gets them, with nothing kept between calls.
 */
#include "ide/app/func_hints.h"

#include <algorithm>

#include "platform/ascii_text.h"
#include "platform/file_names.h"

namespace kovar {

std::string FuncHintFor(const std::vector<std::string> &hints, std::string_view name)
{
    if (name.empty())
        return {};
    for (const std::string &line : hints) {
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        // Only the first "=" divides the line, so "f=a=b" gives the hint "a=b".
        if (kit::equalsNoCase(std::string_view(line).substr(0, eq), name))
            return line.substr(eq + 1);
    }
    return {};
}

std::string LanguageExtension(std::string_view languageName)
{
    return kit::upperAscii(kit::extractFileExt(languageName));
}

bool HintAppliesToFile(std::string_view fileName, std::string_view languageName)
{
    const std::string languageExt = LanguageExtension(languageName);
    // Without the empty test, two names lacking an extension would count as equal.
    return !languageExt.empty() && kit::upperAscii(kit::extractFileExt(fileName)) == languageExt;
}

int BubbleFontSize(int editorFontSize) { return std::clamp(editorFontSize, 9, 11); }

} // namespace kovar
