// Opening the main settings file.
#include "ide/projects/project_settings.h"

#include "platform/kit_dirs.h"

namespace kovar {

TMainSettings MainSettingsOf(const ProjectsState &state)
{
    return TMainSettings(state.MainIniName.empty() ? kit::userKitDir() + "Kovar32.ini"
                                                   : state.MainIniName);
}

} // namespace kovar
