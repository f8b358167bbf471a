// The options dialogs, the two pickers and the tool-wait window, driven without exec().
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <chrono>
#include <filesystem>

#include "ide/tools/error_list.h"
#include "ide/tools/qt/comp_opt.h"
#include "ide/tools/qt/dir_edit_dlg.h"
#include "ide/tools/qt/main_file_dlg.h"
#include "ide/tools/qt/sys_opt_dlg.h"
#include "ide/tools/qt/tool_wait_dialog.h"
#include "ide/tools/tests/fake_host.h"
#include "ide/tools/tool_runner.h"
#include "platform/file_names.h"
#include "platform/kit_dirs.h"
#include "tests/support/qt/qt_test_app.h"
#include "tests/support/temp_dir.h"

namespace kovar {
namespace {

using kit::MsgAnswer;
using kit::test::TempDir;
using test::ScriptedBoxes;
using Strings = std::vector<std::string>;

Strings comboItems(const QComboBox *box)
{
    Strings items;
    for (int i = 0; i < box->count(); ++i)
        items.push_back(box->itemText(i).toStdString());
    return items;
}

Strings listItems(const QListWidget *list)
{
    Strings items;
    for (int i = 0; i < list->count(); ++i)
        items.push_back(list->item(i)->text().toStdString());
    return items;
}

class DialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application object must exist before a test creates its first widget; Qt aborts
        // otherwise.
        kit::testing::qtTestApp();
        // The missing Path1 is deliberate: it shows whether a dialog only read the list or wrote
        // it back, since writing moves "/c/" from Path2 to Path1. The project only gets a name
        // here, and its file appears with the first write.
        setup.SetFileName(dir.write("Lumex.Ctrl", "[System Paths]\r\nPath0=/a/\r\nPath2=/c/\r\n"));
        project.SetFileName(dir.file("Demo.kpro"));
    }
    TempDir dir{"kovar-dialogs"};
    TSetupFile setup;
    TProjectFile project;
    ToolsState state;
    ScriptedBoxes boxes;
};

TEST_F(DialogsTest, SystemOptionsEditPathsOfBothFilesAndTheBoxesAtOnce)
{
    TSysOptDlg dialog(state);
    dialog.SetFiles("Lumex", &setup, &project);
    // Changed after the dialog was built but before FormShow, so the unchecked box below proves
    // that the boxes are filled from the state at each showing, not in the constructor.
    state.Options.ShowAssemble = false;
    dialog.FormShow();
    EXPECT_EQ(dialog.windowTitle().toStdString(), "System Paths [Lumex]");
    EXPECT_EQ(comboItems(dialog.UnitPathBox), (Strings{"/a/", "/c/"}));
    EXPECT_EQ(dialog.UnitPathBox->currentText().toStdString(), "/a/");
    EXPECT_TRUE(dialog.ShowCompileChk->isChecked());
    EXPECT_FALSE(dialog.ShowAssembleChk->isChecked());

    dialog.ShowCompileChk->setChecked(false);
    EXPECT_FALSE(state.Options.ShowCompile); // at once, before any button
    dialog.UnitPathBox->setEditText("/A/");
    dialog.PathAddBtn->click(); // differs only in case: nothing added
    EXPECT_EQ(dialog.UnitPathBox->count(), 2);
    dialog.UnitPathBox->setEditText("/b/");
    dialog.PathAddBtn->click();
    // Deleting takes the entry named in the edit field and leaves that field empty. The list now
    // lacks "/a/", which the checks after Cancel rely on.
    dialog.UnitPathBox->setEditText("/a/");
    dialog.PathDelBtn->click();
    EXPECT_EQ(dialog.UnitPathBox->currentText().toStdString(), "");

    dialog.CancelBtn->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(state.Options.ShowCompile);                     // Cancel keeps the boxes' changes
    EXPECT_EQ(setup.ReadSystemPaths(), (Strings{"/a/", "/c/"})); // but not the list's

    // A second showing reloads the list from the files, so the deletion that was cancelled is
    // gone. OK then writes {"/a/", "/c/"} as Path0 and Path1, and the same list goes into the
    // project file, which had none.
    dialog.FormShow();
    dialog.OkBtn->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(setup.ReadSystemPaths(), (Strings{"/a/", "/c/"}));
    EXPECT_EQ(setup.Ini().ReadStr("System Paths", "Path1", ""), "/c/");
    // The default "gone" comes back only if the key is missing, which proves the section was
    // erased before the paths were renumbered.
    EXPECT_EQ(setup.Ini().ReadStr("System Paths", "Path2", "gone"), "gone");
    EXPECT_EQ(project.ReadSystemPaths(), (Strings{"/a/", "/c/"}));
}

