// The macro file and the hot keys: packing of the file's sections into rows, the byte 255 for
// line breaks, saving exactly the filled rows, registering commands 258.. in the Default key
// table, duplicate keys reported once per load, and a second load replacing the first.
#include "ide/utility/macro_table.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "editor/model/editor_commands.h"
#include "ide/utility/hot_key_text.h"
#include "platform/kit_dirs.h"
#include "platform/message_box.h"
#include "platform/text_file.h"

namespace kovar {
namespace {

using editor::KeyChord;
using editor::modAlt;
using editor::modCtrl;
using editor::modShift;

class MacroTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kit::resetKitDirsForTests();
        m_oldBox = kit::setMessageBoxHandler([this](const kit::MessageBoxRequest &r) {
            m_boxes.push_back(r.text);
            return kit::MsgAnswer::Ok;
        });
        editor::AddIdeCommands(*m_processor.Table("Default"));
    }
    void TearDown() override { kit::setMessageBoxHandler(m_oldBox); }

    static std::string path(const std::string &name) { return kit::userKitDir() + name; }
    static void writeFile(const std::string &name, const std::string &bytes)
    {
        ASSERT_TRUE(kit::writeFileAtomic(path(name), bytes));
    }
    static std::string readFile(const std::string &name)
    {
        std::string bytes;
        kit::readFileBytes(path(name), bytes);
        return bytes;
    }
    std::uint16_t commandOf(const std::string &keyText)
    {
        return m_processor.Table("Default")->Translate(*TextToHotKey(keyText));
    }

    editor::TCommandProcessor m_processor;
    std::vector<std::string> m_boxes;
    kit::MessageBoxHandler m_oldBox;
};

TEST_F(MacroTableTest, FileNameOfALanguage)
{
    EXPECT_EQ(MacroFileName("Demo.PAS"), "Demo.macro");
    EXPECT_EQ(MacroFileName("MyLang"), "MyLang.macro");
    EXPECT_EQ(MacroFileName("a.b/Lang.ASM"), "a.b/Lang.macro");
    EXPECT_EQ(MacroFileName(""), "");
}

TEST_F(MacroTableTest, SectionsArePackedAndRegistered)
{
    writeFile("Demo.macro",
              "[Macro1]\r\nHotKey=Ctrl+Shift+F1\r\nMac=begin\xFF"
              "end;\r\n"
              "[Macro2]\r\nHotKey=Alt+Q\r\n" // no text: does not count
              "[Macro3]\r\nHotKey=Ctrl+Alt+B\r\nMac=writeln('x');\r\n");
    TMacroTable table;
    EXPECT_TRUE(table.LoadMacros("Demo.PAS", m_processor).empty());
    EXPECT_EQ(table.Row(1), (MacroItem{"Ctrl+Shift+F1", "begin\r\nend;"}));
    EXPECT_EQ(table.Row(2), (MacroItem{"Ctrl+Alt+B", "writeln('x');"}));
    EXPECT_FALSE(table.Row(3).Filled());
    EXPECT_EQ(commandOf("Ctrl+Shift+F1"), 258);
    EXPECT_EQ(commandOf("Ctrl+Alt+B"), 259);
    EXPECT_EQ(commandOf("Alt+Q"), 0);
    EXPECT_EQ(table.TextOfCommand(259), "writeln('x');");
    EXPECT_EQ(table.TextOfCommand(260), "");
    EXPECT_TRUE(m_boxes.empty());
}

// Edited rows may have gaps: each filled row keeps its own command, so its key inserts its text.
TEST_F(MacroTableTest, RegisteringEditedRowsKeepsEachRowsCommand)
{
    TMacroTable table;
    table.SetRow(2, {"Ctrl+Shift+B", "BEGIN\r\nEND;"});
    table.SetRow(4, {"Ctrl+F4", "four"});
    table.SetRow(5, {"Ctrl+F5", ""}); // no text: not a macro
    EXPECT_TRUE(table.RegisterHotKeys(m_processor).empty());
    EXPECT_EQ(commandOf("Ctrl+Shift+B"), 259);
    EXPECT_EQ(commandOf("Ctrl+F4"), 261);
    EXPECT_EQ(commandOf("Ctrl+F5"), 0);
    EXPECT_EQ(table.TextOfCommand(261), "four");
    table.SetRow(4, {});
    table.RegisterHotKeys(m_processor);
    EXPECT_EQ(commandOf("Ctrl+F4"), 0);
    EXPECT_EQ(commandOf("Ctrl+Shift+B"), 259);
}

