// The mouse, the caret's pixel place, and colouring kept up to date while editing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "editor/model/dictionary.h"
#include "editor/model/editor_commands.h"
#include "editor/tests/editor_state_checks.h"

namespace editor::test {
namespace {

// Checks how the editor state turns mouse pixels into text places and back, and how edits restyle
// lines beyond the one typed in. The fixture gives each mouse test a fresh state with its mouse
// area set. In the marked texts '|' is the caret, '^' the other end of the selection, and a '>'
// after the caret says it lies beyond the line end. The colouring test builds its own state, with
// a dictionary loaded from a temporary file.
class MouseTest : public ::testing::Test {
protected:
    void SetUp() override { setMouseArea(m_state); }
    static int x(int column) { return mouseX(column); }
    static int y(int line) { return mouseY(line); }
    TEditorState m_state;
};

TEST_F(MouseTest, PointsToPlaces)
{
    setMarked(m_state, "|a\tb\nxy");
    EXPECT_EQ(m_state.PlaceAtPoint(x(2), y(1)), (TextPlace{1, 2}));
    EXPECT_EQ(m_state.PlaceAtPoint(x(2) + 5, y(2)), (TextPlace{2, 3})); // nearest boundary
    // The tab fills columns 2 to 8, so column 5 is three cells past its start and four short of
    // its end; the place is the start, column 2.
    EXPECT_EQ(m_state.PlaceAtPoint(x(5), y(1)), (TextPlace{1, 2}));     // inside the tab
    EXPECT_EQ(m_state.PlaceAtPoint(0, y(2)), (TextPlace{2, 1}));
    EXPECT_EQ(m_state.PlaceAtPoint(x(2), -5), (TextPlace{1, 2}));
    EXPECT_EQ(m_state.PlaceAtPoint(x(2), 1000), (TextPlace{2, 2}));
    EXPECT_EQ(m_state.PlaceAtPoint(x(80) + 5, y(2)), (TextPlace{2, 80}));
}

TEST_F(MouseTest, DragSelectsUpToBeyondTheEnd)
{
    setMarked(m_state, "|abc\nde");
    m_state.MouseDown(x(2), y(1), false);
    m_state.MouseMove(x(5), y(2));
    m_state.MouseUp();
    EXPECT_EQ(marked(m_state), "a^bc\nde|>");
    EXPECT_EQ(m_state.CaretColumn(), 5);
    m_state.MouseMove(x(1), y(1)); // released: no longer followed
    EXPECT_EQ(m_state.CaretLine(), 2);
    m_state.MouseDown(x(1), y(1), true);
    EXPECT_EQ(marked(m_state), "|a^bc\nde");
}

TEST_F(MouseTest, MarginSelectsLinesOrReportsErrorMarks)
{
    setMarked(m_state, "|ab\ncd\nef");
    int reported = -1;
    m_state.OnError = [&](int n) { reported = n; };
    m_state.MouseDown(3, y(2), false);
    m_state.MouseMove(3, y(3));
    m_state.MouseUp();
    EXPECT_EQ(marked(m_state), "ab\n^cd\nef|");
    m_state.SetErrorMarkAt(4, 1, 2);
    m_state.MouseDown(3, y(1), false);
    EXPECT_EQ(reported, 4);
    EXPECT_EQ(marked(m_state), "ab\n^cd\nef|");
}

TEST_F(MouseTest, DoubleClicksAndWords)
{
    setMarked(m_state, "|x := count + 1");
    m_state.DoubleClick(x(8), y(1), false);
    EXPECT_EQ(marked(m_state), "x := ^count| + 1");
    // Extending keeps the selected word and adds the one under the mouse: the anchor moves to
    // column 1 while the caret stays behind "count".
    m_state.DoubleClick(x(1), y(1), true);
    EXPECT_EQ(marked(m_state), "^x := count| + 1");
    bool help = false;
    m_state.OnKeywordHelp = [&] { help = true; };
    m_state.MiddleDoubleClick(x(7), y(1));
    EXPECT_TRUE(help);
    EXPECT_EQ(m_state.WordAtCaret(), "count");
    EXPECT_EQ(m_state.WordAtMouse(x(3), y(1), 700).word, "count"); // forward from ':'
    EXPECT_EQ(m_state.WordAtMouse(x(3), y(1), 10).word, "");       // outside the window
    EXPECT_EQ(m_state.WordAtMouse(x(40), y(1), 700).word, "");     // nothing there
    EXPECT_EQ(paragraphs(m_state.List()), (std::vector<std::string>{"x := count + 1"}));
}

TEST_F(MouseTest, CaretPixel)
{
    setMarked(m_state, "\tab|");
    // A tab of 8 cells and two letters put the caret 10 cells in, at 15 + 80 = 95; scrolled by 4
    // cells it is at 15 + 48 = 63.
    EXPECT_EQ(m_state.CaretPixel(), (std::pair<int, int>{15 + 10 * 8, 0}));
    m_state.SetTopLine(1);
    m_state.SetHScroll(4);
    EXPECT_EQ(m_state.CaretPixel(), (std::pair<int, int>{15 + 6 * 8, 0}));
}

TEST_F(MouseTest, SelectedColumnsForPainting)
{
    setMarked(m_state, "a^\tb\ncd|e\nf");
    using Cols = std::pair<int, int>;
    // The pairs are zero-based with an exclusive end, counted from the left edge of the view.
    // Scrolling by 5 turns 1..10 into -4..5, and the negative start is cut to 0.
    EXPECT_EQ(m_state.SelectedColumns(1), (Cols{1, 10})); // the tab, 'b' and the line end
    EXPECT_EQ(m_state.SelectedColumns(2), (Cols{0, 2}));
    EXPECT_EQ(m_state.SelectedColumns(3), (Cols{0, 0}));
    m_state.SetHScroll(5);
    EXPECT_EQ(m_state.SelectedColumns(1), (Cols{0, 5}));
    EXPECT_EQ(m_state.SelectedColumns(2), (Cols{0, 0}));
    m_state.SetErrorMarkAt(7, 3, 1);
    EXPECT_EQ(m_state.ErrorMarkOnLine(3), 7);
    EXPECT_EQ(m_state.ErrorMarkOnLine(2), -1);
}

TEST(EditorColouring, EditsRestyleTheText)
{
    const auto dir =
        std::filesystem::temp_directory_path() / ("edcmd_colour_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string name = (dir / "Demo.PAS.lng").string();
    std::ofstream(name) << "begin | 1\r\nend | 2\r\nvar | 3\r\n";
    // Declared before the state, which holds a pointer to it, so that it is destroyed later.
    TDictionary dictionary;
    dictionary.LoadLanguage(name);
    std::filesystem::remove_all(dir);

    TEditorState state;
    state.KeywordDictionary = &dictionary;
    state.FileExtension = ".PAS";
    setMarked(state, "|a\nb\nc");
    // Takes what setting the text restyled, so that the next range comes from the typing alone.
    state.TakeRestyled();
    for (char c : std::string("(*"))
        state.ProcessCommand(ccChar, c);
    const ScannedRange range = state.TakeRestyled();
    EXPECT_EQ(range.first, 1);
    EXPECT_EQ(range.last, 3);
    EXPECT_EQ(state.List().GetPara(3)->LastSpan, 0);
    state.Undo();
    state.TakeRestyled();
    EXPECT_EQ(state.List().GetPara(3)->LastSpan, -1);

    state.Scanner().SetCommentPair1('{', '}');
    state.SetCaret(2, 1);
    state.ProcessCommand(ccChar, '{');
    EXPECT_EQ(state.List().GetPara(3)->LastSpan, 0);
    state.Scanner().SetCommentPair1(20, 20);
    // The text has not changed, only the comment pair, so the spans are worked out again by an
    // explicit call.
    state.RescanSpans();
    EXPECT_EQ(state.List().GetPara(3)->LastSpan, -1);
    EXPECT_EQ(state.TakeRestyled().last, 3);
}

} // namespace
} // namespace editor::test
