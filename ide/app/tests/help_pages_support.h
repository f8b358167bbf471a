// The IDE help's shipped pages as the help tests read them: from the source tree, so the tests
// need no build of the shipped data.
#pragma once

#include <string>

#include "platform/text_file.h"
#include "tests/support/kit_locations.h"

namespace kovar {

inline std::string helpDir() { return kit::test::sourceDir() + "/data/help/kovar32/"; }

// The text of a page of the IDE help by its topic ("" when there is none).
inline std::string readHelpPage(const std::string &topic)
{
    std::string html;
    kit::readFileBytes(helpDir() + topic + ".html", html);
    return html;
}

// The text between <title> and </title>.
inline std::string titleOf(const std::string &html)
{
    const std::size_t start = html.find("<title>");
    const std::size_t end = html.find("</title>");
    if (start == std::string::npos || end == std::string::npos || end < start)
        return {};
    return html.substr(start + 7, end - start - 7);
}

} // namespace kovar
