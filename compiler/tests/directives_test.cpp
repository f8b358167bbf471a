// Compiler directives: switches, conditional text, memory areas and include files.
#include "compiler/front/directives.h"
#include "compiler/tests/front_fixture.h"
#include "platform/kit_dirs.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace lumex {
namespace {

using test::FrontFixture;

// Reads "name;" statements until the run ends at the end of the file, writing a warning with
// the name at the ";" of each: the warnings show which text was compiled, and where.
std::vector<std::string> scanStatements(FrontFixture &f)
{
    // The loop has no exit of its own. It ends when the scanner gives up, at the end of the text
    // or at an earlier fatal error, and aborts() lets the test go on from there.
    f.aborts([&] {
        f.start();
        f.scanner().SkipBlanks();
        for (;;) {
            f.scanner().GetIdent();
            // The warning must come before the ";" is taken. Behind it the scanner may already
            // have moved to another line or file, and the position in the message would no longer
            // be that of this statement.
            f.s().Warning(f.scanner().Word);
            f.scanner().ExpectChar(';');
        }
    });
    std::vector<std::string> lines = f.errorLines();
    EXPECT_FALSE(lines.empty());
    // This error is the normal end of the loop and is dropped from the lines, though ErrorCount
    // still includes it. A run that ended with another fatal error keeps that error as its last
    // line.
    if (!lines.empty() && lines.back().ends_with("Unexpected end of file"))
        lines.pop_back();
    return lines;
}

// The names compiled, in order, from the warning lines.
std::vector<std::string> compiledNames(const std::vector<std::string> &lines)
{
    std::vector<std::string> names;
    // The marker is 11 characters long, so "F (1,2) : Warning: A" yields "A". Lines without the
    // marker, such as errors, are passed over.
    for (const std::string &line : lines)
        if (auto at = line.find(": Warning: "); at != std::string::npos)
            names.push_back(line.substr(at + 11));
    return names;
}

// Works on the result of scanStatements, where the closing end-of-file error is already gone, so
// an empty result means that the directives themselves raised no error.
std::vector<std::string> errorsOnly(const std::vector<std::string> &lines)
{
    std::vector<std::string> errors;
    for (const std::string &line : lines)
        if (line.find(": Error: ") != std::string::npos)
            errors.push_back(line);
    return errors;
}

// Several directives may follow each other without a statement between them. The "a;" at the end
// makes the scanner pass all of them before the flags are looked at.
TEST(Directives, Switches)
{
    FrontFixture f("{$W+}{$S+}{$R+}{$M+}\r\n{$R-}\r\na;\r\n");
    EXPECT_TRUE(errorsOnly(scanStatements(f)).empty());
    EXPECT_TRUE(f.s().WarnSwitch);
    EXPECT_TRUE(f.s().StackCheckSwitch);
    EXPECT_FALSE(f.s().RangeCheckSwitch); // the last setting counts
    EXPECT_TRUE(f.s().EndNameSwitch);
}

// The column is the place the scanner has reached, not the start of the directive: in "{$W}" it is
// the brace in column 4, where the sign was expected. With the closing brace missing, the scanner
// goes on to the next line and reports (2,1). The switch letter must be a capital, and "DEFINED"
// is not taken for "DEFINE". The three memory areas are refused because the device has not been
// given them.
TEST(Directives, ErrorsAndTheirTexts)
{
    struct Case {
        const char *source;
        const char *error;
    };
    // clang-format off
    const Case cases[] = {
        {"{$w+}", "F (1,4) : Error: unknown compiler switch"},
        {"{$Q+}", "F (1,4) : Error: unknown compiler switch"},
        {"{$W}", "F (1,4) : Error: W+ or W- expected"},
        {"{$DEFINED X}", "F (1,11) : Error: Compiler switch expected"},
        {"{$UNDEF Q}", "F (1,9) : Error: Undefined Identifier Q"},
        {"{$EEPROM}", "F (1,9) : Error: no EEprom"},
        {"{$IDATA}", "F (1,8) : Error: no IData"},
        {"{$XDATA}", "F (1,8) : Error: no XData"},
        {"{$W+ ", "F (2,1) : Error: '}' expected"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source);
        FrontFixture f(std::string(c.source) + "\r\na;\r\n");
        auto lines = scanStatements(f);
        auto errors = errorsOnly(lines);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], c.error);
        EXPECT_EQ(compiledNames(lines), std::vector<std::string>{"A"}); // the run goes on
    }
}

