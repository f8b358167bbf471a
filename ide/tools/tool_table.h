// The ten tool slots of a set-up: the key of each in the set-up file, the title the button
// hands to its messages, whether the environment always waits for it (else its [Waits] key
// says), whether its run is followed by reading the error file, and which progress-window
// option adds "-R" to its command.
#pragma once

#include <array>
#include <string_view>

#include "ide/tools/tools_state.h"

namespace kovar {

enum class DashROption { None, ShowCompile, ShowAssemble };

struct ToolSlotInfo {
    std::string_view Key;     // [Controls] key and the slot's Title
    std::string_view Title;   // title for messages
    std::string_view WaitKey; // [Waits] key; empty: always waited
    bool ChecksErrors;
    bool NeedsEditor;    // the button acts only while an editor window is open
    bool BeepsWhenClean; // the default beep when no error was listed
    DashROption DashR;
};

// clang-format off
inline constexpr std::array<ToolSlotInfo, toolSlots> toolSlotTable{{
    // key          title            wait key       errors editor beep   -R
    {"Make",      "Make",          "",            true,  false, true,  DashROption::None},
    {"Compiler",  "Compiler",      "",            true,  true,  true,  DashROption::ShowCompile},
    {"Linker",    "Linker",        "",            true,  false, true,  DashROption::None},
    {"PostProc",  "PostProcessor", "PostProcW",   false, false, false, DashROption::None},
    {"Simulator", "Simulator",     "SimulatorW",  false, false, false, DashROption::None},
    {"Debugger",  "Debugger",      "DebugW",      false, false, false, DashROption::None},
    {"Assembler", "Assembler",     "",            true,  true,  true,  DashROption::ShowAssemble},
    {"DisAsm",    "DisAssembler",  "DisAsmW",     false, false, false, DashROption::None},
    {"Librarian", "Librarian",     "",            true,  true,  false, DashROption::None},
    {"RomSim",    "Rom Simulator", "RomSimW",     false, false, false, DashROption::None},
}};
// clang-format on

// The caption of the environment's message boxes.
inline constexpr std::string_view boxCaption = "Zarvo Kovar32";

inline constexpr int compilerSlot = 1;
inline constexpr int assemblerSlot = 6;

} // namespace kovar
