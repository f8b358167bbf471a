#include "ide/app/menu_state.h"

namespace kovar {

ButtonStates ButtonStatesFor(const EditorFacts &f)
{
    ButtonStates s;
    s.save = f.windowsExist;
    if (!f.activeEditor) {
        s.saveBlockItemOff = true;
        return s;
    }
    s.replTabBySpace = s.replTabByTab = s.findItem = s.replaceItem = s.gotoLine = true;
    s.findNext = f.searchTextSet;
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

bool WindowMenuEnabled(const EditorFacts &f)
{
    return f.windowsExist;
}

} // namespace kovar
