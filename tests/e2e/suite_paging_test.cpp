// Programs larger than one 2K page on the 4K devices. A generated program of many small
// procedures, a pad routine that shifts every later routine by a few words, and a main loop
// that calls them all: loops, jumps and calls cross the page boundary in both directions.
// Each run checks the results, the run-time invariants, that no routine straddles word 800h,
// and that the compiler's word counter (the "used program memory" banner) is the address the
// assembler gave to the end of the program.
#include "tests/e2e/e2e_program.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

using namespace e2e;

constexpr int PageSize = 0x800;

// The Pascal text: `routines` procedures P1..Pn that add their parameter and number to ACC
// and call Q (declared FORWARD, defined last), which adds the parameter to HITS; a pad of
// `pad` one-word INC statements; the main loop runs every procedure three times.
std::string pagingProgram(const std::string& device, int routines, int pad)
{
    std::string s = "PROGRAM Paging;\r\nDEVICE = " + device + ";\r\nDEFINE PROCCLOCK = 4000000;\r\n"
                    "IMPLEMENTATION\r\nVAR acc, hits: word;\r\n    j, k: byte;\r\n"
                    "PROCEDURE Q(x: byte); FORWARD;\r\nPROCEDURE Pad;\r\nBEGIN\r\n";
    for (int i = 0; i < pad; ++i)
        s += "  INC(k);\r\n";
    s += "END;\r\n";
    for (int i = 1; i <= routines; ++i)
        s += "PROCEDURE P" + std::to_string(i) + "(x: byte);\r\nBEGIN\r\n  acc := acc + WORD(x) + "
             + std::to_string(i) + ";\r\n  Q(x);\r\nEND;\r\n";
    s += "PROCEDURE Q(x: byte);\r\nBEGIN\r\n  hits := hits + WORD(x);\r\nEND;\r\nBEGIN\r\n"
         "  Pad;\r\n  FOR j := 1 TO 3 DO\r\n";
    for (int i = 1; i <= routines; ++i)
        s += "    P" + std::to_string(i) + "(j);\r\n";
    return s + "  ENDFOR;\r\nEND Paging.\r\n";
}

struct ListedRoutine {
    std::string name;
    int start = -1;
    int last = -1;     // address of its last code word
    // Addresses of its GOTO and CALL words that no XPAGE word directly precedes.
    std::vector<int> unpagedBranches;
};

// The user's routines (Pad, P1.., Q) and their extents, from the code lines of the listing
// ("3054  07CF  0008              return"): a routine ends at the word before the next label
// of a routine or of the main block.
std::vector<ListedRoutine> listedRoutines(const std::string& listing)
{
    static const std::regex label("^[0-9]+\\s+([0-9A-F]{4})\\s+((P[0-9]+|PAD|Q|\\$_Main)):");
    static const std::regex code("^[0-9]+\\s+([0-9A-F]{4})\\s+[0-9A-F]{4}\\s+(\\S+)");
    std::vector<ListedRoutine> out;
    std::istringstream in(listing);
    std::string line;
    int lastCode = -1;
    bool afterXpage = false;
    while (std::getline(in, line)) {
        std::smatch m;
        if (std::regex_search(line, m, label)) {
            if (!out.empty())
                out.back().last = lastCode;
            if (m[2] == "$_Main")
                break;
            out.push_back({m[2].str(), std::stoi(m[1].str(), nullptr, 16), -1});
        } else if (std::regex_search(line, m, code)) {
            lastCode = std::stoi(m[1].str(), nullptr, 16);
            std::string op = m[2].str();
            for (char& c : op)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if ((op == "GOTO" || op == "CALL") && !afterXpage && !out.empty())
                out.back().unpagedBranches.push_back(lastCode);
            afterXpage = op == "XPAGE";
        }
    }
    return out;
}

struct PagingRun {
    std::string device;
    int routines;
    int pad;
    const char* skipReason = nullptr;   // a known fault of an area still being written
};

class SuitePaging : public ::testing::TestWithParam<PagingRun> {};

TEST_P(SuitePaging, ProgramAcrossThePageBoundaryRuns)
{
    if (!toolsPresent())
        GTEST_SKIP() << "Lumex32, Dravik32 or gpsim missing";
    const PagingRun& p = GetParam();
    if (p.skipReason)
        GTEST_SKIP() << p.skipReason;
    const RunOutcome o = runPascal(pagingProgram(p.device, p.routines, p.pad), p.device, 400000);
    ASSERT_TRUE(o.built()) << o.errors.substr(0, 2000);
    EXPECT_EQ(o.errors, "");

    const int end = listedLabel(o.listing, "$_ENDPROG");
    ASSERT_GT(end, PageSize) << "the program must be larger than one page";
    std::smatch m;
    ASSERT_TRUE(std::regex_search(o.assembly, m,
                                  std::regex("used program memory\\s*:\\s*0000h\\.\\.([0-9A-F]+)h")));
    EXPECT_EQ(std::stoi(m[1].str(), nullptr, 16), end) << "compiler's word counter at the end";
    const int mainStart = listedLabel(o.listing, "$_Main");
    const int mainExit = listedLabel(o.listing, "$_MAINEX");
    SCOPED_TRACE("main block " + std::to_string(mainStart) + ".." + std::to_string(mainExit));

    for (const ListedRoutine& r : listedRoutines(o.listing)) {
        SCOPED_TRACE(r.name);
        if (r.start < PageSize && r.last >= PageSize)
            EXPECT_TRUE(r.unpagedBranches.empty())
                << r.name << " straddles the page boundary (" << r.start << ".." << r.last
                << ") with a branch without XPAGE at " << r.unpagedBranches.front();
    }

    for (const std::string& failure : invariantFailures(o))
        ADD_FAILURE() << failure;
    int acc = 0, hits = 0;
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
    for (const char* d : {"16C63", "16C65", "16C73", "16C74"}) {
        for (int pad = 0; pad < 48; pad += 6)
            out.push_back({d, 44, pad});
        out.push_back({d, 70, 9});
        out.push_back({d, 70, 3});   // P48 would start at word 2047
    }
    return out;
}

std::string runName(const ::testing::TestParamInfo<PagingRun>& info)
{
    return "p" + info.param.device + "_" + std::to_string(info.param.routines) + "_pad"
           + std::to_string(info.param.pad);
}

INSTANTIATE_TEST_SUITE_P(Devices, SuitePaging, ::testing::ValuesIn(pagingRuns()), runName);

} // namespace
