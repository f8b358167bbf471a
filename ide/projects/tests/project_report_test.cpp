// The information window's values and the RAM map, from reports written by hand and by a real
// compile and assembly.
#include "ide/projects/project_report.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "tests/support/kit_locations.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace kovar {
namespace {

using kit::test::TempDir;

// Clock texts move up to kHz and MHz at 1000 and 1000000 and keep the fraction: 32768 gives
// 32.768kHz, while 500 and 0 stay in Hz. Range texts write both ends as five hexadecimal digits,
// so 2047 is 007FFh.
TEST(ProjectReportTest, ClockTexts)
{
    const std::pair<double, const char *> cases[] = {{500, "500Hz"},       {1000, "1kHz"},
                                                     {32768, "32.768kHz"}, {0, "0Hz"},
                                                     {4000000, "4MHz"},    {20000000, "20MHz"}};
    for (const auto &[hz, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ClockText(hz), text);
    }
    EXPECT_EQ(RangeText(0, 2047), "00000h..007FFh");
}

TEST(ProjectReportTest, MissingReportShowsDefaultsAndNotCompiled)
{
    TempDir dir("ide-report");
    // Nothing is written to this path. A missing report is no failure: the fields get defaults.
    // The ROM range falls back to zeros, while the data range shows noneText.
    const ProjectInfo info = ReadProjectInfo(dir.file("none.Rept"), 0);
    EXPECT_FALSE(info.ReportFound);
    EXPECT_EQ(info.CpuName, "none");
    EXPECT_EQ(info.CpuClock, "0Hz");
    EXPECT_EQ(info.Rom, "00000h..00000h");
    EXPECT_EQ(info.Data, noneText);
    EXPECT_EQ(info.CompLbl, "?");
    EXPECT_EQ(info.ErrLabel, "0");
    EXPECT_EQ(info.ReadyLabel, "not compiled");

    const std::vector<std::string> map = BuildRamMap(dir.file("none.Rept"));
    // Without a report the map has these four blocks and no RAM, stack or process list; each block
    // ends with a blank line.
    const std::vector<std::string> expected = {
        "CPU",     "\tName     : none",   "\tclock    : 0Hz",    "",
        "ROM",     "\tStart    : 00000h", "\tEnd      : 00000h", "",
        "PROGRAM", "\tStart    : 00000h", "\tEnd      : 00000h", "\tCode end : 00000h",
        "",        "VECTOR TABLE",        "\tStart    : 00000h", "\tEnd      : 00000h",
        ""};
    EXPECT_EQ(map, expected);
}

TEST(ProjectReportTest, ErrorsNameTheToolThatFailed)
{
    TempDir dir("ide-report");
    const std::string report = dir.write("p.Rept", "[Status]\r\nErrors=3\r\n");
    // The second argument says which tool the errors belong to: 6 is the assembler and 1 the
    // compiler, the same numbers as their command rows in a set-up. With 0 the text names no tool.
    // The count is the report's own.
    EXPECT_EQ(ReadProjectInfo(report, 6).ReadyLabel, "Assembler errors");
    EXPECT_EQ(ReadProjectInfo(report, 1).ReadyLabel, "Compiler errors");
    EXPECT_EQ(ReadProjectInfo(report, 0).ReadyLabel, "errors");
    EXPECT_EQ(ReadProjectInfo(report, 0).ErrLabel, "3");
}

TEST(ProjectReportTest, RamMapOfAnotherToolChainsReport)
{
    TempDir dir("ide-report");
    // The report gives decimal addresses, the map hexadecimal ones. dDeclEnd splits the user range
    // in two: declared variables run from 12 to 30, shown as 0Ch to 1Eh, and the rest, from 31 to
    // UsrEnd 40, is shown as used by the program, 1Fh to 28h.
    const std::string report =
        dir.write("p.Rept", "[RAM]\r\nDataStart=12\r\nDataEnd=79\r\n"
                            "SysStart=70\r\nSysEnd=79\r\nUsrStart=12\r\n"
                            "UsrEnd=40\r\ndDeclEnd=30\r\n"
                            "[STACK]\r\nStackStart=60\r\nStackEnd=69\r\n"
                            "FrameEnd=50\r\n"
                            "[PROCESSES]\r\nPROCESS_0=MAIN\r\nPROCESS_1=TASK1\r\n"
                            "[TASK1]\r\nreg=16\r\nreg_e=20\r\nreg_P=0\r\n");
    // MAIN has no section of its own, so its registers and stack show page none and zeros. TASK1
    // has register entries, page 0 from 16 to 20, but no stack entries, so only its stack falls
    // back.
    const std::vector<std::string> map = BuildRamMap(report);
    // The first 16 lines are the default blocks, checked in full for a missing report; the tail
    // begins with the blank line that closes the vector table.
    const std::vector<std::string> tail(map.begin() + 16, map.end());
    const std::vector<std::string> expected = {"",
                                               "Internal RAM : Registerfile",
                                               "\tStart    : 0000Ch",
                                               "\tEnd      : 0004Fh",
                                               "\tused by system",
                                               "\t\tStart    : 00046h",
                                               "\t\tEnd      : 0004Fh",
                                               "\tused by prog vars",
                                               "\t\tStart    : 0000Ch",
                                               "\t\tEnd      : 0001Eh",
                                               "\tused by program",
                                               "\t\tStart    : 0001Fh",
                                               "\t\tEnd      : 00028h",
                                               "\tSystem stack",
                                               "\t\tstart    : 0003Ch",
                                               "\t\tend      : 00045h",
                                               "\tFrame   end      : 00032h",
                                               "",
                                               "List of Processes",
                                               "\tMAIN",
                                               "\tTASK1",
                                               "",
                                               "\tProcess MAIN",
                                               "\tregs located in page none",
                                               "\t\tStart    : 00000h",
                                               "\t\tEnd      : 00000h",
                                               "\tstack located in page none",
                                               "\t\tStart    : 00000h",
                                               "\t\tEnd      : 00000h",
                                               "",
                                               "\tProcess TASK1",
                                               "\tregs located in page 0",
                                               "\t\tStart    : 00010h",
                                               "\t\tEnd      : 00014h",
                                               "\tstack located in page none",
                                               "\t\tStart    : 00000h",
                                               "\t\tEnd      : 00000h",
                                               ""};
    EXPECT_EQ(tail, expected);
    const ProjectInfo info = ReadProjectInfo(report, 0);
    EXPECT_TRUE(info.FrameShown);
    EXPECT_EQ(info.FrameLoc, "Register file");
    EXPECT_EQ(info.Stack, "0003Ch..00045h");
}

// Runs the kit's tools in a scratch folder, as the environment does for a project.
class KitRun {
public:
    // Starts the named tool in dir and hands its result back. KOVAR32_HOME points to a scratch
    // home apart from the project folder, so the tool is given a home of the test's own. Because
    // dir and home belong to the object, files from one call are there for the next, which lets an
    // assembler run follow a compile.
    kit::test::ProgramResult operator()(const std::string &tool,
                                        const std::vector<std::string> &args)
    {
        kit::test::ProgramRun r;
        r.program = kit::test::programPath(tool);
        r.args = args;
        r.workDir = dir.path();
        r.environment = kit::test::noDisplayEnvironment();
        r.environment.push_back({"KOVAR32_HOME", home.path()});
        return kit::test::runProgram(r);
    }
    TempDir home{"ide-report-home"};
    TempDir dir{"ide-report"};
};

// The lines that follow a part's heading ("\tused by prog vars") inside an area of the map:
// the "---------" line, or its start and end lines.
std::vector<std::string> MapPart(const std::vector<std::string> &map, const std::string &area,
                                 const std::string &part)
{
    // A missing area or part comes back as a line that says so, such as "no Internal EEprom". A
    // test can expect that text, and a mismatch shows what was missing.
    auto at = std::find(map.begin(), map.end(), area);
    if (at == map.end())
        return {"no " + area};
    // Searching on from the area's heading is needed because the same part heading occurs in more
    // than one area.
    at = std::find(at, map.end(), part);
    if (at == map.end() || at + 1 == map.end())
        return {"no " + part};
    if (*(at + 1) == "\t\t---------" || at + 2 == map.end())
        return {*(at + 1)};
    return {*(at + 1), *(at + 2)};
}

// Both windows show exactly the cells and EEPROM bytes a compiled program uses: the compiler
// writes the last used address as the end, one below the start when nothing is used.
TEST(ProjectReportTest, WindowsShowTheCellsOfACompiledProgram)
{
    const std::vector<std::string> none = {"\t\t---------"};
    // An end is the last address in use, so one byte at 12 gives lines(12, 12).
    auto lines = [](int first, int last) {
        return std::vector<std::string>{"\t\tStart    : " + AddressText(first),
                                        "\t\tEnd      : " + AddressText(last)};
    };
    // One program with the texts expected in the information window and the parts expected in the
    // map. Sizes add up from the first free cell: in "variables and EEPROM" a, b and c take 1 + 2
    // + 1 cells, 12 to 15, and e1 and e2 take 1 + 2 bytes of EEPROM, 0 to 2. In "IDATA variables"
    // string[4] takes 5, so 1 + 2 + 5 cells run from 160 to 167. PORTB has a fixed address and
    // uses none of these cells.
    struct Case {
        const char *name, *device, *declarations;
        std::string usr, iUsr, usrEEprom;
        std::vector<std::string> mapUsr, mapIUsr, mapEEprom;
    };
    // clang-format off
    const Case cases[] = {
        {"no variables", "16C84", "VAR PORTB[$06]: byte;\r\n", noneText, noneText, noneText,
         none, {"no Internal RAM : iDATA"}, none},
        {"one variable", "16C84", "VAR PORTB[$06]: byte;\r\n    count: byte;\r\n",
         "0000Ch..0000Ch", noneText, noneText, lines(12, 12), {"no Internal RAM : iDATA"},
         none},
        {"variables and EEPROM", "16C84",
         "VAR a: byte;\r\n    b: word;\r\n{$EEPROM}\r\nVAR e1: byte;\r\n    e2: word;\r\n"
         "{$DATA}\r\nVAR c: byte;\r\n",
         "0000Ch..0000Fh", noneText, "00000h..00002h", lines(12, 15),
         {"no Internal RAM : iDATA"}, lines(0, 2)},
        {"one EEPROM byte", "16C84", "{$EEPROM}\r\nVAR e: byte;\r\n{$DATA}\r\n", noneText,
         noneText, "00000h..00000h", none, {"no Internal RAM : iDATA"}, lines(0, 0)},
        {"IDATA unused", "16C74", "VAR a: byte;\r\n", "00020h..00020h", noneText, noneText,
         lines(32, 32), none, {"no Internal EEprom"}},
        {"one IDATA variable", "16C74", "{$IDATA}\r\nVAR i: byte;\r\n{$DATA}\r\n", noneText,
         "000A0h..000A0h", noneText, none, lines(160, 160), {"no Internal EEprom"}},
        {"IDATA variables", "16C74",
         "{$IDATA}\r\nVAR i: byte;\r\n    w: word;\r\n    s: string[4];\r\n{$DATA}\r\n"
         "VAR a: word;\r\n",
         "00020h..00021h", "000A0h..000A7h", noneText, lines(32, 33), lines(160, 167),
         {"no Internal EEprom"}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so no report of an earlier case can be read by mistake.
        KitRun run;
        // The programs differ only in device and declarations; the body is empty, so the user
        // cells shown come from the declarations.
        run.dir.write("prog.pas", std::string("PROGRAM P;\r\nDEVICE = ") + c.device +
                                      ";\r\nDEFINE PROCCLOCK = 4000000;\r\nIMPLEMENTATION\r\n" +
                                      c.declarations + "BEGIN\r\nEND P.\r\n");
        ASSERT_TRUE(run("Lumex32", {"prog.pas", "-R"}).ok()) << run.dir.read("prog.err");
        ASSERT_EQ(run.dir.read("prog.err"), "");
        const std::string report = ReportNameOf("prog.pas", run.dir.path() + "/");

        const ProjectInfo info = ReadProjectInfo(report, 0);
        EXPECT_EQ(info.UsrData, c.usr);
        EXPECT_EQ(info.IUsrData, c.iUsr);
        EXPECT_EQ(info.UsrEEprom, c.usrEEprom);

        const std::vector<std::string> map = BuildRamMap(report);
        EXPECT_EQ(MapPart(map, "Internal RAM : Registerfile", "\tused by prog vars"), c.mapUsr);
        // The compiler alone reports no cells beyond the declared ones, so this part shows dashes
        // in each case.
        EXPECT_EQ(MapPart(map, "Internal RAM : Registerfile", "\tused by program"), none);
        // A device without such an area has no heading for it: the 16C84 lacks iDATA and the 16C74
        // lacks EEPROM, which MapPart() reports as missing.
        EXPECT_EQ(MapPart(map, "Internal RAM : iDATA", "\tused by prog vars"), c.mapIUsr);
        EXPECT_EQ(MapPart(map, "Internal EEprom", "\tused by prog vars"), c.mapEEprom);
    }
}

// The software stack runs from the cell below its lowest push up to _STKTOP, the first cell
// a push writes; the system cells follow it. Both windows show that range.
TEST(ProjectReportTest, WindowsShowTheStackOfACompiledProgram)
{
    KitRun run;
    run.dir.write("prog.pas", "PROGRAM P;\r\nDEVICE = 16C84;\r\nDEFINE PROCCLOCK = 4000000;\r\n"
                              "IMPLEMENTATION\r\nBEGIN\r\nEND P.\r\n");
    ASSERT_TRUE(run("Lumex32", {"prog.pas", "-R"}).ok()) << run.dir.read("prog.err");
    // The expected addresses come from the compiler's own assembly text, not from constants, so
    // they follow the stack if its top moves.
    const std::string assembly = run.dir.read("prog.ASM");
    const std::size_t at = assembly.find("_STKTOP     EQU         ");
    ASSERT_NE(at, std::string::npos);
    // The search text is 24 characters long, so at + 24 is the first digit of the value, read as
    // three hexadecimal digits.
    const int stackTop = std::stoi(assembly.substr(at + 24, 3), nullptr, 16);
    const std::string report = ReportNameOf("prog.pas", run.dir.path() + "/");

    // The stack takes seven cells ending at its top, and the system cells begin right after it and
    // end at 2Fh. With a top of 23h the stack is 1Dh to 23h and the system part 24h to 2Fh.
    EXPECT_EQ(ReadProjectInfo(report, 0).Stack, RangeText(stackTop - 6, stackTop));
    EXPECT_EQ(ReadProjectInfo(report, 0).SysData, RangeText(stackTop + 1, 0x2F));
    const std::vector<std::string> map = BuildRamMap(report);
    const auto stack = std::find(map.begin(), map.end(), "\tSystem stack");
    ASSERT_NE(stack, map.end());
    ASSERT_LT(stack + 2, map.end());
    EXPECT_EQ(*(stack + 1), "\t\tstart    : " + AddressText(stackTop - 6));
    EXPECT_EQ(*(stack + 2), "\t\tend      : " + AddressText(stackTop));
}

// A compile that failed shows only the cells the run got to declare: none for a run that
// ended before its variables, the declared ones for a run that failed in the program body.
TEST(ProjectReportTest, WindowsShowTheCellsOfAFailedCompile)
{
    const std::vector<std::string> none = {"\t\t---------"};
    // How far the compile got decides what is expected. With an unknown device the map has no
    // register file area at all; with a known device but an end before the variables the area is
    // there and its parts show dashes; an error in the body leaves the declared x at 0Ch, with
    // stack and system cells placed.
    struct Case {
        const char *name, *source;
        std::string usr, sys, stack;
        std::vector<std::string> mapUsr, mapSys;
    };
    // clang-format off
    const Case cases[] = {
        {"misspelt IMPLEMENTATION",
         "PROGRAM P;\r\nDEVICE = 16C84;\r\nDEFINE PROCCLOCK = 4000000;\r\nIMPLEMENTATOIN\r\n"
         "BEGIN\r\nEND P.\r\n",
         noneText, noneText, noneText, none, none},
        {"no clock defined",
         "PROGRAM P;\r\nDEVICE = 16C84;\r\nIMPLEMENTATION\r\nVAR x: byte;\r\nBEGIN\r\n"
         "END P.\r\n",
         noneText, noneText, noneText, none, none},
        {"unknown device", "PROGRAM P;\r\nDEVICE = 16X99;\r\nIMPLEMENTATION\r\n", noneText,
         noneText, noneText, {"no Internal RAM : Registerfile"},
         {"no Internal RAM : Registerfile"}},
        {"error in the body",
         "PROGRAM P;\r\nDEVICE = 16C84;\r\nDEFINE PROCCLOCK = 4000000;\r\nIMPLEMENTATION\r\n"
         "VAR x: byte;\r\nBEGIN\r\n  x := ;\r\nEND P.\r\n",
         "0000Ch..0000Ch", "00024h..0002Fh", "0001Dh..00023h",
         {"\t\tStart    : 0000Ch", "\t\tEnd      : 0000Ch"},
         {"\t\tStart    : 00024h", "\t\tEnd      : 0002Fh"}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KitRun run;
        run.dir.write("prog.pas", c.source);
        // The run has to fail and the error file has to have text, so that a tool that merely did
        // not start cannot pass as a failed compile.
        EXPECT_FALSE(run("Lumex32", {"prog.pas", "-R"}).ok());
        ASSERT_NE(run.dir.read("prog.err"), "");
        const std::string report = ReportNameOf("prog.pas", run.dir.path() + "/");

        const ProjectInfo info = ReadProjectInfo(report, 1);
        EXPECT_EQ(info.ReadyLabel, "Compiler errors");
        EXPECT_EQ(info.UsrData, c.usr);
        EXPECT_EQ(info.SysData, c.sys);
        EXPECT_EQ(info.Stack, c.stack);

        const std::vector<std::string> map = BuildRamMap(report);
        EXPECT_EQ(MapPart(map, "Internal RAM : Registerfile", "\tused by prog vars"), c.mapUsr);
        EXPECT_EQ(MapPart(map, "Internal RAM : Registerfile", "\tused by system"), c.mapSys);
    }
}

// A program compiled by Lumex32 and assembled by Dravik32: the windows show its report.
TEST(ProjectReportTest, ReportOfARealBuild)
{
    KitRun run;
    TempDir &dir = run.dir;
    dir.write("prog.pas", "PROGRAM Counter;\r\nDEVICE = 16C84;\r\nDEFINE PROCCLOCK = 4000000;\r\n"
                          "IMPLEMENTATION\r\nVAR PORTB[$06]: byte;\r\n    count: byte;\r\n"
                          "BEGIN\r\n  FOR count := 0 TO 15 DO\r\n    PORTB := count;\r\n"
                          "  ENDFOR;\r\nEND Counter.\r\n");
    ASSERT_TRUE(run("Lumex32", {"prog.pas", "-R"}).ok()) << dir.read("prog.err");
    // The assembler runs second, on what the compiler left in the same folder, and is given the
    // name without an extension.
    ASSERT_TRUE(run("Dravik32", {"prog", "-H", "-L", "-R"}).ok()) << dir.read("prog.err");

    const std::string report = ReportNameOf("prog.pas", dir.path() + "/");
    const ProjectInfo info = ReadProjectInfo(report, 0);
    EXPECT_TRUE(info.ReportFound);
    EXPECT_EQ(info.CpuName, "16C84");
    EXPECT_EQ(info.CpuClock, "4MHz");
    EXPECT_EQ(info.Rom, "00000h..003FFh");
    EXPECT_FALSE(info.ProgShown); // the compiler writes ProgEnd 0
    EXPECT_FALSE(info.FrameShown);
    // The code runs up to the word before $_ENDPROG, the address the assembler reports.
    const std::string listing = dir.read("prog.lst");
    const std::size_t end = listing.find("$_ENDPROG:");
    ASSERT_NE(end, std::string::npos);
    // The address stands in the listing line that holds the label: rfind() goes back to the line
    // break before it, and + 7 skips that break and six columns to four hexadecimal digits. It is
    // the first word after the code, hence codeEnd - 1 below.
    const int codeEnd = std::stoi(listing.substr(listing.rfind('\n', end) + 7, 4), nullptr, 16);
    EXPECT_EQ(info.Code, RangeText(0, codeEnd - 1));
    EXPECT_EQ(info.EEprom, "00000h..0003Fh");
    // rfind() with position 0 matches only at the start, so this checks the prefix and leaves the
    // revision number open. A question mark here would mean that the report holds no entry for the
    // tool.
    EXPECT_EQ(info.CompLbl.rfind("Rev ", 0), 0u);
    EXPECT_EQ(info.AssLbl.rfind("Rev ", 0), 0u);
    // The source has eleven lines, from PROGRAM to END Counter.
    EXPECT_EQ(info.LinesLabel, "11");
    EXPECT_EQ(info.ReadyLabel, "compiled");

    const std::vector<std::string> map = BuildRamMap(report);
    ASSERT_GT(map.size(), 20u);
    EXPECT_EQ(map[1], "\tName     : 16C84");
    EXPECT_EQ(map.back(), "");
    const auto at = std::find(map.begin(), map.end(), "\tused by program");
    ASSERT_NE(at, map.end());
    EXPECT_EQ(*(at + 1), "\t\t---------"); // no end of the declared variables in this report
    EXPECT_NE(std::find(map.begin(), map.end(), "Internal EEprom"), map.end());
}

} // namespace
} // namespace kovar
