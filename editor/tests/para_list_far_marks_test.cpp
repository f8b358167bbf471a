// Marks set far beyond the text (an error mark from an old error file, say): an edit that
// would push one past the largest paragraph number or position clears it instead of
// overflowing; marks within reach move as usual.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "editor/tests/para_list_checks.h"

namespace editor::test {
namespace {

struct FarMarkCase {
    const char *name;
    MarkPlace mark;
    std::function<void(TParaList &)> edit;
    MarkPlace expected;
};

// clang-format off
const FarMarkCase farMarkCases[] = {
    {"paragraph inserted before", {INT_MAX, 1},
     [](TParaList &l) { l.InsertParaBefore(nullptr, 1, "x"); }, {}},
    {"split above", {INT_MAX, 5},
     [](TParaList &l) {
         int indent = 0;
         l.SplitPara(nullptr, 1, false, indent, 8, 2);
     },
     {}},
    {"insert in front of a far position", {1, INT_MAX},
     [](TParaList &l) { l.InsertText(nullptr, 1, "ab", 1); }, {}},
    {"split in front of a far position", {1, INT_MAX},
     [](TParaList &l) {
         int indent = 4;
         l.SplitPara(nullptr, 1, false, indent, 0, 1 + 1);
     },
     {}},
    {"join onto a far position", {2, INT_MAX},
     [](TParaList &l) { l.JoinParas(nullptr, 1, 4); }, {}},
    {"a near mark still moves", {2, 2},
     [](TParaList &l) { l.JoinParas(nullptr, 1, 4); }, {1, 5}},
};
// clang-format on

TEST(ParaListFarMarks, AMarkPushedBeyondTheLargestPlaceIsCleared)
{
    for (const FarMarkCase &c : farMarkCases) {
        SCOPED_TRACE(c.name);
        TParaList list;
        load(list, {"abc", "def"});
        list.SetBookmark(0, c.mark.para, c.mark.pos);
        list.SetErrorMark(9, c.mark.para, c.mark.pos);
        c.edit(list);
        EXPECT_EQ(list.Bookmark(0), c.expected);
        EXPECT_EQ(list.ErrorMark(9), c.expected);
        ASSERT_NO_FATAL_FAILURE(expectConsistent(list));
    }
}

TEST(ParaListFarMarks, AMarkAtAFarColumnIsNotSet)
{
    TParaList list(true);
    list.SetWrapColumn(2);
    load(list, {"abcdef"}); // display lines "ab", "cd", "ef"
    list.SetBookmarkAtLine(1, 2, INT_MAX);
    list.SetErrorMarkAtLine(1, 3, INT_MAX);
    EXPECT_EQ(list.Bookmark(1), MarkPlace{});
    EXPECT_EQ(list.ErrorMark(1), MarkPlace{});
    list.SetBookmarkAtLine(2, 2, 2);
    EXPECT_EQ(list.Bookmark(2), (MarkPlace{1, 4}));
}

} // namespace
} // namespace editor::test
