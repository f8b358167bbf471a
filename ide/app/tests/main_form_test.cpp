// The main window headless: its start-up, command line and history menu, the F9 keys, the
// editor windows and file commands with their questions, the buttons and the shutdown.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <QWheelEvent>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>

#include "components/bubble/qt/bit_win.h"
#include "components/ini/ini_editor.h"
#include "editor/model/editor_commands.h"
#include "editor/widgets/mdi_child.h"
#include "ide/app/project_port.h"
#include "ide/app/qt/help_viewer.h"
#include "ide/app/qt/kovar_forms.h"
#include "ide/app/qt/main_form.h"
#include "ide/app/tests/main_form_fixture.h"
#include "ide/projects/project_service.h"
#include "ide/tools/qt/comp_opt.h"
#include "ide/tools/qt/sys_opt_dlg.h"
#include "ide/utility/qt/hot_key_edit.h"
#include "ide/utility/qt/macro_edit.h"
#include "ide/utility/qt/option_dlg.h"
#include "platform/file_names.h"
#include "platform/kit_dirs.h"
#include "platform/message_box.h"
#include "platform/text_file.h"
#include "tests/support/kit_locations.h"
#include "tests/support/qt/qt_test_app.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace kovar {
namespace {

using MainFormTest = MainFormFixture;

// ---------------------------------------------------------------------------------------
// Start-up

TEST_F(MainFormTest, StartupWithoutSettingsCreatesSectionsAndAsksForAProject)
{
    // FormPaint is called directly because the first paint is what runs start-up. The settings
    // file, the option values and the project dialog checked below are all results of this one
    // call.
    Form->FormPaint();
    EXPECT_FALSE(Form->State().Starting);
    ASSERT_TRUE(kit::fileExists(iniPath()));
    // The file is read back with a TIniEditor of its own, so the sections must really be on disk
    // and not just in the form's memory.
    kit::TIniEditor ini;
    ini.SetFileName(iniPath());
    ini.SetFileLocation(kit::TFileLocation::PathInFileName);
    std::vector<std::string> sections;
    ini.ReadAllSections(sections);
    for (const char *section : {"Projects", "Controls", "Languages", "History", "Diverse"})
        EXPECT_NE(std::find(sections.begin(), sections.end(), section), sections.end()) << section;
    // Every option has its default.
    EXPECT_TRUE(Form->State().Options.ShowHints);
    EXPECT_EQ(Form->State().Look.FontSize, 10);
    EXPECT_EQ(Form->BubbleDelay(), 2000);
    EXPECT_EQ(Form->State().TabSize, 8);
    // No history and no argument: the project dialog on its load page, nothing loaded.
    EXPECT_EQ(Projects->AdminShown, std::vector<int>{1});
    EXPECT_TRUE(Projects->Loaded.empty());
    // isVisibleTo asks whether the background would show if the form did, so the check holds
    // whether or not the form itself is on screen.
    EXPECT_TRUE(Form->Bgnd()->isVisibleTo(Form.get()));
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Zarvo Kovar32 []"));
}

// A window is painted many times, so a second FormPaint must not start up again. If it did, the
// project dialog would be asked for twice and AdminShown would hold two entries.
TEST_F(MainFormTest, StartupRunsOnceOnly)
{
    Form->FormPaint();
    Form->FormPaint();
    EXPECT_EQ(Projects->AdminShown.size(), 1u);
}

// One command line and what start-up must make of it: the set-up and project names given to the
// project port, and whether the project dialog comes up, a project is loaded or a file is opened.
struct CommandLineCase {
    std::vector<std::string> args; // "@" stands for the work directory
    std::string setup, project;
    bool dialog;
    bool loaded;
    bool fileOpened;
};

// "Std|Demo.kpro" is split at the bar and loses its extension, giving set-up Std and project Demo.
// "DEMO.KPRO" has no bar, so DEMO lands in the set-up name and nothing is loaded. "@/A" and
// "B.PAS" are joined with a space into the file "A B.PAS", as an unquoted name would arrive. A
// missing file falls back to the dialog.
TEST_F(MainFormTest, CommandLineNamesAProjectOrAFile)
{
    const std::string spaced = path("A B.PAS");
    writeFile(spaced, "program x;\r\n");
    // clang-format off
    const CommandLineCase cases[] = {
        {{"Std|Demo.kpro"}, "Std", "Demo", false, true, false},
        {{"DEMO.KPRO"}, "DEMO", "", true, false, false},
        {{"@/A", "B.PAS"}, "", "", false, false, true},
        {{"@/missing.pas"}, "", "", true, false, false},
    };
    // clang-format on
    for (const CommandLineCase &c : cases) {
        SCOPED_TRACE(c.args.front());
        // Start-up runs once per form, so each case needs a new one. The work directory has to
        // survive this pair of calls, because "A B.PAS" was written before the loop and the third
        // case still opens it.
        TearDown();
        SetUp();
        std::vector<std::string> args;
        for (std::string arg : c.args) {
            // rfind with position 0 looks at the start of the string and nowhere else, so this is
            // a prefix test. With the work directory /tmp/w, "@/A" becomes "/tmp/w/A", while
            // "B.PAS" goes through as it is.
            if (arg.rfind("@", 0) == 0)
                arg = m_work.path() + arg.substr(1);
            args.push_back(arg);
        }
        // The arguments have to be in place before FormPaint, since start-up uses them and does
        // not run again.
        Form->SetCommandLine(args);
        Form->FormPaint();
        EXPECT_EQ(Projects->Setup, c.setup);
        EXPECT_EQ(Projects->Project, c.project);
        // The dialog is the fallback: in the table it is expected just where neither a project is
        // loaded nor a file opened.
        EXPECT_EQ(!Projects->AdminShown.empty(), c.dialog);
        EXPECT_EQ(!Projects->Loaded.empty(), c.loaded);
        ASSERT_EQ(titles().size(), c.fileOpened ? 1u : 0u);
        if (c.fileOpened) {
            EXPECT_EQ(activeEditor()->FileName(), spaced);
            EXPECT_TRUE(Form->ActiveChild()->isMaximized());
            EXPECT_EQ(activeEditor()->FileDate(), TMainForm::FileAge(spaced));
            EXPECT_EQ(activeEditor()->LineText(1), "program x;");
        }
    }
}

TEST_F(MainFormTest, HistoryGivesOneMenuItemPerEntryAndLoadsTheFirst)
{
    // Lumex and Other are listed under [Controls], but Gone is not. Its history entry must still
    // get a menu item, which then carries -1 instead of an index.
    writeFile(iniPath(), "[Projects]\r\n[Controls]\r\nLumex=\r\nOther=\r\n[Languages]\r\n"
                         "[History]\r\nLumex|Blink=\r\nOther|Clock=\r\nGone|Old=\r\n[Diverse]\r\n");
    Form->FormPaint();
    const QList<QAction *> items = Form->HistoryMenu()->actions();
    ASSERT_EQ(items.size(), 3);
    // The item shows the part after the bar, so "Lumex|Blink" reads Blink. The load below uses the
    // whole key.
    EXPECT_EQ(items[0]->text(), QStringLiteral("Blink"));
    EXPECT_EQ(items[1]->text(), QStringLiteral("Clock"));
    EXPECT_EQ(items[2]->text(), QStringLiteral("Old"));
    EXPECT_EQ(items[0]->data().toInt(), 0);
    EXPECT_EQ(items[1]->data().toInt(), 1);
    EXPECT_EQ(items[2]->data().toInt(), -1); // no page for its set-up
    // Just the first entry is loaded, and having loaded it start-up has no need of the project
    // dialog.
    EXPECT_EQ(Projects->Loaded, std::vector<std::string>{"Lumex|Blink"});
    EXPECT_TRUE(Projects->AdminShown.empty());

    // The click reaches the project port as a number, 1 for the second item, and not as a project
    // name.
    items[1]->trigger();
    EXPECT_EQ(Projects->HistoryClicks, std::vector<int>{1});
}

TEST_F(MainFormTest, OptionsAreReadFromTheSettingsFile)
{
    // Each value differs from the default seen in the first start-up test (hints on, a delay of
    // 2000, font size 10), so start-up cannot pass here by ignoring the file.
    writeFile(iniPath(), "[Diverse]\r\nShowHints=0\r\nPopupDelay=1500\r\nFontsize=12\r\n"
                         "ShowFuncs=M\r\n");
    Form->FormPaint();
    EXPECT_FALSE(Form->State().Options.ShowHints);
    EXPECT_EQ(Form->BubbleDelay(), 1500);
    EXPECT_EQ(Form->State().Look.FontSize, 12);
}

// ---------------------------------------------------------------------------------------
// Keys

TEST_F(MainFormTest, F9RunsTheSimulatorAndCtrlF9MakeOnRelease)
{
    startRunning();
    // Neither program exists, so each start ends in a message box that names the command. The name
    // in the box tells which tool a key has started: Tools[0] belongs to Make, Tools[4] to the
    // simulator.
    Form->State().Tools[0].Command = "missing_make all";
    Form->State().Tools[4].Command = "missing_sim run";
    // A tool that is not waited for must still report that it could not be started.
    Form->State().Tools[4].Wait = false;
    // The keys click the buttons even while they are disabled.
    Form->Action(MainAction::SimBtn)->setEnabled(false);
    Form->Action(MainAction::MakeBtn)->setEnabled(false);
    // The keys are sent to the MDI area and not to the form, as when a child widget has the focus.
    // The form has to notice them all the same.
    QWidget *target = Form->MdiArea();
    QTest::keyPress(target, Qt::Key_F9);
    EXPECT_TRUE(Boxes.empty()); // nothing on the press
    QTest::keyRelease(target, Qt::Key_F9);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_NE(Boxes[0].find("missing_sim"), std::string::npos) << Boxes[0];

    // Ctrl goes down, A is released and then F9, both with Ctrl held. The release of A must not
    // start a tool, nor spoil the Ctrl+F9 that follows; the box count going from 1 to exactly 2
    // shows both.
    QTest::keyPress(target, Qt::Key_Control);
    QTest::keyRelease(target, Qt::Key_A, Qt::ControlModifier); // another key while Ctrl is held
    QTest::keyRelease(target, Qt::Key_F9, Qt::ControlModifier);
    ASSERT_EQ(Boxes.size(), 2u);
    EXPECT_NE(Boxes[1].find("missing_make"), std::string::npos) << Boxes[1];
}

// ---------------------------------------------------------------------------------------
// Editor windows and file commands

TEST_F(MainFormTest, UntitledNumbersAreTakenAndReused)
{
    startRunning();
    Form->New1Click();
    Form->New1Click();
    Form->New1Click();
    EXPECT_EQ(titles(), (std::vector<QString>{"NONAME1", "NONAME2", "NONAME3"}));
    EXPECT_FALSE(Form->Bgnd()->isVisible());
    // subWindowList gives creation order by default, so index 1 is NONAME2, the middle one of the
    // three.
    Form->MdiArea()->setActiveSubWindow(Form->MdiArea()->subWindowList()[1]);
    Form->CloseFile1Click(); // unmodified: no question
    QApplication::processEvents();
    EXPECT_TRUE(Boxes.empty());
    EXPECT_EQ(titles(), (std::vector<QString>{"NONAME1", "NONAME3"}));
    // The freed number is taken again: with 1 and 3 in use the new text is NONAME2, not NONAME4.
    // It stands last in titles() because it is the newest window.
    Form->New1Click();
    EXPECT_EQ(titles().back(), QStringLiteral("NONAME2"));

    // The logo comes back with the last window gone, however it was closed.
    for (QMdiSubWindow *window : Form->MdiArea()->subWindowList())
        window->close();
    QApplication::processEvents();
    EXPECT_TRUE(titles().empty());
    EXPECT_TRUE(Form->Bgnd()->isVisible());
    // Panel 2 holds the caret's line and column while an editor is active, so it must be blank
    // once the last one is gone.
    EXPECT_TRUE(Form->Panel(2)->text().isEmpty());
}

TEST_F(MainFormTest, OpeningAnOpenFileBringsItsWindowToTheFront)
{
    startRunning();
    const std::string a = path("a.pas"), b = path("b.pas");
    writeFile(a, "a\r\n");
    writeFile(b, "b\r\n");
    EXPECT_TRUE(Form->OpenEditorFile(a, false));
    OpenNames = {b};
    Form->Open1Click();
    EXPECT_EQ(Titles.back(), "Open File");
    ASSERT_EQ(titles().size(), 2u);
    EXPECT_EQ(activeEditor()->FileName(), b);
    // "/./a.pas" is another spelling of a file that is already open. Without comparing normalised
    // names a second window would open on the same file, and the two texts could overwrite each
    // other on saving.
    EXPECT_TRUE(Form->OpenEditorFile(m_work.path() + "/./a.pas", false));
    EXPECT_EQ(titles().size(), 2u);
    EXPECT_EQ(activeEditor()->FileName(), a);
    // Dropping both opens nothing new either.
    Form->OpenDroppedFiles({a, b});
    EXPECT_EQ(titles().size(), 2u);

    EXPECT_FALSE(Form->OpenEditorFile(path("none.pas"), false));
    ASSERT_EQ(Boxes.size(), 1u);
    // The first six characters and the end of the message are checked, and what stands between
    // them is left open, since that is the directory part of the name.
    EXPECT_EQ(Boxes[0].substr(0, 6), "File \"");
    EXPECT_NE(Boxes[0].find("none.pas\" not found"), std::string::npos);
}

TEST_F(MainFormTest, AFileThatCannotBeReadIsToldAndOpensNoWindow)
{
    startRunning();
    const std::string pipe = path("pipe.pas");
    // A named pipe exists but is no ordinary file, and a plain open for reading would wait until
    // something writes to it. The editor has to refuse it without waiting, or this test would
    // hang.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string good = path("good.pas");
    writeFile(good, "x\r\n");
    EXPECT_FALSE(Form->OpenEditorFile(pipe, false));
    EXPECT_EQ(Boxes.size(), 1u);
    // The refused file leaves no empty window behind, and the logo is still shown.
    EXPECT_TRUE(titles().empty());
    EXPECT_TRUE(Form->Bgnd()->isVisible());
    EXPECT_TRUE(Form->OpenEditorFile(good, false)); // the next one opens as usual
    EXPECT_EQ(titles().size(), 1u);
}

TEST_F(MainFormTest, CaptionIsTheBareNameInsideTheProjectDirectory)
{
    startRunning();
    const std::string inside = path("in.pas");
    writeFile(inside, "x\r\n");
    kit::test::TempDir other;
    // The directory and file name here take 37 characters by themselves, so with the temporary
    // directory in front the path is longer than the 40 a caption may have.
    const std::string outside = other.path() + "/a_rather_long_directory_name/out.pas";
    std::filesystem::create_directories(other.path() + "/a_rather_long_directory_name");
    writeFile(outside, "y\r\n");
    Form->State().ProjectDir = m_work.path() + "/";
    Form->OpenEditorFile(inside, false);
    Form->OpenEditorFile(outside, false);
    // The first file lies in ProjectDir and loses its path. The second lies elsewhere, so its
    // caption keeps the path, shortened with "..." while the file name at the end stays readable.
    EXPECT_EQ(titles()[0], QStringLiteral("in.pas"));
    EXPECT_LE(titles()[1].size(), 40);
    EXPECT_TRUE(titles()[1].endsWith(QStringLiteral("/out.pas")));
    EXPECT_TRUE(titles()[1].contains(QStringLiteral("...")));
}

TEST_F(MainFormTest, SaveOfAnUntitledTextAsksForANameAndFreesItsNumber)
{
    startRunning();
    Form->New1Click();
    Form->New1Click();
    // The text goes into the window made last, NONAME2, which is therefore the one that Save asks
    // about.
    typeText("begin end.");
    SaveName = path("second.pas");
    Form->SaveItemClick();
    EXPECT_EQ(Titles.back(), "Save NONAME2 As");
    // Nothing typed ended the line; saving ends the last line of a new text with CR LF.
    EXPECT_EQ(readFile(SaveName), "begin end.\r\n");
    // This test sets no ProjectDir, so the caption is the full path and not the bare file name.
    EXPECT_EQ(titles().back(), QString::fromStdString(SaveName));
    EXPECT_FALSE(activeEditor()->IsModified());
    // The bit index is the number itself. Number 2 is free once its text has a file name, while 1
    // stays taken because NONAME1 is still open.
    EXPECT_FALSE(Form->State().UntitledNumbers.test(2));
    EXPECT_TRUE(Form->State().UntitledNumbers.test(1));

    // A named file is saved in place.
    typeText("!");
    Form->SaveItemClick();
    EXPECT_EQ(Titles.size(), 1u);
    EXPECT_EQ(readFile(SaveName), "begin end.!\r\n");
    // Saving has to renew the window's file date as well. With the old date kept, the next
    // CheckFileDates would take the program's own write for a change made from outside.
    EXPECT_EQ(activeEditor()->FileDate(), TMainForm::FileAge(SaveName));

    // Save as, cancelled: nothing changes.
    SaveName.clear();
    Form->SaveAsItemClick();
    // The title names the file without its directory, although the window holds the full path. An
    // empty SaveName stands for the cancelled dialog.
    EXPECT_EQ(Titles.back(), "Save second.pas As");
    EXPECT_EQ(activeEditor()->FileName(), path("second.pas"));
}

TEST_F(MainFormTest, ClosingAModifiedWindowAsksYesNoCancel)
{
    startRunning();
    const std::string file = path("keep.pas");
    writeFile(file, "old\r\n");
    // One answer to the save question, whether the window stays open, and what the file holds
    // afterwards.
    struct Case {
        kit::MsgAnswer answer;
        bool stays;
        const char *onDisk;
    };
    // clang-format off
    const Case cases[] = {
        {kit::MsgAnswer::Cancel, true, "old\r\n"},
        {kit::MsgAnswer::No, false, "old\r\n"},
        {kit::MsgAnswer::Yes, false, "newold\r\n"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        writeFile(file, "old\r\n");
        Form->OpenEditorFile(file, false);
        // The caret stands at the start of a freshly opened text, so typing "new" before "old"
        // gives "newold", the bytes the Yes row expects on disk.
        typeText("new");
        // Each round counts its own question, so boxes of the round before must not add to it.
        Boxes.clear();
        Answers = {c.answer};
        Form->CloseFile1Click();
        QApplication::processEvents();
        EXPECT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(titles().size(), c.stays ? 1u : 0u);
        EXPECT_EQ(readFile(file), c.onDisk);
        if (c.stays) {
            // After Cancel the edited window is still there. Clearing its flag lets it close
            // without another question; left open, it would merely be brought to the front by the
            // next round's OpenEditorFile, with its edit still in it.
            activeEditor()->SetModified(false);
            Form->CloseFile1Click();
            QApplication::processEvents();
        }
    }
}

TEST_F(MainFormTest, AChangedFileIsReloadedAfterAskingOnce)
{
    startRunning();
    const std::string file = path("changed.pas");
    writeFile(file, "one\r\n");
    Form->OpenEditorFile(file, false);

    ASSERT_EQ(activeEditor()->FileDate(), TMainForm::FileAge(file));
    touchLater(file, "two\r\n");
    // This guards the test itself: if both writes had the same time there would be no change to
    // notice, and the checks below would fail for the wrong reason.
    ASSERT_NE(activeEditor()->FileDate(), TMainForm::FileAge(file));
    // No keeps the text at "one", yet the change must be noted as seen, or each later check would
    // ask about it again.
    Answers = {kit::MsgAnswer::No};
    Form->CheckFileDates(false);
    ASSERT_EQ(Boxes.size(), 1u);
    // The message uses carriage returns as line breaks and names the file without its directory.
    EXPECT_EQ(Boxes[0], "File Date/Time\rchanged.pas\r has changed! Reload File?");
    EXPECT_EQ(activeEditor()->LineText(1), "one");
    Form->CheckFileDates(false); // the same change is not asked about again
    EXPECT_EQ(Boxes.size(), 1u);

    // A second, later change is a new one, so the earlier No does not silence it.
    touchLater(file, "three\r\n");
    Answers = {kit::MsgAnswer::Yes};
    Form->CheckFileDates(false);
    EXPECT_EQ(Boxes.size(), 2u);
    EXPECT_EQ(activeEditor()->LineText(1), "three");

    // Silently after a tool run: reloaded without a question...
    touchLater(file, "four\r\n");
    Form->CheckFileDates(true);
    EXPECT_EQ(Boxes.size(), 2u);
    EXPECT_EQ(activeEditor()->LineText(1), "four");
    // ...unless the text has unsaved changes, which are never dropped without asking.
    typeText("mine ");
    touchLater(file, "five\r\n");
    Answers = {kit::MsgAnswer::No};
    Form->CheckFileDates(true);
    // The third question is asked although the check was called as a silent one, and the No keeps
    // both the typed "mine " and the text loaded before.
    EXPECT_EQ(Boxes.size(), 3u);
    EXPECT_EQ(activeEditor()->LineText(1), "mine four");
}

TEST_F(MainFormTest, SaveEditorFilesNeverOverwritesAForeignNonameFile)
{
    startRunning();
    Form->State().ProjectDir = m_work.path() + "/";
    writeFile(path("NONAME1"), "left from before\r\n");
    Form->New1Click();
    typeText("fresh");
    Form->New1Click();
    typeText("second");
    // Untitled texts are written into ProjectDir under their NONAME names. NONAME1 is already
    // there and this window did not write it, so that text is passed over; NONAME2 is free and
    // gets written.
    Form->SaveEditorFiles();
    EXPECT_EQ(readFile(path("NONAME1")), "left from before\r\n");
    EXPECT_EQ(readFile(path("NONAME2")), "second\r\n");
    // The text that was passed over stays marked as modified, so closing it still asks about
    // saving. The flag goes just from the one that reached the disk.
    EXPECT_TRUE(Form->Children()[0]->Editor1()->IsModified());
    EXPECT_FALSE(Form->Children()[1]->Editor1()->IsModified());
}

TEST_F(MainFormTest, DoubleClickOnTheMenuBarIconClosesTheMaximizedWindow)
{
    startRunning();
    Form->New1Click();
    // The icon sits in the menu bar's left corner while a child window is maximized, so this is a
    // condition for the corner widget looked up below.
    ASSERT_TRUE(Form->ActiveChild()->isMaximized());
    QApplication::processEvents();
    QWidget *icon = Form->menuBar()->cornerWidget(Qt::TopLeftCorner);
    ASSERT_NE(icon, nullptr);
    QTest::mouseDClick(icon, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    QApplication::processEvents();
    EXPECT_TRUE(titles().empty());
}

TEST_F(MainFormTest, EditorsShareTheMainControllersKeys)
{
    startRunning();
    Form->New1Click();
    typeText("one\r\ntwo\r\nthree");
    activeEditor()->MoveCaretTo(2, 1);
    activeEditor()->setFocus();
    QTest::keyClick(activeEditor(), Qt::Key_Y, Qt::ControlModifier); // delete line
    QApplication::processEvents();
    EXPECT_EQ(activeEditor()->LineTotal(), 2);
    EXPECT_EQ(activeEditor()->LineText(2), "three");
    // The tables belong to the main form's controller, and the key above was sent to an editor
    // view: both have to work from the same set of keys.
    auto &processor = Form->Controller().Processor();
    EXPECT_EQ(processor.Table("Default")->Translate({'T', editor::modCtrl}), 14);
    EXPECT_EQ(processor.Table("Default")->Translate({'I', editor::modCtrl | editor::modShift}),
              256);
    // The WordStar table exists but is switched off, so its keys do not compete with those of the
    // Default table.
    EXPECT_FALSE(processor.Table("WordStar")->Active());
}

TEST_F(MainFormTest, WindowsTileMinimizeAndSplit)
{
    startRunning();
    Form->New1Click();
    Form->New1Click();
    Form->TileHorBtnClick();
    // Creation order keeps the two indexes fixed, whichever window is activated later. The list is
    // taken once and used to the end of the test, so neither window may be closed in between.
    const auto windows = Form->MdiArea()->subWindowList(QMdiArea::CreationOrder);
    ASSERT_EQ(windows.size(), 2);
    // Horizontal tiling stacks the windows: the same left edge, the second one lower. Vertical
    // tiling puts them side by side: the same top edge, the second one further right.
    EXPECT_EQ(windows[0]->x(), windows[1]->x());
    EXPECT_LT(windows[0]->y(), windows[1]->y());
    Form->TileVertBtnClick();
    EXPECT_EQ(windows[0]->y(), windows[1]->y());
    EXPECT_LT(windows[0]->x(), windows[1]->x());

    Form->SplitBtnClick();
    EXPECT_TRUE(Form->ActiveChild()->SplitOn());
    Form->SplitBtnClick();
    EXPECT_FALSE(Form->ActiveChild()->SplitOn());

    Form->MinimizeAll1Click();
    EXPECT_TRUE(windows[0]->isMinimized() && windows[1]->isMinimized());
    // Arranging puts the minimized windows in one row, so their top edges agree.
    Form->ArrangeIcons1Click();
    EXPECT_EQ(windows[0]->y(), windows[1]->y());
}

TEST_F(MainFormTest, InsertFileAndSaveBlock)
{
    startRunning();
    const std::string lines = path("lines.txt");
    writeFile(lines, "first\r\nsecond\r\n");
    Form->New1Click();
    OpenNames = {lines};
    Form->InsertFile1Click();
    EXPECT_EQ(Titles.back(), "Insert File to Editor");
    EXPECT_EQ(activeEditor()->LineText(1), "first");
    EXPECT_EQ(activeEditor()->LineText(2), "second");
    // The caret stays in front of the inserted text instead of moving to its end.
    EXPECT_EQ(activeEditor()->CaretLineCol().line, 1);
    EXPECT_EQ(activeEditor()->CaretLineCol().column, 1);

    activeEditor()->Model().SelectWholeText(true);
    activeEditor()->InsertText("l1\r\nline two\r\nl3\r\nl4\r\nl5");
    activeEditor()->SetSelection(2, 5, true, 4, 1);
    SaveName = path("block.txt");
    Form->SaveBlockItemClick();
    EXPECT_EQ(Titles.back(), "Save Block As..");
    EXPECT_EQ(readFile(SaveName), "line two\r\nl3\r\nl4\r\n");
}

// The status bar's "Top:" follows the view when the mouse wheel scrolls it.
TEST_F(MainFormTest, TopLineFollowsAWheelScroll)
{
    startRunning();
    Form->New1Click();
    std::string text;
    // Two hundred lines are far more than the window shows, so there is room to scroll.
    for (int i = 1; i <= 200; ++i)
        text += "line\r\n";
    typeText(text);
    // Typing leaves the caret at the end of the text. It goes back to the first line so that the
    // view starts from "Top: 1".
    activeEditor()->MoveCaretTo(1, 1);
    QApplication::processEvents();
    EXPECT_EQ(Form->Panel(5)->text(), QStringLiteral("Top: 1"));

    QWidget *viewport = activeEditor()->viewport();
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    // An angle of -120 is one notch of the wheel, scrolling down. The wheel does not move the
    // caret, so a status bar refreshed on caret moves alone would still show "Top: 1".
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    QApplication::processEvents();
    const int top = activeEditor()->FirstVisibleLine();
    EXPECT_GT(top, 1);
    // The expected number is read from the view, because how many lines one notch scrolls depends
    // on the settings.
    EXPECT_EQ(Form->Panel(5)->text(), QStringLiteral("Top: %1").arg(top));
}

TEST_F(MainFormTest, ButtonsFollowTheActiveEditor)
{
    startRunning();
    // No editor window is open yet, so the commands that need a text must be off.
    Form->UpdateButtons();
    for (MainAction name :
         {MainAction::SaveBtn, MainAction::CutBtn, MainAction::CopyBtn, MainAction::FindBtn,
          MainAction::UndoBtn, MainAction::PrintBtn, MainAction::InsertFile1, MainAction::FindItem,
          MainAction::Gotoline1, MainAction::Findnext1})
        EXPECT_FALSE(Form->Action(name)->isEnabled()) << name;
    EXPECT_TRUE(Form->Panel(2)->text().isEmpty());

    Form->New1Click();
    // UpdateButtons is not called after New1Click here: opening the window has to refresh the
    // buttons by itself.
    for (MainAction name : {MainAction::SaveBtn, MainAction::FindBtn, MainAction::ReplaceBtn,
                            MainAction::UndoBtn, MainAction::InsertFile1, MainAction::FindItem,
                            MainAction::Replace, MainAction::Gotoline1})
        EXPECT_TRUE(Form->Action(name)->isEnabled()) << name;
    // The new text is empty and nothing is selected, so there is nothing to print, cut or copy.
    // Find next stays off until a search has been made.
    for (MainAction name :
         {MainAction::PrintBtn, MainAction::CutBtn, MainAction::CopyBtn, MainAction::Findnext1})
        EXPECT_FALSE(Form->Action(name)->isEnabled()) << name;

    typeText("abc");
    activeEditor()->SetSelection(1, 1, true, 1, 3);
    Form->UpdateButtons();
    for (MainAction name : {MainAction::PrintBtn, MainAction::CutBtn, MainAction::CopyBtn})
        EXPECT_TRUE(Form->Action(name)->isEnabled()) << name;
    // The clipboard is shared by the whole process and may hold text from an earlier test.
    // Emptying it gives a known start: Paste is off, then on once CopyClick has put the selection
    // there.
    QApplication::clipboard()->clear();
    EXPECT_FALSE(Form->Action(MainAction::PasteBtn)->isEnabled());
    Form->CopyClick();
    EXPECT_TRUE(Form->Action(MainAction::PasteBtn)->isEnabled());
    EXPECT_EQ(Form->Panel(2)->text(), QStringLiteral("1:3"));
    EXPECT_EQ(Form->Panel(3)->text(), QStringLiteral("Modified"));
    EXPECT_EQ(Form->Panel(4)->text(), QStringLiteral("Total: 1"));
    // The three typed characters are counted, without a line end.
    EXPECT_EQ(Form->Panel(6)->text(), QStringLiteral("Bytes: 3"));
    EXPECT_EQ(Form->Panel(7)->text(), QStringLiteral("Insert"));
    EXPECT_EQ(Form->ErrorCount()->text(), QStringLiteral("Errors: 0"));
    // The tool buttons wait for a set-up that names their commands.
    EXPECT_FALSE(Form->Action(MainAction::CompBtn)->isEnabled());
    // Just Tools[1] gets a command, so Compile comes on while Make, which uses Tools[0], stays
    // off.
    Form->State().Tools[1].Command = "lumex32 %Wp%Wb.pas";
    Form->UpdateButtons();
    EXPECT_TRUE(Form->Action(MainAction::CompBtn)->isEnabled());
    EXPECT_FALSE(Form->Action(MainAction::MakeBtn)->isEnabled());
}

TEST_F(MainFormTest, DroppedFilesOpenAndTheMinimizedWindowComesBack)
{
    startRunning();
    const std::string a = path("d1.pas"), b = path("d2.pas"), c = path("d3.pas");
    for (const std::string &file : {a, b, c})
        writeFile(file, "x\r\n");
    Form->showMinimized();
    QApplication::processEvents();
    // The drag and drop events keep a pointer to this object and no copy, so it has to live until
    // both have been sent.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(a)),
                  QUrl::fromLocalFile(QString::fromStdString(b)),
                  QUrl::fromLocalFile(QString::fromStdString(c))});
    // Qt offers a drop only to a widget that accepted the drag. Both events are sent by hand here,
    // so the acceptance needs its own check.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form.get(), &drop);
    QApplication::processEvents();
    EXPECT_EQ(titles().size(), 3u);
    EXPECT_FALSE(Form->isMinimized());
}

TEST_F(MainFormTest, HintsOffSwallowToolTips)
{
    startRunning();
    QWidget *button = Form->Button(MainAction::OpenBtn);
    ASSERT_NE(button, nullptr);
    QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
    Form->State().Options.ShowHints = false;
    // True means the filter has swallowed the event, false that it goes on to the button. The
    // option is read at each tip, so changing it needs no further call.
    EXPECT_TRUE(Form->eventFilter(button, &tip));
    Form->State().Options.ShowHints = true;
    EXPECT_FALSE(Form->eventFilter(button, &tip));
    EXPECT_EQ(Form->Action(MainAction::MakeBtn)->statusTip(),
              QStringLiteral("Run the set-up's make command"));
    EXPECT_EQ(Form->Action(MainAction::MakeBtn)->toolTip(), QStringLiteral("Make (Ctrl+F9)"));
}

// ---------------------------------------------------------------------------------------
// Search, tabs, hints and help

TEST_F(MainFormTest, GoToLineAndTabSizeTakeOnlyNumbers)
{
    startRunning();
    Form->New1Click();
    typeText("a\r\nb\r\nc");
    activeEditor()->MoveCaretTo(2, 1);
    Input = "abc";
    Form->Gotoline1Click();
    // The upper limit in the prompt is the number of lines in the text, here 3.
    EXPECT_EQ(Titles.back(), "Go to Line Number/Enter Line Number (1 to 3)");
    EXPECT_EQ(activeEditor()->CaretLineCol().line, 2);
    Input = "3";
    Form->Gotoline1Click();
    EXPECT_EQ(activeEditor()->CaretLineCol().line, 3);

    Input = "x";
    Form->TabSizeItemClick();
    // A size that is no number leaves the default 8 in place; the valid 4 below reaches both the
    // settings and the editor that is already open.
    EXPECT_EQ(Form->State().TabSize, 8);
    Input = "4";
    Form->TabSizeItemClick();
    EXPECT_EQ(Form->State().TabSize, 4);
    EXPECT_EQ(activeEditor()->TabSize(), 4);
}

TEST_F(MainFormTest, FindStartsWithTheWordAtTheCaretAndTellsWhenNotFound)
{
    startRunning();
    Form->New1Click();
    typeText("alpha beta alpha");
    // "beta" takes columns 7 to 10 of the line, so column 8 is inside it and it is the word
    // offered to the dialog.
    activeEditor()->MoveCaretTo(1, 8);
    std::string offered;
    Form->Prompts.searchDialog = [&](std::uint8_t flags, const std::string &text,
                                     const std::string &) -> std::optional<SearchRequest> {
        offered = text;
        EXPECT_EQ(flags & 16, 0);
        // The dialog's answer replaces the offered word with one the text does not contain, which
        // brings up the message about the failed search.
        return SearchRequest{"gamma", "", flags, false};
    };
    Form->FindItemClick();
    EXPECT_EQ(offered, "beta");
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0], "Search string 'gamma' not found");
    // A search that found nothing still leaves a search string, so Find next can be used.
    EXPECT_TRUE(Form->Action(MainAction::Findnext1)->isEnabled());
}

