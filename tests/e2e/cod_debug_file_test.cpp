// The debug file end to end: programs compiled by Lumex32 (one with an include file) and
// assembled by Dravik32; the .cod is read by gputils' gpvc and loaded by gpsim, both
// independent readers of the layout. gpvc must find the program's code (equal to the HEX),
// its symbols with the addresses gpasm gives the same assembly text, its source files, and a
// line table whose every address is the code address that belongs to the entry's assembly
// line in the .coa. gpsim must load the code from the .cod and name the right source line at
// each statement it steps into.
#include "tests/e2e/e2e_program.h"
#include "tests/support/gpasm_translation.h"
#include "tests/support/intel_hex.h"
#include "tests/support/kit_locations.h"
#include "tests/support/peer_tools.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iomanip>
#include <map>
#include <optional>
#include <regex>
#include <sstream>

using namespace kit::test;
using e2e::runKitTool;
namespace fs = std::filesystem;

namespace {

// gpvc asserts on CR LF source lines and on an include file of a single line, so the sources
// here use LF and the include file has several lines.
constexpr const char *includeFile = "CONST\n  Limit = 5;\nVAR\n  Total : WORD;\n";
constexpr const char *mainWithInclude =
    "PROGRAM Test;\nDEVICE = 16C84;\nDEFINE PROCCLOCK = 4000000;\nIMPLEMENTATION\n"
    "{$I defs.inc}\n\nVAR\n  Counter : BYTE;\n\nPROCEDURE CountTheTicksNow1;\nBEGIN\n"
    "  Counter := Counter + 1;\nEND;\n\nBEGIN\n  Counter := Limit;\n  Total := 1000;\n"
    "  CountTheTicksNow1;\nEND.\n";
constexpr const char *mainAlone =
    "PROGRAM Small;\nDEVICE = 16C84;\nDEFINE PROCCLOCK = 4000000;\nIMPLEMENTATION\nVAR\n"
    "  Counter : BYTE;\nBEGIN\n  Counter := 5;\n  Counter := Counter + 1;\nEND Small.\n";

struct Built {
    TempDir dir{"kit-cod-e2e"};
    std::string assembly;
    std::string cod; // gpvc -a of prog.cod
    std::string coa; // gpvc -a of prog.coa
    std::map<std::uint32_t, std::uint16_t> hexWords;
};

// Compiles prog.pas (with defs.inc when given), assembles it and reads both debug files.
void build(Built &b, const std::string &source, const std::string &include)
{
    TempDir home("kit-cod-home");
    b.dir.write("prog.pas", source);
    if (!include.empty())
        b.dir.write("defs.inc", include);
    const ProgramResult compiled = runKitTool("Lumex32", {"prog.pas", "-R"}, b.dir, home);
    ASSERT_EQ(compiled.exitCode, 0) << b.dir.read("prog.err") << compiled.err;
    b.assembly = b.dir.read("prog.ASM");
    const ProgramResult assembled = runKitTool("Dravik32", {"prog", "-H", "-R"}, b.dir, home);
    ASSERT_EQ(assembled.exitCode, 0) << b.dir.read("prog.err") << assembled.err;
    EXPECT_EQ(b.dir.read("prog.err"), "");
    EXPECT_EQ(assembled.err, ""); // no "File not found" for the .coa
    const HexDecode hex = decodeIntelHex(b.dir.read("prog.HEX"));
    ASSERT_TRUE(hex.ok());
    b.hexWords = wordsBelow(wordsFromBytes(hex.bytes), 0x2000);
    const ProgramResult cod = runGpvc(b.dir.file("prog.cod"));
    ASSERT_TRUE(cod.ok()) << cod.err;
    b.cod = cod.out;
    const ProgramResult coa = runGpvc(b.dir.file("prog.coa"));
    ASSERT_TRUE(coa.ok()) << coa.err;
    b.coa = coa.out;
}

// The lines of one section of gpvc's output, from its title to the next empty line.
std::vector<std::string> section(const std::string &out, const std::string &title)
{
    std::vector<std::string> lines;
    std::istringstream in(out.substr(std::min(out.size(), out.find(title))));
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line) && !line.empty())
        lines.push_back(line);
    return lines;
}

