/*
 * Turns one EditorFacts value into enabled flags in two steps. The public functions ending in
 * StatesFor hold the rules for the tool bar or one menu, and the file-local functions copy their
 * flags into an ActionStates under the matching MainAction. ActionStatesFor runs the step that
 * fits the occasion, so an action it doesn't concern stays an empty optional. Nothing is
 * remembered between calls.
 */
#include "ide/app/menu_state.h"

namespace kovar {

ButtonStates ButtonStatesFor(const EditorFacts &f)
{
    ButtonStates s;
    // Save asks only for a window, so it is set before the early return: with windows open but
    // none active it stays on while the other buttons go off.
    s.save = f.windowsExist;
    if (!f.activeEditor) {
        s.saveBlockItemOff = true;
        return s;
    }
    s.find = s.replace = s.undo = s.insertFile = true;
    s.print = f.hasText;
    s.cut = s.copy = s.saveBlockPopup = f.hasSelection;
    s.paste = f.clipboardHasText;
    return s;
}

FileMenuStates FileMenuStatesFor(const EditorFacts &f)
{
    FileMenuStates s;
    if (!f.activeEditor)
        return s;
    s.print = s.save = s.saveAs = f.hasText;
    s.closeFile = true;
    s.saveBlock = f.hasText && f.hasSelection;
    return s;
}

EditMenuStates EditMenuStatesFor(const EditorFacts &f)
{
    EditMenuStates s;
    // Set before the early return because macros depend on the language, not on an active editor.
    s.macros = f.languageSet;
    if (!f.activeEditor)
        return s;
    s.undo = f.undoPossible;
    s.redo = f.redoPossible;
    s.cut = s.copy = f.hasSelection;
    s.paste = f.clipboardHasText;
    s.selectAll = f.hasText;
    return s;
}

SearchMenuStates SearchMenuStatesFor(const EditorFacts &f)
{
    SearchMenuStates s;
    if (!f.activeEditor)
        return s;
    s.findItem = s.replace = s.gotoLine = s.replTabBySpace = s.replTabByTab = true;
    s.findNext = f.searchTextSet;
    return s;
}

bool WindowMenuEnabled(const EditorFacts &f) { return f.windowsExist; }

namespace {

using enum MainAction;

void searchMenu(const EditorFacts &f, ActionStates &a)
{
    const SearchMenuStates s = SearchMenuStatesFor(f);
    a[ReplTABbyspace] = s.replTabBySpace;
    a[ReplTABbytab] = s.replTabByTab;
    a[FindItem] = s.findItem;
    a[Replace] = s.replace;
    a[Findnext1] = s.findNext;
    a[Gotoline1] = s.gotoLine;
}

// Slot numbers from the action table index toolSet unchecked, so each must be below toolSlots.
void statusChange(const EditorFacts &f, ActionStates &a)
{
    searchMenu(f, a);
    const ButtonStates s = ButtonStatesFor(f);
    a[SaveBtn] = s.save;
    a[FindBtn] = s.find;
    a[ReplaceBtn] = s.replace;
    a[UndoBtn] = s.undo;
    a[InsertFile1] = s.insertFile;
    a[PrintBtn] = s.print;
    a[CutBtn] = s.cut;
    a[CopyBtn] = s.copy;
    a[PasteBtn] = s.paste;
    // With an active editor the entry stays unset here, which leaves it as the File menu last put
    // it.
    if (s.saveBlockItemOff)
        a[SaveBlockItem] = false;
    a.SaveBlockPopup = s.saveBlockPopup;
    // The loaded project's set-up decides which tools there are; ToolBtn runs none.
    for (const MainActionInfo &info : MainActions())
        if (info.Slot >= 0)
            a[info.Id] = f.toolSet[static_cast<std::size_t>(info.Slot)];
    // These two follow the loop so that their values win over whatever a tool slot gave them.
    a[WizzBtn] = f.wizardSet;
    a[ToolBtn] = false;
}

void fileMenu(const EditorFacts &f, ActionStates &a)
{
    const FileMenuStates s = FileMenuStatesFor(f);
    a[PrintItem] = s.print;
    a[SaveItem] = s.save;
    a[SaveAsItem] = s.saveAs;
    a[CloseFile1] = s.closeFile;
    a[SaveBlockItem] = s.saveBlock;
}

void editMenu(const EditorFacts &f, ActionStates &a)
{
    const EditMenuStates s = EditMenuStatesFor(f);
    a[Undo1] = a[Undo2] = s.undo;
    a[Redo1] = a[Redo2] = s.redo;
    // Cut can take the copy flag because EditMenuStatesFor gives both the same value; a separate
    // rule for cutting would need its own assignment here.
    a[Copy1] = a[Copy2] = a[Cut1] = a[Cut2] = s.copy;
    a[Paste1] = a[Paste2] = s.paste;
    a[SelectAll] = s.selectAll;
    a[MacroItem] = s.macros;
}

} // namespace

ActionStates ActionStatesFor(const EditorFacts &facts, ActionOccasion occasion)
{
    ActionStates states;
    switch (occasion) {
    case ActionOccasion::StatusChange: statusChange(facts, states); break;
    case ActionOccasion::FileMenu: fileMenu(facts, states); break;
    case ActionOccasion::EditMenu: editMenu(facts, states); break;
    case ActionOccasion::SearchMenu: searchMenu(facts, states); break;
    case ActionOccasion::WindowMenu:
        states[ArrangeIcons1] = states[MinimizeAll1] = WindowMenuEnabled(facts);
        break;
    }
    return states;
}

} // namespace kovar
