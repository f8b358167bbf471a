// The compile driver: the command line, names of the run, the program header, the unused-name
// warnings, the refusal of a source that an output would overwrite and the mark of a failed
// compile in its assembly text.
#include "compiler/core/symbol_table.h"
#include "compiler/front/compile_driver.h"
#include "compiler/tests/compile_fixture.h"
#include "compiler/tests/front_fixture.h"

#include <gtest/gtest.h>

namespace lumex {
namespace {

using test::FrontFixture;

TEST(CompileDriver, CommandLine)
{
    kit::test::TempDir dir("lumex-cmd");
    std::string source = dir.write("prog.pas", "PROGRAM x;\r\n");
    struct Case {
        std::vector<std::string> args;
        RunMode mode;
    };
    // clang-format off
    const Case cases[] = {
        {{}, RunMode::Information},
        {{source}, RunMode::Batch},
        {{source, "-R"}, RunMode::SilentBatch},
        {{source, "-r"}, RunMode::SilentBatch},
        {{source, "-R", "more"}, RunMode::SilentBatch},
        {{source, "-X"}, RunMode::Batch},
        {{source, "-RR"}, RunMode::Batch},
        {{dir.file("PROG.PAS"), "-R"}, RunMode::SilentBatch},  // found without regard to case
        {{"-R", source}, RunMode::MissingSource},
        {{dir.file("missing.pas"), "-R"}, RunMode::MissingSource},
        {{dir.path()}, RunMode::MissingSource},  // a directory is no source
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0]);
        RunRequest request = ReadCommandLine(c.args);
        EXPECT_EQ(request.mode, c.mode);
        EXPECT_EQ(request.sourceName, c.args.empty() ? "" : c.args[0]);
    }
}

TEST(CompileDriver, NamesOfTheRun)
{
    CompileSession s("work/prog.pas");
    EXPECT_EQ(s.AsmName, "work/prog.ASM");
    EXPECT_EQ(s.ErrName, "work/prog.err");
    EXPECT_EQ(s.CodName, "work/prog.coa");
    EXPECT_TRUE(s.ReportName.ends_with("/work/prog.Rept"));
    EXPECT_EQ(s.ReportName.front(), '/'); // a full path
    EXPECT_EQ(s.FileNames[0], "work/prog.pas");

    EXPECT_EQ(ChangeFileExt("dir.v1/prog", ".ASM"), "dir.v1/prog.ASM");
    EXPECT_EQ(ChangeFileExt("a.b.pas", ".err"), "a.b.err");
    EXPECT_EQ(ExtractFileName("a/b\\c.pas"), "c.pas");
}

TEST(CompileDriver, SourceThatAnOutputWouldOverwrite)
{
    struct Case {
        const char *source;
        bool refused;
    };
    const Case cases[] = {{"prog.pas", false}, {"prog.ASM", true},     {"prog.asm", true},
                          {"prog.err", true},  {"prog.Rept", true},    {"prog.coa", true},
                          {"prog", false},     {"prog.ASM.pas", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source);
        CompileSession s(c.source);
        EXPECT_EQ(!OutputOverwritingSource(s).empty(), c.refused);
    }
}

TEST(CompileDriver, ProgramHeader)
{
    struct Case {
        const char *source;
        const char *word;
        const char *programName;
        int errors;
    };
    // clang-format off
    const Case cases[] = {
        {"PROGRAM Demo;\r\nX", "PROGRAM", "DEMO", 0},
        {"  { first }\r\n program demo ;\r\nX", "PROGRAM", "DEMO", 0},
        {"PROGRAM;\r\nX", "PROGRAM", "PROGRAM", 0},
        {"PROGRAMM Demo;\r\nX", "PROGRAMM", "DEMO", 0},  // the driver reports it
        {"PROGRAM Demo\r\nX", "PROGRAM", "DEMO", 1},     // "';' expected"
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source);
        FrontFixture f(c.source);
        InitCompile(f.s());
        EXPECT_EQ(f.scanner().Word, c.word);
        EXPECT_EQ(f.s().ProgramName, c.programName);
        EXPECT_EQ(f.s().ErrorCount, c.errors);
    }
}

