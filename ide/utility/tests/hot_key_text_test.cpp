// Hot-key texts name the very chords the editor control makes of its keys, so a macro saved
// as "Ctrl+Shift+F1" fires when that key is pressed in an editor.
#include <gtest/gtest.h>

#include "editor/widgets/editor_controller.h"
#include "ide/utility/hot_key_text.h"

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
    const Case cases[] = {
        {"Ctrl+Shift+F1", Qt::Key_F1, ctrl | Qt::ShiftModifier},
        {"Alt+F12", Qt::Key_F12, Qt::AltModifier},
        {"Ctrl+Esc", Qt::Key_Escape, ctrl},
        {"Ctrl+Space", Qt::Key_Space, ctrl},
        {"Ctrl+Alt+Tab", Qt::Key_Tab, ctrl | Qt::AltModifier},
        {"Ctrl+PgUp", Qt::Key_PageUp, ctrl},
        {"Alt+X", Qt::Key_X, Qt::AltModifier},
    };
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

} // namespace
} // namespace kovar
