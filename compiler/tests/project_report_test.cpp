// The compiler's project report: sections and keys per device kind, the values derived from
// the memory map, an aborted run, what survives of an existing file, and the report's name.
#include "compiler/output/project_report.h"

#include "compiler/front/compile_driver.h"
#include "compiler/front/compile_session.h"
#include "compiler/front/run_outputs.h"
#include "components/ini/ini_editor.h"
#include "platform/kit_dirs.h"
#include "tests/support/kit_locations.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace lumex {
namespace {

namespace fs = std::filesystem;

using Section = std::vector<std::pair<std::string, std::string>>;

// The file as sections of (key, value) in file order.
std::map<std::string, Section> readReport(const std::string &name)
{
    // The name passed in carries its own path, which is why the location is set to PathInFileName.
    kit::TIniEditor ini;
    ini.SetFileLocation(kit::TFileLocation::PathInFileName);
    ini.SetFileName(name);
    std::vector<std::string> sections;
    ini.ReadAllSections(sections);
    // The map sorts the sections by name, so their order in the file is lost here; only the keys
    // inside a section keep it. A test of the section order has to read the section list itself.
    std::map<std::string, Section> out;
    for (const std::string &s : sections) {
        std::vector<std::string> keys;
        ini.ReadSection(s, keys);
        // The "?" default makes a key that is listed but cannot be read back visible in a
        // comparison.
        for (const std::string &k : keys)
            out[s].emplace_back(k, ini.ReadStr(s, k, "?"));
    }
    return out;
}

// A 16C74-like run: STACKSIZE 8, system cells from 7Fh down to 78h, three user bytes.
ReportValues sampleValues()
{
    // The report derives several keys from these fields. The "next free" addresses point one past
    // the last used byte, so DataNextFree 23h gives UsrEnd 34 (22h) and IDataNextFree A4h gives
    // iUsrEnd 163 (A3h). StackTop 78h gives StackEnd 120 and SysStart 121. HasEeprom stays unset,
    // and the test for a missing EEPROM section relies on that.
    ReportValues v;
    v.CpuName = "16C74";
    v.RomStart = 0;
    v.RomEnd = 4095;
    v.DataStart = 0x20;
    v.DataEnd = 0x7F;
    v.HasIData = true;
    v.IDataStart = 0xA0;
    v.IDataEnd = 0xFF;
    v.ProcClock = 4000000;
    v.StackSize = 8;
    v.StackTop = 0x78;
    // StackTop less StackSize: 78h - 8 = 70h, reported as StackStart 112.
    v.StackStart = 0x70;
    v.UserAreaStart = 0x20;
    v.DataNextFree = 0x23;
    v.IDataNextFree = 0xA4;
    v.Lines = 120;
    v.Errors = 2;
    v.ProductVersion = "2.7";
    return v;
}

class ProjectReportTest : public ::testing::Test {
protected:
    // Must be declared before m_name, whose initializer calls m_dir.file(); members are
    // initialized in the order of declaration.
    kit::test::TempDir m_dir{"project-report"};
    std::string m_name = m_dir.file("prog.Rept");
};

TEST_F(ProjectReportTest, DeviceWithIDataArea)
{
    // Writing is asserted, since without a file the comparisons below would say nothing about the
    // keys. The expected values are decimal text although the input is given in hexadecimal:
    // DataEnd 7Fh reads back as 127.
    ASSERT_TRUE(WriteReport(m_name, sampleValues()));
    const auto report = readReport(m_name);
    // clang-format off
    const std::map<std::string, Section> expected = {
        {"CPU", {{"CPUname", "16C74"}, {"Clock", "4000000"}}},
        {"ROM", {{"RomStart", "0"}, {"RomEnd", "4095"}, {"ProgStart", "0"}, {"ProgEnd", "0"}}},
        {"RAM", {{"DataStart", "32"}, {"DataEnd", "127"}, {"SysStart", "121"}, {"SysEnd", "127"},
                 {"UsrStart", "32"}, {"UsrEnd", "34"}, {"iDataStart", "160"}, {"iDataEnd", "255"},
                 {"iUsrStart", "160"}, {"iUsrEnd", "163"}}},
        {"STACK", {{"StackStart", "112"}, {"StackEnd", "120"}, {"FrameEnd", "0"}}},
        {"Status", {{"Lines", "120"}, {"Errors", "2"}, {"Compiler", "Rev 2.7"}}},
    };
    // clang-format on
    EXPECT_EQ(report, expected);

    // Sections in the order they were first written.
    kit::TIniEditor ini;
    // Opened a second time because readReport returns a sorted map and cannot show the order.
    ini.SetFileLocation(kit::TFileLocation::PathInFileName);
    ini.SetFileName(m_name);
    std::vector<std::string> sections;
    ini.ReadAllSections(sections);
    EXPECT_EQ(sections, (std::vector<std::string>{"CPU", "ROM", "RAM", "STACK", "Status"}));
}

TEST_F(ProjectReportTest, DeviceWithEeprom)
{
    // Starts from the 16C74 values and changes only what this test needs, so the RAM addresses are
    // not those of a real 16C84.
    ReportValues v = sampleValues();
    v.CpuName = "16C84";
    v.HasIData = false;
    v.HasEeprom = true;
    v.EepromStart = 0;
    v.EepromEnd = 63;
    // One past the last used EEPROM byte: 5 gives UsrEEpromEnd 4.
    v.EepromNextFree = 5;
    ASSERT_TRUE(WriteReport(m_name, v));
    const auto report = readReport(m_name);
    ASSERT_TRUE(report.count("EEPROM"));
    EXPECT_EQ(report.at("EEPROM"), (Section{{"EEpromStart", "0"},
                                            {"EEpromEnd", "63"},
                                            {"UsrEEpromStart", "0"},
                                            {"UsrEEpromEnd", "4"}}));
    // rfind with start 0 returns 0 only for a key that begins with "iData", so the loop rejects
    // iDataStart and iDataEnd.
    for (const auto &[key, value] : report.at("RAM"))
        EXPECT_NE(key.rfind("iData", 0), 0u) << key;

    // The readers ask in other cases and find the keys.
    kit::TIniEditor ini;
    ini.SetFileLocation(kit::TFileLocation::PathInFileName);
    ini.SetFileName(m_name);
    // The default -1 tells a missing key from the real start address 0.
    EXPECT_EQ(ini.ReadInt("EEprom", "EEPROMStart", -1), 0);
    EXPECT_EQ(ini.ReadInt("eeprom", "UsrEEPROMEnd", -1), 4);
}

TEST_F(ProjectReportTest, DeviceWithoutEepromHasNoEepromSection)
{
    // The sample values leave HasEeprom at its default, and the section must then be absent, not
    // written with zeros.
    ASSERT_TRUE(WriteReport(m_name, sampleValues()));
    EXPECT_EQ(readReport(m_name).count("EEPROM"), 0u);
}

// An aborted run writes what it reached; never-set values keep their initial values.
TEST_F(ProjectReportTest, AbortedRunBeforeTheDevice)
{
    // Only errors, lines and version are set, as after a run that stops before the DEVICE line.
    // The clock then reads -1 and the CPU name is empty.
    ReportValues v;
    v.Errors = 10;
    v.Lines = 3;
    v.ProductVersion = "2.7";
    ASSERT_TRUE(WriteReport(m_name, v));
    const auto report = readReport(m_name);
    EXPECT_EQ(report.at("CPU"), (Section{{"CPUname", ""}, {"Clock", "-1"}}));
    EXPECT_EQ(report.at("Status"),
              (Section{{"Lines", "3"}, {"Errors", "10"}, {"Compiler", "Rev 2.7"}}));
    // The indexes follow the key order of the RAM section: 4 is UsrStart and 5 is UsrEnd. With the
    // next free address still 0, the "one less" rule gives -1 for UsrEnd, which reads as an empty
    // area.
    EXPECT_EQ(report.at("RAM")[4], (std::pair<std::string, std::string>{"UsrStart", "0"}));
    EXPECT_EQ(report.at("RAM")[5], (std::pair<std::string, std::string>{"UsrEnd", "-1"}));
}

// The compiler's sections are rewritten; sections it does not own stay.
TEST_F(ProjectReportTest, RewritesOnlyItsOwnSections)
{
    // The seed mixes both kinds of sections: Status and RAM belong to the compiler and hold
    // foreign keys, while PROCESSES is not the compiler's.
    m_dir.write("prog.Rept", "[Status]\r\nErrors=7\r\nAssembler=Rev 2.1\r\nOld=1\r\n"
                             "[PROCESSES]\r\nPROCESS_0=Main\r\n[RAM]\r\ndDeclEnd=40\r\n");
    ASSERT_TRUE(WriteReport(m_name, sampleValues()));
    const auto report = readReport(m_name);
    EXPECT_EQ(report.at("PROCESSES"), (Section{{"PROCESS_0", "Main"}}));
    // Assembler and Old are gone, so the section is replaced as a whole and not merged key by key.
    EXPECT_EQ(report.at("Status"),
              (Section{{"Lines", "120"}, {"Errors", "2"}, {"Compiler", "Rev 2.7"}}));
    // With dDeclEnd removed, DataStart is the first key again; a leftover key would stand in front
    // of it.
    EXPECT_EQ(report.at("RAM").front().first, "DataStart");
}

TEST_F(ProjectReportTest, UnwritableReportIsNotACrash)
{
    // The parent directory does not exist. The failure comes back as false, and the second check
    // makes sure that the directory was not created on the way.
    EXPECT_FALSE(WriteReport(m_dir.file("missing/prog.Rept"), sampleValues()));
    EXPECT_FALSE(fs::exists(m_dir.file("missing")));
}

TEST_F(ProjectReportTest, SessionValues)
{
    // Fills the session by hand instead of compiling, to test how its fields reach the report. The
    // results follow from the map: StackTop 28h gives StackEnd 40 and SysStart 41, DataNextFree
    // 0Eh gives UsrEnd 13, and EepromNextFree 2 gives UsrEEpromEnd 1.
    CompileSession s(m_dir.file("prog.pas"));
    s.Core.Device.CpuName = "16C84";
    s.Core.Device.RomEnd = 1023;
    s.Core.Device.DataStart = 0x0C;
    s.Core.Device.DataEnd = 0x2F;
    s.Core.Device.HasEeprom = true;
    s.Core.Device.EepromEnd = 63;
    s.Core.Consts.ProcClock = 4000000;
    s.Core.Map.StackTop = 0x28;
    s.Core.Map.StackStart = 0x22;
    s.Core.Map.UserAreaStart = 0x0C;
    s.Core.Map.DataNextFree = 0x0E;
    s.Core.Map.EepromNextFree = 2;
    s.reader.LineNumber = 17;
    s.ErrorCount = 1;
    // The session has already derived this name from prog.pas, and WriteReport(s) takes no other.
    // It is asserted because the reads below open m_name.
    ASSERT_EQ(s.ReportName, m_name);
    WriteReport(s);
    const auto report = readReport(m_name);
    EXPECT_EQ(report.at("CPU"), (Section{{"CPUname", "16C84"}, {"Clock", "4000000"}}));
    EXPECT_EQ(report.at("STACK"),
              (Section{{"StackStart", "34"}, {"StackEnd", "40"}, {"FrameEnd", "0"}}));
    EXPECT_EQ(report.at("RAM")[2], (std::pair<std::string, std::string>{"SysStart", "41"}));
    EXPECT_EQ(report.at("RAM")[5], (std::pair<std::string, std::string>{"UsrEnd", "13"}));
    EXPECT_EQ(report.at("EEPROM")[3], (std::pair<std::string, std::string>{"UsrEEpromEnd", "1"}));
    EXPECT_EQ(report.at("Status"),
              (Section{{"Lines", "17"}, {"Errors", "1"}, {"Compiler", "Rev 2.7"}}));
}

// Whole compiles: the report of a complete and of an aborted run, from the shipped devices.
class CompiledReport : public ProjectReportTest {
protected:
    void SetUp() override
    {
        // Saved first because compile() hands over the bare name "prog.pas", which works only
        // while the test directory is the current one.
        m_oldDir = fs::current_path();
        fs::current_path(m_dir.path());
        // The home is an empty temporary directory and the shared data come from the source tree,
        // so the result does not depend on the user's own setup. The reset has to follow the
        // variables, here and in TearDown.
        setenv("KOVAR32_HOME", m_home.path().c_str(), 1);
        setenv("KOVAR32_SHARE", (kit::test::sourceDir() + "/data").c_str(), 1);
        kit::resetKitDirsForTests();
    }
    void TearDown() override
    {
        // Runs before the fixture's members are destroyed, so the process has left m_dir by the
        // time its object goes away.
        fs::current_path(m_oldDir);
        unsetenv("KOVAR32_HOME");
        unsetenv("KOVAR32_SHARE");
        kit::resetKitDirsForTests();
    }
    std::map<std::string, Section> compile(const std::string &device)
    {
        // Six source lines, which is the Lines value expected of a complete run.
        m_dir.write("prog.pas", "PROGRAM Test;\r\nDEVICE = " + device +
                                    ";\r\nDEFINE PROCCLOCK = 4000000;\r\nIMPLEMENTATION\r\n"
                                    "BEGIN\r\nEND.\r\n");
        CompileSession s("prog.pas");
        // The outcome is not checked here, so the same helper serves the aborted run; the report
        // on disk is the only result.
        Compile(s);
        return readReport(m_dir.file("prog.Rept"));
    }