std::map<std::uint32_t, std::uint16_t> codeDump(const std::string &out)
{
    std::map<std::uint32_t, std::uint16_t> words;
    const std::regex row("^([0-9a-f]{6}):((?:\\s+[0-9a-f]{4})+)\\s*$");
    // One stretch of rows for each code block, the stretches apart by empty lines.
    const std::size_t start = std::min(out.size(), out.find("Formatted Code Dump:"));
    std::istringstream in(out.substr(start, out.find("Symbol Table Information:") - start));
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (!std::regex_match(line, m, row))
            continue;
        std::uint32_t address = static_cast<std::uint32_t>(std::stoul(m[1].str(), nullptr, 16));
        std::istringstream values(m[2].str());
        std::string value;
        while (values >> value)
            words[address++] = static_cast<std::uint16_t>(std::stoul(value, nullptr, 16));
    }
    return words;
}

struct Symbol {
    std::string name;
    std::uint32_t value;
    std::string type;
};

std::vector<Symbol> longSymbols(const std::string &out)
{
    std::vector<Symbol> symbols;
    const std::regex row("^(\\S+) = ([0-9a-f]+), type = (\\S+)\\s*$");
    for (const std::string &line : section(out, "Long Symbol Table Information:")) {
        std::smatch m;
        if (std::regex_match(line, m, row))
            symbols.push_back({m[1].str(),
                               static_cast<std::uint32_t>(std::stoul(m[2].str(), nullptr, 16)),
                               m[3].str()});
    }
    return symbols;
}

struct LineRow {
    int sourceLine;
    std::uint32_t address;
    int flags;
    std::string file;
};

std::vector<LineRow> lineRows(const std::string &out)
{
    std::vector<LineRow> rows;
    // " LstLn  SrcLn  Addr    Flags        FileName"
    const std::regex row(
        "^\\s*\\d+\\s+(\\d+)\\s+([0-9A-F]{6})\\s+([0-9a-f]+)\\s+\\S+\\s+(\\S+)\\s*$");
    std::istringstream in(out.substr(std::min(out.size(), out.find("Line Number Information:"))));
    std::string line;
    while (std::getline(in, line)) {
        std::smatch m;
        if (std::regex_match(line, m, row))
            rows.push_back({std::stoi(m[1].str()),
                            static_cast<std::uint32_t>(std::stoul(m[2].str(), nullptr, 16)),
                            std::stoi(m[3].str(), nullptr, 16), m[4].str()});
    }
    return rows;
}

// From gpasm's listing of the same text: the location counter as each assembly line starts,
// and the symbol table.
struct GpasmView {
    std::map<int, std::uint32_t> locationAtLine;  // lines that show a location
    std::uint32_t end = 0;                        // after the last code word
    std::map<std::string, std::uint32_t> symbols; // upper case, "$" spelt as the kit spells it
};

GpasmView gpasmView(const std::string &assembly)
{
    GpasmView view;
    const GpasmResult gpasm = runGpasm(dravikToGpasm(assembly));
    EXPECT_TRUE(gpasm.ok) << gpasm.messages;
    const std::regex located("^([0-9A-F]{4})   (?:([0-9A-F]{4})|    )           (\\d{5}) .*");
    const std::regex symbol("^(\\S+)\\s+([0-9A-F]{8})\\s*$");
    std::istringstream in(gpasm.listing);
    std::string line;
    bool inSymbols = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::smatch m;
        if (line.rfind("SYMBOL TABLE", 0) == 0)
            inSymbols = true;
        if (!inSymbols && std::regex_match(line, m, located)) {
            const auto address = static_cast<std::uint32_t>(std::stoul(m[1], nullptr, 16));
            view.locationAtLine.emplace(std::stoi(m[3].str()), address);
            if (m[2].matched)
                view.end = std::max(view.end, address + 1);
        } else if (inSymbols && std::regex_match(line, m, symbol)) {
            std::string name = std::regex_replace(m[1].str(), std::regex("S__"), "$");
            std::transform(name.begin(), name.end(), name.begin(), ::toupper);
            view.symbols.emplace(name, std::stoul(m[2].str(), nullptr, 16));
        }
    }
    return view;
}

