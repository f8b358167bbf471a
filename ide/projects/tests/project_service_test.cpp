// Loading and saving projects: the files a project opens again, its history and its account.
#include "ide/projects/project_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ide/projects/project_history.h"
#include "ide/projects/tests/project_test_support.h"
#include "ide/tools/settings_files.h"
#include "tests/support/kit_locations.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace kovar {
namespace {

using test::FakeClock;
using test::FakeHost;

// SetUp builds a settings file with two set-ups and one project, "Demo" under "Lumex", on top of
// an emptied kit directory. A test then drives the service as the main window would and checks the
// state, the fake host and the files on disk.
class ProjectServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This has to come first: it deletes what an earlier test left in the per-user kit
        // directory, where the settings file and the set-up file of this fixture are then written.
        kitDir = test::freshKitDir();
        state.MainIniName = kitDir + "Kovar32.ini";
        // The fake CloseAll calls this before it clears its windows, so a save still sees the
        // editor windows that were open.
        host.saveState = [this] { service.SaveProjectState(); };
        TMainSettings settings(state.MainIniName);
        settings.InitSections();
        settings.AddSetup("Lumex");
        settings.AddSetup("Other");
        SetupData setup;
        setup.Commands[1] = "/opt/kit/Lumex32 %Mp%Mb.pas";
        setup.Commands[6] = "/opt/kit/Dravik32 %Mp%Mb";
        setup.Waits.fill(true);
        // One tool differs from the rest, so a test can tell a flag read per tool from one value
        // used for the whole table.
        setup.Waits[4] = false;
        setup.ErrorFile = "%Mp%Mb.err";
        setup.Language = "Lumex.PAS";
        TSetupFile("Lumex").Write(setup);
        projectDir = work.path() + "/";
        mainFile = work.write("demo.pas", "PROGRAM Demo;\r\n");
        second = work.write("unit2.pas", "x\r\n");
        addProject("Lumex", "Demo", mainFile);
    }

    // A project needs two records: its entry in the settings file, which names the .kpro, and the
    // .kpro itself. A separate fileName lets two set-ups hold projects of the same name without
    // one file overwriting the other.
    void addProject(const std::string &setup, const std::string &name, const std::string &main,
                    const std::string &fileName = {})
    {
        const std::string file = projectDir + (fileName.empty() ? name : fileName) + ".kpro";
        TMainSettings(state.MainIniName).WriteProject(setup, name, file);
        // The 0.25 is read back as CurAccount. It counts in days, so it stands for six hours
        // already worked before the test begins.
        TProjectFile(file).WriteMainParams({main, setup, 45000, 45100, 0.25, 1.0});
    }

    // The lists are filled again at every call because tests add projects after SetUp. The group
    // is chosen before LoadProject, which takes the project from that group and from ProjName and
    // has no arguments of its own. Nothing is closed here, so closeAllCalls stays a count of what
    // the service itself does.
    void load(const std::string &setup, const std::string &name)
    {
        service.Admin().FillProjectLists();
        service.Admin().SetProjectGroup(setup);
        state.ProjName = name;
        service.LoadProject();
    }

    // Compiles a file of the project directory with the kit's Lumex32, without a window.
    bool compiles(const std::string &name) const
    {
        // The compiler gets an empty home of its own, so its result does not depend on the
        // settings that SetUp wrote. It runs in the project directory, which is where the tests
        // look for its .err and .asm files.
        kit::test::TempDir home("ide-template-home");
        kit::test::ProgramRun run;
        run.program = kit::test::programPath("Lumex32");
        run.args = {name, "-R"};
        run.workDir = work.path();
        run.environment = kit::test::noDisplayEnvironment();
        run.environment.push_back({"KOVAR32_HOME", home.path()});
        return kit::test::runProgram(run).ok();
    }

    std::string kitDir;
    kit::test::TempDir work{"ide-projects"};
    std::string projectDir, mainFile, second;
    test::States state;
    FakeHost host;
    FakeClock clock;
    // One States object serves as all three state arguments, since it derives from all of them.
    // Members are initialised in the order of declaration, so the service stays below the state,
    // host and clock it is built from.
    TProjectService service{state, state, state, host, clock};
};

