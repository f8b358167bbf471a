// The macro editor window: loading the language's file into the grid, editing a row, the
// questions before leaving a changed row and when closing, and the hot keys it registers.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

#include "editor/model/editor_commands.h"
#include "editor/widgets/editor_controller.h"
#include "ide/tools/tools_state.h"
#include "ide/utility/hot_key_text.h"
#include "ide/utility/qt/hot_key_edit.h"
#include "ide/utility/qt/macro_edit.h"
#include "platform/kit_dirs.h"
#include "platform/message_box.h"
#include "platform/text_file.h"
#include "tests/support/qt/qt_test_app.h"

namespace kovar {
namespace {

class MacroEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kit::testing::qtTestApp();
        kit::resetKitDirsForTests();
        m_oldBox = kit::setMessageBoxHandler([this](const kit::MessageBoxRequest &r) {
            m_boxes.push_back(r.text);
            return m_answer;
        });
        m_oldBeep = kit::setBeepHandler([] {});
        editor::AddIdeCommands(*m_processor.Table("Default")); // as the main window has them
        m_state.LanguageName = "Demo.PAS";
        ASSERT_TRUE(kit::writeFileAtomic(kit::userKitDir() + "Demo.macro",
                                         "[Macro1]\r\nHotKey=Ctrl+F1\r\nMac=begin\xFF"
                                         "end;\r\n"
                                         "[Macro2]\r\nHotKey=Alt+W\r\nMac=writeln;\r\n"));
    }
    void TearDown() override
    {
        kit::setMessageBoxHandler(m_oldBox);
        kit::setBeepHandler(m_oldBeep);
    }
    std::string file() const
    {
        std::string bytes;
        kit::readFileBytes(kit::userKitDir() + "Demo.macro", bytes);
        return bytes;
    }
    std::uint16_t commandOf(const std::string &key)
    {
        return m_processor.Table("Default")->Translate(*TextToHotKey(key));
    }

    ToolsState m_state;
    editor::TCommandProcessor m_processor;
    std::vector<std::string> m_boxes;
    kit::MsgAnswer m_answer = kit::MsgAnswer::Yes;
    kit::MessageBoxHandler m_oldBox;
    kit::BeepHandler m_oldBeep;
};

TEST_F(MacroEditTest, ShowsTheLanguagesMacros)
{
    TMacroEdit dlg(m_state, m_processor);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Kovar32 Macro Editor [Demo]");
    EXPECT_EQ(dlg.MacroTable()->item(0, 0)->text(), "Ctrl+F1");
    EXPECT_EQ(dlg.MacroTable()->item(0, 1)->text(), "begin\nend;");
    EXPECT_EQ(dlg.MacroTable()->item(1, 0)->text(), "Alt+W");
    EXPECT_EQ(dlg.HotKeyEdit()->text(), "Ctrl+F1");
    EXPECT_EQ(dlg.MacroText()->toPlainText(), "begin\nend;");
    EXPECT_EQ(dlg.CurrentRow(), 1);
    EXPECT_EQ(commandOf("Ctrl+F1"), 258);
    EXPECT_EQ(commandOf("Alt+W"), 259);
    EXPECT_EQ(dlg.TextOfCommand(258), "begin\r\nend;");

    // Closing without a change writes the same file again.
    const std::string before = file();
    dlg.accept();
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(file(), before);
}

TEST_F(MacroEditTest, LeavingAChangedRowAsks)
{
    TMacroEdit dlg(m_state, m_processor);
    dlg.show();
    dlg.MacroText()->setPlainText("begin\nend.");
    dlg.MacroTableSelectCell(2);
    EXPECT_EQ(m_boxes, (std::vector<std::string>{"Item changed! Save it?"}));
    EXPECT_EQ(dlg.Macros().Row(1).Text, "begin\r\nend.");
    EXPECT_EQ(dlg.CurrentRow(), 2);
    EXPECT_EQ(dlg.MacroText()->toPlainText(), "writeln;");
    EXPECT_TRUE(dlg.HotKeysChanged());

    // Answering No drops the change.
    m_answer = kit::MsgAnswer::No;
    dlg.MacroText()->setPlainText("lost");
    dlg.MacroTableSelectCell(3);
    EXPECT_EQ(dlg.Macros().Row(2).Text, "writeln;");

    // Closing after a store asks about the hot keys; No keeps the file as it was.
    m_boxes.clear();
    const std::string before = file();
    dlg.reject();
    EXPECT_EQ(m_boxes, (std::vector<std::string>{"HotKeys changed! Save it?"}));
    EXPECT_EQ(file(), before);
}

