// F1 as the user presses it, headless: in every window of the program the help viewer opens
// the page about that window; in an open menu the menu's page; in the main window without an
// editor the main window's page. The viewer stays usable while a modal dialog is open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <string>

#include "components/picklist/qt/pick_box.h"
#include "editor/widgets/mdi_child.h"
#include "ide/app/qt/help_viewer.h"
#include "ide/app/qt/main_form.h"
#include "ide/app/tests/help_forms_fixture.h"
#include "ide/shared/help_context.h"
#include "ide/tools/qt/dir_edit_dlg.h"
#include "ide/tools/qt/main_file_dlg.h"
#include "ide/utility/qt/option_dlg.h"
#include "ide/utility/qt/show_timer.h"
#include "platform/file_names.h"
#include "platform/text_file.h"

namespace kovar {
namespace {

std::string pageTitle(const std::string &file)
{
    std::string html;
    kit::readFileBytes(file, html);
    return titleOf(html);
}

class HelpKeysTest : public HelpFormsFixture {
protected:
    // The page the help viewer shows after F1 at the widget ("" when it shows none).
    std::string pageAfterF1(QWidget &widget)
    {
        if (THelpViewer *viewer = Main().HelpViewer())
            viewer->hide();
        QTest::keyClick(&widget, Qt::Key_F1);
        THelpViewer *viewer = Main().HelpViewer();
        return viewer && viewer->isVisible() ? viewer->LastPage() : std::string();
    }
};

// The windows of the program, the page F1 shows in each, and what that page's title names.
struct WindowCase {
    const char *className;
    const char *page;
    const char *title;
};
// clang-format off
constexpr WindowCase windowCases[] = {
    {"kovar::TProjectAdmin", "projectadmin", "Project Administration"},
    {"kovar::TSysAdmin", "setupadmin", "System Administration"},
    {"kovar::TMaskDlg", "filemasks", "Define Syntax and File Masks"},
    {"kovar::TErrDefDlg", "errordefs", "Error Definitions"},
    {"kovar::TPrnDlg", "print", "Kovar Printer options"},
    {"kovar::TInfoDlg", "projectinfo", "Project Information"},
    {"kovar::TVarListDlg", "rammap", "Variable and Ram map"},
    {"kovar::TCalc", "calculator", "Kovar32 Programmers Calculator"},
    {"kovar::TCharSetDlg", "chartable", "Kovar32 Character table"},
    {"kovar::TMacroEdit", "macros", "Kovar32 Macro Editor"},
    {"kovar::TCompOpt", "projectoptions", "Project Options"},
    {"kovar::TSysOptDlg", "systemoptions", "System Options"},
    {"kovar::TMdiAbout", "about", "Zarvo Computers Kovar"},
    {"kovar::TToolWaitDialog", "tools", "Tool buttons"},
    {"editor::TSearchDlg", "finddialog", "Find Text"},
    {"kovar::TOptionDlg", "options", "Editor General Options"},
    {"kovar::TShowTimer", "popupdelay", "Show functions timer"},
    {"kovar::TDirEditDlg", "folderpicker", "Project Path"},
    {"kovar::TMainFileDlg", "mainfilepicker", "Main File"},
};
// clang-format on

TEST_F(HelpKeysTest, F1InEveryWindowOpensThePageAboutIt)
{
    // The dialogs the main window makes on the spot, each time it shows them.
    TOptionDlg options(Main().State().Options, Main(), &Main());
    TShowTimer timer(&Main());
    TDirEditDlg folder(&Main());
    TMainFileDlg mainFile(&Main());
    for (const WindowCase &c : windowCases) {
        SCOPED_TRACE(c.className);
        QDialog *dialog = dialogOf(c.className);
        ASSERT_NE(dialog, nullptr);
        dialog->setWindowModality(Qt::NonModal);
        dialog->show();
        QWidget *focus = dialog->focusWidget() ? dialog->focusWidget() : dialog;
        const std::string page = pageAfterF1(*focus);
        EXPECT_EQ(kit::extractFileName(page), std::string(c.page) + ".html");
        EXPECT_NE(pageTitle(page).find(c.title), std::string::npos) << pageTitle(page);
        dialog->hide();
    }
    EXPECT_TRUE(Boxes.empty());
}

// A window added later without help would leave F1 silent there.
TEST_F(HelpKeysTest, EveryDialogOfTheProgramHasHelp)
{
    for (QDialog *dialog : Main().findChildren<QDialog *>()) {
        if (qobject_cast<THelpViewer *>(dialog))
            continue;
        SCOPED_TRACE(dialog->metaObject()->className());
        EXPECT_TRUE(dialog->property(helpContextProperty).isValid() ||
                    dialog->property(helpTopicProperty).isValid());
    }
}

TEST_F(HelpKeysTest, F1InTheMainWindowShowsItsPageWithoutAnEditorAndRefusesAnEditorWindows)
{
    Main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
    EXPECT_EQ(kit::extractFileName(pageAfterF1(Main())), "mainwindow.html");
    EXPECT_NE(pageTitle(Main().HelpViewer()->LastPage()).find("main window"), std::string::npos);

    // With an editor window active but the focus elsewhere, the active form is the editor
    // window, whose context is not a menu's: no help.
    Main().New1Click();
    ASSERT_NE(Main().ActiveChild(), nullptr);
    Main().SetErrorPanelVisible(true);
    Main().HelpViewer()->hide();
    Main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
    QWidget *elsewhere = Main().ErrorBox();
    elsewhere->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), elsewhere);
    EXPECT_EQ(pageAfterF1(*elsewhere), "");
}