// At each "Replace ?" the window shows the match asked about: scrolled into view and painted
// in the selection colours, read back from what the window really painted.
TEST_F(MainFormTest, PromptedReplaceShowsEachMatchItAsksAbout)
{
    startRunning();
    Form->New1Click();
    std::string text;
    for (int line = 1; line <= 80; ++line)
        text += (line == 10 || line == 50 || line == 70 ? "a foo " : "line ") +
                std::to_string(line) + "\r\n";
    typeText(text);
    editor::TTextFileEditorView *view = activeEditor();
    ASSERT_LT(view->VisibleLineCount(), 40);
    const std::uint32_t back = view->Colours().HighLightBack;
    // The colour is stored with red in the lowest byte, then green, then blue. For example,
    // 0xFF8000 is red 0, green 128 and blue 255.
    const QColor selection(back & 0xFF, (back >> 8) & 0xFF, (back >> 16) & 0xFF);

    // What was seen at one "Replace ?": the caret's line, and whether the match there was painted
    // in the selection colour.
    struct Question {
        int line;
        bool shown;
    };
    std::vector<Question> questions;
    // The handler uses local variables by reference, so the previous one is kept and has to be put
    // back before this function returns.
    const auto previous = kit::setMessageBoxHandler([&](const kit::MessageBoxRequest &request) {
        if (request.text != "Replace ?")
            return kit::defaultAnswer(request);
        QApplication::processEvents(); // what the box's own event loop lets happen
        const int line = view->CaretLineCol().line;
        // The picture is taken of the whole top-level window, so the viewport's own corner has to
        // be added to each coordinate.
        const QPoint origin = view->viewport()->mapTo(view->window(), QPoint(0, 0));
        const QImage shot = view->screen()
                                ->grabWindow(view->window()->winId())
                                .toImage()
                                .convertToFormat(QImage::Format_RGB32);
        // The bottom edge of the match's middle cell ("o" in column 4).
        const int x =
            origin.x() + view->LeftMargin() + 3 * view->CharWidth() + view->CharWidth() / 2;
        const int y = origin.y() + (line - view->FirstVisibleLine() + 1) * view->LineHeight() - 1;
        // A match that was not scrolled into view can give a point outside the picture. The
        // valid() test comes first, so such a match counts as not shown and no pixel is read
        // there.
        questions.push_back({line, shot.valid(x, y) && QColor(shot.pixel(x, y)) == selection});
        // Each question is answered No, so the text stays as it is and the backward run meets the
        // same three matches as the forward one.
        return kit::MsgAnswer::No;
    });
    const auto replaceAll = [&](std::uint8_t direction) {
        questions.clear();
        Form->Prompts.searchDialog = [&](std::uint8_t flags, const std::string &,
                                         const std::string &) -> std::optional<SearchRequest> {
            // The whole scope makes the run independent of where the caret was left, and
            // replace-all carries it on from match to match. The direction is 0 for forward or
            // sfBackward.
            const auto all = static_cast<std::uint8_t>(flags | direction | editor::sfWholeScope |
                                                       editor::sfReplaceAll);
            return SearchRequest{"foo", "bar", all, true};
        };
        Form->ReplaceClick();
        // The questions are turned into pairs because those can be compared and printed by the
        // test library as they are.
        std::vector<std::pair<int, bool>> seen;
        for (const Question &q : questions)
            seen.emplace_back(q.line, q.shown);
        return seen;
    };
    using Seen = std::vector<std::pair<int, bool>>;
    EXPECT_EQ(replaceAll(0), (Seen{{10, true}, {50, true}, {70, true}}));
    EXPECT_EQ(replaceAll(editor::sfBackward), (Seen{{70, true}, {50, true}, {10, true}}));
    kit::setMessageBoxHandler(previous);
    EXPECT_EQ(view->ParaText(50), "a foo 50");
}

