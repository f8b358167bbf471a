// The project area's dialogs, driven headless: masks, project administration, set-ups, the
// information window and the RAM map.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

#include "components/notebook/qt/notebook.h"
#include "editor/widgets/text_scroller.h"

#include "ide/projects/project_service.h"
#include "ide/projects/qt/err_def_dlg.h"
#include "ide/projects/qt/info_dlg.h"
#include "ide/projects/qt/mask_dlg.h"
#include "ide/projects/qt/project_admin.h"
#include "ide/projects/qt/sys_admin.h"
#include "ide/projects/qt/var_list_dlg.h"
#include "ide/projects/tests/project_test_support.h"
#include "ide/tools/settings_files.h"
#include "tests/support/qt/frame_sides.h"
#include "tests/support/qt/qt_test_app.h"
#include "tests/support/temp_dir.h"

namespace kovar {
namespace {

using kit::test::TempDir;

// Takes the dialog through a whole round: a definition is split into rows of description and mask
// plus four comment delimiters, some are edited, and Definition() puts them together again. The
// delimiter and code fields share an index, 0 to 3, in the order of the definition: first pair
// left and right, then the second pair.
TEST(MaskDlgTest, FillsTheRowsAndKeepsCodesInStep)
{
    kit::testing::qtTestApp();
    TMaskDlg dlg;
    dlg.SetLanguages({"Lumex.PAS", "Dravik.ASM"});
    // The mask string alternates description and mask, so this one fills two rows and leaves the
    // third blank. Codes are decimal with three digits: { is 123 and \x14 is 020.
    dlg.SetDefinition({"Lumex.PAS", "Source|*.pas|All|*.*", "{", "}", "\x14", "\x14"});
    EXPECT_EQ(dlg.Desc[0]->text(), "Source");
    EXPECT_EQ(dlg.Mask[1]->text(), "*.*");
    EXPECT_EQ(dlg.Desc[2]->text(), "");
    EXPECT_EQ(dlg.ComCode[0]->text(), "123");
    EXPECT_EQ(dlg.ComCode[2]->text(), "020");

    // setText() alone does not emit editingFinished(), so the test emits it as leaving the field
    // would. The code is then taken over: 65 becomes the delimiter A and is rewritten as 065.
    dlg.ComCode[0]->setText("65");
    Q_EMIT dlg.ComCode[0]->editingFinished();
    EXPECT_EQ(dlg.ComDel[0]->text(), "A");
    EXPECT_EQ(dlg.ComCode[0]->text(), "065");
    // Codes above one byte are cut to the largest, so 300 becomes 255.
    dlg.ComCode[1]->setText("300");
    Q_EMIT dlg.ComCode[1]->editingFinished();
    EXPECT_EQ(dlg.ComCode[1]->text(), "255");
    // In the other direction no editingFinished() is needed: changing the delimiter updates its
    // code at once, a space giving 032.
    dlg.ComDel[3]->setText(" ");
    EXPECT_EQ(dlg.ComCode[3]->text(), "032");

    dlg.LangPick->setCurrentRow(1);
    dlg.LangPickDblClick();
    dlg.accept();
    const SyntaxDefinition d = dlg.Definition();
    EXPECT_EQ(d.Language, "Dravik.ASM");
    EXPECT_EQ(d.FileMasks, "Source|*.pas|All|*.*");
    EXPECT_EQ(d.TComDel1L, "A");
    // Code 255 comes back as the single byte 0xFF, not as a two-byte UTF-8 sequence.
    EXPECT_EQ(d.TComDel1R, "\xFF");
    EXPECT_EQ(d.TComDel2R, " ");
}

// One set-up, Kit, with one project, Demo, entered in the ini and given a project file before a
// dialog is made. The application object is set up first because Qt needs it before a widget is
// constructed. The dialogs are made in the tests, after SetUp(), and work on state through the
// service, so a test can check state, the ini and the project file after a click.
class ProjectAdminDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kit::testing::qtTestApp();
        state.MainIniName = test::freshKitDir() + "Kovar32.ini";
        kit::test::writeFileBytes(state.MainIniName, "[Controls]\r\nKit=\r\n");
        TMainSettings(state.MainIniName).WriteProject("Kit", "Demo", work.file("Demo.kpro"));
        // The times are in days: first and last access are days 45000 and 45001, the current
        // account is 1.5 hours and the total 10 hours.
        TProjectFile(work.file("Demo.kpro"))
            .WriteMainParams({work.file("demo.pas"), "Kit", 45000, 45001, 1.5 / 24, 10.0 / 24});
    }
    TempDir work{"ide-admin"};
    test::States state;
    test::FakeHost host;
    test::FakeClock clock;
    TProjectService service{state, state, state, host, clock};
};

