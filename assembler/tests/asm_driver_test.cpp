// The driver over real files in a temporary directory: the command line, the outputs of a
// clean run, a run with errors, the 10th error, internal failures, the report entries and
// the simulator project files.
#include "assembler/asm_command_line.h"
#include "assembler/asm_driver.h"
#include "assembler/tests/asm_test_run.h"
#include "components/ini/ini_editor.h"
#include "tests/support/temp_dir.h"

#include <filesystem>

#include <gtest/gtest.h>

using namespace dravik;
using kit::test::TempDir;

namespace {

// Runs the assembler over real files: a test writes a source into a fresh temporary directory,
// parses a command line that names it, calls AssembleFile and compares the files left beside the
// source. assembleIn takes this path for tests that need no host of their own; others build the
// AssemblyRun themselves. readIni fetches single keys from the report and project files, and
// crlfLines splits outputs so that a missing line end shows up. Several tests put an earlier file
// in the directory first, to see whether a run replaces, keeps or removes it.
const std::string cleanSource = "            DEVICE 16C84, WDT_OFF\r\n"
                                "            $$_PROCCLK 8000000\r\n"
                                "COUNT EQU 0CH\r\n"
                                "            ORG 0\r\n"
                                "START:      MOVLW     05h\r\n"
                                "            MOVWF     COUNT\r\n"
                                "LOOP:       DECFSZ    COUNT,F\r\n"
                                "            GOTO      LOOP\r\n"
                                "            GOTO      $\r\n"
                                "            END\r\n";

std::string readIni(const std::string &file, const char *section, const char *key)
{
    kit::TIniEditor ini;
    ini.SetFileLocation(kit::TFileLocation::PathInFileName);
    ini.SetFileName(file);
    return ini.ReadStr(section, key, "<none>");
}

// Names the source without its extension, so each run also relies on parseAsmCommandLine adding
// ".asm". The directory belongs to the caller, which lets a test inspect the outputs afterwards or
// run again over them. A failed batchRun check is recorded but does not stop the run.
AsmRunOutcome assembleIn(const TempDir &dir, const std::string &source,
                         const std::vector<std::string> &options = {})
{
    dir.write("prog.asm", source);
    std::vector<std::string> args = {dir.file("prog")};
    args.insert(args.end(), options.begin(), options.end());
    const AsmCommandLine commandLine = parseAsmCommandLine(args);
    EXPECT_TRUE(commandLine.batchRun);
    AssemblyRun run(commandLine.options);
    return AssembleFile(run);
}

// Splits at CR LF pairs only; a lone LF stays inside its line. Text after the last pair gets a
// marker, so "a\r\nb" gives "a" and "b<no CR LF>" and cannot match an expected list by accident.
// Empty text gives an empty list.
std::vector<std::string> crlfLines(const std::string &text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start) + "<no CR LF>");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        // Steps over both bytes of the pair. When the text ends in CR LF, start now equals its
        // size and no empty last line is added.
        start = end + 2;
    }
    return lines;
}

} // namespace

