// The state the main window keeps and every part of the environment shares: the tool table,
// the set-up's strings, the loaded project, the editor colours, the time account, the error
// list and the history. The main window owns one MainState; the tool runs, the error list,
// the projects, the dialogs and the utility windows get a reference to it.
//
// Several areas add members here: each keeps to its own marked block, re-reads the file right
// before an edit and never removes a member it did not add.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

namespace kovar {

inline constexpr int kToolSlots = 10;   // tool slots 0..9 (make, compiler, ... romsim)
inline constexpr int kListedErrors = 10; // errors shown in the error list, buttons "0".."9"

// One tool of the set-up: its command (program, blanks, parameters, or a "|" chain), the
// button title and whether the environment waits for it.
struct ToolEntry {
    std::string Command;
    std::string Title;
    bool Wait = true;
};

// One running (or finished) child process of a tool slot; 0 when the slot is free.
struct ToolProcess {
    int ProcessId = 0;
};

struct ErrorPlace {
    int Line = 0;
    int Column = 0;
};

// The check boxes of the editor-options and system-options dialogs. Other parts read them
// directly, so a change acts at once (the dialogs edit these fields, not copies).
struct DiverseOptions {
    bool ShowHints = true;         // hints shown on all windows
    bool ScrollCaret = false;      // the caret follows scrolling
    bool FuncHintsAtCaret = true;  // function hints at the caret ("C")
    bool FuncHintsAtMouse = false; // function hints at the mouse ("M")
    int PopupDelay = 2000;         // ms before a function hint shows
    bool ShowCompile = true;       // the compiler shows its progress window
    bool ShowAssemble = true;      // the assembler shows its progress window
    bool AutoSave = true;          // modified editors are saved before a tool starts
    bool SaveWindow = false;       // window places restored from the project file
    bool AutoIndent = true;
    bool CreateBackup = true;
};

struct MainState {
    // --- the main window's fields, in their order ---
    std::vector<std::string> FuncHints; // "name=hint text" lines of the function-hint file
    bool Starting = true;
    bool CtrlKeyDown = false;
    std::string AppPath;     // the per-user kit directory, with trailing "/"
    std::string MainIniName; // AppPath + "Kovar32.ini"
    std::array<ToolEntry, kToolSlots> Tools;
    std::string LanguageName;
    std::string TemplateCmd, AppWizCmd;
    std::string ErrorFileTemplate;
    std::string SyntaxHelpFile, IdeHelpFile;
    std::string FileMasks;
    std::string TLeftDelim, NLeftDelim, TRightDelim, NRightDelim;
    std::string TComDel1R, TComDel2R, TComDel1L, TComDel2L;
    std::string ProjectFile, ProjectDir, MainFile; // ProjectDir with trailing "/"
    // Font size in points and colours as 0x00BBGGRR values.
    std::int32_t FontSize = 10;
    std::int32_t ErrLineColor = 65535, TextColor = 0, TextBack = 16777215;
    std::int32_t HighLightCol = 16777215, HighLightBack = 8388608, ErrorColor = 255;
    std::int32_t CmtColor = 8388608, StringColor = 16711680;
    // Date-times and durations in days (the integral part counts from 30 December 1899).
    double FirstAccess = 0, LastAccess = 0, CurAccount = 0, TotAccount = 0, AccountStart = 0;
    std::int32_t TabSize = 8;
    std::uint8_t SearchFlags = 0;
    bool ApplyEditorFont = true;
    std::bitset<256> UntitledNumbers; // numbers of the "NONAME<n>" windows in use
    std::string ErrText;
    std::int32_t CurrentError = -1;
    std::uint8_t LastErrorTool = 0;
    std::int32_t WarningCount = 0, LastErrorIndex = 0;
    std::array<std::string, kListedErrors> ErrFiles;
    std::array<ErrorPlace, kListedErrors> ErrPos;
    std::vector<std::string> HistoryList; // "set-up|project", most recent first
    std::array<ToolProcess, kToolSlots> ToolProcesses;

    // --- the dialogs' options (editor options, system options) ---
    DiverseOptions Options;

    // --- added by the areas: keep to your block ---
    // tools:
    std::vector<std::string> ErrorItems; // the error list's texts; item n is ErrFiles[n]
    // utility:
    // projects:
    std::string ProjName;            // the selected project (the one to load), empty when none
    std::string LoadedProjectKey;    // "set-up|project" of the loaded project; state is saved
                                     // only for it, once (empty after a failed load or a save)
    double AccountStartRunning = 0;  // steady day count at AccountStart (elapsed time only)
    // app:
};

} // namespace kovar
