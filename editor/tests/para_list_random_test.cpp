// Randomised edits of a paragraph list: after every edit its incremental state (line starts,
// counts, line lookups, changed-line range) must equal a full recomputation, a refused edit
// must have changed nothing, and undoing everything must give back the original text and
// marks, redoing everything the final ones.
#include <gtest/gtest.h>

#include <random>

#include "editor/tests/para_list_checks.h"

namespace editor::test {
namespace {

// Equality covers the text and the marks together, so a refused edit that left the paragraphs
// alone but moved a mark still fails the comparison. Display lines and the undo history are not
// part of it and are checked separately.
struct TextState {
    std::vector<std::string> paras;
    MarkSet marks;
    friend bool operator==(const TextState &, const TextState &) = default;
};

TextState stateOf(const TParaList &list) { return {paragraphs(list), list.Marks()}; }

// Draws places from the current size of the list it edits, so a seed repeats a run only as long as
// the list itself behaves the same. The list is held by reference and must outlive the editor.
class RandomEditor {
public:
    RandomEditor(TParaList &list, std::uint32_t seed) : m_list(list), m_random(seed) {}

    int number(int low, int high)
    {
        return std::uniform_int_distribution<int>(low, high)(m_random);
    }

    std::string text(int maxLength, bool lineEnds)
    {
        // Repeated letters weight the draw: of 16 characters 'a' fills four, a blank two and a tab
        // one.
        static constexpr std::string_view letters = "aaaabbbcc  -\txyz";
        std::string out;
        const int length = number(0, maxLength);
        for (int i = 0; i < length; ++i) {
            // About one character in eight becomes a line end when these are asked for. "\r\n"
            // counts as one step of the loop, so the result can be longer than maxLength.
            if (lineEnds && number(0, 7) == 0) {
                static constexpr std::string_view ends[] = {"\n", "\r\n", "\r"};
                out += ends[number(0, 2)];
            } else {
                out += letters[number(0, static_cast<int>(letters.size()) - 1)];
            }
        }
        return out;
    }

    int para() { return number(1, m_list.ParaCount()); }
    // Positions count from 1 and length + 1 is the place behind the last character. The draw goes
    // two further: a paragraph of 4 characters gives 1 to 7, where 6 and 7 lie beyond the end and
    // reach the padding code.
    int pos(int para) { return number(1, m_list.ParaLength(para) + 3); }

    // One random edit; returns what it was, for failure messages.
    std::string edit()
    {
        const int p = para();
        const int q = pos(p);
        // Insert, split and paste own two of the twelve numbers each, the other six edits one
        // each.
        switch (number(0, 11)) {
        case 0:
        case 1: {
            const std::string chars = text(6, false);
            m_error = m_list.InsertText(nullptr, p, chars, q);
            return "insert '" + chars + "' at " + where(p, q);
        }
        case 2: {
            // The count is drawn without regard to the paragraph's length, so it may be zero or
            // reach past the end.
            const int count = number(0, 6);
            m_error = m_list.DeleteText(nullptr, p, true, count, q);
            return "delete " + std::to_string(count) + " at " + where(p, q);
        }
        case 3: {
            const std::string chars = text(5, false);
            const int count = number(0, 5);
            m_error = m_list.ReplaceText(nullptr, p, chars, count, q);
            return "replace " + std::to_string(count) + " by '" + chars + "' at " + where(p, q);
        }
        case 4:
        case 5: {
            // SplitPara takes the indent by reference and may change it, so it needs a variable;
            // the value written back is not used here. A tab size of 0 asks for an indent made of
            // blanks.
            int indent = number(0, 10);
            const int tabSize = number(0, 1) * 4;
            const bool trim = number(0, 1) == 1;
            m_error = m_list.SplitPara(nullptr, p, trim, indent, tabSize, q);
            return "split at " + where(p, q);
        }
        case 6: m_error = m_list.JoinParas(nullptr, p, q); return "join at " + where(p, q);
        case 7: {
            // The second place is drawn independently, so the range may be empty or run backwards.
            const int p2 = para();
            const int q2 = pos(p2);
            m_error = m_list.DeleteRange(nullptr, p, q, p2, q2);
            return "delete range " + where(p, q) + " to " + where(p2, q2);
        }
        case 8:
            m_error = m_list.DeletePara(nullptr, p);
            return "delete paragraph " + std::to_string(p);
        case 9: {
            const std::string chars = text(8, false);
            m_error = number(0, 1) ? m_list.InsertParaBefore(nullptr, p, chars)
                                   : m_list.InsertParaAfter(nullptr, p, chars);
            return "insert paragraph at " + std::to_string(p);
        }
        default: {
            const std::string chars = text(16, true);
            // InsertBlock moves the place it is given to the end of the paste. Working on copies
            // keeps p and q as the starting place for the message.
            int para = p;
            int at = q;
            m_error = m_list.InsertBlock(nullptr, para, chars, at);
            return "paste at " + where(p, q);
        }
        }
    }

