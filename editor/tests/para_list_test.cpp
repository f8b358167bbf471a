// Paragraph list: limits, Enter, join, paste, marks, display lines, views and the
// modified flag, each as a table of small texts.
#include <gtest/gtest.h>

#include <functional>

#include "editor/tests/para_list_checks.h"

namespace editor::test {
namespace {

using Texts = std::vector<std::string>;

TEST(ParaList, NewListHoldsOneEmptyParagraph)
{
    TParaList list;
    EXPECT_EQ(list.ParaCount(), 1);
    EXPECT_EQ(list.LineCount(), 1);
    EXPECT_EQ(list.CharCount(), 0);
    load(list, {"alpha", "beta", "gamma"});
    // The end of each paragraph but the last counts as two bytes, so three paragraphs of 14
    // characters make 18.
    EXPECT_EQ(list.CharCount(), 5 + 4 + 5 + 2 * 2);
    // Position 6 is the place behind the last character of "gamma", so the range takes in the
    // whole text. One empty paragraph remains, since the list does not go down to none.
    ASSERT_EQ(list.DeleteRange(nullptr, 1, 1, 3, 6), EditError::None);
    EXPECT_EQ(paragraphs(list), Texts{""});
    EXPECT_EQ(list.CharCount(), 0);
    EXPECT_EQ(list.LineCount(), 1);
}

TEST(ParaList, AppendLineAddsBeforeTheLastParagraph)
{
    TParaList list;
    // The flag asks for trailing blanks and tabs to be cut. The second call passes false and keeps
    // its blank.
    list.AppendLine("one  \t", true);
    list.AppendLine("two ", false);
    EXPECT_EQ(paragraphs(list), (Texts{"one", "two ", ""}));
    EXPECT_EQ(list.CharCount(), 3 + 2 + 4 + 2);
    // Appending is the way a text is loaded, not an edit: it neither sets the modified flag nor
    // leaves an undo record.
    EXPECT_FALSE(list.Modified());
    EXPECT_EQ(list.UndoBuffer().UndoCount(), 0);
}

TEST(ParaList, InsertBeyondTheEndPadsAndUndoesAsOne)
{
    TParaList list;
    load(list, {"abc"});
    // The text ends at position 4, so six blanks fill positions 4 to 9 before the 'x' lands on 10.
    // Padding and insertion must form one undo step.
    ASSERT_EQ(list.InsertText(nullptr, 1, "x", 10), EditError::None);
    EXPECT_EQ(paragraphs(list), Texts{"abc      x"});
    int para = 0, pos = 0;
    ASSERT_TRUE(list.Undo(nullptr, para, pos));
    EXPECT_EQ(paragraphs(list), Texts{"abc"});
    EXPECT_EQ(para, 1);
    // The place given back is where the padding began, not the requested position 10, which no
    // longer exists in the text.
    EXPECT_EQ(pos, 4);
    EXPECT_FALSE(list.Undo(nullptr, para, pos));
}

// One edit that a limit must refuse. The limits are already in place when edit runs, and it
// returns the list's answer so that the test can compare it.
struct LimitCase {
    const char *name;
    Texts text;
    std::int32_t paraLengthLimit;
    std::int32_t paraLimit;
    std::int64_t bytesToSpare; // ByteLimit = CharCount + this (negative: no byte limit)
    std::function<EditError(TParaList &)> edit;
    EditError expected;
};

// clang-format off
const LimitCase limitCases[] = {
    {"a paragraph at the length limit takes no character", {"abcde"}, 5, noLimit, -1,
     [](TParaList &l) { return l.InsertText(nullptr, 1, "x", 6); }, EditError::ParagraphTooLong},
    {"padding counts for the length limit", {"abc"}, 10, noLimit, -1,
     [](TParaList &l) { return l.InsertText(nullptr, 1, "x", 20); }, EditError::ParagraphTooLong},
    {"a join beyond the length limit", {"abc", "def"}, 5, noLimit, -1,
     [](TParaList &l) { return l.JoinParas(nullptr, 1, 4); }, EditError::JoinTooLong},
    {"a join beyond the byte limit", {"a", "b"}, 100, noLimit, 5,
     [](TParaList &l) { return l.JoinParas(nullptr, 1, 10); }, EditError::JoinTooLong},
    {"a range delete whose join is too long", {"abcd", "xx", "efgh"}, 6, noLimit, -1,
     [](TParaList &l) { return l.DeleteRange(nullptr, 1, 5, 3, 1); }, EditError::JoinTooLong},
    {"Enter beyond the paragraph limit", {"ab", "c"}, 100, 2, -1,
     [](TParaList &l) { int indent = 0; return l.SplitPara(nullptr, 1, true, indent, 8, 2); },
     EditError::TooManyParagraphs},
    {"an empty last paragraph allows one more", {"a", ""}, 100, 2, -1,
     [](TParaList &l) {
         // The empty last paragraph is not counted, so the limit of 2 admits the "x" and gives
         // three paragraphs. The "y" would make three counted ones and is refused. Should the "x"
         // be refused by mistake, the error would look right, but the text check would miss the
         // "x".
         const EditError first = l.InsertParaBefore(nullptr, 1, "x");
         return first != EditError::None ? first : l.InsertParaBefore(nullptr, 1, "y");
     },
     EditError::TooManyParagraphs},
    {"an insertion beyond the byte limit", {"abc"}, 100, noLimit, 2,
     [](TParaList &l) { return l.InsertText(nullptr, 1, "xyz", 2); }, EditError::TextTooLarge},
    {"a new paragraph longer than the limit", {"abc"}, 4, noLimit, -1,
     [](TParaList &l) { return l.InsertParaBefore(nullptr, 1, "12345"); },
     EditError::ParagraphTooLong},
    {"an indent that makes the new paragraph too long", {"abcde"}, 5, noLimit, -1,
     [](TParaList &l) { int indent = 4; return l.SplitPara(nullptr, 1, false, indent, 0, 3); },
     EditError::ParagraphTooLong},
    {"a replacement that grows too long", {"abcd"}, 5, noLimit, -1,
     [](TParaList &l) { return l.ReplaceText(nullptr, 1, "xyz", 1, 2); },
     EditError::ParagraphTooLong},
    {"a paste with one line too long", {"xy"}, 8, noLimit, -1,
     [](TParaList &l) {
         // The first line would fit, but the second has 17 characters against a limit of 8. The
         // text must still be "xy" afterwards, so no part of the paste may stay behind.
         int para = 1, pos = 2;
         return l.InsertBlock(nullptr, para, "ok\nthis line is long\nok", pos);
     },
     EditError::ParagraphTooLong},
    {"a paste beyond the paragraph limit", {"xy"}, 100, 3, -1,
     [](TParaList &l) {
         // Three line ends turn one paragraph into four: "a", "b", "c" and "xy". The last is not
         // empty, so all four count against the limit of 3.
         int para = 1, pos = 1;
         return l.InsertBlock(nullptr, para, "a\nb\nc\n", pos);
     },
     EditError::TooManyParagraphs},
};
// clang-format on

TEST(ParaList, LimitsRefuseTheWholeEdit)
{
    for (const LimitCase &c : limitCases) {
        SCOPED_TRACE(c.name);
        TParaList list;
        load(list, c.text);
        list.SetParaLengthLimit(c.paraLengthLimit);
        list.SetParaLimit(c.paraLimit);
        // The byte limit depends on the loaded size, so it is set after load. For the join of "a"
        // and "b" the size is 1 + 2 + 1 = 4 and the limit 9. Joining at position 10 saves the line
        // end but pads with 8 blanks, giving 10 bytes, one too many.
        if (c.bytesToSpare >= 0)
            list.SetByteLimit(static_cast<std::int32_t>(list.CharCount() + c.bytesToSpare));
        const int undoRecords = list.UndoBuffer().UndoCount();
        Texts before = paragraphs(list);
        if (c.expected == EditError::TooManyParagraphs && c.text.back().empty())
            before.insert(before.begin(), "x"); // the first insertion is allowed
        EXPECT_EQ(c.edit(list), c.expected);
        EXPECT_EQ(paragraphs(list), before);
        // The case with an empty last paragraph has one accepted insertion, which rightly leaves
        // an undo record, so the count is not compared there.
        if (!c.text.back().empty()) {
            EXPECT_EQ(list.UndoBuffer().UndoCount(), undoRecords);
        }
    }
}

// An edit that must succeed, with the text before and after it. The same row also serves the undo
// check, which has to lead back to text.
struct EditCase {
    const char *name;
    Texts text;
    std::function<EditError(TParaList &)> edit;
    Texts expected;
};

// clang-format off
const EditCase editCases[] = {
    {"Enter at column 1 inserts an empty paragraph above", {"abc"},
     [](TParaList &l) { int indent = 4; return l.SplitPara(nullptr, 1, true, indent, 8, 1); },
     {"", "abc"}},
    {"Enter after blanks with trim removes them", {"x   "},
     [](TParaList &l) { int indent = 0; return l.SplitPara(nullptr, 1, true, indent, 8, 5); },
     {"x", ""}},
    {"Enter before a word with trim", {"x   y"},
     [](TParaList &l) { int indent = 0; return l.SplitPara(nullptr, 1, true, indent, 8, 5); },
     {"x", "y"}},
    {"Enter without trim keeps the blanks", {"x   y"},
     [](TParaList &l) { int indent = 0; return l.SplitPara(nullptr, 1, false, indent, 8, 5); },
     {"x   ", "y"}},
    {"an indent of 12 with tabs of 8", {"abc"},
     [](TParaList &l) {
         // An indent of 12 columns with tabs of 8 is one tab and four blanks, and SplitPara writes
         // the number of characters, 5, back into indent. A wrong number is reported as an error
         // of another kind, as the test expects None.
         int indent = 12;
         const EditError error = l.SplitPara(nullptr, 1, true, indent, 8, 4);
         return indent == 5 ? error : EditError::OutOfMemory;
     },
     {"abc", "\t    "}},
    {"an indent in blanks only", {"abcd"},
     [](TParaList &l) { int indent = 3; return l.SplitPara(nullptr, 1, true, indent, 0, 3); },
     {"ab", "   cd"}},
    {"a join appends the next paragraph", {"abc", "def", "g"},
     [](TParaList &l) { return l.JoinParas(nullptr, 1, 4); }, {"abcdef", "g"}},
    {"a join beyond the end pads with blanks", {"abc", "def"},
     [](TParaList &l) { return l.JoinParas(nullptr, 1, 6); }, {"abc  def"}},
    {"a join at position 1 keeps the first paragraph's text", {"abc", "def"},
     [](TParaList &l) { return l.JoinParas(nullptr, 1, 1); }, {"abcdef"}},
    {"joining an empty paragraph removes it", {"", "def"},
     [](TParaList &l) { return l.JoinParas(nullptr, 1, 1); }, {"def"}},
    {"joining the last paragraph does nothing", {"abc"},
     [](TParaList &l) { return l.JoinParas(nullptr, 1, 4); }, {"abc"}},
    {"a range delete across paragraphs", {"abcd", "xx", "efgh"},
     [](TParaList &l) { return l.DeleteRange(nullptr, 1, 3, 3, 2); }, {"abfgh"}},
    {"a range delete of whole paragraphs", {"a", "b", "c"},
     [](TParaList &l) { return l.DeleteRange(nullptr, 1, 1, 3, 1); }, {"c"}},
    {"a range delete given backwards", {"abcd", "efgh"},
     [](TParaList &l) { return l.DeleteRange(nullptr, 2, 2, 1, 4); }, {"abcfgh"}},
    {"deleting the only paragraph empties it", {"abc"},
     [](TParaList &l) { return l.DeletePara(nullptr, 1); }, {""}},
    {"a shorter replacement", {"abcdef"},
     [](TParaList &l) { return l.ReplaceText(nullptr, 1, "x", 3, 2); }, {"axef"}},
    {"a replacement past the end overwrites what is there", {"ab"},
     [](TParaList &l) { return l.ReplaceText(nullptr, 1, "xyz", 3, 2); }, {"axyz"}},
};
// clang-format on

TEST(ParaList, EditsGiveTheirText)
{
    for (const EditCase &c : editCases) {
        SCOPED_TRACE(c.name);
        TParaList list;
        load(list, c.text);
        EXPECT_EQ(c.edit(list), EditError::None);
        EXPECT_EQ(paragraphs(list), c.expected);
        ASSERT_NO_FATAL_FAILURE(expectConsistent(list));
        int para = 0, pos = 0;
        // Undoes until nothing is left instead of once, so a row whose edit changes nothing, such
        // as joining the last paragraph, passes through the same check.
        while (list.Undo(nullptr, para, pos)) {
        }
        EXPECT_EQ(paragraphs(list), c.text) << "undo";
    }
}

// The place is both input and output: InsertBlock starts at para, pos and leaves there the place
// behind the pasted text. Pasting "a\nb\nc" at 1,2 of "xy" gives "xa", "b", "cy" and ends at 3,2,
// between 'c' and 'y'.
struct PasteCase {
    Texts text;
    int para;
    int pos;
    const char *paste;
    Texts expected;
    int endPara;
    int endPos;
};

// clang-format off
const PasteCase pasteCases[] = {
    {{"xy"}, 1, 1, "a\r\nb", {"a", "bxy"}, 2, 2},
    {{"xy"}, 1, 2, "a\nb\nc", {"xa", "b", "cy"}, 3, 2},
    {{"xy"}, 1, 1, "a\rb", {"a\rbxy"}, 1, 4},  // a lone CR stays in the text
    {{"xy"}, 1, 3, "\n", {"xy", ""}, 2, 1},
    {{"x  "}, 1, 4, "a  \nb", {"x  a", "b"}, 2, 2},  // the split trims the pasted line
    {{"xy"}, 1, 5, "a\nb", {"xy  a", "b"}, 2, 2},   // beyond the end: padded first
};
// clang-format on

TEST(ParaList, PasteSplitsAtLineEnds)
{
    for (const PasteCase &c : pasteCases) {
        SCOPED_TRACE(c.paste);
        TParaList list;
        load(list, c.text);
        // Copies, since InsertBlock and Undo both write to them and the table is constant.
        int para = c.para, pos = c.pos;
        ASSERT_EQ(list.InsertBlock(nullptr, para, c.paste, pos), EditError::None);
        EXPECT_EQ(paragraphs(list), c.expected);
        EXPECT_EQ(para, c.endPara);
        EXPECT_EQ(pos, c.endPos);
        // A "\n" adds a paragraph and shifts what follows, so the changed range has to run to the
        // end of the text. The row with a lone CR stays in one paragraph and is left out.
        if (std::string_view(c.paste).find('\n') != std::string_view::npos) {
            EXPECT_EQ(list.LastChangedLine(), toTextEnd);
        }
        ASSERT_TRUE(list.Undo(nullptr, para, pos));
        EXPECT_EQ(paragraphs(list), c.text) << "one undo takes the paste back";
    }
}

// A mark, an edit and the place the mark must have afterwards; an empty place means that the mark
// is cleared. For "split before the mark", position 5 lies behind a split at 3 with an indent of
// 2: 5 - (3 - 1) + 2 = 5, now in paragraph 2.
struct MarkCase {
    const char *name;
    Texts text;
    MarkPlace mark;
    std::function<void(TParaList &)> edit;
    MarkPlace expected;
};

// clang-format off
const MarkCase markCases[] = {
    {"insert before the mark", {"abcdef"}, {1, 5},
     [](TParaList &l) { l.InsertText(nullptr, 1, "xx", 2); }, {1, 7}},
    {"insert at the mark", {"abcdef"}, {1, 3},
     [](TParaList &l) { l.InsertText(nullptr, 1, "xx", 3); }, {1, 5}},
    {"insert after the mark", {"abcdef"}, {1, 2},
     [](TParaList &l) { l.InsertText(nullptr, 1, "xx", 3); }, {1, 2}},
    {"delete around the mark", {"abcdef"}, {1, 3},
     [](TParaList &l) { l.DeleteText(nullptr, 1, true, 3, 2); }, {}},
    {"delete before the mark", {"abcdef"}, {1, 6},
     [](TParaList &l) { l.DeleteText(nullptr, 1, true, 2, 1); }, {1, 4}},
    {"delete the mark's paragraph", {"a", "b"}, {2, 1},
     [](TParaList &l) { l.DeletePara(nullptr, 2); }, {}},
    {"delete an earlier paragraph", {"a", "b", "cde"}, {3, 2},
     [](TParaList &l) { l.DeletePara(nullptr, 1); }, {2, 2}},
    {"split before the mark", {"abcdef"}, {1, 5},
     [](TParaList &l) { int indent = 2; l.SplitPara(nullptr, 1, false, indent, 0, 3); }, {2, 5}},
    {"split before the mark's paragraph", {"ab", "cd"}, {2, 1},
     [](TParaList &l) { int indent = 0; l.SplitPara(nullptr, 1, false, indent, 0, 2); }, {3, 1}},
    {"join into the previous paragraph", {"abc", "def"}, {2, 2},
     [](TParaList &l) { l.JoinParas(nullptr, 1, 4); }, {1, 5}},
    {"a shorter replacement moves what follows", {"abcdef"}, {1, 5},
     [](TParaList &l) { l.ReplaceText(nullptr, 1, "x", 3, 1); }, {1, 3}},
    {"a shorter replacement drops a mark on a vanished character", {"abcdef"}, {1, 2},
     [](TParaList &l) { l.ReplaceText(nullptr, 1, "x", 3, 1); }, {}},
    {"a longer replacement", {"abcdef"}, {1, 5},
     [](TParaList &l) { l.ReplaceText(nullptr, 1, "xyz", 1, 1); }, {1, 7}},
    {"a paste at column 1", {"xy"}, {1, 2},
     [](TParaList &l) { int p = 1, q = 1; l.InsertBlock(nullptr, p, "a\r\nb", q); }, {2, 3}},
};
// clang-format on

TEST(ParaList, MarksFollowTheTextAndComeBackWithUndo)
{
    for (const MarkCase &c : markCases) {
        SCOPED_TRACE(c.name);
        TParaList list;
        load(list, c.text);
        // Bookmarks and error marks follow the same rules, so both are set on one place and share
        // the expected result.
        list.SetBookmark(3, c.mark.para, c.mark.pos);
        list.SetErrorMark(7, c.mark.para, c.mark.pos);
        c.edit(list);
        EXPECT_EQ(list.Bookmark(3), c.expected);
        EXPECT_EQ(list.ErrorMark(7), c.expected);
        int para = 0, pos = 0;
        // A mark the edit cleared has lost its place, so undo cannot work it out from the text
        // alone and has to get it from what was recorded.
        ASSERT_TRUE(list.Undo(nullptr, para, pos));
        EXPECT_EQ(list.Bookmark(3), c.mark) << "after undo";
        ASSERT_TRUE(list.Redo(nullptr, para, pos));
        EXPECT_EQ(list.Bookmark(3), c.expected) << "after redo";
    }
}

TEST(ParaList, AMarkSetAfterAnEditKeepsItsReplayedPlace)
{
    TParaList list;
    load(list, {"abc"});
    list.InsertText(nullptr, 1, "xx", 1);
    // The edit's record cannot know this mark, so undo has to move it like any other: taking out
    // the two characters in front turns position 4 into 2, still on the 'b'.
    list.SetBookmark(1, 1, 4); // on the 'b'
    int para = 0, pos = 0;
    list.Undo(nullptr, para, pos);
    EXPECT_EQ(list.Bookmark(1), (MarkPlace{1, 2}));
    list.SetBookmark(12, 1, 1); // numbers of 10 and more are ignored
    // Reading an ignored number gives an empty place.
    EXPECT_EQ(list.Bookmark(12), MarkPlace{});
}

TEST(ParaList, DisplayLinesFollowTheWrap)
{
    TParaList list(true);
    list.SetWrapColumn(10);
    // At 10 columns the first paragraph breaks into "aaaa bbbb " and "cccc". The blank stays with
    // the first line, so the second starts at offset 10.
    load(list, {"aaaa bbbb cccc", "dd"});
    EXPECT_EQ(list.LineCount(), 3);
    EXPECT_EQ(list.GetLine(2)->text, "cccc");
    EXPECT_EQ(list.LineToPara(2).para, 1);
    // The offset counts the characters in front of the line, from 0, while positions and columns
    // count from 1.
    EXPECT_EQ(list.LineToPara(2).offset, 10);
    EXPECT_EQ(list.LineToPara(3).para, 2);
    EXPECT_EQ(list.ParaPosToLine(1, 12).line, 2);
    EXPECT_EQ(list.ParaPosToLine(1, 12).column, 2);
    EXPECT_EQ(list.ParaPosToLine(9, 1).line, 3); // beyond the last paragraph: the last
    EXPECT_FALSE(list.GetLine(4).has_value());
    // The reverse sum: offset 10 plus column 3 is position 13.
    list.SetBookmarkAtLine(0, 2, 3);
    EXPECT_EQ(list.Bookmark(0), (MarkPlace{1, 13}));
    list.SetWordWrap(false);
    EXPECT_EQ(list.LineCount(), 2);
    EXPECT_EQ(list.LineToPara(2).para, 2);
    EXPECT_EQ(list.LineToPara(2).offset, 0);
}

// A view that keeps a caret the way the editor views do.
class CaretView : public ParaListObserver {
public:
    // Views given the same log write into it in the order they are told, which makes the order
    // between views testable. The log is held by reference and must outlive the view.
    CaretView(std::string name, std::vector<std::string> &log) : m_name(std::move(name)), m_log(log)
    {}
    int para = 1;
    int pos = 1;
    bool rewrapped = false;