// The table fixes how options combine: of "-H" and "-O" the later one decides both the extension
// and hexMode, the unknown "-x" changes nothing, and "-R" turns showRunMsg off. A missing source
// clears batchRun, yet its name and options are still filled in.
TEST(AsmCommandLine, ReadsOptionsInAnyPositionAndCase)
{
    TempDir dir;
    dir.write("prog.asm", " NOP\n");
    // Looked up below as "upper": the file must be found despite its capitals, while sourceName
    // keeps the spelling typed, with ".asm" added.
    dir.write("UPPER.ASM", " NOP\n");
    struct Case {
        std::vector<std::string> args;
        bool batch;
        std::string source;
        std::string ext;
        bool hexMode;
        bool listing;
        bool showRunMsg;
    };
    const std::string p = dir.file("prog");
    // Never written to the directory, so this name stands for a source that does not exist.
    const std::string m = dir.file("missing.asm");
    // clang-format off
    const Case cases[] = {
        {{p}, true, p + ".asm", "", false, false, true},
        {{p + ".asm", "-h", "-l"}, true, p + ".asm", ".HEX", true, true, true},
        {{p + ".asm", "-H", "-O"}, true, p + ".asm", ".OBJ", false, false, true},
        {{p + ".asm", "-O", "-H"}, true, p + ".asm", ".HEX", true, false, true},
        {{p + ".asm", "-R", "-x", "-L"}, true, p + ".asm", "", false, true, false},
        {{dir.file("upper")}, true, dir.file("upper") + ".asm", "", false, false, true},
        {{m, "-H"}, false, m, ".HEX", true, false, true},
        {{}, false, "", "", false, false, true},
    };
    // clang-format on
    for (const Case &c : cases) {
        // The last case has no arguments, and front() on an empty vector is undefined, hence the
        // substitute text.
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.front());
        const AsmCommandLine line = parseAsmCommandLine(c.args);
        EXPECT_EQ(line.batchRun, c.batch);
        EXPECT_EQ(line.options.sourceName, c.source);
        EXPECT_EQ(line.options.outputExt, c.ext);
        EXPECT_EQ(line.options.hexMode, c.hexMode);
        EXPECT_EQ(line.options.listingOn, c.listing);
        EXPECT_EQ(line.showRunMsg, c.showRunMsg);
    }
}

TEST(AsmDriver, CleanRunWritesEveryOutput)
{
    TempDir dir;
    // A clean run must empty this file, not leave the old line or delete the file.
    dir.write("prog.err", "old error line\r\n");
    const AsmRunOutcome outcome = assembleIn(dir, cleanSource);
    EXPECT_EQ(outcome.exitCode(), 0);
    EXPECT_EQ(dir.read("prog.err"), "");
    // Without an output option the code file is "prog", with no extension. Its first record holds
    // 0Ah bytes, the five words from address 0 with the low byte first: 0530 is 3005h, MOVLW 05h.
    // The second record carries the configuration word 0539h, here with the high byte first, and
    // the third ends the file.
    EXPECT_EQ(crlfLines(dir.read("prog")),
              (std::vector<std::string>{":0A00000005308C008C0B0228042848",
                                        ":061FFA00000000000539A3", ":00000001FF"}));
    // Without "-L" the listing file is still created, but stays empty.
    EXPECT_TRUE(dir.exists("prog.lst"));
    EXPECT_EQ(dir.read("prog.lst"), "");
    const std::string report = dir.file("prog.Rept");
    EXPECT_EQ(readIni(report, "Status", "Errors"), "0");
    // The address after the last word: five instructions occupy 0 to 4.
    EXPECT_EQ(readIni(report, "ROM", "CodeEnd"), "5");
    EXPECT_EQ(readIni(report, "Status", "Assembler"), "Rev 2.1");
    EXPECT_TRUE(dir.exists("prog.prj"));
    EXPECT_TRUE(dir.exists("prog.pjt"));
    EXPECT_TRUE(dir.exists("prog.cfg"));
}

TEST(AsmDriver, HexModeAndListingOption)
{
    TempDir dir;
    const AsmRunOutcome outcome = assembleIn(dir, cleanSource, {"-h", "-l"});
    EXPECT_EQ(outcome.exitCode(), 0);
    EXPECT_FALSE(dir.exists("prog"));
    const std::vector<std::string> hex = crlfLines(dir.read("prog.HEX"));
    ASSERT_EQ(hex.size(), 3u);
    // Sixteen bytes: 28 zero digits make 14 of them, and F93F is the word 3FF9h with its low byte
    // first. The bytes 10h, 40h, F9h and 3Fh add up to 188h, so the checksum 78h brings the low
    // byte of the sum to 0.
    EXPECT_EQ(hex[1], ":10400000" + std::string(28, '0') + "F93F78");
    const std::vector<std::string> listing = crlfLines(dir.read("prog.lst"));
    ASSERT_EQ(listing.size(), 10u);
    // The fifth source line, the first that produces code: line number, address 0, word 3005h,
    // then the source text.
    EXPECT_EQ(listing[4], "0005  0000  3005  START:      MOVLW     05h");
}

