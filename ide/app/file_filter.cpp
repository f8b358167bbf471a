/*
 * Turns the kit's single filter string into the list a file dialog takes, keeping no state between
 * calls. DialogNameFilters cuts the string at "|" into text and mask pairs, cuts the masks at ";",
 * widens each to its case forms and joins what is left into one entry.
 */
#include "ide/app/file_filter.h"

#include <algorithm>

#include "components/bars/bar_fields.h"
#include "platform/ascii_text.h"

namespace kovar {

namespace {

std::vector<std::string> split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The test lets start equal the size, so a separator at the end still gives a last, empty
    // part: "a|" gives "a" and "", and an empty text gives one empty part.
    while (start <= text.size()) {
        const std::size_t end = text.find(separator, start);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        parts.emplace_back(text.substr(start, stop - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return parts;
}

std::string trim(std::string text) { return kit::TrimBlanks(text); }

std::string lowerAscii(std::string text)
{
    for (char &c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace

std::vector<std::string> DialogNameFilters(std::string_view filter)
{
    std::vector<std::string> result;
    const std::vector<std::string> parts = split(filter, '|');
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string text = trim(parts[i]);
        const std::size_t bracket = text.find('(');
        if (bracket != std::string::npos)
            text = trim(text.substr(0, bracket));
        std::string patterns;
        std::vector<std::string> seen;
        for (const std::string &raw : split(parts[i + 1], ';')) {
            const std::string mask = trim(raw);
            if (mask.empty())
                continue;
            std::vector<std::string> forms;
            if (mask == "*.*" || mask == "*") {
                forms = {"*"};
            } else {
                forms = {lowerAscii(mask), kit::upperAscii(mask)};
                // A mask without letters, such as "*.001", has one form; seen below drops repeats
                // across masks, as in "*.pas;*.PAS".
                if (forms[0] == forms[1])
                    forms.pop_back();
            }
            for (const std::string &form : forms) {
                if (std::find(seen.begin(), seen.end(), form) != seen.end())
                    continue;
                seen.push_back(form);
                patterns += (patterns.empty() ? "" : " ") + form;
            }
        }
        if (patterns.empty())
            continue;
        // For "Pascal files (*.pas)|*.pas" the text is cut to "Pascal files" and the entry reads
        // "Pascal files (*.pas *.PAS)"; an empty text is replaced by the patterns.
        result.push_back((text.empty() ? patterns : text) + " (" + patterns + ")");
    }
    return result;
}

} // namespace kovar