TEST_F(DialogsTest, SystemOptionsWithoutAProjectWriteNoStrayFile)
{
    // A project view without a file name stands for "no project loaded". OK still saves the
    // set-up's paths, while the writes meant for the project must vanish.
    TProjectFile none;
    TSysOptDlg dialog(state);
    dialog.SetFiles("Lumex", &setup, &none);
    dialog.FormShow();
    dialog.OkBtn->click();
    EXPECT_EQ(setup.ReadSystemPaths(), (Strings{"/a/", "/c/"}));
    const std::string home = kit::userKitDir();
    for (const auto &entry : std::filesystem::directory_iterator(home))
        EXPECT_NE(entry.path().filename().string(), ".INI");
    // The relative name checks the working directory as well, after the loop has gone through the
    // kit directory.
    EXPECT_FALSE(std::filesystem::exists(".INI"));
}

TEST_F(DialogsTest, FolderButtonCreatesAFolderOnlyWhenAsked)
{
    TSysOptDlg dialog(state);
    dialog.SetFiles("Lumex", &setup, &project);
    dialog.FormShow();
    std::string asked;
    const std::string fresh = dir.file("new/deeper");
    // Replacing PickFolder keeps the test free of a modal window. The lambda records the title and
    // start path it was given and answers with a folder that does not exist yet, which is what
    // brings up the question.
    dialog.PickFolder = [&](std::string &path, const std::string &title) {
        asked = title + "|" + path;
        path = fresh;
        return true;
    };
    boxes.answers = {MsgAnswer::No};
    dialog.PathBtn->click();
    EXPECT_EQ(asked, "System Paths|/a/");
    EXPECT_EQ(boxes.texts, (Strings{"Create new directory?"}));
    // Refusing the new folder empties the edit field and does not restore "/a/", so the second
    // click starts with no path in the box.
    EXPECT_EQ(dialog.UnitPathBox->currentText().toStdString(), "");
    EXPECT_FALSE(std::filesystem::exists(fresh));

    boxes.answers = {MsgAnswer::Yes};
    dialog.PathBtn->click();
    // Both missing levels, "new" and "deeper", are created in one go, and the chosen path gets a
    // closing slash in the box.
    EXPECT_TRUE(std::filesystem::is_directory(fresh));
    EXPECT_EQ(dialog.UnitPathBox->currentText().toStdString(), fresh + "/");
    EXPECT_EQ(dialog.UnitPathBox->count(), 2); // not added until "Add"
}

TEST_F(DialogsTest, ProjectOptionsKeepTheDefineOnTop)
{
    project.WriteConditionals({"DEBUG", "FAST"});
    project.WriteUnitPaths({"/u/"});
    TCompOpt dialog;
    dialog.SetProject("Demo", &project);
    dialog.FormShow();
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Project Options [Demo]");
    EXPECT_EQ(comboItems(dialog.CondBox), (Strings{"DEBUG", "FAST"}));
    EXPECT_EQ(dialog.CondBox->currentText().toStdString(), "DEBUG");

    // Choosing "FAST" and pressing OK moves it to the front: {"DEBUG", "FAST"} becomes 0=FAST,
    // 1=DEBUG. The order matters because the first define is the one shown at the next opening.
    dialog.CondBox->setEditText("FAST");
    dialog.UnitPathBox->setEditText("/typed/only/");
    dialog.OkBtn->click();
    EXPECT_EQ(project.ReadConditionals(), (Strings{"FAST", "DEBUG"}));
    EXPECT_EQ(project.ReadUnitPaths(), (Strings{"/u/"})); // typed but not added

    // An empty define box still goes on top; the next showing drops it.
    dialog.FormShow();
    dialog.CondBox->setEditText("");
    dialog.OkBtn->click();
    // The default "missing" tells an entry stored with an empty value from one that was not stored
    // at all; an empty default would pass in both cases.
    EXPECT_EQ(project.Ini().ReadStr("Conditionals", "0", "missing"), "");
    dialog.FormShow();
    EXPECT_EQ(comboItems(dialog.CondBox), (Strings{"FAST", "DEBUG"}));
    EXPECT_EQ(dialog.CondBox->currentText().toStdString(), "");

    // Adding and deleting both match without regard to case: "fast" is not added beside "FAST",
    // and the same text then deletes "FAST".
    dialog.CondBox->setEditText("fast");
    dialog.DefineAddBtn->click(); // listed in another case: nothing added
    EXPECT_EQ(dialog.CondBox->count(), 2);
    dialog.DefineDelBtn->click();
    EXPECT_EQ(comboItems(dialog.CondBox), (Strings{"DEBUG"}));
}

