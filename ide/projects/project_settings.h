// The main settings file as the project area opens it: ProjectsState::MainIniName, or the kit
// directory's Kovar32.ini while the main window has not named it yet.
#pragma once

#include "ide/projects/projects_state.h"
#include "ide/tools/settings_files.h"

namespace kovar {

TMainSettings MainSettingsOf(const ProjectsState &state);

} // namespace kovar