TEST_F(MacroEditTest, StoreAndSaveANewRow)
{
    TMacroEdit dlg(m_state, m_processor);
    dlg.show();
    dlg.MacroTableSelectCell(3);
    QTest::keyClick(dlg.HotKeyEdit(), Qt::Key_Q); // a key alone is refused
    EXPECT_EQ(dlg.HotKeyEdit()->text(), "");
    QTest::keyClick(dlg.HotKeyEdit(), Qt::Key_Q, Qt::ShiftModifier);
    EXPECT_EQ(dlg.HotKeyEdit()->text(), "");
    QTest::keyClick(dlg.HotKeyEdit(), Qt::Key_F3, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(dlg.HotKeyEdit()->text(), "Ctrl+Shift+F3");
    dlg.MacroText()->setFocus();
    QTest::keyClicks(dlg.MacroText(), QString(90, 'x')); // typing stops at 80
    EXPECT_EQ(dlg.MacroText()->toPlainText().size(), 80);
    dlg.StoreMacroItem();
    EXPECT_EQ(dlg.MacroTable()->item(2, 0)->text(), "Ctrl+Shift+F3");
    dlg.SaveAllBtnClick();
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_NE(file().find("[Macro3]\r\nHotKey=Ctrl+Shift+F3\r\nMac=" + std::string(80, 'x')),
              std::string::npos);
    // A saved macro works at once.
    EXPECT_EQ(commandOf("Ctrl+Shift+F3"), 260);
    EXPECT_EQ(dlg.TextOfCommand(260), std::string(80, 'x'));
}

// The keys and texts that work are those of the file: saved edits take effect at once (a key
// given up is free again, a key of the editor is reported), declined ones are dropped.
TEST_F(MacroEditTest, TheKeysThatWorkAreThoseSaved)
{
    TMacroEdit dlg(m_state, m_processor);
    dlg.show();
    const std::string before = file();
    QTest::keyClick(dlg.HotKeyEdit(), Qt::Key_F2, Qt::ControlModifier);
    dlg.MacroText()->setPlainText("changed");
    dlg.StoreMacroItem();
    EXPECT_EQ(commandOf("Ctrl+F1"), 258); // stored, not saved: nothing changes yet
    m_answer = kit::MsgAnswer::No;
    dlg.reject();
    EXPECT_EQ(m_boxes, (std::vector<std::string>{"HotKeys changed! Save it?"}));
    EXPECT_EQ(file(), before);
    EXPECT_EQ(commandOf("Ctrl+F1"), 258);
    EXPECT_EQ(commandOf("Ctrl+F2"), 0);
    EXPECT_EQ(dlg.Macros().Row(1).HotKey, "Ctrl+F1");
    EXPECT_EQ(dlg.TextOfCommand(258), "begin\r\nend;");

    m_boxes.clear();
    m_answer = kit::MsgAnswer::Yes;
    dlg.show();
    QTest::keyClick(dlg.HotKeyEdit(), Qt::Key_F2, Qt::ControlModifier);
    dlg.StoreMacroItem();
    dlg.MacroTableSelectCell(2);
    QTest::keyClick(dlg.HotKeyEdit(), Qt::Key_Y, Qt::ControlModifier); // the editor's key
    dlg.StoreMacroItem();
    dlg.accept();
    EXPECT_EQ(m_boxes, (std::vector<std::string>{"HotKeys changed! Save it?",
                                                 "Duplicate Hotkey defined!\rCtrl+Y"}));
    EXPECT_EQ(commandOf("Ctrl+F2"), 258);
    EXPECT_EQ(commandOf("Ctrl+F1"), 0);
    EXPECT_EQ(commandOf("Alt+W"), 0);
    EXPECT_EQ(commandOf("Ctrl+Y"), editor::ccDelLine);
    EXPECT_NE(file().find("HotKey=Ctrl+Y"), std::string::npos);
}

// A macro file that cannot be written is told, and the dialog goes on as before the save:
// the rows stay stored, the keys that work stay those of the file, and closing asks again and
// keeps the dialog open while the save still fails.
TEST_F(MacroEditTest, AFailedSaveIsToldAndChangesNothing)
{
    const std::string path = kit::userKitDir() + "Demo.macro";
    const std::string refused = "Cannot write " + path;
    TMacroEdit dlg(m_state, m_processor);
    dlg.show();
    const std::string before = file();
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    QTest::keyClick(dlg.HotKeyEdit(), Qt::Key_F2, Qt::ControlModifier);
    dlg.StoreMacroItem();
    dlg.SaveAllBtnClick();
    EXPECT_EQ(m_boxes, (std::vector<std::string>{refused}));
    EXPECT_TRUE(dlg.HotKeysChanged());
    EXPECT_EQ(dlg.Macros().Row(1).HotKey, "Ctrl+F2");
    EXPECT_EQ(commandOf("Ctrl+F1"), 258);
    EXPECT_EQ(commandOf("Ctrl+F2"), 0);
    EXPECT_EQ(file(), before);

    m_boxes.clear();
    dlg.accept();
    EXPECT_EQ(m_boxes, (std::vector<std::string>{"HotKeys changed! Save it?", refused}));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.Macros().Row(1).HotKey, "Ctrl+F2");

    // Writable again: the next close saves, and the saved key works.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    m_boxes.clear();
    dlg.accept();
    EXPECT_EQ(m_boxes, (std::vector<std::string>{"HotKeys changed! Save it?"}));
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_NE(file().find("HotKey=Ctrl+F2"), std::string::npos);
    EXPECT_EQ(commandOf("Ctrl+F2"), 258);

    // Declining the save of a file that cannot be written closes as before.
    dlg.show();
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    QTest::keyClick(dlg.HotKeyEdit(), Qt::Key_F4, Qt::ControlModifier);
    dlg.StoreMacroItem();
    m_boxes.clear();
    m_answer = kit::MsgAnswer::No;
    dlg.reject();
    EXPECT_EQ(m_boxes, (std::vector<std::string>{"HotKeys changed! Save it?"}));
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(commandOf("Ctrl+F2"), 258);
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
}

