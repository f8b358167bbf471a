// How the IDE looks on a desktop: glyphs on the tool bar in the buttons' order, the kit's icon
// on the program's windows and editor windows, no display name for Qt to append to the titles.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>
#include <string>
#include <vector>

#include "ide/app/project_port.h"
#include "ide/app/qt/app_look.h"
#include "ide/app/qt/main_form.h"
#include "ide/app/tool_bar_glyphs.h"
#include "platform/kit_dirs.h"
#include "platform/qt/kit_icons.h"
#include "tests/support/kit_locations.h"
#include "tests/support/qt/qt_test_app.h"
#include "tests/support/temp_dir.h"

namespace kovar {
namespace {

// The tool bar from the left.
const std::vector<std::string> buttonOrder = {
    "OpenBtn",     "SaveBtn",    "ProjBtn",  "WizzBtn",    "PrintBtn",  "CutBtn",
    "CopyBtn",     "PasteBtn",   "FindBtn",  "ReplaceBtn", "UndoBtn",   "TileHorBtn",
    "TileVertBtn", "CascadeBtn", "SplitBtn", "CalcBtn",    "InfoBtn",   "CharTabBtn",
    "MakeBtn",     "CompBtn",    "LinkBtn",  "GoBtn",      "DebugBtn",  "SimBtn",
    "AsmBtn",      "RomSimBtn",  "ToolBtn",  "LibBtn",     "DisAsmBtn", "ExitBtn"};

// Some pixel of the picture is painted.
bool painted(const QIcon &icon)
{
    // An icon without a picture gives an empty image; the loops then do not run and the result is
    // false.
    const QImage image = icon.pixmap(24, 24).toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
    return false;
}

// Builds a main window for each test, with a recording project port in place of the real project
// area and a temporary directory as the kit's home.
class AppLookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: the application object has to exist before any widget, the home
        // variable has to be set before the kit's directories are reset, and the old program name
        // has to be saved before the look is set up. The form comes last, so it is built with all
        // of this in place.
        kit::testing::qtTestApp();
        setenv("KOVAR32_HOME", m_home.path().c_str(), 1);
        kit::resetKitDirsForTests();
        m_name = QCoreApplication::applicationName();
        SetUpApplicationLook();
        Form = std::make_unique<TMainForm>(std::make_unique<RecordingProjectPort>());
    }
    void TearDown() override
    {
        // The window goes first, while the program name it was built under still holds; the name
        // is then put back because it belongs to the whole process and would carry over into later
        // tests.
        Form.reset();
        QCoreApplication::setApplicationName(m_name);
    }

    // Declared before the form, so it is destroyed after it and the directory outlives the window.
    kit::test::TempDir m_home;
    QString m_name;
    std::unique_ptr<TMainForm> Form;
};

TEST_F(AppLookTest, ToolBarButtonsShowGlyphsInTheirOrderWithTheCaptionAsTip)
{
    std::vector<std::string> shown;
    // Both bars are read one after the other into a single list, so buttonOrder also fixes where
    // the first bar ends and the second goes on.
    for (const char *barName : {"SpeedPanel", "ToolPanel"}) {
        const QObject &form = *Form;
        auto *bar = form.findChild<QToolBar *>(QString::fromLatin1(barName));
        ASSERT_NE(bar, nullptr) << barName;
        for (QAction *action : bar->actions()) {
            auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action));
            // A separator's widget is no QToolButton and would stop the test here, so the bars may
            // hold buttons only.
            ASSERT_NE(button, nullptr);
            const std::string name = button->objectName().toStdString();
            shown.push_back(name);
            // The offscreen platform has no icon theme: every glyph is the kit's own.
            EXPECT_TRUE(painted(action->icon())) << name;
            EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly) << name;
            EXPECT_FALSE(action->toolTip().isEmpty()) << name;
            EXPECT_FALSE(action->statusTip().isEmpty()) << name;
        }
    }
    EXPECT_EQ(shown, buttonOrder);
    EXPECT_EQ(Form->Action(MainAction::MakeBtn)->toolTip(), QStringLiteral("Make (Ctrl+F9)"));
    EXPECT_EQ(Form->Action(MainAction::MakeBtn)->statusTip(),
              QStringLiteral("Run the set-up's make command"));
}

// Checks the table against the source tree, not the running window: each button needs an entry
// whose Own name is an SVG file in data/icons. An unknown button gives null, so callers have to
// test the pointer.
TEST_F(AppLookTest, EveryButtonHasAGlyphOfTheKitsOwnInTheSources)
{
    for (const std::string &name : buttonOrder) {
        const ToolBarGlyph *glyph = GlyphOf(name);
        ASSERT_NE(glyph, nullptr) << name;
        const std::string file =
            kit::test::sourceDir() + "/data/icons/" + std::string(glyph->Own) + ".svg";
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
    }
    EXPECT_EQ(GlyphOf("NoSuchBtn"), nullptr);
}

TEST_F(AppLookTest, TheProgramAndItsEditorWindowsShowTheKitsIcon)
{
    // Icons are compared as rendered 16x16 images, since QIcon has no equality operator. The null
    // check keeps the later comparisons from passing on empty pictures alone.
    const QImage kit = kit::kitIcon().pixmap(16, 16).toImage();
    ASSERT_FALSE(kit.isNull());
    EXPECT_EQ(QApplication::windowIcon().pixmap(16, 16).toImage(), kit);
    EXPECT_EQ(Form->windowIcon().pixmap(16, 16).toImage(), kit);

    const std::string file = m_home.write("a.pas", "x\r\n");
    Form->State().Starting = false;
    Form->show();
    ASSERT_TRUE(Form->OpenEditorFile(file, false));
    const QObject &form = *Form;
    auto *area = form.findChild<QMdiArea *>(QStringLiteral("MdiArea"));
    ASSERT_NE(area, nullptr);
    // Exactly one window is required, so front() below is the editor that was just opened.
    ASSERT_EQ(area->subWindowList().size(), 1);
    EXPECT_EQ(area->subWindowList().front()->windowIcon().pixmap(16, 16).toImage(), kit);
}

TEST_F(AppLookTest, NoDisplayNameIsSetForQtToAppendToTheTitles)
{
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Zarvo Kovar32"));
    // Unset, the display name follows the program's name; a set one would stay put (and be
    // appended to every window title: "Zarvo Kovar32 [] - Zarvo Kovar32").
    QCoreApplication::setApplicationName(QStringLiteral("probe"));
    // The display name has followed the change, which shows that none was set. TearDown puts the
    // program name back after the probe.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("probe"));
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Zarvo Kovar32 []"));
}

} // namespace
} // namespace kovar
