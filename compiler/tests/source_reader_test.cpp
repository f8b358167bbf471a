// The source reader: positions, line ends, the ring limits, going back, include switching.
#include "compiler/front/source_reader.h"
#include "compiler/tests/front_fixture.h"

#include <gtest/gtest.h>

namespace lumex {
namespace {

using test::FrontFixture;

// Reads the whole text as (line, column, character) triples up to the end of the file.
struct Seen {
    int line;
    int column;
    char ch;
};

// The loop has no exit of its own: at the end of the file the reader raises a fatal error, which
// f.aborts catches. The triples collected before that are returned, so even a valid text ends with
// an error in the log.
std::vector<Seen> readAll(FrontFixture &f)
{
    std::vector<Seen> seen;
    f.aborts([&] {
        f.start();
        for (;;) {
            seen.push_back({f.reader().LineNumber, f.reader().Column, f.reader().Ch});
            f.reader().NextChar();
        }
    });
    return seen;
}

TEST(SourceReader, FirstCharacterAndLineStarts)
{
    FrontFixture f("ab\r\ncd\r\n");
    auto seen = readAll(f);
    // The checks below index up to 3, so a short result must end the test here.
    ASSERT_GE(seen.size(), 5u);
    EXPECT_EQ(seen[0].line, 1);
    EXPECT_EQ(seen[0].column, 1);
    EXPECT_EQ(seen[0].ch, 'a');
    EXPECT_EQ(seen[2].ch, SourceReader::CR);
    EXPECT_EQ(seen[2].column, 3);
    EXPECT_EQ(seen[3].line, 2);
    EXPECT_EQ(seen[3].column, 1);
    EXPECT_EQ(seen[3].ch, 'c');
}

// The first source sets the triples that the others must repeat. They vary the line ends (LF, CR,
// mixed), leave out the last one, or begin with a UTF-8 byte order mark, which yields no
// character.
TEST(SourceReader, LineEndsAreEquivalent)
{
    const char *sources[] = {
        "ab\r\n\r\ncd\r\n",
        "ab\n\ncd\n",
        "ab\r\rcd\r",
        "ab\r\n\ncd",
        "\xEF\xBB\xBF"
        "ab\n\ncd\n",
    };
    std::vector<std::string> expected;
    for (const char *source : sources) {
        SCOPED_TRACE(source);
        FrontFixture f(source);
        std::vector<std::string> got;
        // Each triple becomes text, such as "1,1:97" for the first a, because Seen has no
        // comparison of its own.
        for (const Seen &s : readAll(f))
            got.push_back(std::to_string(s.line) + "," + std::to_string(s.column) + ":" +
                          std::to_string(int(s.ch)));
        if (expected.empty())
            expected = got;
        EXPECT_EQ(got, expected);
        // Column 3 is one past cd, whether or not the last line has a line end.
        EXPECT_EQ(f.errorLines(),
                  std::vector<std::string>{"F (3,3) : Error: Unexpected end of file"});
    }
}

TEST(SourceReader, CurrentLineAndLookAhead)
{
    FrontFixture f("first\r\nsecond line\r\n");
    f.start();
    EXPECT_EQ(f.reader().CurrentLine, "first");
    EXPECT_EQ(f.reader().NextCh, 'i');
    // Five steps lead from the f over the rest of the word to the CR.
    for (int i = 0; i < 5; ++i)
        f.reader().NextChar();
    EXPECT_EQ(f.reader().Ch, SourceReader::CR);
    EXPECT_EQ(f.reader().NextCh, 's'); // the next line is read as soon as the CR is current
    // CurrentLine belongs to Ch and not to NextCh, so it changes only with the step past the CR.
    EXPECT_EQ(f.reader().CurrentLine, "first");
    f.reader().NextChar();
    EXPECT_EQ(f.reader().CurrentLine, "second line");
    // The five characters of "first" and its CR.
    EXPECT_EQ(f.reader().PrevLineLength, 6);
}

TEST(SourceReader, EndOfFileIsFatal)
{
    FrontFixture f("x\r\n");
    // Ten steps are more than the line holds. The first fatal error leaves the lambda, hence a
    // single error is counted.
    EXPECT_TRUE(f.aborts([&] {
        f.start();
        for (int i = 0; i < 10; ++i)
            f.reader().NextChar();
    }));
    EXPECT_EQ(f.s().ErrorCount, 1);
    EXPECT_EQ(f.errorLines(), std::vector<std::string>{"F (1,2) : Error: Unexpected end of file"});
}

TEST(SourceReader, EmptyFileIsFatal)
{
    FrontFixture f("");
    // start() has to fetch the first character, so it is the call that fails.
    EXPECT_TRUE(f.aborts([&] { f.start(); }));
    EXPECT_EQ(f.s().ErrorCount, 1);
}

// A line may hold 1000 characters. A longer one is reported once, its first 1000 characters are
// delivered, and the next line begins at column 1 as usual.
TEST(SourceReader, LongLinesAreReportedAndCut)
{
    struct Case {
        std::size_t length;
        int errors;
    };
    const Case cases[] = {{999, 0}, {1000, 0}, {1001, 1}, {5000, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.length);
        std::string source = "a\r\n" + std::string(c.length, 'x') + "\r\nz\r\n";
        FrontFixture f(source);
        std::vector<Seen> seen = readAll(f);
        std::size_t xs = 0;
        bool sawZ = false;
        for (const Seen &s : seen) {
            xs += s.ch == 'x';
            if (s.ch == 'z') {
                sawZ = true;
                EXPECT_EQ(s.line, 3);
                EXPECT_EQ(s.column, 1);
            }
        }
        EXPECT_TRUE(sawZ);
        EXPECT_EQ(xs, std::min<std::size_t>(c.length, 1000));
        auto lines = f.errorLines();
        // The extra line is the end-of-file error that ends readAll.
        ASSERT_EQ(int(lines.size()), c.errors + 1);
        if (c.errors) {
            EXPECT_EQ(lines[0], "F (2,1) : Error: line too long (max 1000 characters)");
        }
    }
}

TEST(SourceReader, GoingBackRestoresPositionAndLine)
{
    FrontFixture f("VAR a,\r\n  b: byte;\r\n");
    f.start();
    SourceReader &r = f.reader();
    while (r.Ch != 'a')
        r.NextChar();
    SourcePos saved = r.SavePos();
    while (r.Ch != ':')
        r.NextChar();
    EXPECT_EQ(r.LineNumber, 2);
    EXPECT_EQ(r.CurrentLine, "  b: byte;");
    // The saved place lies one line back, so the look-ahead and the line text must be restored
    // along with Ch.
    r.SetSourcePos(saved);
    EXPECT_EQ(r.Ch, 'a');
    EXPECT_EQ(r.NextCh, ',');
    EXPECT_EQ(r.LineNumber, 1);
    EXPECT_EQ(r.Column, 5);
    EXPECT_EQ(r.CurrentLine, "VAR a,");
    r.NextChar();
    r.NextChar();
    r.NextChar();
    EXPECT_EQ(r.LineNumber, 2);
    EXPECT_EQ(r.Column, 1);
    EXPECT_EQ(r.CurrentLine, "  b: byte;");
}

TEST(SourceReader, GoingBackTooFarIsFatal)
{
    std::string source = "a\r\n";
    for (int i = 0; i < 30; ++i)
        source += std::string(80, 'x') + "\r\n";
    FrontFixture f(source);
    f.start();
    SourcePos saved = f.reader().SavePos();
    // The 30 lines give 81 characters each, so 1500 steps stay inside the text and the failure
    // comes from SetSourcePos alone.
    for (int i = 0; i < 1500; ++i)
        f.reader().NextChar();
    EXPECT_TRUE(f.aborts([&] { f.reader().SetSourcePos(saved); }));
    // The position in front of "Error" is cut off, so the check does not depend on where the
    // reader stood.
    EXPECT_EQ(f.errorLines().back().substr(f.errorLines().back().find("Error")),
              "Error: Source position lost");
}

} // namespace
} // namespace lumex
