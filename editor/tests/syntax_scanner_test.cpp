// Comment and string spans across paragraphs, restyling that stops at an unchanged end
// state, and the runs the painter makes of spans and keywords.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "editor/model/dictionary.h"
#include "editor/model/syntax_painter.h"
#include "editor/model/syntax_scanner.h"
#include "editor/tests/para_list_checks.h"

namespace editor::test {
namespace {

// Writes a small keyword file to a temporary directory, loads it into a TDictionary, and checks
// what TSyntaxScanner and PaintSyntax make of short texts. The scanner stores its spans in the
// paragraph nodes of a TParaList, where spansOf reads them back for comparison with tables worked
// out by hand. PaintSyntax takes the spans from the node but looks keywords up in the dictionary
// itself. A text therefore has to be scanned before its comments and strings can be painted, and
// restyled after an edit. The three colours differ, so a result shows which rule produced it.
constexpr std::uint32_t cmt = 0x00FF00;
constexpr std::uint32_t str = 0x0000FF;
constexpr std::uint32_t kw = 0x800000;

// Positions count from 0 and the end is exclusive: in s := 'it''s'; the first string takes
// characters 5 to 8 and is written {5, 9}. The colour is reduced to comment or not, so strings and
// digit runs both come out false.
struct Span {
    int start;
    int end;
    bool comment;
    friend bool operator==(const Span &, const Span &) = default;
};
using ParaSpans = std::vector<std::vector<Span>>;

ParaSpans spansOf(const TParaList &list)
{
    ParaSpans result;
    for (int p = 1; p <= list.ParaCount(); ++p) {
        const TParaNode &node = *list.GetPara(p);
        std::vector<Span> spans;
        // LastSpan is an index, not a count: it is -1 for a paragraph without spans, and the loop
        // then adds nothing.
        for (int s = 0; s <= node.LastSpan; ++s)
            spans.push_back(
                {node.Spans[s].SpanStart, node.Spans[s].SpanEnd, node.Spans[s].SpanColor == cmt});
        result.push_back(spans);
    }
    return result;
}

class SyntaxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // directory, which TearDown deletes whole.
        m_dir =
            std::filesystem::temp_directory_path() / ("edcmd_syntax_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        // The tests scan with ".PAS", the extension inside this name; AnotherExtensionGetsNoSpans
        // asks for ".INC" and gets nothing.
        const std::string name = (m_dir / "Demo.PAS.lng").string();
        std::ofstream out(name, std::ios::binary);
        const std::int32_t bold = MakeKeywordValue(kw, TextStyle::Bold, false);
        // "in" is listed on purpose: it also occurs inside "begin" and inside the string and
        // comment of the painting cases, where it must not be taken for a keyword.
        out << "begin | " << bold << "\r\nend | " << bold << "\r\nin | " << bold << "\r\nvar | "
            << bold << "\r\n";
        // The stream has to be closed before loading, or the lines may still sit in its buffer and
        // the dictionary would read an incomplete file.
        out.close();
        m_dictionary.LoadLanguage(name);
        m_scanner.SetCmtColor(cmt);
        m_scanner.SetStringColor(str);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::filesystem::path m_dir;
    TDictionary m_dictionary;
    TSyntaxScanner m_scanner;
};

// Stands in the tables for the end of a span that runs on to the end of its paragraph, as in an
// unclosed comment.
constexpr int E = spanToEnd;

TEST_F(SyntaxTest, SpansOfCommentsAndStrings)
{
    struct Case {
        const char *name;
        std::vector<std::string> text;
        CommentPair pair1, pair2;
        ParaSpans spans;
    };
    const CommentPair none;
    // clang-format off
    const Case cases[] = {
        {"doubled apostrophe", {"s := 'it''s';"}, none, none,
         {{{5, 9, false}, {9, 12, false}}}},
        {"double quote ends at apostrophe", {"x \"abc' y"}, none, none, {{{2, 7, false}}}},
        {"brace pair", {"a {note} b"}, {'{', '}'}, none, {{{2, 8, true}}}},
        {"line comment", {"x := 1; // rest", "next"}, none, none, {{{8, E, true}}, {}}},
        {"(* over three lines", {"a (* one", "two", "three *) b"}, none, none,
         {{{2, E, true}}, {{0, E, true}}, {{0, 8, true}}}},
        {"nested comments close at the outer", {"(* (* *) *) x"}, none, none,
         {{{0, 11, true}}}},
        {"/* */ nests too", {"/* /* */ x */ y"}, none, none, {{{0, 13, true}}}},
        {"digit run pair", {"a $0A b $x"}, none, {'$', digitRunClose}, {{{2, 4, false}}}},
        {"empty paragraph inside a comment", {"{ a", "", "b }"}, {'{', '}'}, none,
         {{{0, E, true}}, {}, {{0, 3, true}}}},
        {"unused pair 20/20 is text", {"\x14 x"}, {20, 20}, none, {{}}},
        {"second pair is tried first", {"#1 x"}, {'#', '!'}, {'#', digitRunClose},
         {{{0, 2, false}}}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TParaList list;
        load(list, c.text);
        // The scanner is shared by all rows, so both pairs are set each time, even to none;
        // otherwise a pair from an earlier row would still apply.
        m_scanner.SetCommentPair1(c.pair1.open, c.pair1.close);
        m_scanner.SetCommentPair2(c.pair2.open, c.pair2.close);
        m_scanner.ScanSpans(list, m_dictionary, ".PAS");
        EXPECT_EQ(spansOf(list), c.spans);
    }
}

// Each "'a' " is four characters long, so span number i starts at 4 * i. The last one kept has
// index 30 and starts at 120; the nine strings behind it get no span.
TEST_F(SyntaxTest, AParagraphKeepsItsFirst31Spans)
{
    std::string line;
    for (int i = 0; i < 40; ++i)
        line += "'a' ";
    TParaList list;
    load(list, {line});
    m_scanner.ScanSpans(list, m_dictionary, ".PAS");
    EXPECT_EQ(list.GetPara(1)->LastSpan, 30);
    EXPECT_EQ(list.GetPara(1)->Spans[30].SpanStart, 120);
}

TEST_F(SyntaxTest, AnotherExtensionGetsNoSpans)
{
    TParaList list;
    load(list, {"'x'"});
    // A first paragraph of 0 says that no paragraph was scanned, since paragraphs count from 1.
    EXPECT_EQ(m_scanner.ScanSpans(list, m_dictionary, ".INC").first, 0);
    EXPECT_EQ(list.GetPara(1)->LastSpan, -1);
}

TEST_F(SyntaxTest, RestyleStopsWhereTheEndStateComesOutUnchanged)
{
    TParaList list;
    load(list, {"a", "b", "c", "d", "e"});
    m_scanner.ScanSpans(list, m_dictionary, ".PAS");

    // Typing inside paragraph 2 without opening anything: only paragraph 2 is rescanned.
    ASSERT_EQ(list.InsertText(nullptr, 2, "x", 1), EditError::None);
    ScannedRange range = m_scanner.Restyle(list, m_dictionary, ".PAS", 2, 2);
    EXPECT_EQ(range.first, 2);
    EXPECT_EQ(range.last, 2);

    // Opening a comment in paragraph 2 colours the rest of the text.
    ASSERT_EQ(list.InsertText(nullptr, 2, "(*", 1), EditError::None);
    range = m_scanner.Restyle(list, m_dictionary, ".PAS", 2, 2);
    EXPECT_EQ(range.last, 5);
    // Index 4 is paragraph 5: "e" lies wholly inside the comment opened three paragraphs earlier.
    EXPECT_EQ(spansOf(list)[4], (std::vector<Span>{{0, E, true}}));

    // Closing it in paragraph 3 changes the end state of every paragraph behind it.
    ASSERT_EQ(list.InsertText(nullptr, 3, "*)", 2), EditError::None);
    range = m_scanner.Restyle(list, m_dictionary, ".PAS", 3, 3);
    EXPECT_EQ(range.first, 3);
    EXPECT_EQ(range.last, 5);
    // A full scan of the same text serves as the reference: stopping early must not leave spans
    // that differ from it.
    TParaList fresh;
    load(fresh, paragraphs(list));
    m_scanner.ScanSpans(fresh, m_dictionary, ".PAS");
    EXPECT_EQ(spansOf(list)[3], spansOf(fresh)[3]);
    EXPECT_EQ(spansOf(list)[2], spansOf(fresh)[2]);

    // A new paragraph has never been scanned, so restyling goes on behind it to the first
    // paragraph whose end state is as before.
    int indent = 0;
    // Splitting "a" behind its only character puts an empty paragraph 2 in, so "(*xb" moves to
    // paragraph 3 and "c*)" to paragraph 4.
    ASSERT_EQ(list.SplitPara(nullptr, 1, false, indent, 8, 2), EditError::None);
    range = m_scanner.Restyle(list, m_dictionary, ".PAS", 1, 2);
    EXPECT_EQ(range.last, 3);
    // Paragraph 4 was not rescanned, yet it still has its span {0, 3}: spans move along with their
    // paragraph when others are inserted before it.
    EXPECT_EQ(spansOf(list), (ParaSpans{{}, {}, {{0, E, true}}, {{0, 3, true}}, {}, {}}));
}

TEST_F(SyntaxTest, PaintRunsOfSpansAndKeywords)
{
    struct Case {
        const char *name;
        std::string line;
        int hScroll;
        int cols;
        bool errorLine;
        // Run columns count from the left edge of the view, not of the line: with hScroll 3,
        // "begin x" yields "in x" at column 0. That visible rest starts with the keyword "in" and
        // still has to be plain, so the lookup must not take a cut word for a whole one.
        std::vector<PaintRun> runs;
    };
    const std::uint32_t text = 0x111111;
    const std::uint32_t error = 0x2222FF;
    // clang-format off
    const Case cases[] = {
        {"keyword then a plain word", "begin xx", 0, 80, false,
         {{0, "begin", kw, TextStyle::Bold}, {5, " xx", text, TextStyle::Plain}}},
        {"string and comment", "x:='in' (*in*)", 0, 80, false,
         {{0, "x:=", text, TextStyle::Plain},
          {3, "'in'", str, TextStyle::Plain},
          {7, " ", text, TextStyle::Plain},
          {8, "(*in*)", cmt, TextStyle::Italic}}},
        {"keyword scrolled half out is plain", "begin x", 3, 80, false,
         {{0, "in x", text, TextStyle::Plain}}},
        {"keyword cut at the right edge is plain", "x begin", 0, 4, false,
         {{0, "x be", text, TextStyle::Plain}}},
        {"error line: no spans, keyword style only", "'s' end", 0, 80, true,
         {{0, "'s' ", error, TextStyle::Plain}, {4, "end", error, TextStyle::Bold}}},
        {"tab expanded, keyword after it", "\tvar", 0, 80, false,
         {{0, "        ", text, TextStyle::Plain}, {8, "var", kw, TextStyle::Bold}}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TParaList list;
        load(list, {c.line});
        m_scanner.ScanSpans(list, m_dictionary, ".PAS");
        SyntaxPaintInput input;
        input.para = list.GetPara(1);
        input.hScroll = c.hScroll;
        input.visibleCols = c.cols;
        input.errorLine = c.errorLine;
        input.textColor = text;
        input.errorColor = error;
        input.dictionary = &m_dictionary;
        input.fileExtension = ".PAS";
        // The 1000 columns asked for reach beyond every view here, so it is visibleCols that cuts:
        // with 4 columns "x begin" ends as "x be".
        EXPECT_EQ(PaintSyntax(input, 0, 1000), c.runs);
    }
}

// "begin" covers columns 2 to 6, and the request for 4 up to but not including 6 returns its
// letters "gi" in keyword style. No scan is needed because the line has no comment or string.
TEST_F(SyntaxTest, PaintClipsToTheAskedColumns)
{
    TParaList list;
    load(list, {"a begin b"});
    SyntaxPaintInput input;
    input.para = list.GetPara(1);
    input.visibleCols = 80;
    input.dictionary = &m_dictionary;
    input.fileExtension = ".PAS";
    // The word is looked up whole although only part of it is asked for (a selection edge).
    EXPECT_EQ(PaintSyntax(input, 4, 6), (std::vector<PaintRun>{{4, "gi", kw, TextStyle::Bold}}));
}

} // namespace
} // namespace editor::test