TEST_F(ProjectAdminDialogTest, UpdateMovesTheCurrentAccountIntoTheTotal)
{
    TProjectAdmin dlg(service);
    dlg.FormShow();
    dlg.ProjListBoxClick(0, 0);
    EXPECT_EQ(dlg.NameEdit()->text(), "Demo");
    EXPECT_EQ(dlg.CurAccText()->text(), "1.50h");
    // Update adds the current 1.50h to the total of 10.00h and empties the current account. The
    // first access stays as it was, day 45000.
    dlg.UpdateBtnClick();
    EXPECT_EQ(dlg.CurAccText()->text(), "0.00h");
    EXPECT_EQ(dlg.TotAccText()->text(), "11.50h");
    EXPECT_EQ(dlg.FirstAccText()->text(), QString::fromStdString(AccessText(45000)));

    dlg.ProjNewBtnClick(); // a new project starts its own account
    EXPECT_EQ(dlg.MainFileEdit()->text(), "*.pas");
    // The panel is blank for a new project, not 0.00h as after Update, while the model already has
    // the clock's present time as first access.
    EXPECT_EQ(dlg.CurAccText()->text(), "");
    EXPECT_DOUBLE_EQ(dlg.Model().TotAccount, 0);
    EXPECT_DOUBLE_EQ(dlg.Model().FirstAccess, clock.now);
}

TEST_F(ProjectAdminDialogTest, TheAccountPanelsAreFramedOnAllSides)
{
    TProjectAdmin dlg(service);
    dlg.FormShow();
    dlg.ProjListBoxClick(0, 0);
    for (QLabel *panel :
         {dlg.CurAccText(), dlg.TotAccText(), dlg.FirstAccText(), dlg.LastAccText()}) {
        panel->resize(120, 24);
        EXPECT_TRUE(kit::testing::framedOnAllSides(*panel)) << panel->objectName().toStdString();
    }
}

TEST_F(ProjectAdminDialogTest, SaveCutsTheNameAndListsTheProject)
{
    TProjectAdmin dlg(service);
    dlg.FormShow();
    dlg.ProjNewBtnClick();
    // Nineteen letters, of which the first sixteen, A to P, are kept. The cut name serves for the
    // ini key, the project file and the list alike.
    dlg.NameEditChange("ABCDEFGHIJKLMNOPQRS");
    // The fields are set in the model directly, since no picker runs here. The main file is given
    // without a folder and comes back from the project file with it.
    dlg.Model().DirEdit = work.path() + "/";
    dlg.Model().MainFileEdit = "abc.pas";
    dlg.CtrlSelectChange("Kit");
    dlg.ProjSaveBtnClick();
    EXPECT_EQ(TMainSettings(state.MainIniName).ProjectFileName("Kit", "ABCDEFGHIJKLMNOP"),
              work.file("ABCDEFGHIJKLMNOP.kpro"));
    const ProjectMainParams p = TProjectFile(work.file("ABCDEFGHIJKLMNOP.kpro")).ReadMainParams();
    EXPECT_EQ(p.MainFile, work.file("abc.pas"));
    EXPECT_EQ(p.Control, "Kit");
    ASSERT_EQ(dlg.ProjListBox(0)->count(), 2);
    EXPECT_EQ(dlg.ProjListBox(0)->item(0)->text(), "ABCDEFGHIJKLMNOP");
}

TEST_F(ProjectAdminDialogTest, ExitWithUnsavedChangesAsksAndLoadsNothing)
{
    TProjectAdmin dlg(service);
    dlg.FormShow();
    dlg.ProjListBoxClick(0, 0);
    // The changed name makes the exit ask. No drops the edit: the dialog is rejected, no project
    // is loaded and the new name does not reach the ini.
    dlg.NameEditChange("Renamed");
    test::ScriptedMessages &boxes = host.Restart();
    boxes.answers = {kit::MsgAnswer::No};
    dlg.CancelBtnClick();
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Project Renamed\rchanged. Save?"});
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_TRUE(state.ProjName.empty());
    EXPECT_TRUE(TMainSettings(state.MainIniName).ProjectFileName("Kit", "Renamed").empty());
}