TEST_F(MainFormTest, F1OnADollarWordAsksTheSyntaxHelpForItsTopic)
{
    startRunning();
    kit::test::TempDir help;
    writeFile(help.path() + "/index.html", "<html><body>Contents</body></html>");
    writeFile(help.path() + "/_proc.html", "<html><body>PROC</body></html>");
    // The help is named by its index page, and the page of a topic is looked for in the same
    // directory.
    Form->State().SyntaxHelpFile = help.path() + "/index.html";
    Form->New1Click();
    typeText("$PROC");
    activeEditor()->MoveCaretTo(1, 2);
    Form->HelpSyntaxClick();
    ASSERT_NE(Form->HelpViewer(), nullptr);
    // The dollar sign becomes an underscore in the topic, "$PROC" giving "_PROC", and the page is
    // found under its lower-case name.
    EXPECT_EQ(Form->HelpViewer()->LastTopic(), "_PROC");
    EXPECT_EQ(Form->HelpViewer()->LastPage(), help.path() + "/_proc.html");
    Form->HelpViewer()->close();
}

TEST_F(MainFormTest, TheBubbleShowsTheHintOfTheWordAtTheCaret)
{
    startRunning();
    // An entry is a name, an equals sign and the hint. The bubble shows what follows the first
    // equals sign, and the ":=" further on stays part of the hint.
    Form->State().FuncHints = {"INC=procedure INC(v): v := v + 1"};
    Form->State().LanguageName = "Lumex.PAS";
    const std::string file = path("count.pas");
    writeFile(file, "  INC(x);\r\n");
    Form->OpenEditorFile(file, false);
    // Two blanks come first, so INC takes columns 3 to 5 and the caret stands on its last letter.
    activeEditor()->MoveCaretTo(1, 5);
    kit::TBitWin &bubble = *Form->BitWin();
    bubble.setShowDelay(60);
    const QPoint inside = Form->MdiArea()->mapToGlobal(QPoint(50, 50));
    // There is no real mouse to rely on here, so the bubble is told that the pointer rests at a
    // fixed point inside the MDI area.
    bubble.setPointerSource([inside] { return inside; });
    bubble.setActiveSource([] { return true; });
    // The bubble makes progress when idle() is called, so it is called again and again. Fifty
    // rounds of 10 ms give about 500 ms, well over the delay of 60, and the loop ends as soon as
    // the bubble is up.
    for (int i = 0; i < 50 && !bubble.bubbleShown(); ++i) {
        bubble.idle();
        QTest::qWait(10);
    }
    ASSERT_TRUE(bubble.bubbleShown());
    EXPECT_EQ(bubble.Info(), "procedure INC(v): v := v + 1");
}

