// The calculator, character table, editor-options and hint-delay windows driven headless:
// buttons clicked, fields read, the fake main window asked to insert text and apply options.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "ide/utility/qt/calc.h"
#include "ide/utility/qt/char_set_dlg.h"
#include "ide/utility/qt/option_dlg.h"
#include "ide/utility/qt/show_timer.h"
#include "ide/utility/tests/fake_utility_host.h"
#include "ide/utility/utility_state.h"
#include "platform/message_box.h"
#include "tests/support/qt/frame_sides.h"
#include "tests/support/qt/qt_test_app.h"

namespace kovar {
namespace {

// The states the utility windows read: the options of the tools' state, the editor look.
struct States : ToolsState, UtilityState {};

// Each test gets a fresh state, a fresh fake host and its own message box and beep handlers. No
// real box can open and block the run: its text is appended to m_boxes and the answer is Ok, so
// tests check both the wording and how many boxes came up.
class UtilityDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The QApplication has to exist before the first widget is built, and the test bodies
        // build their dialogs only after SetUp.
        kit::testing::qtTestApp();
        m_oldBox = kit::setMessageBoxHandler([this](const kit::MessageBoxRequest &r) {
            m_boxes.push_back(r.text);
            return kit::MsgAnswer::Ok;
        });
        m_oldBeep = kit::setBeepHandler([this] { ++m_beeps; });
    }
    // Both handlers capture this fixture, which is destroyed after its test; left installed, they
    // would be called on a dead object.
    void TearDown() override
    {
        kit::setMessageBoxHandler(m_oldBox);
        kit::setBeepHandler(m_oldBeep);
    }

    States m_state;
    testing::FakeUtilityHost m_host;
    std::vector<std::string> m_boxes;
    int m_beeps = 0;
    kit::MessageBoxHandler m_oldBox;
    kit::BeepHandler m_oldBeep;
};

// ASSERT_NE leaves only this helper, not the calling test: a missing button is recorded as a
// failure without being dereferenced, and the test runs on.
void click(QPushButton *button)
{
    ASSERT_NE(button, nullptr);
    button->click();
}

TEST_F(UtilityDialogsTest, CalculatorButtonsAndPanels)
{
    TCalc calc(m_host);
    calc.show();
    EXPECT_EQ(calc.windowTitle(), "Kovar32 Programmers Calculator");
    EXPECT_EQ(calc.InputFld()->text(), "$");
    EXPECT_EQ(calc.HexRes()->text(), "$0000");
    EXPECT_FALSE(calc.Button("Paste to editor")->isEnabled());

    // Hex input keeps the last four digits, so the fifth key pushes the leading 1 out and "$12345"
    // becomes "$2345".
    for (const char *key : {"1", "2", "3", "4", "5"})
        click(calc.Button(key));
    EXPECT_EQ(calc.InputFld()->text(), "$2345");
    click(calc.Button("ADD"));
    EXPECT_EQ(calc.ModeDisplay()->text(), "add");
    click(calc.Button("1"));
    // Enter carries out the pending ADD: $2345 + 1 = $2346, which is 9030 in decimal, and the mode
    // falls back to "none".
    click(calc.Button("Enter"));
    EXPECT_EQ(calc.HexRes()->text(), "$2346");
    EXPECT_EQ(calc.DecResult()->text(), "9030");
    EXPECT_EQ(calc.ModeDisplay()->text(), "none");

    click(calc.Button("Copy to Clipboard"));
    EXPECT_EQ(QApplication::clipboard()->text(), "$2346");

    // The format buttons are looked up by id: 0 is float, 1 decimal, 2 hex. Float turns off the
    // hex digits and the bit operations and turns on the decimal point.
    calc.FormatBtns()->button(0)->click(); // float
    EXPECT_EQ(calc.InpForm()->text(), "float");
    EXPECT_FALSE(calc.Button("A")->isEnabled());
    EXPECT_FALSE(calc.Button("XOR")->isEnabled());
    EXPECT_TRUE(calc.Button(".")->isEnabled());
    EXPECT_TRUE(calc.Button("ADD")->isDown());
    calc.FormatBtns()->button(2)->click(); // hex again
    EXPECT_TRUE(calc.Button("A")->isEnabled());
}

