// The project administration's lists and details without the dialog.
#include "ide/projects/project_admin_model.h"

#include <gtest/gtest.h>

#include "ide/projects/tests/project_test_support.h"
#include "ide/tools/settings_files.h"
#include "tests/support/temp_dir.h"

namespace kovar {
namespace {

using kit::test::TempDir;

// The model is the last member because its initializer uses the ones above it, and C++ constructs
// members in that order. SetUp() runs after that, so the model exists before the ini name is set;
// a test therefore finishes its ini file first and then calls FormShow() to have it read.
class ProjectAdminModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        state.MainIniName = test::freshKitDir() + "Kovar32.ini";
        kit::test::writeFileBytes(state.MainIniName, "[Controls]\r\nKit=\r\n");
    }
    TempDir work{"ide-admin-model"};
    test::States state;
    test::FakeClock clock;
    test::ScriptedMessages messages;
    TProjectAdminModel model{state, state, messages, clock};
};

// Eleven set-ups, S10 to S20, are listed but only ten get a page, so S20 is left with page -1
// while the drop-down still offers all eleven.
TEST_F(ProjectAdminModelTest, TheEleventhSetupGetsNoPage)
{
    std::string ini = "[Controls]\r\n";
    for (int i = 0; i < 11; ++i)
        ini += "S" + std::to_string(10 + i) + "=\r\n";
    ini += "[Projects]\r\nS20|Late=" + work.file("Late.kpro") +
           "\r\nS12|Early=" + work.file("Early.kpro") + "\r\n";
    kit::test::writeFileBytes(state.MainIniName, ini);
    // The name is set before FormShow(), which picks the page from it: Early is filed under S12,
    // so S12 becomes the group.
    state.ProjName = "Early";
    model.FormShow();
    ASSERT_EQ(model.Pages().size(), 10u);
    EXPECT_EQ(model.CtrlSelectItems().size(), 11u);
    EXPECT_EQ(model.PageOf("S20"), -1);
    EXPECT_EQ(model.GetProjectGroup(), "S12"); // the project to load is selected
    EXPECT_EQ(model.NameEdit, "Early");
}

TEST_F(ProjectAdminModelTest, PickersNeedANameAndAnExistingFolder)
{
    model.FormShow();
    test::ScriptedMessages &boxes = messages.Restart();
    int folderPicks = 0;
    ProjectPickers pickers;
    // Counts its calls, so the test can tell a refused double-click from one that opened the
    // picker. The folder it returns has not been made yet, which is what brings up the question
    // below.
    pickers.PickFolder = [&](const std::string &, const std::string &) {
        ++folderPicks;
        return std::optional<std::string>(work.file("sub/dir"));
    };
    pickers.PickMainFile = [&](const std::string &dir, const std::string &, const std::string &) {
        return std::optional<std::string>(dir + "main.pas");
    };
    model.DirEditDblClick(pickers);
    model.MainFileEditDblClick(pickers);
    EXPECT_EQ(folderPicks, 0);
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{"Project name not specified!",
                                                     "Project path not specified!"}));

    // With a name given the picker runs, and the answer to the question decides: No leaves the
    // field empty, Yes makes the folder and stores it with a closing slash.
    model.NameEditChange("New");
    boxes.answers = {kit::MsgAnswer::No};
    model.DirEditDblClick(pickers); // the folder is not made: no directory
    EXPECT_EQ(model.DirEdit, "");
    boxes.answers = {kit::MsgAnswer::Yes};
    model.DirEditDblClick(pickers);
    EXPECT_EQ(boxes.texts.back(), "Create new directory?");
    EXPECT_EQ(model.DirEdit, work.file("sub/dir") + "/");
    EXPECT_TRUE(kit::directoryExists(model.DirEdit));
    // The picker returns folder and file name, but the field keeps only the name.
    model.MainFileEditDblClick(pickers);
    EXPECT_EQ(model.MainFileEdit, "main.pas");
}