TEST_F(DialogsTest, MainFilePickerFiltersByTheMainFilesExtension)
{
    for (const char *name : {"a.asm", "b.asm", "c.pas", "readme"})
        dir.write(name, "x");
    TMainFileDlg dialog;
    dialog.SetFolder(dir.path());
    dialog.SetProjName("Demo");
    dialog.SetMainFile(dir.file("a.asm"));
    EXPECT_EQ(listItems(dialog.FileListBox1), (Strings{"a.asm", "b.asm"}));
    // A main file without an extension gives nothing to filter by, so the next showing lists all
    // four files, "readme" included.
    dialog.MainFile->setText("noext");
    dialog.FormShow();
    EXPECT_EQ(listItems(dialog.FileListBox1).size(), 4u);

    dialog.NewMainFile->setText("typed.pas");
    // Rows count from zero: in a.asm, b.asm, c.pas, readme, row 2 is c.pas. The click also clears
    // the typed name, which matters because Result prefers a typed name, placed in the dialog's
    // folder, over the chosen main file.
    dialog.FileListBox1Click(2);
    EXPECT_EQ(dialog.MainFile->text().toStdString(), dir.file("c.pas"));
    EXPECT_EQ(dialog.NewMainFile->text().toStdString(), "");
    EXPECT_EQ(dialog.Result(), dir.file("c.pas"));
    dialog.NewMainFile->setText("new.pas");
    EXPECT_EQ(dialog.Result(), dir.file("new.pas"));
}

TEST_F(DialogsTest, FolderPickerShowsTheFoldersPascalFiles)
{
    std::filesystem::create_directory(dir.file("src"));
    // The two spellings of the extension show that the filter ignores case; three.asm must be left
    // out.
    dir.write("src/one.pas", "x");
    dir.write("src/two.PAS", "x");
    dir.write("src/three.asm", "x");
    TDirEditDlg dialog;
    dialog.SetProjName("Units");
    dialog.SetProjPath("/start/");
    dialog.SetFolder(dir.file("src/missing/deeper")); // the nearest existing folder
    EXPECT_EQ(dialog.Folder(), dir.file("src"));
    EXPECT_EQ(listItems(dialog.FileListBox), (Strings{"one.pas", "two.PAS"}));
    EXPECT_FALSE(dialog.FileListBox->isEnabled());
    EXPECT_EQ(dialog.ProjName->text().toStdString(), "Units");
    // The parent folder holds only "src" and no Pascal file of its own, so an empty list also
    // proves that subfolders are not searched. The path field follows the folder.
    dialog.DirListBoxChange(dir.path());
    EXPECT_EQ(dialog.ProjPathText(), dir.path());
    EXPECT_TRUE(listItems(dialog.FileListBox).empty());
}