// A directive without content is accepted silently, and WARN+ sets the same flag as W+.
TEST(Directives, EmptyDirectiveAndWarnLongForm)
{
    FrontFixture f("{$}\r\n{$WARN+} a;\r\n");
    auto lines = scanStatements(f);
    EXPECT_EQ(compiledNames(lines), std::vector<std::string>{"A"});
    EXPECT_TRUE(f.s().WarnSwitch);
    EXPECT_TRUE(errorsOnly(lines).empty());
}

TEST(Directives, ConditionalText)
{
    struct Case {
        const char *source;
        std::vector<std::string> names;
    };
    // clang-format off
    const Case cases[] = {
        {"{$DEFINE A}{$IFDEF A} x; {$ELSE} y; {$ENDIF} z;", {"X", "Z"}},
        {"{$IFDEF A} x; {$ELSE} y; {$ENDIF} z;", {"Y", "Z"}},
        {"{$IFNDEF A} x; {$ENDIF} z;", {"X", "Z"}},
        {"{$DEFINE a}{$IFNDEF A} x; {$ENDIF} z;", {"Z"}},
        {"{$DEFINE A}{$UNDEF A}{$IFDEF A} x; {$ENDIF} z;", {"Z"}},
        // A name defined twice stays defined after one UNDEF.
        {"{$DEFINE A}{$DEFINE A}{$UNDEF A}{$IFDEF A} x; {$ENDIF} z;", {"X", "Z"}},
        // Conditionals do not nest: the first ENDIF in skipped text ends the skipping.
        {"{$IFDEF A} x; {$IFDEF B} y; {$ENDIF} z; {$ENDIF} w;", {"Z", "W"}},
        // Skipped text is looked at only for "{$", even inside a comment.
        {"{$IFDEF A} x; // {$ENDIF}\r\n q; {$ENDIF} z;", {"Q", "Z"}},
        {"{$IFDEF A}\r\n x;\r\n\r\n{$ENDIF}\r\nz;", {"Z"}},
    };
    // clang-format on
    for (const Case &c : cases) {
        // Each row gets a fixture of its own, so a name defined in one row is unknown in the next.
        SCOPED_TRACE(c.source);
        FrontFixture f(std::string(c.source) + "\r\n");
        auto lines = scanStatements(f);
        // Just the names are compared. In the row with two IFDEFs the first ENDIF already resumes
        // compiling, so Z and W are seen, and the second ENDIF has no effect on them.
        EXPECT_EQ(compiledNames(lines), c.names);
    }
}

// An ELSE met while text is being compiled ends the true branch and starts skipping, whether or
// not an IFDEF came before. No ENDIF follows here, so b and c are skipped up to the end of the
// file.
TEST(Directives, ElseOutsideAConditionalSkipsTheRest)
{
    FrontFixture f("a; {$ELSE} b;\r\nc;\r\n");
    auto lines = scanStatements(f);
    EXPECT_EQ(compiledNames(lines), std::vector<std::string>{"A"});
    EXPECT_EQ(f.s().ErrorCount, 1); // "Unexpected end of file"
}

TEST(Directives, MemoryAreaData)
{
    FrontFixture f("{$DATA} a;\r\n");
    // Both values are preset to something other than the plain data area, so that the directive
    // has two things to reset.
    f.s().AreaPtr = VarArea::XData;
    f.s().EepromFlag = true;
    scanStatements(f);
    EXPECT_EQ(f.s().AreaPtr, VarArea::Data);
    EXPECT_FALSE(f.s().EepromFlag);
}