TEST_F(MainFormTest, MenuKeysReachTheFormFromTheEditor)
{
    startRunning();
    Form->activateWindow();
    // Shortcuts of the menus work in the active window, so without this wait the keys below could
    // be lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    Form->New1Click();
    typeText("a\r\nb\r\nc");
    // The keys go to the editor, which must let F4 and Ctrl+S through to the form's menu instead
    // of using them up.
    activeEditor()->setFocus();
    Input = "3";
    QTest::keyClick(activeEditor(), Qt::Key_F4); // Go to line
    EXPECT_EQ(activeEditor()->CaretLineCol().line, 3);
    SaveName = path("keys.pas");
    QTest::keyClick(activeEditor(), Qt::Key_S, Qt::ControlModifier); // Save
    EXPECT_EQ(readFile(SaveName), "a\r\nb\r\nc\r\n");
}

TEST_F(MainFormTest, TheIdeHelpIsTheShippedPages)
{
    if (!kit::fileExists(kit::sharedDataDir() + "help/kovar32/index.html"))
        GTEST_SKIP() << "the shipped data is not built";
    Form->FormPaint();
    Form->HelpIDEClick();
    // When no viewer was made, the last message box is printed with the failure, since it probably
    // tells why.
    ASSERT_NE(Form->HelpViewer(), nullptr) << (Boxes.empty() ? "" : Boxes.back());
    EXPECT_EQ(kit::extractFileName(Form->HelpViewer()->LastPage()), "index.html");
    Form->AppOnHelp(9);
    EXPECT_EQ(kit::extractFileName(Form->HelpViewer()->LastPage()), "search.html");
    Form->AppOnHelp(16);
    EXPECT_EQ(kit::extractFileName(Form->HelpViewer()->LastPage()), "projectadmin.html");
    // With an editor window active only the menus' contexts give help.
    Form->State().Starting = false;
    Form->show();
    Form->New1Click();
    Form->AppOnHelp(9);
    // The page shown before was projectadmin.html. Ending on search.html therefore proves two
    // things: context 9 was followed, and context 16 after it was ignored.
    Form->AppOnHelp(16);
    EXPECT_EQ(kit::extractFileName(Form->HelpViewer()->LastPage()), "search.html");
    Form->HelpViewer()->close();
}

