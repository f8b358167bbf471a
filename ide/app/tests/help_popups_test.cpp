// The context pop-ups as the user gets them, headless: a click on a control that carries a help
// context of its own (the project information's groups, the account panels, the editor
// options' samples, the character table's fields) shows that context's text, and so does
// "What's This" (Shift+F1, then a click) on any control with a context.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTextBrowser>
#include <QWhatsThis>
#include <string>
#include <vector>

#include "ide/app/help_topics.h"
#include "ide/app/qt/help_viewer.h"
#include "ide/app/qt/main_form.h"
#include "ide/app/tests/help_forms_fixture.h"
#include "ide/shared/help_context.h"
#include "ide/utility/qt/option_dlg.h"
#include "platform/file_names.h"
#include "platform/text_file.h"
#include "tests/support/temp_dir.h"

namespace kovar {
namespace {

// The text the shipped page gives a context.
std::string shippedText(int context)
{
    const HelpContextRow *row = FindHelpContext(context);
    return row ? HelpPopupText(readHelpPage(std::string(row->Topic)), row->Anchor) : std::string();
}

// The control of a window that carries this help context.
QWidget *withContext(QWidget &window, int context)
{
    for (QWidget *w : window.findChildren<QWidget *>())
        if (w->property(helpContextProperty).toInt() == context)
            return w;
    return nullptr;
}

class HelpPopupsTest : public HelpFormsFixture {
protected:
    void TearDown() override
    {
        QWhatsThis::hideText();
        HelpFormsFixture::TearDown();
    }

    // The pop-up text after a click on the control of that context.
    std::string popupAfterClick(QWidget &window, int context)
    {
        QWidget *control = withContext(window, context);
        if (!control)
            return "no control carries " + std::to_string(context);
        QWhatsThis::hideText(); // an open pop-up would take the click that closes it
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(3, 3));
        return Main().LastHelpPopup();
    }
};

TEST_F(HelpPopupsTest, AClickOnAControlWithItsOwnContextShowsItsText)
{
    struct WindowContexts {
        const char *className;
        std::vector<int> contexts;
    };
    // clang-format off
    const WindowContexts windows[] = {
        {"kovar::TProjectAdmin", {207, 208, 209, 210}},
        {"kovar::TInfoDlg", {151, 152, 153, 154, 155, 156, 157, 158, 159, 160}},
        {"kovar::TCharSetDlg", {62, 63, 64}},
    };
    // clang-format on
    for (const WindowContexts &w : windows) {
        QDialog *dialog = dialogOf(w.className);
        ASSERT_NE(dialog, nullptr) << w.className;
        dialog->setWindowModality(Qt::NonModal);
        dialog->show();
        for (int context : w.contexts) {
            SCOPED_TRACE(context);
            ASSERT_FALSE(shippedText(context).empty());
            EXPECT_EQ(popupAfterClick(*dialog, context), shippedText(context));
        }
        dialog->hide();
    }
    TOptionDlg options(Main().State().Options, Main(), &Main());
    options.show();
    for (int context : {180, 181, 182, 183, 184, 188, 198}) {
        SCOPED_TRACE(context);
        EXPECT_EQ(popupAfterClick(options, context), shippedText(context));
    }
    // A label inside a group of the project information answers for its group.
    QDialog *info = dialogOf("kovar::TInfoDlg");
    info->show();
    QWidget *cpuName = info->findChild<QWidget *>("CpuName");
    ASSERT_NE(cpuName, nullptr);
    QWhatsThis::hideText();
    QTest::mouseClick(cpuName, Qt::LeftButton);
    EXPECT_EQ(Main().LastHelpPopup(), shippedText(151));
}

// Shift+F1 and a click: the calculator's and the character table's controls tell about
// themselves; a control without a context of its own shows its window's page.
TEST_F(HelpPopupsTest, WhatsThisShowsTheClickedControlsText)
{
    QDialog *calc = dialogOf("kovar::TCalc");
    ASSERT_NE(calc, nullptr);
    calc->setWindowModality(Qt::NonModal);
    calc->show();
    for (int context : {21, 22, 23, 24, 25, 26, 27, 28, 30, 31, 32, 33}) {
        SCOPED_TRACE(context);
        QWidget *control = withContext(*calc, context);
        ASSERT_NE(control, nullptr);
        QWhatsThis::hideText();
        QTest::keyClick(calc, Qt::Key_F1, Qt::ShiftModifier);
        ASSERT_TRUE(QWhatsThis::inWhatsThisMode());
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_FALSE(QWhatsThis::inWhatsThisMode());
        EXPECT_EQ(Main().LastHelpPopup(), shippedText(context));
    }
    calc->hide();

    QDialog *chars = dialogOf("kovar::TCharSetDlg");
    chars->setWindowModality(Qt::NonModal);
    chars->show();
    for (int context : {61, 65, 67, 68, 69}) {
        SCOPED_TRACE(context);
        QWhatsThis::hideText();
        QTest::keyClick(chars, Qt::Key_F1, Qt::ShiftModifier);
        QTest::mouseClick(withContext(*chars, context), Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_EQ(Main().LastHelpPopup(), shippedText(context));
    }
    QWidget *collected = nullptr; // the collected text: no context of its own
    for (QWidget *w : chars->findChildren<QWidget *>())
        if (std::string(w->metaObject()->className()) == "QLineEdit")
            collected = w;
    ASSERT_NE(collected, nullptr);
    QWhatsThis::hideText();
    QTest::keyClick(chars, Qt::Key_F1, Qt::ShiftModifier);
    QTest::mouseClick(collected, Qt::LeftButton);
    EXPECT_EQ(Main().LastHelpPopup(), "");
    ASSERT_NE(Main().HelpViewer(), nullptr);
    EXPECT_EQ(kit::extractFileName(Main().HelpViewer()->LastPage()), "chartable.html");
}

// Help files of another tool chain may lack a control's text: its page opens at its place.
TEST_F(HelpPopupsTest, APageWithoutTheTextOpensAtThatPlace)
{
    kit::test::TempDir help;
    kit::writeFileAtomic(help.path() + "/index.html", "<html><body>Contents</body></html>");
    kit::writeFileAtomic(help.path() + "/projectadmin.html",
                         "<html><body><h1>Projects</h1></body></html>");
    Main().State().IdeHelpFile = help.path() + "/index.html";
    Main().ContextHelpPopup(207);
    EXPECT_EQ(Main().LastHelpPopup(), "");
    ASSERT_NE(Main().HelpViewer(), nullptr);
    EXPECT_EQ(Main().HelpViewer()->LastPage(), help.path() + "/projectadmin.html");
    EXPECT_EQ(Main().HelpViewer()->Browser()->source().fragment().toStdString(), "current-account");
}

} // namespace
} // namespace kovar