// scanStatements would show only the final state, so the names are read by hand and the area is
// checked after each one. The flag for EEPROM is separate from AreaPtr, and choosing IDATA has to
// clear it.
TEST(Directives, MemoryAreasOfTheDevice)
{
    FrontFixture f("{$EEPROM} a; {$IDATA} b; {$XDATA} c;\r\n");
    f.s().Core.Device.HasEeprom = true;
    f.s().Core.Device.HasIData = true;
    f.s().Core.Device.HasXData = true;
    f.aborts([&] {
        f.start();
        f.scanner().SkipBlanks();
        f.scanner().GetIdent();
        EXPECT_TRUE(f.s().EepromFlag);
        f.scanner().ExpectChar(';');
        f.scanner().GetIdent();
        EXPECT_FALSE(f.s().EepromFlag);
        EXPECT_EQ(f.s().AreaPtr, VarArea::IData);
        f.scanner().ExpectChar(';');
        f.scanner().GetIdent();
        EXPECT_EQ(f.s().AreaPtr, VarArea::XData);
    });
    // Reading stops at the name "c", before the end of the file, so not even the usual closing
    // error is counted.
    EXPECT_EQ(f.s().ErrorCount, 0);
}

// If the ";" were left in the text, the scanner would meet it where the next statement's name is
// expected.
TEST(Directives, SemicolonAfterADirectiveIsTaken)
{
    FrontFixture f("{$R+}; a;\r\n");
    auto lines = scanStatements(f);
    EXPECT_EQ(compiledNames(lines), std::vector<std::string>{"A"});
    EXPECT_TRUE(errorsOnly(lines).empty());
}

// --- Include files ---

class IncludeTest : public ::testing::Test {
protected:
    // The fixture comes first because it owns the directory the include files are written to, and
    // the files must be there before scanning starts. Only paths in that directory are shortened,
    // so an include found elsewhere keeps its full path.
    std::vector<std::string> run(const std::string &main,
                                 const std::vector<std::pair<std::string, std::string>> &files)
    {
        fixture = std::make_unique<FrontFixture>(main);
        for (const auto &[name, text] : files)
            fixture->dir.write(name, text);
        auto lines = scanStatements(*fixture);
        // Include names as short names.
        for (std::string &line : lines)
            if (line.starts_with(fixture->dir.path() + "/"))
                line = line.substr(fixture->dir.path().size() + 1);
        return lines;
    }
    // Kept after run() so that a test can look at the state the run left behind. Each further call
    // of run() replaces it.
    std::unique_ptr<FrontFixture> fixture;
};

TEST_F(IncludeTest, DirectiveFollowedByAnEmptyLine)
{
    std::string main = "a;\r\nb;\r\n{$I defs.inc}\r\n\r\nc;\r\n";
    auto lines = run(main, {{"defs.inc", "x;\r\n  y;\r\n"}});
    std::vector<std::string> expected = {
        "F (1,2) : Warning: A",        "F (2,2) : Warning: B", "defs.inc (1,2) : Warning: X",
        "defs.inc (2,4) : Warning: Y", "F (5,2) : Warning: C",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(fixture->s().IncludeCount, 1);
    EXPECT_EQ(fixture->s().FileNames[1], fixture->dir.file("defs.inc"));
    // Index 0 is the main file again, while IncludeCount and the stored name keep the finished
    // include file.
    EXPECT_EQ(fixture->s().FileIndex, 0);
    EXPECT_FALSE(fixture->reader().IncludeOpen);
    std::vector<std::string> progress = {"F: compiling InclFile: defs.inc", "L: compiling line: 1"};
    auto &seen = fixture->host.progress;
    // The two messages must follow each other directly, with anything before or after them.
    EXPECT_NE(std::search(seen.begin(), seen.end(), progress.begin(), progress.end()), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "F:prog.pas"), seen.end());
}