TEST_F(MainFormTest, FunctionHintOnlyInFilesOfTheLanguage)
{
    startRunning();
    Form->State().FuncHints = {"DELAY_MS=procedure DELAY_MS(ms: byte)"};
    Form->State().LanguageName = "Lumex.PAS";
    const std::string pas = path("blink.pas"), asmFile = path("blink.asm");
    writeFile(pas, "DELAY_MS(10);\r\n");
    writeFile(asmFile, "DELAY_MS(10);\r\n");
    // Both files hold the same line and the caret stands at the same place, so the extension alone
    // decides. It is compared with the ".PAS" of LanguageName without regard to case.
    for (const std::string &file : {pas, asmFile}) {
        SCOPED_TRACE(file);
        Form->OpenEditorFile(file, false);
        activeEditor()->MoveCaretTo(1, 4);
        QPoint point;
        std::string text;
        // The hint is asked for directly, without the bubble's delay or a mouse pointer.
        const bool shown = Form->BitWinShow(point, text);
        EXPECT_EQ(shown, file == pas);
        if (shown) {
            EXPECT_EQ(text, "procedure DELAY_MS(ms: byte)");
        }
    }
}

TEST_F(MainFormTest, GeneralOptionsGiveEditorsTheFontAndTheBubbleAClampedOne)
{
    startRunning();
    Form->New1Click();
    // The font size chosen in the dialog and the size the bubble then uses. 12 is cut to 11, 8 is
    // raised to 9 and 10 is kept.
    struct Case {
        int size;
        int bubble;
    };
    for (const Case c : {Case{12, 11}, Case{8, 9}, Case{10, 10}}) {
        SCOPED_TRACE(c.size);
        Form->Prompts.execDialog = [&](QDialog &dialog) {
            auto *options = dynamic_cast<TOptionDlg *>(&dialog);
            // An ASSERT cannot stand in a lambda that returns a value, so the check is an EXPECT,
            // with a separate test before the pointer is used.
            EXPECT_NE(options, nullptr);
            if (options)
                options->SetFontSize(c.size);
            return int(QDialog::Accepted);
        };
        Form->GeneralOptsItemClick();
        EXPECT_EQ(Form->State().Look.FontSize, c.size);
        // The editor was open before the dialog, so the new font has to reach existing windows and
        // not just later ones.
        EXPECT_EQ(activeEditor()->FixedFont().pointSize(), c.size);
        EXPECT_EQ(Form->BubbleFontSize(), c.bubble);
    }
}