TEST_F(ProjectAdminDialogTest, LoadSelectsTheProjectAndClosesWithOk)
{
    TProjectAdmin dlg(service);
    dlg.FormShow();
    dlg.ProjListBox(0)->setCurrentRow(0);
    dlg.ProjLoadBtnClick();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(state.ProjName, "Demo");
    EXPECT_EQ(dlg.Model().GetProjectGroup(), "Kit");
}

// Set-up names that differ keep different tab captions: each tab is wide enough for its
// whole name, also in the bold of the active tab.
TEST_F(ProjectAdminDialogTest, EverySetupTabShowsItsWholeName)
{
    kit::test::writeFileBytes(state.MainIniName, "[Controls]\r\nLumex=\r\nDravik=\r\n"
                                                 "LumexCopy=\r\nLumexCopyHangSet=\r\n"
                                                 "ABCDEFGHIJKLMNOP=\r\nKit=\r\n");
    TProjectAdmin dlg(service);
    dlg.SetPage(1);
    dlg.show();
    kit::TNotebook *tabs = dlg.Notebook();
    QFont bold = tabs->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    for (int i = 0; i < 6; ++i) {
        const std::string caption = tabs->GetPageCaption(i);
        const kit::FrameRect r = tabs->model().tabRect(i);
        // The room for text is the tab without both corners and two more pixels. A corner counts
        // as at least 3: a tab 100 wide with corners of 5 has 100 - 10 - 2 = 88 left.
        const int room = r.width() - 2 * std::max(3, tabs->CornerSize()) - 2;
        EXPECT_GE(room, metrics.horizontalAdvance(QString::fromStdString(caption))) << caption;
    }
    EXPECT_GE(tabs->width(), 460);
}

TEST(SysAdminDialogTest, TheRowsOpenTheirDialogs)
{
    kit::testing::qtTestApp();
    test::States state;
    state.MainIniName = test::freshKitDir() + "Kovar32.ini";
    kit::test::writeFileBytes(state.MainIniName, "[Controls]\r\nKit=\r\n[Languages]\r\n"
                                                 "Lang1=Kit.PAS\r\n");
    test::ScriptedMessages messages;
    TSysAdmin dlg(state, messages);
    dlg.FormShow();
    dlg.CtrlSelect()->setCurrentIndex(0);
    dlg.CtrlLoadBtnClick();
    ASSERT_TRUE(dlg.ControlBox()->isEnabled());
    // Stands in for the modal run, which would wait for a user. It tells the dialogs apart by
    // address, fills their fields and returns true, after which the entries are taken over into
    // the set-up.
    dlg.RunDialog = [&](QDialog &d) {
        if (&d == &dlg.ErrDefDlg()) {
            dlg.ErrDefDlg().ErrFNameEdit->setText("%Mp%Mb.err");
            dlg.ErrDefDlg().NLeftDelim->setText("(");
        } else {
            dlg.MaskDlg().LangPick->setCurrentRow(0);
            dlg.MaskDlg().LangPickDblClick();
            dlg.MaskDlg().Desc[0]->setText("Pascal");
            dlg.MaskDlg().Mask[0]->setText("*.pas");
            // Nothing closes the dialog here, so its close handler is called by hand before its
            // values are used.
            dlg.MaskDlg().FormClose();
        }
        return true;
    };
    dlg.ControlBoxClick(errorFileRow);
    dlg.ControlBoxClick(languageRow);
    // Answers by title, so the path arrives only if picker 1 asks for the compile program; another
    // title would give an empty string and fail the check on Commands[1].
    dlg.PickFile = [](const std::string &title, const std::string &, const std::string &) {
        return std::optional<std::string>(title == "Select Exe for Compile" ? "/opt/Lumex32" : "");
    };
    dlg.PickerClick(1);
    dlg.CtrlSaveBtnClick();
    const SetupData data = TSetupFile("Kit").Read();
    EXPECT_EQ(data.ErrorFile, "%Mp%Mb.err");
    EXPECT_EQ(data.NLeftDelim, "(");
    EXPECT_EQ(data.Language, "Kit.PAS");
    EXPECT_EQ(data.FileMasks, "Pascal|*.pas");
    EXPECT_EQ(data.Commands[1], "/opt/Lumex32");
    EXPECT_TRUE(dlg.ControlBox()->item(1)->text().contains("/opt/Lumex32"));
}

