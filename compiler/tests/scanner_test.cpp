// The scanner's primitives: identifiers, numbers, required characters, comments, line ends.
#include "compiler/front/scanner.h"
#include "compiler/tests/front_fixture.h"

#include <gtest/gtest.h>

namespace lumex {
namespace {

using test::FrontFixture;

// The digits separate IsLetter from IsIdentChar: '9' may stand inside a name, but '1' is no
// letter. '#' begins a relation and not a constant. CR is not a blank, so a loop over blanks alone
// stops at a line end.
TEST(Scanner, CharacterClasses)
{
    EXPECT_TRUE(IsLetter('_'));
    EXPECT_TRUE(IsLetter('z'));
    EXPECT_FALSE(IsLetter('1'));
    EXPECT_FALSE(IsLetter('\xE4')); // only ASCII letters count
    EXPECT_TRUE(IsIdentChar('9'));
    EXPECT_TRUE(IsConstStart('^'));
    EXPECT_TRUE(IsConstStart('%'));
    EXPECT_FALSE(IsConstStart('#'));
    EXPECT_TRUE(IsRelationStart('#'));
    EXPECT_TRUE(IsBlank('\t'));
    EXPECT_FALSE(IsBlank('\r'));
}

// GetIdent passes line ends and blanks before the word, and blanks and comments after it. Word
// keeps at most 18 characters, but the whole word is consumed: the 25 letters give A to R and
// leave ';' current.
TEST(Scanner, IdentifiersAreUpperCaseAndCut)
{
    struct Case {
        const char *source;
        const char *word;
        bool ok;
        char after;
    };
    // clang-format off
    const Case cases[] = {
        {"abc;", "ABC", true, ';'},
        {"AbC  ;", "ABC", true, ';'},
        {"abcdefghijklmnopqrstuvwxy;", "ABCDEFGHIJKLMNOPQR", true, ';'},
        {"_x1 := 2", "_X1", true, ':'},
        {"\r\n\r\n  next;", "NEXT", true, ';'},
        {"name { comment } ;", "NAME", true, ';'},
        {"123;", "123", false, ';'},  // reported, but the digits are read all the same
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source);
        FrontFixture f(std::string(c.source) + "\r\n");
        f.start();
        EXPECT_EQ(f.scanner().GetIdent(), c.ok);
        EXPECT_EQ(f.scanner().Word, c.word);
        EXPECT_EQ(f.reader().Ch, c.after);
        EXPECT_EQ(f.s().ErrorCount, c.ok ? 0 : 1);
        if (!c.ok) {
            // The report names the place where the digits begin, column 1, even though they are
            // consumed.
            EXPECT_EQ(f.errorLines()[0], "F (1,1) : Error: Identifier expected");
        }
    }
}

TEST(Scanner, DotWhereAnIdentifierIsWantedEndsTheRun)
{
    FrontFixture f("END\r\n.\r\n");
    f.start();
    f.scanner().GetIdent();
    EXPECT_TRUE(f.aborts([&] { f.scanner().GetIdent(); }));
    EXPECT_EQ(f.errorLines(), std::vector<std::string>{"F (2,1) : Error: Unexpected end of file"});
}

// The prefix decides how far ReadNumber reads: after % it stops at the 2 of %1012, while after $
// even the Z of $FFZ is taken.
TEST(Scanner, Numbers)
{
    struct Case {
        const char *source;
        const char *text;
        int errors;
    };
    // clang-format off
    const Case cases[] = {
        {"123;", "123", 0},
        {"$1F;", "$1F", 0},
        {"$FFZ;", "$FFZ", 0},  // the caller checks the hexadecimal digits
        {"%1012;", "%101", 0},
        {"\r\n\r\n 7 ;", "7", 0},
        {"x;", "", 1},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source);
        FrontFixture f(std::string(c.source) + "\r\n");
        f.start();
        // The old text shows that ReadNumber replaces its argument even when it fails: "x;" must
        // leave it empty.
        std::string text = "old";
        f.scanner().ReadNumber(text);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(f.s().ErrorCount, c.errors);
        if (c.errors) {
            // The x stands in column 1; the report is one column further on.
            EXPECT_EQ(f.errorLines()[0], "F (1,2) : Error: Number expected");
        }
    }
}

