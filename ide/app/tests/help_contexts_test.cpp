// The IDE help against its context numbers: every window's and menu's context opens the page
// about that window or menu, every control's context has a pop-up text about that control, and
// every page of the IDE help is reached from its index, with no link that leads nowhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "ide/app/help_topics.h"
#include "ide/app/tests/help_pages_support.h"
#include "platform/ascii_text.h"

namespace kovar {
namespace {

// Checks the help context table against the shipped pages, using two hand-written lists of numbers
// with expected words and a walk over the html files. A window or menu number becomes a topic,
// whose page is read and its title compared. A control number finds a row, whose anchor picks one
// paragraph out of the page. Together the two lists must match the table's rows, so a row added
// without a case fails. The last test takes its page names from the help directory and follows the
// links. Word comparisons ignore the case of ASCII letters.
bool containsNoCase(const std::string &text, const std::string &part)
{
    return kit::upperAscii(text).find(kit::upperAscii(part)) != std::string::npos;
}

// The windows and menus with a help context, and what the title of their page names.
struct FormCase {
    int context;
    const char *title;
};
// clang-format off
constexpr FormCase formCases[] = {
    {1, "Editor windows"},
    {5, "Project menu"},
    {6, "System menu"},
    {7, "File menu"},
    {8, "Edit menu"},
    {9, "Search menu"},
    {10, "IDE menu"},
    {11, "Window menu"},
    {12, "Info menu"},
    {16, "Project Administration"},
    {20, "Kovar32 Programmers Calculator"},
    {60, "Kovar32 Character table"},
    {66, "System Administration"},
    {70, "Kovar Printer options"},
    {90, "Define Syntax and File Masks"},
    {140, "Find Text"},
    {150, "Project Information"},
    {170, "Error Definitions"},
};
// clang-format on

TEST(HelpContextsTest, EachWindowAndMenuContextOpensThePageAboutIt)
{
    for (const FormCase &c : formCases) {
        SCOPED_TRACE(c.context);
        const HelpContextRow *row = FindHelpContext(c.context);
        // The row is dereferenced next, so a missing one has to end the test here; the cases after
        // it are then not tried.
        ASSERT_NE(row, nullptr);
        // An empty anchor stands for a whole page; the control cases below require the opposite.
        EXPECT_TRUE(row->Anchor.empty());
        // A missing page reads as "" and so has an empty title, which fails the comparison below.
        const std::string html = readHelpPage(ContextTopic(c.context));
        EXPECT_TRUE(containsNoCase(titleOf(html), c.title)) << titleOf(html);
    }
}

// The controls' contexts and a few words their pop-up text must hold.
struct ControlCase {
    int context;
    const char *words;
};
// clang-format off
constexpr ControlCase controlCases[] = {
    {21, "Result"},          {22, "Size"},           {23, "Format"},
    {24, "Input"},           {25, "binary"},         {26, "float"},
    {27, "decimal"},         {28, "hex"},            {30, "single"},
    {31, "float field"},     {32, "0 to 9"},         {33, "A to F"},
    {61, "table"},           {62, "character"},      {63, "decimal"},
    {64, "hex"},             {65, "append"},         {67, "clear"},
    {68, "Paste to editor"}, {69, "Copy to clipboard"},
    {151, "CPU"},            {152, "ROM"},           {153, "Register file"},
    {154, "Internal RAM"},   {155, "EEprom"},        {156, "External RAM"},
    {157, "STACK"},          {158, "State"},         {159, "Compiler"},
    {160, "Assembler"},      {161, "RAM map"},
    {180, "sample"},         {181, "Normal Text"},   {182, "Highlight Text"},
    {183, "Error Text"},     {184, "Comment Text"},  {188, "Text basics"},
    {198, "String Text"},
    {207, "current account"}, {208, "first access"}, {209, "last access"},
    {210, "total account"},
};
// clang-format on

TEST(HelpContextsTest, EachControlContextShowsATextAboutThatControl)
{
    for (const ControlCase &c : controlCases) {
        SCOPED_TRACE(c.context);
        const HelpContextRow *row = FindHelpContext(c.context);
        ASSERT_NE(row, nullptr);
        ASSERT_FALSE(row->Anchor.empty());
        const std::string text = HelpPopupText(readHelpPage(std::string(row->Topic)), row->Anchor);
        EXPECT_TRUE(containsNoCase(text, c.words)) << text;
    }
}

TEST(HelpContextsTest, TheTableHoldsEachNumberOnceAndEveryRowIsTold)
{
    const auto rows = HelpContextRows();
    // 18 windows and menus plus 42 controls: the table must have 60 rows.
    EXPECT_EQ(rows.size(), std::size(formCases) + std::size(controlCases));
    // is_sorted fails when a later row compares as before its predecessor. With <= an equal number
    // does too, so only strictly rising numbers pass: 20, 21 is accepted, 21, 21 is not.
    EXPECT_TRUE(std::is_sorted(
        rows.begin(), rows.end(),
        [](const HelpContextRow &a, const HelpContextRow &b) { return a.Context <= b.Context; }));
    std::set<int> told;
    for (const FormCase &c : formCases)
        told.insert(c.context);
    for (const ControlCase &c : controlCases)
        told.insert(c.context);
    // The rows are distinct and as many as the listed cases, so finding each of them here means
    // that table and lists match one to one.
    for (const HelpContextRow &row : rows)
        EXPECT_EQ(told.count(row.Context), 1u) << row.Context;
    EXPECT_EQ(FindHelpContext(4711), nullptr);
    // An unknown number has no row but still gets a topic, the fallback "contents".
    EXPECT_EQ(ContextTopic(4711), "contents");
    EXPECT_EQ(FindHelpContext(0), nullptr);
}

TEST(HelpContextsTest, ThePopupTextIsTheAnchorsParagraph)
{
    const std::string html =
        "<html><body><h1>T</h1>\n"
        "<p><a name=\"one\"></a><b>First</b> field:\n   shows  A &amp; B &lt;here&gt;.</p>\n"
        "<ul><li><a name=\"two\"></a>Second &quot;item&quot;<li>third</ul>\n"
        "<p><a name=\"last\"></a>Runs to the end\n</body></html>";
    // Tags are dropped, the line break and the runs of blanks shrink to one blank, and entities
    // are decoded. The decoded <here> must not be taken for a tag.
    EXPECT_EQ(HelpPopupText(html, "one"), "First field: shows A & B <here>.");
    // An li without an end tag stops at the next li, so "third" stays out.
    EXPECT_EQ(HelpPopupText(html, "two"), "Second \"item\"");
    // Without a closing p the text ends at the end of the body, and the line break before it is
    // trimmed.
    EXPECT_EQ(HelpPopupText(html, "last"), "Runs to the end");
    EXPECT_EQ(HelpPopupText(html, "none"), "");
    EXPECT_EQ(HelpPopupText(html, ""), "");
    // The page ends inside the anchor's own tag, so there is no text to return.
    EXPECT_EQ(HelpPopupText("<a name=\"cut\"", "cut"), "");
}

// Every page of the IDE help is linked from the index, and every link of every page leads to
// a page (and an anchor) that exists.
TEST(HelpContextsTest, EveryPageIsReachedFromTheIndexAndNoLinkIsBroken)
{
    // Group 1 is the file and group 3 the anchor without its #. "edit.html#undo" gives "edit.html"
    // and "undo"; "#undo" gives an empty file, a link within the page.
    const std::regex link("href=\"([^\"#]*)(#([^\"]*))?\"");
    std::set<std::string> pages;
    for (const auto &entry : std::filesystem::directory_iterator(helpDir()))
        if (entry.path().extension() == ".html")
            pages.insert(entry.path().stem().string());
    ASSERT_TRUE(pages.count("index"));

    std::set<std::string> fromIndex;
    for (const std::string &page : pages) {
        SCOPED_TRACE(page);
        const std::string html = readHelpPage(page);
        EXPECT_FALSE(titleOf(html).empty());
        for (std::sregex_iterator it(html.begin(), html.end(), link), end; it != end; ++it) {
            const std::string file = (*it)[1];
            const std::string anchor = (*it)[3];
            // 5 is the length of ".html", so "edit.html" becomes "edit". An empty file part means
            // the page being read.
            const std::string target = file.empty() ? page : file.substr(0, file.size() - 5);
            if (file.find(':') != std::string::npos || file.find('/') != std::string::npos)
                continue; // pages of other helps, not checked here
            ASSERT_TRUE(file.empty() || file.ends_with(".html")) << file;
            EXPECT_TRUE(pages.count(target)) << file;
            if (!anchor.empty()) {
                // Searches the target's raw text for a name attribute, so an id attribute would
                // not count as an anchor.
                EXPECT_NE(readHelpPage(target).find("name=\"" + anchor + "\""), std::string::npos)
                    << file << "#" << anchor;
            }
            // Only direct links from the index count; a page linked from another page alone fails
            // the last loop.
            if (page == "index")
                fromIndex.insert(target);
        }
    }
    for (const std::string &page : pages) {
        if (page != "index") {
            EXPECT_TRUE(fromIndex.count(page)) << page << " is not linked from the index";
        }
    }
}

} // namespace
} // namespace kovar