TEST_F(ProjectServiceTest, LoadReadsSetupAndProject)
{
    load("Lumex", "Demo");
    EXPECT_EQ(host.caption, "Demo");
    EXPECT_EQ(state.ProjectDir, projectDir);
    EXPECT_EQ(state.MainFile, mainFile);
    EXPECT_EQ(state.Tools[1].Command, "/opt/kit/Lumex32 %Mp%Mb.pas");
    EXPECT_EQ(state.Tools[1].Title, "Compiler");
    EXPECT_FALSE(state.Tools[4].Wait);
    EXPECT_TRUE(state.Tools[3].Wait);
    EXPECT_EQ(state.ErrorFileTemplate, "%Mp%Mb.err");
    // SetUp assigns no value for this, so a load ends with one single byte, 0x14, and not with an
    // empty string.
    EXPECT_EQ(state.TComDel1L, std::string(1, '\x14'));
    // Loading adds no time to the account; that happens at the save.
    EXPECT_DOUBLE_EQ(state.CurAccount, 0.25);
    EXPECT_EQ(state.HistoryList, std::vector<std::string>{"Lumex|Demo"});
    EXPECT_EQ(host.checkForErrorsCalls, 1);
}

// The list is found by taking the program from the compiler command, without its arguments, and
// replacing the extension: tools/lumex.v2 leads to tools/lumex.funcs.
TEST_F(ProjectServiceTest, FunctionHintsAreNamedAfterTheCompiler)
{
    std::filesystem::create_directories(work.file("tools"));
    work.write("tools/lumex.v2", "");
    work.write("tools/lumex.funcs", "MDELAY=MDELAY(ms)\r\nOUT=OUT(port)\r\n");
    SetupData setup = TSetupFile("Lumex").Read();
    setup.Commands[1] = projectDir + "tools/lumex.v2 %Mp%Mb.pas";
    TSetupFile("Lumex").Write(setup);
    load("Lumex", "Demo");
    EXPECT_EQ(state.FuncHints, (std::vector<std::string>{"MDELAY=MDELAY(ms)", "OUT=OUT(port)"}));

    // A program without a list beside it takes the one beside the environment.
    kit::test::writeFileBytes(kitDir + "Lumex32.funcs", "X=y\r\n");
    // This command has no directory, so there is no place beside the program to look in and the
    // list in the kit directory is used.
    setup.Commands[1] = "Lumex32 %Mp%Mb.%Me";
    TSetupFile("Lumex").Write(setup);
    load("Lumex", "Demo");
    // The two hints of the first load are gone, so a load replaces the list and does not append to
    // it.
    EXPECT_EQ(state.FuncHints, std::vector<std::string>{"X=y"});
}

TEST_F(ProjectServiceTest, SaveAndLoadRoundTripKeepsFilesTopLinesAndBounds)
{
    // The option is switched on here for the save and again in state2 for the load, because the
    // test covers window bounds as well as file names.
    state.Options.SaveWindow = true;
    load("Lumex", "Demo");
    // The windows are set after the load, which would otherwise add its own to them. The second
    // one is active, so the order of the files and the active file can be told apart.
    host.windows = {{mainFile, 12, {1, 2, 300, 200}, false}, {second, 40, {5, 6, 350, 250}, true}};
    host.searchTexts = {"count", "PORTB"};
    host.appBounds = {3, 4, 1000, 700};
    host.CloseAll();

    // The fake CloseAll leaves the search texts alone, so it is the service that empties them when
    // it saves.
    EXPECT_TRUE(host.searchTexts.empty());
    // A new host, state and service share just the settings path and the clock with the first
    // ones. Whatever they show must therefore have come from the files.
    FakeHost again;
    test::States state2;
    state2.MainIniName = state.MainIniName;
    state2.Options.SaveWindow = true;
    TProjectService service2(state2, state2, state2, again, clock);
    service2.Admin().FillProjectLists();
    service2.Admin().SetProjectGroup("Lumex");
    state2.ProjName = "Demo";
    service2.LoadProject();

    ASSERT_EQ(again.windows.size(), 2u);
    EXPECT_EQ(again.windows[0].FileName, mainFile);
    EXPECT_EQ(again.windows[0].TopLine, 12);
    EXPECT_EQ(again.windows[0].Bounds.Width, 300);
    EXPECT_EQ(again.windows[1].TopLine, 40);
    EXPECT_EQ(again.windows[1].Bounds.Left, 5);
    EXPECT_TRUE(again.windows[1].Active); // [Files] File brought to the front
    EXPECT_EQ(again.appBounds.Width, 1000);
    EXPECT_EQ(again.searchTexts, (std::vector<std::string>{"count", "PORTB"}));
}

