// The messages of the statement, routine and assignment parsers: each case is a small program
// compiled in-process and the first error line it must (or must not) produce. Running code
// is tested end to end in tests/e2e/stmt_*_test.cpp.
#include "compiler/tests/compile_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using namespace lumex;
using namespace lumex::test;

namespace {

// Compiles small programs in-process and compares the messages and exit code with what is
// expected. A table row becomes full source through program(), goes to compileSource(), and its
// result is reduced to text by allErrors() or positionedErrors(). The table tests look for one
// message anywhere in the output. The typing-mistake and Pascal-block tests compare the exact list
// of errors with their positions, and the last test reads the generated assembler instead. No
// state is shared, so the tests can run in any order.
struct MessageCase {
    // Only labels a failure through SCOPED_TRACE; program() does not put it into the source.
    const char *title;
    const char *declarations;
    const char *body;
    const char *message; // expected in an error line; empty: the program compiles cleanly
};

std::string program(const MessageCase &c)
{
    return std::string("PROGRAM Test;\r\nDEVICE = 16C84;\r\nDEFINE PROCCLOCK = 4000000;\r\n"
                       "IMPLEMENTATION\r\n") +
           c.declarations + "BEGIN\r\n" + c.body + "END Test.\r\n";
}

// The text is empty only when the compiler reported no lines at all. Warnings are in r.errors too,
// so comparing the result with "" also rules out warnings.
std::string allErrors(const CompileResult &r)
{
    std::string text;
    for (const std::string &line : r.errors)
        text += line + "\n";
    return text;
}

// The error lines from their "(line,column)" on, without the file part.
std::vector<std::string> positionedErrors(const CompileResult &r)
{
    std::vector<std::string> errors;
    // The cut is at the first " (" and the + 1 skips the blank, leaving for example "(8,3) :
    // Error: ...". For a line without " (" find() returns npos, npos + 1 wraps to 0, and the whole
    // line is kept.
    for (const std::string &line : r.errors)
        errors.push_back(line.substr(line.find(" (") + 1));
    return errors;
}
// Runs all rows even when some fail, since EXPECT_ does not leave the function; SCOPED_TRACE adds
// the title of the failing row to the output.
void checkCases(const std::vector<MessageCase> &cases)
{
    for (const MessageCase &c : cases) {
        SCOPED_TRACE(c.title);
        const CompileResult r = compileSource(program(c));
        const std::string errors = allErrors(r);
        // An empty message is handled separately because searching for just the prefix could not
        // express "no error". Such a row needs exit code 0 and not a single line of output,
        // warnings included.
        if (std::string(c.message).empty()) {
            EXPECT_EQ(r.exitCode, 0) << errors;
            EXPECT_EQ(errors, "");
            continue;
        }
        EXPECT_NE(errors.find(std::string(": Error: ") + c.message), std::string::npos) << errors;
    }
}

} // namespace

