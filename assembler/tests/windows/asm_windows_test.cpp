// The assembler's windows, headless: the information window's texts and its About button, and
// the progress window's labels.
#include "assembler/shell/windows/asm_main_form.h"
#include "assembler/shell/windows/asm_progress.h"
#include "components/tool_windows/qt/run_msg.h"
#include "platform/qt/dialog_frames.h"
#include "tests/support/qt/qt_test_app.h"

#include <gtest/gtest.h>

using kit::testing::qtTestApp;

// Each test builds its own window on the shared Qt test application, drives it through its public
// calls and reads the widgets back. The two share no window, so they can run in either order.
TEST(AsmWindows, ProgressWindowShowsTheAssemblersTexts)
{
    qtTestApp();
    dravik::AsmProgress window;
    kit::TRunMsg *runMsg = window.window();
    // An ASSERT, since the checks below dereference the pointer and a null one must end the test
    // here.
    ASSERT_NE(runMsg, nullptr);
    EXPECT_EQ(runMsg->windowTitle(), "Zarvo Assembler");
    EXPECT_EQ(runMsg->minimumSize(), runMsg->maximumSize());
    EXPECT_GE(runMsg->width(), kit::titleBarWidth(*runMsg, runMsg->windowTitle()));
    EXPECT_EQ(runMsg->ToolName->text(), "assembling");
    EXPECT_EQ(runMsg->RevLabel->text(), "2.1");
    // The letter picks the label: 'F' sets FileName, 'P' Pass and 'L' Line; numbers arrive as
    // text.
    window.show('F', "prog.asm");
    window.show('P', "2");
    window.show('L', "17");
    EXPECT_EQ(runMsg->FileName->text(), "prog.asm");
    EXPECT_EQ(runMsg->Pass->text(), "2");
    EXPECT_EQ(runMsg->Line->text(), "17");
}

TEST(AsmWindows, InformationWindowNamesTheProgramAndShowsTheAboutWindow)
{
    qtTestApp();
    dravik::TForm1 form;
    EXPECT_EQ(form.windowTitle(), "PIC 16C60 - 16C84 Assembler");
    // One size, wide enough for the title: no resize handle, no cut caption.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_EQ(form.size(), form.minimumSize());
    EXPECT_GE(form.width(), kit::titleBarWidth(form, form.windowTitle()));
    form.show();
    EXPECT_EQ(form.RevLabel->text(), "2.1");
    kit::TVersInfo shown;
    // Stands in for the real dialog and keeps a copy of what the button hands over.
    form.showAbout = [&shown](const kit::TVersInfo &info, QWidget *) {
        shown = info;
        return true;
    };
    // A nonzero start value, so the 0 expected below shows that the click path resets it.
    form.AboutDlg.TimeControl = 5000;
    form.AboutBtn->click();
    EXPECT_EQ(shown.NameProduct, "Dravik 32");
    EXPECT_EQ(shown.NameProd2, "Pascal Assembler");
    EXPECT_EQ(shown.ProductVers, "2.1");
    EXPECT_EQ(shown.TimeControl, 0); // stays until the user closes it
}