TEST_F(HelpKeysTest, F1InAnOpenMenuShowsThatMenusPage)
{
    struct MenuCase {
        const char *name;
        const char *page;
    };
    const MenuCase menus[] = {{"File1", "file"},        {"Edit1", "edit"},
                              {"SearchItem", "search"}, {"ProjectItem", "project"},
                              {"System1", "system"},    {"Options1", "ide"},
                              {"Window1", "window"},    {"Help1", "info"}};
    Main().New1Click(); // the menus' help also while an editor window is active
    for (const MenuCase &m : menus) {
        SCOPED_TRACE(m.name);
        auto *menu = Main().menuBar()->findChild<QMenu *>(m.name);
        ASSERT_NE(menu, nullptr);
        menu->popup(Main().mapToGlobal(QPoint(10, 10)));
        EXPECT_EQ(kit::extractFileName(pageAfterF1(*menu)), std::string(m.page) + ".html");
        EXPECT_FALSE(menu->isVisible());
    }
    // A submenu hangs from its menu: IDE > Tabs.
    auto *ide = Main().menuBar()->findChild<QMenu *>("Options1");
    QMenu *tabs = nullptr;
    for (QMenu *sub : ide->findChildren<QMenu *>())
        tabs = sub;
    ASSERT_NE(tabs, nullptr);
    tabs->popup(Main().mapToGlobal(QPoint(10, 10)));
    EXPECT_EQ(kit::extractFileName(pageAfterF1(*tabs)), "ide.html");
}

// While a modal dialog is open every other window is blocked; the viewer that dialog asked for
// still takes the mouse (its Close button closes it) and follows its links.
TEST_F(HelpKeysTest, TheViewerWorksWhileTheModalDialogIsOpen)
{
    QDialog *chars = dialogOf("kovar::TCharSetDlg");
    ASSERT_NE(chars, nullptr);
    chars->setWindowModality(Qt::ApplicationModal);
    chars->show();
    ASSERT_EQ(QApplication::activeModalWidget(), chars);
    ASSERT_EQ(kit::extractFileName(pageAfterF1(*chars)), "chartable.html");
    THelpViewer *viewer = Main().HelpViewer();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
    QPushButton *close = nullptr;
    for (QPushButton *button : viewer->findChildren<QPushButton *>())
        if (button->text() == "Close")
            close = button;
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(viewer->isVisible());
    chars->hide();

    // A dialog made for one showing takes its viewer along when it goes; the next request
    // makes a new one.
    {
        TOptionDlg options(Main().State().Options, Main(), &Main());
        options.setWindowModality(Qt::ApplicationModal);
        options.show();
        ASSERT_EQ(kit::extractFileName(pageAfterF1(options)), "options.html");
    }
    EXPECT_EQ(Main().HelpViewer(), nullptr);
    Main().HelpIDEClick();
    ASSERT_NE(Main().HelpViewer(), nullptr);
    EXPECT_EQ(kit::extractFileName(Main().HelpViewer()->LastPage()), "index.html");
}

} // namespace
} // namespace kovar