// Several rows work as pairs that mark a boundary. BREAK inside an IF within a WHILE is accepted,
// but inside a CASE branch within a WHILE it is refused, as it is directly in a LOOP. A GOTO from
// inside an IF does not find a label placed after that IF, and gets the same message as for a
// label that is never placed. Names appear in upper case in the messages, so the source's "here"
// is expected as HERE.
TEST(ParseStatements, StatementMessages)
{
    const char *bytes = "VAR i, j: byte; w: word;\r\n";
    // clang-format off
    checkCases({
        {"BREAK inside LOOP", bytes, "  LOOP\r\n    BREAK;\r\n  ENDLOOP;\r\n",
         "\"BREAK\" only within a FOR/REPEAT/WHILE statement"},
        {"BREAK inside a CASE branch inside WHILE", bytes,
         "  WHILE i < 3 DO\r\n    CASE i OF\r\n      1: BREAK; |\r\n    ENDCASE;\r\n"
         "  ENDWHILE;\r\n",
         "\"BREAK\" only within a FOR/REPEAT/WHILE statement"},
        {"EXITLOOP inside WHILE", bytes, "  WHILE i < 3 DO\r\n    EXITLOOP;\r\n  ENDWHILE;\r\n",
         "\"EXIT\" only within a LOOP statement"},
        {"BREAK inside IF inside WHILE", bytes,
         "  WHILE i < 3 DO\r\n    IF i = 1 THEN BREAK; ENDIF;\r\n    INC(i);\r\n"
         "  ENDWHILE;\r\n",
         ""},
        {"RETURN in the main block", bytes, "  RETURN;\r\n", "Return not possible here"},
        {"CASE on a word", bytes, "  CASE w OF\r\n    1: i := 1; |\r\n  ENDCASE;\r\n",
         "Byte, Char or Enum expected"},
        {"CASE range that is no range", bytes,
         "  CASE i OF\r\n    5..5: j := 1; |\r\n  ENDCASE;\r\n", "$005 >= $005"},
        {"last CASE branch and ELSE without their bar", bytes,
         "  CASE i OF\r\n    1: j := 1; |\r\n    2: j := 2;\r\n  ENDCASE;\r\n"
         "  CASE i OF\r\n    1: j := 1; |\r\n  ELSE j := 3; |\r\n  ENDCASE;\r\n",
         ""},
        {"IF without a boolean", bytes, "  IF i THEN j := 1; ENDIF;\r\n",
         "boolean expression expected"},
        {"missing semicolon", bytes, "  i := 1\r\n  j := 2;\r\n", "??"},
        {"label placed twice", bytes,
         "  LABEL: here;\r\n  here:\r\n  i := 1;\r\n  here:\r\n  j := 1;\r\n",
         "duplicate label: HERE"},
        {"GOTO to a label of another name", bytes,
         "  LABEL: a;\r\n  GOTO b;\r\n  GOTO a;\r\n  a:\r\n  i := 1;\r\n", "Label: B not found"},
        {"GOTO out of an IF", bytes,
         "  LABEL: a;\r\n  IF i = 1 THEN GOTO a; ENDIF;\r\n  a:\r\n  i := 1;\r\n",
         "Label: A not found"},
        {"GOTO to a label never placed", bytes, "  LABEL: a;\r\n  GOTO a;\r\n  i := 1;\r\n",
         "Label: A not found"},
        {"interrupt, sleep and watchdog statements", bytes,
         "  DISABLEINTS;\r\n  WATCHDOG;\r\n  ENABLEINTS;\r\n  SLEEP;\r\n", ""},
        {"FOR on a word", bytes, "  FOR w := 1 TO 3 DO\r\n  ENDFOR;\r\n",
         "Type MissMatch! byte or char expected"},
    });
    // clang-format on
}

// Two separate limits are checked: 32 nested loops and 255 nested statements. The 33 WHILEs are
// one loop too many yet far below the statement limit, while the 32 LOOPs sit exactly on the loop
// limit and must compile cleanly.
TEST(ParseStatements, LoopNestingIsLimited)
{
    // Despite its name this holds only the declarations that the three rows share; the nesting is
    // in the bodies. These strings have to outlive checkCases(), because the rows keep just their
    // c_str() pointers.
    std::string deep = "VAR i: byte;\r\n";
    std::string body;
    for (int n = 0; n < 33; ++n)
        body += "  WHILE i < 3 DO\r\n";
    body += "  INC(i);\r\n";
    for (int n = 0; n < 33; ++n)
        body += "  ENDWHILE;\r\n";
    std::string thirtyTwo;
    for (int n = 0; n < 32; ++n)
        thirtyTwo += "  LOOP\r\n";
    // One EXITLOOP in the innermost of the 32 loops; the row expects no message at all.
    thirtyTwo += "  EXITLOOP;\r\n";
    for (int n = 0; n < 32; ++n)
        thirtyTwo += "  ENDLOOP;\r\n";
    // The IFs are left without ENDIF. This row only asks that the limit message is among the
    // errors, so further messages caused by the open statements do not matter.
    std::string ifs;
    for (int n = 0; n < 300; ++n)
        ifs += "IF i = 1 THEN\r\n";
    // clang-format off
    checkCases({
        {"300 nested IF statements", deep.c_str(), ifs.c_str(),
         "max 255 nested statements possible"},
        {"33 nested loops", deep.c_str(), body.c_str(), "max 32 nested loops possible"},
        {"32 nested loops", deep.c_str(), thirtyTwo.c_str(), ""},
    });
    // clang-format on
}

