// What the editor controls of one main window share: the command processor with its key
// tables (keys and two-key sequences to command numbers) and the insert-mode flag, which a
// control takes when it gains the focus and gives back when it loses it. The IDE's main window
// owns one (its MainController); a control without one uses a private controller.
#pragma once

#include <Qt>

#include "editor/model/command_table.h"

class QKeyEvent;

namespace editor {

class TEditorController {
public:
    TEditorController() = default;
    TEditorController(const TEditorController &) = delete;
    TEditorController &operator=(const TEditorController &) = delete;

    TCommandProcessor &Processor() { return m_processor; }
    const TCommandProcessor &Processor() const { return m_processor; }

    bool InsertMode = true;

private:
    TCommandProcessor m_processor;
};

// The key table's form of a Qt key with its modifiers; key 0 when the key has no place in the
// tables (a bare modifier, a key outside letters, digits, the named keys, Esc, Space and
// F1..F12). A shifted digit sign on a US layout ('#' for Shift+3) counts as its digit, so
// Ctrl+Shift+3 sets bookmark 3.
KeyChord KeyChordFromQt(int qtKey, Qt::KeyboardModifiers modifiers);
// The same for a key event; with Ctrl or Alt held a key of the digit row is known by its
// place (the event's native scan code), so the bookmark keys work on every layout.
KeyChord KeyChordFromEvent(const QKeyEvent &event);

} // namespace editor