    // A caret exactly at the insertion place moves along with the text behind it.
    void AdjustForInsert(int p, int q, int n, bool origin) override
    {
        note("insert", origin);
        if (para == p && pos >= q)
            pos += n;
    }
    // A caret inside the deleted stretch falls back to its start, one behind it moves left by n.
    // Deleting 3 characters at 2 takes a caret from 3 to 2 and from 6 to 3.
    void AdjustForDelete(int p, int q, int n, bool origin) override
    {
        note("delete", origin);
        if (para == p && pos >= q)
            pos = pos >= q + n ? pos - n : q;
    }
    // A caret at or behind the split goes to the new paragraph, less the characters left above and
    // plus the indent. Carets in later paragraphs keep their position and go down one paragraph.
    void AdjustForSplit(int p, int q, int indent, bool origin) override
    {
        note("split", origin);
        if (para > p)
            ++para;
        else if (para == p && pos >= q)
            para = p + 1, pos = pos - (q - 1) + indent;
    }
    // Here q is the position in paragraph p where the next one is attached. When "def" joins "abc"
    // at 4, a caret at 2 of "def" comes to 2 + 4 - 1 = 5.
    void AdjustForJoin(int p, int q, bool origin) override
    {
        note("join", origin);
        if (para == p + 1)
            para = p, pos = pos + q - 1;
        else if (para > p + 1)
            --para;
    }
    // The number of a deleted paragraph passes to the one after it, so a caret there keeps its
    // paragraph number and goes to position 1.
    void AdjustForParaDelete(int p, bool origin) override
    {
        note("para delete", origin);
        if (para == p)
            pos = 1;
        else if (para > p)
            --para;
    }
    void TextRewrapped() override { rewrapped = true; }

private:
    // A star marks the view that was named as the origin of the edit.
    void note(const char *what, bool origin)
    {
        m_log.push_back(m_name + " " + what + (origin ? " *" : ""));
    }
    std::string m_name;
    std::vector<std::string> &m_log;
};

TEST(ParaList, ViewsHearEachChangeStartingAfterTheOneThatMadeIt)
{
    std::vector<std::string> log;
    CaretView a("A", log), b("B", log), c("C", log);
    // Declared after the views, so it is destroyed before them and does not outlive the views
    // attached to it.
    TParaList list;
    load(list, {"abcdef", "ghi"});
    list.AttachView(&a);
    list.AttachView(&b);
    list.AttachView(&c);
    a.pos = 4;
    // The round starts behind the origin, wraps past the end and finishes with the origin: for B
    // among A, B, C that is C, A, B.
    list.InsertText(&b, 1, "x", 2);
    EXPECT_EQ(log, (std::vector<std::string>{"C insert", "A insert", "B insert *"}));
    EXPECT_EQ(a.pos, 5) << "a later caret in the same paragraph moves by exactly one";

    log.clear();
    int indent = 0;
    list.SplitPara(&a, 1, true, indent, 8, 3); // one notice for the whole split
    EXPECT_EQ(log, (std::vector<std::string>{"B split", "C split", "A split *"}));
    EXPECT_EQ(a.para, 2);
    // The caret stood at 5 after the insertion; a split at 3 without indent leaves 5 - (3 - 1) =
    // 3.
    EXPECT_EQ(a.pos, 3);

    list.DetachView(&b);
    list.DetachView(&c);
    // With no origin, A is still told of the change. Its paragraph "bcdef" goes and "ghi" becomes
    // number 2.
    list.DeletePara(nullptr, 2);
    EXPECT_EQ(a.para, 2) << "the paragraph that takes the number";
    EXPECT_EQ(a.pos, 1);
    list.SetWordWrap(true);
    EXPECT_TRUE(a.rewrapped);
    // B and C are detached, so the owner is the view that remains.
    EXPECT_EQ(list.Owner(), &a);
}

TEST(ParaList, ModifiedFollowsUndoAndTheSavedState)
{
    TParaList list;
    load(list, {"abc"});
    int para = 0, pos = 0;
    list.InsertText(nullptr, 1, "x", 1);
    EXPECT_TRUE(list.Modified());
    list.Undo(nullptr, para, pos);
    EXPECT_FALSE(list.Modified()) << "back to the loaded text";
    list.Redo(nullptr, para, pos);
    EXPECT_TRUE(list.Modified());
    // Saving makes the current text, with its 'x', the unmodified one.
    list.SetModified(false); // saved
    // The same undo gave an unmodified list above, because it led back to the loaded text. After
    // the save that text differs from the file, so the recorded states are marked as modified
    // before the next undo.
    list.UndoBuffer().MarkAllModified();
    list.Undo(nullptr, para, pos);
    EXPECT_TRUE(list.Modified()) << "the text differs from the saved file";
    // Pads to a length of 6, hence three blanks after "abc". An insertion at position 6 would need
    // just two.
    list.PadToColumn(nullptr, 1, 6);
    EXPECT_EQ(paragraphs(list), Texts{"abc   "});
    // The undo left the flag set, so it is cleared first; otherwise the check could not show
    // whether padding sets it.
    list.SetModified(false);
    list.PadToColumn(nullptr, 1, 8);
    EXPECT_FALSE(list.Modified()) << "padding for the caret is no change of the text";
}

} // namespace
} // namespace editor::test