// The code address of an entry made after n assembly lines: where line n+1 starts.
std::uint32_t addressAfterLines(const GpasmView &view, int lines)
{
    const auto next = view.locationAtLine.lower_bound(lines + 1);
    return next == view.locationAtLine.end() ? view.end : next->second;
}

bool toolsPresent()
{
    return fs::exists(programPath("Lumex32")) && fs::exists(programPath("Dravik32")) &&
           toolOnPath("gpvc") && toolOnPath("gpasm") && toolOnPath("gpsim");
}

struct ProgramCase {
    std::string what;
    std::string source;
    std::string include;
};

// The programs of examples/, each as prog.pas; the other files there are copied beside it
// (include files).
std::vector<ProgramCase> examplePrograms(std::vector<std::pair<std::string, std::string>> &others)
{
    std::vector<ProgramCase> programs;
    std::error_code ignored;
    for (const auto &entry : fs::directory_iterator(sourceDir() + "/examples", ignored)) {
        std::string ext = entry.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
        const std::string bytes = readFileBytes(entry.path().string());
        if (ext == ".pas")
            programs.push_back({"examples/" + entry.path().filename().string(), bytes, ""});
        else
            others.push_back({entry.path().filename().string(), bytes});
    }
    std::sort(programs.begin(), programs.end(),
              [](const ProgramCase &a, const ProgramCase &b) { return a.what < b.what; });
    return programs;
}

} // namespace