// Most rows leave the main block empty, because the message comes from the declarations alone. The
// word parameter is refused by value, also through the type name Big, but accepted as VAR. With
// {$M+} the routine's name after END is required ("'P' expected"); without it the name may be left
// out, but a wrong one is still refused.
TEST(ParseStatements, RoutineMessages)
{
    // clang-format off
    checkCases({
        {"VAR parameter of a word", "PROCEDURE P(VAR x: word);\r\nBEGIN\r\n  INC(x);\r\nEND;\r\n",
         "  \r\n", ""},
        {"value parameter of a word", "PROCEDURE P(x: word);\r\nBEGIN\r\nEND;\r\n", "",
         "Type MissMatch! byte or boolean or char expected"},
        {"value parameter of a word type name",
         "TYPE Big = word;\r\nPROCEDURE P(x: Big);\r\nBEGIN\r\nEND;\r\n", "",
         "Type MissMatch! byte or boolean or char expected"},
        {"two parameters", "PROCEDURE P(a: byte; b: byte);\r\nBEGIN\r\nEND;\r\n", "",
         "')' expected"},
        {"function returning a string", "FUNCTION F: STRING;\r\nBEGIN\r\nEND;\r\n", "",
         "type expected"},
        {"function returning a bit", "FUNCTION F: BIT;\r\nBEGIN\r\nEND;\r\n", "",
         "ordinal type expected"},
        {"FORWARD completed", "FUNCTION F: byte; FORWARD;\r\n"
                              "FUNCTION F: byte;\r\nBEGIN\r\n  RETURN(1);\r\nEND;\r\n",
         "", ""},
        {"FORWARD with another result",
         "FUNCTION F: byte; FORWARD;\r\nFUNCTION F: word;\r\nBEGIN\r\n  RETURN(1);\r\nEND;\r\n",
         "", "MissMatch of forward declaration : F"},
        {"FORWARD with another parameter",
         "PROCEDURE P(b: byte); FORWARD;\r\nPROCEDURE P(VAR b: word);\r\nBEGIN\r\nEND;\r\n", "",
         "MissMatch of forward declaration : P"},
        {"FORWARD never completed", "PROCEDURE P; FORWARD;\r\n", "  P;\r\n",
         "Unsatisfied forward declaration : P"},
        {"element of a string value parameter",
         "PROCEDURE P(s: STRING);\r\nBEGIN\r\n  s[1] := 'a';\r\nEND;\r\n", "",
         "S is not a var"},
        {"second body", "PROCEDURE P;\r\nBEGIN\r\nEND;\r\nPROCEDURE P;\r\nBEGIN\r\nEND;\r\n",
         "", "Duplicate Name P"},
        {"name required after END", "{$M+}\r\nPROCEDURE P;\r\nBEGIN\r\nEND;\r\n", "",
         "'P' expected"},
        {"name given after END", "{$M+}\r\nPROCEDURE P;\r\nBEGIN\r\nEND P;\r\n", "", ""},
        {"wrong name after END", "PROCEDURE P;\r\nBEGIN\r\nEND Q;\r\n", "",
         "P or \";\" expected"},
        {"function without RETURN", "FUNCTION F: byte;\r\nBEGIN\r\nEND;\r\n", "",
         "Function without Return Value"},
        {"RETURN with a value in a procedure", "PROCEDURE P;\r\nBEGIN\r\n  RETURN(1);\r\nEND;\r\n",
         "", "Return with parameter not possible"},
        {"RETURN of the wrong type", "FUNCTION F: byte;\r\nBEGIN\r\n  RETURN(1000);\r\nEND;\r\n",
         "", "Type MissMatch! byte expected"},
        {"RETURN inside IF of a function",
         "VAR i: byte;\r\nFUNCTION F: byte;\r\nBEGIN\r\n  IF i = 1 THEN RETURN(2); ENDIF;\r\n"
         "  RETURN(3);\r\nEND;\r\n",
         "  i := F;\r\n", ""},
    });
    // clang-format on
}

