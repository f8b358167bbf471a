// The state of the whole environment, which the main window owns: the four areas' states
// together. The main window hands each class the states it reads (a MainState is each of
// them), so a class's constructor says what it works on.
#pragma once

#include "ide/app/app_state.h"
#include "ide/projects/projects_state.h"
#include "ide/tools/tools_state.h"
#include "ide/utility/utility_state.h"

namespace kovar {

struct MainState : ToolsState, UtilityState, ProjectsState, AppState {};

} // namespace kovar