TEST_F(ProjectServiceTest, MissingFileOfTheProjectLeavesTheOthersOpen)
{
    load("Lumex", "Demo");
    // gone.pas does not exist on disk, but the save still lists it. At the next load the fake
    // refuses to open it.
    host.windows = {{projectDir + "gone.pas", 3, {}, false}, {second, 7, {}, true}};
    host.CloseAll();
    load("Lumex", "Demo");
    ASSERT_EQ(host.windows.size(), 1u);
    EXPECT_EQ(host.windows[0].FileName, second);
    // The top line stays with its own file: a 3 here would mean that the values had moved up by
    // one when the first file was left out.
    EXPECT_EQ(host.windows[0].TopLine, 7);
}

TEST_F(ProjectServiceTest, HistoryKeepsTheLastLoadFirstAndAtMostTen)
{
    for (int i = 0; i < 12; ++i)
        addProject("Lumex", "P" + std::to_string(i), mainFile);
    for (int i = 0; i < 12; ++i)
        load("Lumex", "P" + std::to_string(i));
    // After P0 to P11 the list runs from P11 down to P2, with P5 at index 6. Loading P5 again
    // moves it to the front, so P11 becomes the second entry and the length stays at ten.
    load("Lumex", "P5");
    ASSERT_EQ(state.HistoryList.size(), 10u);
    EXPECT_EQ(state.HistoryList[0], "Lumex|P5");
    EXPECT_EQ(state.HistoryList[1], "Lumex|P11");
    EXPECT_EQ(std::count(state.HistoryList.begin(), state.HistoryList.end(), "Lumex|P5"), 1);

    service.SaveProjectState();
    const auto written = TMainSettings(state.MainIniName).History();
    EXPECT_EQ(written, state.HistoryList);
    const auto items = service.HistoryItems();
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(items[0].Caption, "P5");
    // The tag holds the page of the set-up, so an item can be assigned to its set-up although its
    // caption is just the project name.
    EXPECT_EQ(items[0].Tag, service.Admin().PageOf("Lumex"));
}

TEST_F(ProjectServiceTest, StartUpLoadsTheLastProjectOrAsks)
{
    struct Dialogs : ProjectDialogs {
        void ShowSysAdmin() override {}
        int shown = 0;
        bool ShowProjectAdmin(int page) override
        {
            EXPECT_EQ(page, 1);
            ++shown;
            // False reports that no project was loaded from the dialog, so the start ends without
            // one.
            return false;
        }
    } dialogs;
    service.SetDialogs(&dialogs);
    service.Admin().FillProjectLists();
    service.ReadHistory();
    // With an empty history there is nothing to load again, so the service asks through the
    // dialog.
    service.StartWithProject("");
    EXPECT_EQ(dialogs.shown, 1);
    EXPECT_TRUE(state.LoadedProjectKey.empty());

    // The entry goes straight into the settings file, so ReadHistory has to run again before the
    // service knows of it.
    TMainSettings(state.MainIniName).WriteHistory({"Lumex|Demo"});
    service.ReadHistory();
    service.StartWithProject("");
    // The count stays at one: with an entry in the history the project is loaded without asking.
    EXPECT_EQ(dialogs.shown, 1);
    EXPECT_EQ(state.LoadedProjectKey, "Lumex|Demo");
}

