// Splitting and joining file-mask texts; delimiter codes.
#include "ide/projects/file_mask_codec.h"

#include <algorithm>

#include "editor/model/dictionary.h"

namespace kovar {

FileMaskFields SplitFileMasks(std::string_view masks)
{
    FileMaskFields fields;
    std::string_view rest = masks;
    // Fills the first nine fields. Once the text runs out, rest is empty and the remaining fields
    // become empty too.
    for (std::size_t i = 0; i + 1 < fields.size(); ++i) {
        const std::size_t bar = rest.find('|');
        fields[i] = editor::KeywordOf(rest.substr(0, bar)); // the text before "|", trimmed
        // Without the npos test, bar + 1 would wrap to 0 and the same text would be read again for
        // each later field.
        rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
    }
    fields.back() = std::string(rest);
    return fields;
}

std::string JoinFileMasks(const FileMaskFields &fields)
{
    std::string text = fields[0];
    // The first field is taken untested, so an empty Desc1 with a mask still gives "|*.pas".
    for (std::size_t i = 1; i < fields.size() && !fields[i].empty(); ++i)
        text += "|" + fields[i];
    return text;
}

std::string FileMasksToQtFilter(std::string_view masks)
{
    std::string filter;
    std::string_view rest = masks;
    // Each turn consumes a description and its mask: "Source|*.pas;*.inc|All|*.*" becomes "Source
    // (*.pas *.inc);;All (*.*)".
    while (!rest.empty()) {
        std::size_t bar = rest.find('|');
        const std::string_view desc = rest.substr(0, bar);
        rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
        bar = rest.find('|');
        std::string mask(rest.substr(0, bar));
        rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
        for (char &c : mask)
            if (c == ';')
                c = ' ';
        if (!filter.empty())
            filter += ";;";
        // A description with no mask after it matches everything: "All" alone gives "All (*)".
        filter += std::string(desc) + " (" + (mask.empty() ? std::string("*") : mask) + ")";
    }
    return filter;
}

std::string DelimiterCodeText(std::string_view delimiter)
{
    // The cast keeps characters above 127 positive where char is signed; code 200 would otherwise
    // read as -56.
    const int code =
        delimiter.empty() ? int(noDelimiter) : int(static_cast<unsigned char>(delimiter[0]));
    std::string text = std::to_string(code);
    // Code 9 gets two zeros and becomes "009"; the min keeps the unsigned subtraction from
    // wrapping.
    return std::string(3 - std::min<std::size_t>(3, text.size()), '0') + text;
}

char DelimiterFromCode(std::string_view code)
{
    // -1 means no digit has been read yet, which keeps an entered "0" (character 0) apart from an
    // empty field.
    long value = -1;
    for (char c : code) {
        if (c < '0' || c > '9')
            break;
        value = (value < 0 ? 0 : value) * 10 + (c - '0');
        // For "999" the value runs 9, 99, 999 and is held at 256, so the result is 255. Further
        // digits cannot bring it back into range or overflow it.
        if (value > 255)
            value = 256; // keeps growing numbers bounded
    }
    if (value < 0)
        return noDelimiter;
    return static_cast<char>(static_cast<unsigned char>(value > 255 ? 255 : value));
}

} // namespace kovar
