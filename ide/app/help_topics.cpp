/*
 * Answers help requests from two sources: HTML pages on disk and a constant table that ties
 * context numbers to topics and anchors. A word or a context number is first made a topic, and
 * HelpPageFor then turns the topic into a file beside the help file, falling back to the contents
 * page. For pop-ups, FindHelpContext gives the row whose anchor HelpPopupText looks up in HTML
 * text passed in by the caller. Nothing is cached, so calls may come in any order.
 */
#include "ide/app/help_topics.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <utility>

#include "platform/ascii_text.h"
#include "platform/file_names.h"

namespace kovar {

namespace {

// The help contexts the windows, menus and controls carry, one row each; controls that show a
// pop-up text of their own point at an anchor on their window's page.
// clang-format off
constexpr HelpContextRow contextRows[] = {
    {1, "editor", ""},  // an editor window
    {5, "project", ""},  // the menus
    {6, "system", ""},
    {7, "file", ""},
    {8, "edit", ""},
    {9, "search", ""},
    {10, "ide", ""},
    {11, "window", ""},
    {12, "info", ""},
    {16, "projectadmin", ""},
    {20, "calculator", ""},
    {21, "calculator", "result"},
    {22, "calculator", "size"},
    {23, "calculator", "format"},
    {24, "calculator", "input"},
    {25, "calculator", "binary"},
    {26, "calculator", "float"},
    {27, "calculator", "decimal"},
    {28, "calculator", "hex"},
    {30, "calculator", "single"},
    {31, "calculator", "float-edit"},
    {32, "calculator", "digits"},
    {33, "calculator", "hex-digits"},
    {60, "chartable", ""},
    {61, "chartable", "table"},
    {62, "chartable", "character"},
    {63, "chartable", "decimal"},
    {64, "chartable", "hex"},
    {65, "chartable", "append"},
    {66, "setupadmin", ""},
    {67, "chartable", "clear"},
    {68, "chartable", "paste"},
    {69, "chartable", "copy"},
    {70, "print", ""},
    {90, "filemasks", ""},
    {140, "finddialog", ""},
    {150, "projectinfo", ""},
    {151, "projectinfo", "cpu"},
    {152, "projectinfo", "rom"},
    {153, "projectinfo", "register-file"},
    {154, "projectinfo", "internal-ram"},
    {155, "projectinfo", "eeprom"},
    {156, "projectinfo", "external-ram"},
    {157, "projectinfo", "stack"},
    {158, "projectinfo", "state"},
    {159, "projectinfo", "compiler"},
    {160, "projectinfo", "assembler"},
    {161, "projectinfo", "ram-map"},
    {170, "errordefs", ""},
    {180, "options", "samples"},
    {181, "options", "normal-text"},
    {182, "options", "highlight-text"},
    {183, "options", "error-text"},
    {184, "options", "comment-text"},
    {188, "options", "text-basics"},
    {198, "options", "string-text"},
    {207, "projectadmin", "current-account"},
    {208, "projectadmin", "first-access"},
    {209, "projectadmin", "last-access"},
    {210, "projectadmin", "total-account"},
};
// clang-format on

std::string lowerAscii(std::string_view text)
{
    std::string out(text);
    for (char &c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The tags that end a pop-up text: the end of its paragraph or item, or the next block.
constexpr std::string_view textEnds[] = {"</p", "</li", "<p",  "<li",    "<h",    "</ul",
                                         "<ul", "</ol", "<ol", "<table", "</body"};

// Requires at <= text.size(): the subtraction is unsigned and would wrap to a huge length beyond
// that. At the very end it gives 0, so a longer prefix simply does not match.
bool startsWithNoCase(std::string_view text, std::size_t at, std::string_view prefix)
{
    return text.size() - at >= prefix.size() &&
           kit::equalsNoCase(text.substr(at, prefix.size()), prefix);
}

// One entity at text[at] (just after its "&"): the character, and how many bytes it took.
std::pair<char, std::size_t> entityAt(std::string_view text, std::size_t at)
{
    static constexpr std::pair<std::string_view, char> entityNames[] = {
        {"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'}, {"#39;", '\''}, {"nbsp;", ' '}};
    // The names include their semicolon, so "&amp" without one is not decoded. An unknown entity
    // yields "&" and length 0, and the caller then reads the rest as plain text: "&copy;" stays
    // "&copy;".
    for (const auto &[name, c] : entityNames)
        if (startsWithNoCase(text, at, name))
            return {c, name.size()};
    return {'&', 0};
}

} // namespace

std::string HelpTopicForWord(std::string_view word)
{
    if (word.empty())
        return std::string(contentsTopic);
    std::string topic(word);
    // front() needs a character, which the empty test above ensures. Only the first "$" is
    // changed, and the word keeps its case here; HelpPageFor lowers it.
    if (topic.front() == '$')
        topic.front() = '_';
    return topic;
}

std::string HelpPageFor(std::string_view helpFile, std::string_view topic)
{
    // The path found here, not the one passed in, gives the directory for the topic's page, so
    // both lookups work in the same place.
    const std::string index = kit::findFileCaseInsensitive(helpFile);
    if (index.empty())
        return {};
    if (topic.empty() || kit::equalsNoCase(topic, contentsTopic))
        return index;
    // A topic is a word: no separators or dots reach the file system.
    for (char c : topic)
        if (kit::isPathSeparator(c) || c == '.')
            return index;
    // With the help file "/help/index.html", the topic "PROC" is looked for as "/help/proc.html".
    const std::string page =
        kit::findFileCaseInsensitive(kit::extractFilePath(index) + lowerAscii(topic) + ".html");
    return page.empty() ? index : page;
}

std::span<const HelpContextRow> HelpContextRows() { return contextRows; }

const HelpContextRow *FindHelpContext(int context)
{
    // The binary search relies on contextRows being sorted by Context, which nothing checks at
    // build time, so a new row must go in at its number's place. Context 13 has no row: the search
    // stops at 16, the comparison below fails and the result is null. A number above the last row
    // gives the end, which must be tested before row is read.
    const auto *row =
        std::lower_bound(std::begin(contextRows), std::end(contextRows), context,
                         [](const HelpContextRow &r, int c) { return r.Context < c; });
    return row != std::end(contextRows) && row->Context == context ? row : nullptr;
}

std::string ContextTopic(int context)
{
    const HelpContextRow *row = FindHelpContext(context);
    return std::string(row ? row->Topic : contentsTopic);
}

bool ContextHelpAllowed(bool editorWindowActive, int context)
{
    // An active editor window's own context, 1, lies outside the range and is refused too.
    return !editorWindowActive || (context >= 5 && context <= 12);
}

std::string HelpPopupText(std::string_view html, std::string_view anchor)
{
    if (anchor.empty())
        return {};
    // The closing quote keeps the anchor "hex" from matching "hex-digits" on the calculator page.
    // The search is exact, so the page must write name= in lower case with double quotes.
    const std::string marker = "name=\"" + std::string(anchor) + "\"";
    const std::size_t found = html.find(marker);
    if (found == std::string_view::npos)
        return {};
    std::size_t at = html.find('>', found);
    if (at == std::string_view::npos)
        return {};
    std::string text;
    // Set when white space is waiting to be written. It becomes one blank only when another
    // character follows, so the text gets none at its start or end.
    bool blank = false;
    for (++at; at < html.size();) {
        const char c = html[at];
        if (c == '<') {
            // The ends are compared as prefixes, so "<h" covers every heading level. An opening
            // "<p" ends the text as well, so an anchor has to stand inside its paragraph: placed
            // before it, it gives an empty text.
            for (std::string_view end : textEnds)
                if (startsWithNoCase(html, at, end))
                    return text;
            // Other tags are skipped whole and leave no blank behind: "a <b>b</b>c" gives "a bc".
            // A tag that is never closed ends the text with what was gathered so far.
            const std::size_t close = html.find('>', at);
            if (close == std::string_view::npos)
                break;
            at = close + 1;
            continue;
        }
        char out = c;
        ++at;
        if (c == '&') {
            const auto [decoded, length] = entityAt(html, at);
            // The decoded character goes straight to the output and is not looked at as markup
            // again, so "&lt;p" shows as "<p" and does not end the text.
            out = decoded;
            at += length;
        }
        // The cast is needed because isspace is undefined for negative values, which bytes above
        // 127 can be where char is signed. A decoded "&nbsp;" counts as white space here and
        // collapses with its neighbours.
        if (std::isspace(static_cast<unsigned char>(out))) {
            blank = !text.empty();
            continue;
        }
        if (blank)
            text += ' ';
        blank = false;
        text += out;
    }
    return text;
}

} // namespace kovar