// Return in a field of the single view takes the field's value; the calculator stays open.
TEST_F(UtilityDialogsTest, CalculatorReturnInTheSingleFieldsTakesTheValue)
{
    TCalc calc(m_host);
    calc.show();
    // The cases run in order on one calculator, and each builds on the value the one before left.
    // Typing 2 gives 40000000; exponent 7F with the mantissa still zero gives 3F800000, which is
    // 1; mantissa 400000 adds the half for 3FC00000, which is 1.5; the last case replaces all the
    // bits at once. Reordering the rows changes the expected texts.
    struct Case {
        QLineEdit *field;
        const char *text, *longText, *floatText;
    };
    // clang-format off
    const Case cases[] = {
        {calc.FloatEdit(), "2", "40000000", "2"},
        {calc.ExpEdit(), "7F", "3F800000", "1"},
        {calc.MantEdit(), "400000", "3FC00000", "1.5"},
        {calc.LongEdit(), "C0490FDB", "C0490FDB", "-3.141592741"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        c.field->setFocus();
        c.field->setText(c.text);
        // Return in a dialog's line edit normally presses the default button, so the visibility
        // check below matters as much as the value.
        QTest::keyClick(c.field, Qt::Key_Return);
        EXPECT_TRUE(calc.isVisible());
        EXPECT_EQ(calc.LongEdit()->text(), c.longText);
        EXPECT_EQ(calc.FloatEdit()->text(), c.floatText);
    }
    // The keypad's Enter has a key code of its own in Qt, apart from Return, and must leave the
    // window open as well.
    QTest::keyClick(calc.LongEdit(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(calc.isVisible());
    EXPECT_TRUE(m_boxes.empty());
    QTest::keyClick(calc.LongEdit(), Qt::Key_Escape); // Exit is the cancel button
    EXPECT_FALSE(calc.isVisible());
}

// Choosing float arms ADD: the mode shows it, and the button is down while it is pending.
TEST_F(UtilityDialogsTest, CalculatorFloatArmsAdd)
{
    TCalc calc(m_host);
    calc.show();
    calc.FormatBtns()->button(0)->click(); // float
    EXPECT_EQ(calc.ModeDisplay()->text(), "add");
    EXPECT_TRUE(calc.Button("ADD")->isDown());
    // The ADD armed by choosing float is still pending here, so Enter adds 4 to a zero result and
    // then releases the button.
    click(calc.Button("CLR"));
    click(calc.Button("4"));
    click(calc.Button("Enter"));
    EXPECT_EQ(calc.ModeDisplay()->text(), "none");
    EXPECT_FALSE(calc.Button("ADD")->isDown());
    EXPECT_EQ(calc.FloatRes()->text(), "4");
    click(calc.Button(".")); // "." alone does not convert
    // Comparing the whole list also proves that none of the earlier steps raised a box.
    EXPECT_EQ(m_boxes, (std::vector<std::string>{"'.' is not a valid floating point value"}));
    EXPECT_EQ(calc.InputFld()->text(), "");
}

TEST_F(UtilityDialogsTest, CalculatorKeepsItsResultBetweenOpenings)
{
    TCalc calc(m_host);
    calc.show();
    click(calc.Button("3"));
    click(calc.Button("Enter"));
    // Accepting closes the window but the object lives on, so the second show has the old result
    // to display.
    calc.accept();
    calc.show();
    EXPECT_EQ(calc.HexRes()->text(), "$0003");
    EXPECT_EQ(calc.InputFld()->text(), "$0000"); // the empty input, read and shown again
}

TEST_F(UtilityDialogsTest, CalculatorDivisionByZeroIsAMessage)
{
    TCalc calc(m_host);
    calc.show();
    click(calc.Button("7"));
    click(calc.Button("DIV"));
    click(calc.Button("0"));
    // The failed division leaves the result at 7 and the window open; only the message tells of
    // it.
    click(calc.Button("Enter"));
    EXPECT_EQ(m_boxes, (std::vector<std::string>{"Division by zero"}));
    EXPECT_EQ(calc.DecResult()->text(), "7");
    EXPECT_TRUE(calc.isVisible());
    // setText does not emit editingFinished, so the exit handler is called by hand, as leaving the
    // field would do.
    calc.LongEdit()->setText("XYZ");
    calc.LongEditExit();
    // A fatal check, because the next line reads the second entry.
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes[1], "'XYZ' is not a valid integer value");
}

TEST_F(UtilityDialogsTest, CalculatorSingleViewAndPaste)
{
    // Set before the calculator is built and shown, so that the paste button comes up enabled.
    m_host.haveEditor = true;
    TCalc calc(m_host);
    calc.show();
    EXPECT_TRUE(calc.Button("Paste to editor")->isEnabled());
    calc.ExpEdit()->setText("7F");
    calc.ExpEditExit();
    // FFFFFF has 24 bits but a single's mantissa only 23. The result 3FFFFFFF is exponent 7F with
    // mantissa 7FFFFF, so the extra bit does not carry into the exponent.
    calc.MantEdit()->setText("FFFFFF");
    calc.MantEditExit();
    EXPECT_EQ(calc.LongEdit()->text(), "3FFFFFFF");
    // The sign is the top bit: flipping it turns the leading 3 into B and leaves the other digits
    // alone.
    calc.SignEditClick();
    EXPECT_EQ(calc.SignEdit()->text(), " -");
    EXPECT_EQ(calc.LongEdit()->text(), "BFFFFFFF");

    calc.FormatBtns()->button(1)->click(); // decimal
    click(calc.Button("4"));
    click(calc.Button("2"));
    click(calc.Button("Enter"));
    // The pasted text follows the chosen format, plain "42" here without the "$" of hex. The
    // single view has followed the result too: 42 is 1.3125 times 32, stored as 42280000.
    click(calc.Button("Paste to editor"));
    EXPECT_EQ(m_host.inserted, (std::vector<std::string>{"42"}));
    EXPECT_EQ(calc.FloatEdit()->text(), "42");
    EXPECT_EQ(calc.LongEdit()->text(), "42280000");
}

TEST_F(UtilityDialogsTest, CharacterTableFieldsAreFramedOnAllSides)
{
    TCharSetDlg dlg(m_host);
    dlg.show();
    for (QLabel *field : {dlg.DecField(), dlg.HexField()})
        EXPECT_TRUE(kit::testing::framedOnAllSides(*field)) << field->text().toStdString();
}

TEST_F(UtilityDialogsTest, CharacterTable)
{
    TCharSetDlg dlg(m_host);
    dlg.show();
    EXPECT_EQ(dlg.DecField()->text(), "32");
    EXPECT_EQ(dlg.HexField()->text(), "$20");
    // The table has 32 characters to a row and starts at 32, so cell (row, column) holds 32 + 32 *
    // row + column: (6, 0) is 224 and (1, 1) is 65.
    dlg.StringGrid()->setCurrentCell(6, 0); // first cell of the last row
    EXPECT_EQ(dlg.DecField()->text(), "224");
    EXPECT_EQ(dlg.HexField()->text(), "$E0");
    EXPECT_EQ(dlg.StringGrid()->item(6, 0)->text(), QString(QChar(0xE0)));
    dlg.AddBtnClick();
    dlg.StringGridSelectCell(1, 1); // 'A'
    dlg.AddBtnClick();
    // The literal is split because a hex escape takes every hex digit that follows, and "A" is
    // one. The collected text holds one byte per character, E0 here, while the grid and the
    // clipboard hold the Unicode character.
    EXPECT_EQ(dlg.CollectedText(), "\xE0"
                                   "A");

    dlg.PasteBtnClick(); // no editor: nothing inserted
    EXPECT_TRUE(m_host.inserted.empty());
    m_host.haveEditor = true;
    dlg.PasteBtnClick();
    EXPECT_EQ(m_host.inserted, (std::vector<std::string>{"\xE0"
                                                         "A"}));
    dlg.CopyBtnClick();
    EXPECT_EQ(QApplication::clipboard()->text(), QString(QChar(0xE0)) + "A");

    dlg.ClearBtnClick();
    EXPECT_EQ(dlg.EditField()->text(), "");
    // Puts a character back first, so that the empty field after the next showing is not just the
    // effect of the clear.
    dlg.AddBtnClick();
    dlg.hide();
    dlg.show(); // every showing starts with an empty text
    EXPECT_EQ(dlg.EditField()->text(), "");

    QTest::mouseClick(dlg.HexField(), Qt::LeftButton);
    EXPECT_EQ(m_host.helpContexts, (std::vector<int>{64}));
}

TEST_F(UtilityDialogsTest, EditorOptionsCheckBoxesActAtOnce)
{
    m_state.Options.AutoIndent = false;
    // The dialog works on the caller's options themselves: a click on a check box changes
    // m_state.Options and tells the host at once, without waiting for OK. Colours and font size
    // stay in the dialog's Values().
    TOptionDlg dlg(m_state.Options, m_host);
    EXPECT_FALSE(dlg.AutoindentChk()->isChecked());
    dlg.AutoindentChk()->click();
    EXPECT_TRUE(m_state.Options.AutoIndent);
    EXPECT_EQ(m_host.editorOptionsApplied, 1);
    // Show-hints has its own host call, counted apart from the editor options.
    dlg.ShowhintsChk()->click();
    EXPECT_FALSE(m_state.Options.ShowHints);
    EXPECT_EQ(m_host.hintsChanged, 1);

    // The two function-hint boxes exclude each other; both may be off.
    EXPECT_TRUE(dlg.FuncsCaretChk()->isChecked());
    // The first click moves the choice from caret to mouse; the second only clears mouse and does
    // not bring caret back.
    dlg.FuncsMouseChk()->click();
    EXPECT_TRUE(m_state.Options.FuncHintsAtMouse);
    EXPECT_FALSE(m_state.Options.FuncHintsAtCaret);
    dlg.FuncsMouseChk()->click();
    EXPECT_FALSE(m_state.Options.FuncHintsAtMouse);
    EXPECT_FALSE(m_state.Options.FuncHintsAtCaret);

    // Cancel after a colour change: the values are not taken, the check box stays changed.
    dlg.SetColorPicker([](std::int32_t, std::int32_t &chosen, QWidget *) {
        chosen = 0x123456;
        return true;
    });
    dlg.ColorBtnClick(TOptionDlg::ckText);
    EXPECT_EQ(dlg.Values().TextColor, 0x123456);
    // Colours keep red in the lowest byte, so 0x123456 is red 0x56, green 0x34, blue 0x12, the
    // reverse of the usual RGB notation.
    EXPECT_EQ(dlg.Sample(0)->palette().color(QPalette::WindowText), QColor(0x56, 0x34, 0x12));
    dlg.CancelBtn()->click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    // The dialog was never given Look, so a new look reaches it only when the caller copies
    // Values().
    EXPECT_EQ(m_state.Look.TextColor, 0);
    EXPECT_TRUE(m_state.Options.AutoIndent);

    // Options the main window changed (reading its settings) show at the next showing.
    m_state.Options.CreateBackup = false;
    dlg.show();
    EXPECT_FALSE(dlg.CreatebackupChk()->isChecked());
    // Still the one call from the auto-indent click.
    EXPECT_EQ(m_host.editorOptionsApplied, 1); // showing applies nothing
}

TEST_F(UtilityDialogsTest, EditorOptionsValues)
{
    TOptionDlg dlg(m_state.Options, m_host);
    EXPECT_EQ(dlg.Values(), EditorLook{});
    EXPECT_TRUE(dlg.FontChk(10)->isChecked());
    dlg.SetFontSize(14); // outside 8..12: nothing
    EXPECT_EQ(dlg.Values().FontSize, 10);
    dlg.FontChk(12)->click();
    // The size shows in the value and in the sample font alike, and the fourth sample keeps its
    // italic style.
    EXPECT_EQ(dlg.Values().FontSize, 12);
    EXPECT_EQ(dlg.Sample(3)->font().pointSize(), 12);
    EXPECT_TRUE(dlg.Sample(3)->font().italic());
    // Changes a second field besides the size, so the comparison below shows that "default" resets
    // the whole look.
    dlg.SetHighLightBack(42);
    dlg.StandardBtnClick();
    EXPECT_EQ(dlg.Values(), EditorLook{});
    EXPECT_TRUE(dlg.FontChk(10)->isChecked());

    // Pressing "default" at size 10 leaves the radio buttons as they are.
    dlg.SetCmtColor(1);
    dlg.StandardBtnClick();
    EXPECT_TRUE(dlg.FontChk(10)->isChecked());
    EXPECT_EQ(dlg.Values().CmtColor, 8388608);

    m_state.Look.TextBack = 5;
    // The caller hands its look in before showing the dialog and reads Values() back after OK.
    dlg.SetValues(m_state.Look);
    dlg.OkBtn()->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.Values().TextBack, 5);
}

TEST_F(UtilityDialogsTest, HintDelayDialog)
{
    // One dialog serves every case, so a delay checked earlier must not leak into the next.
    TShowTimer dlg;
    EXPECT_EQ(dlg.windowTitle(), "Show functions timer");
    struct DelayCase {
        int stored;
        int shown;
        int afterClose;
    };
    // Item n stands for (n + 1) * 500 ms: 1500 is item 2 and 3000 is item 5. A stored value that
    // matches no item, such as 1234 or 0, is not rounded but shown as item 3, and closing then
    // stores 2000 in its place.
    const DelayCase cases[] = {
        {500, 0, 500}, {1500, 2, 1500}, {3000, 5, 3000}, {1234, 3, 2000}, {0, 3, 2000}};
    for (const DelayCase &c : cases) {
        SCOPED_TRACE(c.stored);
        dlg.SetDelay(static_cast<std::uint16_t>(c.stored));
        dlg.show();
        EXPECT_EQ(dlg.CheckedItem(), c.shown);
        dlg.reject(); // any close stores the checked delay
        EXPECT_EQ(dlg.Delay(), c.afterClose);
    }
    dlg.show();
    // Item 1 is 1000 ms, and this time the dialog is closed by accept, which must store the delay
    // just as reject does.
    dlg.PopupTime(1)->click();
    dlg.accept();
    EXPECT_EQ(dlg.Delay(), 1000);
}

} // namespace
} // namespace kovar