TEST_F(ProjectAdminModelTest, DeleteRemovesTheEntryAndKeepsTheFile)
{
    const std::string kpro = work.write("Old.kpro", "[MainParams]\r\nControl=Kit\r\n");
    TMainSettings(state.MainIniName).WriteProject("Kit", "Old", kpro);
    model.FormShow();
    model.ProjListBoxClick(0);
    test::ScriptedMessages &boxes = messages.Restart();
    boxes.answers = {kit::MsgAnswer::Yes};
    model.ProjDelBtnClick();
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Delete Project\rOld?"});
    EXPECT_TRUE(model.Pages()[0].Projects.empty());
    EXPECT_TRUE(TMainSettings(state.MainIniName).ProjectFileName("Kit", "Old").empty());
    EXPECT_TRUE(kit::fileExists(kpro));
}

TEST_F(ProjectAdminModelTest, SavingNeedsAKnownSetupAndAFolder)
{
    model.FormShow();
    model.ProjNewBtnClick();
    model.NameEditChange("P");
    test::ScriptedMessages &boxes = messages.Restart();
    // Gone is not in [Controls]. The folder is missing too at this point, yet the first save gives
    // only the set-up message, so that check comes first and ends the save.
    model.CtrlSelectChange("Gone");
    model.ProjSaveBtnClick();
    model.CtrlSelectChange("Kit");
    model.ProjSaveBtnClick(); // no folder chosen yet
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{"Undefined Control selected",
                                                     "Project path not specified!"}));
    EXPECT_TRUE(TMainSettings(state.MainIniName).ProjectKeys().empty());
}

TEST_F(ProjectAdminModelTest, AProjectWhoseFileCannotBeWrittenIsNotListed)
{
    model.FormShow();
    model.ProjNewBtnClick();
    // The slash in the name puts the file into the folder sub, which does not exist, so writing
    // fails. The ini entry must then be absent, or the list would name a project without a file.
    model.NameEditChange("sub/P");
    model.DirEdit = work.path() + "/";
    model.CtrlSelectChange("Kit");
    test::ScriptedMessages &boxes = messages.Restart();
    model.ProjSaveBtnClick();
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], "Cannot write " + work.file("sub/P.kpro"));
    EXPECT_TRUE(TMainSettings(state.MainIniName).ProjectKeys().empty());
}

TEST_F(ProjectAdminModelTest, DetailsOfAProjectNeverAccessedShowNow)
{
    // The file has no access times, so both show the clock's time and the account starts at zero.
    const std::string kpro = work.write("Fresh.kpro", "[MainParams]\r\nControl=Kit\r\n");
    TMainSettings(state.MainIniName).WriteProject("Kit", "Fresh", kpro);
    model.FormShow();
    model.ProjListBoxClick(0);
    EXPECT_DOUBLE_EQ(model.FirstAccess, clock.now);
    EXPECT_DOUBLE_EQ(model.LastAccess, clock.now);
    EXPECT_EQ(model.CurAccText(), "0.00h");
    EXPECT_EQ(model.DirEdit, work.path() + "/");
}

TEST(AccountTextTest, HoursAndDates)
{
    // Accounts are counted in days: 10.07583 * 24 = 241.81992, shown as 241.82h.
    EXPECT_EQ(AccountText(10.07583), "241.82h");
    EXPECT_EQ(AccountText(0), "0.00h");
    EXPECT_EQ(AccessText(DateTimeOf(2026, 3, 5, 14, 7, 9)), "05.03.26 14:07:09");
    // Day 0 is 30 December 1899, so 1 January 1900 is two days on.
    EXPECT_DOUBLE_EQ(DateTimeOf(1899, 12, 30), 0);
    EXPECT_DOUBLE_EQ(DateTimeOf(1900, 1, 1), 2);
}

} // namespace
} // namespace kovar