TEST(AsmDriver, RunWithErrorsWritesOnlyTheErrorFileAndTheReport)
{
    TempDir dir;
    dir.write("prog.HEX", "earlier\r\n");
    const AsmRunOutcome outcome =
        assembleIn(dir, " NOP\n NOP 5\n MOVLW\n GOTO NOWHERE\n ORG 100H\n NOP\n", {"-H"});
    EXPECT_EQ(outcome.errorCount, 3);
    EXPECT_EQ(outcome.exitCode(), 1);
    const std::string name = dir.file("prog.asm");
    EXPECT_EQ(crlfLines(dir.read("prog.err")),
              (std::vector<std::string>{name + " (2,7) : Error: too much parameters",
                                        name + " (3,7) : Error: Parameter Expected",
                                        name + " (4,8) : Error: parameter error"}));
    EXPECT_EQ(readIni(dir.file("prog.Rept"), "Status", "Errors"), "3");
    // ORG 100H puts the last NOP at 256, so the end is 257 even though no code file is written.
    EXPECT_EQ(readIni(dir.file("prog.Rept"), "ROM", "CodeEnd"), "257");
    EXPECT_EQ(dir.read("prog.HEX"), "earlier\r\n"); // an earlier code file is left as it was
    EXPECT_FALSE(dir.exists("prog.lst"));
    EXPECT_FALSE(dir.exists("prog.prj"));
    EXPECT_FALSE(dir.exists("prog.pjt"));
    EXPECT_FALSE(dir.exists("prog.cfg"));
}

TEST(AsmDriver, TheTenthErrorEndsTheRun)
{
    TempDir dir;
    std::string source;
    // Eleven bad lines here and a twelfth below leave errors in the source beyond the tenth, so a
    // run that did not stop would report more than ten.
    for (int i = 0; i < 11; ++i)
        source += " BAD\n";
    source += " BAD11\n";
    const AsmRunOutcome outcome = assembleIn(dir, source);
    EXPECT_TRUE(outcome.aborted);
    const std::vector<std::string> lines = crlfLines(dir.read("prog.err"));
    EXPECT_EQ(lines.size(), 10u);
    EXPECT_EQ(readIni(dir.file("prog.Rept"), "Status", "Errors"), "10");
    EXPECT_FALSE(dir.exists("prog"));
}

// An address beyond program memory is found while pass 3 writes the code file: the run ends
// with an error line, and neither a half-written nor an earlier code file is left.
TEST(AsmDriver, InternalFailureInPass3LeavesNoCodeFile)
{
    TempDir dir;
    dir.write("prog.HEX", "earlier\r\n");
    dir.write("prog.lst", "earlier\r\n");
    const AsmRunOutcome outcome = assembleIn(dir, " NOP\n ORG 9000\n NOP\n", {"-H", "-L"});
    EXPECT_TRUE(outcome.aborted);
    EXPECT_EQ(outcome.exitCode(), 1);
    EXPECT_EQ(
        crlfLines(dir.read("prog.err")),
        std::vector<std::string>{dir.file("prog.asm") + " (3,1) : Error: address out of range"});
    EXPECT_FALSE(dir.exists("prog.HEX"));
    // The earlier listing disappears along with the code file, whereas a run stopped by source
    // errors leaves an earlier prog.HEX alone.
    EXPECT_FALSE(dir.exists("prog.lst"));
    EXPECT_EQ(readIni(dir.file("prog.Rept"), "Status", "Errors"), "1");
    EXPECT_FALSE(dir.exists("prog.prj"));
}