TEST(CodDebugFile, GpvcFindsTheProgramInTheCod)
{
    if (!toolsPresent())
        GTEST_SKIP() << "Lumex32, Dravik32, gpvc, gpasm or gpsim missing";
    std::vector<std::pair<std::string, std::string>> exampleFiles;
    // clang-format off
    std::vector<ProgramCase> cases = {
        {"one source file", mainAlone, ""},
        {"an include file and a routine", mainWithInclude, includeFile},
    };
    // clang-format on
    for (ProgramCase &example : examplePrograms(exampleFiles))
        cases.push_back(std::move(example));
    for (const ProgramCase &c : cases) {
        SCOPED_TRACE(c.what);
        Built b;
        for (const auto &[name, bytes] : exampleFiles)
            b.dir.write(name, bytes);
        build(b, c.source, c.include);
        if (HasFatalFailure())
            return;
        SCOPED_TRACE(b.cod);

        // Code: the HEX words, and zero in the rest of the blocks.
        const auto code = codeDump(b.cod);
        ASSERT_FALSE(code.empty());
        const std::uint32_t last = b.hexWords.rbegin()->first;
        for (const auto &[address, value] : code) {
            const auto hex = b.hexWords.find(address);
            ASSERT_EQ(value, hex == b.hexWords.end() ? 0 : hex->second) << "word " << address;
        }
        for (const auto &[address, value] : b.hexWords)
            ASSERT_TRUE(code.count(address)) << "word " << address << " missing";
        std::ostringstream rom;
        rom << "using ROM 000000 to " << std::hex << std::setw(6) << std::setfill('0') << last;
        EXPECT_NE(b.cod.find(rom.str()), std::string::npos) << rom.str();

        // Symbols: the values gpasm gives the same text (labels are addresses now). Every
        // label is in gpasm's table; a variable may have no EQU (a bit of a port).
        const GpasmView gpasm = gpasmView(b.assembly);
        const std::vector<Symbol> symbols = longSymbols(b.cod);
        ASSERT_GE(symbols.size(), 10u);
        for (const Symbol &s : symbols) {
            SCOPED_TRACE(s.name);
            std::string name = s.name;
            std::transform(name.begin(), name.end(), name.begin(), ::toupper);
            const auto found = gpasm.symbols.find(name);
            const bool isLabel = s.type == "address" || s.type.rfind("func_", 0) == 0;
            if (isLabel) {
                ASSERT_NE(found, gpasm.symbols.end());
            }
            if (found != gpasm.symbols.end()) {
                EXPECT_EQ(s.value, found->second);
            }
        }

        // Source files.
        const std::vector<std::string> files = section(b.cod, "Source File Information:");
        std::vector<std::string> expectedFiles = {b.dir.file("prog.pas")};
        if (!c.include.empty())
            expectedFiles.push_back(b.dir.file("defs.inc"));
        ASSERT_GE(files.size(), expectedFiles.size() + 1);
        for (std::size_t i = 0; i < expectedFiles.size(); ++i)
            EXPECT_EQ(files[i + 1], expectedFiles[i]); // after the "----" line

        // Line table: entry by entry, the address that belongs to the .coa's line count.
        const std::vector<LineRow> before = lineRows(b.coa);
        const std::vector<LineRow> after = lineRows(b.cod);
        ASSERT_EQ(after.size(), before.size());
        ASSERT_GT(after.size(), 20u);
        bool sawInclude = false;
        for (std::size_t i = 0; i < after.size(); ++i) {
            SCOPED_TRACE("line entry " + std::to_string(i + 1));
            EXPECT_EQ(after[i].sourceLine, before[i].sourceLine);
            EXPECT_EQ(after[i].flags, before[i].flags);
            EXPECT_EQ(after[i].file, before[i].file);
            EXPECT_EQ(after[i].address,
                      addressAfterLines(gpasm, static_cast<int>(before[i].address)));
            sawInclude = sawInclude || after[i].file == b.dir.file("defs.inc");
        }
        if (!c.include.empty()) {
            EXPECT_TRUE(sawInclude);
        }
    }
}