TEST_F(ProjectServiceTest, HistoryItemLoadsItsProject)
{
    addProject("Other", "Second", second, "Second");
    load("Other", "Second");
    load("Lumex", "Demo");
    host.windows = {{mainFile, 1, {}, true}};
    // The last load stands first, so the list is Lumex|Demo, Other|Second and index 1 means the
    // older project.
    service.HistoryItemClick(1);
    // The open project is closed once, and thereby saved, before the other one replaces it.
    EXPECT_EQ(host.closeAllCalls, 1);
    EXPECT_EQ(state.MainFile, second);
    EXPECT_EQ(state.HistoryList.front(), "Other|Second");
}

TEST(ProjectHistoryTest, AHandWrittenEleventhEntryIsDropped)
{
    std::vector<std::string> history;
    for (int i = 0; i < 11; ++i)
        history.push_back("S|" + std::to_string(i));
    EXPECT_EQ(HistoryHead(history).size(), 10u);
    // The list starts one entry over the limit. Putting a new one in front makes twelve, so
    // cutting off a single entry would not be enough to get back to ten.
    PutInHistory(history, "S|new");
    EXPECT_EQ(history.size(), 10u);
    EXPECT_EQ(history.front(), "S|new");
}

// A load that fails must not leave the previous project's state to be written again.
TEST_F(ProjectServiceTest, FailedLoadChangesNothingOnDisk)
{
    load("Lumex", "Demo");
    host.windows = {{mainFile, 9, {}, true}};
    host.CloseAll(); // the normal save of the closing project

    const std::string kpro = projectDir + "Demo.kpro";
    // The files are read after the normal save, so any difference found later comes from the
    // failed load or from the close that follows it.
    const std::string projectBefore = kit::test::readFileBytes(kpro);
    const std::string mainBefore = kit::test::readFileBytes(state.MainIniName);
    test::ScriptedMessages &boxes = host.Restart();
    // Two hours pass so that a save made by mistake would show up as a changed account in the
    // .kpro.
    clock.advanceHours(2);
    load("Lumex", "NoSuchProject");
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], "Project \rNoSuchProject\rnot found");
    // This runs SaveProjectState with no project loaded, and it has to write nothing. Comparing
    // whole files also catches a failed project that got into the history.
    host.CloseAll(); // closing the program afterwards
    EXPECT_EQ(kit::test::readFileBytes(kpro), projectBefore);
    EXPECT_EQ(kit::test::readFileBytes(state.MainIniName), mainBefore);
}

TEST_F(ProjectServiceTest, AccountAddsTheSessionOnce)
{
    load("Lumex", "Demo");
    clock.advanceHours(1.5);
    host.CloseAll();
    // The session of 1.5 hours is 0.0625 days, so the account goes from 0.25 to 0.3125.
    EXPECT_NEAR(state.CurAccount, 0.25 + 1.5 / 24, 1e-9);
    EXPECT_NEAR(TProjectFile(projectDir + "Demo.kpro").ReadMainParams().CurAccount, 0.25 + 1.5 / 24,
                1e-9);
    // The first save ended the session. If these three hours were counted, the file would hold
    // 0.4375 instead of 0.3125.
    clock.advanceHours(3);
    service.SaveProjectState(); // a second save without a load writes nothing
    EXPECT_NEAR(TProjectFile(projectDir + "Demo.kpro").ReadMainParams().CurAccount, 0.25 + 1.5 / 24,
                1e-9);
}

// The wall clock jumping an hour ahead (summer time) adds no working time.
TEST_F(ProjectServiceTest, AccountCountsRealTimeAcrossAClockChange)
{
    load("Lumex", "Demo");
    // Half an hour passes on the steady clock while the wall clock moves by an hour and a half.
    // The account must become about 0.2708; measuring with the wall clock would give 0.3125.
    clock.running += 0.5 / 24;
    clock.now += 1.5 / 24;
    host.CloseAll();
    EXPECT_NEAR(state.CurAccount, 0.25 + 0.5 / 24, 1e-9);
    // The last access is a date, so this value does follow the wall clock.
    EXPECT_NEAR(TProjectFile(projectDir + "Demo.kpro").ReadMainParams().LastAccess, clock.now,
                1e-9);
}