TEST_F(IncludeTest, NothingOfTheMainFileIsLost)
{
    struct Case {
        const char *main;
        std::vector<std::string> lines;
    };
    // clang-format off
    const Case cases[] = {
        // The next line is not empty.
        {"{$I defs.inc}\r\nc;\r\n", {"defs.inc (1,2) : Warning: X", "F (2,2) : Warning: C"}},
        // Code behind the directive on its own line keeps its line and column.
        {"{$I defs.inc} c;\r\nd;\r\n",
         {"defs.inc (1,2) : Warning: X", "F (1,16) : Warning: C", "F (2,2) : Warning: D"}},
        // An include file that ends with an empty line.
        {"{$I empty.inc}\r\n\r\nc;\r\n", {"F (3,2) : Warning: C"}},
        {"{$I blank.inc}\r\n\r\nc;\r\n", {"F (3,2) : Warning: C"}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.main);
        auto lines =
            run(c.main, {{"defs.inc", "x;\r\n"}, {"empty.inc", ""}, {"blank.inc", "\r\n\r\n"}});
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_F(IncludeTest, NamesAreFoundWithoutRegardToCase)
{
    auto lines = run("{$I Defs.INC}\r\n\r\nc;\r\n", {{"defs.inc", "x;\r\n"}});
    // The message shows the name as the file has it, not as the directive spells it.
    std::vector<std::string> expected = {"defs.inc (1,2) : Warning: X", "F (3,2) : Warning: C"};
    EXPECT_EQ(lines, expected);
}

TEST_F(IncludeTest, MissingFileIsFatal)
{
    auto lines = run("a;\r\n{$I missing.inc}\r\n\r\nc;\r\n", {});
    // The error stands at column 17, just behind the closing brace, and is the last line: "c" is
    // not compiled, and no end-of-file error follows.
    std::vector<std::string> expected = {"F (1,2) : Warning: A",
                                         "F (2,17) : Error: File not found: missing.inc"};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(fixture->s().ErrorCount, 1);
}

TEST_F(IncludeTest, NestedIncludeIsFatalAndTold)
{
    auto lines =
        run("{$I outer.inc}\r\n\r\nc;\r\n",
            {{"outer.inc", "x;\r\n{$I inner.inc}\r\n\r\ny;\r\n"}, {"inner.inc", "z;\r\n"}});
    // The position is that of the directive inside outer.inc, the file being read at that moment.
    EXPECT_EQ(lines.back(), "outer.inc (2,15) : Error: Nested include files not possible!");
    // The message box breaks the text with a CR where the error line has a blank.
    EXPECT_EQ(fixture->host.boxes, std::vector<std::string>{"Nested include files\rnot possible!"});
}

// The files are included one after the other and not nested, so the limit counts the include files
// of the whole program and not those open at once.
TEST_F(IncludeTest, SevenIncludesFitTheEighthIsRefused)
{
    std::string main;
    std::vector<std::pair<std::string, std::string>> files;
    for (int i = 1; i <= 8; ++i) {
        main += "{$I f" + std::to_string(i) + ".inc}\r\n\r\n";
        files.push_back({"f" + std::to_string(i) + ".inc", "x" + std::to_string(i) + ";\r\n"});
    }
    main += "z;\r\n";
    auto lines = run(main, files);
    EXPECT_EQ(compiledNames(lines),
              (std::vector<std::string>{"X1", "X2", "X3", "X4", "X5", "X6", "X7"}));
    EXPECT_EQ(fixture->errorLines().back(), "F (15,12) : Error: max 7 include files possible");
    EXPECT_EQ(fixture->s().IncludeCount, 7);
}

// Opening the missing file would be fatal, so the warning for "c" shows that the directive was
// skipped. The column still counts the skipped text of the line.
TEST_F(IncludeTest, IncludeInSkippedTextIsNotOpened)
{
    auto lines = run("{$IFDEF X}{$I missing.inc}{$ENDIF} c;\r\n", {});
    EXPECT_EQ(lines, std::vector<std::string>{"F (1,37) : Warning: C"});
}

TEST_F(IncludeTest, KitIncludeFileIsFoundInTheKitDirectories)
{
    kit::test::TempDir share("lumex-share");
    kit::test::TempDir home("lumex-home");
    share.write("lib.inc", "k;\r\n");
    setenv("KOVAR32_SHARE", share.path().c_str(), 1);
    setenv("KOVAR32_HOME", (home.path() + "/kit").c_str(), 1);
    // The kit directories have to be determined anew after the variables change, and once more
    // after they are removed, or later tests would work with the directories of this one.
    kit::resetKitDirsForTests();
    auto lines = run("{$J lib.inc}\r\n\r\nc;\r\n", {});
    unsetenv("KOVAR32_SHARE");
    unsetenv("KOVAR32_HOME");
    kit::resetKitDirsForTests();
    // This check returns from the test when it fails, so it stands behind the clean-up of the
    // environment.
    ASSERT_EQ(lines.size(), 2u);
    // The file lies outside the fixture's directory, so its line begins with the full path and
    // only the end is compared.
    EXPECT_TRUE(lines[0].ends_with("lib.inc (1,2) : Warning: K")) << lines[0];
    EXPECT_EQ(lines[1], "F (3,2) : Warning: C");
}

} // namespace
} // namespace lumex