    EditError error() const { return m_error; }

private:
    static std::string where(int p, int q) { return std::to_string(p) + "," + std::to_string(q); }

    TParaList &m_list;
    std::mt19937 m_random;
    // Result of the latest edit() call. Undo, redo and a wrap change made directly on the list
    // leave it as it was.
    EditError m_error = EditError::None;
};

struct RandomCase {
    const char *name;
    bool wordWrap;
    int wrapColumn;
    std::uint8_t tabSize;
    bool tightLimits;
};

// clang-format off
constexpr RandomCase randomCases[] = {
    {"no wrap", false, 80, 8, false},
    {"wrap at 10", true, 10, 8, false},
    {"wrap at 7, tab 4", true, 7, 4, false},
    {"wrap at 3, tabs wider than the line", true, 3, 8, false},
    {"wrap at 12 with tight limits", true, 12, 8, true},
    {"no wrap with tight limits", false, 80, 8, true},
};
// clang-format on

class ParaListRandom : public testing::TestWithParam<RandomCase> {};

TEST_P(ParaListRandom, IncrementalStateUndoAndRedo)
{
    const RandomCase &c = GetParam();
    constexpr int rounds = 20;
    constexpr int editsPerRound = 150;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // 65535 is the largest undo budget 16 bits can hold. The end of the round expects to undo
        // right back to the start, so no step may have been dropped.
        TParaList list(c.wordWrap, 65535);
        list.SetWrapColumn(c.wrapColumn);
        list.SetTabSize(c.tabSize);
        // The seed is fixed by round and case, so a failure can be repeated: round 2 of "wrap at
        // 10" uses 2000 + 17 + 70 + 0 = 2087.
        RandomEditor random(list, 1000u * round + 17u + c.wrapColumn * 7u + c.tightLimits);
        std::vector<std::string> start;
        for (int i = random.number(0, 6); i > 0; --i)
            start.push_back(random.text(25, false));
        load(list, start);
        // Limits are set relative to the loaded text, which therefore starts inside them: its
        // paragraphs have at most 25 characters against 30, with room for 8 more paragraphs and
        // 120 more bytes.
        if (c.tightLimits) {
            list.SetParaLengthLimit(30);
            list.SetParaLimit(list.ParaCount() + 8);
            list.SetByteLimit(static_cast<std::int32_t>(list.CharCount()) + 120);
        }
        for (int n = 0; n < markCount; ++n) {
            const int p = random.para();
            list.SetBookmark(n, p, random.pos(p));
            if (random.number(0, 1))
                list.SetErrorMark(n, p, random.pos(p));
        }
        ASSERT_NO_FATAL_FAILURE(expectConsistent(list));
        // Taken after the marks are set, because the full undo below must bring back these marks
        // too.
        const TextState original = stateOf(list);

        for (int edit = 0; edit < editsPerRound; ++edit) {
            const TextState before = stateOf(list);
            // The display lines before the step, against which expectChangesCovered checks the
            // range the list reports as changed.
            const std::vector<DisplayLine> lines = displayLines(list);
            const int undoRecords = list.UndoBuffer().UndoCount();
            std::string what;
            // One step in 25 each goes to undo and redo, and one to a new wrap column unless the
            // limits are tight.
            const int choice = random.number(0, 24);
            if (choice == 0) {
                int p = 0, q = 0;
                list.Undo(nullptr, p, q);
                what = "undo";
            } else if (choice == 1) {
                int p = 0, q = 0;
                list.Redo(nullptr, p, q);
                what = "redo";
            } else if (choice == 2 && !c.tightLimits) {
                list.SetWrapColumn(random.number(2, 14));
                what = "wrap column " + std::to_string(list.WrapColumn());
            } else {
                what = random.edit();
            }
            // The trace is set after the step because its description is not known earlier; it
            // covers the checks that follow.
            SCOPED_TRACE("edit " + std::to_string(edit) + ": " + what);
            ASSERT_NO_FATAL_FAILURE(expectConsistent(list));
            ASSERT_NO_FATAL_FAILURE(expectChangesCovered(lines, list));
            if (c.tightLimits) {
                // What went through stayed inside the limits (the text started inside them).
                ASSERT_LE(list.CharCount(), list.ByteLimit());
                // One more than the limit is legal because an empty last paragraph is not counted.
                ASSERT_LE(list.ParaCount(), list.ParaLimit() + 1);
                for (int para = 1; para <= list.ParaCount(); ++para)
                    ASSERT_LE(list.ParaLength(para), list.ParaLengthLimit()) << para;
            }
            // Above 2 the step was certainly a random edit, so error() belongs to it and not to an
            // earlier one.
            if (choice > 2 && random.error() != EditError::None) {
                ASSERT_EQ(stateOf(list), before) << "a refused edit changed the text";
                // A record left behind by a refused edit would make a later undo take back
                // something that never happened.
                ASSERT_EQ(list.UndoBuffer().UndoCount(), undoRecords);
            }
        }
        // Steps undone last in the round are still there to redo: the top of the history.
        int p = 0, q = 0;
        while (list.Redo(nullptr, p, q))
            ASSERT_NO_FATAL_FAILURE(expectConsistent(list));
        // Must follow the redo loop: the later full redo ends at the top of the history, which
        // need not be where the last random step stopped.
        const TextState final = stateOf(list);
        while (list.Undo(nullptr, p, q))
            ASSERT_NO_FATAL_FAILURE(expectConsistent(list));
        // The wrap column may have changed on the way, which does not matter here, since only
        // paragraphs and marks are compared.
        ASSERT_EQ(stateOf(list).paras, original.paras);
        ASSERT_EQ(stateOf(list).marks, original.marks);
        EXPECT_FALSE(list.Modified());
        while (list.Redo(nullptr, p, q))
            ASSERT_NO_FATAL_FAILURE(expectConsistent(list));
        ASSERT_EQ(stateOf(list).paras, final.paras);
        ASSERT_EQ(stateOf(list).marks, final.marks);
    }
}

INSTANTIATE_TEST_SUITE_P(Edits, ParaListRandom, testing::ValuesIn(randomCases),
                         [](const testing::TestParamInfo<RandomCase> &info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, and names must differ within the suite. "wrap at 7,
                             // tab 4" becomes "wrap_at_7__tab_4".
                             std::string name;
                             for (const char *c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

// With a small undo budget old steps are dropped, but every undo still lands exactly on a
// state the text had after some edit: no step is ever kept in part.
TEST(ParaListRandomBudget, EveryUndoReturnsToAnEarlierState)
{
    for (std::uint16_t budget : {0, 40, 200, 700}) {
        SCOPED_TRACE("budget " + std::to_string(budget));
        TParaList list(true, budget);
        list.SetWrapColumn(9);
        RandomEditor random(list, 4242u + budget);
        load(list, {"alpha beta", "gamma"});
        // One entry per step, refused edits included, so neighbouring entries may be equal.
        std::vector<std::vector<std::string>> history{paragraphs(list)};
        for (int edit = 0; edit < 400; ++edit) {
            random.edit();
            history.push_back(paragraphs(list));
        }
        // The search moves strictly backwards and skips the current text. With history A, B, B, C
        // the first undo finds B at index 2, the next passes index 1 and finds A at 0. A text that
        // matches nothing earlier runs the index down to 0 and fails.
        std::size_t searchFrom = history.size() - 1;
        int p = 0, q = 0;
        while (list.Undo(nullptr, p, q)) {
            const std::vector<std::string> now = paragraphs(list);
            bool found = false;
            while (searchFrom > 0 && !found)
                found = history[--searchFrom] == now;
            ASSERT_TRUE(found) << "an undo gave a text the list never had";
        }
    }
}

} // namespace
} // namespace editor::test