TEST(AsmDriver, AnOutputThatCannotBeWrittenIsAnErrorLine)
{
    TempDir dir;
    // Opening a directory as an output file fails whatever the user's rights, so the test needs no
    // permission changes.
    std::filesystem::create_directory(dir.file("prog.HEX")); // a directory where the file goes
    const AsmRunOutcome outcome = assembleIn(dir, " NOP\n", {"-H"});
    EXPECT_TRUE(outcome.aborted);
    const std::vector<std::string> lines = crlfLines(dir.read("prog.err"));
    // Must be an ASSERT, since lines[0] is read next and would be out of range in an empty list.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(": Error: cannot write "), std::string::npos);
    EXPECT_EQ(readIni(dir.file("prog.Rept"), "Status", "Errors"), "1");
}

TEST(AsmDriver, ReportKeepsTheCompilersEntries)
{
    TempDir dir;
    // An earlier report with entries of its own; Errors is the one key here that the run has to
    // overwrite, from 0 to 1.
    dir.write("prog.Rept", "[CPU]\r\nCPUname=16C84\r\n[Status]\r\nLines=12\r\nErrors=0\r\n"
                           "Compiler=Rev 2.7\r\n");
    assembleIn(dir, " NOP\n NOP 1\n");
    const std::string report = dir.file("prog.Rept");
    EXPECT_EQ(readIni(report, "CPU", "CPUname"), "16C84");
    EXPECT_EQ(readIni(report, "Status", "Lines"), "12");
    EXPECT_EQ(readIni(report, "Status", "Compiler"), "Rev 2.7");
    EXPECT_EQ(readIni(report, "Status", "Errors"), "1");
    // The faulty "NOP 1" adds no word, so the end stays at 1, after the first NOP.
    EXPECT_EQ(readIni(report, "ROM", "CodeEnd"), "1");
    EXPECT_EQ(readIni(report, "Status", "Assembler"), "Rev 2.1");
}

TEST(AsmDriver, ProjectFilesAreCreatedOnceAndUpdatedInThreeKeys)
{
    TempDir dir;
    // No DEVICE or $$_PROCCLK line, so the checks that follow fix the defaults: the bare "PIC" and
    // 4000000.
    assembleIn(dir, " NOP\n");
    const std::string prj = dir.file("prog.prj");
    EXPECT_EQ(readIni(prj, "Project", "Version"), "200");
    EXPECT_EQ(readIni(prj, "Project", "Source"), dir.file("prog.cod"));
    EXPECT_EQ(readIni(prj, "CPU", "Device"), "PIC");
    EXPECT_EQ(readIni(prj, "CPU", "Frequency"), "4000000");
    EXPECT_EQ(readIni(prj, "CPU", "Watchdog"), "1");
    EXPECT_EQ(readIni(prj, "Windows", "WinPos:1"), "Source 0,1,-1,-1,-4,-23,0,0,498,315");
    EXPECT_EQ(readIni(prj, "Watchs", "WatchNmb"), "0");
    EXPECT_EQ(dir.read("prog.pjt"), "[Project]\r\nPath=" + dir.path() +
                                        "/\r\nTarget=prog\r\n"
                                        "[Source]\r\n0=prog.pas\r\n");
    EXPECT_EQ(dir.read("prog.cfg"), "[Windows]\r\n2=0010 0 230 475 455 9 4\r\n"
                                    "1=0040 0 271 475 487 9 4\r\n0=0020 475 0 800 333 9 0\r\n"
                                    "3=0000 " +
                                        dir.file("prog.pas") + " 0 0 475 231 9 0\r\n");

    // Alters all three files between the runs. The second run must update Device and Frequency in
    // prog.prj but keep the changed WinPos:1, and must leave prog.pjt and prog.cfg untouched.
    kit::TIniEditor edit;
    edit.SetFileLocation(kit::TFileLocation::PathInFileName);
    edit.SetFileName(prj);
    edit.WriteStr("Windows", "WinPos:1", "Source 1,2,3");
    dir.write("prog.pjt", "[Project]\r\nTarget=mine\r\n");
    // Even an empty file counts as existing, so the run must not fill it again.
    dir.write("prog.cfg", "");
    assembleIn(dir, " DEVICE 16C74\n $$_PROCCLK 20000000\n NOP\n");
    EXPECT_EQ(readIni(prj, "CPU", "Device"), "PIC16C74");
    EXPECT_EQ(readIni(prj, "CPU", "Frequency"), "20000000");
    EXPECT_EQ(readIni(prj, "Windows", "WinPos:1"), "Source 1,2,3");
    EXPECT_EQ(dir.read("prog.pjt"), "[Project]\r\nTarget=mine\r\n");
    EXPECT_EQ(dir.read("prog.cfg"), "");
}

