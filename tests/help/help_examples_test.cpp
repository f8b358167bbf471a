// Every example program of the help pages is built with the kit's own programs: Lumex32
// compiles it and Dravik32 assembles it, and both must succeed, or give exactly the error
// lines the page shows after it. Examples that name the values a run leaves are run in gpsim
// and their variables read. One test per page, so a page that drifts from the compiler names
// itself.
#include "tests/e2e/e2e_program.h"
#include "tests/help/help_pages.h"

#include "platform/ascii_text.h"
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

namespace {

using namespace e2e;

// Pages that carry examples, in name order.
std::vector<std::string> pagesWithExamples()
{
    std::vector<std::string> names;
    for (const auto &[name, page] : help::loadPages(help::helpDirectory(sourceDir())))
        if (!help::examplesOf(page).empty())
            names.push_back(name);
    return names;
}

// The message part of an error line: from "Error:" or "Warning:" on.
std::string messagePart(const std::string &line)
{
    const size_t at = line.find(") : ");
    return at == std::string::npos ? line : line.substr(at + 4);
}

bool sameErrorLine(const std::string &expected, const std::string &actual)
{
    if (expected.starts_with("Error: ") || expected.starts_with("Warning: "))
        return expected == messagePart(actual);
    return expected == actual;
}

std::string joined(const std::vector<std::string> &lines)
{
    std::string out;
    for (const std::string &line : lines)
        out += "    " + line + "\n";
    return out.empty() ? "    (none)\n" : out;
}

struct Built {
    std::vector<std::string> lines; // the error lines of the compile and the assembly
    bool assembled = false;         // Dravik32 ran and reported success
    std::string listing, assembly;
};

Built build(const help::Example &x, const TempDir &dir, const TempDir &home)
{
    Built b;
    if (x.assembly) {
        dir.write("prog.asm", x.source);
        const int exit = runKitTool("Dravik32", {"prog.asm", "-H", "-L", "-R"}, dir, home).exitCode;
        b.lines = help::textLines(dir.read("prog.err"));
        b.assembled = exit == 0;
        b.listing = dir.read("prog.lst");
        return b;
    }
    dir.write("prog.pas", x.source);
    const int compiled = runKitTool("Lumex32", {"prog.pas", "-R"}, dir, home).exitCode;
    b.lines = help::textLines(dir.read("prog.err"));
    b.assembly = dir.read("prog.ASM");
    if (compiled != 0)
        return b;
    const int assembled =
        runKitTool("Dravik32", {"prog.ASM", "-H", "-L", "-R"}, dir, home).exitCode;
    for (const std::string &line : help::textLines(dir.read("prog.err")))
        b.lines.push_back(line);
    b.assembled = assembled == 0;
    b.listing = dir.read("prog.lst");
    return b;
}

// The variable's type as the EQU line's comment names it ("; var word").
std::string equType(const std::string &assembly, const std::string &name)
{
    const std::regex line("(^|\\n)" + name + "\\s+EQU\\s+[0-9A-Fa-f]+h\\s*;\\s*var\\s*(\\w*)",
                          std::regex::icase);
    std::smatch m;
    return std::regex_search(assembly, m, line) ? help::lowerAscii(m[2].str()) : "";
}

// The value a run left in a variable, as text of the form the page writes.
std::string valueIn(const RunOutcome &o, const std::string &assembly, const std::string &name,
                    const std::string &expected)
{
    const std::string upper = kit::upperAscii(name);
    const int address = o.symbol(upper);
    if (address < 0)
        return "(no variable " + name + ")";
    const std::string type = equType(assembly, upper);
    auto byteAt = [&](int a) {
        const auto v = o.sim.reg(static_cast<uint32_t>(a));
        return v ? static_cast<int>(*v) : -1;
    };
    if (expected.size() >= 2 && expected.front() == '\'' && expected.back() == '\'' &&
        expected.size() != 3) {
        // A string: its length byte, then the characters.
        const int length = byteAt(address);
        std::string text = "'";
        for (int i = 1; i <= length && i <= 32; ++i)
            text += static_cast<char>(byteAt(address + i));
        return text + "'";
    }
    if (expected.size() == 3 && expected.front() == '\'')
        return std::string("'") + static_cast<char>(byteAt(address)) + "'";
    if (expected == "TRUE" || expected == "FALSE") {
        const int v = byteAt(address);
        return v == 0 ? "FALSE" : v == 0xFF ? "TRUE" : std::to_string(v);
    }
    if (type == "word" || type == "integer") {
        const int hi = byteAt(address), lo = byteAt(address + 1);
        if (hi < 0 || lo < 0)
            return "(not in the dump)";
        int v = hi << 8 | lo;
        if (type == "integer" && v >= 0x8000)
            v -= 0x10000;
        return expected.starts_with("$")
                   ? "$" + kit::hexToText(static_cast<unsigned>(v) & 0xFFFF, 4)
                   : std::to_string(v);
    }
    const int v = byteAt(address);
    return expected.starts_with("$") ? "$" + kit::hexToText(static_cast<unsigned>(v), 2)
                                     : std::to_string(v);
}

std::string deviceOf(const std::string &source)
{
    static const std::regex device(R"(DEVICE\s*=\s*(16C[0-9]+))", std::regex::icase);
    std::smatch m;
    return std::regex_search(source, m, device) ? m[1].str() : "16C84";
}

bool sameExample(const help::Example &a, const help::Example &b)
{
    return a.assembly == b.assembly && a.source == b.source && a.expectsErrors == b.expectsErrors &&
           a.errors == b.errors && a.values == b.values;
}

// The examples of a page that no page before it (in name order) carries as they stand: pages
// of related words share their example, which is built once.
std::vector<help::Example> examplesToBuild(const std::map<std::string, help::Page> &pages,
                                           const std::string &name)
{
    std::vector<help::Example> earlier;
    for (const auto &[other, page] : pages) {
        if (other >= name)
            break;
        for (help::Example &x : help::examplesOf(page))
            earlier.push_back(std::move(x));
    }
    std::vector<help::Example> out;
    for (help::Example &x : help::examplesOf(pages.at(name))) {
        const bool seen = std::any_of(earlier.begin(), earlier.end(),
                                      [&](const help::Example &e) { return sameExample(e, x); });
        if (!seen)
            out.push_back(std::move(x));
    }
    return out;
}

class HelpExamples : public testing::TestWithParam<std::string> {};

TEST_P(HelpExamples, BuildAsThePageSays)
{
    if (!toolsPresent())
        GTEST_SKIP() << "Lumex32, Dravik32 or gpsim missing";
    const auto pages = help::loadPages(help::helpDirectory(sourceDir()));
    for (const help::Example &x : examplesToBuild(pages, GetParam())) {
        SCOPED_TRACE(x.where());
        TempDir home("kit-help-home");
        TempDir dir("kit-help");
        const Built b = build(x, dir, home);
        if (x.expectsErrors) {
            bool same = b.lines.size() == x.errors.size();
            for (size_t i = 0; same && i < x.errors.size(); ++i)
                same = sameErrorLine(x.errors[i], b.lines[i]);
            EXPECT_TRUE(same) << "the page says:\n"
                              << joined(x.errors) << "the kit gives:\n"
                              << joined(b.lines) << "for:\n"
                              << x.source;
            continue;
        }
        ASSERT_TRUE(b.lines.empty() && b.assembled)
            << "the example must build without a message; the kit gives:\n"
            << joined(b.lines) << "for:\n"
            << x.source;
        if (x.values.empty())
            continue;
        RunOutcome o;
        o.symbols = equSymbols(b.assembly);
        o.mainExit = listedLabel(b.listing, "$_MAINEX");
        ASSERT_GE(o.mainExit, 0) << "no $_MAINEX in the listing";
        GpsimOptions options;
        options.processor = gpsimProcessor(deviceOf(x.source));
        options.cycles = 3000000;
        options.beforeRun.push_back("break e " + std::to_string(o.mainExit));
        o.sim = runGpsim(dir.file("prog.HEX"), options);
        ASSERT_TRUE(o.sim.ok) << o.sim.output;
        EXPECT_EQ(o.sim.pc, static_cast<uint32_t>(o.mainExit))
            << "the run did not reach the end of the main block";
        for (const auto &[name, value] : x.values)
            EXPECT_EQ(valueIn(o, b.assembly, name, value), value) << "the variable " << name;
    }
}

std::string pageTestName(const testing::TestParamInfo<std::string> &info)
{
    std::string name = info.param.substr(0, info.param.find('.'));
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Pages, HelpExamples, testing::ValuesIn(pagesWithExamples()), pageTestName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(HelpExamples);

} // namespace