TEST_F(MainFormTest, TabTypeMenuAndSoftTabReplacement)
{
    startRunning();
    Form->New1Click();
    Form->TabTypeClick(true);
    EXPECT_TRUE(Form->RealTabs());
    EXPECT_FALSE(Form->SmartTabs());
    EXPECT_EQ(activeEditor()->TabType(), editor::TTabType::ttReal);
    typeText("ab\tc");
    // This both takes the tabs out of the text and switches to smart tabs, so that the Tab key
    // does not put new ones in.
    Form->ReplTABbytabClick();
    EXPECT_TRUE(Form->SmartTabs());
    EXPECT_FALSE(Form->RealTabs());
    EXPECT_EQ(activeEditor()->LineText(1).find('\t'), std::string::npos);
    // With no tab left, the second call has nothing to do and says so.
    Form->ReplTABbytabClick();
    EXPECT_EQ(Boxes.back(), "no TABs found");
}

// ---------------------------------------------------------------------------------------
// Shutdown

TEST_F(MainFormTest, ShutdownWithAModifiedEditor)
{
    startRunning();
    const std::string file = path("work.pas");
    writeFile(file, "old\r\n");
    Form->OpenEditorFile(file, false);
    typeText("new");

    // Cancel stops the shutdown before anything is stored: the window stays and StateSaves is
    // still 0.
    Answers = {kit::MsgAnswer::Cancel};
    EXPECT_FALSE(Form->close());
    EXPECT_EQ(titles().size(), 1u);
    EXPECT_EQ(Projects->StateSaves, 0);

    Answers = {kit::MsgAnswer::No};
    EXPECT_TRUE(Form->close());
    EXPECT_EQ(readFile(file), "old\r\n"); // "No" is not overridden by the save-all step
    EXPECT_EQ(Projects->StateSaves, 1);
    EXPECT_TRUE(titles().empty());
    // The title is the one shown when no project is loaded.
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Zarvo Kovar32 []"));
}