TEST_F(MacroTableTest, SavingWritesTheFilledRowsOnly)
{
    TMacroTable table;
    table.SetRow(1, {"Ctrl+F1", "one"});
    table.SetRow(2, {"Ctrl+F2", "two\r\nlines"});
    table.SetRow(3, {"Ctrl+F3", "three"});
    table.SaveMacros("Demo.PAS");
    EXPECT_EQ(readFile("Demo.macro"), "[Macro1]\r\nHotKey=Ctrl+F1\r\nMac=one\r\n"
                                      "[Macro2]\r\nHotKey=Ctrl+F2\r\nMac=two\xFFlines\r\n"
                                      "[Macro3]\r\nHotKey=Ctrl+F3\r\nMac=three\r\n");

    // Emptying row 1 moves row 2 to Macro1 and leaves no Macro3.
    table.SetRow(1, {});
    table.SaveMacros("Demo.PAS");
    TMacroTable again;
    again.LoadMacros("Demo.PAS", m_processor);
    EXPECT_EQ(again.Row(1), (MacroItem{"Ctrl+F2", "two\r\nlines"}));
    EXPECT_EQ(again.Row(2), (MacroItem{"Ctrl+F3", "three"}));
    EXPECT_EQ(readFile("Demo.macro").find("[Macro3]"), std::string::npos);

    // Saving what was loaded writes the same bytes again.
    const std::string before = readFile("Demo.macro");
    again.SaveMacros("Demo.PAS");
    EXPECT_EQ(readFile("Demo.macro"), before);
}

// A file that cannot be written stays as it was, and the save says so.
TEST_F(MacroTableTest, AFailedSaveLeavesTheFileAndSaysSo)
{
    writeFile("Demo.macro", "[Macro1]\r\nHotKey=Ctrl+F1\r\nMac=one\r\n");
    ASSERT_EQ(::chmod(path("Demo.macro").c_str(), 0444), 0);
    TMacroTable table;
    table.SetRow(1, {"Ctrl+F2", "two"});
    table.SetRow(2, {"Ctrl+F3", "three"});
    EXPECT_FALSE(table.SaveMacros("Demo.PAS"));
    EXPECT_EQ(readFile("Demo.macro"), "[Macro1]\r\nHotKey=Ctrl+F1\r\nMac=one\r\n");
    ASSERT_EQ(::chmod(path("Demo.macro").c_str(), 0644), 0);
    EXPECT_TRUE(table.SaveMacros("Demo.PAS"));
    EXPECT_EQ(TMacroTable::FilePath("Demo.PAS"), path("Demo.macro"));
    // Without a language there is nothing to write, which is no failure.
    EXPECT_TRUE(table.SaveMacros(""));
}

TEST_F(MacroTableTest, DuplicateKeysAreReportedAndKeepTheirRows)
{
    writeFile("Demo.macro",
              "[Macro1]\r\nHotKey=Ctrl+Y\r\nMac=deleted?\r\n" // the editor's delete line
              "[Macro2]\r\nHotKey=Ctrl+F5\r\nMac=five\r\n"
              "[Macro3]\r\nHotKey=Ctrl+F5\r\nMac=again\r\n");
    TMacroTable table;
    const auto duplicates = table.LoadMacros("Demo.PAS", m_processor);
    EXPECT_EQ(duplicates, (std::vector<std::string>{"Ctrl+Y", "Ctrl+F5"}));
    EXPECT_TRUE(m_boxes.empty()); // the macro editor tells them (macro_edit_test)
    EXPECT_EQ(commandOf("Ctrl+Y"), editor::ccDelLine); // the editor's key stays
    EXPECT_EQ(commandOf("Ctrl+F5"), 259);
    EXPECT_EQ(table.Row(3).Text, "again");
}