TEST(Scanner, ExpectChar)
{
    FrontFixture f("; x\r\n");
    f.start();
    // A successful ExpectChar also skips the blank behind the character, hence x is current
    // afterwards.
    f.scanner().ExpectChar(';');
    EXPECT_EQ(f.reader().Ch, 'x');
    f.scanner().ExpectChar(';'); // not there: reported, nothing taken
    EXPECT_EQ(f.reader().Ch, 'x');
    EXPECT_EQ(f.errorLines(), std::vector<std::string>{"F (1,3) : Error: ';' expected"});
}

// Braces nest, so "{ a { b } c } d" ends its comment at the second closing brace. Line ends inside
// a comment still count, which WordLine shows for the word behind it. "(*" opens nothing: GetIdent
// meets the '(' and leaves Word empty.
TEST(Scanner, Comments)
{
    struct Case {
        const char *source;
        const char *word;
        int line;
    };
    // clang-format off
    const Case cases[] = {
        {"{} a", "A", 1},
        {"{ a { b } c } d", "D", 1},
        {"{ one\r\n two } e", "E", 2},
        {"// all of this\r\nf", "F", 2},
        {"(* not a comment *)", "", 1},
        {"{ first } { second }\r\n// third\r\n\r\n  { fourth } g", "G", 4},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source);
        FrontFixture f(std::string(c.source) + ";\r\n");
        f.start();
        f.scanner().SkipBlanks();
        f.scanner().GetIdent();
        EXPECT_EQ(f.scanner().Word, c.word);
        EXPECT_EQ(f.scanner().WordLine, c.line);
    }
}

TEST(Scanner, UnclosedCommentEndsTheRun)
{
    FrontFixture f("{ never closed\r\nx;\r\n");
    f.start();
    EXPECT_TRUE(f.aborts([&] { f.scanner().SkipBlanks(); }));
    EXPECT_EQ(f.errorLines().back(), "F (2,3) : Error: Unexpected end of file");
}

// GetIdent runs on past the note, its line end and the indent of the next line, so the next word
// is current at once.
TEST(Scanner, LineCommentAfterAWordSkipsTheLineEnd)
{
    FrontFixture f("a // note\r\n  b;\r\n");
    f.start();
    f.scanner().GetIdent();
    EXPECT_EQ(f.reader().Ch, 'b');
    EXPECT_EQ(f.reader().LineNumber, 2);
}

TEST(Scanner, SkipNewLinesTellsWhetherALineEnded)
{
    FrontFixture f("a\r\n\r\n   b c;\r\n");
    f.start();
    EXPECT_FALSE(f.scanner().SkipNewLines());
    f.reader().NextChar();
    // The CR is current now. One call passes both line ends and the three blanks before b.
    EXPECT_TRUE(f.scanner().SkipNewLines());
    EXPECT_EQ(f.reader().Ch, 'b');
    EXPECT_EQ(f.reader().LineNumber, 3);
    EXPECT_EQ(f.reader().Column, 4);
}

// Line ends on the way are passed, and the semicolon itself is left current for the caller.
TEST(Scanner, SkipToSemicolon)
{
    FrontFixture f("a b\r\n c ; d\r\n");
    f.start();
    f.scanner().SkipToSemicolon();
    EXPECT_EQ(f.reader().Ch, ';');
    EXPECT_EQ(f.reader().LineNumber, 2);
}

// A long run of comment lines and directives is skipped without nesting calls per line.
TEST(Scanner, LongRunsOfCommentLines)
{
    std::string source = "a\r\n";
    for (int i = 0; i < 200000; ++i)
        source += i % 3 == 0 ? "// comment\r\n" : i % 3 == 1 ? "{$W+}\r\n" : "{ c }\r\n";
    source += "b;\r\n";
    FrontFixture f(source);
    f.start();
    f.scanner().GetIdent();
    f.scanner().GetIdent();
    EXPECT_EQ(f.scanner().Word, "B");
    EXPECT_EQ(f.reader().LineNumber, 200002);
    EXPECT_EQ(f.s().ErrorCount, 0);
}

} // namespace
} // namespace lumex