// The folder list opens expanded down to its folder, which is selected and in view, and the
// arrow keys choose a folder as a click does.
TEST_F(DialogsTest, FolderPickerOpensAtItsFolderAndFollowsTheKeyboard)
{
    std::filesystem::create_directories(dir.file("a/b/c"));
    TDirEditDlg dialog;
    dialog.resize(500, 300);
    dialog.SetProjPath(dir.file("a/b"));
    dialog.SetFolder(dir.file("a/b"));
    dialog.show();
    QTreeView *tree = dialog.DirListBox;
    // The cast relies on the tree showing a QFileSystemModel directly. If a sorting or filtering
    // proxy were put between them, this cast and the index lookups below would have to change.
    const auto *model = static_cast<const QFileSystemModel *>(tree->model());
    const auto pathOf = [&](const QModelIndex &index) {
        return model->filePath(index).toStdString();
    };
    // The folders are read in the background; the ones above "tmp" push it down once "/" is
    // read, as they do for the user.
    const auto loaded = [&] {
        // A folder counts as read once it has at least one row and nothing more to fetch. The
        // chain runs from the root through the temporary directory and its parent to "a", as rows
        // still arriving in one of these can move the selected folder.
        for (const std::string &folder :
             {std::string("/"), kit::extractFileDir(dir.path()), dir.path(), dir.file("a")})
            if (model->rowCount(model->index(QString::fromStdString(folder))) < 1 ||
                model->canFetchMore(model->index(QString::fromStdString(folder))))
                return false;
        return model->rowCount(model->index("/")) > 1;
    };
    // qWaitFor keeps the event loop running, which the model needs to deliver its rows; a plain
    // sleep would never see them. The wait is asserted because the index checks below mean nothing
    // on a tree that is half read.
    ASSERT_TRUE(QTest::qWaitFor(loaded, 5000));
    const QModelIndex current = tree->currentIndex();
    ASSERT_TRUE(current.isValid());
    EXPECT_EQ(pathOf(current), dir.file("a/b"));
    // Sorting the rows that were read comes a little later still, on a busy machine later
    // than any fixed wait; the folder is scrolled back into view after it.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return tree->viewport()->rect().contains(tree->visualRect(tree->currentIndex())); },
        5000));
    // Starts at the parent, since the selected folder itself need not be open, and climbs until
    // the index is invalid, which is above the topmost row.
    for (QModelIndex up = tree->currentIndex().parent(); up.isValid(); up = up.parent())
        EXPECT_TRUE(tree->isExpanded(up)) << pathOf(up);
    EXPECT_TRUE(tree->selectionModel()->isSelected(tree->currentIndex()));
    EXPECT_EQ(dialog.ProjPathText(), dir.file("a/b"));

    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Up); // b is a's only folder: a is the row above
    EXPECT_EQ(dialog.Folder(), dir.file("a"));
    EXPECT_EQ(dialog.ProjPathText(), dir.file("a"));
    // "a" is still expanded, so the row below it is "b" again; both directions must update the
    // path field.
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(dialog.ProjPathText(), dir.file("a/b"));
}

// Presses the button that opens the folder picker; the picker's folder and path as it
// opened ("folder|path", empty when none opened), then OK or Cancel.
std::string pickerOpenedBy(QPushButton *button, bool ok)
{
    std::string seen;
    // The timer has to be set before the click: the click runs the picker's own event loop and
    // does not return until the picker closes, so only something already queued can press its
    // buttons.
    QTimer::singleShot(50, [&] {
        auto *picker = qobject_cast<TDirEditDlg *>(QApplication::activeModalWidget());
        if (!picker)
            return;
        seen = picker->Folder() + "|" + picker->ProjPathText();
        (ok ? picker->OkBtn : picker->CancelBtn)->click();
    });
    button->click();
    return seen;
}

// With no folder in the box the picker starts at the project's folder, else the current one,
// and that folder is the one chosen unless the user picks another.
TEST_F(DialogsTest, AnEmptyPathOpensThePickerAtTheProjectFolder)
{
    std::filesystem::create_directories(dir.file("proj"));
    struct Case {
        const char *name;
        std::string projectDir, expected;
    };
    // clang-format off
    const Case cases[] = {
        {"project", dir.file("proj") + "/", dir.file("proj")},
        {"no project", "", kit::expandFileName("")},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The first case gives the folder with a closing slash but expects the picker to show it
        // without one. After OK the box has the slash again, hence the added "/" in the check
        // below.
        state.ProjectDir = c.projectDir;
        TSysOptDlg dialog(state);
        dialog.SetFiles("Lumex", &setup, &project);
        dialog.FormShow();
        dialog.UnitPathBox->setEditText("");
        EXPECT_EQ(pickerOpenedBy(dialog.PathBtn, true), c.expected + "|" + c.expected);
        EXPECT_EQ(dialog.UnitPathBox->currentText().toStdString(), c.expected + "/");
    }
    // The project options start at the folder of the project file.
    TCompOpt options;
    // Here the start folder comes from where Demo.kpro would lie, although no such file has been
    // written. The picker is cancelled, as only its opening state is of interest.
    options.SetProject("Demo", &project);
    options.FormShow();
    options.UnitPathBox->setEditText("");
    EXPECT_EQ(pickerOpenedBy(options.PathBtn, false), dir.path() + "|" + dir.path());
}

