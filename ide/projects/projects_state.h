// What the project area keeps for the whole environment: the main settings file, the project
// selected and the one loaded, the history, the loaded project's time account and function
// hints (see ide/tools/tools_state.h for the areas' states; the loaded project's files and
// set-up are the tools').
#pragma once

#include <string>
#include <vector>

namespace kovar {

struct ProjectsState {
    std::string MainIniName;      // the main settings file (the kit directory's Kovar32.ini)
    std::string ProjName;         // the selected project (the one to load), empty when none
    std::string LoadedProjectKey; // "set-up|project" of the loaded project; state is saved
                                  // only for it, once (empty after a failed load or a save)
    std::vector<std::string> HistoryList; // "set-up|project", most recent first
    // Date-times and durations in days (the integral part counts from 30 December 1899).
    double CurAccount = 0, TotAccount = 0, AccountStart = 0;
    double AccountStartRunning = 0;     // steady day count at AccountStart (elapsed time only)
    std::vector<std::string> FuncHints; // "name=hint text" lines of the function-hint file
};

} // namespace kovar