// Only prog.ASM exists, and the argument has no extension; the source must still be found, with
// the outputs named after the stem "prog".
TEST(AsmDriver, FindsTheCompilersUpperCaseExtension)
{
    TempDir dir;
    dir.write("prog.ASM", " NOP\n");
    const AsmCommandLine commandLine = parseAsmCommandLine({dir.file("prog"), "-O"});
    ASSERT_TRUE(commandLine.batchRun);
    AssemblyRun run(commandLine.options);
    EXPECT_EQ(AssembleFile(run).exitCode(), 0);
    EXPECT_TRUE(dir.exists("prog.OBJ"));
    EXPECT_TRUE(dir.exists("prog.err"));
}

// A source whose name is that of an output (prog.HEX with "-H", prog.lst, prog.err) is never
// overwritten by the run.
TEST(AsmDriver, NeverWritesAnOutputOverTheSource)
{
    struct Case {
        const char *source;
        std::vector<std::string> options;
    };
    // clang-format off
    const Case cases[] = {
        {"prog.HEX", {"-H"}},
        {"prog.lst", {}},
        {"prog.err", {}},
        {"prog.HEX", {"-H", "lower"}},   // named prog.hex, found as prog.HEX
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source);
        TempDir dir;
        const std::string text = " NOP\r\n";
        dir.write(c.source, text);
        // The extra word "lower" marks the case in which the argument says prog.hex while the file
        // is prog.HEX. It is also passed on as an argument, so a stray word must not prevent the
        // batch run.
        const bool lower = c.options.size() > 1;
        std::vector<std::string> args = {lower ? dir.file("prog.hex") : dir.file(c.source)};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const AsmCommandLine commandLine = parseAsmCommandLine(args);
        ASSERT_TRUE(commandLine.batchRun);
        AssemblyRun run(commandLine.options);
        const AsmRunOutcome outcome = AssembleFile(run);
        EXPECT_EQ(dir.read(c.source), text);
        // A source named prog.err only has to survive unchanged; the exit code is left open for
        // it. In the other cases the run must also report failure.
        if (std::string(c.source) != "prog.err") {
            EXPECT_EQ(outcome.exitCode(), 1);
        }
    }
}

TEST(AsmDriver, ReportsProgressByFilePassAndLine)
{
    TempDir dir;
    dir.write("prog.asm", " NOP\n NOP\n");
    const AsmCommandLine commandLine = parseAsmCommandLine({dir.file("prog.asm")});
    AssemblyRun run(commandLine.options);
    dravik::testing::RecordingAsmHost host;
    run.host = &host;
    AssembleFile(run);
    // The file is reported by name without its directory. Order matters: both line reports come
    // after "P 2", and none follows "P 1".
    EXPECT_EQ(host.progress, (std::vector<std::string>{"F prog.asm", "P 1", "P 2", "L 1", "L 2"}));
}

TEST(AsmDriver, BeepsThroughTheHostOnlyAfterErrors)
{
    struct Case {
        const char *name;
        std::string source;
        int beeps;
    };
    const Case cases[] = {{"clean", cleanSource, 0}, {"one error", " FOO\r\n END\r\n", 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.write("prog.asm", c.source);
        AssemblyRun run(parseAsmCommandLine({dir.file("prog")}).options);
        dravik::testing::RecordingAsmHost host;
        run.host = &host;
        AssembleFile(run);
        EXPECT_EQ(host.beeps, c.beeps);
        // An error in the source is signalled by the beep alone; it must not open a message box or
        // count as a problem outside the source.
        EXPECT_TRUE(host.messages.empty());
        EXPECT_TRUE(host.problems.empty());
    }
}