TEST_F(ProjectServiceTest, ExitAfterBrowsingAnotherSetupReloadsTheOriginal)
{
    addProject("Other", "Demo", second, "OtherDemo"); // the same name in another set-up
    load("Lumex", "Demo");
    struct Dialogs : ProjectDialogs {
        void ShowSysAdmin() override {}
        TProjectService *service = nullptr;
        bool ShowProjectAdmin(int) override
        {
            service->Admin().FormShow();
            // Looking at the other page changes the chosen group. As both groups have a "Demo",
            // the service must go back by set-up and name together; by name alone it could load
            // the project whose main file is unit2.pas.
            service->Admin().SetActivePage(service->Admin().PageOf("Other"));
            service->Admin().CancelBtnClick();
            return false;
        }
    } dialogs;
    dialogs.service = &service;
    service.SetDialogs(&dialogs);
    service.ProjBtnClick(0);
    EXPECT_EQ(state.MainFile, mainFile);
    EXPECT_EQ(state.LoadedProjectKey, "Lumex|Demo");
}

// Deleting a project in the administration takes it out of the history (the list, the History
// submenu and the settings file); a deleted project that was loaded is not loaded again.
TEST_F(ProjectServiceTest, ADeletedProjectLeavesTheHistory)
{
    addProject("Other", "Second", second, "Second");
    load("Other", "Second");
    load("Lumex", "Demo");
    ASSERT_EQ(state.HistoryList, (std::vector<std::string>{"Lumex|Demo", "Other|Second"}));
    struct Dialogs : ProjectDialogs {
        void ShowSysAdmin() override {}
        TProjectService *service = nullptr;
        std::string setup, project;
        bool ShowProjectAdmin(int) override
        {
            TProjectAdminModel &admin = service->Admin();
            admin.FormShow();
            admin.SetActivePage(admin.PageOf(setup));
            // The page list is a reference into the model, so the position is worked out before
            // the delete changes the projects.
            const auto &names = admin.Pages()[std::size_t(admin.ActivePage())].Projects;
            const auto at = std::find(names.begin(), names.end(), project);
            EXPECT_NE(at, names.end()) << project;
            // The delete button works on the selected entry, so the project must be clicked first.
            admin.ProjListBoxClick(int(at - names.begin()));
            admin.ProjDelBtnClick();
            admin.CancelBtnClick();
            return false;
        }
    } dialogs;
    dialogs.service = &service;
    service.SetDialogs(&dialogs);
    test::ScriptedMessages &boxes = host.Restart();

    dialogs.setup = "Other";
    dialogs.project = "Second";
    boxes.answers = {kit::MsgAnswer::Yes};
    // The two loads have already reported changes, so the test compares with this count and not
    // with zero.
    const int changesBefore = host.historyChanges;
    service.ProjBtnClick(1);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Delete Project\rSecond?"});
    EXPECT_EQ(state.HistoryList, std::vector<std::string>{"Lumex|Demo"});
    EXPECT_GT(host.historyChanges, changesBefore);
    ASSERT_EQ(service.HistoryItems().size(), 1u);
    EXPECT_EQ(TMainSettings(state.MainIniName).History(), std::vector<std::string>{"Lumex|Demo"});
    EXPECT_EQ(state.LoadedProjectKey, "Lumex|Demo"); // the closed project came back

    dialogs.setup = "Lumex";
    dialogs.project = "Demo";
    // The texts of the first deletion are cleared, so the next comparison covers the second round
    // alone and would show an additional box.
    boxes.texts.clear();
    boxes.answers = {kit::MsgAnswer::Yes};
    service.ProjBtnClick(1);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Delete Project\rDemo?"}); // no "not found"
    EXPECT_TRUE(state.HistoryList.empty());
    EXPECT_TRUE(TMainSettings(state.MainIniName).History().empty());
    EXPECT_TRUE(state.LoadedProjectKey.empty());
    // CloseAll emptied the windows and the deleted project was not loaded again, so none came
    // back.
    EXPECT_TRUE(host.windows.empty());
}

