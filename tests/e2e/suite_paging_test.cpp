// Programs larger than one 2K page on the 4K devices. A generated program of many small
// procedures, a pad routine that shifts every later routine by a few words, and a main loop
// that calls them all: loops, jumps and calls cross the page boundary in both directions.
// Each run checks the results, the run-time invariants, that a routine lying across word 800h
// pages every one of its branches, and that the compiler's word counter (the "used program
// memory" banner) is the address the assembler gave to the end of the program. gpasm
// assembles the same text to the same code words.
#include "tests/e2e/e2e_program.h"
#include "tests/support/gpasm_translation.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace e2e;

constexpr int PageSize = 0x800;

// The Pascal text: `routines` procedures P1..Pn that add their parameter and number to ACC
// and call Q (declared FORWARD, defined last), which adds the parameter to HITS; a pad of
// `pad` one-word INC statements; the main loop runs every procedure three times.
// With `longBody` above 0 a procedure Long follows Pad: a FOR loop of two passes around two
// calls of Q and `longBody` word additions, so its jumps span far more than the words near
// the page boundary.
std::string pagingProgram(const std::string &device, int routines, int pad, int longBody)
{
    std::string s = "PROGRAM Paging;\r\nDEVICE = " + device +
                    ";\r\nDEFINE PROCCLOCK = 4000000;\r\n"
                    "IMPLEMENTATION\r\nVAR acc, hits: word;\r\n    j, k: byte;\r\n"
                    "PROCEDURE Q(x: byte); FORWARD;\r\nPROCEDURE Pad;\r\nBEGIN\r\n";
    for (int i = 0; i < pad; ++i)
        s += "  INC(k);\r\n";
    s += "END;\r\n";
    if (longBody > 0) {
        s += "PROCEDURE Long;\r\nBEGIN\r\n  FOR j := 1 TO 2 DO\r\n    Q(1);\r\n";
        for (int i = 0; i < longBody; ++i)
            s += "    acc := acc + 1;\r\n";
        s += "    Q(2);\r\n  ENDFOR;\r\nEND;\r\n";
    }
    for (int i = 1; i <= routines; ++i)
        s += "PROCEDURE P" + std::to_string(i) +
             "(x: byte);\r\nBEGIN\r\n  acc := acc + WORD(x) + " + std::to_string(i) +
             ";\r\n  Q(x);\r\nEND;\r\n";
    s += "PROCEDURE Q(x: byte);\r\nBEGIN\r\n  hits := hits + WORD(x);\r\nEND;\r\nBEGIN\r\n"
         "  Pad;\r\n" +
         std::string(longBody > 0 ? "  Long;\r\n" : "") + "  FOR j := 1 TO 3 DO\r\n";
    for (int i = 1; i <= routines; ++i)
        s += "    P" + std::to_string(i) + "(j);\r\n";
    return s + "  ENDFOR;\r\nEND Paging.\r\n";
}

struct ListedRoutine {
    std::string name;
    int start = -1;
    int last = -1; // address of its last code word
    // Branches that would land in the wrong page: the page PCLATH selects when the GOTO or
    // CALL runs (followed down the code from the routine's entry, which its caller pages)
    // is not the page of the branch's target label.
    std::vector<std::string> wrongPageBranches;
};

