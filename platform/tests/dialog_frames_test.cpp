// Dialogs of one size: fixed when shown, widened for their titles, grown when their content
// needs more room, and left alone where they size themselves or ask to be resizable.
#include "platform/qt/dialog_frames.h"

#include "platform/tests/suite_app.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace kit {
namespace {

class DialogFramesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        test::SuiteApp::create();
        installDialogFrames();
    }
    static void TearDownTestSuite() { test::SuiteApp::destroy(); }

    // A dialog with one label in a layout.
    static std::unique_ptr<QDialog> dialog(const QString &title, const QString &text)
    {
        auto d = std::make_unique<QDialog>();
        d->setWindowTitle(title);
        auto *layout = new QVBoxLayout(d.get());
        layout->addWidget(new QLabel(text, d.get()));
        return d;
    }

    // Layout requests, then the fits they ask for.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    static bool fixedAt(const QWidget &w, QSize size)
    {
        return w.size() == size && w.minimumSize() == size && w.maximumSize() == size;
    }
};

TEST_F(DialogFramesTest, ADialogShowsAtItsLayoutsSizeAndKeepsIt)
{
    auto d = dialog("T", QString(60, QLatin1Char('x')));
    d->show();
    settle();
    EXPECT_TRUE(fixedAt(*d, d->sizeHint())) << d->width() << "x" << d->height();
}

TEST_F(DialogFramesTest, ADialogIsAsWideAsItsTitleNeeds)
{
    const QString title = "Kovar32 Character table   [DejaVu Sans Mono]";
    auto d = dialog(title, "x");
    d->show();
    settle();
    EXPECT_GE(d->width(), titleBarWidth(*d, title));
    EXPECT_EQ(d->minimumSize(), d->maximumSize());

    // A longer title while it shows widens it again.
    const QString longer = title + " and a good deal more to read";
    d->setWindowTitle(longer);
    settle();
    EXPECT_GE(d->width(), titleBarWidth(*d, longer));
    EXPECT_EQ(d->minimumSize(), d->maximumSize());
}

TEST_F(DialogFramesTest, ContentThatNeedsMoreRoomGrowsTheDialog)
{
    auto d = dialog("T", "x");
    d->show();
    settle();
    auto *wide = new QLabel(d.get());
    wide->setMinimumWidth(d->width() + 200);
    d->layout()->addWidget(wide);
    settle();
    EXPECT_GE(d->width(), wide->minimumWidth());
    EXPECT_EQ(d->minimumSize(), d->maximumSize());
}

TEST_F(DialogFramesTest, ASizeGivenByItsCodeIsKept)
{
    auto d = dialog("T", "x");
    d->resize(520, 560);
    d->show();
    settle();
    EXPECT_TRUE(fixedAt(*d, QSize(520, 560))) << d->width() << "x" << d->height();
}

TEST_F(DialogFramesTest, ResizableDialogsAndQtsOwnDialogsAreLeftAlone)
{
    auto help = dialog("Help", "x");
    help->setProperty(resizableDialog, true);
    help->show();
    settle();
    EXPECT_NE(help->minimumSize(), help->maximumSize());

    QFileDialog files;
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.show();
    settle();
    EXPECT_NE(files.minimumSize(), files.maximumSize());
}

} // namespace
} // namespace kit
