// The main window's commands: every tool-bar button, menu entry and key-only entry, one value
// of MainAction each, named as the window's objects are ("CompBtn", "SaveItem", ...). The
// table gives each one its caption, hint, keys and, for a tool button, the tool slot it runs;
// the window creates each action once from it and runs it through one switch.
#pragma once

#include <array>
#include <cstddef>
#include <ostream>
#include <string_view>

namespace kovar {

// clang-format off
enum class MainAction {
    // The tool bar, left to right.
    OpenBtn, SaveBtn, ProjBtn, WizzBtn, PrintBtn, CutBtn, CopyBtn, PasteBtn, FindBtn,
    ReplaceBtn, UndoBtn, TileHorBtn, TileVertBtn, CascadeBtn, SplitBtn, CalcBtn, InfoBtn,
    CharTabBtn, MakeBtn, CompBtn, LinkBtn, GoBtn, DebugBtn, SimBtn, AsmBtn, RomSimBtn, ToolBtn,
    LibBtn, DisAsmBtn, ExitBtn,
    // File.
    New1, Open1, OpenMain, OpenMap, SaveItem, SaveAsItem, CloseFile1, InsertFile1,
    SaveBlockItem, PrintItem, Exit1,
    // Edit; the second of each pair has keys only and shows in no menu.
    Undo1, Undo2, Redo1, Redo2, Cut1, Cut2, Copy1, Copy2, Paste1, Paste2, Delete1, SelectAll,
    // Search.
    FindItem, Replace, Findnext1, ReplTABbytab, ReplTABbyspace, Gotoline1, clearMarkers,
    // Project and System.
    LoadProject1, EditProject1, ProjectInfo1, ProjOpts, Systemoptions1, SystemAdmin,
    // IDE (Realtabs, Smarttabs and TabSizeItem in its Tabs submenu).
    GeneralOptsItem, Realtabs, Smarttabs, TabSizeItem, FuncTimer, MacroItem,
    // Window (before the list of the editor windows).
    ArrangeIcons1, MinimizeAll1,
    // Info.
    HelpIDE, HelpSyntax, InfoIDE, InfoSyntax, About1,
    // The pop-up menu of the frame behind the editor windows.
    PopupOpen, PopupOpenMain, PopupLoadProject,
};
// clang-format on

inline constexpr std::size_t mainActionCount =
    static_cast<std::size_t>(MainAction::PopupLoadProject) + 1;

struct MainActionInfo {
    MainAction Id;
    std::string_view Name;      // the object's name
    std::string_view Caption;   // the button's caption, or the menu text with "&"
    std::string_view Hint = {}; // a button's short text, "|", long text for the status bar
    std::string_view Keys = {}; // key sequences in portable text, "; " between two
    int Slot = -1;              // the tool slot a tool button runs (-1: none)
};

// Every action, in the order of MainAction.
const std::array<MainActionInfo, mainActionCount> &MainActions();
const MainActionInfo &InfoOf(MainAction action);
constexpr std::size_t IndexOf(MainAction action) { return static_cast<std::size_t>(action); }

// The tool-bar buttons, left to right.
inline constexpr MainAction firstButton = MainAction::OpenBtn;
inline constexpr MainAction lastButton = MainAction::ExitBtn;
constexpr bool IsButton(MainAction action) { return IndexOf(action) <= IndexOf(lastButton); }

// The action's name, for test messages.
inline std::ostream &operator<<(std::ostream &out, MainAction action)
{
    return out << InfoOf(action).Name;
}

} // namespace kovar