TEST_F(MacroEditTest, WithoutALanguageNothingIsWritten)
{
    m_state.LanguageName.clear();
    TMacroEdit dlg(m_state, m_processor);
    dlg.show();
    EXPECT_EQ(dlg.MacroTable()->item(0, 0)->text(), "");
    dlg.accept();
    std::string bytes;
    EXPECT_FALSE(kit::readFileBytes(kit::userKitDir() + ".macro", bytes));
}

// A key of the digit row as the window system delivers it: the sign the layout puts on it
// and its place (X keycode: 10 for the "1" key to 19 for the "0" key).
QKeyEvent digitRowKey(int digit, Qt::Key sign, Qt::KeyboardModifiers mods)
{
    const quint32 keycode = digit == 0 ? 19 : 9 + digit;
    return QKeyEvent(QEvent::KeyPress, sign, mods, keycode, 0, 0, QString());
}

// The field records a digit hot key by the key's place, as the editor reads it, whatever sign
// the layout puts on the key; the recorded key then runs its macro in the editor.
TEST_F(MacroEditTest, DigitHotKeysOnAnyLayout)
{
    const auto ctrl = Qt::ControlModifier, alt = Qt::AltModifier;
    const auto ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    struct Case {
        const char *layout;
        int digit;
        Qt::Key sign;
        Qt::KeyboardModifiers mods;
        const char *recorded;
    };
    // clang-format off
    const Case cases[] = {
        {"de Shift+3 is the section sign", 3, Qt::Key_section, ctrlShift, "Ctrl+Shift+3"},
        {"de Shift+0 is '='", 0, Qt::Key_Equal, ctrlShift, "Ctrl+Shift+0"},
        {"fr 3 alone is '\"'", 3, Qt::Key_QuoteDbl, ctrl, "Ctrl+3"},
        {"fr 0 alone is 'a grave'", 0, Qt::Key_Agrave, alt, "Alt+0"},
        {"fr Shift+2 is the digit", 2, Qt::Key_2, ctrlShift, "Ctrl+Shift+2"},
        {"us Shift+3 is '#'", 3, Qt::Key_NumberSign, ctrlShift, "Ctrl+Shift+3"},
    };
    // clang-format on
    TMacroEdit dlg(m_state, m_processor);
    dlg.show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.layout);
        dlg.HotKeyEdit()->SetHotKey({});
        QKeyEvent press = digitRowKey(c.digit, c.sign, c.mods);
        QApplication::sendEvent(dlg.HotKeyEdit(), &press);
        EXPECT_EQ(dlg.HotKeyEdit()->HotKeyText(), c.recorded);
        EXPECT_EQ(dlg.HotKeyEdit()->text().toStdString(), c.recorded);
    }
    // A sign of the digit row typed on another key is no digit.
    QKeyEvent elsewhere(QEvent::KeyPress, Qt::Key_section, ctrlShift, 49, 0, 0, QString());
    dlg.HotKeyEdit()->SetHotKey({});
    QApplication::sendEvent(dlg.HotKeyEdit(), &elsewhere);
    EXPECT_EQ(dlg.HotKeyEdit()->HotKeyText(), "");

    // Recorded on a French layout, saved: the same key runs the macro in the editor.
    QKeyEvent frenchAlt3 = digitRowKey(3, Qt::Key_QuoteDbl, alt);
    QApplication::sendEvent(dlg.HotKeyEdit(), &frenchAlt3);
    dlg.StoreMacroItem();
    dlg.SaveAllBtnClick();
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_NE(file().find("HotKey=Alt+3"), std::string::npos);
    EXPECT_EQ(m_processor.Table("Default")->Translate(editor::KeyChordFromEvent(frenchAlt3)), 258);
}

TEST(HotKeyEditTest, KeysAsTheEditorSeesThem)
{
    using editor::KeyChord;
    const auto ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    EXPECT_EQ(KeyChordOfQtKey(Qt::Key_NumberSign, ctrlShift),
              (KeyChord{'3', editor::modCtrl | editor::modShift}));
    EXPECT_EQ(KeyChordOfQtKey(Qt::Key_F3, Qt::AltModifier), (KeyChord{keyF1 + 2, editor::modAlt}));
    EXPECT_EQ(KeyChordOfQtKey(Qt::Key_PageDown, Qt::ControlModifier),
              (KeyChord{editor::keyPgDn, editor::modCtrl}));
    EXPECT_EQ(KeyChordOfQtKey(Qt::Key_Control, Qt::ControlModifier).key, 0);
}

} // namespace
} // namespace kovar
