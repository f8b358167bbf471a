// Lumex32's information window without a display: its caption, labels and revision, and the
// About button that shows the about window until the user closes it.
#include "compiler/shell/lumex_info.h"
#include "compiler/shell/windows/lumex_form.h"
#include "components/version/qt/rot_label.h"
#include "platform/qt/dialog_frames.h"
#include "tests/support/qt/qt_test_app.h"

#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>

namespace lumex {
namespace {

using kit::testing::qtTestApp;

TEST(LumexForm, CaptionLabelsAndRevision)
{
    qtTestApp();
    TForm1 form;
    EXPECT_EQ(form.windowTitle(), "PIC Pascal  Compiler");
    // One size, wide enough for the title: no resize handle, no cut caption.
    const int titleWidth = kit::titleBarWidth(form, form.windowTitle());
    EXPECT_EQ(form.size(), QSize(std::max(311, titleWidth), 131));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(form.AboutBtn->text(), "About");
    EXPECT_EQ(form.MakerLabel->Caption(), "Zarvo Computers");
    EXPECT_EQ(form.PicLabel->Caption(), "PIC");
    EXPECT_EQ(form.PascalLabel->text(), "Pascal");
    EXPECT_EQ(form.AboutDlg.ProductVers, "2.7");
    form.show();
    EXPECT_EQ(form.RevLabel->text(), "Rev 2.7");
}

TEST(LumexForm, AboutButtonShowsTheAboutWindowUntilClosed)
{
    qtTestApp();
    TForm1 form;
    form.AboutDlg.TimeControl = 5000;
    form.show();
    int calls = 0;
    bool hiddenMeanwhile = false;
    int timeControl = -1;
    form.showAbout = [&](const TVersInfo &info, QWidget *) {
        ++calls;
        hiddenMeanwhile = !form.isVisible();
        timeControl = info.TimeControl;
        return true;
    };
    QTest::mouseClick(form.AboutBtn, Qt::LeftButton);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(hiddenMeanwhile);
    EXPECT_EQ(timeControl, 0);
    EXPECT_TRUE(form.isVisible());
}

TEST(LumexForm, InformationText)
{
    std::string text = LumexInfoText();
    EXPECT_NE(text.find("PIC Pascal  Compiler"), std::string::npos);
    EXPECT_NE(text.find("Rev 2.7"), std::string::npos);
}
} // namespace
} // namespace lumex