TEST(CompileDriver, UnusedNameWarnings)
{
    FrontFixture f("PROGRAM x;\r\n");
    f.start();
    f.reader().LineNumber = 40;
    SymbolTable symbols;
    symbols.enter("COUNT", SymbolKind::Variable, TypeCode::Byte, 12, TypeCode::None, 0, 5);
    symbols.enter("USED", SymbolKind::Variable, TypeCode::Byte, 13, TypeCode::None, 0, 6);
    symbols.enter("LIMIT", SymbolKind::Constant, TypeCode::ByteConst, 3, TypeCode::None, 0, 7);
    symbols.enter("RED", SymbolKind::EnumValue, TypeCode::Enum, 0, TypeCode::None, 0, 8);
    symbols.enter("TICK", SymbolKind::Procedure, TypeCode::None, 0, TypeCode::None, 0, 9);
    symbols.enter("READING", SymbolKind::Function, TypeCode::Byte, 0, TypeCode::None, 0, 10);
    symbols.enter("COLOURS", SymbolKind::Type, TypeCode::Enum, 0, TypeCode::None, 0, 11);
    symbols.enter("EEPROM", SymbolKind::Variable, TypeCode::EepromBlock, 0, TypeCode::Byte, 0, 12);
    symbols.FindSymbol("USED");

    WarnUnusedSymbols(f.s(), symbols); // {$W-}: nothing
    f.s().WarnSwitch = true;
    WarnUnusedSymbols(f.s(), symbols);
    EXPECT_EQ(f.reader().LineNumber, 40); // the line count is back
    EXPECT_EQ(f.s().ErrorCount, 0);
    std::vector<std::string> expected = {
        "F (5,1) : Warning: Var COUNT possibly not used",
        "F (9,1) : Warning: Procedure TICK possibly not used",
        "F (10,1) : Warning: Function READING possibly not used",
        "F (11,1) : Warning: Declaration COLOURS possibly not used",
    };
    EXPECT_EQ(f.errorLines(), expected);
}

TEST(CompileDriver, CompileEndsThroughFinishCompile)
{
    // A source that ends early: the run is aborted, and still the files are closed and the
    // exit code is 1.
    kit::test::TempDir dir("lumex-driver");
    std::string path = dir.write("prog.pas", "PROGRAM x;\r\n");
    test::RecordingHost host;
    CompileSession s(path, &host);
    EXPECT_EQ(Compile(s), 1);
    EXPECT_FALSE(s.reader.IncludeOpen);
    EXPECT_FALSE(s.errorFile.file().isOpen());
    EXPECT_EQ(host.beeps, 1); // the error sound of a run with errors
    EXPECT_NE(dir.read("prog.err").find("Error:"), std::string::npos);
    EXPECT_TRUE(dir.exists("prog.Rept"));
    std::vector<std::string> progress(host.progress.begin(), host.progress.begin() + 2);
    EXPECT_EQ(progress, (std::vector<std::string>{"F:prog.pas", "L:1"}));
}

// A failed compile ends its assembly text with an ERROR line that the assembler refuses: just
// before the END line of a complete run, as the last line of an aborted one. A clean run has
// none.
TEST(CompileDriver, FailedCompileIsMarkedInTheAssemblyText)
{
    const std::string head = "PROGRAM x;\r\nDEVICE = 16C84;\r\nDEFINE PROCCLOCK = 4000000;\r\n"
                             "IMPLEMENTATION\r\nVAR a: byte; w: word;\r\nBEGIN\r\n";
    struct Case {
        const char *title;
        std::string source;
        int exitCode;
        const char *lineBefore; // the line after the ERROR line; nullptr: no ERROR line
    };
    // clang-format off
    const Case cases[] = {
        {"clean", head + "  a := 1;\r\nEND x.\r\n", 0, nullptr},
        {"an error", head + "  a := w;\r\nEND x.\r\n", 1, "            END"},
        {"aborted", head + "  a := w;\r\n", 1, ""},
        {"a fatal error in the header", "PROGRAM x;\r\nDEVICE = 16X9;\r\n", 1, ""},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        const test::CompileResult r = test::compileSource(c.source);
        EXPECT_EQ(r.exitCode, c.exitCode);
        std::vector<std::string> lines = r.asmLines();
        const auto mark = std::find_if(lines.begin(), lines.end(), [](const std::string &l) {
            return l.rfind("            ERROR     \"compile of ", 0) == 0;
        });
        if (c.lineBefore == nullptr) {
            EXPECT_EQ(mark, lines.end());
            continue;
        }
        ASSERT_NE(mark, lines.end()) << r.asmText;
        EXPECT_TRUE(mark->ends_with("/prog.pas failed\"")) << *mark;
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string &l) { return l.find("ERROR") != l.npos; }),
                  1);
        const std::string next = mark + 1 == lines.end() ? "" : *(mark + 1);
        EXPECT_EQ(next, c.lineBefore);
        if (std::string(c.lineBefore).empty()) {
            EXPECT_EQ(std::find(lines.begin(), lines.end(), "            END"), lines.end());
        }
    }
}

} // namespace
} // namespace lumex