TEST(SysAdminDialogTest, EditingAKeywordShowsItsStyleAndStoresTheNewOne)
{
    kit::testing::qtTestApp();
    test::States state;
    const std::string kitDir = test::freshKitDir();
    state.MainIniName = kitDir + "Kovar32.ini";
    kit::test::writeFileBytes(state.MainIniName, "[Controls]\r\n[Languages]\r\nLang1=Kit.PAS\r\n");
    // 301990143 is 18 * 16777216 + 255. The low three bytes are the colour, here 255, and the part
    // above them holds the style, here shown as bold and case. After the edit the colour is
    // 0xFF0000 and the style part 1, which the file writes as the decimal sum 33488896.
    kit::test::writeFileBytes(kitDir + "Kit.PAS.lng", "begin | 128\r\nwhile | 301990143\r\n");
    test::ScriptedMessages messages;
    TSysAdmin dlg(state, messages);
    dlg.FormShow();
    dlg.LangSelect()->setCurrentIndex(0);
    dlg.LngLoadBtnClick();
    ASSERT_EQ(dlg.SyntaxBox()->count(), 2);
    dlg.SyntaxBox()->setCurrentRow(1);
    dlg.SyntaxBoxDblClick();
    EXPECT_EQ(dlg.SyntaxEdit()->text(), "while");
    EXPECT_TRUE(dlg.BoldBtn()->isChecked());
    EXPECT_TRUE(dlg.CaseBtn()->isChecked());
    EXPECT_EQ(dlg.EditColor(), 255u);
    EXPECT_TRUE(dlg.SyntaxEdit()->font().bold());

    dlg.ItalicBtn()->setChecked(true);
    dlg.CaseBtn()->setChecked(false);
    dlg.ColorGridClick(12); // blue
    // Storing empties the edit field and changes entry 1 in place, so the list keeps two entries
    // and begin stays as it was in the file.
    dlg.SyntStoreBtnClick();
    EXPECT_EQ(dlg.SyntaxEdit()->text(), "");
    ASSERT_EQ(dlg.Model().Syntax.size(), 2u);
    EXPECT_EQ(dlg.Model().Syntax[1].Value, 16777216 + 0xFF0000);
    test::ScriptedMessages &boxes = messages.Restart();
    boxes.answers = {kit::MsgAnswer::Yes};
    dlg.reject(); // closing offers to save the changed language
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Language Kit.PAS\rchanged. Save?"});
    EXPECT_EQ(kit::test::readFileBytes(kitDir + "Kit.PAS.lng"),
              "begin | 128\r\nwhile | 33488896\r\n");
}