TEST_F(MainFormTest, CloseAllSavesEveryModifiedTextWithoutAsking)
{
    startRunning();
    const std::string file = path("all.pas");
    writeFile(file, "a\r\n");
    Form->OpenEditorFile(file, false);
    typeText("b");
    // The second window is untitled and unmodified, so it is closed without a file being written
    // for it, and its number is freed.
    Form->New1Click();
    EXPECT_EQ(Form->CloseAll(), 0);
    EXPECT_TRUE(Boxes.empty());
    // "b" was typed at the start of the text, in front of "a".
    EXPECT_EQ(readFile(file), "ba\r\n");
    EXPECT_TRUE(titles().empty());
    EXPECT_FALSE(Form->State().UntitledNumbers.test(1));
    EXPECT_TRUE(Form->Bgnd()->isVisible());
}

// ---------------------------------------------------------------------------------------
// The program

class RefusingDialogs : public ProjectDialogs {
public:
    // Keeps the page asked for and answers as if the user had left the dialog without choosing a
    // project, so start-up goes on with none loaded.
    bool ShowProjectAdmin(int page) override
    {
        Pages.push_back(page);
        return false;
    }
    void ShowSysAdmin() override {}
    std::vector<int> Pages;
};

TEST_F(MainFormTest, EveryWindowOfTheProgramIsBuiltAndWired)
{
    // The fixture's form goes first, because TKovarForms builds a main form of its own and the two
    // should not exist together.
    Form.reset();
    RefusingDialogs dialogs;
    // The dialogs object is declared first and so is destroyed last; the forms use it through the
    // pointer as long as they live.
    TKovarForms forms(&dialogs);
    TMainForm &main = forms.MainForm();
    int shown = 0;
    // Running a dialog for real would wait for a user. The replacement counts the calls and
    // answers as if each dialog had been cancelled.
    main.Prompts.execDialog = [&shown](QDialog &) {
        ++shown;
        return int(QDialog::Rejected);
    };
    main.FormPaint();
    EXPECT_EQ(dialogs.Pages, std::vector<int>{1}); // no history: the load page
    for (MainAction name : {MainAction::CalcBtn, MainAction::CharTabBtn, MainAction::InfoBtn})
        main.Action(name)->trigger();
    main.Action(MainAction::About1)->trigger();
    main.Action(MainAction::MacroItem)->trigger();
    // Three buttons and two menu items each open one dialog. The project dialog of start-up is not
    // among the five, since it goes through RefusingDialogs.
    EXPECT_EQ(shown, 5);
    EXPECT_TRUE(Boxes.empty());
}