std::string upper(std::string s)
{
    for (char &c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The user's routines (Pad, Long, P1.., Q) and the main block, with their extents and the
// branches of their code lines ("3054  07CF  2BD2              GOTO      $_L0003") that go
// to the wrong page.
std::vector<ListedRoutine> listedRoutines(const std::string &listing)
{
    static const std::regex labelLine("^[0-9]+\\s+([0-9A-F]{4})\\s+([A-Za-z_$][A-Za-z0-9_$]*):");
    static const std::regex codeLine(
        "^[0-9]+\\s+([0-9A-F]{4})\\s+[0-9A-F]{4}\\s+(\\S+)\\s*([^;\\s]*)");
    static const std::regex routineName("^(P[0-9]+|PAD|LONG|Q|\\$_MAIN)$");
    std::map<std::string, int> labels;
    std::vector<std::string> lines;
    std::istringstream in(listing);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
        std::smatch m;
        if (std::regex_search(line, m, labelLine))
            labels.emplace(upper(m[2].str()), std::stoi(m[1].str(), nullptr, 16));
    }
    std::vector<ListedRoutine> out;
    int lastCode = -1;
    int page = 0; // the page PCLATH bit 3 selects at this point of the code
    for (const std::string &line : lines) {
        std::smatch m;
        if (std::regex_search(line, m, labelLine)) {
            const std::string name = upper(m[2].str());
            const int address = std::stoi(m[1].str(), nullptr, 16);
            if (name == "$_MAINEX") {
                if (!out.empty())
                    out.back().last = lastCode;
                break;
            }
            if (std::regex_match(name, routineName)) {
                if (!out.empty())
                    out.back().last = lastCode;
                out.push_back({name, address, -1, {}});
                page = address / PageSize;
            }
        } else if (std::regex_search(line, m, codeLine)) {
            lastCode = std::stoi(m[1].str(), nullptr, 16);
            if (out.empty())
                continue;
            const std::string op = upper(m[2].str());
            const std::string operand = upper(m[3].str());
            const auto target = labels.find(operand);
            if (op == "XPAGE") {
                if (operand == "$")
                    page = lastCode / PageSize;
                else if (target != labels.end())
                    page = target->second / PageSize;
            } else if ((op == "GOTO" || op == "CALL") && target != labels.end() &&
                       target->second / PageSize != page) {
                out.back().wrongPageBranches.push_back(op + " " + operand + " at " +
                                                       std::to_string(lastCode));
            }
        }
    }
    return out;
}

struct PagingRun {
    std::string device;
    int routines;
    int pad;
    int longBody = 0;
    const char *skipReason = nullptr; // a known fault of an area still being written
};

void PrintTo(const PagingRun &r, std::ostream *os)
{
    *os << r.device << ", " << r.routines << " routines, pad " << r.pad << ", long " << r.longBody;
}

class SuitePaging : public ::testing::TestWithParam<PagingRun> {};

TEST_P(SuitePaging, ProgramAcrossThePageBoundaryRuns)
{
    if (!toolsPresent())
        GTEST_SKIP() << "Lumex32, Dravik32 or gpsim missing";
    const PagingRun &p = GetParam();
    if (p.skipReason)
        GTEST_SKIP() << p.skipReason;
    const RunOutcome o =
        runPascal(pagingProgram(p.device, p.routines, p.pad, p.longBody), p.device, 400000);
    ASSERT_TRUE(o.built()) << o.errors.substr(0, 2000);
    EXPECT_EQ(o.errors, "");

    const int end = listedLabel(o.listing, "$_ENDPROG");
    ASSERT_GT(end, PageSize) << "the program must be larger than one page";
    std::smatch m;
    static const std::regex banner("used program memory\\s*:\\s*0000h\\.\\.([0-9A-F]+)h");
    ASSERT_TRUE(std::regex_search(o.assembly, m, banner));
    EXPECT_EQ(std::stoi(m[1].str(), nullptr, 16), end) << "compiler's word counter at the end";
    const int mainStart = listedLabel(o.listing, "$_Main");
    const int mainExit = listedLabel(o.listing, "$_MAINEX");
    SCOPED_TRACE("main block " + std::to_string(mainStart) + ".." + std::to_string(mainExit));

    for (const ListedRoutine &r : listedRoutines(o.listing)) {
        SCOPED_TRACE(r.name + " " + std::to_string(r.start) + ".." + std::to_string(r.last));
        for (const std::string &b : r.wrongPageBranches)
            ADD_FAILURE() << "branch to the wrong page: " << b;
    }

    for (const std::string &failure : invariantFailures(o))
        ADD_FAILURE() << failure;
    if (toolOnPath("gpasm")) {
        GpasmOptions options;
        options.processor = "p" + p.device;
        const GpasmResult gpasm = runGpasm(dravikToGpasm(o.assembly), options);
        ASSERT_TRUE(gpasm.ok) << gpasm.messages.substr(0, 2000);
        EXPECT_EQ(
            describeWordDifferences(wordsBelow(gpasm.words, 0x2000), wordsBelow(o.words, 0x2000)),
            "")
            << "Dravik32's code words against gpasm's";
    }

    int acc = 2 * p.longBody, hits = p.longBody > 0 ? 6 : 0;
    for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= p.routines; ++i) {
            acc += j + i;
            hits += j;
        }
    EXPECT_EQ(o.word("ACC"), acc & 0xFFFF);
    EXPECT_EQ(o.word("HITS"), hits & 0xFFFF);
    EXPECT_EQ(o.value("K"), p.pad & 0xFF);
}

std::vector<PagingRun> pagingRuns()
{
    std::vector<PagingRun> out;
    // 44 routines: the routines end and the main loop begins just below word 800h; the pad
    // moves the boundary through every part of a routine. 70 routines: routines and the
    // main block on both pages, near the largest program a 4K device holds.
    for (const char *d : {"16C63", "16C65", "16C73", "16C74"}) {
        for (int pad = 0; pad < 48; pad += 6)
            out.push_back({d, 44, pad});
        out.push_back({d, 70, 9});
        out.push_back({d, 70, 3});       // P48 would start at word 2047
        out.push_back({d, 2, 1900, 15}); // Long lies across word 800h
    }
    return out;
}

std::string runName(const ::testing::TestParamInfo<PagingRun> &info)
{
    return "p" + info.param.device + "_" + std::to_string(info.param.routines) + "_pad" +
           std::to_string(info.param.pad) + "_long" + std::to_string(info.param.longBody);
}

// The checker itself: a GOTO in page 0 to a label in page 1 with no XPAGE before it.
TEST(SuitePagingListing, FindsABranchToTheWrongPage)
{
    const std::string listing = "0001  0000        P1:\n"
                                "0002  0000  2801              GOTO      $_L0001\n"
                                "0003  0001  118A              XPAGE     FAR\n"
                                "0004  0002  2000              CALL      FAR\n"
                                "0005  0003  118A              XPAGE     $\n"
                                "0006  0004  2801              GOTO      FAR\n"
                                "0007  0800        FAR:\n"
                                "0008  0800        $_L0001:\n"
                                "0009  0800  0008              return\n"
                                "0010  0801        $_MAINEX:\n";
    const std::vector<ListedRoutine> r = listedRoutines(listing);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].last, 0x800);
    EXPECT_EQ(r[0].wrongPageBranches,
              (std::vector<std::string>{"GOTO $_L0001 at 0", "GOTO FAR at 4"}));
}

INSTANTIATE_TEST_SUITE_P(Devices, SuitePaging, ::testing::ValuesIn(pagingRuns()), runName);

} // namespace