// A double-click on the language drop-down, or on an entry of its open list, loads that
// language as "Load" does.
TEST(SysAdminDialogTest, ADoubleClickInTheLanguageListLoadsTheLanguage)
{
    kit::testing::qtTestApp();
    test::States state;
    const std::string kitDir = test::freshKitDir();
    state.MainIniName = kitDir + "Kovar32.ini";
    kit::test::writeFileBytes(state.MainIniName, "[Controls]\r\n[Languages]\r\n"
                                                 "Lang1=Asm.ASM\r\nLang2=Kit.PAS\r\n");
    kit::test::writeFileBytes(kitDir + "Asm.ASM.lng", "movlw | 0\r\n");
    kit::test::writeFileBytes(kitDir + "Kit.PAS.lng", "begin | 0\r\nend | 0\r\n");
    test::ScriptedMessages messages;
    TSysAdmin dlg(state, messages);
    dlg.FormShow();
    QComboBox *langs = dlg.LangSelect();
    ASSERT_EQ(langs->count(), 2);
    // Sends the event straight to the widget and returns after it has been handled, so the results
    // can be checked on the next line.
    const auto doubleClick = [](QWidget *target, QPoint at) {
        QMouseEvent event(QEvent::MouseButtonDblClick, at, target->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    };

    langs->setCurrentIndex(langs->findText("Kit.PAS"));
    doubleClick(langs, langs->rect().center());
    EXPECT_EQ(dlg.Model().LangFile, "Kit.PAS.lng");
    EXPECT_EQ(dlg.SyntaxBox()->count(), 2);

    QAbstractItemView *list = langs->view();
    // The list was never opened, so it is given a size for visualRect() to work with.
    list->resize(200, 100);
    const int asmRow = langs->findText("Asm.ASM");
    const QRect item = list->visualRect(list->model()->index(asmRow, 0));
    ASSERT_TRUE(item.isValid());
    // Item views get their mouse events through the viewport, and visualRect() is in its
    // coordinates, so the event goes there and not to the view itself. It must both choose Asm.ASM
    // and load it.
    doubleClick(list->viewport(), item.center());
    EXPECT_EQ(langs->currentIndex(), asmRow);
    EXPECT_EQ(dlg.Model().LangFile, "Asm.ASM.lng");
    EXPECT_EQ(dlg.SyntaxBox()->count(), 1);
}

// Closing with a changed set-up that cannot be written keeps the dialog and its edits; once
// the file can be written the same close saves and closes.
TEST(SysAdminDialogTest, AFailedSaveKeepsTheDialogOpen)
{
    kit::testing::qtTestApp();
    test::States state;
    const std::string kitDir = test::freshKitDir();
    state.MainIniName = kitDir + "Kovar32.ini";
    kit::test::writeFileBytes(state.MainIniName, "[Controls]\r\nKit=\r\n[Languages]\r\n");
    kit::test::writeFileBytes(kitDir + "Kit.Ctrl", "[Controls]\r\nLinker=ld\r\n");
    test::ScriptedMessages messages;
    TSysAdmin dlg(state, messages);
    dlg.show();
    dlg.CtrlSelect()->setCurrentIndex(0);
    dlg.CtrlLoadBtnClick();
    // Row 2 is the linker command. Storing the edit changes the model and marks the set-up as
    // changed, which is what makes closing ask.
    dlg.ControlBoxClick(2);
    dlg.ControlEdit()->setText("ld -x");
    dlg.CtrlStoreBtnClick();
    // A directory in the file's place: no one can write the file, root neither.
    const std::string file = kitDir + "Kit.Ctrl";
    std::filesystem::rename(file, file + ".aside");
    std::filesystem::create_directory(file);

    test::ScriptedMessages &boxes = messages.Restart();
    boxes.answers = {kit::MsgAnswer::Yes};
    // Yes leads to a second box, the failure. The dialog must stay open with ControlChanged still
    // set, or the edit would be lost and the next close would not ask.
    dlg.reject();
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{"Control Kit\rchanged. Save?",
                                                     "Cannot write " + kitDir + "Kit.Ctrl"}));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(dlg.Model().ControlChanged);

    std::filesystem::remove(file);
    std::filesystem::rename(file + ".aside", file);
    // Empties the recorded texts, so that the check below sees the second close alone.
    boxes.texts.clear();
    boxes.answers = {kit::MsgAnswer::Yes};
    dlg.reject();
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Control Kit\rchanged. Save?"});
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(TSetupFile("Kit").Read().Commands[2], "ld -x");
}

TEST(SysAdminDialogTest, TheMakePickerStartsInTheMakeProgramsFolder)
{
    kit::testing::qtTestApp();
    test::States state;
    state.MainIniName = test::freshKitDir() + "Kovar32.ini";
    kit::test::writeFileBytes(state.MainIniName, "[Controls]\r\nKit=\r\n");
    SetupData data;
    // The command holds arguments as well as the program. The start folder comes from the program
    // part, /opt/kit/make, and so is /opt/kit/.
    data.Commands[0] = "/opt/kit/make -f %Mp%Mb.mak";
    data.Commands[1] = "/opt/kit/Lumex32 %Mp%Mb.pas";
    TSetupFile("Kit").Write(data);
    test::ScriptedMessages messages;
    TSysAdmin dlg(state, messages);
    dlg.FormShow();
    dlg.CtrlSelect()->setCurrentIndex(0);
    dlg.CtrlLoadBtnClick();
    std::string startDir, title;
    dlg.PickFile = [&](const std::string &t, const std::string &dir, const std::string &) {
        title = t;
        startDir = dir;
        return std::optional<std::string>("/usr/bin/make");
    };
    dlg.PickerClick(0);
    EXPECT_EQ(title, "Select Exe for Make");
    EXPECT_EQ(startDir, "/opt/kit/");
    // The picked program replaces the whole row, arguments included, and leaves row 1 alone.
    EXPECT_EQ(dlg.Model().Rows[0], "/usr/bin/make");
    EXPECT_EQ(dlg.Model().Rows[1], "/opt/kit/Lumex32 %Mp%Mb.pas");
    EXPECT_TRUE(dlg.Model().ControlChanged);
}

