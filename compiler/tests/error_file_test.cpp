// Error lines, the type-mismatch text, error counting and the position of UndefinedIdent.
#include "compiler/output/error_file.h"
#include "compiler/tests/front_fixture.h"

#include <gtest/gtest.h>

namespace lumex {
namespace {

using test::FrontFixture;

// Checks error reporting at two levels: the text builders are called directly, then messages go
// through a compile session and are read back from its error file. The session tests start the
// reader first, because a message takes its line and column from there. An abort arrives as an
// exception that the fixture turns into true. Reading the lines closes the error file, so it comes
// after the last message.
TEST(ErrorFile, LineFormat)
{
    EXPECT_EQ(FormatErrorLine("prog.pas", 12, 5, MessageKind::Error, "';' expected"),
              "prog.pas (12,5) : Error: ';' expected");
    EXPECT_EQ(FormatErrorLine("prog.pas", 12, 5, MessageKind::Warning, "Var X possibly not used"),
              "prog.pas (12,5) : Warning: Var X possibly not used");
}

TEST(ErrorFile, TypeMismatchText)
{
    // Named codes are joined with "or" in argument order, so 5, 0, 10 gives "byte or word
    // expected". With no named code at all, the text ends after the prefix and its blank, without
    // "expected".
    struct Case {
        int t1, t2, t3;
        const char *text;
    };
    // clang-format off
    const Case cases[] = {
        {5, 10, 11, "Type MissMatch! byte or word or integer expected"},
        {5, 7, 0, "Type MissMatch! byte or byte-const expected"},
        {0, 0, 0, "Type MissMatch! "},
        {4, 0, 0, "Type MissMatch! boolean expected"},
        {43, 0, 0, "Type MissMatch! pointer to enum expected"},
        // A zero before named codes leaves no stray "or ".
        {0, 5, 10, "Type MissMatch! byte or word expected"},
        {5, 0, 10, "Type MissMatch! byte or word expected"},
        // Codes without a name are passed over.
        {8, 0, 0, "Type MissMatch! "},
        {17, 16, 0, "Type MissMatch! string expected"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TypeMismatchText(c.t1, c.t2, c.t3), c.text);
    }
}

TEST(ErrorFile, TenthErrorAbortsAndWarningsDoNotCount)
{
    FrontFixture f("PROGRAM x;\r\n");
    f.start();
    for (int i = 0; i < 5; ++i)
        f.s().Warning("w");
    for (int i = 1; i <= 9; ++i)
        EXPECT_FALSE(f.aborts([&] { f.s().Error("e" + std::to_string(i)); }));
    // Fourteen messages have been written by now, but the five warnings leave the count at 9, one
    // short of the limit.
    EXPECT_EQ(f.s().ErrorCount, 9);
    EXPECT_TRUE(f.aborts([&] { f.s().Error("e10"); }));
    EXPECT_EQ(f.s().ErrorCount, 10);
    auto lines = f.errorLines();
    // Five warnings and ten errors make 15 lines: the tenth error reaches the file before the run
    // is aborted.
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[0], "F (1,1) : Warning: w");
    EXPECT_EQ(lines.back(), "F (1,1) : Error: e10");
}

TEST(ErrorFile, FatalErrorWritesItsLineAndAborts)
{
    FrontFixture f("PROGRAM x;\r\n");
    f.start();
    f.s().Error("first");
    EXPECT_TRUE(f.aborts([&] { f.s().FatalError("Symbol Table Full"); }));
    // A fatal error counts like an ordinary one, but it aborts at a count of 2, far below the
    // limit of ten.
    EXPECT_EQ(f.s().ErrorCount, 2);
    auto lines = f.errorLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "F (1,1) : Error: Symbol Table Full");
}

TEST(ErrorFile, ExpectedAndTypeMismatchGoThroughError)
{
    FrontFixture f("PROGRAM x;\r\n");
    f.start();
    f.s().Error(Msg::QuotedExpected, "PROGRAM");
    // The omitted third code adds nothing to the text, which matches the 5, 7, 0 row of the
    // mismatch table.
    f.s().TypeMismatch(TypeCode::Byte, TypeCode::ByteConst);
    EXPECT_EQ(f.s().ErrorCount, 2);
    auto lines = f.errorLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "F (1,1) : Error: 'PROGRAM' expected");
    EXPECT_EQ(lines[1], "F (1,1) : Error: Type MissMatch! byte or byte-const expected");
}

// UndefinedIdent stands at the start of the identifier just read, wherever the reader is.
TEST(ErrorFile, UndefinedIdentColumn)
{
    // The name passed in can differ in length from the identifier in the source: 25 letters are
    // reported by their first 18, and "type :ABC" has a prefix. The expected columns still mark
    // where the identifier begins.
    struct Case {
        const char *source;
        const char *name;
        const char *line;
    };
    // clang-format off
    const Case cases[] = {
        {"abc;\r\n", "ABC", "F (1,1) : Error: Undefined Identifier ABC"},
        {"  abc  ;\r\n", "ABC", "F (1,3) : Error: Undefined Identifier ABC"},
        {"abc { note } ;\r\n", "ABC", "F (1,1) : Error: Undefined Identifier ABC"},
        {"x\r\n   abc\r\n\r\n  ;\r\n", "ABC", "F (2,4) : Error: Undefined Identifier ABC"},
        {"abcdefghijklmnopqrstuvwxy;\r\n", "ABCDEFGHIJKLMNOPQR",
         "F (1,1) : Error: Undefined Identifier ABCDEFGHIJKLMNOPQR"},
        {"x abc;\r\n", "type :ABC", "F (1,3) : Error: Undefined Identifier type :ABC"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source);
        FrontFixture f(c.source);
        f.start();
        // Stops at the first letter of the identifier under test. Sources that begin with x hold a
        // leading x that must be passed over too, or GetIdent would read it instead of abc.
        while (!IsLetter(f.reader().Ch) || (c.source[0] == 'x' && f.reader().Ch == 'x'))
            f.reader().NextChar();
        f.scanner().GetIdent();
        // Moves the reader on after the identifier, so a column counted back from the current
        // position would be wrong.
        f.scanner().SkipNewLines();
        int line = f.reader().LineNumber;
        int column = f.reader().Column;
        f.s().UndefinedIdent(c.name);
        EXPECT_EQ(f.reader().LineNumber, line); // the reader's position is kept
        EXPECT_EQ(f.reader().Column, column);
        auto lines = f.errorLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], c.line);
    }
}

TEST(ErrorFile, UndefinedIdentOfAnotherNameCountsBack)
{
    // No identifier has been scanned here, so the column comes from the name's length: 4 minus the
    // two letters of AB gives 2.
    FrontFixture f("abc;\r\n");
    f.start();
    for (int i = 0; i < 3; ++i)
        f.reader().NextChar(); // the reader stands on ";" at column 4
    f.s().UndefinedIdent("AB");
    auto lines = f.errorLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "F (1,2) : Error: Undefined Identifier AB");
}

} // namespace
} // namespace lumex
