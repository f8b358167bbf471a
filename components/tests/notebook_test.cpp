// The notebook: its page list (unique captions, at least one page), choosing pages, the rows and
// their turning, the tab places, the setter rules, and the widget's pages, mouse and keys.
#include "components/notebook/notebook_model.h"
#include "components/notebook/qt/notebook.h"
#include "components/notebook/tab_layout.h"
#include "platform/message_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace kit {
namespace {

// One application serves all widget tests of this program. The model tests do without it, so it is
// created only when a test asks for it.
QApplication &app()
{
    static int argc = 1;
    static char name[] = "notebook_test";
    static char *argv[] = {name, nullptr};
    static QApplication *instance = QApplication::instance()
                                        ? static_cast<QApplication *>(QApplication::instance())
                                        : new QApplication(argc, argv);
    return *instance;
}

// Collects the texts of message boxes and answers each with Ok. Objects of this type nest: when a
// test holds two, the later one receives the boxes and, being destroyed first, gives the handler
// back to the earlier one.
struct Warnings {
    std::vector<std::string> texts;
    MessageBoxHandler old;
    Warnings()
    {
        old = setMessageBoxHandler([this](const MessageBoxRequest &r) {
            texts.push_back(r.text);
            return MsgAnswer::Ok;
        });
    }
    ~Warnings() { setMessageBoxHandler(old); }
};

// A laid-out notebook with the pages A, B, C, ... (count of them), A active.
struct Book {
    NotebookModel model;
    Warnings warnings;
    explicit Book(int count, int tabsPerRow = 3)
    {
        // Takes away the default page so that A gets index 0. This works only before
        // finishSetup(), since a laid-out notebook refuses to be cleared.
        model.Pages().Clear();
        for (int i = 0; i < count; ++i)
            model.Pages().Add(std::string(1, static_cast<char>('A' + i)));
        model.setTabsPerRow(tabsPerRow);
        model.finishSetup();
    }
    std::vector<std::string> captions() const { return model.Pages().captions(); }
};

TEST(PageList, ANewNotebookHasTheDefaultPage)
{
    NotebookModel model;
    EXPECT_EQ(model.Pages().captions(), std::vector<std::string>{"Vorgabe"});
    EXPECT_EQ(model.PageIndex(), 0);
    EXPECT_EQ(model.TabHeight(), 25);
    EXPECT_EQ(model.TabsPerRow(), 3);
}

// Add and Insert report a duplicate with -1 and one warning each, and leave the list as it was.
TEST(PageList, CaptionsAreUniqueWithoutRegardToCase)
{
    Book book(3);
    EXPECT_EQ(book.model.Pages().Add("b"), -1);
    EXPECT_EQ(book.model.Pages().Insert(0, "C"), -1);
    EXPECT_EQ(book.captions(), (std::vector<std::string>{"A", "B", "C"}));
    ASSERT_EQ(book.warnings.texts.size(), 2u);
    EXPECT_EQ(book.warnings.texts[0],
              "Tab with Caption 'b' already exists. Tab Captions must be unique.");
    EXPECT_EQ(book.model.Pages().Add("Setup"), 3);
    EXPECT_EQ(book.model.PageIndex(), 3); // the new page is selected
    // An index past the end is not an error: with four pages, 99 becomes 4 and the page is
    // appended.
    EXPECT_EQ(book.model.Pages().Insert(99, "End"), 4);
}

// The page being renamed is left out of the search for duplicates, so B may become "b". "a" still
// collides with page 0, and that gives the single warning.
TEST(PageList, RenamingToItsOwnCaptionIsAllowed)
{
    Book book(3);
    EXPECT_TRUE(book.model.Pages().Put(1, "B"));
    EXPECT_TRUE(book.model.Pages().Put(1, "b"));
    EXPECT_FALSE(book.model.Pages().Put(1, "a"));
    EXPECT_EQ(book.captions(), (std::vector<std::string>{"A", "b", "C"}));
    EXPECT_EQ(book.warnings.texts.size(), 1u);
}

// What counts is the page, not its index. With C active at 2, deleting page 0 moves C to index 1
// and it stays active; deleting C itself selects the first page and not a neighbour.
TEST(PageList, DeletingKeepsTheActivePageOrFallsBackToTheFirst)
{
    const struct {
        const char *name;
        int active, deleted;
        const char *activeAfter;
    } cases[] = {
        {"delete the active page", 2, 2, "A"},
        {"delete a page before it", 2, 0, "C"},
        {"delete a page after it", 1, 3, "B"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Book book(4);
        book.model.setPageIndex(c.active);
        EXPECT_TRUE(book.model.Pages().Delete(c.deleted));
        EXPECT_EQ(book.model.ActivePage(), c.activeAfter);
        EXPECT_EQ(book.model.pageCount(), 3);
    }
}

TEST(PageList, TheLastPageStaysAndALaidOutNotebookIsNotCleared)
{
    Book book(1);
    EXPECT_FALSE(book.model.Pages().Delete(0));
    EXPECT_FALSE(book.model.Pages().Clear());
    EXPECT_EQ(book.captions(), std::vector<std::string>{"A"});
    // Comparing the whole list also shows that each refusal warned exactly once.
    EXPECT_EQ(book.warnings.texts,
              (std::vector<std::string>{
                  "Cannot delete last remaining Tab.  Notebooks must have at least one Tab.",
                  "Cannot clear all Notebook pages.  Notebooks with no pages are not allowed."}));
}

// Move takes B out and puts it in at index 3. The active index follows from 1 to 3, but the page
// is the same, so the change callback stays silent.
TEST(PageList, MovingTheActivePageKeepsItActive)
{
    Book book(4);
    book.model.setPageIndex(1);
    int changes = 0;
    book.model.setOnPageChanged([&] { ++changes; });
    book.model.Pages().Move(1, 3);
    EXPECT_EQ(book.captions(), (std::vector<std::string>{"A", "C", "D", "B"}));
    EXPECT_EQ(book.model.ActivePage(), "B");
    EXPECT_EQ(book.model.PageIndex(), 3);
    EXPECT_EQ(changes, 0);
}

// Unlike Move, Exchange leaves the active index alone: after swapping 1 and 2 the index is still
// 1, and the active page is now C. Swapping 0 and 3 does not touch it.
TEST(PageList, ExchangingKeepsTheActiveIndex)
{
    Book book(4);
    book.model.setPageIndex(1);
    book.model.Pages().Exchange(1, 2);
    EXPECT_EQ(book.captions(), (std::vector<std::string>{"A", "C", "B", "D"}));
    EXPECT_EQ(book.model.PageIndex(), 1);
    EXPECT_EQ(book.model.ActivePage(), "C");
    book.model.Pages().Exchange(0, 3);
    EXPECT_EQ(book.model.ActivePage(), "C");
}

// finishSetup() settles the start page: a default that was set wins over a page chosen earlier, a
// default of 9 among four pages becomes 0, and a hidden choice moves on to the next page that can
// be shown.
TEST(Notebook, TheFirstLayoutSelectsADefaultThatWasSet)
{
    const struct {
        const char *name;
        int chosen, defaultPage; // -1: not set
        int active;
    } cases[] = {{"chosen in code", 2, -1, 2},
                 {"default set", 2, 3, 3},
                 {"default out of range becomes 0", 1, 9, 0},
                 {"hidden page chosen", 0, -1, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        NotebookModel model;
        Warnings warnings;
        model.Pages().Clear();
        for (const char *caption : {"A", "B", "C", "D"})
            model.Pages().Add(caption);
        model.setPageIndex(c.chosen);
        // A row with -1 skips the call altogether, so the default counts as never set and the
        // chosen page survives.
        if (c.defaultPage >= 0)
            model.setPageIndexDefault(c.defaultPage);
        // The page is hidden after it was chosen and before the first layout, so page 0 must give
        // way to page 1.
        if (std::string(c.name) == "hidden page chosen")
            model.SetPageVisible(0, false);
        model.finishSetup();
        EXPECT_EQ(model.PageIndex(), c.active);
    }
}

TEST(Notebook, RowsTurnSoTheChosenRowLiesNextToThePage)
{
    Book book(7); // A B C | D E F | G
    EXPECT_EQ(book.model.RowExtent(), 3);
    ASSERT_EQ(book.model.rows().size(), 3u);
    // Rows hold page ids and not indexes, so the ids are fetched for the comparison.
    const int idA = book.model.page(0).id, idD = book.model.page(3).id, idG = book.model.page(6).id;
    EXPECT_TRUE(book.model.setPageIndex(6));
    // The rows turn as a ring and are not swapped in pairs: from ABC, DEF, G the order becomes G,
    // ABC, DEF. A swap of the first and last row would have put DEF in the middle.
    EXPECT_EQ(book.model.rows()[0].front(), idG);
    EXPECT_EQ(book.model.rows()[1].front(), idA);
    EXPECT_EQ(book.model.rows()[2].front(), idD);
    EXPECT_EQ(book.model.rowOf(6), 0);

    Book anchored(7);
    anchored.model.setAnchoredTabs(true);
    anchored.model.setPageIndex(6);
    // Anchored tabs keep their rows, so the chosen page G stays in row 2 and away from the page
    // area.
    EXPECT_EQ(anchored.model.rowOf(6), 2);
    EXPECT_EQ(anchored.model.rowOf(0), 0);
}

// The division rounds up: 7 pages at 3 per row need 3 rows, 6 need 2. Zero per row must not divide
// by zero and gives 1, as does a notebook with no visible page.
TEST(Notebook, RowExtentNeverGoesBelowOne)
{
    const struct {
        int visible, perRow, rows;
    } cases[] = {{0, 1, 1}, {0, 3, 1}, {7, 3, 3}, {6, 3, 2}, {10, 5, 2}, {4, 0, 1}, {1, 1, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.visible << "/" << c.perRow);
        EXPECT_EQ(rowExtent(c.visible, c.perRow), c.rows);
    }
}

// Two rows of height 20 take 40 of the 300 pixels, so the strip runs from 299 - 40 = 259 to 299.
// Each tab is 399 / 5 = 79 long after rounding down, and the last tab takes the remainder.
TEST(Notebook, TheEnvironmentsTabsAtTheBottom)
{
    Book book(10, 5);
    book.model.setTabOrientation(TTabOrientation::toBottom);
    book.model.setTabHeight(20);
    book.model.setCornerSize(2);
    book.model.setRowIndent(0);
    book.model.setSize(400, 300);
    book.model.finishSetup();
    const TabGeometry &g = book.model.geometry();
    EXPECT_EQ(g.tabArea, (FrameRect{0, 259, 399, 299}));
    EXPECT_EQ(g.pageArea, (FrameRect{3, 3, 398, 257}));
    EXPECT_EQ(book.model.tabRect(0), (FrameRect{0, 259, 79, 279}));    // row 0 next to the page
    EXPECT_EQ(book.model.tabRect(4), (FrameRect{316, 259, 399, 279})); // stretched to the edge
    EXPECT_EQ(book.model.tabRect(5), (FrameRect{0, 279, 79, 299}));
    // x 100 lies in the second column, 79 to 158, and y 290 in the outer row, 279 to 299, which
    // makes page 5 + 1 = 6. A point in the page area belongs to no tab.
    EXPECT_EQ(book.model.pageAt(100, 290), 6);
    EXPECT_EQ(book.model.pageAt(100, 100), -1);
    book.model.setPageIndex(7); // the back row comes to the front
    // Page 7 is the third of its row, so it starts at 2 * 79 = 158. Its row and the one with page
    // 2 have traded places.
    EXPECT_EQ(book.model.tabRect(7), (FrameRect{158, 259, 237, 279}));
    EXPECT_EQ(book.model.tabRect(2), (FrameRect{158, 279, 237, 299}));
}

TEST(TabLayout, OtherSidesAndIndents)
{
    TabSettings s;
    s.tabsPerRow = 2;
    s.tabHeight = 20;
    s.rowIndent = 5;
    // The inner vectors hold page ids; row 0 is the one next to the page. Two rows mean one indent
    // of 5, so a tab is (100 - 5) / 2 = 47 long.
    const std::vector<std::vector<int>> rows = {{1, 2}, {3}};
    s.orientation = TTabOrientation::toTop;
    TabGeometry g = layoutTabs(101, 201, s, rows);
    EXPECT_EQ(g.tabArea, (FrameRect{0, 0, 100, 40}));
    EXPECT_EQ(g.places[0][0], (FrameRect{0, 20, 47, 40}));
    EXPECT_EQ(g.places[0][1], (FrameRect{47, 20, 95, 40})); // stretched, less one indent
    // The outer row starts one indent in, at 5, and keeps the plain length of 47: a lone tab in a
    // row for two is not stretched.
    EXPECT_EQ(g.places[1][0], (FrameRect{5, 0, 52, 20}));   // not a full row
    s.orientation = TTabOrientation::toLeft;
    g = layoutTabs(201, 101, s, rows);
    EXPECT_EQ(g.tabArea, (FrameRect{0, 0, 40, 100}));
    // On the left the first tab is the lowest one, from 99 up to 52, and the second goes on up to
    // 5. The row next to the page is the right half of the strip.
    EXPECT_EQ(g.places[0][0], (FrameRect{20, 52, 40, 99})); // upward from the bottom
    EXPECT_EQ(g.places[0][1], (FrameRect{20, 5, 40, 52}));
    s.orientation = TTabOrientation::toRight;
    g = layoutTabs(201, 101, s, rows);
    EXPECT_EQ(g.tabArea, (FrameRect{160, 0, 200, 100}));
    // On the right the tabs run downward instead, so the outer row starts at 5 from the top, and
    // it lies at the far edge, 180 to 200.
    EXPECT_EQ(g.places[1][0], (FrameRect{180, 5, 200, 52}));
    // Many rows and a large indent: tab lengths stop at 0.
    s.rowIndent = 500;
    g = layoutTabs(201, 101, s, rows);
    // One indent of 500 exceeds the 100 pixels there are; without a lower limit the length would
    // turn negative.
    EXPECT_EQ(g.places[0][0].height(), 0);
}

TEST(Notebook, SetterRules)
{
    NotebookModel model;
    model.setTabsPerRow(0);
    EXPECT_EQ(model.TabsPerRow(), 3);
    model.setMaxTabWidth(10);
    // A positive width below 15 is raised to 15. That also limits the corner, by integer division:
    // 7 - 6 = 1.
    EXPECT_EQ(model.MaxTabWidth(), 15);
    EXPECT_EQ(model.CornerSize(), 1); // 15 / 2 - 6
    // Width 0 lifts the limit that the width puts on the corner. The tab height is then what
    // counts: 40 is cut to 20 - 1 = 19.
    model.setMaxTabWidth(0);
    model.setTabHeight(20);
    model.setCornerSize(40);
    EXPECT_EQ(model.CornerSize(), 19);
    model.setMaxTabWidth(15);
    model.setCornerSize(19); // raises the width once, without cutting the corner again
    EXPECT_EQ(model.CornerSize(), 19);
    // 44 is 2 * 19 + 6. Applying the corner limit to that width once more would give 44 / 2 - 6 =
    // 16, so the two setters must not keep correcting each other.
    EXPECT_EQ(model.MaxTabWidth(), 44);
    model.setRowIndent(-1);
    EXPECT_EQ(model.RowIndent(), 5);
    model.setSidewaysText(true); // a horizontal strip keeps its captions level
    EXPECT_FALSE(model.SidewaysText());
    model.setTabOrientation(TTabOrientation::toLeft);
    // Orientation decides as well: a change to a vertical strip turns the captions sideways, and
    // the change back to a horizontal one levels them again.
    EXPECT_TRUE(model.SidewaysText());
    model.setTabOrientation(TTabOrientation::toRight);
    EXPECT_TRUE(model.SidewaysText());
    model.setTabOrientation(TTabOrientation::toBottom);
    EXPECT_FALSE(model.SidewaysText());
}

// The search goes forward from the hidden page and wraps, passing over pages that are hidden or
// disabled. When it finds none, the notebook itself is disabled.
TEST(Notebook, HidingTheActivePageMovesOnAndNoPageLeftDisablesTheNotebook)
{
    Book book(4);
    book.model.setPageIndex(3);
    book.model.SetPageEnabled(0, false);
    book.model.SetPageVisible(3, false);
    EXPECT_EQ(book.model.ActivePage(), "B"); // D hidden, A disabled: wrapped to B
    EXPECT_TRUE(book.model.Enabled());
    book.model.SetPageVisible(1, false);
    EXPECT_EQ(book.model.ActivePage(), "C");
    // A and C are now disabled, B and D hidden, so nothing can be chosen.
    book.model.SetPageEnabled(2, false);
    EXPECT_FALSE(book.model.Enabled());
    book.model.SetPageEnabled(0, true);
    // Enabling a single page brings the whole notebook back and makes that page the active one.
    EXPECT_TRUE(book.model.Enabled());
    EXPECT_EQ(book.model.ActivePage(), "A");
    book.model.SetPageVisible(99, false); // ignored
}

// setPageIndex returns true only when the active page really changes, so choosing the current page
// counts as false just like a refused one.
TEST(Notebook, ChoosingAPage)
{
    Book book(4);
    book.model.SetPageEnabled(2, false);
    book.model.SetPageVisible(3, false);
    EXPECT_FALSE(book.model.setPageIndex(2)); // disabled
    EXPECT_FALSE(book.model.setPageIndex(3)); // hidden
    EXPECT_FALSE(book.model.setPageIndex(9));
    EXPECT_FALSE(book.model.setPageIndex(0)); // already active
    int changed = 0;
    book.model.setOnPageChanged([&] { ++changed; });
    // The changing handler runs before the switch and can veto it. Here it refuses page 1 alone,
    // and a vetoed switch leaves the index as it was and does not report a change.
    book.model.setOnPageChanging([](int newIndex, bool &allow) { allow = newIndex != 1; });
    EXPECT_FALSE(book.model.setPageIndex(1));
    EXPECT_EQ(book.model.PageIndex(), 0);
    EXPECT_EQ(changed, 0);
    // An empty function removes the veto, so the same page can now be chosen, by a caption in the
    // other case.
    book.model.setOnPageChanging({});
    EXPECT_TRUE(book.model.setActivePage("b"));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(book.model.IndexOfPage("B"), 1);
    // An index out of range gives an empty caption and not an error.
    EXPECT_EQ(book.model.GetPageCaption(7), "");
}

TEST(Notebook, ArrowsSkipPagesThatCannotBeChosenAndWrap)
{
    Book book(5);
    book.model.SetPageEnabled(1, false);
    book.model.SetPageVisible(4, false);
    book.model.setPageIndex(3);
    // neighbourPage only looks and does not choose: the next call still starts from page 3 and so
    // finds 2.
    EXPECT_EQ(book.model.neighbourPage(1), 0); // past the hidden last page to the first
    EXPECT_EQ(book.model.neighbourPage(-1), 2);
    book.model.setPageIndex(0);
    EXPECT_EQ(book.model.neighbourPage(-1), 3);
    EXPECT_EQ(book.model.neighbourPage(1), 2); // past the disabled page
}

// The letter after a single ampersand is the key, in either case, and the first selectable page
// with it wins. A doubled ampersand is a literal one, so in "Fish && &Chips" the key is C and '&'
// finds nothing.
TEST(Notebook, AcceleratorsChooseOnlySelectablePages)
{
    NotebookModel model;
    Warnings warnings;
    model.Pages().Clear();
    for (const char *caption : {"&Files", "&Tools", "Fish && &Chips", "&tasks"})
        model.Pages().Add(caption);
    model.finishSetup();
    EXPECT_EQ(model.acceleratorPage('t'), 1);
    EXPECT_EQ(model.acceleratorPage('C'), 2);
    EXPECT_EQ(model.acceleratorPage('&'), -1);
    model.SetPageEnabled(1, false);
    // Tools is out, so the same letter reaches the later page "&tasks".
    EXPECT_EQ(model.acceleratorPage('T'), 3);
    model.SetPageEnabled(3, false);
    EXPECT_EQ(model.acceleratorPage('T'), -1);
}

TEST(NotebookWidget, ShowsTheActivePageAndChoosesTabsByMouseAndKeys)
{
    app();
    Warnings warnings;
    TNotebook notebook;
    notebook.Pages().Clear();
    for (int i = 0; i < 10; ++i)
        notebook.Pages().Add("Set-up " + std::to_string(i));
    notebook.setTabOrientation(TTabOrientation::toBottom);
    notebook.setTabsPerRow(5);
    notebook.setCornerSize(2);
    notebook.setRowIndent(0);
    notebook.setTabHeight(20);
    notebook.resize(400, 300);
    notebook.show();
    // Showing the widget completes the setup; until then the pages could be cleared and filled
    // freely.
    EXPECT_TRUE(notebook.model().laidOut());
    ASSERT_NE(notebook.page(0), nullptr);
    EXPECT_TRUE(notebook.page(0)->isVisible());
    EXPECT_TRUE(notebook.page(0)->isEnabled());
    EXPECT_FALSE(notebook.page(1)->isVisible());
    // The page area of the model ends at 398 and 257, and those edges are exclusive here: 398 - 3
    // = 395 wide and 257 - 3 = 254 high.
    EXPECT_EQ(notebook.page(0)->geometry(), QRect(3, 3, 395, 254));

    int clicks = 0;
    notebook.setOnTabClick([&](TNotebook &) { ++clicks; });
    QTest::mouseClick(&notebook, Qt::LeftButton, {}, QPoint(100, 290)); // Set-up 6
    EXPECT_EQ(notebook.PageIndex(), 6);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(notebook.page(6)->isVisible());
    EXPECT_FALSE(notebook.page(0)->isVisible());
    // The arrow key moves on from 6 to 7 and runs the tab click callback just as the mouse did.
    QTest::keyClick(&notebook, Qt::Key_Right);
    EXPECT_EQ(notebook.ActivePage(), "Set-up 7");
    EXPECT_EQ(clicks, 2);

    notebook.setOnPageChanging([](int, bool &allow) { allow = false; });
    // The row with pages 5 to 9 has come to the front, so this point now lies on tab 5 and not on
    // tab 0. The veto keeps page 7, and a refused click is not reported.
    QTest::mouseClick(&notebook, Qt::LeftButton, {}, QPoint(10, 270));
    EXPECT_EQ(notebook.PageIndex(), 7);
    EXPECT_EQ(clicks, 2);
    notebook.setOnPageChanging({});

    // The caption belongs to the page widget and the page list alike; changing it on the widget
    // must reach the list.
    notebook.page(3)->setCaption("Renamed");
    EXPECT_EQ(notebook.GetPageCaption(3), "Renamed");
    notebook.Pages().Delete(7); // the active page: page 0 follows
    EXPECT_EQ(notebook.PageIndex(), 0);
    EXPECT_TRUE(notebook.page(0)->isVisible());
    EXPECT_EQ(notebook.Pages().Count(), 9);
    notebook.grab(); // paints without trouble
}

// The room a caption has in its tab: the tab less max(3, corner) on each end and 1 all round.
int captionRoom(const TNotebook &notebook, int index)
{
    // The length of a tab is measured along the strip, so on a vertical strip it is the height,
    // which fits captions that are turned sideways. With a corner of 2 the larger value 3 counts,
    // and 2 * 3 + 2 = 8 pixels go.
    const FrameRect r = notebook.model().tabRect(index);
    const bool vertical = isVerticalStrip(notebook.TabOrientation());
    return (vertical ? r.height() : r.width()) - 2 * std::max(3, notebook.CornerSize()) - 2;
}

int boldWidth(const TNotebook &notebook, const std::string &caption)
{
    // The tabs use either the widget's own font or a separate one, and measuring the wrong one
    // would make the comparison meaningless.
    QFont font = notebook.ParentTabFont() ? notebook.font() : notebook.TabFont();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(QString::fromStdString(caption));
}

// At its smallest the notebook still gives each caption the room it needs (as the bold of the
// active tab), so captions that differ are never cut to the same text.
TEST(NotebookWidget, EveryCaptionFitsItsTab)
{
    app();
    Warnings warnings;
    struct Case {
        TTabOrientation orientation;
        bool sideways;
    };
    for (const Case c :
         {Case{TTabOrientation::toBottom, false}, Case{TTabOrientation::toTop, false},
          Case{TTabOrientation::toLeft, true}}) {
        SCOPED_TRACE(static_cast<int>(c.orientation));
        TNotebook notebook;
        notebook.Pages().Clear();
        for (const char *caption : {"Lumex", "Dravik", "LumexCopy", "LumexCopyHangSet", "Kit",
                                    "ABCDEFGHIJKLMNOP", "Seven"})
            notebook.Pages().Add(caption);
        // Orientation comes first, because a horizontal strip ignores a request for sideways text.
        notebook.setTabOrientation(c.orientation);
        notebook.setSidewaysText(c.sideways);
        notebook.setTabsPerRow(5);
        notebook.setCornerSize(2);
        notebook.setRowIndent(4);
        notebook.setTabHeight(20);
        // Six of the seven pages stay visible, which at five per row gives two rows, so the indent
        // takes room as well. The loop below leaves out page 4, as it has no tab to measure.
        notebook.SetPageVisible(4, false);
        notebook.resize(notebook.minimumSizeHint());
        notebook.show();
        for (int i = 0; i < notebook.Pages().Count(); ++i) {
            if (i == 4)
                continue;
            const std::string caption = notebook.GetPageCaption(i);
            EXPECT_GE(captionRoom(notebook, i), boldWidth(notebook, caption)) << caption;
        }
        // A longer caption asks for more room.
        const QSize before = notebook.minimumSizeHint();
        // The new caption is longer than the longest one so far, so the minimum has to grow along
        // the strip: in height for sideways captions, in width otherwise.
        notebook.SetPageCaption(0, "LumexCopyHangSet2");
        const QSize after = notebook.minimumSizeHint();
        EXPECT_GT(c.sideways ? after.height() : after.width(),
                  c.sideways ? before.height() : before.width());
    }
}

TEST(NotebookWidget, TheOwnerPaintsTheAreaAroundTheTabs)
{
    app();
    TNotebook notebook; // one tab at the top, the strip beside it is free
    notebook.show();
    int calls = 0;
    notebook.setOnPaintBackground(
        [&](TNotebook &, QPainter &painter, const QRect &rect, bool &handled) {
            ++calls;
            painter.fillRect(rect, Qt::red);
            handled = true;
        });
    QImage image = notebook.grab().toImage();
    EXPECT_GE(calls, 1);
    // The point lies at height 5 in a strip 25 high, to the right of the only tab.
    EXPECT_EQ(image.pixelColor(240, 5), QColor(Qt::red));
    EXPECT_NE(image.pixelColor(100, 100), QColor(Qt::red)); // the page is not offered
    // Without a handler the notebook fills the same place itself, in the window colour of its
    // palette.
    notebook.setOnPaintBackground({});
    image = notebook.grab().toImage();
    EXPECT_EQ(image.pixelColor(240, 5), notebook.palette().color(QPalette::Window));
    EXPECT_TRUE(notebook.Bitmap().isNull());
    notebook.setNumGlyphs(5);
    // The number of glyphs is limited, so 5 ends up as 3.
    EXPECT_EQ(notebook.NumGlyphs(), 3);
}

TEST(NotebookWidget, APageTakesItsControlsAlong)
{
    app();
    TNotebook notebook;
    // The page owns the control as its parent. Qt calls a child visible only while its ancestors
    // are shown too, so hiding the page hides the control without a call of its own.
    auto *child = new QWidget(notebook.page(0));
    notebook.show();
    EXPECT_TRUE(child->isVisible());
    Warnings warnings;
    // A page added to a laid-out notebook becomes the active one at once, which hides page 0.
    notebook.Pages().Add("Second");
    EXPECT_FALSE(child->isVisible());
    EXPECT_EQ(notebook.PageIndex(), 1);
}

} // namespace
} // namespace kit
