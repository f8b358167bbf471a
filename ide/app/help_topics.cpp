#include "ide/app/help_topics.h"

#include <array>

#include "platform/ascii_text.h"
#include "platform/file_names.h"

namespace kovar {

namespace {

struct ContextRow {
    int context;
    std::string_view topic;
};

// The menus and the windows that carry a help context of their own.
constexpr std::array<ContextRow, 17> kContextTopics = {{
    {1, "editor"},
    {5, "project"},
    {6, "system"},
    {7, "file"},
    {8, "edit"},
    {9, "search"},
    {10, "ide"},
    {11, "window"},
    {12, "info"},
    {16, "projectadmin"},
    {60, "setupadmin"},
    {70, "print"},
    {90, "calculator"},
    {140, "search"},
    {150, "options"},
    {170, "macros"},
    {180, "rammap"},
}};

std::string lowerAscii(std::string_view text)
{
    std::string out(text);
    for (char &c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

} // namespace

std::string HelpTopicForWord(std::string_view word)
{
    if (word.empty())
        return std::string(kContentsTopic);
    std::string topic(word);
    if (topic.front() == '$')
        topic.front() = '_';
    return topic;
}

std::string HelpPageFor(std::string_view helpFile, std::string_view topic)
{
    const std::string index = kit::findFileCaseInsensitive(helpFile);
    if (index.empty())
        return {};
    if (topic.empty() || kit::equalsNoCase(topic, kContentsTopic))
        return index;
    // A topic is a word: no separators or dots reach the file system.
    for (char c : topic)
        if (kit::isPathSeparator(c) || c == '.')
            return index;
    const std::string page =
        kit::findFileCaseInsensitive(kit::extractFilePath(index) + lowerAscii(topic) + ".html");
    return page.empty() ? index : page;
}

std::string ContextTopic(int context)
{
    for (const ContextRow &row : kContextTopics)
        if (row.context == context)
            return std::string(row.topic);
    return std::string(kContentsTopic);
}

bool ContextHelpAllowed(bool editorWindowActive, int context)
{
    return !editorWindowActive || (context >= 5 && context <= 12);
}

} // namespace kovar