TEST(ParseStatements, CallAndAssignmentMessages)
{
    // Shared by all rows, so a row differs only in its one statement. Q and F take no parameter
    // and G takes one byte, which gives a target for each argument mismatch: Q(1), F(1) and G(w)
    // with a word.
    const char *decl = "TYPE Colour = (Red, Green);\r\n"
                       "CONST Limit = 5;\r\n"
                       "VAR b: byte; i: integer; w: word; p: POINTER TO byte; c: Colour;\r\n"
                       "PROCEDURE Q;\r\nBEGIN\r\nEND;\r\n"
                       "FUNCTION F: byte;\r\nBEGIN\r\n  RETURN(1);\r\nEND;\r\n"
                       "FUNCTION G(x: byte): byte;\r\nBEGIN\r\n  RETURN(x);\r\nEND;\r\n";
    // clang-format off
    checkCases({
        {"byte := 300", decl, "  b := 300;\r\n", "Type MissMatch! byte expected"},
        {"byte := 30", decl, "  b := 30;\r\n", ""},
        {"integer := word", decl, "  i := w;\r\n", "Type MissMatch! integer expected"},
        {"integer := 1000", decl, "  i := 1000;\r\n", ""},
        {"pointer := NIL", decl, "  p := NIL;\r\n", ""},
        {"pointer := @b", decl, "  p := @b;\r\n", ""},
        {"pointer := 5", decl, "  p := 5;\r\n", "Type MissMatch! "},
        {"enumeration := member", decl, "  c := Green;\r\n", ""},
        {"constant as destination", decl, "  Limit := 3;\r\n", "var expected"},
        {"function as a statement", decl, "  F;\r\n",
         "Assignment(x:= func) or (func^:= x) expected"},
        {"function argument to a function without parameter", decl, "  b := F(1);\r\n",
         "function without arguments"},
        {"argument to a procedure without parameter", decl, "  Q(1);\r\n",
         "procedure must have arguments"},
        {"argument of the wrong type", decl, "  b := G(w);\r\n", "Type MissMatch! byte expected"},
        {"undeclared destination", decl, "  nothing := 1;\r\n", "Undefined Identifier NOTHING"},
    });
    // clang-format on
}

