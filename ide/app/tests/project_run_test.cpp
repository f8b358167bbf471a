// The whole road of one request through the program's windows: a project of the shipped
// Lumex set-up is named on the command line and loaded, its main file is compiled with
// Lumex32, and the errors come back as a list, marks in the editor and the status bar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <cstdlib>
#include <fstream>

#include "editor/widgets/mdi_child.h"
#include "ide/app/qt/kovar_forms.h"
#include "ide/app/qt/main_form.h"
#include "ide/projects/project_service.h"
#include "ide/tools/error_list.h"
#include "ide/tools/tool_runner.h"
#include "platform/file_names.h"
#include "platform/kit_dirs.h"
#include "platform/message_box.h"
#include "tests/support/kit_locations.h"
#include "tests/support/qt/qt_test_app.h"
#include "tests/support/temp_dir.h"

namespace kovar {
namespace {

void writeFile(const std::string &name, const std::string &text)
{
    std::ofstream(name, std::ios::binary) << text;
}

// A kit directory whose main settings list the project Lumex|Blink with its main file
// blink.pas, and message boxes recorded.
class ProjectRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!kit::fileExists(kit::test::programPath("Lumex32")))
            GTEST_SKIP() << "Lumex32 is not built";
        kit::testing::qtTestApp();
        setenv("KOVAR32_HOME", home.path().c_str(), 1);
        kit::resetKitDirsForTests();
        previous = kit::setMessageBoxHandler([this](const kit::MessageBoxRequest &r) {
            boxes.push_back(r.text);
            return kit::defaultAnswer(r);
        });
        handlerSet = true;
        const std::string kpro = project.path() + "/Blink.kpro";
        main = project.path() + "/blink.pas";
        writeFile(home.path() + "/Kovar32.ini",
                  "[Projects]\r\nLumex|Blink=" + kpro +
                      "\r\n[Controls]\r\nLumex=\r\n[Languages]\r\nLang1=Lumex.PAS\r\n"
                      "[History]\r\n[Diverse]\r\n");
        writeFile(kpro, "[MainParams]\r\nMainFile=" + main + "\r\nControl=Lumex\r\n");
    }
    void TearDown() override
    {
        if (handlerSet)
            kit::setMessageBoxHandler(previous);
    }

    // Loads the project named on the command line, with the kit's tools from the build.
    void start(TMainForm &form)
    {
        form.Prompts.execDialog = [](QDialog &) { return int(QDialog::Rejected); };
        form.Tools().SetProgramDirs({kit::test::buildDir() + "/bin/"});
        form.SetCommandLine({"Lumex|Blink.kpro"});
        form.show();
        form.FormPaint();
    }
    std::string lastBox() const { return boxes.empty() ? "" : boxes.back(); }

    kit::test::TempDir home, project;
    std::string main;
    std::vector<std::string> boxes;
    kit::MessageBoxHandler previous;
    bool handlerSet = false;
};

TEST_F(ProjectRunTest, CompileErrorsOfTheLoadedProjectAreListedAndMarked)
{
    writeFile(main, "PROGRAM Blink;\r\nDEVICE = 16C84, 4000000;\r\nIMPLEMENTATION\r\n"
                    "BEGIN\r\n  nothing := 1;\r\nEND.\r\n");
    {
        NoProjectDialogs dialogs;
        TKovarForms forms(&dialogs);
        TMainForm &form = forms.MainForm();
        start(form);
        ASSERT_EQ(form.State().LoadedProjectKey, "Lumex|Blink");
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Zarvo Kovar32 [Blink]"));
        EXPECT_TRUE(form.Action(MainAction::CompBtn)->isEnabled());
        EXPECT_FALSE(form.Action(MainAction::LinkBtn)->isEnabled());

        ASSERT_TRUE(form.OpenEditorFile(main, false));
        form.ToolButtonClick(1); // compile
        QApplication::processEvents();
        EXPECT_GT(form.Errors().Count(), 0) << lastBox();
        EXPECT_TRUE(form.ErrorPanelShowing());
        ASSERT_NE(form.ActiveChild(), nullptr);
        EXPECT_GT(form.ActiveChild()->Editor1()->ErrorMarkCount(), 0);
        EXPECT_NE(form.ErrorCount()->text(), QStringLiteral("Errors: 0"));
        form.close();
    }
    // Closing saved the project's state: the history names it.
    std::ifstream ini(home.path() + "/Kovar32.ini");
    const std::string text((std::istreambuf_iterator<char>(ini)), {});
    const std::size_t history = text.find("[History]");
    ASSERT_NE(history, std::string::npos);
    EXPECT_NE(text.find("Lumex|Blink", history), std::string::npos) << text;
}

// After a failed build the file is mended and its window closed; a clean Make leaves no trace
// of the old errors: no list, no panel, no count in the status bar.
TEST_F(ProjectRunTest, ACleanBuildClearsTheErrorsOfTheLastOne)
{
    const std::string head = "PROGRAM Blink;\r\nDEVICE = 16C84;\r\nDEFINE PROCCLOCK = 4000000;\r\n"
                             "IMPLEMENTATION\r\nVAR PORTB[$06]: byte;\r\nBEGIN\r\n";
    writeFile(main, head + "  nothing := 1;\r\nEND Blink.\r\n");
    NoProjectDialogs dialogs;
    TKovarForms forms(&dialogs);
    TMainForm &form = forms.MainForm();
    start(form);
    ASSERT_EQ(form.State().LoadedProjectKey, "Lumex|Blink");

    form.ToolButtonClick(0); // Make, no editor open: the error opens the file
    QApplication::processEvents();
    ASSERT_EQ(form.Errors().Count(), 1) << lastBox();
    EXPECT_TRUE(form.ErrorPanelShowing());
    EXPECT_EQ(form.ErrorCount()->text(), QStringLiteral("Errors: 1"));

    form.CloseFile1Click();
    QApplication::processEvents();
    ASSERT_EQ(form.ActiveChild(), nullptr);
    writeFile(main, head + "  PORTB := 1;\r\nEND Blink.\r\n");
    boxes.clear();
    form.ToolButtonClick(0);
    QApplication::processEvents();
    EXPECT_EQ(form.Errors().Count(), 0) << lastBox();
    EXPECT_FALSE(form.ErrorPanelShowing());
    EXPECT_EQ(form.ErrorCount()->text(), QStringLiteral("Errors: 0"));
    form.close();
}

} // namespace
} // namespace kovar
