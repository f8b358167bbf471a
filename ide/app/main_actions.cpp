/*
 * Holds the constant table of the program's commands, buttons first, then menu and pop-up entries,
 * and hands it out whole or by row. Each row ties an action to its name and caption and, where
 * given, to a hint of a short and a long part, a shortcut and a number; values left out at a row's
 * end take the struct's defaults. The order of the rows is checked against MainAction while
 * compiling, which lets InfoOf go straight to a row by index. Nothing changes at run time, so no
 * call has to come first.
 */
#include "ide/app/main_actions.h"

namespace kovar {

namespace {

using enum MainAction;

// clang-format off
constexpr std::array<MainActionInfo, mainActionCount> actionTable = {{
    {OpenBtn, "OpenBtn", "Open", "Open file|Open a file in a new editor window"},
    {SaveBtn, "SaveBtn", "Save", "Save file|Save the text of the active editor window"},
    {ProjBtn, "ProjBtn", "Proj", "Projects|Load, edit or create a project"},
    {WizzBtn, "WizzBtn", "Wizz", "Application wizard|Start the set-up's application wizard"},
    {PrintBtn, "PrintBtn", "Print", "Print|Print the text of the active editor window"},
    {CutBtn, "CutBtn", "Cut", "Cut|Cut the selected text to the clipboard"},
    {CopyBtn, "CopyBtn", "Copy", "Copy|Copy the selected text to the clipboard"},
    {PasteBtn, "PasteBtn", "Paste", "Paste|Insert the clipboard's text at the caret"},
    {FindBtn, "FindBtn", "Find", "Find|Search a text"},
    {ReplaceBtn, "ReplaceBtn", "Repl", "Replace|Search a text and replace it"},
    {UndoBtn, "UndoBtn", "Undo", "Undo|Undo the last change"},
    {TileHorBtn, "TileHorBtn", "TileH",
     "Tile horizontally|Arrange the editor windows one above the other"},
    {TileVertBtn, "TileVertBtn", "TileV",
     "Tile vertically|Arrange the editor windows side by side"},
    {CascadeBtn, "CascadeBtn", "Casc", "Cascade|Arrange the editor windows overlapping"},
    {SplitBtn, "SplitBtn", "Split", "Split view|Open or close a second view of the active text"},
    {CalcBtn, "CalcBtn", "Calc", "Calculator|Programmer's calculator"},
    {InfoBtn, "InfoBtn", "Info", "Project information|Show the project's report"},
    {CharTabBtn, "CharTabBtn", "Chars", "Show errors|Show the character table"},
    {MakeBtn, "MakeBtn", "Make", "Make (Ctrl+F9)|Run the set-up's make command", "", 0},
    {CompBtn, "CompBtn", "Comp", "Compile|Compile the active file", "", 1},
    {LinkBtn, "LinkBtn", "Link", "Link|Run the set-up's linker", "", 2},
    {GoBtn, "GoBtn", "Go", "Post processor|Run the set-up's post processor", "", 3},
    {DebugBtn, "DebugBtn", "Debug", "Debugger|Start the set-up's debugger", "", 5},
    {SimBtn, "SimBtn", "Sim", "Simulator (F9)|Start the set-up's simulator", "", 4},
    {AsmBtn, "AsmBtn", "Asm", "Assemble|Assemble the active file", "", 6},
    {RomSimBtn, "RomSimBtn", "RomSim",
     "Rom simulator|Start the set-up's ROM simulator or programmer", "", 9},
    {ToolBtn, "ToolBtn", "Tool", "Tool|Tool"},
    {LibBtn, "LibBtn", "Lib", "Librarian|Run the set-up's librarian", "", 8},
    {DisAsmBtn, "DisAsmBtn", "Dis", "Disassembler|Run the set-up's disassembler", "", 7},
    {ExitBtn, "ExitBtn", "Exit", "Exit|Close Kovar32"},

    {New1, "New1", "&New"},
    {Open1, "Open1", "&Open..."},
    {OpenMain, "OpenMain", "Open &MainFile"},
    {OpenMap, "OpenMap", "Open MapFile"},
    {SaveItem, "SaveItem", "&Save", "", "Ctrl+S"},
    {SaveAsItem, "SaveAsItem", "Save &as..."},
    {CloseFile1, "CloseFile1", "&Close File"},
    {InsertFile1, "InsertFile1", "Insert File"},
    {SaveBlockItem, "SaveBlockItem", "Save Block"},
    {PrintItem, "PrintItem", "&Print..."},
    {Exit1, "Exit1", "E&xit", "", "Alt+F4"},

    {Undo1, "Undo1", "&Undo", "", "Ctrl+Z"},
    {Undo2, "Undo2", "Undo", "", "Alt+Backspace"},
    {Redo1, "Redo1", "&Redo", "", "Ctrl+Shift+Z"},
    {Redo2, "Redo2", "Redo", "", "Shift+Alt+Backspace"},
    {Cut1, "Cut1", "Cu&t", "", "Ctrl+X"},
    {Cut2, "Cut2", "Cut", "", "Shift+Del"},
    {Copy1, "Copy1", "&Copy", "", "Ctrl+C"},
    {Copy2, "Copy2", "Copy", "", "Ctrl+Ins"},
    {Paste1, "Paste1", "&Paste", "", "Ctrl+V"},
    {Paste2, "Paste2", "Paste", "", "Shift+Ins"},
    {Delete1, "Delete1", "&Delete", "", "Del"},
    {SelectAll, "SelectAll", "&Select All"},

    {FindItem, "FindItem", "&Find...", "", "Ctrl+F"},
    {Replace, "Replace", "&Replace...", "", "Ctrl+R"},
    {Findnext1, "Findnext1", "Find &next", "", "F3"},
    {ReplTABbytab, "ReplTABbytab", "Replace TABs by softtabs"},
    {ReplTABbyspace, "ReplTABbyspace", "Replace TABs by spaces"},
    {Gotoline1, "Gotoline1", "&Go to line...", "", "F4"},
    {clearMarkers, "clearMarkers", "clear all Markers"},

    {LoadProject1, "LoadProject1", "&Load Project"},
    {EditProject1, "EditProject1", "&Edit Project"},
    {ProjectInfo1, "ProjectInfo1", "Project &Informations"},
    {ProjOpts, "ProjOpts", "Project &options {DEFINE}"},
    {Systemoptions1, "Systemoptions1", "System &Options"},
    {SystemAdmin, "SystemAdmin", "System &Admin"},

    {GeneralOptsItem, "GeneralOptsItem", "General options  ..."},
    {Realtabs, "Realtabs", "&Real tabs"},
    {Smarttabs, "Smarttabs", "&Smart tabs"},
    {TabSizeItem, "TabSizeItem", "Tab Si&ze..."},
    {FuncTimer, "FuncTimer", "Popup delay"},
    {MacroItem, "MacroItem", "Edit keyboard &macros"},

    {ArrangeIcons1, "ArrangeIcons1", "&Arrange Icons"},
    {MinimizeAll1, "MinimizeAll1", "&Minimize All"},

    {HelpIDE, "HelpIDE", "Help &IDE", "", "Ctrl+F1"},
    {HelpSyntax, "HelpSyntax", "Help &Syntax", "", "F1"},
    {InfoIDE, "InfoIDE", "Info IDE"},
    {InfoSyntax, "InfoSyntax", "Info Syntax"},
    {About1, "About1", "&About..."},

    {PopupOpen, "PopupOpen", "Open file"},
    {PopupOpenMain, "PopupOpenMain", "Open Mainfile"},
    {PopupLoadProject, "PopupLoadProject", "Load project"},
}};
// clang-format on

constexpr bool inEnumOrder()
{
    // Row i must carry the action whose index is i. If the rows of SaveBtn and ProjBtn were
    // swapped, position 1 would hold ProjBtn with index 2, and the check would fail there. A
    // repeated row fails too, since one action cannot fit two positions. Only Id is compared: the
    // name written beside it is not checked and has to be kept equal by hand.
    for (std::size_t i = 0; i < actionTable.size(); ++i)
        if (IndexOf(actionTable[i].Id) != i)
            return false;
    return true;
}
// Without this check a misplaced row would still compile, and InfoOf would return the caption and
// shortcut of another action. A new action therefore needs its row at the same position as its
// enumerator; a row left out in the middle moves the next one up, and its index no longer fits.
// Second shortcuts count as actions of their own, such as Undo1 with Ctrl+Z and Undo2 with
// Alt+Backspace, so each needs both an enumerator and a row.
static_assert(inEnumOrder(), "the table must list every action in the order of MainAction");

} // namespace

// The reference is to the one constant table, so it and references to its rows stay valid for the
// whole run, and a caller that walks it meets the actions in enum order.
const std::array<MainActionInfo, mainActionCount> &MainActions() { return actionTable; }

// There is no search and no range check: InfoOf(SaveBtn) reads row 1 directly. The action must be
// one of the table's own, as a number cast to MainAction with an index of mainActionCount or more
// would read past the end.
const MainActionInfo &InfoOf(MainAction action) { return actionTable[IndexOf(action)]; }

} // namespace kovar
