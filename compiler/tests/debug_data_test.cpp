// The session's debug data: records take the reader's line, the file index and the writer's
// line count; the writer's events become records; the .coa is written beside the source.
#include "compiler/front/run_outputs.h"

#include "compiler/emit/asm_writer.h"
#include "compiler/front/compile_driver.h"
#include "compiler/front/compile_session.h"
#include "compiler/output/coa_writer.h"
#include "platform/kit_dirs.h"
#include "tests/support/kit_locations.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace lumex {
namespace {

struct ProblemHost : CompileHost {
    std::vector<std::string> problems;
    void ReportProblem(const std::string &text) override { problems.push_back(text); }
};

TEST(DebugData, WriterEventsAndMarkersCarryTheRunPosition)
{
    kit::test::TempDir dir("debug-data");
    ProblemHost host;
    CompileSession s(dir.file("prog.pas"), &host);
    AsmWriter writer;
    std::ostringstream text;
    writer.attach(text);
    AttachDebugData(s, writer);

    s.reader.LineNumber = 4;
    s.FileIndex = 1;
    writer.AsmLine("; a comment line");
    s.DebugRecords.AddDebugRecord(DebugKind::SourceLine);
    writer.EmitLabel("$_L0001", true);
    writer.EmitInstr("NOP");
    writer.EmitLibLabel("_MUL16");

    const std::vector<DebugRecord> &r = s.DebugRecords.records();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].kind, DebugKind::SourceLine);
    EXPECT_EQ(r[0].asmLine, 1);
    EXPECT_EQ(r[0].line, 4);
    EXPECT_EQ(r[0].fileIndex, 1);
    EXPECT_EQ(r[1].kind, DebugKind::CodeLabel);
    EXPECT_EQ(r[1].name, "$_L0001");
    EXPECT_EQ(r[2].kind, DebugKind::Instruction);
    EXPECT_EQ(r[2].asmLine, 2); // the label line came before it
    EXPECT_EQ(r[3].kind, DebugKind::LibraryLabel);
    EXPECT_EQ(s.DebugRecords.CodSymbolCount(), 2);

    WriteCodFile(s, "16C84");
    EXPECT_TRUE(host.problems.empty());
    EXPECT_FALSE(s.OutputFailed);
    const std::string coa = dir.read("prog.coa");
    ASSERT_EQ(coa.size() % CodBlockSize, 0u);
    EXPECT_EQ(coa.substr(CodDir::Processor, 6), "\x05"
                                                "16c84");
    EXPECT_EQ(coa.substr(CodBlockSize, 8), "\x07$_L0001");

    CloseCodFile(s);
    EXPECT_TRUE(s.DebugRecords.records().empty());
    EXPECT_EQ(s.DebugRecords.CodSymbolCount(), 0);
}

TEST(DebugData, SessionWriterAndDevice)
{
    kit::test::TempDir dir("debug-data");
    CompileSession s(dir.file("prog.pas"));
    AttachDebugData(s);
    s.Core.Device.CpuName = "16C74";
    s.reader.LineNumber = 2;
    s.Asm.EmitLabel("$_MAIN", true);
    ASSERT_EQ(s.DebugRecords.records().size(), 1u);
    EXPECT_EQ(s.DebugRecords.records()[0].line, 2);
    WriteCodFile(s);
    EXPECT_EQ(dir.read("prog.coa").substr(CodDir::Processor, 6), "\x05"
                                                                 "16c74");
}

TEST(DebugData, UnwritableFileIsAnOutputFailure)
{
    kit::test::TempDir dir("debug-data");
    ProblemHost host;
    CompileSession s(dir.file("missing/prog.pas"), &host);
    WriteCodFile(s, "16C84");
    EXPECT_TRUE(s.OutputFailed);
    ASSERT_EQ(host.problems.size(), 1u);
    EXPECT_NE(host.problems[0].find("prog.coa"), std::string::npos);
}

// Whole compiles in a directory of their own, with the shipped device files and a per-user
// kit directory that is thrown away afterwards.
class CompiledDebugData : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldDir = std::filesystem::current_path();
        std::filesystem::current_path(m_dir.path());
        setenv("KOVAR32_HOME", m_home.path().c_str(), 1);
        setenv("KOVAR32_SHARE", (kit::test::sourceDir() + "/data").c_str(), 1);
        kit::resetKitDirsForTests();
    }
    void TearDown() override
    {
        std::filesystem::current_path(m_oldDir);
        unsetenv("KOVAR32_HOME");
        unsetenv("KOVAR32_SHARE");
        kit::resetKitDirsForTests();
    }
    int compile(const std::string &source)
    {
        m_dir.write("prog.pas", source);
        CompileSession s("prog.pas");
        return Compile(s);
    }

    kit::test::TempDir m_dir{"debug-compile"};
    kit::test::TempDir m_home{"debug-home"};
    std::filesystem::path m_oldDir;
};

TEST_F(CompiledDebugData, CompleteRunWritesTheCoa)
{
    // gpvc prints the source lines; it fails an assertion on CR LF lines and on the include
    // marker's line 0 when the include file has a single line, so these files avoid both.
    m_dir.write("defs.inc", "{ definitions }\n{ more }\n");
    ASSERT_EQ(compile("PROGRAM Test;\n{$I defs.inc}\nDEVICE = 16C84;\n"
                      "DEFINE PROCCLOCK = 4000000;\nIMPLEMENTATION\nBEGIN\nEND.\n"),
              0);
    const std::string coa = m_dir.read("prog.coa");
    ASSERT_FALSE(coa.empty());
    ASSERT_EQ(coa.size() % CodBlockSize, 0u);
    if (!kit::test::toolOnPath("gpvc"))
        GTEST_SKIP() << "gpvc is not installed";
    const kit::test::ProgramResult r = kit::test::runGpvc(m_dir.file("prog.coa"));
    ASSERT_TRUE(r.ok()) << r.err;
    SCOPED_TRACE(r.out);
    EXPECT_NE(r.out.find("Processor:                16c84"), std::string::npos);
    EXPECT_NE(r.out.find("$_Main = 0, type = address"), std::string::npos);
    EXPECT_NE(r.out.find(m_dir.file("prog.pas")), std::string::npos);
    EXPECT_NE(r.out.find(m_dir.file("defs.inc")), std::string::npos);
    // The include file's first line has a line entry of its own.
    EXPECT_NE(r.out.find("      1  000009  90 C..D....  " + m_dir.file("defs.inc")),
              std::string::npos);
}

TEST_F(CompiledDebugData, AbortedRunKeepsTheOlderCoa)
{
    m_dir.write("prog.coa", "older");
    EXPECT_EQ(compile("PROGRAM Test;\r\nDEVICE = 16X99;\r\n"), 1);
    EXPECT_EQ(m_dir.read("prog.coa"), "older");
}

} // namespace
} // namespace lumex