// Driven by keys and clicks as a user would: choosing a set-up shows its rows at once, the
// name field of "New" starts empty each time, and showing the dialog again shows no rows of
// the set-up shown before.
TEST(SysAdminDialogTest, TheRowsShownBelongToTheSetupShown)
{
    kit::testing::qtTestApp();
    test::States state;
    const std::string kitDir = test::freshKitDir();
    state.MainIniName = kitDir + "Kovar32.ini";
    kit::test::writeFileBytes(state.MainIniName, "[Controls]\r\nLumex=\r\nDravik=\r\n");
    kit::test::writeFileBytes(kitDir + "Lumex.Ctrl", "[Controls]\r\nCompiler=Lumex32 %Mp%Mb.%Me\r\n"
                                                     "[Waits]\r\nSimulatorW=False\r\n");
    kit::test::writeFileBytes(kitDir + "Dravik.Ctrl", "[Controls]\r\nAssembler=Dravik32\r\n");
    test::ScriptedMessages messages;
    TSysAdmin dlg(state, messages);
    dlg.show();
    QComboBox *select = dlg.CtrlSelect();
    // Steps with the arrow keys, as Qt emits activated() for a user's choice but not for
    // setCurrentIndex(). Set-ups between the old and the new one are passed through on the way. A
    // failed ASSERT leaves only this lambda, not the test.
    const auto choose = [&](const char *name) {
        select->setFocus();
        const int wanted = select->findText(name);
        ASSERT_GE(wanted, 0);
        while (select->currentIndex() < wanted)
            QTest::keyClick(select, Qt::Key_Down);
        while (select->currentIndex() > wanted)
            QTest::keyClick(select, Qt::Key_Up);
    };
    const auto rowText = [&](int row) { return dlg.ControlBox()->item(row)->text(); };
    const auto click = [&](const char *button) {
        auto *b = dlg.findChild<QPushButton *>(button);
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
    };

    choose("Lumex");
    EXPECT_TRUE(dlg.ControlBox()->isEnabled());
    EXPECT_EQ(rowText(1), "Lumex32 %Mp%Mb.%Me");
    EXPECT_FALSE(dlg.WaitBox(1)->isChecked());
    // Row 2 is put into edit so that the change of set-up below has something to undo: afterwards
    // no row is chosen and the edit field is disabled.
    dlg.ControlBox()->setCurrentRow(2);
    dlg.ControlBoxClick(2);
    EXPECT_TRUE(dlg.ControlEdit()->isEnabled());
    choose("Dravik");
    EXPECT_EQ(dlg.ControlBox()->currentRow(), -1); // no row of another set-up stays chosen
    EXPECT_FALSE(dlg.ControlEdit()->isEnabled());
    EXPECT_EQ(rowText(1), "");
    EXPECT_EQ(rowText(6), "Dravik32");
    // Dravik.Ctrl has no [Waits] section, so the box is checked by default and does not keep the
    // False read for Lumex.
    EXPECT_TRUE(dlg.WaitBox(1)->isChecked());

    // Two rounds, since only the second can show that the name typed before is gone from the
    // field. Return ends the entry and adds the name to the list, but the set-up chosen stays
    // Dravik.
    for (const char *name : {"LumexCopy", "LumexCopyHangSet"}) {
        click("CtrlNewBtn");
        EXPECT_TRUE(dlg.CtrlNameEdit()->isVisible());
        EXPECT_EQ(dlg.CtrlNameEdit()->text(), "");
        QTest::keyClicks(dlg.CtrlNameEdit(), name);
        QTest::keyClick(dlg.CtrlNameEdit(), Qt::Key_Return);
        EXPECT_FALSE(dlg.CtrlNameEdit()->isVisible());
        EXPECT_GE(select->findText(name), 0);
    }
    EXPECT_EQ(select->currentText(), "Dravik");
    choose("LumexCopy");
    // LumexCopy is only a name so far and has no file, so the rows are blank rather than left over
    // from Dravik.
    for (int row = 0; row < controlRows; ++row)
        EXPECT_EQ(rowText(row), "") << row;

    // Nothing is left of this showing when the dialog comes back.
    choose("Lumex");
    dlg.reject();
    dlg.show();
    EXPECT_EQ(select->currentText(), "");
    EXPECT_FALSE(dlg.ControlBox()->isEnabled());
    for (int row = 0; row < controlRows; ++row)
        EXPECT_EQ(rowText(row), "") << row;
    for (int box = 0; box < waitBoxes; ++box)
        EXPECT_FALSE(dlg.WaitBox(box)->isEnabled()) << box;
    EXPECT_FALSE(std::filesystem::exists(kitDir + "LumexCopy.Ctrl"));
}

