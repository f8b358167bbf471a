// Hot-key texts name the very chords the editor control makes of its keys, so a macro saved
// as "Ctrl+Shift+F1" fires when that key is pressed in an editor.
#include <QTest>
#include <gtest/gtest.h>

#include "editor/widgets/editor_controller.h"
#include "editor/widgets/editor_view.h"
#include "ide/utility/hot_key_text.h"
#include "ide/utility/macro_table.h"
#include "platform/kit_dirs.h"
#include "tests/support/qt/qt_test_app.h"

namespace kovar {
namespace {

TEST(HotKeyText, TextsAreTheEditorsChords)
{
    struct Case {
        const char *text;
        int qtKey;
        Qt::KeyboardModifiers mods;
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    // clang-format off
    const Case cases[] = {
        {"Ctrl+Shift+F1", Qt::Key_F1, ctrl | Qt::ShiftModifier},
        {"Alt+F12", Qt::Key_F12, Qt::AltModifier},
        {"Ctrl+Esc", Qt::Key_Escape, ctrl},
        {"Ctrl+Space", Qt::Key_Space, ctrl},
        {"Ctrl+Alt+Tab", Qt::Key_Tab, ctrl | Qt::AltModifier},
        {"Ctrl+PgUp", Qt::Key_PageUp, ctrl},
        {"Alt+X", Qt::Key_X, Qt::AltModifier},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const editor::KeyChord chord = editor::KeyChordFromQt(c.qtKey, c.mods);
        EXPECT_EQ(TextToHotKey(c.text), chord);
        EXPECT_EQ(HotKeyToText(chord), c.text);
    }
    for (int n = 0; n < 12; ++n)
        EXPECT_EQ(HotKeyToText({static_cast<std::uint16_t>(editor::keyF1 + n), editor::modCtrl}),
                  "Ctrl+F" + std::to_string(n + 1));
}

// The macro editor's own example: a macro saved on Ctrl+Shift+F1, loaded into the shared
// key tables, runs when that key is pressed in an editor control.
TEST(HotKeyText, SavedMacroOnAFunctionKeyFiresInTheEditor)
{
    kit::testing::qtTestApp();
    kit::resetKitDirsForTests();
    TMacroTable saved;
    saved.SetRow(1, {"Ctrl+Shift+F1", "begin"});
    saved.SetRow(2, {"Alt+Space", "end;"});
    saved.SaveMacros("Keys.PAS");

    editor::TEditorController controller;
    editor::AddIdeCommands(*controller.Processor().Table("Default"));
    TMacroTable table;
    ASSERT_TRUE(table.LoadMacros("Keys.PAS", controller.Processor()).empty());
    editor::TTextFileEditorView view;
    view.SetController(&controller);
    std::vector<int> commands;
    view.OnUserCommand = [&](int command) { commands.push_back(command); };
    view.show();
    view.setFocus();
    QTest::keyClick(view.viewport(), Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(view.viewport(), Qt::Key_Space, Qt::AltModifier);
    ASSERT_EQ(commands, (std::vector<int>{firstMacroCommand, firstMacroCommand + 1}));
    EXPECT_EQ(table.TextOfCommand(firstMacroCommand), "begin");
    EXPECT_EQ(view.ParaText(1), "");
}

} // namespace
} // namespace kovar