TEST_F(DialogsTest, ToolWaitWindowWaitsAndStops)
{
    const std::string quick = dir.write("quick", "#!/bin/sh\nsleep 0.2\nexit 4\n");
    const std::string hang = dir.write("hang", "#!/bin/sh\nsleep 30\n");
    // The scripts are started directly as programs, so they need the execute permission that a
    // freshly written file lacks.
    std::filesystem::permissions(quick, std::filesystem::perms::owner_all);
    std::filesystem::permissions(hang, std::filesystem::perms::owner_all);
    TToolWaitDialog dialog;
    // Shorter than the quick tool's 0.2 seconds, so the window has time to appear during the first
    // wait and must be hidden again when the tool ends.
    dialog.ShowDelay = 50;

    // Starts as true so that the check below proves WaitForTool resets the flag for a tool that
    // ended by itself.
    bool stopped = true;
    kit::ProcessStatus status =
        dialog.WaitForTool(kit::startProcess({quick, {}, ""}), "Make", stopped);
    EXPECT_FALSE(stopped);
    EXPECT_EQ(status.exitCode, 4);
    EXPECT_FALSE(dialog.isVisible());

    // 300 ms is well after the 50 ms delay, so the window should be up when Stop is pressed.
    // WaitForTool blocks the test here, and the timer runs inside its event loop.
    QTimer::singleShot(300, &dialog, [&] {
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.ToolLabel->text().toStdString(), "Compiler is running");
        dialog.StopBtn->click();
    });
    const auto start = std::chrono::steady_clock::now();
    status = dialog.WaitForTool(kit::startProcess({hang, {}, ""}), "Compiler", stopped);
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(status.ended());
    // The script would sleep for 30 seconds, so ending in under 10 shows that it was stopped and
    // not waited out. The limit leaves room for the default StopGrace of 2 seconds on a slow
    // machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST_F(DialogsTest, TheDefaultFolderPickerIsTheFolderDialog)
{
    TSysOptDlg dialog(state);
    dialog.SetFiles("Lumex", &setup, &project);
    dialog.FormShow();
    std::string seen;
    // PickFolder is left alone this time, so the click opens the real modal dialog. The lambda
    // types a folder into it and accepts; the text typed, not a selection in the tree, is what
    // reaches the box.
    QTimer::singleShot(50, [&] {
        auto *picker = qobject_cast<TDirEditDlg *>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        seen = picker->ProjName->text().toStdString() + "|" + picker->ProjPathText();
        picker->ProjPath->setText(QString::fromStdString(dir.path()));
        picker->OkBtn->click();
    });
    dialog.PathBtn->click();
    EXPECT_EQ(seen, "System Paths|/a/");
    EXPECT_EQ(dialog.UnitPathBox->currentText().toStdString(), dir.path() + "/");
}

TEST_F(DialogsTest, StopInTheWaitWindowEndsAHangingBuild)
{
    std::filesystem::create_directory(dir.file("bin"));
    const std::string hang = dir.write("bin/hang", "#!/bin/sh\nsleep 30\n");
    const std::string next = dir.write("bin/next", "#!/bin/sh\ntouch next.ran\n");
    std::filesystem::permissions(hang, std::filesystem::perms::owner_all);
    std::filesystem::permissions(next, std::filesystem::perms::owner_all);
    state.ProjectDir = dir.path() + "/";
    // A command made of bars and numbers runs other slots in turn. The numbers count from one
    // while Tools counts from zero, so 2 and 7 stand for Tools[1] and Tools[6], set just below.
    state.Tools[0].Command = "|2|7";
    state.Tools[1].Command = "bin/hang";
    state.Tools[6].Command = "bin/next";
    test::FakeHost host;
    TErrorList errors(state, host);
    TToolRunner runner(state, host, errors);
    TToolWaitDialog wait;
    wait.ShowDelay = 50;
    runner.SetWaiter(&wait);
    // Runs while ToolButtonClick is still waiting for the first step, which is why Busy must be
    // true here and false once the click returns.
    QTimer::singleShot(300, &wait, [&] {
        EXPECT_TRUE(runner.Busy());
        wait.StopBtn->click();
    });
    runner.ToolButtonClick(0);
    EXPECT_FALSE(runner.Busy());
    EXPECT_FALSE(dir.exists("next.ran")); // the chain ended with the stopped step
    // The stopped tool's slot must be cleared too, so that no process is left on record for it.
    EXPECT_EQ(state.ToolProcesses[1].ProcessId, 0);
}

} // namespace
} // namespace kovar