TEST_F(ProjectServiceTest, ClosingTheDialogBringsTheClosedProjectBack)
{
    load("Lumex", "Demo");
    struct Dialogs : ProjectDialogs {
        void ShowSysAdmin() override {}
        bool ShowProjectAdmin(int) override { return false; } // the close box
    } dialogs;
    service.SetDialogs(&dialogs);
    service.ProjBtnClick(1);
    EXPECT_EQ(host.closeAllCalls, 1);
    EXPECT_EQ(state.LoadedProjectKey, "Lumex|Demo");
    // The fake clears the caption when it closes, so finding "Demo" here proves a second load and
    // not just a key that was kept.
    EXPECT_EQ(host.caption, "Demo");
}

TEST_F(ProjectServiceTest, MissingProjectDirectoryLoadsToolsButNoFiles)
{
    const std::string gone = projectDir + "gone/Lost.kpro";
    // The entry is written directly because addProject would also try to write the .kpro, and its
    // directory must stay missing.
    TMainSettings(state.MainIniName).WriteProject("Lumex", "Lost", gone);
    test::ScriptedMessages &boxes = host.Restart();
    load("Lumex", "Lost");
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], "Directory " + projectDir + "gone/\rnot found!");
    // The tools come from the set-up, not from the project file, so they are available even
    // without the project directory.
    EXPECT_EQ(state.Tools[1].Command, "/opt/kit/Lumex32 %Mp%Mb.pas");
    EXPECT_TRUE(host.windows.empty());
    host.CloseAll();
    // The save made while closing must not create the missing directory.
    EXPECT_FALSE(kit::directoryExists(projectDir + "gone"));
}

TEST_F(ProjectServiceTest, CreateMainFileHandsTheWizardANameWithoutBlanks)
{
    state.ProjName = "My Proj-1";
    state.MainFile = projectDir + "new.pas";
    state.AppWizCmd = "/opt/wizard";
    service.CreateMainFile();
    EXPECT_EQ(host.wizardMain, projectDir + "new.pas");
    // The blank and the hyphen both become underscores: "My Proj-1" turns into "My_Proj_1".
    EXPECT_EQ(host.wizardName, "My_Proj_1");
}

TEST_F(ProjectServiceTest, CreateMainFileCopiesTheTemplateOrOpensAnEmptyWindow)
{
    state.MainFile = projectDir + "new.pas";
    state.TemplateCmd = work.write("skeleton.tmpl", "PROGRAM X;\r\n");
    service.CreateMainFile();
    EXPECT_EQ(kit::test::readFileBytes(state.MainFile), "PROGRAM X;\r\n");
    // The copied file exists by now, so it is not opened as a new, unsaved window.
    EXPECT_TRUE(host.createdNew.empty());

    test::ScriptedMessages &boxes = host.Restart();
    state.MainFile = projectDir + "other.pas";
    state.TemplateCmd = projectDir + "missing.tmpl";
    service.CreateMainFile();
    ASSERT_EQ(boxes.texts.size(), 1u);
    // A match at position 0 makes this a test of the beginning; the rest of the message is not
    // compared.
    EXPECT_EQ(boxes.texts[0].rfind("Template file not found!\r\r", 0), 0u);
    EXPECT_FALSE(kit::fileExists(state.MainFile));
    // Without a template the user still gets a window under the chosen name, while no file is
    // created on disk.
    EXPECT_EQ(host.createdNew, std::vector<std::string>{state.MainFile});
}

// The template the kit ships starts a main file that compiles as it is.
TEST_F(ProjectServiceTest, TheShippedTemplateGivesAProgramThatCompiles)
{
    state.ProjectDir = projectDir;
    state.MainFile = projectDir + "fresh.pas";
    // The name has no directory and SetUp has emptied the user's kit directory, so the template
    // must be found among the files the kit ships.
    state.TemplateCmd = "Lumex.tmpl";
    service.CreateMainFile();
    ASSERT_TRUE(kit::fileExists(state.MainFile));
    EXPECT_TRUE(compiles("fresh.pas")) << work.read("fresh.err");
}

