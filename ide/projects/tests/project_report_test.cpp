// The information window's values and the RAM map, from reports written by hand and by a real
// compile and assembly.
#include "ide/projects/project_report.h"

#include <gtest/gtest.h>

#include "tests/support/kit_locations.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace kovar {
namespace {

using kit::test::TempDir;

TEST(ProjectReportTest, ClockTexts)
{
    const std::pair<double, const char *> cases[] = {
        {500, "500Hz"},  {1000, "1kHz"},      {32768, "32.768kHz"},
        {0, "0Hz"},      {4000000, "4MHz"},   {20000000, "20MHz"}};
    for (const auto &[hz, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ClockText(hz), text);
    }
    EXPECT_EQ(RangeText(0, 2047), "00000h..007FFh");
}

TEST(ProjectReportTest, MissingReportShowsDefaultsAndNotCompiled)
{
    TempDir dir("ide-report");
    const ProjectInfo info = ReadProjectInfo(dir.file("none.Rept"), 0);
    EXPECT_FALSE(info.ReportFound);
    EXPECT_EQ(info.CpuName, "none");
    EXPECT_EQ(info.CpuClock, "0Hz");
    EXPECT_EQ(info.Rom, "00000h..00000h");
    EXPECT_EQ(info.Data, kNoneText);
    EXPECT_EQ(info.CompLbl, "?");
    EXPECT_EQ(info.ErrLabel, "0");
    EXPECT_EQ(info.ReadyLabel, "not compiled");

    const std::vector<std::string> map = BuildRamMap(dir.file("none.Rept"));
    const std::vector<std::string> expected = {
        "CPU", "\tName     : none", "\tclock    : 0Hz", "", "ROM", "\tStart    : 00000h",
        "\tEnd      : 00000h", "", "PROGRAM", "\tStart    : 00000h", "\tEnd      : 00000h",
        "\tCode end : 00000h", "", "VECTOR TABLE", "\tStart    : 00000h",
        "\tEnd      : 00000h", ""};
    EXPECT_EQ(map, expected);
}

TEST(ProjectReportTest, ErrorsNameTheToolThatFailed)
{
    TempDir dir("ide-report");
    const std::string report = dir.write("p.Rept", "[Status]\r\nErrors=3\r\n");
    EXPECT_EQ(ReadProjectInfo(report, 6).ReadyLabel, "Assembler errors");
    EXPECT_EQ(ReadProjectInfo(report, 1).ReadyLabel, "Compiler errors");
    EXPECT_EQ(ReadProjectInfo(report, 0).ReadyLabel, "errors");
    EXPECT_EQ(ReadProjectInfo(report, 0).ErrLabel, "3");
}

TEST(ProjectReportTest, RamMapOfAnotherToolChainsReport)
{
    TempDir dir("ide-report");
    const std::string report = dir.write("p.Rept",
                                         "[RAM]\r\nDataStart=12\r\nDataEnd=79\r\n"
                                         "SysStart=70\r\nSysEnd=79\r\nUsrStart=12\r\n"
                                         "UsrEnd=40\r\ndDeclEnd=30\r\n"
                                         "[STACK]\r\nStackStart=60\r\nStackEnd=69\r\n"
                                         "FrameEnd=50\r\n"
                                         "[PROCESSES]\r\nPROCESS_0=MAIN\r\nPROCESS_1=TASK1\r\n"
                                         "[TASK1]\r\nreg=16\r\nreg_e=20\r\nreg_P=0\r\n");
    const std::vector<std::string> map = BuildRamMap(report);
    const std::vector<std::string> tail(map.begin() + 16, map.end());
    const std::vector<std::string> expected = {
        "", "Internal RAM : Registerfile", "\tStart    : 0000Ch", "\tEnd      : 0004Fh",
        "\tused by system", "\t\tStart    : 00046h", "\t\tEnd      : 0004Fh",
        "\tused by prog vars", "\t\tStart    : 0000Ch", "\t\tEnd      : 0001Eh",
        "\tused by program", "\t\tStart    : 0001Fh", "\t\tEnd      : 00028h",
        "\tSystem stack", "\t\tstart    : 0003Ch", "\t\tend      : 00044h",
        "\tFrame   end      : 00032h",
        "", "List of Processes", "\tMAIN", "\tTASK1",
        "", "\tProcess MAIN", "\tregs located in page none", "\t\tStart    : 00000h",
        "\t\tEnd      : 00000h", "\tstack located in page none", "\t\tStart    : 00000h",
        "\t\tEnd      : 00000h",
        "", "\tProcess TASK1", "\tregs located in page 0", "\t\tStart    : 00010h",
        "\t\tEnd      : 00014h", "\tstack located in page none", "\t\tStart    : 00000h",
        "\t\tEnd      : 00000h", ""};
    EXPECT_EQ(tail, expected);
    const ProjectInfo info = ReadProjectInfo(report, 0);
    EXPECT_TRUE(info.FrameShown);
    EXPECT_EQ(info.FrameLoc, "Register file");
    EXPECT_EQ(info.Stack, "0003Ch..00045h");
}

// A program compiled by Lumex32 and assembled by Dravik32: the windows show its report.
TEST(ProjectReportTest, ReportOfARealBuild)
{
    TempDir home("ide-report-home");
    TempDir dir("ide-report");
    dir.write("prog.pas", "PROGRAM Counter;\r\nDEVICE = 16C84;\r\nDEFINE PROCCLOCK = 4000000;\r\n"
                          "IMPLEMENTATION\r\nVAR PORTB[$06]: byte;\r\n    count: byte;\r\n"
                          "BEGIN\r\n  FOR count := 0 TO 15 DO\r\n    PORTB := count;\r\n"
                          "  ENDFOR;\r\nEND Counter.\r\n");
    auto run = [&](const std::string &tool, const std::vector<std::string> &args) {
        kit::test::ProgramRun r;
        r.program = kit::test::programPath(tool);
        r.args = args;
        r.workDir = dir.path();
        r.environment = kit::test::noDisplayEnvironment();
        r.environment.push_back({"KOVAR32_HOME", home.path()});
        return kit::test::runProgram(r);
    };
    ASSERT_TRUE(run("Lumex32", {"prog.pas", "-R"}).ok()) << dir.read("prog.err");
    ASSERT_TRUE(run("Dravik32", {"prog", "-H", "-L", "-R"}).ok()) << dir.read("prog.err");

    const std::string report = ReportNameOf("prog.pas", dir.path() + "/");
    const ProjectInfo info = ReadProjectInfo(report, 0);
    EXPECT_TRUE(info.ReportFound);
    EXPECT_EQ(info.CpuName, "16C84");
    EXPECT_EQ(info.CpuClock, "4MHz");
    EXPECT_EQ(info.Rom, "00000h..003FFh");
    EXPECT_FALSE(info.ProgShown); // the compiler writes ProgEnd 0
    EXPECT_FALSE(info.FrameShown);
    EXPECT_NE(info.Code, kNoneText);
    EXPECT_EQ(info.EEprom, "00000h..0003Fh");
    EXPECT_EQ(info.CompLbl.rfind("Rev ", 0), 0u);
    EXPECT_EQ(info.AssLbl.rfind("Rev ", 0), 0u);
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
