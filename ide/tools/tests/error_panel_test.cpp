// The error panel follows the error list and leads to an error on a double click.
#include "ide/tools/qt/error_panel.h"

#include <gtest/gtest.h>

#include "components/picklist/qt/pick_box.h"
#include "ide/tools/error_list.h"
#include "ide/tools/tests/fake_host.h"
#include "tests/support/qt/qt_test_app.h"
#include "tests/support/temp_dir.h"

namespace kovar {
namespace {

// The panel is driven only through the list: reading, selecting and hiding are done on errors, and
// the rows are then checked. The double click tests the way back, from a row to the caret in the
// editor.
TEST(ErrorPanel, FollowsTheListAndLeadsToTheError)
{
    kit::testing::qtTestApp();
    kit::test::TempDir dir("kovar-panel");
    std::string text;
    for (int i = 1; i <= 20; ++i)
        text += "line\r\n";
    ToolsState state;
    state.ProjectDir = dir.path() + "/";
    state.MainFile = dir.write("prog.pas", text);
    state.ErrorFileTemplate = "%Mp%Mb.err";
    state.NLeftDelim = "(";
    state.NRightDelim = ")";
    state.TLeftDelim = ":";
    dir.write("prog.err", "prog.pas (4,1) : Error: first\r\nprog.pas (9,2) : Error: second\r\n"
                          "prog.pas (15,3) : Warning: third\r\n");
    test::FakeHost host;
    TErrorList errors(state, host);
    // Made before the error file is read, so its rows must come from the list's notifications.
    TErrorPanel panel(errors);

    EXPECT_TRUE(errors.CheckForErrors(""));
    ASSERT_EQ(panel.ErrorBox->count(), 3);
    EXPECT_EQ(panel.ErrorBox->item(1)->text().toStdString(), "Error: second");
    EXPECT_EQ(panel.ErrorBox->currentRow(), 0);
    errors.GetNextError(2);
    EXPECT_EQ(panel.ErrorBox->currentRow(), 2);

    panel.ErrorBox->setCurrentRow(1);
    panel.ErrorBoxDblClick();
    EXPECT_EQ(state.CurrentError, 1);
    EXPECT_EQ(host.ActiveFileEditor()->CaretLine(), 9);

    errors.HideErrorPanel();
    EXPECT_EQ(panel.ErrorBox->count(), 0);
    EXPECT_FALSE(host.panelVisible);
}

} // namespace
} // namespace kovar
