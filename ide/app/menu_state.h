// Which buttons and menu entries are enabled, from a few facts about the active editor and the
// set-up: the rules the tool bar follows after every editor status change and the menus follow
// when they open. The window code gathers the facts and applies the states (updateActions);
// nothing here knows a widget.
#pragma once

#include <array>
#include <optional>

#include "ide/app/main_actions.h"
#include "ide/tools/tools_state.h"

namespace kovar {

struct EditorFacts {
    bool windowsExist = false; // at least one editor window
    bool activeEditor = false; // an active editor window
    bool hasText = false;      // its text holds at least one character
    bool hasSelection = false; // in the active pane
    bool undoPossible = false;
    bool redoPossible = false;
    bool clipboardHasText = false;
    bool searchTextSet = false;            // the search dialog holds a search text
    bool languageSet = false;              // the set-up names a syntax language
    std::array<bool, toolSlots> toolSet{}; // the set-up names a command for the tool slot
    bool wizardSet = false;                // the set-up names an application wizard
};

// The tool bar and the entries it keeps up to date after every status change (the Search
// menu's entries too, by SearchMenuStatesFor).
struct ButtonStates {
    bool save = false;
    bool find = false, replace = false, undo = false, print = false;
    bool cut = false, copy = false, paste = false;
    bool insertFile = false, saveBlockPopup = false;
    // Only switched off here: "Save Block" of the File menu is switched on when the menu opens.
    bool saveBlockItemOff = false;
};
ButtonStates ButtonStatesFor(const EditorFacts &facts);

struct FileMenuStates {
    bool print = false, save = false, saveAs = false, closeFile = false, saveBlock = false;
};
FileMenuStates FileMenuStatesFor(const EditorFacts &facts);

struct EditMenuStates {
    bool undo = false, redo = false, cut = false, copy = false, paste = false;
    bool selectAll = false, macros = false;
};
EditMenuStates EditMenuStatesFor(const EditorFacts &facts);

struct SearchMenuStates {
    bool findItem = false, replace = false, findNext = false, gotoLine = false;
    bool replTabBySpace = false, replTabByTab = false;
};
SearchMenuStates SearchMenuStatesFor(const EditorFacts &facts);

// "Arrange Icons" and "Minimize All".
bool WindowMenuEnabled(const EditorFacts &facts);

// When the enabling is brought up to date: after every status change (the tool bar and the
// entries it keeps up to date), and as a menu opens (that menu's entries).
enum class ActionOccasion { StatusChange, FileMenu, EditMenu, SearchMenu, WindowMenu };

// For each action whether it is enabled after the occasion; none where the occasion leaves
// the action as it is.
struct ActionStates {
    std::array<std::optional<bool>, mainActionCount> Enabled;
    std::optional<bool> SaveBlockPopup; // "Save block" of the editor window's pop-up menu

    std::optional<bool> &operator[](MainAction action) { return Enabled[IndexOf(action)]; }
    const std::optional<bool> &operator[](MainAction action) const
    {
        return Enabled[IndexOf(action)];
    }
};
ActionStates ActionStatesFor(const EditorFacts &facts, ActionOccasion occasion);

} // namespace kovar