// A new project of the set-up the kit ships gets the shipped template as its main file, and
// that file compiles with the kit's compiler as it is.
TEST_F(ProjectServiceTest, ANewProjectOfTheShippedSetupStartsFromItsTemplate)
{
    // The last checks run the compiler, so the test is skipped where that program has not been
    // built.
    if (!kit::fileExists(kit::test::programPath("Lumex32")))
        GTEST_SKIP() << "Lumex32 is not built";
    std::filesystem::remove(kitDir + "Lumex.Ctrl"); // the shipped set-up, not the fixture's
    ASSERT_EQ(TSetupFile("Lumex").Read().Template, "Lumex.tmpl");
    struct Dialogs : ProjectDialogs {
        void ShowSysAdmin() override {}
        TProjectService *service = nullptr;
        std::string dir;
        bool ShowProjectAdmin(int) override
        {
            TProjectAdminModel &admin = service->Admin();
            admin.FormShow();
            // The steps follow the dialog: start a new project, fill in the fields, save, find the
            // entry in the refreshed list, select it and load it. Looking for the name before the
            // save would not find it.
            admin.ProjNewBtnClick();
            admin.NameEditChange("Fresh");
            admin.DirEdit = dir;
            admin.MainFileEdit = "fresh.pas";
            admin.CtrlSelectText = "Lumex";
            admin.ProjSaveBtnClick();
            const auto &names = admin.Pages()[std::size_t(admin.ActivePage())].Projects;
            const auto at = std::find(names.begin(), names.end(), "Fresh");
            EXPECT_NE(at, names.end());
            admin.ProjListBoxClick(int(at - names.begin()));
            admin.ProjLoadBtnClick();
            // True tells the service that the dialog has loaded a project, so it does not bring
            // the previous one back.
            return true;
        }
    } dialogs;
    dialogs.service = &service;
    dialogs.dir = projectDir;
    service.SetDialogs(&dialogs);
    test::ScriptedMessages &boxes = host.Restart();
    service.ProjBtnClick(2);
    // The streamed part is evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();

    const std::string fresh = projectDir + "fresh.pas";
    EXPECT_EQ(state.LoadedProjectKey, "Lumex|Fresh");
    EXPECT_EQ(state.MainFile, fresh);
    EXPECT_EQ(kit::test::readFileBytes(fresh),
              kit::test::readFileBytes(kit::test::sourceDir() + "/data/Lumex.tmpl"));
    EXPECT_EQ(host.opened, std::vector<std::string>{fresh});
    EXPECT_TRUE(host.createdNew.empty()); // opened as the file it now is

    EXPECT_TRUE(compiles("fresh.pas")) << work.read("fresh.err");
    EXPECT_EQ(work.read("fresh.err"), "");
    // The search ignores case because the test does not rely on how the compiler spells the name
    // of its output.
    EXPECT_FALSE(kit::findFileCaseInsensitive(work.file("fresh.asm")).empty());
}

TEST(ShortenPathTest, DropsLeadingDirectoriesFirst)
{
    EXPECT_EQ(ShortenPathForMessage("/home/user/f.pas", 40), "/home/user/f.pas");
    // The whole path has 16 characters, one too many for 15. Replacing "home" by three dots gives
    // exactly 15, so a result as long as the limit is accepted.
    EXPECT_EQ(ShortenPathForMessage("/home/user/f.pas", 15), "/.../user/f.pas");
    EXPECT_EQ(ShortenPathForMessage("/home/user/f.pas", 14), "/.../f.pas");
    // "/.../f.pas" has 10 characters, so for a limit of 9 the leading slash goes as well.
    EXPECT_EQ(ShortenPathForMessage("/home/user/f.pas", 9), ".../f.pas");
    // The file name is kept whole even where it is longer than the limit: 5 characters for a limit
    // of 3.
    EXPECT_EQ(ShortenPathForMessage("/home/user/f.pas", 3), "f.pas");
}

} // namespace
} // namespace kovar
