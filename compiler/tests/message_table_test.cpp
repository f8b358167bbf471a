// The message table: its rows fill their arguments, every row is written somewhere, and no
// writer of the compiler is handed a text of its own (every message is a row of the table,
// which the help's message pages are checked against).
#include "compiler/output/message_table.h"

#include "tests/support/kit_locations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace lumex {
namespace {

TEST(MessageTable, ArgumentsFillTheMarksInOrder)
{
    EXPECT_EQ(Message(Msg::StringSizeExceeds, 32), "string size exceeds 32 bytes");
    EXPECT_EQ(Message(Msg::BitAdrAbove, "$009", 7), "Bit adr $009 > 7");
    EXPECT_EQ(Message(Msg::SwitchSignExpected, 'W', 'W'), "W+ or W- expected");
    EXPECT_EQ(Message(Msg::TooManyStringConstants, 100), "max 100strings possible");
    EXPECT_EQ(Message(Msg::QuotedExpected, "PROGRAM"), "'PROGRAM' expected");
    EXPECT_EQ(Message(Msg::Canceled), "canceled");
    // A missing argument leaves its mark empty; a surplus one is dropped.
    EXPECT_EQ(Message(Msg::DuplicateName), "Duplicate Name ");
    EXPECT_EQ(Message(Msg::Canceled, "x"), "canceled");
}

struct SourceFile {
    std::string path; // relative to the compiler directory
    std::string text;
};

std::vector<SourceFile> compilerSources()
{
    namespace fs = std::filesystem;
    const fs::path root = fs::path(kit::test::sourceDir()) / "compiler";
    std::vector<SourceFile> files;
    for (const auto &entry : fs::recursive_directory_iterator(root)) {
        const fs::path &p = entry.path();
        const std::string relative = fs::relative(p, root).generic_string();
        if (!entry.is_regular_file() || relative.starts_with("tests/") ||
            relative.starts_with("output/message_table"))
            continue;
        if (p.extension() != ".cpp" && p.extension() != ".h")
            continue;
        std::ifstream in(p, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        files.push_back({relative, text.str()});
    }
    return files;
}

// The argument text of a call whose "(" is at `open`, up to its matching ")".
std::string callArgument(const std::string &text, size_t open)
{
    int depth = 0;
    bool inString = false, inChar = false;
    for (size_t i = open; i < text.size(); ++i) {
        const char c = text[i];
        if (inString || inChar) {
            if (c == '\\')
                ++i;
            else if ((inString && c == '"') || (inChar && c == '\''))
                inString = inChar = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '\'')
            inChar = true;
        else if (c == '(')
            ++depth;
        else if (c == ')' && --depth == 0)
            return text.substr(open + 1, i - open - 1);
    }
    return {};
}

int lineOf(const std::string &text, size_t pos)
{
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + pos, '\n'));
}

// The writers of error lines and message boxes; a call that hands one of them a quoted text
// must name a row of the table before it (the quoted pieces are then its arguments).
TEST(MessageTable, EveryWrittenMessageIsARow)
{
    static const std::regex writer(
        R"(\b(Error|ErrorAt|FatalError|Warning|WarningAt|WarningIn|ShowMessage|fatal|warning)\s*\()");
    std::vector<std::string> strays;
    for (const SourceFile &file : compilerSources()) {
        if (file.path.starts_with("shell/"))
            continue; // the program around the run: its boxes and standard error lines
        for (auto it = std::sregex_iterator(file.text.begin(), file.text.end(), writer);
             it != std::sregex_iterator(); ++it) {
            const size_t open = static_cast<size_t>(it->position(0) + it->length(0) - 1);
            std::string argument = callArgument(file.text, open);
            argument.erase(0, argument.find_first_not_of(" \n"));
            // Quoted pieces after the row are its arguments.
            const size_t quote = argument.find('"');
            const size_t row = argument.find("Msg::");
            if (quote == std::string::npos || row < quote)
                continue;
            strays.push_back(file.path + ":" + std::to_string(lineOf(file.text, open)) + ": " +
                             argument);
        }
    }
    EXPECT_TRUE(strays.empty()) << "put these texts in compiler/output/message_table.h:\n"
                                << [&] {
                                       std::string all;
                                       for (const std::string &s : strays)
                                           all += "  " + s + "\n";
                                       return all;
                                   }();
}

// The enumerator names as written in the table header, in order.
std::vector<std::string> rowNames()
{
    std::ifstream in(std::filesystem::path(kit::test::sourceDir()) /
                         "compiler/output/message_table.h",
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string header = text.str();
    static const std::regex row(R"(\{Msg::(\w+), ")");
    std::vector<std::string> names;
    for (auto it = std::sregex_iterator(header.begin(), header.end(), row);
         it != std::sregex_iterator(); ++it)
        names.push_back((*it)[1].str());
    return names;
}

TEST(MessageTable, EveryRowIsWritten)
{
    const std::vector<std::string> names = rowNames();
    ASSERT_EQ(names.size(), messageCount);
    std::string sources;
    for (const SourceFile &file : compilerSources())
        sources += file.text;
    for (const std::string &name : names)
        EXPECT_NE(sources.find("Msg::" + name), std::string::npos)
            << "Msg::" << name << " is in the table but no part of the compiler writes it";
}

} // namespace
} // namespace lumex