TEST_F(MacroTableTest, ALaterLoadReplacesTheEarlierMacros)
{
    std::string five;
    for (int n = 1; n <= 5; ++n)
        five += "[Macro" + std::to_string(n) + "]\r\nHotKey=Ctrl+F" + std::to_string(n) +
                "\r\nMac=m" + std::to_string(n) + "\r\n";
    writeFile("Five.macro", five);
    writeFile("Two.macro", "[Macro1]\r\nHotKey=Ctrl+F2\r\nMac=a\r\n"
                           "[Macro2]\r\nHotKey=Alt+F1\r\nMac=b\r\n");
    TMacroTable table;
    table.LoadMacros("Five.PAS", m_processor);
    EXPECT_EQ(commandOf("Ctrl+F5"), 262);
    table.LoadMacros("Two.PAS", m_processor);
    // No duplicate from the earlier language's keys, and those keys are gone.
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(commandOf("Ctrl+F2"), 258);
    EXPECT_EQ(commandOf("Alt+F1"), 259);
    EXPECT_EQ(commandOf("Ctrl+F5"), 0);
    for (int row = 3; row <= macroRows; ++row)
        EXPECT_FALSE(table.Row(row).Filled()) << row;
    // Loading the same language again reports nothing either.
    table.LoadMacros("Two.PAS", m_processor);
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(MacroTableTest, MissingFileOrLanguageGivesEmptyRows)
{
    TMacroTable table;
    table.SetRow(1, {"Ctrl+F1", "x"});
    table.LoadMacros("Nothing.PAS", m_processor);
    EXPECT_FALSE(table.Row(1).Filled());
    table.SetRow(1, {"Ctrl+F1", "x"});
    table.LoadMacros("", m_processor);
    EXPECT_FALSE(table.Row(1).Filled());
    table.SetRow(1, {"Ctrl+F1", "x"});
    table.SaveMacros(""); // no language: no ".macro" file
    EXPECT_EQ(readFile(".macro"), "");
}

TEST_F(MacroTableTest, HotKeyTexts)
{
    struct KeyCase {
        KeyChord key;
        const char *text;
    };
    // clang-format off
    const KeyCase cases[] = {
        {{keyF1, modCtrl | modShift}, "Ctrl+Shift+F1"},
        {{'A', modAlt}, "Alt+A"},
        {{'7', modCtrl | modAlt | modShift}, "Ctrl+Alt+Shift+7"},
        {{keyF1 + 11, modCtrl}, "Ctrl+F12"},
        {{editor::keyPgDn, modCtrl}, "Ctrl+PgDn"},
        {{editor::keyBackspace, modAlt}, "Alt+BkSp"},
        {{editor::keyDel, modCtrl}, "Ctrl+Del"},
        {{keySpace, modCtrl}, "Ctrl+Space"},
        {{editor::keyEnter, modAlt}, "Alt+Enter"},
    };
    // clang-format on
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HotKeyToText(c.key), c.text);
        EXPECT_EQ(TextToHotKey(c.text), c.key);
    }
    EXPECT_EQ(TextToHotKey("shift+ctrl+f1"), (KeyChord{keyF1, modCtrl | modShift}));
    EXPECT_EQ(TextToHotKey("Ctrl+PgDown"), (KeyChord{editor::keyPgDn, modCtrl}));
    EXPECT_FALSE(TextToHotKey(""));
    EXPECT_FALSE(TextToHotKey("Ctrl+"));
    EXPECT_FALSE(TextToHotKey("Hyper+A"));
    EXPECT_FALSE(TextToHotKey("Ctrl+F13"));
    EXPECT_TRUE(IsValidHotKey({'A', modCtrl}));
    EXPECT_FALSE(IsValidHotKey({'A', modShift}));
    EXPECT_FALSE(IsValidHotKey({'A', 0}));
}

} // namespace
} // namespace kovar
