// The numbered-button list: where the face, its caption and the item go, the width rule, and
// the owner's drawing of the item part.
#include "components/picklist/pick_box_layout.h"
#include "components/picklist/qt/pick_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>

namespace kit {
namespace {

// Shared by the widget tests; the layout test needs no application because it works on plain
// rectangles.
QApplication &app()
{
    static int argc = 1;
    static char name[] = "picklist_test";
    static char *argv[] = {name, nullptr};
    static QApplication *instance = QApplication::instance()
                                        ? static_cast<QApplication *>(QApplication::instance())
                                        : new QApplication(argc, argv);
    return *instance;
}

// The item begins one pixel after the face, 25 + 1 = 26. Indexes count from 0, so ten captions
// serve items 0 to 9 and item 10 gets an empty face. An item no wider than the face has no face at
// all and keeps its full width.
TEST(PickItemLayout, FaceCaptionAndItem)
{
    const struct {
        const char *name;
        FrameRect item;
        int index, captions;
        bool button, caption;
        int itemLeft;
    } cases[] = {
        {"with caption", {0, 0, 200, 16}, 3, 10, true, true, 26},
        {"past the captions", {0, 16, 200, 32}, 10, 10, true, false, 26},
        {"as narrow as the face", {0, 0, 25, 16}, 0, 10, false, false, 0},
        {"narrower", {0, 0, 20, 16}, 0, 10, false, false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const PickItemLayout layout = layoutPickItem(c.item, 25, c.index, c.captions);
        EXPECT_EQ(layout.hasButton, c.button);
        EXPECT_EQ(layout.hasCaption, c.caption);
        EXPECT_EQ(layout.item.left, c.itemLeft);
        if (layout.hasButton) {
            EXPECT_EQ(layout.button, (FrameRect{0, c.item.top, 25, c.item.bottom}));
            // The caption is inset by 2 on every side: for the item from 16 to 32 it covers 2 to
            // 23 across and 18 to 30 down.
            EXPECT_EQ(layout.caption, (FrameRect{2, c.item.top + 2, 23, c.item.bottom - 2}));
        }
    }
}

// Widths below 6 are refused and not raised: 5 leaves the old width and asks for no repaint, while
// 6 is taken and asks for exactly one.
TEST(PickBox, KeepsItsDefaultsAndTheWidthRule)
{
    app();
    TPickBox box;
    EXPECT_EQ(box.BtnWidth(), 25);
    EXPECT_EQ(box.BtnCapts(), QStringList{"Btn1"});
    EXPECT_EQ(box.BtnFont().pointSize(), 8);
    const int before = box.repaintRequests();
    box.setBtnWidth(5);
    EXPECT_EQ(box.BtnWidth(), 25);
    EXPECT_EQ(box.repaintRequests(), before);
    box.setBtnWidth(6);
    EXPECT_EQ(box.BtnWidth(), 6);
    EXPECT_EQ(box.repaintRequests(), before + 1);
}

TEST(PickBox, TheOwnerDrawsTheItemRightOfTheFace)
{
    app();
    TPickBox box;
    // All four rows must fit into this height, since only rows in view are painted and the handler
    // is expected once for each.
    box.resize(200, 120);
    // One caption fewer than there are items, so the fourth item shows that a missing caption does
    // not shift the item part.
    box.setBtnCapts({"0", "1", "2"});
    box.addItems({"first", "second", "third", "fourth"});
    box.setCurrentRow(1);
    std::vector<std::pair<int, QRect>> drawn;
    box.setOnDrawItem([&](TPickBox &, int index, QPainter &, const QRect &rect, bool selected) {
        drawn.emplace_back(index, rect);
        EXPECT_EQ(selected, index == 1);
    });
    box.grab();
    ASSERT_EQ(drawn.size(), 4u);
    for (const auto &[index, rect] : drawn)
        EXPECT_EQ(rect.left(), 26) << index;
    EXPECT_EQ(drawn[1].second.top() - drawn[0].second.top(), box.ItemHeight());
}

TEST(PickBox, PaintsTheFaceInTheButtonColour)
{
    app();
    TPickBox box;
    box.resize(200, 60);
    box.addItems({"a", "b"});
    QPalette palette = box.palette();
    palette.setColor(QPalette::Button, QColor(10, 200, 30));
    box.setPalette(palette);
    // The image covers the box with its frame, so the viewport point is mapped to box coordinates.
    // x 12 is the middle of the 25 pixel face; one and a half item heights down is the middle of
    // the second row, for example 24 for rows of 16.
    const QImage image = box.grab().toImage();
    // Item 1 has no caption line: its face is empty but there.
    const QPoint inFace = box.viewport()->mapTo(&box, QPoint(12, box.ItemHeight() * 3 / 2));
    EXPECT_EQ(image.pixelColor(inFace), QColor(10, 200, 30));
}

} // namespace
} // namespace kit