// Names a project and its main file prog.pas in a scratch folder, but writes no report; a test
// that wants one writes prog.Rept beside the main file.
class ReportWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kit::testing::qtTestApp();
        state.ProjName = "Demo";
        state.ProjectDir = dir.path() + "/";
        state.MainFile = dir.file("prog.pas");
    }
    TempDir dir{"ide-report-windows"};
    test::States state;
    test::FakeHost host;
};

TEST_F(ReportWindowsTest, MissingReportSaysNotCompiled)
{
    TVarListDlg map(state, state);
    TInfoDlg info(state, state, host, map);
    info.FormShow();
    EXPECT_EQ(info.windowTitle(), "Project Information [Demo]");
    EXPECT_EQ(info.Label("CpuName")->text(), "none");
    EXPECT_EQ(info.Label("ReadyLabel")->text(), "not compiled");
    EXPECT_EQ(info.Label("Data")->text(), "--------");
    map.FormShow();
    EXPECT_EQ(map.windowTitle(), "Variable and Ram map [Demo]");
    // The 17 lines are the blocks that are there without a report: CPU, ROM, program and vector
    // table, each with its closing blank line.
    EXPECT_EQ(map.Lines().size(), 17u);
    EXPECT_TRUE(map.PrintBtn()->isEnabled());
}

TEST_F(ReportWindowsTest, ShowsTheReportBesideTheMainFile)
{
    // RomEnd 1023 is 3FFh. CodeEnd is the first word after the code, so 40 gives an end of 39, or
    // 27h. A ProgEnd or FrameEnd of 0 means there is nothing to show, so those labels are hidden,
    // and the missing assembler entry shows as a question mark.
    dir.write("prog.Rept", "[CPU]\r\nCPUname=16C84\r\nClock=32768\r\n[ROM]\r\nRomStart=0\r\n"
                           "RomEnd=1023\r\nProgStart=0\r\nProgEnd=0\r\nCodeEnd=40\r\n"
                           "[STACK]\r\nFrameEnd=0\r\n[Status]\r\nErrors=0\r\nLines=12\r\n"
                           "Compiler=Rev 2.7\r\n");
    TVarListDlg map(state, state);
    TInfoDlg info(state, state, host, map);
    info.FormShow();
    EXPECT_EQ(info.Label("CPUclock")->text(), "32.768kHz");
    EXPECT_EQ(info.Label("Rom")->text(), "00000h..003FFh");
    EXPECT_EQ(info.Label("Code")->text(), "00000h..00027h"); // up to the word before CodeEnd
    EXPECT_TRUE(info.Label("Prog")->isHidden());
    EXPECT_TRUE(info.Label("EndAdrLbl")->isHidden());
    EXPECT_TRUE(info.Label("FrameLoc")->isHidden());
    EXPECT_EQ(info.Label("CompLbl")->text(), "Rev 2.7");
    EXPECT_EQ(info.Label("AssLbl")->text(), "?");
    EXPECT_EQ(info.Label("ReadyLabel")->text(), "compiled");

    std::string printedTitle;
    std::size_t printedLines = 0;
    // Takes the place of the printer and keeps what it was given, so that the printout can be
    // compared with the map's lines.
    map.Print = [&](const std::string &title, const std::vector<std::string> &lines, int, int) {
        printedTitle = title;
        printedLines = lines.size();
    };
    map.FormShow();
    map.PrintBtnClick();
    EXPECT_EQ(printedTitle, "Memory Map of project \"Demo\"");
    EXPECT_EQ(printedLines, map.Lines().size());
    ASSERT_EQ(map.MapList()->LineCount(), int(map.Lines().size()));
    std::string line;
    map.MapList()->ExpandedLine(1, line, 200);
    EXPECT_EQ(line, "        Name     : 16C84");
}

} // namespace
} // namespace kovar