// Common typing mistakes: the first message names what was found and what was expected, and
// the parse goes on after it (the last statement of each case has an error of its own, which
// must still be found). The missing ";" keeps its two lines, the second ending the run.
TEST(ParseStatements, TypingMistakesGiveOneMessageEach)
{
    // The errors are compared as a whole list, so an additional, missing or reordered message
    // fails the case. Positions count from 1. A type mismatch is placed behind the expression: in
    // "  j := w;" the w is in column 8 and the expected column is 9, the semicolon. An unexpected
    // token is placed at its own start, such as column 5 for the "=" in "  i = 1;".
    struct Case {
        const char *title;
        const char *body;
        std::vector<std::string> errors; // each from its "(line,column)" on
    };
    // clang-format off
    const Case cases[] = {
        {"missing semicolon", "  i := 1\r\n  j := 2;\r\n",
         {"(8,3) : Error: ';' expected", "(8,3) : Error: ??"}},
        {"= for :=", "  i = 1;\r\n  IF i = 1 THEN\r\n  j := w;\r\n  ENDIF;\r\n",
         {"(7,5) : Error: ':=' expected but '=' found",
          "(9,9) : Error: Type MissMatch! byte expected"}},
        {"a word after a variable", "  i j;\r\n  j := w;\r\n",
         {"(7,5) : Error: ':=' expected but J found",
          "(8,9) : Error: Type MissMatch! byte expected"}},
        {"a number after a variable", "  i 1;\r\n  j := w;\r\n",
         {"(7,5) : Error: ':=' expected but 1 found",
          "(8,9) : Error: Type MissMatch! byte expected"}},
        {"undeclared name", "  a = 1;\r\n  j := w;\r\n",
         {"(7,3) : Error: Undefined Identifier A",
          "(8,9) : Error: Type MissMatch! byte expected"}},
        {"IF with a Pascal block",
         "  IF i = 1 THEN BEGIN\r\n    j := 2;\r\n  END;\r\n  j := w;\r\n",
         {"(7,17) : Error: statement expected but BEGIN found",
          "(10,9) : Error: Type MissMatch! byte expected"}},
        {"IF and ELSE with Pascal blocks",
         "  IF i = 1 THEN BEGIN\r\n    j := 2;\r\n  END\r\n  ELSE BEGIN\r\n    j := 3;\r\n"
         "  END;\r\n  j := w;\r\n",
         {"(7,17) : Error: statement expected but BEGIN found",
          "(10,8) : Error: statement expected but BEGIN found",
          "(13,9) : Error: Type MissMatch! byte expected"}},
        {"ELSIF after a Pascal block",
         "  IF i = 1 THEN BEGIN\r\n    j := 2;\r\n  END ELSIF i = 2 THEN\r\n    j := 3;\r\n"
         "  ENDIF;\r\n  j := w;\r\n",
         {"(7,17) : Error: statement expected but BEGIN found",
          "(12,9) : Error: Type MissMatch! byte expected"}},
        {"WHILE with a Pascal block",
         "  WHILE i < 3 DO BEGIN\r\n    INC(i);\r\n  END;\r\n  j := w;\r\n",
         {"(7,18) : Error: statement expected but BEGIN found",
          "(10,9) : Error: Type MissMatch! byte expected"}},
        {"FOR with a Pascal block",
         "  FOR i := 1 TO 3 DO BEGIN\r\n    INC(j);\r\n  END;\r\n  j := w;\r\n",
         {"(7,22) : Error: statement expected but BEGIN found",
          "(10,9) : Error: Type MissMatch! byte expected"}},
        {"CASE branch with a Pascal block",
         "  CASE i OF\r\n    1: BEGIN j := 1; END; |\r\n    2: j := 2; |\r\n  ENDCASE;\r\n"
         "  j := w;\r\n",
         {"(8,8) : Error: statement expected but BEGIN found",
          "(11,9) : Error: Type MissMatch! byte expected"}},
        {"REPEAT with a Pascal block",
         "  REPEAT BEGIN\r\n    INC(i);\r\n  END UNTIL i = 3;\r\n  j := w;\r\n",
         {"(7,10) : Error: statement expected but BEGIN found",
          "(10,9) : Error: Type MissMatch! byte expected"}},
        {"a Pascal block in the main block",
         "  BEGIN\r\n    i := 1;\r\n  END;\r\n  j := w;\r\n",
         {"(7,3) : Error: statement expected but BEGIN found",
          "(10,9) : Error: Type MissMatch! byte expected"}},
        {"END for ENDIF without BEGIN", "  IF i = 1 THEN\r\n    j := 2;\r\n  END;\r\n",
         {"(9,6) : Error: 'ENDIF' expected"}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        const CompileResult r =
            compileSource(program({c.title, "VAR i, j: byte; w: word;\r\n", c.body, ""}));
        EXPECT_EQ(positionedErrors(r), c.errors);
        EXPECT_EQ(r.exitCode, 1);
    }
}

// A Pascal block inside a routine: its END closes the block, the routine's own END the body.
TEST(ParseStatements, PascalBlockInARoutineLeavesTheRoutineWhole)
{
    const CompileResult r = compileSource(
        program({"routine",
                 "VAR i, j: byte;\r\nPROCEDURE P;\r\nBEGIN\r\n  IF i = 1 THEN BEGIN\r\n"
                 "    j := 2;\r\n  END;\r\n  j := 3;\r\nEND;\r\n",
                 "  P;\r\n", ""}));
    EXPECT_EQ(positionedErrors(r),
              std::vector<std::string>{"(8,17) : Error: statement expected but BEGIN found"});
}

// The A/D channels are read by the system tick: without it GETADC returns 0 forever, so its
// first use (and only that) warns with what to import.
TEST(ParseStatements, GetAdcWithoutTheTickWarns)
{
    // Builds its own source because program() has no place for imports and names another device.
    // The two GETADC calls are on consecutive lines, so a warning given per use would show up
    // twice.
    const auto compile = [](const std::string &imports, const std::string &defines) {
        return compileSource("PROGRAM Test;\r\nDEVICE = 16C74;\r\n" + imports +
                             "DEFINE PROCCLOCK = 4000000;\r\n" + defines +
                             "IMPLEMENTATION\r\nVAR v: byte;\r\nBEGIN\r\n"
                             "  v := GETADC(1);\r\n  v := GETADC(2) + v;\r\nEND Test.\r\n");
    };
    const CompileResult without = compile("IMPORT ADCPORT;\r\n", "ADCPORT = 2;\r\n");
    EXPECT_EQ(without.exitCode, 0); // a warning
    // An ASSERT, since errors[0] is read next and must exist. The size of 1 also proves that the
    // second GETADC call stays silent.
    ASSERT_EQ(without.errors.size(), 1u) << allErrors(without);
    EXPECT_TRUE(without.errors[0].ends_with(
        "prog.pas (9,8) : Warning: GETADC reads 0 without the system tick: IMPORT SYSTICK"))
        << without.errors[0];
    // The same program with SYSTICK imported and set must give no output, so the warning depends
    // on the missing import and not on GETADC itself.
    const CompileResult with =
        compile("IMPORT ADCPORT, SYSTICK;\r\n", "ADCPORT = 2;\r\nSYSTICK = 10;\r\n");
    EXPECT_EQ(with.exitCode, 0);
    EXPECT_EQ(allErrors(with), "");
}

TEST(ParseStatements, InterruptIsNeverUnused)
{
    // The procedure Unused is the control: its name must be reported. Without it, a compiler that
    // gave no warnings about unused routines would pass the INTERRUPT check as well.
    const CompileResult r = compileSource(
        "PROGRAM Test;\r\nDEVICE = 16C84;\r\nDEFINE PROCCLOCK = 4000000;\r\nIMPLEMENTATION\r\n"
        "{$W+}\r\nPROCEDURE INTERRUPT;\r\nBEGIN\r\nEND;\r\nPROCEDURE Unused;\r\nBEGIN\r\nEND;\r\n"
        "BEGIN\r\nEND Test.\r\n");
    const std::string errors = allErrors(r);
    EXPECT_EQ(errors.find("INTERRUPT"), std::string::npos) << errors;
    EXPECT_NE(errors.find("UNUSED"), std::string::npos) << errors;
}

namespace {

// Gives the first assembler line that states the used program memory, or an empty string when
// there is none. Callers have to check for empty before comparing two results.
std::string usedMemoryLine(const CompileResult &r)
{
    for (const std::string &line : r.asmLines()) {
        if (line.find("; used program memory") != std::string::npos)
            return line;
    }
    return {};
}

} // namespace

// An ASM block: leading blanks dropped (a TAB kept), empty lines dropped, comment and label
// lines written as they stand, ENDASM as a comment; an instruction whose comment holds ":"
// is still an instruction and counts as a program word.
TEST(ParseStatements, AsmBlockLines)
{
    // One line for each rule: an indented instruction, a label, an instruction behind a TAB, an
    // empty line, a remark, and an instruction with ':' as its operand.
    const MessageCase block{"asm", "",
                            "  ASM;\r\n    MOVLW 3\r\n  LOOP1:\r\n\tNOP\r\n\r\n    ; a remark\r\n"
                            "    MOVLW ':'\r\n  ENDASM;\r\n",
                            ""};
    const CompileResult r = compileSource(program(block));
    ASSERT_EQ(r.exitCode, 0) << allErrors(r);
    const std::vector<std::string> lines = r.asmLines();
    const std::vector<std::string> expected = {
        "            ; ASM",    "            MOVLW 3",    "            LOOP1:",
        "            \tNOP",    "            ; a remark", "            MOVLW ':'",
        "            ; ENDASM",
    };
    // The block is found by its opening comment line, so the code generated before it may change
    // without touching this test.
    auto start = std::find(lines.begin(), lines.end(), expected.front());
    ASSERT_NE(start, lines.end());
    // Must come before the copy below: start plus the number of expected lines would otherwise run
    // past the end of the listing. Comparing a contiguous stretch also shows that the empty line
    // left nothing behind between NOP and the remark.
    ASSERT_GE(lines.end() - start, static_cast<long>(expected.size()));
    EXPECT_EQ(std::vector<std::string>(start, start + static_cast<long>(expected.size())),
              expected);

    // The two programs differ only in the remark after the instruction. If its ":" made the line
    // count as a label, the second program would have one word less and its memory line would
    // differ from the first.
    const MessageCase plain{"plain", "", "  ASM;\r\n    MOVWF 018h\r\n  ENDASM;\r\n", ""};
    const MessageCase remark{"remark", "",
                             "  ASM;\r\n    MOVWF 018h ; note: the count\r\n  ENDASM;\r\n", ""};
    const std::string plainUsed = usedMemoryLine(compileSource(program(plain)));
    // Two empty strings would compare equal, so the memory line must be known to exist before the
    // comparison means anything.
    ASSERT_FALSE(plainUsed.empty());
    EXPECT_EQ(usedMemoryLine(compileSource(program(remark))), plainUsed);
}
