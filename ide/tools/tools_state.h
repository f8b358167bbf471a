// What the tools area keeps for the whole environment: the loaded set-up (the tool table and
// the set-up's strings, put in by ApplySetup), the files of the loaded project the tools run
// on, the tool processes, the error list of the last run, and the [Diverse] options of the
// main settings file. The project area fills in the set-up and the project's files when it
// loads a project; the dialogs edit the options in place.
//
// Each area keeps its own state (ToolsState here, UtilityState, ProjectsState, AppState) and
// the main window owns all four (ide/app/main_state.h); a class takes the states it reads.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kovar {

inline constexpr int toolSlots = 10;    // tool slots 0..9 (make, compiler, ... romsim)
inline constexpr int listedErrors = 10; // errors shown in the error list, buttons "0".."9"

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

// The editor windows' font size (points) and colours (0x00BBGGRR values), as [Diverse] keeps
// them; the utility area's editor-options dialog edits them (UtilityState::Look).
struct EditorLook {
    std::int32_t FontSize = 10;
    std::int32_t TextColor = 0;
    std::int32_t TextBack = 16777215;
    std::int32_t HighLightCol = 16777215;
    std::int32_t HighLightBack = 8388608;
    std::int32_t ErrorColor = 255;
    std::int32_t ErrLineColor = 65535;
    std::int32_t CmtColor = 8388608;
    std::int32_t StringColor = 16711680;

    friend bool operator==(const EditorLook &, const EditorLook &) = default;
};

struct ToolsState {
    // The loaded set-up (ApplySetup).
    std::array<ToolEntry, toolSlots> Tools;
    std::string LanguageName;
    std::string TemplateCmd, AppWizCmd;
    std::string ErrorFileTemplate;
    std::string SyntaxHelpFile;
    std::string FileMasks;
    std::string TLeftDelim, NLeftDelim, TRightDelim, NRightDelim;
    std::string TComDel1R, TComDel2R, TComDel1L, TComDel2L;

    // The loaded project's files (ProjectDir with trailing "/"): the tools run in the project
    // directory, on the main file.
    std::string ProjectFile, ProjectDir, MainFile;

    std::array<ToolProcess, toolSlots> ToolProcesses;

    // The error list: item n is ErrorItems[n], in ErrFiles[n] at ErrPos[n].
    std::string ErrText;
    std::int32_t CurrentError = -1;
    std::uint8_t LastErrorTool = 0;
    std::int32_t WarningCount = 0, LastErrorIndex = 0;
    std::array<std::string, listedErrors> ErrFiles;
    std::array<ErrorPlace, listedErrors> ErrPos;
    std::vector<std::string> ErrorItems;

    // The [Diverse] check boxes.
    DiverseOptions Options;
};

} // namespace kovar
