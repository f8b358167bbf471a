// What the main window keeps for itself: the start-up, the kit directory and the IDE's help,
// the editor windows' tab size and untitled numbers, the search flags (see
// ide/tools/tools_state.h for the areas' states).
#pragma once

#include <bitset>
#include <cstdint>
#include <string>

namespace kovar {

struct AppState {
    bool Starting = true;
    bool CtrlKeyDown = false;
    std::string AppPath; // the per-user kit directory, with trailing "/"
    std::string IdeHelpFile;
    std::int32_t TabSize = 8;
    std::uint8_t SearchFlags = 0;
    bool ApplyEditorFont = true;
    std::bitset<256> UntitledNumbers; // numbers of the "NONAME<n>" windows in use
};

} // namespace kovar