    kit::test::TempDir m_home{"report-home"};
    fs::path m_oldDir;
};

TEST_F(CompiledReport, SectionsFollowTheDevice)
{
    auto report = compile("16C84");
    EXPECT_EQ(report.at("CPU"), (Section{{"CPUname", "16C84"}, {"Clock", "4000000"}}));
    EXPECT_EQ(report.at("ROM")[1], (std::pair<std::string, std::string>{"RomEnd", "1023"}));
    EXPECT_EQ(report.count("EEPROM"), 1u);
    // Six keys without an IDATA area and ten with one: iDataStart, iDataEnd, iUsrStart and iUsrEnd
    // are added at the end.
    EXPECT_EQ(report.at("RAM").size(), 6u);
    EXPECT_EQ(report.at("Status"),
              (Section{{"Lines", "6"}, {"Errors", "0"}, {"Compiler", "Rev 2.7"}}));

    // Uses the same directory and therefore the same report file as the first compile, so an
    // EEPROM section left from the 16C84 would show up here.
    report = compile("16C74");
    EXPECT_EQ(report.count("EEPROM"), 0u); // the file was emptied at the start
    EXPECT_EQ(report.at("RAM").size(), 10u);
    EXPECT_EQ(report.at("RAM")[6], (std::pair<std::string, std::string>{"iDataStart", "160"}));
}

TEST_F(CompiledReport, AbortedRunStillWritesTheReport)
{
    // No such device is shipped. The report still names the device that was asked for, which shows
    // that the name is recorded even though the lookup fails.
    const auto report = compile("16X99");
    EXPECT_EQ(report.at("CPU").front(), (std::pair<std::string, std::string>{"CPUname", "16X99"}));
    // "File not found: ..." and the line with the supported devices.
    EXPECT_EQ(report.at("Status")[1], (std::pair<std::string, std::string>{"Errors", "2"}));
}

TEST(ReportFileName, ReplacesTheExtensionAndMakesAFullPath)
{
    const std::string cwd = fs::current_path().string();
    EXPECT_EQ(ReportFileName("test.pas"), cwd + "/test.Rept");
    // The dot in "dir.v1" belongs to the directory and must not be taken for the start of an
    // extension; the name "test" has none and gets one added.
    EXPECT_EQ(ReportFileName("dir.v1/test"), cwd + "/dir.v1/test.Rept");
    // An absolute name keeps its directory, and the extension is replaced whatever its letter
    // case.
    EXPECT_EQ(ReportFileName("/a/b/prog.PAS"), "/a/b/prog.Rept");
}

} // namespace
} // namespace lumex