// A macro saved in the macro editor works in the editor at once, without opening the
// dialog again.
TEST_F(MainFormTest, ASavedMacroWorksAtOnce)
{
    Form.reset();
    RefusingDialogs dialogs;
    TKovarForms forms(&dialogs);
    TMainForm &main = forms.MainForm();
    main.State().LanguageName = "Demo.PAS";
    main.State().Starting = false;
    main.show();
    main.Prompts.execDialog = [](QDialog &dialog) {
        // A cast to a reference throws when the dialog is of another type, so a wrong dialog fails
        // the test at once.
        auto &macros = dynamic_cast<TMacroEdit &>(dialog);
        // The dialog is not run by a loop of its own here, so it has to be shown before it can be
        // sent keys and clicks.
        macros.show();
        QTest::keyClick(macros.HotKeyEdit(), Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
        macros.MacroText()->setPlainText("BEGIN\nEND;");
        // The order matters: the macro is stored as an item first, and then the items are saved to
        // the file.
        QTest::mouseClick(macros.ItemStoreBtn(), Qt::LeftButton);
        QTest::mouseClick(macros.SaveAllBtn(), Qt::LeftButton);
        macros.accept();
        return int(QDialog::Accepted);
    };
    main.Action(MainAction::MacroItem)->trigger();
    EXPECT_NE(readFile(m_home.path() + "/Demo.macro").find("HotKey=Ctrl+Shift+B"),
              std::string::npos);

    // The editor window is made after the dialog has closed, and nothing reloads the macros in
    // between.
    main.New1Click();
    ASSERT_NE(main.ActiveChild(), nullptr);
    editor::TTextFileEditorView *editor = main.ActiveChild()->Editor1();
    editor->setFocus();
    // The keys given to the macro above now play it back in the empty text, where its line feed
    // becomes a line break and makes two lines.
    QTest::keyClick(editor, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::processEvents();
    ASSERT_EQ(editor->LineTotal(), 2);
    EXPECT_EQ(editor->LineText(1), "BEGIN");
    EXPECT_EQ(editor->LineText(2), "END;");
    EXPECT_TRUE(Boxes.empty());
}

// Without a project both option dialogs still open: the progress-window boxes act at once,
// and the lists, which no file would hold, are shown empty and cannot be edited.
TEST_F(MainFormTest, OptionDialogsOpenWithoutAProject)
{
    Form.reset();
    RefusingDialogs dialogs;
    TKovarForms forms(&dialogs);
    TMainForm &main = forms.MainForm();
    std::vector<std::string> shown;
    main.Prompts.execDialog = [&](QDialog &dialog) {
        dialog.show();
        QApplication::processEvents();
        shown.push_back(dialog.windowTitle().toStdString());
        // One replacement serves both dialogs and tells them apart by type. The click on the check
        // box changes the option, while the path controls must be disabled.
        if (auto *sys = qobject_cast<TSysOptDlg *>(&dialog)) {
            EXPECT_TRUE(sys->ShowCompileChk->isEnabled());
            sys->ShowCompileChk->click();
            EXPECT_FALSE(sys->UnitPathBox->isEnabled());
            EXPECT_FALSE(sys->PathAddBtn->isEnabled());
            sys->OkBtn->click();
        } else if (auto *comp = qobject_cast<TCompOpt *>(&dialog)) {
            EXPECT_FALSE(comp->CondBox->isEnabled());
            EXPECT_FALSE(comp->UnitPathBox->isEnabled());
            EXPECT_FALSE(comp->DefineAddBtn->isEnabled());
            comp->OkBtn->click();
        }
        return int(QDialog::Accepted);
    };
    main.FormPaint();
    ASSERT_TRUE(main.State().LoadedProjectKey.empty());
    // The old value is kept because the default does not matter: one click must turn it round,
    // whichever it was.
    const bool showCompile = main.State().Options.ShowCompile;
    main.Action(MainAction::ProjOpts)->trigger();
    main.Action(MainAction::Systemoptions1)->trigger();
    EXPECT_EQ(shown, (std::vector<std::string>{"Project Options []", "System Paths []"}));
    EXPECT_NE(main.State().Options.ShowCompile, showCompile);
    // A settings file named after the empty project key would be called just ".INI". It is looked
    // for in the current directory and in the home directory, where a careless write would leave
    // it.
    for (const std::string &stray : {std::string(".INI"), m_home.path() + "/.INI"})
        EXPECT_FALSE(kit::fileExists(stray)) << stray;
    EXPECT_TRUE(Boxes.empty());
}

TEST(Kovar32ProgramTest, StartsWithAFileAndQuits)
{
    kit::test::TempDir home;
    const std::string file = home.path() + "/start.pas";
    writeFile(file, "program start;\r\n");
    kit::test::ProgramRun run;
    run.program = kit::test::programPath("Kovar32");
    if (!kit::fileExists(run.program))
        GTEST_SKIP() << "Kovar32 is not built";
    run.args = {file};
    run.timeout = std::chrono::milliseconds(30000);
    // The home directory is moved to a temporary one, so the run neither reads nor changes the
    // user's own settings. The last variable makes the program end by itself after start-up; the
    // time limit catches a run that does not.
    run.environment = {{"KOVAR32_HOME", home.path()},
                       {"QT_QPA_PLATFORM", std::string("offscreen")},
                       {"KOVAR32_TEST_QUIT_AFTER_STARTUP", std::string("1")}};
    const kit::test::ProgramResult result = kit::test::runProgram(run);
    EXPECT_TRUE(result.ok()) << result.err;
    EXPECT_TRUE(kit::fileExists(home.path() + "/Kovar32.ini"));
}

TEST(Kovar32ProgramTest, LoadsTheProjectNamedOnTheCommandLineAndSavesItsState)
{
    kit::test::TempDir home, project;
    const std::string kpro = project.path() + "/Demo.kpro";
    // [Projects] leads from the key "Lumex|Demo" to the project file. [History] is left empty, so
    // an entry found there afterwards can only come from this run.
    writeFile(home.path() + "/Kovar32.ini", "[Projects]\r\nLumex|Demo=" + kpro +
                                                "\r\n[Controls]\r\nLumex=\r\n"
                                                "[Languages]\r\n[History]\r\n[Diverse]\r\n");
    writeFile(kpro, "[MainParams]\r\nMainFile=" + project.path() +
                        "/demo.pas\r\n"
                        "Control=Lumex\r\n");
    writeFile(project.path() + "/demo.pas", "PROGRAM Demo;\r\n");
    kit::test::ProgramRun run;
    run.program = kit::test::programPath("Kovar32");
    if (!kit::fileExists(run.program))
        GTEST_SKIP() << "Kovar32 is not built";
    // The argument is the set-up and project name, not a path, so the program has to find the file
    // through the [Projects] section.
    run.args = {"Lumex|Demo.kpro"};
    run.environment = {{"KOVAR32_HOME", home.path()},
                       {"QT_QPA_PLATFORM", std::string("offscreen")},
                       {"KOVAR32_TEST_QUIT_AFTER_STARTUP", std::string("1")}};
    const kit::test::ProgramResult result = kit::test::runProgram(run);
    ASSERT_TRUE(result.ok()) << result.err;
    const std::string ini = readFile(home.path() + "/Kovar32.ini");
    const std::size_t history = ini.find("[History]");
    ASSERT_NE(history, std::string::npos) << ini;
    // The search starts at [History], because the same key also stands under [Projects] and would
    // be found there even if no history had been saved.
    EXPECT_NE(ini.find("Lumex|Demo", history), std::string::npos) << ini;
    // The project file was written without LastAccess, so finding it shows that the program stored
    // its state there before it ended.
    EXPECT_NE(readFile(kpro).find("LastAccess"), std::string::npos);
}

} // namespace
} // namespace kovar