// gpsim loads the code from the .cod (a program that did not load would not reach the
// statements) and names, for each statement start it steps through, the source line the line
// table gives that address, with the text of that line.
TEST(CodDebugFile, GpsimStepsThroughTheSourceLines)
{
    if (!toolsPresent())
        GTEST_SKIP() << "Lumex32, Dravik32, gpvc, gpasm or gpsim missing";
    Built b;
    build(b, mainWithInclude, includeFile);
    if (HasFatalFailure())
        return;
    std::map<std::uint32_t, int> statementAt; // the statement rows gpsim reads (flag 80h)
    for (const LineRow &row : lineRows(b.cod))
        if (row.flags == 0x80 && row.file == b.dir.file("prog.pas"))
            statementAt.emplace(row.address, row.sourceLine);
    const std::vector<Symbol> symbols = longSymbols(b.cod);
    const auto main = std::find_if(symbols.begin(), symbols.end(),
                                   [](const Symbol &s) { return s.name == "$_Main"; });
    ASSERT_NE(main, symbols.end());

    std::string script = "break e " + std::to_string(main->value) + "\nrun\n";
    for (int i = 0; i < 12; ++i)
        script += "step\n";
    script += "quit\n";
    b.dir.write("steps.stc", script);
    ProgramRun run;
    run.program = "gpsim";
    run.args = {"-i", "-s", b.dir.file("prog.cod"), "-c", b.dir.file("steps.stc")};
    run.workDir = b.dir.path();
    run.timeout = std::chrono::milliseconds(30000);
    const ProgramResult result = runProgram(run);
    ASSERT_FALSE(result.timedOut);
    SCOPED_TRACE(result.out);

    // Each step prints the instruction ("0x... p16c84 0x000C 0x3005 movlw 0x05") and, when
    // the address starts a source line, that line ("16:   Counter := Limit;").
    std::vector<std::string> sourceLines = {""};
    std::istringstream source(mainWithInclude);
    for (std::string line; std::getline(source, line);)
        sourceLines.push_back(line);
    const std::regex instruction("^0x[0-9A-Fa-f]+ p16c84 0x([0-9A-F]{4}) 0x[0-9A-F]{4} .*");
    const std::regex sourceLine("^(\\d+): (.*)$");
    std::istringstream out(result.out);
    std::optional<std::uint32_t> address;
    std::vector<int> linesSeen;
    for (std::string line; std::getline(out, line);) {
        std::smatch m;
        if (std::regex_match(line, m, instruction)) {
            address = static_cast<std::uint32_t>(std::stoul(m[1].str(), nullptr, 16));
        } else if (std::regex_match(line, m, sourceLine) && address) {
            const int number = std::stoi(m[1].str());
            SCOPED_TRACE(line);
            ASSERT_TRUE(statementAt.count(*address)) << "address " << *address;
            EXPECT_EQ(statementAt.at(*address), number);
            ASSERT_LT(static_cast<std::size_t>(number), sourceLines.size());
            EXPECT_EQ(m[2].str(), sourceLines[static_cast<std::size_t>(number)]);
            linesSeen.push_back(number);
        }
    }
    // The main block's three statements, the routine's statement in between.
    const std::vector<int> expected = {16, 17, 18, 12};
    ASSERT_GE(linesSeen.size(), expected.size());
    EXPECT_EQ(std::vector<int>(linesSeen.begin(), linesSeen.begin() + 4), expected);
}

// The compiler keeps 18 characters of a name and writes a routine's exit label as the name
// with "_X"; a routine with a 17-character name assembles, and its label has its address.
TEST(CodDebugFile, ARoutineWithALongNameKeepsItsExitLabelApart)
{
    if (!toolsPresent())
        GTEST_SKIP() << "Lumex32, Dravik32, gpvc, gpasm or gpsim missing";
    Built b;
    build(b, mainWithInclude, includeFile);
    if (HasFatalFailure())
        return;
    EXPECT_NE(b.assembly.find("\r\nCOUNTTHETICKSNOW1:"), std::string::npos);
    EXPECT_NE(b.assembly.find("\r\nCOUNTTHETICKSNOW1_X:"), std::string::npos);
    const std::vector<Symbol> symbols = longSymbols(b.cod);
    const auto routine = std::find_if(symbols.begin(), symbols.end(), [](const Symbol &s) {
        return s.name == "COUNTTHETICKSNOW1";
    });
    ASSERT_NE(routine, symbols.end());
    EXPECT_NE(routine->value, 0u);
}

// Hand-written assembly text has no .coa: without a display the message goes to standard
// error, the run writes its code and listing and no .cod, and an earlier .cod stays.
TEST(CodDebugFile, AssemblyWithoutCoaIsToldAndAssembledAllTheSame)
{
    if (!fs::exists(programPath("Dravik32")))
        GTEST_SKIP() << "Dravik32 not built";
    TempDir dir("kit-cod-nocoa");
    TempDir home("kit-cod-home");
    dir.write("hand.asm", " DEVICE 16C84\n MOVLW 5\n END\n");
    dir.write("hand.cod", "earlier");
    const ProgramResult result = runKitTool("Dravik32", {"hand", "-H", "-R"}, dir, home);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "Dravik32: File not found: hand.coa\n"); // one line
    EXPECT_EQ(dir.read("hand.err"), "");
    EXPECT_TRUE(dir.exists("hand.HEX"));
    EXPECT_TRUE(dir.exists("hand.lst"));
    EXPECT_EQ(dir.read("hand.cod"), "earlier");
}
